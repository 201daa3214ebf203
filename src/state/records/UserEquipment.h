#pragma once
// One owned equipment piece as the server sent it, and what the equipment and workshop screens ask of it:
// reinforce level, transcendence steps, main stat and slot, mounted gems, and whether an action can be
// offered with what the player holds. Reads of the player's items go through ClientGlobalData::UserInfo
// unless a profile is passed. Main thread only; nothing is cached.

#include "data/enums/GlobalEnums.h"
#include "data/enums/QorvelEnums.h"
#include "data/rows/EquipmentData.h"
#include "data/rows/EquipmentReinforceLvSetData.h"
#include "data/rows/EquipmentSetLimitLevelSettingData.h"
#include "data/rows/TranscendenceLevelSettingData.h"
#include "data/rows/UpgradeMaterialInfoData.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableTranscendenceLevelSetting.h"
#include "engine/record/RecordInfo.h"
#include "state/records/UserItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel {

struct UserInfo;

struct UserEquipment {
    std::int64_t Seq = 0; // unique per player; slots and mounted gems refer to it
    std::optional<std::string> EquipmentId;
    int ReinforceExp = 0;
    int TranscendenceValue = 0;    // 0 to 5
    int Socket = 0;                // gem sockets opened
    int TranscendenceOptionId = 0; // option granted by transcendence, 0 = none
    bool Lock = false;             // carried
    int Atk = 0;
    int Defence = 0;
    int HPStat = 0;
    int Luck = 0;
    std::optional<std::string> EquipmentCardId; // card granted by transcendence; none before the first step
    int SpecialEffectCount = 0;                 // carried
    bool IsNew = false;                         // client-side new mark: set when the piece first arrives
    bool Removed = false;                       // in a change list: the piece is gone

    // The equipment row of EquipmentId; null (with the table's warning) when missing.
    const EquipmentData* GetEquipmentData() const;
    // The row's Type; None without a row.
    EquipmentType GetEquipmentType() const;
    // The type for Weapon to Season, Max for anything else.
    EquipmentType GetEquipmentSlotType() const;
    // Attack, Defence, Health, Luck for Weapon, Armor, BookMark, Accessory; ALL for Season; None otherwise
    // (logged as the id followed by "없음" when the row is missing).
    EquipmentBasicStatusType GetBasicStatusType() const;
    // Atk for Attack and ALL, Defence, HPStat, Luck for the others; 0 without a main stat.
    int GetBasicStatusValue() const;

    // The reinforce level of ReinforceExp.
    int GetReinforceLevel() const;
    // The level reached by `Exp`, and in remainExp the experience beyond that level's threshold.
    int GetReinforceLevel(int Exp, int& remainExp) const;
    // The level rule over a settings list: scanning from the last row, the first row whose NeedExp is at
    // most Exp gives the next row's level (its own for the last row); 1 below every row and without rows.
    static int GetReinforceLevel(const TableEquipmentReinforceLvSet::Rows* settings, int Exp);
    // The rows of this piece's reinforce group in file order; null without a row or group.
    const TableEquipmentReinforceLvSet::Rows* GetReinforceSettings() const;
    const EquipmentReinforceLvSetData* GetReinforceLevelSetting(int level) const;
    const EquipmentReinforceLvSetData* GetCurrentReinforceLevelSetting() const;
    // The highest EnchantLevel; 1 without settings.
    int GetMaxReinforceLv() const;
    // The experience at which the maximum level is reached; 0 when no row has the level below it.
    int GetMaxReinforceLvExp() const;

    // The rows of this piece's transcendence group; null without a row or group.
    const TableTranscendenceLevelSetting::Rows* GetTranscendenceSettings() const;
    const TranscendenceLevelSettingData* GetCurrentTranscendenceSetting() const;
    const TranscendenceLevelSettingData* GetNextTranscendenceSetting() const;
    // The highest TranscendenceLevel; 0 without settings.
    int GetMaxTranscendenceCount() const;
    // What the next step grants (the cell Transcendence_1 to _5 for TranscendenceValue 0 to 4); nothing beyond
    // (logged "초월 단계는 5단계까지"), without a row, or when the cell does not parse.
    std::optional<TranscendenceData> GetNextTranscendenceData() const;
    // The grade limit row of the equipment's Grade; null when missing.
    const EquipmentSetLimitLevelSettingData* GetLimitLvData() const;

    // The profile's item stacks mounted on this piece (EquipmentIndex == Seq), by Seq ascending; empty
    // without a profile.
    std::vector<UserItem> GetGems() const;
    std::vector<UserItem> GetGems(const UserInfo& owner) const;
    // The Seq of the first three of GetGems; 0 in empty places.
    std::array<std::int64_t, 3> Gems() const;
    std::array<std::int64_t, 3> Gems(const UserInfo& owner) const;
    // False for -1; otherwise whether gemSeq is one of the three Gems entries (so 0 while a place is free).
    bool ContainGem(std::int64_t gemSeq) const;
    bool ContainGem(const UserInfo& owner, std::int64_t gemSeq) const;

    // Whether an action can be offered with what the player holds (false without a profile).
    bool EnableReinforce() const;
    bool EnableTranscendence(const UpgradeMaterialInfoData* info) const; // `info` is not used
    bool EnableMountGem(const UpgradeMaterialInfoData* info) const;
    bool EnableReleaseGem(const UpgradeMaterialInfoData* info) const;
    bool EnableAddSocket(const UpgradeMaterialInfoData* info) const;
    bool EnableReinforce(const UserInfo& owner) const;
    bool EnableTranscendence(const UserInfo& owner, const UpgradeMaterialInfoData* info) const;
    bool EnableMountGem(const UserInfo& owner, const UpgradeMaterialInfoData* info) const;
    bool EnableReleaseGem(const UserInfo& owner, const UpgradeMaterialInfoData* info) const;
    bool EnableAddSocket(const UserInfo& owner, const UpgradeMaterialInfoData* info) const;
};
QORVEL_RECORD_DECLARE(UserEquipment)

} // namespace Qorvel
