#pragma once
// One line of a stat list: the localized stat name ("스탯표기_{0}_일반" with the stat's description text or a title)
// and a value, with an optional rise mark (the child "Arrow"). Main thread only.

#include "app/UIViewController.h"
#include "data/enums/QorvelEnums.h"

#include "engine/assets/ViewBinding.h"

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace Qorvel {

class CharacterStat : public UIViewController {
public:
    CharacterStat() = default;
    CharacterStat(const CharacterStat& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<CharacterStat>& b);

    // The name and the value as a plain integer.
    void SetupInit(EquipmentBasicStatusType type, int value);
    void SetupInit(std::string_view title, int value);
    // The name; the value plain when beforeValue is -1 or equal, else format with (value, value - beforeValue).
    // The arrow (when the row has one) shows exactly when beforeValue < value, so -1 shows it for any value >= 0.
    void Setup(EquipmentBasicStatusType type, int value, int beforeValue);
    void Setup(std::string_view title, int value, int beforeValue);
    // Appends the green " +value" to the value text; nothing for a value of 0 or less.
    void Setup_UpgradeStat(int value);
    // The rise mark, or null when the row has none.
    engine::SceneObject* Arrow() const;
    void ShowArrow(bool on) const;

    // The name text alone: the stat's name, one blank, then colorFormat filled with value; the value text is
    // left as it was.
    void SetupSingleText(EquipmentBasicStatusType type, int value, std::string_view colorFormat);
    void SetupSingleText(std::string_view title, int value, std::string_view colorFormat);

    // The stat's name: the string of statFormat with the type's description text (the key itself when missing).
    std::string StatName(EquipmentBasicStatusType type) const;
    std::string StatName(std::string_view title) const;

    engine::Text* _stat = nullptr;
    engine::Text* _value = nullptr;
    std::string format = "{0}(+{1})";
    std::string statFormat = "스탯표기_{0}_일반";
};

} // namespace Qorvel
