/*
 * Computes a run stat in two stages. GetRunBaseStat builds the total from the profile's current
 * character: level row, slotted equipment and owned skins. ApplyRunStatRules then takes that total
 * and applies the chapter and race rules to it. Both ask KeysOf first, so the set of supported
 * stat types is decided in one place. The functions keep no state and read table rows on each
 * call, so a missing table or row simply contributes nothing.
 */
#include "state/rules/StatRules.h"

#include "data/Table.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"
#include "data/tables/TableMultiPlaySeasonLevel.h"
#include "state/records/UserInfo.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace util {

namespace {

using Qorvel::ChapterOptionInfoType;
using Qorvel::EquipmentBasicStatusType;

// The two chapter option keys that act on one stat: the percentage taken off and the cap.
struct StatKeys {
    ChapterOptionInfoType Decrease;
    ChapterOptionInfoType Limit;
};

// Also serves as the check for a supported type: nullopt makes GetRunBaseStat return 0 and
// ApplyRunStatRules return -1. A new stat needs a case here, in PieceValueOf and in StatColumn.
std::optional<StatKeys> KeysOf(EquipmentBasicStatusType type) {
    switch (type) {
    case EquipmentBasicStatusType::Attack:
        return StatKeys{ChapterOptionInfoType::DecreasePlayerAttack, ChapterOptionInfoType::LimitAttack};
    case EquipmentBasicStatusType::Defence:
        return StatKeys{ChapterOptionInfoType::DecreasePlayerDefence, ChapterOptionInfoType::LimitDefence};
    case EquipmentBasicStatusType::Health:
        return StatKeys{ChapterOptionInfoType::DecreasePlayerHP, ChapterOptionInfoType::LimitHP};
    case EquipmentBasicStatusType::Luck:
        return StatKeys{ChapterOptionInfoType::DecreasePlayerLuck, ChapterOptionInfoType::LimitLuck};
    default:
        return std::nullopt;
    }
}

int PieceValueOf(const Qorvel::UserEquipment& piece, EquipmentBasicStatusType type) {
    switch (type) {
    case EquipmentBasicStatusType::Attack:
        return piece.Atk;
    case EquipmentBasicStatusType::Defence:
        return piece.Defence;
    case EquipmentBasicStatusType::Health:
        return piece.HPStat;
    case EquipmentBasicStatusType::Luck:
        return piece.Luck;
    default:
        return 0;
    }
}

// value * percent / 100 truncating toward zero; the product is formed in 64 bits so that it cannot overflow.
int Percent(int value, int percent) {
    // Multiplying before dividing keeps the precision: 155 at 30 percent is 4650 / 100 = 46.
    return static_cast<int>(static_cast<std::int64_t>(value) * percent / 100);
}

} // namespace

int GetRunBaseStat(const Qorvel::UserInfo* profile, EquipmentBasicStatusType type) {
    if (!profile || !KeysOf(type)) {
        return 0;
    }
    const Qorvel::UserCharacter* character = profile->GetCurrentCharacter();
    if (!character) {
        return 0;
    }
    const Qorvel::CharacterLevelSettingData* levelRow = profile->GetCurrentCharacterLevelSetting();
    int stat = levelRow ? StatColumn(*levelRow, type) : 0;

    const TableEquipmentSetLimitLevelSetting* limits = Table::Get<TableEquipmentSetLimitLevelSetting>();
    // Bounded by the list's real size as well, so a profile with fewer slot entries than SlotCount
    // is not read past its end.
    const std::size_t slots = std::min<std::size_t>(Qorvel::UserInfo::SlotCount, profile->UserEquipmentSlotList.size());
    for (std::size_t i = 0; i < slots; ++i) {
        const std::int64_t seq = profile->UserEquipmentSlotList[i];
        // Sequence 0 marks an empty slot; a sequence that finds no equipment is skipped in the
        // same way.
        const Qorvel::UserEquipment* piece = seq == 0 ? nullptr : profile->GetEquipment(seq);
        if (!piece) {
            continue;
        }
        // Every slotted piece gives its value of the asked stat, whatever its own main stat.
        const int value = PieceValueOf(*piece, type);
        if (value == 0) {
            continue;
        }
        const Qorvel::EquipmentData* row = piece->GetEquipmentData();
        const Qorvel::EquipmentSetLimitLevelSettingData* limit =
            row && limits ? limits->GetSetLimitData(static_cast<int>(row->Grade)) : nullptr;
        stat += TableEquipmentSetLimitLevelSetting::LimitedStat(limit, character->Level, value);
    }

    const TableCharacterSkinData* skins = Table::Get<TableCharacterSkinData>();
    const std::vector<CharacterSkinData>* skinRows = skins ? skins->GetCharacterSkinDatas(character->Id) : nullptr;
    if (skinRows && profile->CharacterSkinList) {
        for (const CharacterSkinData& skin : *skinRows) {
            // Counts a skin row once, even if the owned list holds the same SkinId twice.
            const bool owned =
                std::any_of(profile->CharacterSkinList->begin(), profile->CharacterSkinList->end(),
                            [&skin](const Qorvel::UserCharacterSkin& owned) { return owned.SkinId == skin.Id; });
            if (owned) {
                stat += StatColumn(skin, type);
            }
        }
    }
    return stat;
}

int ApplyRunStatRules(int baseStat, EquipmentBasicStatusType type,
                      const std::map<ChapterOptionInfoType, int>& chapterOptions, bool isRace, int seasonExp) {
    const std::optional<StatKeys> keys = KeysOf(type);
    if (!keys) {
        return -1;
    }
    // Both reductions are percentages of this same total and are not chained. With total 1000, a
    // decrease of 10 and a season column of 80, the result is 1000 - 100 - 200 = 700, not 720. A
    // limit of 650 would then give 650.
    const int total = baseStat;
    int decrease = 0;
    if (auto it = chapterOptions.find(keys->Decrease); it != chapterOptions.end()) {
        decrease = Percent(total, it->second);
    }
    // A season exp below the first level row reaches no row: no reduction then.
    int reduction = 0;
    if (isRace) {
        const TableMultiPlaySeasonLevel* seasons = Table::Get<TableMultiPlaySeasonLevel>();
        if (const Qorvel::MultiplaySeasonLevelData* row = seasons ? seasons->GetFromExp(seasonExp) : nullptr) {
            // The column is the percentage kept, so 80 removes 20 percent. A column above 100
            // makes the reduction negative and raises the stat.
            reduction = Percent(total, 100 - StatColumn(*row, type));
        }
    }
    const int after = static_cast<int>(static_cast<std::int64_t>(total) - decrease - reduction);
    // The cap is compared after both reductions and can only lower the result; without a limit key
    // there is no cap.
    if (auto it = chapterOptions.find(keys->Limit); it != chapterOptions.end() && after > it->second) {
        return it->second;
    }
    return after;
}

} // namespace util
