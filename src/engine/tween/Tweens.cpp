/*
 * Builds the ready-made tweens: each factory checks its object, fills a body with a getter, a
 * setter, an end and a duration, and hands it to the current TweenManager. Plain values go through
 * StartValue, while angles, tree fades, shakes and paths have their own bodies. Those bodies read
 * their start values in Startup, after the delay, and compute the shown value from them in Apply,
 * so what else writes the same property meanwhile is overwritten. The getters and setters hold
 * bare pointers, and setting the object as the tween's target is what lets the manager drop the
 * tween once that object is destroyed.
 */
#include "engine/tween/Tweens.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

const Logger TweenLog{"tween"};

// Returns an empty handle rather than failing, so a caller can go on chaining settings and control
// calls without a check of its own.
Tween Missing(const char* what) {
    TweenLog.Warning(fmt::format("{}: no target, nothing tweened", what));
    return {};
}

template <class T, class Getter, class Setter>
Tween StartValue(const Object* target, Getter getter, Setter setter, T end, float duration) {
    auto body = std::make_shared<ValueTween<T>>();
    body->Getter = std::move(getter);
    body->Setter = std::move(setter);
    body->End = end;
    // A negative duration becomes 0, which Render treats as finished, so the end is shown on the
    // first advance after the delay.
    body->Duration = std::max(0.0f, duration);
    // The target goes in before Add, so the body is complete by the time the manager can advance
    // it.
    body->SetTarget(target);
    return TweenManager::Current().Add(std::move(body));
}

// A z angle; in Shortest mode the end is moved next to the start when the tween starts.
class AngleTween final : public ValueTween<float> {
public:
    RotateMode Mode = RotateMode::Shortest;
    std::function<float()> ParentAngle; // world mode: the parents' rotation, read at start
    float RequestedEnd = 0;

protected:
    void Startup() override {
        // Must come first: the shortest turn below is measured from Start.
        ValueTween<float>::Startup();
        // The setter writes a local angle, so a world request has the parents' share taken off: 90
        // requested under parents at 30 gives 60. The parents are read just this once; if they
        // turn during the tween, the world angle turns with them.
        float end = RequestedEnd - (ParentAngle ? ParentAngle() : 0.0f);
        if (Mode == RotateMode::Shortest) {
            // From 350 to 10 the difference is 20, so the end becomes 370 and the object turns 20
            // degrees forward instead of 340 back.
            end = Start + Mathf::DeltaAngle(Start, end);
        }
        End = end;
    }
};

// Fades a list of graphics to one common alpha, each from its own start. The list is fixed when
// the tween is created, and entries whose graphic has since been destroyed are skipped.
class FadeTreeTween final : public TweenBody {
public:
    std::vector<std::pair<Ref<Graphic>, float>> Graphics; // with their start alphas
    float End = 0;

    void Release() override {
        TweenBody::Release();
        Graphics.clear();
    }

protected:
    void Startup() override {
        for (auto& [graphic, start] : Graphics) {
            if (Graphic* g = graphic.Get()) {
                // Replaces the alpha stored at creation, which may be out of date after a delay.
                start = g->Alpha();
            }
        }
    }
    void Apply(float factor, int loopOffset) override {
        // On an incremental tween the offset carries on past End: start 0.2, End 0.4, factor 0.5
        // in the second loop gives f = 1.5 and alpha 0.5.
        const float f = factor + static_cast<float>(loopOffset);
        for (auto& [graphic, start] : Graphics) {
            if (Graphic* g = graphic.Get()) {
                g->SetAlpha(start + (End - start) * f);
            }
        }
    }
};

// Offsets that swing from side to side, each shake turned by about 180 degrees (± randomness) from
// the previous one, joined by straight lines over equal times and ending at no offset.
class ShakeTween final : public TweenBody {
public:
    std::function<Vector3()> Getter;
    std::function<void(Vector3)> Setter;
    ShakeSettings Settings;

    void Release() override {
        TweenBody::Release();
        // The functions may hold captured objects; a handle can keep this body alive long after
        // the kill, so they are let go here.
        Getter = nullptr;
        Setter = nullptr;
    }

protected:
    void Startup() override {
        // Offsets are added to this value and not to the current one, so they do not pile up from
        // frame to frame.
        _start = Getter ? Getter() : Vector3{};
        // Vibrato is shakes per second: 10 over 0.5 s gives 5. The minimum of 2 leaves room for
        // one swing and the return, and keeps the divisor of the fade-out (shakes - 1) above zero.
        const int shakes = std::max(2, static_cast<int>(static_cast<float>(Settings.Vibrato) * Settings.Duration));
        // 0 swings back and forth along a single line; 180 lets the next swing go in any
        // direction.
        const float randomness = Mathf::Clamp(Settings.Randomness, 0.0f, 180.0f);
        Rng& rng = Random::Shared();
        float angle = rng.Range(0.0f, 360.0f);
        _points.clear();
        _points.reserve(shakes + 1);
        // The list opens and closes with a zero offset and has shakes - 1 swings between: 5 shakes
        // make 6 points and 5 segments. Startup runs once per tween, so later loops repeat the
        // same pattern.
        _points.push_back(Vector3{});
        for (int i = 0; i < shakes - 1; ++i) {
            // The first swing keeps the random direction drawn above; the later ones turn from the
            // one before.
            if (i > 0) {
                angle += 180.0f + rng.Range(-randomness, randomness);
            }
            // With 5 shakes the four swings have the strengths 1, 0.75, 0.5 and 0.25.
            const float power =
                Settings.FadeOut ? static_cast<float>(shakes - 1 - i) / static_cast<float>(shakes - 1) : 1.0f;
            const float radians = angle * Mathf::Deg2Rad;
            // The angle covers x and y only. Depth changes sides on each swing and has a random
            // size between none and the full z strength.
            const float depth = (i % 2 == 0 ? 1.0f : -1.0f) * rng.Range(0.0f, 1.0f);
            _points.push_back(Vector3{std::cos(radians) * Settings.Strength.x * power,
                                      std::sin(radians) * Settings.Strength.y * power,
                                      depth * Settings.Strength.z * power});
        }
        _points.push_back(Vector3{});
    }
    // The loop offset is ignored, so an incremental shake repeats around the same start value
    // instead of drifting.
    void Apply(float factor, int) override {
        if (!Setter || _points.size() < 2) {
            return;
        }
        // An ease that overshoots is cut off here, since there are no points beyond either end of
        // the list.
        const float f = Mathf::Clamp01(factor);
        const float scaled = f * static_cast<float>(_points.size() - 1);
        // With 6 points, f = 0.5 gives 2.5: segment 2, halfway. At f = 1 the raw index would be 5,
        // the last point, which has no successor; the limit of 4 makes it the end of the last
        // segment.
        const size_t index = std::min(static_cast<size_t>(scaled), _points.size() - 2);
        Vector3 offset = Vector3::LerpUnclamped(_points[index], _points[index + 1], scaled - static_cast<float>(index));
        Vector3 value = _start + offset;
        if (Settings.Snapping) {
            // Rounds the sum, not the offset, so the result is in whole units even when the start
            // value is not.
            value = {std::round(value.x), std::round(value.y), std::round(value.z)};
        }
        Setter(value);
    }

private:
    Vector3 _start;
    // Offsets from _start, spread evenly over the tween's time.
    std::vector<Vector3> _points;
};

// Follows straight lines from the current position through the waypoints. Progress is measured by
// distance, so with a linear ease the speed stays the same however unevenly the waypoints are
// spaced.
class PathTween final : public TweenBody {
public:
    std::function<Vector3()> Getter;
    std::function<void(Vector3)> Setter;
    std::vector<Vector3> Waypoints;

    void Release() override {
        TweenBody::Release();
        Getter = nullptr;
        Setter = nullptr;
    }

protected:
    void Startup() override {
        _points.clear();
        // The position at the start becomes the first point, so Waypoints need not contain it and
        // the object does not jump.
        _points.push_back(Getter ? Getter() : Vector3{});
        _points.insert(_points.end(), Waypoints.begin(), Waypoints.end());
        _lengths.assign(1, 0.0f);
        for (size_t i = 1; i < _points.size(); ++i) {
            _lengths.push_back(_lengths.back() + Vector3::Distance(_points[i - 1], _points[i]));
        }
    }
    void Apply(float factor, int) override {
        if (!Setter) {
            return;
        }
        // Relies on Startup having run, which leaves at least one entry in both lists.
        const float total = _lengths.back();
        // No waypoints, or all of them at the start position: there is no length to divide by, so
        // the last point is shown.
        if (_points.size() < 2 || total <= 0.0f) {
            Setter(_points.back());
            return;
        }
        const float distance = Mathf::Clamp01(factor) * total;
        // Finds the first point that lies beyond the distance; the segment is the one that ends
        // there. With lengths 0, 3, 4 and factor 0.5 the distance is 2, which gives segment 1 and
        // t = 2/3. At the very end nothing lies beyond, and the upper limit picks the last
        // segment.
        auto it = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
        const size_t segment =
            std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(it - _lengths.begin(), 1)), _points.size() - 1);
        const float from = _lengths[segment - 1];
        const float span = _lengths[segment] - from;
        // A repeated waypoint makes a segment of no length; when the path ends on one, its end
        // point is shown instead of dividing by zero.
        const float t = span > 0.0f ? (distance - from) / span : 1.0f;
        Setter(Vector3::LerpUnclamped(_points[segment - 1], _points[segment], t));
    }

private:
    std::vector<Vector3> _points;
    // _lengths[i] is the distance along the path from the start to _points[i], so both lists have
    // the same size.
    std::vector<float> _lengths;
};

Tween StartShake(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 const ShakeSettings& settings) {
    auto body = std::make_shared<ShakeTween>();
    body->Getter = std::move(getter);
    body->Setter = std::move(setter);
    body->Settings = settings;
    body->Duration = std::max(0.0f, settings.Duration);
    // Replaces the default OutQuad, which would bunch the swings at the beginning; with Linear
    // they take equal times. A SetEase on the returned handle still overrides it.
    body->EaseType = Ease::Linear;
    body->SetTarget(target);
    return TweenManager::Current().Add(std::move(body));
}

} // namespace

// ---- values ----------------------------------------------------------------------------------

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // There is no target here or in the three overloads below: calls by target do not reach the
    // tween, and it is not dropped when an object captured by the functions is destroyed. The
    // caller uses SetTarget on the handle for that, or kills the tween in time.
    return StartValue<float>(
        nullptr, std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, end, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return StartValue<Vector2>(
        nullptr, std::move(getter), [set = std::move(setter)](const Vector2& v) { set(v); }, end, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return StartValue<Vector3>(
        nullptr, std::move(getter), [set = std::move(setter)](const Vector3& v) { set(v); }, end, duration);
}

Tween Tweens::To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color end,
                 float duration) {
    return StartValue<engine::Color>(
        nullptr, std::move(getter), [set = std::move(setter)](const engine::Color& v) { set(v); }, end, duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    auto body = std::make_shared<ValueTween<float>>();
    body->Start = from;
    // No getter is set; the start is the given `from`, not a value read when the delay ends.
    body->FixedStart = true;
    body->End = to;
    // An empty function is not wrapped, because the wrapper itself would count as set and throw
    // std::bad_function_call when run.
    if (onValue) {
        body->Setter = [set = std::move(onValue)](const float& v) { set(v); };
    }
    body->Duration = std::max(0.0f, duration);
    return TweenManager::Current().Add(std::move(body));
}

// ---- transforms ------------------------------------------------------------------------------

Tween Tweens::Move(Transform* transform, Vector3 worldEnd, float duration) {
    if (!transform) {
        return Missing("Move");
    }
    // The end is a world position and is written as one at each step, so a parent that moves
    // meanwhile does not shift the path.
    return StartValue<Vector3>(
        transform, [transform] { return transform->Position(); },
        [transform](const Vector3& v) { transform->SetPosition(v); }, worldEnd, duration);
}

Tween Tweens::LocalMove(Transform* transform, Vector3 end, float duration) {
    if (!transform) {
        return Missing("LocalMove");
    }
    return StartValue<Vector3>(
        transform, [transform] { return transform->LocalPosition(); },
        [transform](const Vector3& v) { transform->SetLocalPosition(v); }, end, duration);
}

Tween Tweens::AnchoredMove(RectTransform* rect, Vector2 end, float duration) {
    if (!rect) {
        return Missing("AnchoredMove");
    }
    return StartValue<Vector2>(
        rect, [rect] { return rect->AnchoredPosition(); }, [rect](const Vector2& v) { rect->SetAnchoredPosition(v); },
        end, duration);
}

Tween Tweens::Scale(Transform* transform, Vector3 end, float duration) {
    if (!transform) {
        return Missing("Scale");
    }
    return StartValue<Vector3>(
        transform, [transform] { return transform->LocalScale(); },
        [transform](const Vector3& v) { transform->SetLocalScale(v); }, end, duration);
}

Tween Tweens::Scale(Transform* transform, float uniformEnd, float duration) {
    // The null check is left to the overload it calls.
    return Scale(transform, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

namespace {

// Shared by the local and the world rotation; both callers have checked the transform. Either way
// the tween reads and writes the local z angle, and only the conversion of the end differs.
Tween StartAngle(Transform* transform, float degrees, float duration, RotateMode mode, bool world) {
    auto body = std::make_shared<AngleTween>();
    body->Getter = [transform] { return transform->LocalEulerAngles().z; };
    body->Setter = [transform](const float& z) {
        // Read afresh at each step, so x and y keep what other code gives them and only z is
        // replaced.
        Vector3 euler = transform->LocalEulerAngles();
        euler.z = z;
        transform->SetLocalEulerAngles(euler);
    };
    if (world) {
        // World z 50 with local z 20 leaves 30 for the parents.
        body->ParentAngle = [transform] { return transform->WorldZRotation() - transform->LocalEulerAngles().z; };
    }
    body->RequestedEnd = degrees;
    // Provisional: Startup replaces it with the converted end.
    body->End = degrees;
    body->Mode = mode;
    body->Duration = std::max(0.0f, duration);
    body->SetTarget(transform);
    return TweenManager::Current().Add(std::move(body));
}

} // namespace

Tween Tweens::LocalRotateZ(Transform* transform, float degrees, float duration, RotateMode mode) {
    if (!transform) {
        return Missing("LocalRotateZ");
    }
    return StartAngle(transform, degrees, duration, mode, false);
}

Tween Tweens::RotateZ(Transform* transform, float worldDegrees, float duration, RotateMode mode) {
    if (!transform) {
        return Missing("RotateZ");
    }
    return StartAngle(transform, worldDegrees, duration, mode, true);
}

Tween Tweens::Path(Transform* transform, std::vector<Vector3> waypoints, float duration, PathSpace space) {
    if (!transform) {
        return Missing("Path");
    }
    auto body = std::make_shared<PathTween>();
    // The getter and setter must use the same space as the waypoints, since the start position is
    // joined to them as the first point.
    if (space == PathSpace::World) {
        body->Getter = [transform] { return transform->Position(); };
        body->Setter = [transform](Vector3 v) { transform->SetPosition(v); };
    } else {
        body->Getter = [transform] { return transform->LocalPosition(); };
        body->Setter = [transform](Vector3 v) { transform->SetLocalPosition(v); };
    }
    body->Waypoints = std::move(waypoints);
    body->Duration = std::max(0.0f, duration);
    body->SetTarget(transform);
    return TweenManager::Current().Add(std::move(body));
}

// ---- colour and alpha ------------------------------------------------------------------------

Tween Tweens::Tint(Graphic* graphic, engine::Color end, float duration) {
    if (!graphic) {
        return Missing("Tint");
    }
    return StartValue<engine::Color>(
        graphic, [graphic] { return graphic->GetColor(); }, [graphic](const engine::Color& c) { graphic->SetColor(c); },
        end, duration);
}

Tween Tweens::Fade(Graphic* graphic, float alpha, float duration) {
    if (!graphic) {
        return Missing("Fade");
    }
    // The target is the component itself, so stopping this fade by target takes the same Graphic
    // pointer, not its scene object.
    return StartValue<float>(
        graphic, [graphic] { return graphic->Alpha(); }, [graphic](const float& a) { graphic->SetAlpha(a); }, alpha,
        duration);
}

Tween Tweens::Fade(CanvasGroup* group, float alpha, float duration) {
    if (!group) {
        return Missing("Fade");
    }
    return StartValue<float>(
        group, [group] { return group->Alpha(); }, [group](const float& a) { group->SetAlpha(a); }, alpha, duration);
}

Tween Tweens::FadeTree(SceneObject* root, float alpha, float duration, bool includeInactive) {
    if (!root) {
        return Missing("FadeTree");
    }
    auto body = std::make_shared<FadeTreeTween>();
    for (Graphic* graphic : root->GetComponentsInChildren<Graphic>(includeInactive)) {
        // Graphics added under the root later are not faded. With none found the tween still runs
        // its time and its callbacks.
        body->Graphics.emplace_back(graphic, graphic->Alpha());
    }
    body->End = alpha;
    body->Duration = std::max(0.0f, duration);
    // The root is the target: destroying it drops the whole fade, while destroying a single child
    // only takes out that child's graphic.
    body->SetTarget(root);
    return TweenManager::Current().Add(std::move(body));
}

// ---- shakes ----------------------------------------------------------------------------------

ShakeSettings Tweens::Shake(float duration, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
    // The values are matched by position, so their order here has to follow the order of the
    // fields in ShakeSettings.
    return ShakeSettings{duration, {strength, strength, strength}, vibrato, randomness, snapping, fadeOut};
}

Tween Tweens::ShakePosition(Transform* transform, const ShakeSettings& settings) {
    if (!transform) {
        return Missing("ShakePosition");
    }
    return StartShake(
        transform, [transform] { return transform->LocalPosition(); },
        [transform](Vector3 v) { transform->SetLocalPosition(v); }, settings);
}

Tween Tweens::ShakeAnchoredPosition(RectTransform* rect, const ShakeSettings& settings) {
    if (!rect) {
        return Missing("ShakeAnchoredPosition");
    }
    ShakeSettings flat = settings;
    // An anchored position has two axes, so no depth is computed that the setter would drop.
    flat.Strength.z = 0;
    return StartShake(
        rect,
        [rect] {
            return Vector3{rect->AnchoredPosition(), 0.0f};
        },
        [rect](Vector3 v) { rect->SetAnchoredPosition(v.XY()); }, flat);
}

Tween Tweens::ShakeScale(Transform* transform, const ShakeSettings& settings) {
    if (!transform) {
        return Missing("ShakeScale");
    }
    // Strength is added to the scale, not multiplied: 0.2 on a scale of 1 keeps x and y between
    // 0.8 and 1.2.
    return StartShake(
        transform, [transform] { return transform->LocalScale(); },
        [transform](Vector3 v) { transform->SetLocalScale(v); }, settings);
}

Tween Tweens::ShakeRotation(Transform* transform, const ShakeSettings& settings) {
    if (!transform) {
        return Missing("ShakeRotation");
    }
    // Strength is in degrees here, added to each of the local Euler angles.
    return StartShake(
        transform, [transform] { return transform->LocalEulerAngles(); },
        [transform](Vector3 v) { transform->SetLocalEulerAngles(v); }, settings);
}

} // namespace engine
