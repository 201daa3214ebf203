#include "game/characters/CharacterStat.h"

#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Enum.h"
#include "engine/ui/Text.h"

namespace Qorvel {

void CharacterStat::DescribeBindings(engine::ViewBindings<CharacterStat>& b) {
    b.Bind(&CharacterStat::_stat, "Stat");
    b.Bind(&CharacterStat::_value, "Value");
}

std::string CharacterStat::StatName(EquipmentBasicStatusType type) const {
    return StatName(engine::EnumToDescription(type));
}

std::string CharacterStat::StatName(std::string_view title) const {
    return StringHelper::GetString(StringFormat::Format(statFormat, {FormatArg(title)}).Text);
}

void CharacterStat::SetupSingleText(EquipmentBasicStatusType type, int value, std::string_view colorFormat) {
    SetupSingleText(engine::EnumToDescription(type), value, colorFormat);
}

void CharacterStat::SetupSingleText(std::string_view title, int value, std::string_view colorFormat) {
    if (!_stat) {
        return;
    }
    _stat->SetText(StatName(title) + " " + StringFormat::Format(colorFormat, {FormatArg(value)}).Text);
}

} // namespace Qorvel
