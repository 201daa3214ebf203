/*
 * Switches a button between its on and off look and fills the visible one with amount, icon and
 * label. The steps depend on their order: the off look is cleared first, then the chosen look is
 * filled.
 */
#include "ui/CurrencyButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/StringHelper.h"

void CurrencyButton::Setup(bool isOn, std::string_view currency, std::string_view resource, std::string_view text) {
    if (engine::SceneObject* on = _on.Get()) {
        on->SetActive(isOn);
    }
    if (engine::SceneObject* off = _off.Get()) {
        off->SetActive(!isOn);
    }
    // The off look is cleared for an empty currency even when the on look is shown, so no old
    // amount waits there.
    const bool noCurrency = currency.empty();
    if (noCurrency) {
        if (engine::Text* value = _currencyValueOff.Get()) {
            value->SetText({});
        }
        if (engine::Text* label = _textOff.Get()) {
            label->SetText({});
        }
        if (engine::Image* icon = _currencyIconOff.Get()) {
            icon->SetEnabled(false);
        }
    }
    engine::Image* icon = nullptr;
    engine::Text* label = nullptr;
    if (isOn) {
        if (engine::Text* value = _currencyValueOn.Get()) {
            value->SetText(std::string(currency));
        }
        icon = _currencyIconOn.Get();
        label = _textOn.Get();
    } else {
        if (engine::Text* value = _currencyValueOff.Get()) {
            value->SetText(std::string(currency));
        }
        icon = _currencyIconOff.Get();
        label = _textOff.Get();
        // Undoes the hiding done by an earlier call with an empty currency.
        if (icon && !noCurrency) {
            icon->SetEnabled(true);
        }
    }
    // Only the off look without a currency skips the sprite; the on look sets it even then.
    if (icon && !(noCurrency && !isOn)) {
        icon->SetSprite(_iconAtlas, std::string(resource));
    }
    // Runs after the clearing above, so an off look without a currency can still show its label.
    if (label && !text.empty()) {
        label->SetText(StringHelper::GetString(text));
    }
}

void CurrencyButton::RemapReferences(const engine::CloneMap& map) {
    _on = map.Remap(_on.Get());
    _currencyValueOn = map.Remap(_currencyValueOn.Get());
    _currencyIconOn = map.Remap(_currencyIconOn.Get());
    _textOn = map.Remap(_textOn.Get());
    _off = map.Remap(_off.Get());
    _currencyValueOff = map.Remap(_currencyValueOff.Get());
    _currencyIconOff = map.Remap(_currencyIconOff.Get());
    _textOff = map.Remap(_textOff.Get());
}
