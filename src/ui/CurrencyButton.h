#pragma once
// A button with an on and an off look, each with a currency amount, an icon from _iconAtlas and a label.
// Setup shows exactly one of the two looks and fills it. An empty currency clears the off look's amount and
// label and hides its icon; the icon stays hidden then, as there is no currency to show.
//
// The item-form overload takes any setting with itemType, itemId and itemValue; the icon is the paying
// item's display resource + "_Small", found through ItemDisplay (the item tables live above this layer).

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/ItemDisplay.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class CurrencyButton : public engine::Component {
public:
    CurrencyButton() = default;
    CurrencyButton(const CurrencyButton&) = default;

    std::string _iconAtlas;
    engine::Ref<engine::SceneObject> _on;
    engine::Ref<engine::Text> _currencyValueOn;
    engine::Ref<engine::Image> _currencyIconOn;
    engine::Ref<engine::Text> _textOn;
    engine::Ref<engine::SceneObject> _off;
    engine::Ref<engine::Text> _currencyValueOff;
    engine::Ref<engine::Image> _currencyIconOff;
    engine::Ref<engine::Text> _textOff;

    // Shows the on look when isOn, else the off look; the shown look's amount is `currency`, its icon the
    // atlas sprite `resource`, its label the text of the key `text` (when text is not empty).
    void Setup(bool isOn, std::string_view currency, std::string_view resource, std::string_view text);
    // With a setting: its amount as a plain integer and its item's small icon; without one, the off look
    // with no currency and the label textKey.
    template <class Setting> void Setup(const Setting* setting, bool isOn, std::string_view textKey) {
        if (!setting) {
            Setup(false, {}, {}, textKey);
            return;
        }
        const std::optional<std::string> resource =
            ItemDisplay::FindCommonItemResource(static_cast<std::int32_t>(setting->itemType), setting->itemId);
        Setup(isOn, std::to_string(setting->itemValue), resource ? *resource + "_Small" : std::string(), textKey);
    }

    void RemapReferences(const engine::CloneMap& map) override;
};
