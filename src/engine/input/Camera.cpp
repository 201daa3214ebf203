#include "engine/input/Camera.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cstdint>

namespace engine {

void Camera::SetOrthographicSize(float size) {
    _orthographicSize = std::max(size, 1e-4f);
}

engine::Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float x0 = Mathf::Clamp01(_viewportRect.XMin()), x1 = Mathf::Clamp01(_viewportRect.XMax());
    const float y0 = Mathf::Clamp01(_viewportRect.YMin()), y1 = Mathf::Clamp01(_viewportRect.YMax());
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

namespace {

// Cameras on active objects, depth first; below an inactive object everything is inactive and is skipped whole.
void CollectCameras(const SceneObject& node, std::vector<Camera*>& out) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    for (int i = 0; i < node.ComponentCount(); ++i) {
        if (auto* camera = dynamic_cast<Camera*>(node.ComponentAt(i))) {
            out.push_back(camera);
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        CollectCameras(*node.Child(i), out);
    }
}

} // namespace

std::vector<Camera*> Camera::AllCameras() {
    // The scene walk runs again only when the hierarchy's structure moved (cameras made, destroyed, enabled,
    // disabled, activated); depth is not structure, so the order is taken afresh on every call.
    struct Found {
        const Engine* Owner = nullptr;
        std::uint64_t Version = 0;
        std::vector<Camera*> Cameras;
    };
    static Found found;
    std::vector<Camera*> cameras;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return cameras;
    }
    if (found.Owner != engine || found.Version != SceneObject::StructureVersion()) {
        found.Cameras.clear();
        for (Scene* scene : engine->LoadedScenes()) {
            for (int i = 0; i < scene->RootCount(); ++i) {
                CollectCameras(*scene->Root(i), found.Cameras);
            }
        }
        found.Owner = engine;
        found.Version = SceneObject::StructureVersion();
    }
    for (Camera* c : found.Cameras) {
        if (c->IsActiveAndEnabled()) {
            cameras.push_back(c);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

} // namespace engine
