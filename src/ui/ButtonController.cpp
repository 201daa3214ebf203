/*
 * Dresses a price or action button and forwards its clicks to _btnAction. The Setup overloads and
 * SetupPrice end in the general Setup, which rewires the click, writes the label and then hands
 * over to the currency look or the plain look. Both looks share SetButtonMaterial and choose their
 * colours from the state. Widget references are checked before use, so a prefab may leave some of
 * them unset.
 */
#include "ui/ButtonController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"
#include "ui/UiColors.h"

#include <limits>

namespace {

// The amount with thousands separators when it reads as a 32-bit number, else its plain digits (the
// currency text rule of the game's rules).
std::string CurrencyText(std::int64_t amount) {
    if (amount < std::numeric_limits<std::int32_t>::min() || amount > std::numeric_limits<std::int32_t>::max()) {
        return std::to_string(amount);
    }
    return StringFormat::FormatValue(FormatArg(amount), "N0").value_or(std::to_string(amount));
}

} // namespace

// Writes only the amount here; its colour and the icon follow from the currency look that the
// general Setup selects.
void ButtonController::SetupPrice(ButtonState state, const std::optional<std::string>& resource, std::int64_t amount,
                                  std::string_view key, bool isFormat) {
    if (engine::Text* text = _currencyText.Get()) {
        text->SetText(CurrencyText(amount));
    }
    Setup(true, state, resource, key, false, isFormat);
}

void ButtonController::Setup(bool containCurrencyIcon, ButtonState state,
                             const std::optional<std::string>& itemResource, std::string_view key, bool isLevelUpBtn,
                             bool isFormat) {
    if (engine::Button* button = _btn.Get()) {
        // Clears earlier listeners first, because Setup may run again on the same button and one
        // click would otherwise raise the action several times. This also drops listeners that
        // other code added to the button.
        button->OnClick.RemoveAllListeners();
        // The listener holds a Ref and checks it at click time instead of keeping a raw this.
        // _btnAction is also read only at the click, so it may be assigned before or after Setup.
        button->OnClick.AddListener([self = engine::Ref<ButtonController>(this)] {
            if (ButtonController* controller = self.Get()) {
                controller->OnClick();
            }
        });
    }
    if (engine::Text* label = _btnText.Get()) {
        if (!key.empty()) {
            label->SetText(isFormat ? std::string(key) : StringHelper::GetString(key));
        }
        // Runs after the passed key so that _key wins when both are set. With both empty the label
        // keeps its text.
        if (!_key.empty()) {
            label->SetText(StringHelper::GetString(_key));
        }
    }
    if (containCurrencyIcon) {
        SetupCurrencyBtn(state, itemResource);
    } else {
        SetupNormalBtn(state, isLevelUpBtn);
    }
}

void ButtonController::Setup(ButtonState state, const std::optional<std::string>& itemResource) {
    Setup(true, state, itemResource, {}, false, false);
}

void ButtonController::OnClick() {
    if (_btnAction) {
        _btnAction();
    }
}

void ButtonController::SetButtonMaterial(const engine::MaterialPtr& material) {
    if (engine::Button* button = _btn.Get()) {
        // The material goes on the Image that sits on the button's own object; a button without
        // one is left alone.
        if (auto* image = button->GetComponent<engine::Image>()) {
            image->SetMaterial(material);
        }
    }
}

void ButtonController::SetupCurrencyBtn(ButtonState state, const std::optional<std::string>& resource) {
    // Without a display row there is no icon to show: the icon keeps what it had.
    if (engine::Image* icon = _currency.Get(); icon && resource) {
        icon->SetSprite(_iconAtlas, *resource + "_Small");
    }
    engine::Color background;
    engine::Color amount;
    engine::Color label;
    // Stays null for Normal, so the call below replaces a grey-scale material left by an earlier
    // state.
    engine::MaterialPtr material;
    switch (state) {
    case ButtonState::Normal:
        background = Rgb255(184, 91, 0);
        amount = Rgb255(255, 255, 255);
        label = Rgb255(90, 34, 4);
        break;
    case ButtonState::InActive:
        background = Rgb255(89, 89, 89);
        amount = Rgb255(255, 255, 255);
        label = Rgb255(51, 51, 51);
        material = _grayScale;
        break;
    // Differs from InActive only in the amount, which turns red.
    case ButtonState::NotEnough:
        background = Rgb255(89, 89, 89);
        amount = Rgb255(255, 82, 82);
        label = Rgb255(51, 51, 51);
        material = _grayScale;
        break;
    // Returns before colours or material are touched, though the icon above has already been set.
    default:
        return;
    }
    if (engine::Image* back = _currencyTextBackground.Get()) {
        back->SetColor(background);
    }
    SetButtonMaterial(material);
    if (engine::Text* text = _currencyText.Get()) {
        text->SetColor(amount);
    }
    if (engine::Text* text = _btnText.Get()) {
        text->SetColor(label);
    }
}

void ButtonController::SetupNormalBtn(ButtonState state, bool isLevelUpBtn) {
    switch (state) {
    case ButtonState::Normal:
        if (engine::Text* text = _btnText.Get()) {
            text->SetColor(isLevelUpBtn ? Rgb255(121, 57, 0) : Rgb255(0, 48, 76));
        }
        SetButtonMaterial(nullptr);
        break;
    // There is no amount to mark red in this look, so both states are drawn the same.
    case ButtonState::InActive:
    case ButtonState::NotEnough:
        if (engine::Text* text = _btnText.Get()) {
            text->SetColor(Rgb255(51, 51, 51));
        }
        SetButtonMaterial(_grayScale);
        break;
    default:
        break;
    }
}

// Passes the widget references through the clone map; the material, atlas name and _btnAction are
// not remapped.
void ButtonController::RemapReferences(const engine::CloneMap& map) {
    _btn = map.Remap(_btn.Get());
    _btnText = map.Remap(_btnText.Get());
    _currency = map.Remap(_currency.Get());
    _currencyText = map.Remap(_currencyText.Get());
    _currencyTextBackground = map.Remap(_currencyTextBackground.Get());
}
