/*
 * Answers polled input queries by forwarding each call to the event system that is current at that
 * moment. No state is kept here, so the answers follow a change of event system at once.
 */
#include "engine/input/Input.h"

#include "engine/input/EventSystem.h"

namespace engine {

namespace {
const EventSystem* System() {
    return EventSystem::Current();
}
} // namespace

bool Input::GetKey(KeyCode key) {
    return System() && System()->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System() && System()->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System() && System()->GetKeyUp(key);
}
bool Input::AnyKeyDown() {
    return System() && System()->AnyKeyDown();
}

bool Input::IsPointerHeld() {
    return System() && System()->PointerHeld();
}
bool Input::PointerPressedThisFrame() {
    return System() && System()->PointerPressedThisFrame();
}
bool Input::PointerReleasedThisFrame() {
    return System() && System()->PointerReleasedThisFrame();
}
Vector2 Input::PointerPosition() {
    return System() ? System()->PointerPosition() : Vector2{};
}
int Input::TouchCount() {
    return System() ? System()->PressedPointerCount() : 0;
}

bool Input::MultiTouchEnabled() {
    // Reads true without an event system, unlike the other queries.
    return !System() || System()->MultiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool enabled) {
    // Without an event system the setting is dropped, not kept for a later one.
    if (EventSystem* system = EventSystem::Current()) {
        system->SetMultiTouchEnabled(enabled);
    }
}

} // namespace engine
