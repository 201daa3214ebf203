/*
 * Answers two questions about rectangular masks by walking from a node towards the root: whether a
 * world point lies inside the masks, and which rectangle drawing is clipped to. Both walks end
 * after a node whose enabled canvas overrides sorting, but the point test starts at the node
 * itself and the clip starts at its parent.
 */
#include "engine/ui/RectMask.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
bool OverridesSorting(const SceneObject* node) {
    for (const Canvas* c : node->GetComponents<Canvas>()) {
        if (c->Enabled() && c->OverrideSorting()) {
            return true;
        }
    }
    return false;
}
} // namespace

engine::Rect RectMask::WorldClipRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    // Without a RectTransform this is a default Rect, which ClipRectFor still intersects with
    // instead of skipping the mask.
    return rt ? rt->WorldRect() : engine::Rect{};
}

bool RectMask::Contains(Vector2 worldPoint) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

bool RectMask::IsVisibleThroughMasks(const SceneObject* node, Vector2 worldPoint) {
    const std::vector<const RectMask*> masks = MasksFor(node);
    // all_of is true for an empty list, so a node without masks passes at every point.
    return std::all_of(masks.begin(), masks.end(), [&](const RectMask* m) { return m->Contains(worldPoint); });
}

std::vector<const RectMask*> RectMask::MasksFor(const SceneObject* node) {
    std::vector<const RectMask*> masks;
    for (; node; node = node->Parent()) {
        for (const RectMask* mask : node->GetComponents<RectMask>()) {
            if (mask->Enabled()) {
                masks.push_back(mask);
            }
        }
        if (OverridesSorting(node)) {
            break;
        }
    }
    return masks;
}

std::optional<engine::Rect> RectMask::ClipRectFor(const SceneObject* node) {
    if (!node || OverridesSorting(node)) {
        return std::nullopt;
    }
    std::optional<engine::Rect> clip;
    for (const SceneObject* up = node->Parent(); up; up = up->Parent()) {
        for (const RectMask* mask : up->GetComponents<RectMask>()) {
            if (!mask->Enabled()) {
                continue;
            }
            const engine::Rect r = mask->WorldClipRect();
            if (!clip) {
                clip = r;
            } else {
                const Vector2 min = Vector2::Max(clip->Min(), r.Min());
                // Raising max to min keeps disjoint masks from giving a negative size: x spans
                // 0..10 and 20..30 give min 20 and max 10, raised to 20, so width 0.
                const Vector2 max = Vector2::Max(min, Vector2::Min(clip->Max(), r.Max()));
                clip = engine::Rect::MinMax(min, max);
            }
        }
        if (OverridesSorting(up)) {
            break;
        }
    }
    return clip;
}

} // namespace engine
