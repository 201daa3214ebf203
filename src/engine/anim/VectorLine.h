#pragma once
// A 2D line through points, drawn as segments with a colour each. A continuous line joins every
// point to the next (points - 1 segments); a discrete one joins them in pairs (points / 2 segments).

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {

enum class LineType { Continuous, Discrete };

class VectorLine : public Component {
public:
    std::vector<Vector2> Points;
    float LineWidth = 2;
    Color DefaultColor = Color::White(); // for segments that got no colour of their own

    VectorLine() = default;
    VectorLine(const VectorLine&) = default;

    LineType Type() const { return _type; }
    void SetType(LineType type) { _type = type; }
    int PointCount() const { return static_cast<int>(Points.size()); }
    // Points - 1 (continuous) or points / 2 (discrete); 0 for fewer than two points.
    int SegmentCount() const;

    // Every segment.
    void SetColor(const Color& color);
    // One segment; an index beyond the segments is logged and ignored.
    void SetColor(const Color& color, int segment);
    Color SegmentColor(int segment) const;

    // Replaces the points with segments + 1 points along the cubic Bezier curve from anchor1 (leaving
    // towards control1) to anchor2 (arriving from control2).
    void MakeCurve(Vector2 anchor1, Vector2 control1, Vector2 anchor2, Vector2 control2, int segments);

    // Marks the line as drawn with its current points and colours (the renderer picks it up).
    void Draw() { ++_drawCount; }
    int DrawCount() const { return _drawCount; }

private:
    LineType _type = LineType::Continuous;
    std::vector<Color> _colors; // per segment; shorter than the segment count means DefaultColor
    int _drawCount = 0;
};

} // namespace engine
