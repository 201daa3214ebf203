/*
 * Finds the canvas that governs a node by walking up its parents, and fits a root screen-space
 * canvas to the screen. Disabled canvases are passed over in these walks as if absent. Order,
 * scale and size are worked out from the hierarchy on each call, so no cached result can go stale
 * here. Changing the mode or enabled state marks transform geometry as changed, because DriveRect
 * depends on both.
 */
#include "engine/ui/Canvas.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode != _renderMode) {
        _renderMode = mode;
        Transform::MarkGeometryChanged();
    }
}

// Which canvas a graphic sorts in, and where masks and groups stop, is a structure change.
void Canvas::SetOverrideSorting(bool value) {
    if (value != _overrideSorting) {
        _overrideSorting = value;
        MarkOwnerStructureChanged();
    }
}

void Canvas::OnEnable() {
    Transform::MarkGeometryChanged();
}
void Canvas::OnDisable() {
    Transform::MarkGeometryChanged();
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* owner = Owner();
    for (const SceneObject* node = owner ? owner->Parent() : nullptr; node; node = node->Parent()) {
        for (Canvas* c : node->GetComponents<Canvas>()) {
            if (c->Enabled()) {
                return false;
            }
        }
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    const SceneObject* owner = Owner();
    for (const SceneObject* node = owner ? owner->Parent() : nullptr; node; node = node->Parent()) {
        for (Canvas* c : node->GetComponents<Canvas>()) {
            if (c->Enabled()) {
                // Leaves only the inner loop: the climb goes on, and each higher enabled canvas
                // replaces the last, so the topmost wins.
                root = c;
                break;
            }
        }
    }
    return const_cast<Canvas*>(root);
}

int Canvas::EffectiveSortingOrder() const {
    if (_overrideSorting) {
        return _sortingOrder;
    }
    const SceneObject* owner = Owner();
    // The search starts at the parent; starting at the owner would find this canvas again and
    // recurse without end.
    const Canvas* parent = owner && owner->Parent() ? FindCanvas(owner->Parent()) : nullptr;
    return parent ? parent->EffectiveSortingOrder() : _sortingOrder;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    // Only the root's scaler counts; one on a nested canvas has no effect here.
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
}

Vector2 Canvas::CanvasSize() const {
    const Canvas* root = RootCanvas();
    if (const RectTransform* rt = root->GetComponent<RectTransform>()) {
        return rt->GetRect().Size();
    }
    const float s = ScaleFactor();
    return {Screen::Width() / s, Screen::Height() / s};
}

Canvas* Canvas::FindCanvas(const SceneObject* node) {
    for (; node; node = node->Parent()) {
        for (Canvas* c : node->GetComponents<Canvas>()) {
            if (c->Enabled()) {
                return c;
            }
        }
    }
    return nullptr;
}

void Canvas::DriveRect() const {
    if (!Enabled() || _renderMode == RenderMode::WorldSpace || !IsRootCanvas()) {
        return;
    }
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Size times scale gives the screen again: 2560x1440 at scale 2 becomes a 1280x720 rectangle
    // centred at (1280, 720).
    rt->ApplyDriven(screen * 0.5f, screen / scale, scale);
}

void Canvas::RemapReferences(const CloneMap& map) {
    // Without a camera component there is nothing to remap; the camera name is left as it is.
    if (Component* camera = _worldCamera.Get()) {
        _worldCamera = map.Remap(camera);
    }
}

} // namespace engine
