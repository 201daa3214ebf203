// The field tables of the records declared in this folder's headers: the wire keys, in order.

#include "engine/record/Record.h"
#include "state/records/AccountInfo.h"
#include "state/records/BuffInfo.h"
#include "state/records/ChapterClearInfo.h"
#include "state/records/FriendlyGameRoom.h"
#include "state/records/InGameInfoSimple.h"
#include "state/records/MultiplayGameInfo.h"
#include "state/records/MultiplayUser.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserBattlePass.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserCraft.h"
#include "state/records/UserCurrency.h"
#include "state/records/UserInstanceBuffInfo.h"
#include "state/records/UserItem.h"
#include "state/records/UserMail.h"
#include "state/records/UserMission.h"
#include "state/records/UserToken.h"
#include "state/records/UserTutorial.h"

namespace Qorvel {

// Each entry here completes the QORVEL_RECORD_DECLARE in the record's header, so a member added to
// a struct must also be added to its table if it is to travel. The tables name the members
// themselves, which ties the wire key to the C++ spelling: mixed forms such as isClear, waitTime
// and index must stay as they are. BuffInfo's BuffId is registered in the Name form of its enum,
// unlike the plain enum fields such as StateType or ClearType. A record nested in another, such as
// PlayHistory inside MultiplayUser, has its own table.
QORVEL_RECORD(ProviderInfo, QORVEL_FIELD(ProviderId), QORVEL_FIELD(ProviderUid))
QORVEL_RECORD(BlockInfo, QORVEL_FIELD(Status), QORVEL_FIELD(StartDate), QORVEL_FIELD(EndDate))
QORVEL_RECORD(AccountInfo, QORVEL_FIELD(Id), QORVEL_FIELD(Providers), QORVEL_FIELD(Role), QORVEL_FIELD(LastLoginDate),
              QORVEL_FIELD(WithdrawalDate), QORVEL_FIELD(WithdrawalGraceDate), QORVEL_FIELD(Block))

QORVEL_RECORD(BuffInfo, QORVEL_ENUM_FIELD(BuffId, Name), QORVEL_FIELD(TurnCount), QORVEL_FIELD(isFirstTurn),
              QORVEL_FIELD(AdditionalValue), QORVEL_FIELD(AdditionalValue2))

QORVEL_RECORD(ChapterClearInfo, QORVEL_FIELD(Id), QORVEL_FIELD(isClear), QORVEL_FIELD(Score))

QORVEL_RECORD(FriendlyGameUser, QORVEL_FIELD(UserId), QORVEL_FIELD(Name), QORVEL_FIELD(CharacterId),
              QORVEL_FIELD(Stage), QORVEL_FIELD(ClearType), QORVEL_FIELD(ClearTime), QORVEL_FIELD(OutGame))
QORVEL_RECORD(FriendlyGameRoom, QORVEL_FIELD(SeasonId), QORVEL_FIELD(RoomId), QORVEL_FIELD(OwnerId),
              QORVEL_FIELD(ChapterId), QORVEL_FIELD(StateType), QORVEL_FIELD(CreateTime), QORVEL_FIELD(StartTime),
              QORVEL_FIELD(EndTime), QORVEL_FIELD(Players))
QORVEL_RECORD(UserFriendlyGameInfo, QORVEL_FIELD(UserId), QORVEL_FIELD(SeasonId), QORVEL_FIELD(RoomId))

QORVEL_RECORD(InGameInfoSimple, QORVEL_FIELD(UserId), QORVEL_FIELD(GameId), QORVEL_FIELD(GameType),
              QORVEL_FIELD(GameStateType), QORVEL_FIELD(ClearType), QORVEL_FIELD(StartTime), QORVEL_FIELD(EndTime),
              QORVEL_FIELD(ClearTimeSec), QORVEL_FIELD(StageClearSecs), QORVEL_FIELD(TotalScore),
              QORVEL_FIELD(CurrentStage), QORVEL_FIELD(ChapterInfo), QORVEL_FIELD(Character), QORVEL_FIELD(SeasonId),
              QORVEL_FIELD(SeasonGrade), QORVEL_FIELD(SeasonExp))

QORVEL_RECORD(MultiplayGameInfo, QORVEL_FIELD(UserId), QORVEL_FIELD(SlotIndex), QORVEL_FIELD(GameId),
              QORVEL_FIELD(InGameInfo), QORVEL_FIELD(Players))

QORVEL_RECORD(PlayHistory, QORVEL_FIELD(ElapsedTime), QORVEL_FIELD(Stage), QORVEL_FIELD(StateType))
QORVEL_RECORD(MultiplayUser, QORVEL_FIELD(UserId), QORVEL_FIELD(Nickname), QORVEL_FIELD(CharacterId),
              QORVEL_FIELD(CharacterSkinId), QORVEL_FIELD(PlayTime), QORVEL_FIELD(IsClear), QORVEL_FIELD(PlayHistories),
              QORVEL_FIELD(waitTime))
QORVEL_RECORD(MultiplayScore, QORVEL_FIELD(UserId), QORVEL_FIELD(Rank), QORVEL_FIELD(Nickname),
              QORVEL_FIELD(CharacterId), QORVEL_FIELD(Score))
QORVEL_RECORD(RankingEntry, QORVEL_FIELD(UserId), QORVEL_FIELD(Rank), QORVEL_FIELD(Grade), QORVEL_FIELD(GameScore),
              QORVEL_FIELD(Nickname), QORVEL_FIELD(CharacterId))
QORVEL_RECORD(MultiPlayMatching, QORVEL_FIELD(Nickname), QORVEL_FIELD(CharacterId), QORVEL_FIELD(Grade),
              QORVEL_FIELD(IsClear), QORVEL_FIELD(PlayTime), QORVEL_FIELD(Stage), QORVEL_FIELD(Score))

QORVEL_RECORD(Skill_UserInfo, QORVEL_FIELD(InstanceId), QORVEL_FIELD(Cost), QORVEL_FIELD(SkillId), QORVEL_FIELD(Grade),
              QORVEL_FIELD(C_AtkValue), QORVEL_FIELD(Stack), QORVEL_FIELD(Durability), QORVEL_FIELD(MaxDurability))

QORVEL_RECORD(UserAdInfo, QORVEL_FIELD(UserId), QORVEL_FIELD(AdId), QORVEL_FIELD(Count), QORVEL_FIELD(Begin))

QORVEL_RECORD(UserBattlePass, QORVEL_FIELD(BattlePassId), QORVEL_FIELD(Level), QORVEL_FIELD(Exp), QORVEL_FIELD(IsPaid),
              QORVEL_FIELD(FreeRewardedList), QORVEL_FIELD(PaidRewardedList))

QORVEL_RECORD(UserCharacter, QORVEL_FIELD(Level), QORVEL_FIELD(Id), QORVEL_FIELD(CurrentSkinId))
QORVEL_RECORD(UserCharacterSkin, QORVEL_FIELD(SkinId))

QORVEL_RECORD(UserCraft, QORVEL_FIELD(CraftId), QORVEL_FIELD(Count))

QORVEL_RECORD(UserCurrency, QORVEL_FIELD(Gold), QORVEL_FIELD(Cash), QORVEL_FIELD(PaidCash), QORVEL_FIELD(Stamina),
              QORVEL_FIELD(StaminaLastChargeTime))

QORVEL_RECORD(UserInstanceBuffInfo, QORVEL_FIELD(index), QORVEL_FIELD(InstanceBuffId), QORVEL_FIELD(RemainTurnCount),
              QORVEL_FIELD(Count))

QORVEL_RECORD(UserItem, QORVEL_FIELD(Seq), QORVEL_FIELD(ItemType), QORVEL_FIELD(ItemId), QORVEL_FIELD(Count),
              QORVEL_FIELD(Removed), QORVEL_FIELD(CreateTime), QORVEL_FIELD(EquipmentIndex),
              QORVEL_FIELD(SpecialAbilityTime), QORVEL_FIELD(Durability))

QORVEL_RECORD(MailMessage, QORVEL_FIELD(Lang), QORVEL_FIELD(Subject), QORVEL_FIELD(Content))
QORVEL_RECORD(UserMail, QORVEL_FIELD(Seq), QORVEL_FIELD(UserId), QORVEL_FIELD(SystemMailId), QORVEL_FIELD(MailType),
              QORVEL_FIELD(Messages), QORVEL_FIELD(Rewards), QORVEL_FIELD(State), QORVEL_FIELD(Expires))

QORVEL_RECORD(UserMission, QORVEL_FIELD(UserId), QORVEL_FIELD(Case), QORVEL_FIELD(Progress), QORVEL_FIELD(ClearTime),
              QORVEL_FIELD(UpdateTime), QORVEL_FIELD(ExpireTime), QORVEL_FIELD(State), QORVEL_FIELD(GroupId))

QORVEL_RECORD(UserToken, QORVEL_FIELD(UserId), QORVEL_FIELD(Token), QORVEL_FIELD(IssuedAt), QORVEL_FIELD(ExpiresIn))

QORVEL_RECORD(UserTutorial, QORVEL_FIELD(Id))

} // namespace Qorvel
