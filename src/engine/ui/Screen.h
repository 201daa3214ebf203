#pragma once
// The screen (window) size in pixels, set by the backend or by tests, and the safe area inside it.

#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Sets the size; the safe area becomes the whole screen unless one is set afterwards.
    static void SetSize(int width, int height);
    // In pixels, (0, 0) at the bottom left; clipped to the screen.
    static engine::Rect SafeArea();
    static void SetSafeArea(engine::Rect area);
    // Pixels per inch reported by the device; 0 when unknown.
    static float Dpi();
    static void SetDpi(float dpi);
    // Back to 1920 x 1080, full safe area, unknown dpi.
    static void Reset();
};

} // namespace engine
