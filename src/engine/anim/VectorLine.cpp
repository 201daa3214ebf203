/*
 * Works out a line's segments, their colours and points along a curve. Segment numbers follow from
 * the point count and the line type, so changing either changes which colours count. Colours are
 * stored only once set, and SegmentColor falls back to DefaultColor for the rest.
 */
#include "engine/anim/VectorLine.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace engine {

int VectorLine::SegmentCount() const {
    const int points = PointCount();
    if (points < 2) {
        return 0;
    }
    // Five points give 4 continuous segments, or 2 discrete ones with the last point left over.
    return _type == LineType::Continuous ? points - 1 : points / 2;
}

void VectorLine::SetColor(const Color& color) {
    _colors.assign(std::max(SegmentCount(), 0), color);
}

void VectorLine::SetColor(const Color& color, int segment) {
    if (segment < 0 || segment >= SegmentCount()) {
        Log::Warning(fmt::format("VectorLine '{}': segment {} out of range (0..{})", Owner() ? Owner()->Path() : "",
                                 segment, SegmentCount() - 1),
                     this);
        return;
    }
    if (static_cast<int>(_colors.size()) <= segment) {
        // Grows to the full segment count, so segments between get DefaultColor as it is now.
        _colors.resize(SegmentCount(), DefaultColor);
    }
    _colors[segment] = color;
}

Color VectorLine::SegmentColor(int segment) const {
    if (segment < 0 || segment >= static_cast<int>(_colors.size())) {
        return DefaultColor;
    }
    return _colors[segment];
}

void VectorLine::MakeCurve(Vector2 anchor1, Vector2 control1, Vector2 anchor2, Vector2 control2, int segments) {
    if (segments < 1) {
        Log::Warning(fmt::format("VectorLine.MakeCurve: {} segments", segments), this);
        return;
    }
    Points.clear();
    Points.reserve(segments + 1);
    // Both ends are included: 2 segments give t = 0, 0.5 and 1, and the middle point weighs the
    // anchors 0.125 and the controls 0.375 each.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1.0f - t;
        Points.push_back(anchor1 * (u * u * u) + control1 * (3.0f * u * u * t) + control2 * (3.0f * u * t * t) +
                         anchor2 * (t * t * t));
    }
}

} // namespace engine
