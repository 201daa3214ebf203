/*
 * Computes a UI rectangle from anchors, pivot, offset and size within the parent's rectangle, and
 * converts between local and world space. The property setters mark geometry changed when a value
 * differs, and GetRect recomputes once the geometry version has moved, asking the parent's GetRect
 * in turn. A node without a parent rectangle first lets a canvas on its own object refresh the
 * driven fields, so that sync has to come before those fields are read.
 */
#include "engine/ui/RectTransform.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

namespace {
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    // Each axis has its own factor and nothing is clamped, so a pivot outside 0..1 extrapolates
    // past the anchors.
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
} // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
    if (!(value == _anchorMin)) {
        _anchorMin = value;
        MarkGeometryChanged();
    }
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (!(value == _anchorMax)) {
        _anchorMax = value;
        MarkGeometryChanged();
    }
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 value) {
    if (!(value == _pivot)) {
        _pivot = value;
        MarkGeometryChanged();
    }
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (!(value == _anchoredPosition)) {
        _anchoredPosition = value;
        MarkGeometryChanged();
    }
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    SetAnchoredPosition(value.XY());
    // The qualified call reads the stored position; the override would put anchor-derived x and y
    // into the value written back below.
    Vector3 local = Transform::LocalPosition();
    if (local.z != value.z) {
        local.z = value.z;
        SetLocalPositionRaw(local);
        MarkGeometryChanged();
    }
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (!(value == _sizeDelta)) {
        _sizeDelta = value;
        MarkGeometryChanged();
    }
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5, size 100
    // and position 0, OffsetMin is -50; setting -30 gives offset 20, size 80 and position 10, so
    // OffsetMax stays 50. The offset is taken first because OffsetMin reads both fields changed
    // below.
    const Vector2 offset = value - OffsetMin();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(_anchoredPosition + Vector2::Scale(offset, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // Mirror of SetOffsetMin: in the same example, setting 70 gives offset 20, size 120 and
    // position 10, so OffsetMin stays -50.
    const Vector2 offset = value - OffsetMax();
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(_anchoredPosition + Vector2::Scale(offset, _pivot));
}

RectTransform* RectTransform::ParentRect() const {
    const SceneObject* owner = Owner();
    const SceneObject* parent = owner ? owner->Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SyncDriven() const {
    const SceneObject* owner = Owner();
    if (!owner) {
        return;
    }
    if (const Canvas* canvas = owner->GetComponent<Canvas>()) {
        canvas->DriveRect();
    }
}

void RectTransform::ApplyDriven(Vector2 position, Vector2 size, float scale) {
    // Fields are assigned directly, bypassing the setters and their MarkGeometryChanged calls.
    // With both anchors at zero the anchor span is zero, so the size delta is the full size.
    _anchorMin = Vector2::Zero();
    _anchorMax = Vector2::Zero();
    _pivot = Vector2::Half();
    _anchoredPosition = position;
    _sizeDelta = size;
    SetLocalScaleRaw({scale, scale, scale});
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect().Size() : Vector2::Zero();
}

// Out of line, so that a value-initialised one is not zeroed first: every member has its initialiser.
RectTransform::RectTransform() = default;

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), _anchorMin(other._anchorMin), _anchorMax(other._anchorMax), _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition), _sizeDelta(other._sizeDelta) {}

engine::Rect RectTransform::GetRect() const {
    // The result depends on the parent's rectangle as well as on these fields, so the cache is
    // keyed by the geometry version and not by a flag in the setters.
    if (_rectVersion != GeometryVersion()) {
        _rectCache = ComputeRect();
        _rectVersion = GeometryVersion();
    }
    return _rectCache;
}

engine::Rect RectTransform::ComputeRect() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        SyncDriven();
    }
    const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2::Zero();
    // Anchors 0 and 1 in a parent 200 wide with size delta -20 give 200 - 20 = 180, and pivot 0.5
    // then puts the left edge at -90. Without a parent rectangle the size delta is the whole size.
    const Vector2 size = Vector2::Scale(_anchorMax - _anchorMin, parentSize) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReferenceOffset(Vector2 parentSize, Vector2 parentPivot) const {
    // Distance from the parent's pivot to the anchor reference point: anchors 0 and 1 with pivot
    // 0.25 give 0.25, and against parent pivot 0.5 and width 200 that is -50.
    return Vector2::Scale(LerpV(_anchorMin, _anchorMax, _pivot) - parentPivot, parentSize);
}

Vector3 RectTransform::LocalPosition() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        SyncDriven();
    }
    const float z = Transform::LocalPosition().z;
    if (!parent) {
        return {_anchoredPosition, z};
    }
    const Vector2 offset = AnchorReferenceOffset(parent->GetRect().Size(), parent->Pivot());
    return {_anchoredPosition + offset, z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    const RectTransform* parent = ParentRect();
    const Vector2 offset = parent ? AnchorReferenceOffset(parent->GetRect().Size(), parent->Pivot()) : Vector2::Zero();
    // Inverse of LocalPosition: the anchor offset is removed here because LocalPosition adds it
    // back when read.
    SetAnchoredPosition(position.XY() - offset);
    Vector3 stored = Transform::LocalPosition();
    if (stored.z != position.z) {
        stored.z = position.z;
        SetLocalPositionRaw(stored);
        MarkGeometryChanged();
    }
}

Matrix4x4 RectTransform::LocalMatrix() const {
    if (!ParentRect()) {
        SyncDriven();
    }
    return Transform::LocalMatrix();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const engine::Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
            Vector3{r.XMax(), r.YMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& world = LocalToWorld();
    for (Vector3& c : corners) {
        c = world.MultiplyPoint(c);
    }
    return corners;
}

engine::Rect RectTransform::WorldRect() const {
    const auto corners = GetWorldCorners();
    // Seeded from a real corner, since starting at zero would stretch the bounds to the origin. A
    // 100 by 100 square turned 45 degrees gives bounds of about 141 by 141.
    Vector2 min = corners[0].XY(), max = corners[0].XY();
    for (const Vector3& c : corners) {
        min = Vector2::Min(min, c.XY());
        max = Vector2::Max(max, c.XY());
    }
    return engine::Rect::MinMax(min, max);
}

std::optional<Vector2> RectTransform::WorldToLocalPoint(Vector2 world) const {
    const Matrix4x4& inv = WorldToLocal();
    if (!WorldInvertible()) {
        return std::nullopt;
    }
    // Cast a ray along z through the point and meet the rectangle's plane.
    const Vector3 origin = inv.MultiplyPoint({world.x, world.y, 0});
    const Vector3 dir = inv.MultiplyVector({0, 0, 1});
    // The plane is seen edge-on, so the ray runs almost parallel to it and the division below
    // would blow up.
    if (std::fabs(dir.z) < 1e-6f) {
        return std::nullopt;
    }
    // Solves origin.z + dir.z * t = 0; origin.z 6 and dir.z 2 give t = -3.
    const float t = -origin.z / dir.z;
    return Vector2{origin.x + dir.x * t, origin.y + dir.y * t};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const auto local = WorldToLocalPoint(world);
    return local && GetRect().Contains(*local);
}

RectTransform::HitArea RectTransform::GetHitArea() const {
    HitArea area;
    const Matrix4x4& inv = WorldToLocal();
    const bool invertible = WorldInvertible();
    // Rows as Matrix4x4::MultiplyPoint reads them (m[row][column]), for a point with z = 0.
    area.X = {inv.m[0][0], inv.m[0][1], inv.m[0][2]};
    area.Y = {inv.m[1][0], inv.m[1][1], inv.m[1][2]};
    // A plain 0 would not be equivalent: a negative entry times 0 gives -0, and an infinite one
    // gives NaN.
    area.Z0 = {inv.m[2][0] * 0.0f, inv.m[2][1] * 0.0f, inv.m[2][2] * 0.0f};
    area.T = {inv.m[3][0], inv.m[3][1], inv.m[3][2]};
    area.Ray = inv.MultiplyVector({0, 0, 1});
    // Threshold and form must match WorldToLocalPoint. Written as >=, this would reject a NaN that
    // the other test lets through.
    area.Usable = invertible && !(std::fabs(area.Ray.z) < 1e-6f);
    area.Local = GetRect();
    return area;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = _sizeDelta;
    // Inverts the size formula of ComputeRect: anchors 0 and 1 in a parent 200 wide need a delta
    // of -50 for size 150.
    delta[i] = size - (_anchorMax[i] - _anchorMin[i]) * ParentSize()[i];
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = _anchorMin, max = _anchorMax, delta = _sizeDelta, pos = _anchoredPosition;
    min[axis] = anchor;
    max[axis] = anchor;
    delta[axis] = size;
    // From the right edge, inset 10, size 50 and pivot 0.5 give -10 - 25 = -35, so the rectangle
    // spans -60 to -10. From the left edge they give 35, spanning 10 to 60.
    pos[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    SetAnchors(min, max);
    SetSizeDelta(delta);
    SetAnchoredPosition(pos);
}

} // namespace engine
