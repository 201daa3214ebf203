#pragma once
// A rectangular mask: descendants are drawn clipped to its rectangle, and a pointer ray hits a node
// only where it is inside every mask on that node and its ancestors.
//
// Like canvas groups for rays, the search upwards ends at a canvas that overrides sorting (masks on
// that canvas's object still count, those above it do not).

#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>
#include <vector>

namespace engine {

class SceneObject;

class RectMask : public Component {
public:
    RectMask() = default;
    RectMask(const RectMask&) = default;

    // Its world rectangle (x, y bounds).
    engine::Rect WorldClipRect() const;
    // True when the world point (x, y) is inside its rectangle.
    bool Contains(Vector2 worldPoint) const;

    // True when `worldPoint` lies inside every enabled mask on `node` and on its ancestors.
    static bool IsVisibleThroughMasks(const SceneObject* node, Vector2 worldPoint);
    // The masks IsVisibleThroughMasks tests for `node`: the enabled ones on it and its ancestors, up
    // to the first canvas that overrides sorting; nearest first.
    static std::vector<const RectMask*> MasksFor(const SceneObject* node);
    // The world clip rectangle for drawing `node`: the intersection of the enabled masks on its
    // ancestors (not on itself); nothing when no mask clips it; zero size when they do not overlap.
    static std::optional<engine::Rect> ClipRectFor(const SceneObject* node);
};

} // namespace engine
