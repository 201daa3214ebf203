#pragma once
// A button: a click (press and release on it without a drag) while it is interactable calls the
// handler the template names, then the OnClick listeners.

#include "engine/Event.h"
#include "engine/ui/widgets/HandlerRegistry.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button();
    Button(const Button&) = default;

    Event<> OnClick;
    // Template-bound handler called on a click, with its constant argument (0 when none is given).
    HandlerBinding ClickHandler;

    // What a click does; nothing while the button is not interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
