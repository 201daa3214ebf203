/*
 * Fills a stat row's name and value texts and switches its rise mark. The overloads taking a stat
 * type convert it to its description text and forward to the title overloads, which do the work.
 * Text parts are null-checked before use, so a row lacking one still fills the other.
 */
#include "game/characters/CharacterStat.h"

#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Enum.h"
#include "engine/SceneObject.h"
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
    // The title completes the lookup key first: "A" gives "스탯표기_A_일반", and that key is then looked
    // up.
    return StringHelper::GetString(StringFormat::Format(statFormat, {FormatArg(title)}).Text);
}

engine::SceneObject* CharacterStat::Arrow() const {
    engine::SceneObject* self = Owner();
    return self ? self->Find("Arrow") : nullptr;
}

void CharacterStat::ShowArrow(bool on) const {
    if (engine::SceneObject* arrow = Arrow()) {
        arrow->SetActive(on);
    }
}

void CharacterStat::SetupInit(EquipmentBasicStatusType type, int value) {
    SetupInit(engine::EnumToDescription(type), value);
}

// Leaves the arrow alone, so a reused row keeps the state an earlier Setup or ShowArrow gave it.
void CharacterStat::SetupInit(std::string_view title, int value) {
    if (_stat) {
        _stat->SetText(StatName(title));
    }
    if (_value) {
        _value->SetText(std::to_string(value));
    }
}

void CharacterStat::Setup(EquipmentBasicStatusType type, int value, int beforeValue) {
    Setup(engine::EnumToDescription(type), value, beforeValue);
}

void CharacterStat::Setup(std::string_view title, int value, int beforeValue) {
    if (_stat) {
        _stat->SetText(StatName(title));
    }
    if (_value) {
        // With the default format, 12 after 10 reads "12(+2)".
        _value->SetText(beforeValue == -1 || beforeValue == value
                            ? std::to_string(value)
                            : StringFormat::Format(format, {FormatArg(value), FormatArg(value - beforeValue)}).Text);
    }
    ShowArrow(beforeValue < value);
}

void CharacterStat::Setup_UpgradeStat(int value) {
    if (value <= 0 || !_value) {
        return;
    }
    // Builds on the text already shown, so set the value first; a second call appends a second
    // suffix.
    _value->SetText(_value->GetText() +
                    StringFormat::Format("<color='#15ff00'> +{0}</color>", {FormatArg(value)}).Text);
}

void CharacterStat::SetupSingleText(EquipmentBasicStatusType type, int value, std::string_view colorFormat) {
    SetupSingleText(engine::EnumToDescription(type), value, colorFormat);
}

void CharacterStat::SetupSingleText(std::string_view title, int value, std::string_view colorFormat) {
    if (!_stat) {
        return;
    }
    // Name and number share one text here, so colorFormat needs {0} for the number to appear.
    _stat->SetText(StatName(title) + " " + StringFormat::Format(colorFormat, {FormatArg(value)}).Text);
}

} // namespace Qorvel
