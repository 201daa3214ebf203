/*
 * Applies the rules the run record has of its own: bounded hit points and badges, snack look-ups
 * and run stats. Apart from SetMaxHp, the setters clamp at the moment of the call, so a value
 * written straight into a field stays unchecked until a setter next runs. Snack and stat questions
 * go to the util rule functions with this record's lists and options; a stat starts from the
 * profile's base value, and the chapter rules are applied to that.
 */
#include "state/records/InGameInfo.h"

#include "engine/record/Record.h"
#include "state/ClientGlobalData.h"
#include "state/records/NullAsDefault.h"
#include "state/records/UserInfo.h"
#include "state/rules/RunRules.h"
#include "state/rules/StatRules.h"

#include <algorithm>
#include <limits>

namespace Qorvel {

namespace {

// Takes 64 bits so that AddHp can pass a sum outside the int range. With hp 120 and maxHp 100 the
// result is 100; with maxHp -5, min gives -5 and max lifts it to 0.
int ClampHp(std::int64_t hp, int maxHp) {
    // The bottom bound wins when a maximum below 0 was stored.
    return static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(hp, maxHp)));
}

std::int64_t AddClampedToZero(std::int64_t badge, std::int64_t delta) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of delta tells which
    // end was passed: the top stops at the largest value, the bottom becomes 0. Without overflow,
    // 30 and -50 give -20, hence 0.
    if (__builtin_add_overflow(badge, delta, &sum)) {
        return delta > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    return std::max<std::int64_t>(0, sum);
}

} // namespace

void InGameInfo::SetHp(int hp) {
    // Uses the MaxHP stored now, so when both rise SetMaxHp has to come first: with MaxHP 50,
    // SetHp(80) leaves 50.
    CurHP = ClampHp(hp, MaxHP);
}

void InGameInfo::AddHp(int delta) {
    // Widened before adding, because an overflowing int sum would be undefined behaviour.
    CurHP = ClampHp(static_cast<std::int64_t>(CurHP) + delta, MaxHP);
}

void InGameInfo::SetMaxHp(int maxHp) {
    // With CurHP 80 and a new maximum of 50, CurHP stays 80 until SetHp or AddHp runs; even
    // AddHp(0) then lowers it to 50.
    MaxHP = maxHp;
}

void InGameInfo::SetIngameBadge(std::int64_t badge) {
    IngameBadge = std::max<std::int64_t>(0, badge);
}

void InGameInfo::AddIngameBadge(std::int64_t delta) {
    IngameBadge = AddClampedToZero(IngameBadge, delta);
}

UserInstanceBuffInfo* InGameInfo::GetUserInstanceBuff(InstanceBuffType type) {
    auto it =
        std::find_if(UserInstanceBuffList.begin(), UserInstanceBuffList.end(),
                     [type](const UserInstanceBuffInfo& snack) { return util::IsInstanceBuffOfType(snack, type); });
    // Points into UserInstanceBuffList; growing or replacing the list can invalidate it.
    return it == UserInstanceBuffList.end() ? nullptr : &*it;
}

const UserInstanceBuffInfo* InGameInfo::GetUserInstanceBuff(InstanceBuffType type) const {
    return const_cast<InGameInfo*>(this)->GetUserInstanceBuff(type);
}

int InGameInfo::GetInstanceBuffValue(InstanceBuffType type) const {
    return util::SumInstanceBuffValue(UserInstanceBuffList, type);
}

int InGameInfo::GetStatValue(EquipmentBasicStatusType type) const {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // A missing singleton and an empty UserInfo both become a null profile.
    return GetStatValue(type, data ? data->UserInfo.get() : nullptr);
}

int InGameInfo::GetStatValue(EquipmentBasicStatusType type, const UserInfo* profile) const {
    switch (type) {
    // Only these four go on to the rules; other types return -1 before the profile or an option is
    // read.
    case EquipmentBasicStatusType::Attack:
    case EquipmentBasicStatusType::Defence:
    case EquipmentBasicStatusType::Health:
    case EquipmentBasicStatusType::Luck:
        break;
    default:
        return -1;
    }
    return util::ApplyRunStatRules(util::GetRunBaseStat(profile, type), type, ChapterOptionInfo,
                                   GameType == Define::GameType::Multi, SeasonExp);
}

QORVEL_RECORD(InGameInfo, QORVEL_FIELD(UserId), QORVEL_FIELD(GameId), QORVEL_FIELD(GameType),
              QORVEL_FIELD(GameStateType), QORVEL_FIELD(ClearType), QORVEL_FIELD(LastDeckIndex),
              QORVEL_FIELD(UserDeckList), QORVEL_FIELD(ChapterInfo), QORVEL_FIELD(EquipmentCardGet),
              QORVEL_FIELD(ShopCardList), QORVEL_FIELD(RewCardList), QORVEL_FIELD(ReceiveRewCard),
              QORVEL_FIELD(RewBadge), QORVEL_FIELD(ReceiveRewBadge), QORVEL_FIELD(RewInstanceBuffId),
              QORVEL_FIELD(ReceiveRewInstanceBuff), QORVEL_FIELD(RewRemoveCard), QORVEL_FIELD(ReceiveRewRemoveCard),
              QORVEL_FIELD(RewEquipmentCard), QORVEL_FIELD(ReceiveRewEquipmentCard), QORVEL_FIELD(RewMedicalKit),
              QORVEL_FIELD(ReceiveRewMedicalKit), QORVEL_FIELD(Character), QORVEL_FIELD(CharacterSkins),
              QORVEL_FIELD(CurHP), QORVEL_FIELD(MaxHP), QORVEL_FIELD(LastInstanceBuffIndex),
              QORVEL_FIELD(UserInstanceBuffList), QORVEL_FIELD(UseRestingPlace), QORVEL_FIELD(GetSPBuff),
              QORVEL_FIELD(GetSPEquipmentCard), QORVEL_FIELD(FinishSP), QORVEL_FIELD(FirstEquipmentChange),
              QORVEL_FIELD(EventParams), QORVEL_FIELD(FoodGachaCount), QORVEL_FIELD(FoodRetryCount),
              QORVEL_FIELD(FoodGachaId), QORVEL_FIELD(IngameBadge), QORVEL_FIELD(ChapterStartTime),
              QORVEL_FIELD(ChapterEndTime), QORVEL_FIELD(ClearTimeSec), QORVEL_FIELD(StageClearSecs),
              QORVEL_FIELD(StageSettingOption), QORVEL_FIELD(ChapterOptionInfo),
              QORVEL_FIELD_NULL_AS_DEFAULT(ScoreInfo), QORVEL_FIELD(isReconnect), QORVEL_FIELD(selectEventButtonIndex),
              QORVEL_FIELD(finishEvent), QORVEL_FIELD(RestAreaRemoveCookCount), QORVEL_FIELD(isSeasonEquipReinforce),
              QORVEL_FIELD(RestartCount), QORVEL_FIELD(CardRewardSkipCount), QORVEL_FIELD(RandomBlockChangeCount),
              QORVEL_FIELD(isReceiveCook_byInstanceBuff), QORVEL_FIELD(StartPointAdBadge),
              QORVEL_FIELD(VendingMachineFreeCookCount), QORVEL_FIELD(RestAreaRecoveryHpCount),
              QORVEL_FIELD(EventSkipCount), QORVEL_FIELD(RestartAdCount), QORVEL_FIELD(ShowAd),
              QORVEL_FIELD(MultiplaySlotIndex), QORVEL_FIELD(SeasonId), QORVEL_FIELD(SeasonGrade),
              QORVEL_FIELD(SeasonExp), QORVEL_FIELD(GameRoomId), QORVEL_FIELD(PlayTime))

} // namespace Qorvel
