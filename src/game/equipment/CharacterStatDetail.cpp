/*
 * Turns the player's loadout, character level and current run into the text of up to four stat
 * rows, and works out the hit points shown with them. FillStatDetails reads the profile, the level
 * and the season piece once, then calls Setup and SetDetailValue on each row. That order matters:
 * Setup stores the stat in _type, and SetDetailValue uses _type to pick the run's effects in
 * AddRunParts. Those effects come from ClientGlobalData's InGameInfo, so a row shows them only
 * while that record exists.
 */
#include "game/equipment/CharacterStatDetail.h"

#include "data/Table.h"
#include "data/rows/CharacterData.h"
#include "data/tables/TableMultiPlaySeasonLevel.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserInfo.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using Qorvel::ChapterOptionInfoType;
using Qorvel::EquipmentBasicStatusType;

const engine::Logger StatLog{"equipment"};

// Cyan marks a run part that raises the stat, orange one that lowers it.
constexpr const char* CyanFormat = "<color='#00eeff'>{0}</color>";
constexpr const char* OrangeFormat = "<color='#ff5500'>{0}</color>";

std::string Filled(std::string_view format, const FormatArg& arg) {
    return StringFormat::Format(format, {arg}).Text;
}

std::string Part(std::string_view key, const FormatArg& arg) {
    return StringHelper::GetStringFormat(key, arg);
}

// The two keys of one stat in the run's ChapterOptionInfo. The value under Decrease is a
// percentage of the stat, the value under Limit an absolute ceiling.
struct RunOptions {
    ChapterOptionInfoType Decrease;
    ChapterOptionInfoType Limit;
};

// A type outside these four, such as ALL, gives nullopt, and AddRunParts then adds nothing for it,
// not even the season part.
std::optional<RunOptions> OptionsOf(EquipmentBasicStatusType type) {
    switch (type) {
    case EquipmentBasicStatusType::Attack:
        return RunOptions{ChapterOptionInfoType::DecreasePlayerAttack, ChapterOptionInfoType::LimitAttack};
    case EquipmentBasicStatusType::Defence:
        return RunOptions{ChapterOptionInfoType::DecreasePlayerDefence, ChapterOptionInfoType::LimitDefence};
    case EquipmentBasicStatusType::Health:
        return RunOptions{ChapterOptionInfoType::DecreasePlayerHP, ChapterOptionInfoType::LimitHP};
    case EquipmentBasicStatusType::Luck:
        return RunOptions{ChapterOptionInfoType::DecreasePlayerLuck, ChapterOptionInfoType::LimitLuck};
    default:
        return std::nullopt;
    }
}

// The percentage of the stat that the season level leaves in force; 100 means unchanged.
int SeasonPercent(const Qorvel::MultiplaySeasonLevelData& row, EquipmentBasicStatusType type) {
    switch (type) {
    case EquipmentBasicStatusType::Attack:
        return row.Attack;
    case EquipmentBasicStatusType::Defence:
        return row.Defence;
    case EquipmentBasicStatusType::Health:
        return row.Health;
    case EquipmentBasicStatusType::Luck:
        return row.Luck;
    default:
        return 100;
    }
}

// The run's parts of one stat; the products are taken in 64 bits so large stats cannot overflow.
void AddRunParts(const Qorvel::InGameInfo& run, EquipmentBasicStatusType type, std::int64_t total,
                 std::vector<std::string>& parts) {
    const std::optional<RunOptions> options = OptionsOf(type);
    if (!options) {
        return;
    }
    std::int64_t decrease = 0;
    if (auto it = run.ChapterOptionInfo.find(options->Decrease); it != run.ChapterOptionInfo.end()) {
        // A positive percentage is a loss: total 250 at 10 gives c = 2500 and decrease = 25, shown
        // as -25 in orange. At -10 the signs turn and 25 is shown in cyan.
        const std::int64_t c = total * it->second;
        decrease = c / 100;
        // Testing c against 100 rather than 0 drops a part that would round to 0: total 50 at 1
        // percent gives c = 50 and shows nothing.
        if (c <= -100) {
            parts.push_back(Part("스탯표기_감소", Filled(CyanFormat, -decrease)));
        } else if (c >= 100) {
            parts.push_back(Part("스탯표기_감소", Filled(OrangeFormat, -decrease)));
        }
    }
    std::int64_t season = 0;
    // Outside a Multi game the table stays null, so season remains 0 and only the decrease and the
    // limit count.
    const auto* levels = run.GameType == Define::GameType::Multi ? Table::Get<TableMultiPlaySeasonLevel>() : nullptr;
    if (const Qorvel::MultiplaySeasonLevelData* row = levels ? levels->GetFromExp(run.SeasonExp) : nullptr) {
        // Taken from the full total, not from what the decrease left. With total 250 and a season
        // percentage of 80, d = 20 * 250 = 5000 and season = 50, shown as -50 in orange; a
        // percentage above 100 makes d negative and shows a gain in cyan.
        const std::int64_t d = (100 - static_cast<std::int64_t>(SeasonPercent(*row, type))) * total;
        season = d / 100;
        if (d <= -100) {
            parts.push_back(Part("스탯표기_시즌효율", Filled(CyanFormat, -season)));
        } else if (d >= 100) {
            parts.push_back(Part("스탯표기_시즌효율", Filled(OrangeFormat, -season)));
        }
    }
    // Comes last because the ceiling applies to what the other two effects leave. With 250 - 25 -
    // 50 = 175 kept and a limit of 150, the part shows the excess of 25; at or under the limit
    // nothing is added.
    if (auto it = run.ChapterOptionInfo.find(options->Limit); it != run.ChapterOptionInfo.end()) {
        const std::int64_t kept = total - decrease - season;
        if (kept > it->second) {
            parts.push_back(Part("스탯표기_제한", Filled(OrangeFormat, kept - it->second)));
        }
    }
}

// The profile is borrowed from the global data, and is null until both exist, so callers test it
// first.
const Qorvel::UserInfo* Profile() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

// The level of the current character; nullopt (logged) without one, so that no penalty applies.
std::optional<int> CharacterLevel(const Qorvel::UserInfo& profile) {
    if (const Qorvel::UserCharacter* character = profile.GetCurrentCharacter()) {
        return character->Level;
    }
    StatLog.Warning(fmt::format("데이터 없음: {}", profile.CurrentCharacterId));
    return std::nullopt;
}

// The stat lost by a piece whose grade asks for a higher character level than `level`.
int LimitPart(const Qorvel::UserEquipment& piece, int value, std::optional<int> level) {
    if (!level) {
        return 0;
    }
    const Qorvel::EquipmentSetLimitLevelSettingData* limit = piece.GetLimitLvData();
    if (!limit) {
        const Qorvel::EquipmentData* row = piece.GetEquipmentData();
        StatLog.Warning(row ? fmt::format("데이터 없음: {}", static_cast<int>(row->Grade))
                            : "데이터 없음: " + piece.EquipmentId.value_or(""));
        return 0;
    }
    // Reaching the required level exactly is enough to avoid the penalty.
    if (*level >= limit->LimitCharacterLevel) {
        return 0;
    }
    // StatPenalty is a percentage of the piece's value: 250 at 30 gives 75. The product is widened
    // first, and the division drops the fraction.
    return static_cast<int>(static_cast<std::int64_t>(value) * limit->StatPenalty / 100);
}

} // namespace

void CharacterStatDetail::DescribeBindings(engine::ViewBindings<CharacterStatDetail>& b) {
    b.Bind(&CharacterStatDetail::_statTitle, "Title");
    b.Bind(&CharacterStatDetail::_statDetailValue, "Value");
    b.Bind(&CharacterStatDetail::_statDesc, "Desc");
}

void CharacterStatDetail::Setup(Qorvel::EquipmentBasicStatusType type, std::string_view value) {
    // The enum's description completes a text key, which is then looked up; statFormat and
    // statDescFormat differ only in the key's ending.
    const FormatArg name(engine::EnumToDescription(type));
    if (_statTitle) {
        _statTitle->SetText(StringHelper::GetString(Filled(statFormat, name)));
    }
    if (_statDetailValue) {
        _statDetailValue->SetText(std::string(value));
    }
    if (_statDesc) {
        _statDesc->SetText(StringHelper::GetString(Filled(statDescFormat, name)));
    }
    // Kept even when no text is bound, because SetDetailValue depends on it.
    _type = type;
}

void CharacterStatDetail::SetDetailValue(int equipmentValue, int characterValue, int equipmentLimitValue) {
    std::vector<std::string> parts;
    if (equipmentValue != 0) {
        parts.push_back(Part("스탯표기_장비", equipmentValue));
    }
    if (characterValue != 0) {
        parts.push_back(Part("스탯표기_캐릭터", characterValue));
    }
    if (equipmentLimitValue != 0) {
        parts.push_back(Part("스탯표기_장비제한", equipmentLimitValue));
    }
    const ClientGlobalData* data = ClientGlobalData::Instance();
    if (data && data->InGameInfo) {
        // The first operand is widened before the addition, so the sum cannot overflow an int. The
        // level-limit value is not part of this total.
        AddRunParts(*data->InGameInfo, _type, static_cast<std::int64_t>(equipmentValue) + characterValue, parts);
    }
    if (!_statDetailValue) {
        return;
    }
    std::string text;
    for (const std::string& part : parts) {
        text += text.empty() ? part : " + " + part;
    }
    _statDetailValue->SetText(text);
    // Set on each call in both directions, so a row hidden by an earlier fill appears again once
    // it has a value.
    _statDetailValue->Owner()->SetActive(equipmentValue != 0 || characterValue != 0);
}

void FillStatDetails(const std::vector<CharacterStatDetail*>& rows) {
    const Qorvel::UserInfo* profile = Profile();
    if (!profile) {
        return;
    }
    // Read once for all rows, so a missing character is logged once per fill, not once per piece.
    const std::optional<int> level = CharacterLevel(*profile);
    const Qorvel::UserEquipment* season = profile->GetUserEquipment(EquipmentBasicStatusType::ALL);
    const int seasonValue = season ? season->GetBasicStatusValue() : 0;
    // Each piece has its own limit row, so the penalties are worked out and cut separately and
    // then added: 33 and 18 at 10 percent lose 3 + 1 = 4.
    const int seasonLimit = season ? LimitPart(*season, seasonValue, level) : 0;
    for (std::size_t i = 0; i < rows.size() && i < 4; ++i) {
        CharacterStatDetail* row = rows[i];
        // A null entry is skipped but keeps its place, so the rows after it still get the stat
        // that matches their index.
        if (!row) {
            continue;
        }
        const auto type = static_cast<EquipmentBasicStatusType>(i);
        row->Setup(type, "");
        const Qorvel::UserEquipment* piece = profile->GetUserEquipment(type);
        const int value = piece ? piece->GetBasicStatusValue() : 0;
        const int limit = piece ? LimitPart(*piece, value, level) : 0;
        row->SetDetailValue(value + seasonValue, profile->GetCharacterBasicStatusStat(type), limit + seasonLimit);
    }
}

int TotalHp() {
    const Qorvel::UserInfo* profile = Profile();
    if (!profile) {
        return 0;
    }
    const Qorvel::CharacterLevelSettingData* row = profile->GetCurrentCharacterLevelSetting();
    if (!row) {
        StatLog.Warning(fmt::format("데이터 없음: {}", profile->CurrentCharacterId));
    }
    const int health = profile->GetBasicStatusStat(EquipmentBasicStatusType::Health);
    // The fraction is cut, not rounded: Health 100 adds 33, so a row with Hp 500 gives 533.
    return (row ? row->Hp : 0) + static_cast<int>(std::trunc(static_cast<float>(health) / 3.0f));
}
