/*
 * Stores local position, rotation and scale, and derives world matrices from them on demand.
 * Setters bump one global geometry version; LocalToWorld compares it with the version it cached
 * and rebuilds through the parent chain when they differ. Each rebuild takes a fresh stamp, by
 * which WorldToLocal knows whether its inverse still fits.
 */
#include "engine/Transform.h"

#include "engine/SceneObject.h"

namespace engine {

// Both counters start at 1 because the per-object copies start at 0, so nothing matches before its
// first computation.
std::uint64_t Transform::_geometryVersion = 1;
std::uint64_t Transform::_nextStamp = 1;

Transform::Transform() {
    MarkGeometryChanged();
}

// Only the local values are copied; the matrix cache starts out invalid, since the copy may hang
// under another parent.
Transform::Transform(const Transform& other)
    : Component(other), _localPosition(other._localPosition), _localEuler(other._localEuler),
      _localScale(other._localScale) {
    MarkGeometryChanged();
}

// Descendants may have cached matrices that include this node, so its removal must invalidate
// them.
Transform::~Transform() {
    MarkGeometryChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
    // Storing an equal value leaves the version alone, which spares every transform's cache a
    // rebuild.
    if (!(position == _localPosition)) {
        _localPosition = position;
        MarkGeometryChanged();
    }
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    if (!(degrees == _localEuler)) {
        _localEuler = degrees;
        MarkGeometryChanged();
    }
}

void Transform::SetLocalScale(Vector3 scale) {
    if (!(scale == _localScale)) {
        _localScale = scale;
        MarkGeometryChanged();
    }
}

Transform* Transform::ParentTransform() const {
    const SceneObject* owner = Owner();
    if (!owner) {
        return nullptr;
    }
    // Ancestors without a Transform are stepped over, so the result need not be the direct parent.
    for (const SceneObject* node = owner->Parent(); node; node = node->Parent()) {
        if (auto* t = node->GetComponent<Transform>()) {
            return t;
        }
    }
    return nullptr;
}

Matrix4x4 Transform::LocalMatrix() const {
    return Matrix4x4::TRS(LocalPosition(), _localEuler, _localScale);
}

const Matrix4x4& Transform::LocalToWorld() const {
    // Every change that can move a node (its own or an ancestor's transform, a rectangle, a new
    // parent, the screen) bumps the geometry version, so a matching version means the cache holds.
    if (_cacheValid && _cachedVersion == _geometryVersion) {
        return _world;
    }
    const Transform* parent = ParentTransform();
    // The recursion refreshes stale ancestors first, and stops at the first one whose cache still
    // holds.
    _world = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
    _cachedVersion = _geometryVersion;
    _cacheValid = true;
    _stamp = _nextStamp++;
    return _world;
}

const Matrix4x4& Transform::WorldToLocal() const {
    // Must run before the stamps are compared, because it may rebuild the matrix and change
    // _stamp.
    const Matrix4x4& world = LocalToWorld();
    if (_inverseStamp != _stamp) {
        _invertible = world.IsInvertible();
        _inverse = world.InverseAffine();
        _inverseStamp = _stamp;
    }
    return _inverse;
}

bool Transform::WorldInvertible() const {
    // Called for its side effect: it brings _invertible up to date.
    WorldToLocal();
    return _invertible;
}

Vector3 Transform::Position() const {
    return LocalToWorld().GetPosition();
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = ParentTransform();
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // A RectTransform's local position includes its anchor offset; SetLocalPosition accounts for it.
    SetLocalPosition(local);
}

float Transform::WorldZRotation() const {
    float z = _localEuler.z;
    for (const Transform* p = ParentTransform(); p; p = p->ParentTransform()) {
        z += p->_localEuler.z;
    }
    return z;
}

Vector3 Transform::LossyScale() const {
    const Matrix4x4& w = LocalToWorld();
    // These are lengths of the transformed unit axes, so a mirrored axis with scale -2 reports 2.
    return {w.MultiplyVector({1, 0, 0}).Magnitude(), w.MultiplyVector({0, 1, 0}).Magnitude(),
            w.MultiplyVector({0, 0, 1}).Magnitude()};
}

} // namespace engine
