/*
 * Recolours drop-down parts to match their state. The header's Fold and Open are called from
 * outside, while an item follows its own toggle: Start subscribes ApplyState to it and OnDestroy
 * ends the subscription. Tint and Turn skip references that are not set.
 */
#include "ui/DropDownWidgets.h"

#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

namespace {

void Tint(const engine::Ref<engine::Graphic>& graphic, const engine::Color& color) {
    if (engine::Graphic* g = graphic.Get()) {
        g->SetColor(color);
    }
}

// Sets absolute local angles, so repeating Fold or Open does not turn the arrow further.
void Turn(const engine::Ref<engine::Graphic>& graphic, const engine::Vector3& angles) {
    if (engine::Graphic* g = graphic.Get()) {
        if (auto* transform = g->GetComponent<engine::Transform>()) {
            transform->SetLocalEulerAngles(angles);
        }
    }
}

} // namespace

void DropDownColorController::Fold() {
    Tint(_outline, foldOutLineColor);
    Tint(_text, foldTextColor);
    Tint(_arrow, foldTextColor);
    Turn(_arrow, foldRotate);
}

void DropDownColorController::Open() {
    Tint(_outline, openOutLineColor);
    Tint(_arrow, openOutLineColor);
    Tint(_text, engine::Color::White());
    Turn(_arrow, openRotate);
}

void DropDownColorController::RemapReferences(const engine::CloneMap& map) {
    _dropDown = map.Remap(_dropDown.Get());
    _outline = map.Remap(_outline.Get());
    _text = map.Remap(_text.Get());
    _arrow = map.Remap(_arrow.Get());
}

// Leaves out _toggle and _listener: a copy finds its own toggle and subscribes for itself in
// Start.
DropDownItem::DropDownItem(const DropDownItem& other)
    : engine::Component(other), _text(other._text), _background(other._background), _select(other._select),
      _selectTextColor(other._selectTextColor), _unSelectTextColor(other._unSelectTextColor),
      _selectBackgroundColor(other._selectBackgroundColor), _unselectBackgroundColor(other._unselectBackgroundColor) {}

void DropDownItem::Start() {
    _toggle = GetComponent<engine::Toggle>();
    engine::Toggle* toggle = _toggle.Get();
    if (!toggle) {
        return;
    }
    _listener = toggle->OnValueChanged.AddListener([self = engine::Ref<DropDownItem>(this)](bool isOn) {
        if (DropDownItem* item = self.Get()) {
            item->ApplyState(isOn);
        }
    });
    // The listener reports only later changes, so the toggle's present state is applied once by
    // hand.
    ApplyState(toggle->IsOn());
}

void DropDownItem::OnDestroy() {
    // A _listener of 0 means that Start never subscribed, for example because there was no toggle.
    if (engine::Toggle* toggle = _toggle.Get(); toggle && _listener != 0) {
        toggle->OnValueChanged.RemoveListener(_listener);
    }
    _listener = 0;
}

// Each state tints its own graphic besides the text: _select when selected, _background otherwise.
// The other graphic keeps its colour.
void DropDownItem::ApplyState(bool selected) {
    if (selected) {
        Tint(_text, _selectTextColor);
        Tint(_select, _selectBackgroundColor);
    } else {
        Tint(_text, _unSelectTextColor);
        Tint(_background, _unselectBackgroundColor);
    }
}

// _toggle is not remapped because Start looks it up again.
void DropDownItem::RemapReferences(const engine::CloneMap& map) {
    _text = map.Remap(_text.Get());
    _background = map.Remap(_background.Get());
    _select = map.Remap(_select.Get());
}
