#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

TEST(AnimationCurveTest, HermiteSegmentsAtKnownTimes) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        // Slope-1 tangents on (0,0)-(1,1): the straight line.
        {"linear keys", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}), 0.25f, 0.25f},
        {"linear keys", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}), 0.8f, 0.8f},
        // Flat tangents: h01(s) = 3s^2 - 2s^3.
        {"flat tangents", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"flat tangents", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // A 2 s segment with out tangent 2: value = h10(0.5) x 2 x 2 = 0.125 x 4.
        {"tangent scaled by segment length", AnimationCurve({{0, 0, 0, 2}, {2, 0, 0, 0}}), 1.0f, 0.5f},
        // Three keys: the middle segment (1..3) uses key 1's out tangent and key 2's in tangent.
        {"middle segment", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 1}, {3, 1, -1, 0}}), 2.0f,
         // s = 0.5, dt = 2: h00 + h01 = 1, h10 x 1 x 2 = 0.25, h11 x -1 x 2 = (-0.125) x -2 = 0.25.
         1.5f},
        {"offset times", AnimationCurve::Linear(2, 10, 4, 20), 3.0f, 15.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.what << " at " << c.time;
    }
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideAndExactlyAtTheLastKey) {
    // Steep tangents that would overshoot if extrapolated.
    const AnimationCurve curve({{0.5f, 2, 5, 5}, {1.5f, 4, 5, 5}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 2.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 4.0f);
    EXPECT_EQ(curve.Evaluate(1.50001f), 4.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 4.0f);
    EXPECT_EQ(curve.Evaluate(NAN), 2.0f);
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    const AnimationCurve outStep({{0, 1, 0, engine::StepTangent}, {1, 5, 0, 0}});
    EXPECT_EQ(outStep.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);
    const AnimationCurve inStep({{0, 1, 0, 0}, {1, 5, engine::StepTangent, 0}});
    EXPECT_EQ(inStep.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve single({{2, 7}});
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(5.0f), 7.0f);
    EXPECT_EQ(single.EndTime(), 2.0f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve curve({{1, 10}, {0, 0}});
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[0].Time, 0.0f);
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
    EXPECT_EQ(curve.Keys()[1].Value, 3.0f);
    EXPECT_EQ(curve.StartTime(), 0.0f);
    EXPECT_EQ(curve.EndTime(), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);
}

TEST(AnimationCurveTest, FactoryShapes) {
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(0.3f), 0.3f, 1e-6f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.7f), 4.0f);
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 9).Length(), 1); // zero-length span keeps one key
}

} // namespace
