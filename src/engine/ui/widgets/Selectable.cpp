/*
 * Tracks press, hover and selection as separate flags and turns them into one visible state. Each
 * event handler changes its flag and calls ApplyColorState, which asks CurrentSelectionState for
 * the state, TintOf for its colour, and hands that to the target graphic. The state is derived
 * afresh each time, never stored, so a change in interactability needs only another
 * ApplyColorState call.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

Color Selectable::ColorBlock::TintOf(SelectionState state) const {
    Color c = NormalColor;
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        c = HighlightedColor;
        break;
    case SelectionState::Pressed:
        c = PressedColor;
        break;
    case SelectionState::Selected:
        c = SelectedColor;
        break;
    case SelectionState::Disabled:
        c = DisabledColor;
        break;
    }
    // The multiplier scales alpha too: the default disabled colour with a multiplier of 2 becomes
    // opaque white, since 1.57 is capped at 1 and 0.5 doubles to 1.
    const auto scaled = [this](float v) { return std::min(1.0f, v * ColorMultiplier); };
    return Color(scaled(c.r), scaled(c.g), scaled(c.b), scaled(c.a));
}

// Press, hover and selection belong to the original's input, not to its copy; the colour states and their
// target are copied (the target remapped into the copy).
Selectable::Selectable(const Selectable& other)
    : Component(other), _interactable(other._interactable), _transition(other._transition), _colors(other._colors),
      _targetGraphic(other._targetGraphic) {}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) {
        return;
    }
    _interactable = value;
    if (!value) {
        // The flag is already cleared here, so a colour update triggered by the deselection sees
        // the disabled state. Another object's selection is left alone.
        if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelected() == Owner()) {
            system->SetSelected(nullptr);
        }
    }
    ApplyColorState();
    OnInteractableChanged();
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    ApplyColorState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ApplyColorState();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* set = _targetGraphic.Get()) {
        return set;
    }
    return Owner() ? Owner()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    ApplyColorState();
}

void Selectable::ApplyColorState() {
    Graphic* target = _transition == Transition::ColorTint ? TargetGraphic() : nullptr;
    // With Transition::None the target is null, so the graphic tinted before goes back to white,
    // which leaves its own colour unchanged.
    if (Graphic* previous = _tinted.Get(); previous && previous != target) {
        previous->SetStateTint(Color::White());
    }
    _tinted = target;
    if (target) {
        target->SetStateTint(_colors.TintOf(CurrentSelectionState()));
    }
}

void Selectable::RemapReferences(const CloneMap& map) {
    _targetGraphic = map.Remap(_targetGraphic.Get());
    // The copy has tinted nothing yet; keeping a reference here could make it reset the tint of a
    // graphic belonging to the source.
    _tinted = nullptr;
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(Owner());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order sets the priority: disabled hides everything, and pressed comes before selected
    // because a press also selects the widget. A selected widget under the pointer shows the
    // selected colour, not the highlight.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_pressed) {
        return SelectionState::Pressed;
    }
    if (_hasSelection) {
        return SelectionState::Selected;
    }
    return _pointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::Current();
    if (system && IsInteractable()) {
        system->SetSelected(Owner());
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    if (EventSystem* system = eventData.System()) {
        system->SetSelected(Owner());
    }
    _pressed = true;
    ApplyColorState();
}

// Release, enter and exit are recorded even while not interactable, so no stale press remains and
// the hover state is right once interaction returns.
void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyColorState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyColorState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyColorState();
}
void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    ApplyColorState();
}
void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    ApplyColorState();
}

void Selectable::OnEnable() {
    ApplyColorState();
}

void Selectable::OnDisable() {
    // The matching release, exit or deselect may not arrive while disabled, so the flags are
    // dropped here; otherwise the widget could come back looking pressed.
    _pressed = false;
    _pointerInside = false;
    _hasSelection = false;
    ApplyColorState();
}

} // namespace engine
