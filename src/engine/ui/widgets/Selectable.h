#pragma once
// Base of the interactive widgets. A selectable reacts to input only while it is interactable:
// its own flag is set, every canvas group above allows interaction and the component is active and
// enabled. A non-interactable widget still catches rays (it hides what lies below) but does nothing.
// A press on an interactable widget selects it in the event system.
//
// Colour states: with the colour-tint transition (the default) the target graphic (the graphic on the widget's
// own object unless one is set) is drawn multiplied by the tint of the current state, so a widget that is
// not interactable shows the disabled tint.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint };
    // The tint of each state, times ColorMultiplier (clamped to 1).
    struct ColorBlock {
        Color NormalColor = Color::White();
        Color HighlightedColor = Color::White();
        Color PressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1};
        Color SelectedColor = Color::White();
        Color DisabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5f};
        float ColorMultiplier = 1;
        Color TintOf(SelectionState state) const;
    };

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

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    // The graphic the colour states tint: the one set, else the graphic on this object (null when none).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // Gives the target graphic the tint of the current state; state changes call it, and so does a canvas
    // group above when its interactable flag changes.
    void ApplyColorState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Called when the interactable flag changes.
    virtual void OnInteractableChanged() {}

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _pointerInside = false;
    bool _hasSelection = false;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    Ref<Graphic> _tinted; // the graphic given a tint last, so a new target leaves no tint behind
};

} // namespace engine
