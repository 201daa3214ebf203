#pragma once
// Pointer rays against UI graphics. A canvas receives rays when an enabled GraphicRaycaster sits on
// its object; a graphic belongs to its nearest enabled canvas, so a nested canvas needs its own.
//
// A graphic is hit when it is enabled on an active object, is a raycast target, contains the point
// in its rectangle, is visible through every rect mask above it, and no canvas group above it
// stops rays (a group with alpha 0 that blocks rays still catches them). Hits are sorted topmost
// first: overlay canvases above camera and world canvases (those by camera depth), then by the
// sort order of the canvas they draw in, then by draw order (hierarchy order, later siblings on top).
//
// Screen points are pixels with (0, 0) at the bottom left. A screen-space root canvas covers the
// screen, so a screen point maps onto its world rectangle (the identity while the canvas is placed in
// screen pixels, see Canvas.h); a world-space canvas converts through its camera (the one it holds,
// else the camera whose object has the name it gives) and catches no rays without one.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/input/EventData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

class GraphicRaycaster : public Component {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;

    // Every graphic hit at the screen point over the loaded scenes, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // The topmost hit only (what a pointer event goes to).
    static std::optional<RaycastResult> Raycast(Vector2 screen);

    // The screen point in the world space of the canvas that `node` draws in; nothing when it is
    // under no canvas or under a world-space canvas without a camera.
    static std::optional<Vector2> ScreenToWorld(const SceneObject* node, Vector2 screen);
    // The screen point in the local rectangle coordinates of `rect` (pivot at 0, 0).
    static std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 screen);
    // Where a world point of the canvas that `node` draws in lies on the screen.
    static std::optional<Vector2> WorldToScreen(const SceneObject* node, Vector3 world);
};

} // namespace engine
