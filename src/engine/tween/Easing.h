#pragma once
// Easing functions: map the normalized time t of a tween (0 at its start, 1 at its end) to the
// interpolation factor. Every ease gives 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot between.

#include <cmath>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

inline constexpr float DefaultOvershoot = 1.70158f; // Back: about 10 % overshoot
inline constexpr float DefaultAmplitude = 1.0f;     // Elastic
inline constexpr float DefaultPeriod = 0.3f;        // Elastic, in units of the tween's length

// The factor of `ease` at normalized time t. `overshootOrAmplitude` is the overshoot of the Back eases
// and the amplitude of the Elastic ones (values below 1 count as 1); `period` is the Elastic period.
// NaN picks the default. t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = NAN, float period = NAN);

// Member name ("OutQuad"); nothing for a name that is no member.
std::string_view Name(Ease ease);
bool FromName(std::string_view name, Ease& ease);

} // namespace Easing

} // namespace engine
