/*
 * Fills one stat line from a season level's row. Setup uses the stat type three times: to build
 * the name's string key, to pick the rate from the row and to read the player's base stat. Missing
 * text fields are skipped one by one.
 */
#include "game/multi/SeasonLevelStatSlot.h"

#include "app/EnumUtil.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string>

void SeasonLevelStatSlot::DescribeBindings(engine::ViewBindings<SeasonLevelStatSlot>& b) {
    b.Bind(&SeasonLevelStatSlot::_textName, "Name");
    b.Bind(&SeasonLevelStatSlot::_textStat, "Stat");
    b.Bind(&SeasonLevelStatSlot::_textStatRate, "Rate");
}

void SeasonLevelStatSlot::Register() {
    engine::ViewClasses::Register<SeasonLevelStatSlot>(
        "SeasonLevelStatSlot", "", [](SeasonLevelStatSlot& slot, engine::ComponentFields<SeasonLevelStatSlot>& f) {
            f.Read("statFormat", slot.statFormat);
        });
}

void SeasonLevelStatSlot::Setup(int type, const Qorvel::MultiplaySeasonLevelData& row) {
    const auto stat = static_cast<Qorvel::EquipmentBasicStatusType>(type);
    const std::string description(EnumUtil::GetDescription(stat).value_or(""));
    std::string key = statFormat;
    // The first placeholder is replaced by the stat's description; a format without one is used as
    // the key unchanged.
    if (const std::size_t at = key.find("{0}"); at != std::string::npos) {
        key.replace(at, 3, description);
    }
    if (_textName) {
        _textName->SetText(StringHelper::GetString(key));
    }
    int rate = 0;
    switch (stat) {
    case Qorvel::EquipmentBasicStatusType::Attack:
        rate = row.Attack;
        break;
    case Qorvel::EquipmentBasicStatusType::Defence:
        rate = row.Defence;
        break;
    case Qorvel::EquipmentBasicStatusType::Health:
        rate = row.Health;
        break;
    case Qorvel::EquipmentBasicStatusType::Luck:
        rate = row.Luck;
        break;
    default:
        break;
    }
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const int base = state && state->UserInfo ? state->UserInfo->GetBasicStatusStat(stat) : 0;
    if (_textStat) {
        // The cut is rounded down, so the shown value rounds up. With base 155 and rate 30 the cut
        // is 155 * 70 / 100 = 108, leaving 47; rate 0 gives 0 and rate 100 the full base.
        _textStat->SetText(std::to_string(base - base * (100 - rate) / 100));
    }
    if (_textStatRate) {
        _textStatRate->SetText(fmt::format("{}%", rate));
    }
}
