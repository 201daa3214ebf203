#pragma once
// The common price and action button: a label, an optional currency icon with its amount, and three looks
// (Normal, InActive, NotEnough). The owning screen sets _btnAction; every Setup makes a click raise it.
//
// The currency look shows the icon "<Resource>_Small" of the paying item's display row from _iconAtlas and
// colours the amount, its background and the label by state; InActive and NotEnough draw the button with
// the grey-scale material. The plain look only colours the label (level-up buttons in brown) and sets the
// material. A state outside the three leaves colours and material as they are.
//
// The item types and rows live above this layer: Setup takes any cost with itemType, itemId and itemValue
// (an item form) and any item row with Resource; the paying row is found through ItemDisplay.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Material.h"
#include "ui/ItemDisplay.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

enum class ButtonState { Normal = 0, InActive = 1, NotEnough = 2 };

class ButtonController : public engine::Component {
public:
    ButtonController() = default;
    ButtonController(const ButtonController&) = default;

    std::string _key;          // string-table key that overrides the label when set
    bool _containIcon = false; // not read by code
    engine::Ref<engine::Button> _btn;
    engine::MaterialPtr _grayScale;
    engine::Ref<engine::Text> _btnText;
    engine::Ref<engine::Image> _currency;
    engine::Ref<engine::Text> _currencyText;
    engine::Ref<engine::Image> _currencyTextBackground; // optional
    std::string _iconAtlas;                             // atlas of the currency icons
    std::function<void()> _btnAction;

    // A price button for `cost`: the amount with thousands separators and the paying item's icon.
    template <class Cost> void Setup(ButtonState state, const Cost& cost, std::string_view key, bool isFormat) {
        const auto type = static_cast<std::int32_t>(cost.itemType);
        SetupPrice(state, ItemDisplay::FindCommonItemResource(type, cost.itemId), cost.itemValue, key, isFormat);
    }
    // The general form: the click, the label (key as given when isFormat, else its text; _key's text when
    // _key is set), then the currency look with the icon of `itemResource`, or the plain look.
    void Setup(bool containCurrencyIcon, ButtonState state, const std::optional<std::string>& itemResource,
               std::string_view key, bool isLevelUpBtn, bool isFormat);
    // The currency look for an item row, no key.
    void Setup(ButtonState state, const std::optional<std::string>& itemResource);
    template <class Item>
    requires requires(const Item& item) { item.Resource; }
    void Setup(bool containCurrencyIcon, ButtonState state, const Item* item, std::string_view key, bool isLevelUpBtn,
               bool isFormat) {
        Setup(containCurrencyIcon, state, ResourceOf(item), key, isLevelUpBtn, isFormat);
    }
    template <class Item>
    requires requires(const Item& item) { item.Resource; }
    void Setup(ButtonState state, const Item* item) { Setup(state, ResourceOf(item)); }
    // Raises _btnAction when set.
    void OnClick();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    template <class Item> static std::optional<std::string> ResourceOf(const Item* item) {
        return item ? std::optional<std::string>(item->Resource) : std::nullopt;
    }
    void SetupPrice(ButtonState state, const std::optional<std::string>& resource, std::int64_t amount,
                    std::string_view key, bool isFormat);
    void SetupCurrencyBtn(ButtonState state, const std::optional<std::string>& resource);
    void SetupNormalBtn(ButtonState state, bool isLevelUpBtn);
    void SetButtonMaterial(const engine::MaterialPtr& material);
};
