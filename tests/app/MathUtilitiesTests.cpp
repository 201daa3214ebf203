/*
 * Checks that a random vector is drawn coordinate by coordinate between two corner vectors, from
 * the engine's shared generator, which each test seeds to make its draws repeatable.
 */
#include "app/MathUtilities.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

TEST(MathUtilitiesTest, EachCoordinateIsDrawnWithinItsOwnBounds) {
    engine::Random::Seed(5);
    const Vector3 min{-1, 10, 3};
    // Both z bounds are 3, so the empty range must give exactly 3.
    const Vector3 max{1, 20, 3};
    bool xNegative = false;
    bool xPositive = false;
    for (int i = 0; i < 500; ++i) {
        Vector3 v = MathUtilities::Random(min, max);
        ASSERT_GE(v.x, -1.0f);
        ASSERT_LE(v.x, 1.0f);
        ASSERT_GE(v.y, 10.0f);
        ASSERT_LE(v.y, 20.0f);
        ASSERT_EQ(v.z, 3.0f);
        xNegative = xNegative || v.x < 0;
        xPositive = xPositive || v.x > 0;
    }
    EXPECT_TRUE(xNegative && xPositive);
}

TEST(MathUtilitiesTest, CoordinatesAreDrawnXThenYThenZFromTheEngineGenerator) {
    engine::Random::Seed(8);
    const Vector3 v = MathUtilities::Random({0, 0, 0}, {1, 2, 3});
    // A separate generator with the same seed replays the three draws; another drawing order would
    // pair them with the wrong ranges.
    engine::Rng reference(8);
    const float x = reference.Range(0.0f, 1.0f);
    const float y = reference.Range(0.0f, 2.0f);
    const float z = reference.Range(0.0f, 3.0f);
    EXPECT_EQ(v, (Vector3{x, y, z}));
}

} // namespace
