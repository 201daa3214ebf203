#pragma once
// Base of the interactive widgets. A selectable reacts to input only while it is interactable:
// its own flag is set, every canvas group above allows interaction and the component is active and
// enabled. A non-interactable widget still catches rays (it hides what lies below) but does nothing.
// A press on an interactable widget selects it in the event system.

#include "engine/Component.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool IsInteractable() const;

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return _pressed; }
    bool IsPointerInside() const { return _pointerInside; }
    bool HasSelection() const { return _hasSelection; }

    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnDisable() override;
    // Called when the interactable flag changes.
    virtual void OnInteractableChanged() {}

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _pointerInside = false;
    bool _hasSelection = false;
};

} // namespace engine
