#include "app/Util.h"

namespace util {

engine::Vector3 CalculateLinearBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1) {
    return (1 - t) * p0 + t * p1;
}

engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    const float u = 1 - t;
    return (u * u) * p0 + (2 * u * t) * p1 + (t * t) * p2;
}

std::vector<engine::Vector3> GetLinearVecs(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, int pointCount) {
    std::vector<engine::Vector3> points;
    if (pointCount < 1) {
        return points;
    }
    points.reserve(static_cast<size_t>(pointCount));
    for (int i = 1; i <= pointCount; ++i) {
        points.push_back(
            CalculateQuadraticBezierPoint(static_cast<float>(i) / static_cast<float>(pointCount), p0, p1, p2));
    }
    return points;
}

} // namespace util
