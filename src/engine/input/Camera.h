#pragma once
// An orthographic camera looking along +z from its object's world position (rotation and scale of
// the object are ignored). It shows a box OrthographicSize high above and below its centre and as
// wide as the aspect of its pixel rectangle, drawn into ViewportRect (fractions of the screen).
//
// Coordinates: viewport (0, 0) bottom left to (1, 1) top right; screen pixels (0, 0) bottom left;
// the z of a viewport or screen point is the distance in front of the camera, so
// ScreenToWorldPoint({x, y, d}) lies at world z = camera z + d.

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    // Half the height of the view in world units; kept above zero.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    // Fractions of the screen; clipped to [0, 1] when used.
    const engine::Rect& ViewportRect() const { return _viewportRect; }
    void SetViewportRect(const engine::Rect& rect) { _viewportRect = rect; }
    // Cameras with a greater depth draw later (on top).
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // The part of the screen it draws into, in pixels.
    engine::Rect PixelRect() const;
    // Width over height of the pixel rectangle (1 when it is empty).
    float Aspect() const;
    // The world position of its object (the origin without a Transform).
    Vector3 Position() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Enabled cameras on active objects of the loaded scenes, lowest depth first.
    static std::vector<Camera*> AllCameras();

private:
    float _orthographicSize = 5.0f;
    engine::Rect _viewportRect{0, 0, 1, 1};
    float _depth = 0.0f;
};

} // namespace engine
