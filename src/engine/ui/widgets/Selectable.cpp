#include "engine/ui/widgets/Selectable.h"

#include "engine/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Press, hover and selection belong to the original's input, not to its copy.
Selectable::Selectable(const Selectable& other) : Component(other), _interactable(other._interactable) {}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) {
        return;
    }
    _interactable = value;
    if (!value) {
        if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelected() == Owner()) {
            system->SetSelected(nullptr);
        }
    }
    OnInteractableChanged();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(Owner());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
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
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
}
void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
}
void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
}

void Selectable::OnDisable() {
    _pressed = false;
    _pointerInside = false;
    _hasSelection = false;
}

} // namespace engine
