#pragma once
// Number texts that count to a new value over real time.
//
// Play(to, duration) on an active widget counts the shown number from its current value to `to`: each frame
// the elapsed real time grows (up to duration), the value becomes Lerp(from, to, elapsed / duration) and is
// shown; at the end the value is `to`, it is shown and onComplete is raised. A Play while a count runs
// replaces that count (the new one starts from the value shown now), so the last number asked for is the
// one the text ends at. On an inactive widget Play is SetValue. Disabling the widget cuts a count short:
// the value jumps to its target without redrawing.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <functional>

template <class T> class TextLerpValueBase : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    T value{};
    T valueTarget{};
    std::function<void()> onComplete;
    bool isPending = false; // not used

    void Play(T to, float duration) {
        if (!Owner() || !Owner()->ActiveInHierarchy()) {
            SetValue(to);
            return;
        }
        StopRoutine(_count);
        _count = StartRoutine(CountUp(to, duration));
    }
    // value = valueTarget = v; every running count stops; v is shown.
    void SetValue(T v) {
        value = v;
        valueTarget = v;
        StopRoutine(_count);
        StopAllRoutines();
        UpdateTextValue();
    }
    void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }
    bool IsCounting() const { return _count.IsRunning(); }

    // Shows value.
    virtual void UpdateTextValue() = 0;
    virtual T Lerp(T a, T b, float t) const = 0;

protected:
    TextLerpValueBase() = default;
    TextLerpValueBase(const TextLerpValueBase& other)
        : engine::Component(other), value(other.value), valueTarget(other.valueTarget), onComplete(other.onComplete),
          isPending(other.isPending) {}

    void Awake() override {
        text = GetComponent<engine::Text>();
        UpdateTextValue();
    }
    void OnDisable() override { value = valueTarget; }

private:
    engine::Routine CountUp(T to, float duration) {
        valueTarget = to;
        const T from = value;
        float elapsed = 0;
        while (true) {
            elapsed = std::min(elapsed + engine::Time::UnscaledDeltaTime(), duration);
            value = Lerp(from, to, duration > 0 ? elapsed / duration : 1.0f);
            UpdateTextValue();
            if (elapsed >= duration) {
                value = to;
                UpdateTextValue();
                if (onComplete) {
                    onComplete();
                }
                value = to;
                co_return;
            }
            co_await engine::WaitSecondsRealtime(0);
        }
    }

    engine::RoutineHandle _count;
};

// A 64-bit count shown with thousands separators ("1,200").
class TextLerpValue final : public TextLerpValueBase<std::int64_t> {
public:
    TextLerpValue() = default;
    TextLerpValue(const TextLerpValue&) = default;

    void UpdateTextValue() override;
    // a + the truncation of (b - a) x t, in single precision.
    std::int64_t Lerp(std::int64_t a, std::int64_t b, float t) const override;
};
