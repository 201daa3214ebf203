/*
 * Compares each easing function with a table of expected values, then checks the end points,
 * out-of-range times, the optional shape parameter and the conversion between eases and their
 * names. One table drives the value, end-point and name tests, so a new row is covered by all
 * three. The parameter tests call Evaluate with a third argument, whose meaning depends on the
 * ease family.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

using engine::Ease;
namespace Easing = engine::Easing;

namespace {

// The name serves both as the label in failure messages and as the text expected from
// Easing::Name. Expected values are doubles, so the table carries more digits than the float
// results compared with it.
struct EaseCase {
    Ease ease;
    std::string_view name;
    std::array<double, 5> expected; // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Closed-form values of the classic formulas (overshoot 1.70158, elastic period 0.3 / 0.45 in-out).
constexpr EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.1, 0.25, 0.5, 0.75, 0.9}},
    {Ease::InSine, "InSine", {0.0123116594, 0.0761204675, 0.292893219, 0.617316568, 0.843565535}},
    {Ease::OutSine, "OutSine", {0.156434465, 0.382683432, 0.707106781, 0.923879533, 0.987688341}},
    {Ease::InOutSine, "InOutSine", {0.0244717419, 0.146446609, 0.5, 0.853553391, 0.975528258}},
    {Ease::InQuad, "InQuad", {0.01, 0.0625, 0.25, 0.5625, 0.81}},
    {Ease::OutQuad, "OutQuad", {0.19, 0.4375, 0.75, 0.9375, 0.99}},
    {Ease::InOutQuad, "InOutQuad", {0.02, 0.125, 0.5, 0.875, 0.98}},
    {Ease::InCubic, "InCubic", {0.001, 0.015625, 0.125, 0.421875, 0.729}},
    {Ease::OutCubic, "OutCubic", {0.271, 0.578125, 0.875, 0.984375, 0.999}},
    {Ease::InOutCubic, "InOutCubic", {0.004, 0.0625, 0.5, 0.9375, 0.996}},
    {Ease::InQuart, "InQuart", {0.0001, 0.00390625, 0.0625, 0.31640625, 0.6561}},
    {Ease::OutQuart, "OutQuart", {0.3439, 0.68359375, 0.9375, 0.99609375, 0.9999}},
    {Ease::InOutQuart, "InOutQuart", {0.0008, 0.03125, 0.5, 0.96875, 0.9992}},
    {Ease::InQuint, "InQuint", {1e-05, 0.0009765625, 0.03125, 0.237304688, 0.59049}},
    {Ease::OutQuint, "OutQuint", {0.40951, 0.762695312, 0.96875, 0.999023438, 0.99999}},
    {Ease::InOutQuint, "InOutQuint", {0.00016, 0.015625, 0.5, 0.984375, 0.99984}},
    {Ease::InExpo, "InExpo", {0.001953125, 0.00552427173, 0.03125, 0.176776695, 0.5}},
    {Ease::OutExpo, "OutExpo", {0.5, 0.823223305, 0.96875, 0.994475728, 0.998046875}},
    {Ease::InOutExpo, "InOutExpo", {0.001953125, 0.015625, 0.5, 0.984375, 0.998046875}},
    {Ease::InCirc, "InCirc", {0.00501256289, 0.0317541634, 0.133974596, 0.338562172, 0.564110106}},
    {Ease::OutCirc, "OutCirc", {0.435889894, 0.661437828, 0.866025404, 0.968245837, 0.994987437}},
    {Ease::InOutCirc, "InOutCirc", {0.0101020514, 0.0669872981, 0.5, 0.933012702, 0.989897949}},
    {Ease::InElastic, "InElastic", {0.001953125, -0.00552427173, -0.015625, 0.0883883476, -0.25}},
    {Ease::OutElastic, "OutElastic", {1.25, 0.911611652, 1.015625, 1.00552427, 0.998046875}},
    {Ease::InOutElastic, "InOutElastic", {0.000339156597, 0.0119694444, 0.5, 0.988030556, 0.999660843}},
    {Ease::InBack, "InBack", {-0.01431422, -0.0641365625, -0.0876975, 0.182590312, 0.59117202}},
    {Ease::OutBack, "OutBack", {0.40882798, 0.817409688, 1.0876975, 1.06413656, 1.01431422}},
    {Ease::InOutBack, "InOutBack", {-0.037518552, -0.0996818437, 0.5, 1.09968184, 1.03751855}},
    {Ease::InBounce, "InBounce", {0.011875, 0.02734375, 0.234375, 0.52734375, 0.924375}},
    {Ease::OutBounce, "OutBounce", {0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125}},
    {Ease::InOutBounce, "InOutBounce", {0.03, 0.1171875, 0.5, 0.8828125, 0.97}},
};

// Paired by index with EaseCase::expected, so order and length must match. With more than five
// times here, the loop below would read past the end of that array.
constexpr float kTimes[] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

TEST(EasingTest, EveryEaseMatchesItsClosedFormAtKnownTimes) {
    for (const EaseCase& c : kCases) {
        for (size_t i = 0; i < std::size(kTimes); ++i) {
            // The tolerance is absolute and leaves room for float rounding. As a sample row,
            // OutQuad at 0.25 is 1 - 0.75^2 = 0.4375.
            EXPECT_NEAR(Easing::Evaluate(c.ease, kTimes[i]), c.expected[i], 2e-6) << c.name << " at t=" << kTimes[i];
        }
    }
}

TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndClampsTimeOutside) {
    for (const EaseCase& c : kCases) {
        // The ends are compared exactly, so a tween can land on its precise target. The bare
        // formula is not enough for every ease: InExpo as 2^(10(t - 1)) would give about 0.00098
        // at t = 0.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << c.name;
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f) << c.name;
        // NaN fails every ordered comparison, so it can slip through a clamp built from simple
        // tests. Here it must count as time 0.
        EXPECT_EQ(Easing::Evaluate(c.ease, NAN), 0.0f) << c.name;
    }
}

// For the Back eases the third argument is the overshoot s. At t = 0.5, u is -0.5, so with s = 0
// the result is 1 - 0.125 = 0.875.
TEST(EasingTest, BackOvershootParameterChangesTheOvershoot) {
    // OutBack with s = 0: 1 + u^3 with u = t - 1, i.e. the plain OutCubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875, 1e-6);
    // A larger overshoot goes further past 1.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.75f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.75f));
}

// For the Elastic eases the same third argument is the amplitude.
TEST(EasingTest, ElasticAmplitudeAboveOneStretchesTheSwing) {
    // Amplitude below 1 counts as 1: same as the default.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.1f, 0.5f), 1.25, 2e-6);
    // With a = 2 the sine's argument is 0.075 * 2pi / 0.3 = pi/2, so the result is 2 * 0.5 * 1 + 1
    // = 2, against 1.25 at the default amplitude.
    const float wide = Easing::Evaluate(Ease::OutElastic, 0.1f, 2.0f);
    // a 2^-1 sin((0.1 - s) 2pi/0.3) + 1 with s = 0.3/(2pi) asin(1/2) = 0.025.
    EXPECT_NEAR(wide, 2.0 * 0.5 * std::sin((0.1 - 0.025) * 2.0 * M_PI / 0.3) + 1.0, 1e-5);
}

TEST(EasingTest, NamesRoundTrip) {
    for (const EaseCase& c : kCases) {
        EXPECT_EQ(Easing::Name(c.ease), c.name);
        // Preset to a fixed ease, so for the other rows a match shows that FromName really wrote
        // its output.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(Easing::FromName(c.name, parsed)) << c.name;
        EXPECT_EQ(parsed, c.ease);
    }
    // An unknown name returns false and leaves the output alone, so a caller can preset a fallback
    // before the lookup.
    Ease untouched = Ease::InQuad;
    EXPECT_FALSE(Easing::FromName("Wobble", untouched));
    EXPECT_EQ(untouched, Ease::InQuad);
}

} // namespace
