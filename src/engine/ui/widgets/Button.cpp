#include "engine/ui/widgets/Button.h"

#include "engine/input/EventData.h"

namespace engine {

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
