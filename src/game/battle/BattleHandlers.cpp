/*
 * Passes server responses on to the running Battle2, with Target as the common gate for result
 * code and instance. Relays that use Queue store a copy for later handling, while the others call
 * the controller directly and can therefore take effect before messages that are still queued.
 * RegisterBattleHandlers must run before the table can reach any of them. No state is kept here.
 */
#include "game/battle/BattleHandlers.h"

#include "game/battle/Battle2.h"

#include <memory>

namespace ReceivePacketHandler {

namespace {

// The running controller when the result is Success; else none.
Battle2* Target(Code code) {
    return code == Code::Success ? Battle2::Instance() : nullptr;
}

// The message is copied because it belongs to the caller and the queued event is handled later. M
// keeps the concrete message type in the shared pointer. Without a target no copy is made.
template <class M> void Queue(M& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->Enqueue(std::make_shared<M>(message));
    }
}

} // namespace

void GiveTurn(R::GiveTurn& message, Code code) {
    Queue(message, code);
}
void ReconnectBattle(R::ReconnectBattle& message, Code code) {
    Queue(message, code);
}
void NormalAttack(R::NormalAttack& message, Code code) {
    Queue(message, code);
}
void UseSkillCard(R::UseSkillCard& message, Code code) {
    Queue(message, code);
}
void TurnEnd(R::TurnEnd& message, Code code) {
    Queue(message, code);
}
void NoticeEnemyBehaviour(R::NoticeEnemyBehaviour& message, Code code) {
    Queue(message, code);
}
void RefreshBuff(R::RefreshBuff& message, Code code) {
    Queue(message, code);
}
void DrawCard(R::DrawCard& message, Code code) {
    Queue(message, code);
}
void SetMana(R::SetMana& message, Code code) {
    Queue(message, code);
}
void ChangeHP(R::ChangeHP& message, Code code) {
    Queue(message, code);
}
void GetSkillCondition(R::GetSkillCondition& message, Code code) {
    Queue(message, code);
}
void ReplaceMonster(R::ReplaceMonster& message, Code code) {
    Queue(message, code);
}
void AddCardDeck(R::AddCardDeck& message, Code code) {
    Queue(message, code);
}
void AddCardGrave(R::AddCardGrave& message, Code code) {
    Queue(message, code);
}
void EnchantSelectCardCount(R::EnchantSelectCardCount& message, Code code) {
    Queue(message, code);
}
void EnchantSelectCard(R::EnchantSelectCard& message, Code code) {
    Queue(message, code);
}
void DiscardSelectCard(R::DiscardSelectCard& message, Code code) {
    Queue(message, code);
}
// The name differs from the message it takes, which is ChangeBadge.
void ChangeGold(R::ChangeBadge& message, Code code) {
    Queue(message, code);
}
void MusterMonster(R::MusterMonster& message, Code code) {
    Queue(message, code);
}
void RunAwayMonster(R::RunAwayMonster& message, Code code) {
    Queue(message, code);
}
void EndEnemyTurn(R::EndEnemyTurn& message, Code code) {
    Queue(message, code);
}
void HandCardChange(R::HandCardChange& message, Code code) {
    Queue(message, code);
}
void NoticeBuffEffect(R::NoticeBuffEffect& message, Code code) {
    Queue(message, code);
}

// The battle is marked as cleared at once, even while older events wait, but the message itself
// still takes its turn in the queue.
void ClearStageIngame(R::ClearStageIngame& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->MarkCleared();
        battle->Enqueue(std::make_shared<R::ClearStageIngame>(message));
    }
}

// StartBattle is a routine, started here under a name instead of going through the queue.
void GetBattleData(R::GetBattleData& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->StartRoutine("StartBattle", battle->StartBattle(message));
    }
}

// The card comes back to the hand during this call, whatever is still queued.
void CancelUseSkillCard(R::CancelUseSkillCard& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->AddCancelUseSkillCard(message);
    }
}

// This and the next two relays update a pile immediately, so a pile can change before the queued
// events that arrived earlier are handled.
void RefreshDeckList(R::RefreshDeckList& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->RefreshDeck(message);
    }
}

void RefreshGraveList(R::RefreshGraveList& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->RefreshGrave(message);
    }
}

void RefreshVanishList(R::RefreshVanishList& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->RefreshVanish(message);
    }
}

// Unlike ChangeHP this is not queued: a SetUnitHP that arrives after a waiting ChangeHP is applied
// first.
void SetUnitHP(R::SetUnitHP& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->SetUnitHP(message);
    }
}

void SetUserAttackValue(R::SetUserAttackValue& message, Code code) {
    if (Battle2* battle = Target(code)) {
        battle->SetUserAttackValue(message);
    }
}

// Both messages have a relay but are ignored, whatever the result code.
void AddCardDraw(R::AddCardDraw&, Code) {}
void MonsterDead(R::MonsterDead&, Code) {}

// A relay is reachable through the table only if it is added here, so a new one needs its
// declaration, its definition and a line in this list.
void RegisterBattleHandlers(HandlerTable& table) {
    table.Add(&GiveTurn);
    table.Add(&ReconnectBattle);
    table.Add(&NormalAttack);
    table.Add(&UseSkillCard);
    table.Add(&TurnEnd);
    table.Add(&NoticeEnemyBehaviour);
    table.Add(&RefreshBuff);
    table.Add(&DrawCard);
    table.Add(&SetMana);
    table.Add(&ChangeHP);
    table.Add(&GetSkillCondition);
    table.Add(&ReplaceMonster);
    table.Add(&ClearStageIngame);
    table.Add(&AddCardDeck);
    table.Add(&AddCardGrave);
    table.Add(&EnchantSelectCardCount);
    table.Add(&EnchantSelectCard);
    table.Add(&DiscardSelectCard);
    table.Add(&ChangeGold);
    table.Add(&MusterMonster);
    table.Add(&RunAwayMonster);
    table.Add(&EndEnemyTurn);
    table.Add(&HandCardChange);
    table.Add(&NoticeBuffEffect);
    table.Add(&GetBattleData);
    table.Add(&CancelUseSkillCard);
    table.Add(&RefreshDeckList);
    table.Add(&RefreshGraveList);
    table.Add(&RefreshVanishList);
    table.Add(&SetUnitHP);
    table.Add(&SetUserAttackValue);
    table.Add(&AddCardDraw);
    table.Add(&MonsterDead);
}

} // namespace ReceivePacketHandler
