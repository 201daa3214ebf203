/*
 * Maps points between world, viewport and screen space for an orthographic camera and lists the
 * usable cameras in drawing order. Viewport space is the hub: world and screen conversions meet
 * there, using the view size from Aspect and the rectangle from PixelRect. Both are worked out
 * again on each call, so a change of screen size, viewport or Transform shows in the next
 * conversion.
 */
#include "engine/input/Camera.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/StructureCache.h"
#include "engine/Transform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cstdint>

namespace engine {

void Camera::SetOrthographicSize(float size) {
    // The conversions divide by the view height, so a zero or negative size becomes 1e-4.
    _orthographicSize = std::max(size, 1e-4f);
}

engine::Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float x0 = Mathf::Clamp01(_viewportRect.XMin()), x1 = Mathf::Clamp01(_viewportRect.XMax());
    const float y0 = Mathf::Clamp01(_viewportRect.YMin()), y1 = Mathf::Clamp01(_viewportRect.YMax());
    // The max collapses edges in reverse order to an empty rectangle. On a screen 800 pixels wide,
    // edges 0.5 and 1.25 give x from 400 to 800.
    return engine::Rect::MinMax({x0 * w, y0 * h}, {std::max(x0, x1) * w, std::max(y0, y1) * h});
}

float Camera::Aspect() const {
    const engine::Rect r = PixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::Position() const {
    const Transform* t = GetComponent<Transform>();
    return t ? t->Position() : Vector3::Zero();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = Position();
    const float height = 2.0f * _orthographicSize;
    const float width = height * Aspect();
    // With size 5, aspect 2 and the camera at the origin the view is 20 by 10, so (5, 2.5, 3)
    // becomes (0.75, 0.75, 3).
    return {(world.x - eye.x) / width + 0.5f, (world.y - eye.y) / height + 0.5f, world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 eye = Position();
    const float height = 2.0f * _orthographicSize;
    const float width = height * Aspect();
    return {eye.x + (viewport.x - 0.5f) * width, eye.y + (viewport.y - 0.5f) * height, eye.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const engine::Rect r = PixelRect();
    if (r.width <= 0 || r.height <= 0) {
        return {0.5f, 0.5f, screen.z}; // nothing on screen: every point is the view's centre
    }
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const engine::Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

std::vector<Camera*> Camera::AllCameras() {
    static StructureCache<std::vector<Camera*>> onActiveObjects;
    std::vector<Camera*> cameras;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return cameras;
    }
    const auto& found = onActiveObjects.Get(
        *engine, [](const Engine& e, std::vector<Camera*>& all) { all = e.FindObjectsOfType<Camera>(); });
    for (Camera* c : found) {
        // Enabled state is checked on every call, outside the cached search.
        if (c->IsActiveAndEnabled()) {
            cameras.push_back(c);
        }
    }
    // Depth is not structure, so the order is taken afresh on every call.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

} // namespace engine
