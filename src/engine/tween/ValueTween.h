#pragma once
// A tween of one value from its start (read when the delay is over, unless fixed) to an end value,
// through a getter and a setter. T is float, Vector2, Vector3 or Color.

#include "engine/Math.h"
#include "engine/tween/TweenBody.h"

#include <functional>

namespace engine {

namespace detail {
inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color LerpValue(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
} // namespace detail

template <class T> class ValueTween : public TweenBody {
public:
    std::function<T()> Getter;
    std::function<void(const T&)> Setter;
    T Start{};
    T End{};
    bool FixedStart = false; // Start was given; the getter is not read

    void Release() override {
        TweenBody::Release();
        Getter = nullptr;
        Setter = nullptr;
    }

protected:
    void Startup() override {
        if (!FixedStart && Getter) {
            Start = Getter();
        }
    }
    void Apply(float factor, int loopOffset) override {
        if (Setter) {
            Setter(detail::LerpValue(Start, End, factor + static_cast<float>(loopOffset)));
        }
    }
};

} // namespace engine
