#pragma once
// The layout rectangle of a UI node, placed inside its parent's rectangle:
//   anchors    minimum and maximum corner, each a fraction of the parent's rectangle;
//   pivot      a fraction of this node's own rectangle, the point it is positioned and rotated by;
//   anchoredPosition  the pivot's offset from the anchor reference point
//              (the anchors' corners interpolated by the pivot);
//   sizeDelta  this node's size minus the span of its anchors (its size when the anchors coincide).
// A parent without a RectTransform counts as a zero-size rectangle at its origin. A root canvas sizes
// its own RectTransform to the canvas (screen pixels / scale factor) and scales it to the screen, so
// world coordinates of an overlay canvas are screen pixels with (0, 0) at the bottom left.

#include "engine/Math.h"
#include "engine/Transform.h"

#include <array>

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    RectTransform(const RectTransform& other);

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    Vector3 AnchoredPosition3D() const { return {_anchoredPosition, LocalPosition().z}; }
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Lower-left corner relative to the lower-left anchor, and upper-right relative to the upper-right.
    Vector2 OffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const { return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot); }
    void SetOffsetMax(Vector2 value);

    // Own rectangle in local coordinates (the pivot at (0, 0)).
    engine::Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // The parent's rectangle size (zero without a parent RectTransform).
    Vector2 ParentSize() const;

    // Parent-relative position of the pivot (x, y derived from the anchors; z stored).
    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Axis-aligned bounds of the world corners (x, y).
    engine::Rect WorldRect() const;
    // True when the world point (x, y) projects inside this rectangle.
    bool ContainsWorldPoint(Vector2 world) const;
    // What ContainsWorldPoint reads, packed: while GeometryVersion() stays the same, Contains answers
    // exactly as ContainsWorldPoint does, with the same arithmetic (raycasts keep one per graphic).
    struct HitArea {
        // The world-to-local matrix as it acts on a point with z = 0: X * x + Y * y + Z0 + T, where Z0
        // is its z row times 0, kept so that the sums round as the full product does.
        Vector3 X, Y, Z0, T;
        Vector3 Ray;         // the world z axis in local coordinates
        engine::Rect Local;  // the rectangle in local coordinates
        bool Usable = false; // false for a degenerate transform or an edge-on plane: nothing lies inside
        bool Contains(Vector2 world) const {
            if (!Usable) {
                return false;
            }
            const Vector3 origin{X.x * world.x + Y.x * world.y + Z0.x + T.x, X.y * world.x + Y.y * world.y + Z0.y + T.y,
                                 X.z * world.x + Y.z * world.y + Z0.z + T.z};
            const float t = -origin.z / Ray.z;
            return Local.Contains({origin.x + Ray.x * t, origin.y + Ray.y * t});
        }
    };
    HitArea GetHitArea() const;
    // The world point (x, y) in this node's local rectangle coordinates; nothing when the transform
    // is degenerate (zero scale).
    std::optional<Vector2> WorldToLocalPoint(Vector2 world) const;

    // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places this rectangle `inset` from it with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The RectTransform of the nearest ancestor that has one, when it is the direct parent's.
    RectTransform* ParentRect() const;

protected:
    Matrix4x4 LocalMatrix() const override;

private:
    friend class Canvas;
    // Lets a root canvas refresh its driven values before they are read.
    void SyncDriven() const;
    void ApplyDriven(Vector2 position, Vector2 size, float scale);
    engine::Rect ComputeRect() const;
    Vector2 AnchorReferenceOffset(Vector2 parentSize, Vector2 parentPivot) const;

    Vector2 _anchorMin = Vector2::Half();
    Vector2 _anchorMax = Vector2::Half();
    Vector2 _pivot = Vector2::Half();
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta = {100, 100};

    // GetRect cache, valid for one geometry version.
    mutable engine::Rect _rectCache;
    mutable std::uint64_t _rectVersion = 0;
};

} // namespace engine
