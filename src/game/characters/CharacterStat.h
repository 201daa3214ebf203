#pragma once
// One line of a stat list: the localized stat name ("스탯표기_{0}_일반" with the stat's description text or a title)
// and a value, with an optional rise mark. So far the single-text form the equipment panels use. Main thread only.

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

    // The name text alone: the stat's name, one blank, then colorFormat filled with value; the value text is
    // left as it was.
    void SetupSingleText(EquipmentBasicStatusType type, int value, std::string_view colorFormat);
    void SetupSingleText(std::string_view title, int value, std::string_view colorFormat);

    // The stat's name: the string of statFormat with the type's description text (the key itself when missing).
    std::string StatName(EquipmentBasicStatusType type) const;
    std::string StatName(std::string_view title) const;

    engine::Text* _stat = nullptr;
    engine::Text* _value = nullptr;
    engine::SceneObject* _arrow = nullptr; // optional: not bound
    std::string format = "{0}(+{1})";
    std::string statFormat = "스탯표기_{0}_일반";
};

} // namespace Qorvel
