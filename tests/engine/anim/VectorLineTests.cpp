/*
 * Fills a line component with points, by hand or from a cubic curve, and checks the segments and
 * colours that follow from them. The line type decides how points pair up into segments, and a
 * segment's colour is its own, else the line's, else the default.
 */
#include "engine/anim/VectorLine.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::LineType;
using engine::Vector2;
using engine::VectorLine;

namespace {

class VectorLineTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
    VectorLine* Line = engine::SceneObject::Create("Line")->AddComponent<VectorLine>();
};

TEST_F(VectorLineTest, CurveThroughCoincidentControlsIsAStraightLineOfEvenSteps) {
    Line->MakeCurve({0, 0}, {0, 0}, {30, 0}, {30, 0}, 3);
    // Three segments need four points, and both end points must equal the anchors exactly.
    ASSERT_EQ(Line->PointCount(), 4);
    EXPECT_EQ(Line->Points.front(), (Vector2{0, 0}));
    EXPECT_EQ(Line->Points.back(), (Vector2{30, 0}));
    // Equal anchors and controls ease in and out: t = 1/3 lies at 30 x (3t^2 - 2t^3).
    EXPECT_NEAR(Line->Points[1].x, 30.0f * (3.0f / 9.0f - 2.0f / 27.0f), 1e-4f);
    EXPECT_EQ(Line->Points[1].y, 0.0f);
}

TEST_F(VectorLineTest, CurveWithControlsBends) {
    // Two segments put the middle point at t = 0.5. There x is (0 + 0 + 30 + 10) / 8 = 5 and y is
    // (0 + 30 + 0 + 10) / 8 = 7.5.
    Line->MakeCurve({0, 0}, {0, 10}, {10, 0}, {10, 10}, 2);
    // B(0.5) = (a1 + 3 c1 + 3 c2 + a2) / 8.
    EXPECT_NEAR(Line->Points[1].x, 5.0f, 1e-5f);
    EXPECT_NEAR(Line->Points[1].y, 7.5f, 1e-5f);
}

TEST_F(VectorLineTest, SegmentsFollowTheLineType) {
    Line->Points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    // A continuous line joins neighbours, so five points give 4 segments. A discrete one takes
    // points in pairs, giving 2 with the last point left over, and a single point gives none.
    EXPECT_EQ(Line->SegmentCount(), 4);
    Line->SetType(LineType::Discrete);
    EXPECT_EQ(Line->SegmentCount(), 2);
    Line->Points.resize(1);
    EXPECT_EQ(Line->SegmentCount(), 0);
}

TEST_F(VectorLineTest, PerSegmentColoursOverTheWholeLineColour) {
    Line->Points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    Line->SetColor(Color::Black());
    Line->SetColor(Color::White(), 1);
    EXPECT_EQ(Line->SegmentColor(0), Color::Black());
    EXPECT_EQ(Line->SegmentColor(1), Color::White());
    EXPECT_EQ(Line->SegmentColor(2), Color::Black());
    // Four points make segments 0 to 2, so index 3 only logs a warning and changes no colour.
    Line->SetColor(Color::Red(), 3); // past the last segment
    EXPECT_TRUE(Log.HasWarning("segment 3 out of range"));
    EXPECT_EQ(Line->SegmentColor(2), Color::Black());
    Line->Draw();
    EXPECT_EQ(Line->DrawCount(), 1);
}

TEST_F(VectorLineTest, UncolouredSegmentsTakeTheDefaultColour) {
    Line->Points = {{0, 0}, {1, 0}, {2, 0}};
    Line->DefaultColor = Color::Blue();
    // No colour is set for the whole line, so segment 0 falls back to the default.
    Line->SetColor(Color::Green(), 1);
    EXPECT_EQ(Line->SegmentColor(0), Color::Blue());
    EXPECT_EQ(Line->SegmentColor(1), Color::Green());
}

} // namespace
