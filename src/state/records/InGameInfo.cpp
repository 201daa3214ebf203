#include "state/records/InGameInfo.h"

#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RunRules.h"
#include "state/rules/StatRules.h"

#include <algorithm>
#include <limits>

namespace Qorvel {

namespace {

int ClampHp(std::int64_t hp, int maxHp) {
    // The bottom bound wins when a maximum below 0 was stored.
    return static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(hp, maxHp)));
}

std::int64_t AddClampedToZero(std::int64_t badge, std::int64_t delta) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(badge, delta, &sum)) {
        return delta > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    return std::max<std::int64_t>(0, sum);
}

} // namespace

void InGameInfo::SetHp(int hp) {
    CurHP = ClampHp(hp, MaxHP);
}

void InGameInfo::AddHp(int delta) {
    CurHP = ClampHp(static_cast<std::int64_t>(CurHP) + delta, MaxHP);
}

void InGameInfo::SetMaxHp(int maxHp) {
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
    return GetStatValue(type, data ? data->UserInfo.get() : nullptr);
}

int InGameInfo::GetStatValue(EquipmentBasicStatusType type, const UserInfo* profile) const {
    switch (type) {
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

} // namespace Qorvel
