#pragma once
// Position, rotation and scale of a scene object relative to the nearest ancestor that has a
// Transform (an object without one counts as the identity). UI nodes carry the RectTransform subclass.
//
// World matrices are cached; any change of any transform, of a parent, of the screen or of a canvas
// scaler invalidates every cache (one global counter, bumped by SceneObject::SetParent too).

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>

namespace engine {

class Transform : public Component {
public:
    Transform();
    Transform(const Transform& other);
    ~Transform() override;

    virtual Vector3 LocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(Vector3 position);
    // Euler degrees as stored (not normalised); only the last one set is kept.
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    // World space (the product of the ancestors' transforms).
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    // Sum of the ancestors' z rotations; exact for rotations about z only.
    float WorldZRotation() const;
    // The world scale of each axis, ignoring rotation and skew.
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorld() const;
    // Inverse of LocalToWorld (the identity when that is singular); cached with it.
    const Matrix4x4& WorldToLocal() const;
    // False when the world matrix is singular (a zero scale somewhere above or here).
    bool WorldInvertible() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }

    // The Transform of the nearest ancestor that has one; null at the top.
    Transform* ParentTransform() const;

    // Bumped by every geometry change; caches compare against it.
    static std::uint64_t GeometryVersion() { return _geometryVersion; }
    static void MarkGeometryChanged() { ++_geometryVersion; }

protected:
    // Activation changes what a layout sees, so it counts as a geometry change.
    void OnEnable() override { MarkGeometryChanged(); }
    void OnDisable() override { MarkGeometryChanged(); }

    // Parent-relative matrix of this node (RectTransform adds its anchor offset).
    virtual Matrix4x4 LocalMatrix() const;
    // Stores without marking geometry changed (for values derived from state that marks it itself).
    void SetLocalPositionRaw(Vector3 position) { _localPosition = position; }
    void SetLocalScaleRaw(Vector3 scale) { _localScale = scale; }

private:
    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::One();

    mutable Matrix4x4 _world;
    mutable std::uint64_t _cachedVersion = 0;
    mutable std::uint64_t _stamp = 0; // changes whenever _world is recomputed
    mutable bool _cacheValid = false;
    mutable Matrix4x4 _inverse;
    mutable std::uint64_t _inverseStamp = 0; // _stamp the inverse belongs to
    mutable bool _invertible = true;

    static std::uint64_t _geometryVersion;
    static std::uint64_t _nextStamp;
};

} // namespace engine
