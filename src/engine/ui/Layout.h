#pragma once
// The automatic layout system. Components that report sizes are LayoutSources (text, image,
// LayoutElement, layout groups); components that set rectangles are LayoutControllers (layout
// groups set their children, ContentSizeFitter its own rectangle).
//
// A rebuild of a layout root runs four passes: horizontal sizes bottom-up, horizontal rectangles
// top-down, then the same vertically, so a height may depend on a width (wrapped text). Within a node
// the self-fitting controllers run before the groups. Roots are found from every enabled controller
// by walking up while the parent has an enabled layout group; RebuildAll (run once per frame in the
// Layout phase) rebuilds every root, outer roots first.

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// Alignment inside a rectangle, rows upper to lower, columns left to right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
// 0, 0.5 or 1 for the column (axis 0) or the row (axis 1, 0 = upper) of an anchor.
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
    const int v = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(v % 3) * 0.5f : static_cast<float>(v / 3) * 0.5f;
}

// Insets in canvas units.
struct RectOffset {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Reports layout sizes; a negative value means "not set" (another source or 0 then answers).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among the sources of one object the highest priority that sets a value wins (ties: the largest).
    virtual int LayoutPriority() const { return 0; }
    // A source that takes its object out of its parent group's layout.
    virtual bool IgnoreLayout() const { return false; }
};

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // True for controllers that size their own rectangle (they run first on a node).
    virtual bool ControlsOwnRect() const { return false; }
};

// Optional per-object overrides of the reported sizes (priority 1 by default).
class LayoutElement : public Component, public LayoutSource {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    float MinWidth() const override { return _minWidth; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _layoutPriority; }
    bool IgnoreLayout() const override { return _ignoreLayout; }

    void SetMinWidth(float v) { Change(_minWidth, v); }
    void SetPreferredWidth(float v) { Change(_preferredWidth, v); }
    void SetFlexibleWidth(float v) { Change(_flexibleWidth, v); }
    void SetMinHeight(float v) { Change(_minHeight, v); }
    void SetPreferredHeight(float v) { Change(_preferredHeight, v); }
    void SetFlexibleHeight(float v) { Change(_flexibleHeight, v); }
    void SetLayoutPriority(int v) { Change(_layoutPriority, v); }
    void SetIgnoreLayout(bool v) { Change(_ignoreLayout, v); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T> static void Change(T& field, T value);

    float _minWidth = -1, _preferredWidth = -1, _flexibleWidth = -1;
    float _minHeight = -1, _preferredHeight = -1, _flexibleHeight = -1;
    int _layoutPriority = 1;
    bool _ignoreLayout = false;
};

class LayoutUtility {
public:
    // Sizes of an object from its enabled sources (0 when none sets one). axis 0 = width, 1 = height.
    static float GetMinSize(const RectTransform& rect, int axis);
    // At least the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

class LayoutRebuilder {
public:
    // Lays out the subtree at `root` now (as a layout root). Inactive objects are skipped.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Rebuilds every layout root of the enabled controllers; the Layout frame phase runs it. Skipped
    // when neither geometry nor layout input changed since the last pass.
    static void RebuildAll();
    // Layout inputs (texts, sprites, layout settings, controllers) call this when they change.
    static void MarkLayoutDirty() { ++_layoutVersion; }
    static std::uint64_t LayoutVersion() { return _layoutVersion; }

    // Controllers register while enabled; the first one installs the frame hook on the current engine.
    static void Register(Component* controller);
    static void Unregister(Component* controller);

private:
    static inline std::uint64_t _layoutVersion = 1;
};

template <class T> void LayoutElement::Change(T& field, T value) {
    if (field != value) {
        field = value;
        LayoutRebuilder::MarkLayoutDirty();
    }
}

} // namespace engine
