#pragma once
// A canvas: the root of a drawn UI tree. A root canvas in a screen-space mode whose parent has no
// RectTransform (it sits at the top, or under plain objects placed at the origin) drives its own
// RectTransform: anchors and pivot fixed, size = the canvas size (screen / scale factor, from a
// CanvasScaler on the same object, else the screen itself), scale = the scale factor, pivot at the
// screen centre; so the world coordinates of everything under it are screen pixels (0, 0 at the
// bottom left) in both screen-space modes. A world-space canvas is placed by its own RectTransform.
// A nested canvas without OverrideSorting draws in its parent canvas's order.

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class SceneObject;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Canvas() = default;
    Canvas(const Canvas&) = default;

    RenderMode Mode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    // Distance of a camera-space canvas from its camera, kept for the backend.
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }

    // The camera that renders a camera-space or world-space canvas: a component (the camera type
    // lives with the input layer) and/or the camera's name when the template names it.
    Component* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Component* camera) { _worldCamera = camera; }
    const std::string& WorldCameraName() const { return _worldCameraName; }
    void SetWorldCameraName(std::string name) { _worldCameraName = std::move(name); }

    // No enabled canvas on an active ancestor.
    bool IsRootCanvas() const;
    // The topmost enabled canvas above this one (itself when it is a root).
    Canvas* RootCanvas() const;
    // The sort order it draws with: its own when it is a root or overrides sorting, else its parent's.
    int EffectiveSortingOrder() const;
    // Screen pixels per canvas unit of the root canvas (1 without a scaler, or in world space).
    float ScaleFactor() const;
    // The size of the root canvas's rectangle in canvas units.
    Vector2 CanvasSize() const;

    // The nearest enabled canvas on `node` or its active ancestors.
    static Canvas* FindCanvas(const SceneObject* node);

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    // Writes the driven values into this object's RectTransform (root screen-space canvases only).
    void DriveRect() const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _planeDistance = 100;
    Ref<Component> _worldCamera;
    std::string _worldCameraName;
};

} // namespace engine
