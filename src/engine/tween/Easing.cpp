/*
 * Computes easing curves as pure functions of normalized time and maps ease members to their names
 * and back. Evaluate settles the two ends and the defaults first, then picks a formula, so the
 * helpers only see t strictly between 0 and 1. In the InOut curves each half covers half the time
 * and half the range, and the halves meet at 0.5. One table serves both name lookups.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine::Easing {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas of equal steepness, split at 1, 2 and 2.5 over 2.75. The first climbs from 0 to
// 1; the others touch 1 at their ends and dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the second
// applies: t becomes -0.04545, and 7.5625 * 0.002066 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Penner's elastic eases with amplitude a (>= 1) and period p.
float ElasticShift(float a, float p) {
    // Chooses the phase at which the sine equals -1/a when its time is 0, so a times the sine is
    // exactly -1 and the curve joins its end value. An amplitude below 1 would put asin outside
    // its domain. With a = 1 and p = 0.3 the shift is p / 4 = 0.075.
    return p / (2.0f * kPi) * std::asin(1.0f / a);
}

// The wave grows towards the end: u runs from -1 to 0, so the power rises from about 0.001 to 1.
float InElastic(float t, float a, float p) {
    const float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - ElasticShift(a, p)) * (2.0f * kPi) / p));
}

// The wave starts at full strength and dies away around 1.
float OutElastic(float t, float a, float p) {
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - ElasticShift(a, p)) * (2.0f * kPi) / p) + 1.0f;
}

// Both halves at double speed; the period is 1.5 times the plain one, as in the classic formulation.
float InOutElastic(float t, float a, float p) {
    p *= 1.5f;
    const float s = ElasticShift(a, p);
    // u runs from -1 to 1 and changes sign at t = 0.5. There the wave is -1/a, so both formulas
    // give 0.5.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * (2.0f * kPi) / p);
    if (u < 0.0f) {
        return -0.5f * a * std::pow(2.0f, 10.0f * u) * wave;
    }
    return 0.5f * a * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

// A new Ease member needs a row here and a larger array size; without a row Name returns an empty
// view and FromName cannot find it.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are returned exactly because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001, and OutExpo at 1 about 0.999.
    if (!(t > 0.0f)) { // also NaN
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // One argument serves two families. Back takes it as it is, even 0 or negative, while Elastic
    // raises it to at least 1 for the asin in ElasticShift.
    const bool hasParam = !std::isnan(overshootOrAmplitude);
    const float s = hasParam ? overshootOrAmplitude : DefaultOvershoot;
    const float amplitude = hasParam ? std::max(overshootOrAmplitude, 1.0f) : DefaultAmplitude;
    // A period of 0 would divide by zero, so anything not positive counts as unset.
    const float p = (std::isnan(period) || period <= 0.0f) ? DefaultPeriod : period;

    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // The first half is (2t)^2 / 2 and the second its mirror image: 0.25 gives 0.125 and 0.75
        // gives 0.875. The higher powers follow the same pattern, hence the factors 4, 8 and 16.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    case Ease::InElastic:
        return InElastic(t, amplitude, p);
    case Ease::OutElastic:
        return OutElastic(t, amplitude, p);
    case Ease::InOutElastic:
        return InOutElastic(t, amplitude, p);
    case Ease::InBack:
        // Negative while t is below s / (s + 1), about 0.63 by default; t = 0.5 gives -0.088.
        // OutBack mirrors this and rises above 1, to 1.088 at the same t.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    case Ease::InOutBack: {
        const float s2 = s * 1.525f;
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((s2 + 1.0f) * 2.0f * t - s2)) * 0.5f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((s2 + 1.0f) * (t * 2.0f - 2.0f) + s2) + 2.0f) * 0.5f;
    }
    case Ease::InBounce:
        // OutBounce played backwards and upside down. InOutBounce joins the two at half size: t =
        // 0.25 gives (1 - 0.7656) / 2 = 0.117.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that is no Ease member, which is then treated as linear.
    return t;
}

std::string_view Name(Ease ease) {
    for (const auto& [member, name] : kNames) {
        if (member == ease) {
            return name;
        }
    }
    return {};
}

// The match is exact and case-sensitive. On failure `ease` keeps its old value.
bool FromName(std::string_view name, Ease& ease) {
    for (const auto& [member, text] : kNames) {
        if (text == name) {
            ease = member;
            return true;
        }
    }
    return false;
}

} // namespace engine::Easing
