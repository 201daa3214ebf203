#pragma once
// 2D colliders of world-space objects and a point query over them. A collider's shape lives in its
// object's local space (offset and size or radius) and follows the object's Transform; the z axis
// is ignored by the shape tests.

#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>
#include <vector>

namespace engine {

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    // True when the world point (x, y) lies inside the shape (edges included).
    virtual bool OverlapPoint(Vector2 world) const = 0;
    // World z of the shape's centre, for ordering hits.
    float WorldZ() const;

protected:
    // The world point in this object's local space; nothing for a degenerate (zero-scale) transform.
    std::optional<Vector2> ToLocal(Vector2 world) const;

private:
    Vector2 _offset;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    bool OverlapPoint(Vector2 world) const override;

private:
    Vector2 _size = Vector2::One();
};

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    // The radius grows with the larger of the object's x and y world scales.
    bool OverlapPoint(Vector2 world) const override;

private:
    float _radius = 0.5f;
};

class Physics2D {
public:
    // Enabled colliders of active objects of the loaded scenes that contain the point: nearest the
    // camera first (smallest world z), then the later one in the hierarchy.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);
    // The first of OverlapPointAll; null when no collider contains the point.
    static Collider2D* OverlapPoint(Vector2 world);
};

} // namespace engine
