#include "app/Util.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

TEST(UtilTest, GetLinearVecsLeavesOutTheStartAndEndsAtP2) {
    const Vector3 p0{0, 0, 0};
    const Vector3 p1{2, 4, 0};
    const Vector3 p2{4, 0, 8};
    // B(t) = (1-t)²·p0 + 2t(1-t)·p1 + t²·p2 at t = 0.25, 0.5, 0.75, 1 (every value exact in binary)
    EXPECT_EQ(util::GetLinearVecs(p0, p1, p2, 4),
              (std::vector<Vector3>{{1, 1.5f, 0.5f}, {2, 2, 2}, {3, 1.5f, 4.5f}, {4, 0, 8}}));
    EXPECT_EQ(util::GetLinearVecs(p0, p1, p2, 1), (std::vector<Vector3>{p2}));
    EXPECT_TRUE(util::GetLinearVecs(p0, p1, p2, 0).empty());
    EXPECT_TRUE(util::GetLinearVecs(p0, p1, p2, -3).empty());
}

TEST(UtilTest, BezierPoints) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{4, 8, -4};
    EXPECT_EQ(util::CalculateLinearBezierPoint(0.25f, a, b), (Vector3{1, 2, -1}));
    EXPECT_EQ(util::CalculateLinearBezierPoint(0, a, b), a);
    EXPECT_EQ(util::CalculateLinearBezierPoint(1, a, b), b);
    const Vector3 p0{1, 1, 1};
    const Vector3 p1{3, 5, 1};
    const Vector3 p2{5, 1, 9};
    EXPECT_EQ(util::CalculateQuadraticBezierPoint(0, p0, p1, p2), p0);
    EXPECT_EQ(util::CalculateQuadraticBezierPoint(1, p0, p1, p2), p2);
    // 0.25·p0 + 0.5·p1 + 0.25·p2
    EXPECT_EQ(util::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2), (Vector3{3, 3, 3}));
}

} // namespace
