/*
 * Tests world points against box and circle shapes and collects the hits front to back. The box
 * brings the point into local space through ToLocal, while the circle brings its centre and radius
 * into world space. Physics2D filters the colliders, asks each one's OverlapPoint and orders the
 * hits by WorldZ.
 */
#include "engine/input/Collider2D.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Collider2D::WorldZ() const {
    const Transform* t = GetComponent<Transform>();
    return t ? t->TransformPoint(Vector3(_offset, 0)).z : 0.0f;
}

std::optional<Vector2> Collider2D::ToLocal(Vector2 world) const {
    const Transform* t = GetComponent<Transform>();
    if (!t) {
        return world;
    }
    const Matrix4x4& m = t->LocalToWorld();
    // A zero scale has no inverse; a box then contains no point.
    if (!m.IsInvertible()) {
        return std::nullopt;
    }
    // Put the point on the object's own plane, so a tilt-free transform maps it exactly.
    const Vector3 local = m.InverseAffine().MultiplyPoint({world.x, world.y, m.GetPosition().z});
    return local.XY();
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    const auto local = ToLocal(world);
    if (!local) {
        return false;
    }
    const Vector2 d = *local - Offset();
    return std::fabs(d.x) <= _size.x * 0.5f && std::fabs(d.y) <= _size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    const Transform* t = GetComponent<Transform>();
    Vector2 centre = Offset();
    float radius = _radius;
    if (t) {
        centre = t->TransformPoint(Vector3(Offset(), 0)).XY();
        const Vector3 scale = t->LossyScale();
        // The circle stays round under uneven scale: radius 0.5 at scale (2, -3) gives 1.5.
        radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    return (world - centre).SqrMagnitude() <= radius * radius;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<Collider2D*> hits;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return hits;
    }
    for (Collider2D* c : engine->FindObjectsOfType<Collider2D>()) {
        if (c->IsActiveAndEnabled() && c->OverlapPoint(world)) {
            hits.push_back(c);
        }
    }
    // Has to come before the stable sort, which keeps this order for ties: A, B, C at z 0, 0, 1
    // end as B, A, C.
    std::reverse(hits.begin(), hits.end()); // later in the hierarchy first among equal depths
    std::stable_sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) { return a->WorldZ() < b->WorldZ(); });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    auto hits = OverlapPointAll(world);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace engine
