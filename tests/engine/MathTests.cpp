/*
 * Checks colours, scalar helpers and matrices against values worked out by hand. Most cases sit at
 * an edge: input out of range, an empty range, wrapping past zero, or a scale that can't be
 * inverted.
 */
#include "engine/Math.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::Color32;
using engine::Matrix4x4;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

struct HexCase {
    const char* Text;
    std::optional<Color32> Expected;
};

TEST(MathTest, ParsesHexColours) {
    const HexCase cases[] = {
        {"#FFFD5B", Color32{0xFF, 0xFD, 0x5B, 0xFF}},
        {"#ff5252", Color32{0xFF, 0x52, 0x52, 0xFF}},
        {"#FF000080", Color32{0xFF, 0, 0, 0x80}},
        {"#00c721", Color32{0, 0xC7, 0x21, 0xFF}},
        {"FFFFFF", std::nullopt},
        {"#FFF", std::nullopt},
        {"#FFFFFFF", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"", std::nullopt},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Color32::ParseHex(c.Text), c.Expected);
    }
    // ToHex writes no '#' and includes alpha, so ParseHex doesn't accept its output as it stands.
    EXPECT_EQ((Color32{0xAF, 0x3B, 0xF8}.ToHex()), "AF3BF8FF");
    EXPECT_EQ(Color32::FromColor(engine::Color::FromBytes(54, 255, 0)), (Color32{54, 255, 0, 255}));
    // Channels are clamped to 0..1 first, then rounded: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(Color32::FromColor({2, -1, 0.5f, 1}), (Color32{255, 0, 128, 255}));
}

TEST(MathTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3), 2.5f);
    // Runs up to 3 and then back by the remaining 1, which gives 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    // The shorter way round: from 350 to 10 is +20 across 360, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

TEST(MathTest, SmoothDampReachesTargetWithoutOvershoot) {
    // SmoothDamp reads and updates this on each call, so it must persist across the loop and start
    // at 0 for a body at rest.
    float velocity = 0;
    float x = 0;
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 100, velocity, 0.3f, 1.0f / 60);
        ASSERT_LE(x, 100.0f);
    }
    EXPECT_NEAR(x, 100, 0.01f);
}

TEST(MathTest, AffineInverseUndoesTransform) {
    // The uneven scale matters: transposing the upper 3x3 part would invert a pure rotation, but
    // not this matrix.
    const Matrix4x4 m = Matrix4x4::TRS({10, -4, 2}, {20, 35, 70}, {2, 0.5f, 3});
    const Vector3 p{3, 7, -1};
    const Vector3 back = m.InverseAffine().MultiplyPoint(m.MultiplyPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
    // A zero scale on one axis flattens space, so no inverse exists.
    EXPECT_FALSE(Matrix4x4::Scale({1, 0, 1}).IsInvertible());
}

TEST(MathTest, EulerRotationOrderIsZThenXThenY) {
    // Z 90 then Y 90: the x axis turns to +y and stays there; the y axis turns to -x, then to +z.
    const Matrix4x4 r = Matrix4x4::RotateEuler({0, 90, 90});
    const Vector3 x = r.MultiplyVector({1, 0, 0});
    const Vector3 y = r.MultiplyVector({0, 1, 0});
    // This tells the orders apart: with Y first, the x axis would turn to -z, Z would leave it
    // there, and x.y would be 0.
    EXPECT_NEAR(x.y, 1, 1e-6f);
    EXPECT_NEAR(y.z, 1, 1e-6f);
    const Vector3 z90 = Matrix4x4::RotateEuler({0, 0, 90}).MultiplyVector({1, 0, 0});
    EXPECT_NEAR(z90.x, 0, 1e-6f);
    EXPECT_NEAR(z90.y, 1, 1e-6f); // positive z turns anticlockwise
}

} // namespace
