#pragma once
// Frame utilities shared by every screen.

#include "engine/Math.h"

#include <vector>

namespace util {

// (1 - t)·p0 + t·p1
engine::Vector3 CalculateLinearBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1);
// (1 - t)²·p0 + 2t(1 - t)·p1 + t²·p2
engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
// pointCount points of the quadratic curve at t = 1/n, 2/n, ..., 1 (n = pointCount): the start point is left
// out, p2 is the last; empty when pointCount < 1.
std::vector<engine::Vector3> GetLinearVecs(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, int pointCount);

} // namespace util
