#include "engine/ui/widgets/Button.h"

#include "engine/input/EventData.h"

namespace engine {

// Out of line, so that a value-initialised one is not zeroed first: every member has its initialiser.
Button::Button() = default;

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    // A handler may destroy the button (closing its view) or disable it.
    Ref<Component> self(this);
    if (!ClickHandler.Empty()) {
        InvokeHandler(Owner(), ClickHandler.Name, ClickHandler.Argument);
        if (!self) {
            return;
        }
    }
    OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    eventData.Use();
    Press();
}

} // namespace engine
