/*
 * Keeps one shared record of screen size, safe area and dpi behind static accessors. Changing the
 * size or safe area marks geometry changed, while the dpi setter just stores its value. SetSize
 * replaces the safe area, so a custom one must be set after it.
 */
#include "engine/ui/Screen.h"

#include "engine/Transform.h"

namespace engine {

namespace {
struct ScreenState {
    int Width = 1920;
    int Height = 1080;
    engine::Rect SafeArea{0, 0, 1920, 1080};
    float Dpi = 0;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
} // namespace

int Screen::Width() {
    return State().Width;
}
int Screen::Height() {
    return State().Height;
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    s.Width = width < 0 ? 0 : width;
    s.Height = height < 0 ? 0 : height;
    s.SafeArea = {0, 0, static_cast<float>(s.Width), static_cast<float>(s.Height)};
    Transform::MarkGeometryChanged();
}

engine::Rect Screen::SafeArea() {
    return State().SafeArea;
}

void Screen::SetSafeArea(engine::Rect area) {
    ScreenState& s = State();
    const Vector2 min = Vector2::Max(area.Min(), Vector2::Zero());
    const Vector2 max = Vector2::Min(area.Max(), {static_cast<float>(s.Width), static_cast<float>(s.Height)});
    // An area wholly off screen collapses to zero size: x 2000..2100 on a width of 1920 gives min
    // 2000 and max 1920, raised to 2000.
    s.SafeArea = engine::Rect::MinMax(min, Vector2::Max(min, max));
    Transform::MarkGeometryChanged();
}

float Screen::Dpi() {
    return State().Dpi;
}
void Screen::SetDpi(float dpi) {
    State().Dpi = dpi;
}

void Screen::Reset() {
    SetSize(1920, 1080);
    State().Dpi = 0;
}

} // namespace engine
