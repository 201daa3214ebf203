#pragma once
// Per-frame input state of the current event system, for code that polls (each Update sees what
// the frame's input phase handled). Everything reads false or zero without an event system.

#include "engine/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    // Held now; pressed in this frame; released in this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();

    // Some pointer (finger or mouse button) is held.
    static bool IsPointerHeld();
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();
    // Screen pixels, (0, 0) at the bottom left: where the pointer that moved last is.
    static Vector2 PointerPosition();
    // Pointers held now.
    static int TouchCount();

    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

} // namespace engine
