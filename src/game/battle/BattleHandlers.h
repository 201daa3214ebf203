#pragma once
// The battle's response relays. Almost every battle message is queued unchanged for the controller's event loop;
// the battle data, a refused card play, direct hit-point sets, the player's attack value and the three pile
// refreshes act at once. Each relay acts only on Success and drops the message when no battle runs.

#include "net/ReceivePacketHandler.h"
#include "net/messages/BattleMessages.h"

namespace ReceivePacketHandler {

namespace R = Qorvel::LocalResponse;
using Code = Qorvel::ProtocolEnum::ResultCode;

void GiveTurn(R::GiveTurn& message, Code code);
void ReconnectBattle(R::ReconnectBattle& message, Code code);
void NormalAttack(R::NormalAttack& message, Code code);
void UseSkillCard(R::UseSkillCard& message, Code code);
void TurnEnd(R::TurnEnd& message, Code code);
void NoticeEnemyBehaviour(R::NoticeEnemyBehaviour& message, Code code);
void RefreshBuff(R::RefreshBuff& message, Code code);
void DrawCard(R::DrawCard& message, Code code);
void SetMana(R::SetMana& message, Code code);
void ChangeHP(R::ChangeHP& message, Code code);
void GetSkillCondition(R::GetSkillCondition& message, Code code);
void ReplaceMonster(R::ReplaceMonster& message, Code code);
void ClearStageIngame(R::ClearStageIngame& message, Code code);
void AddCardDeck(R::AddCardDeck& message, Code code);
void AddCardGrave(R::AddCardGrave& message, Code code);
void EnchantSelectCardCount(R::EnchantSelectCardCount& message, Code code);
void EnchantSelectCard(R::EnchantSelectCard& message, Code code);
void DiscardSelectCard(R::DiscardSelectCard& message, Code code);
void ChangeGold(R::ChangeBadge& message, Code code);
void MusterMonster(R::MusterMonster& message, Code code);
void RunAwayMonster(R::RunAwayMonster& message, Code code);
void EndEnemyTurn(R::EndEnemyTurn& message, Code code);
void HandCardChange(R::HandCardChange& message, Code code);
void NoticeBuffEffect(R::NoticeBuffEffect& message, Code code);

void GetBattleData(R::GetBattleData& message, Code code);
void CancelUseSkillCard(R::CancelUseSkillCard& message, Code code);
void RefreshDeckList(R::RefreshDeckList& message, Code code);
void RefreshGraveList(R::RefreshGraveList& message, Code code);
void RefreshVanishList(R::RefreshVanishList& message, Code code);
void SetUnitHP(R::SetUnitHP& message, Code code);
void SetUserAttackValue(R::SetUserAttackValue& message, Code code);

void AddCardDraw(R::AddCardDraw& message, Code code);
void MonsterDead(R::MonsterDead& message, Code code);

// Binds every relay above.
void RegisterBattleHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
