/*
 * Collects small helpers for curves, scene objects and animation waits. The scene helpers accept
 * null and turn it into a no-op or a logged miss, so callers need not test first. The three
 * WaitAnimation coroutines share one pattern: check the player and clip, start playing, wait frame
 * by frame through a weak handle, then run the callback. An early co_return skips the callback, so
 * code that must run in every case cannot rely on it.
 */
#include "app/Util.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

namespace util {

engine::Vector3 CalculateLinearBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1) {
    return (1 - t) * p0 + t * p1;
}

engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    const float u = 1 - t;
    return (u * u) * p0 + (2 * u * t) * p1 + (t * t) * p2;
}

std::vector<engine::Vector3> GetLinearVecs(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, int pointCount) {
    std::vector<engine::Vector3> points;
    if (pointCount < 1) {
        return points;
    }
    points.reserve(static_cast<size_t>(pointCount));
    for (int i = 1; i <= pointCount; ++i) {
        // The casts prevent integer division, which would give 0 for every i below pointCount.
        // With pointCount 4, t runs 0.25, 0.5, 0.75, 1, and the last point is p2.
        points.push_back(
            CalculateQuadraticBezierPoint(static_cast<float>(i) / static_cast<float>(pointCount), p0, p1, p2));
    }
    return points;
}

void Show(engine::SceneObject* node, bool on) {
    if (node) {
        node->SetActive(on);
    }
}

void Show(engine::Component* component, bool on) {
    if (component) {
        component->Owner()->SetActive(on);
    }
}

void SetText(engine::Text* text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

engine::SceneObject* Find(const engine::SceneObject* target, std::string_view path, bool isIgnoreNullLog) {
    engine::SceneObject* found = target ? target->Find(path) : nullptr;
    if (!found && !isIgnoreNullLog) {
        engine::Log::Error("Find fail: " + std::string(path), target);
    }
    return found;
}

engine::Routine WaitAnimation(engine::Animation* animation, std::string name, std::function<void()> cbFinish) {
    if (!animation) {
        engine::Log::Error("애니메이션 is null");
        co_return;
    }
    if (!animation->GetClip(name)) {
        engine::Log::Error("애니메이션 없음! : " + name, animation);
        co_return;
    }
    // The raw pointer must not be used after a suspension, since the object may be destroyed
    // meanwhile; the handle is tested after each wait instead.
    engine::Ref<engine::Animation> player(animation);
    player->Play(name);
    while (true) {
        co_await engine::EndOfFrame();
        if (!player) {
            co_return;
        }
        // Looked up again each frame, because the state may be gone by then; a missing state
        // counts as finished and still leads to the callback.
        const engine::AnimationState* state = player->State(name);
        if (!state || state->NormalizedTime() >= 1 || !state->Enabled()) {
            break;
        }
    }
    if (cbFinish) {
        cbFinish();
    }
}

namespace {

engine::ClipPtr FindControllerClip(const engine::Animator& animator, std::string_view name) {
    for (const engine::ClipPtr& clip : animator.AnimationClips()) {
        // Empty slots are skipped, and the first exact name match wins.
        if (clip && clip->Name == name) {
            return clip;
        }
    }
    return nullptr;
}

} // namespace

engine::Routine WaitAnimation(engine::Animator* animator, std::string name, std::function<void()> cbFinish) {
    if (!animator) {
        co_return;
    }
    if (!FindControllerClip(*animator, name)) {
        engine::Log::Error("Not Found AniClip! : " + name, animator);
        co_return;
    }
    engine::Ref<engine::Animator> player(animator);
    player->Play(name, -1, 0);
    // Advances no time, but evaluates the animator at once after Play. If the first check still
    // saw the previous state, IsName would fail and the callback would run too early.
    player->Update(0);
    while (true) {
        co_await engine::EndOfFrame();
        if (!player) {
            co_return;
        }
        const engine::AnimatorStateInfo info = player->GetCurrentAnimatorStateInfo(0);
        // Leaving the state by a transition or another Play also ends the wait, and the callback
        // still runs.
        if (info.NormalizedTime >= 1 || !info.IsName(name)) {
            break;
        }
    }
    if (cbFinish) {
        cbFinish();
    }
}

engine::Routine WaitAnimation(engine::Animator* animator, std::string name, int layer, std::function<void()> cbFinish) {
    if (!animator) {
        co_return;
    }
    const engine::ClipPtr clip = FindControllerClip(*animator, name);
    if (!clip) {
        engine::Log::Error("Not Found AniClip! : " + name, animator);
        co_return;
    }
    engine::Ref<engine::Animator> player(animator);
    player->Play(name, layer, 0);
    // This form counts time against the clip length and never looks at the animator's state, so
    // interrupting the state does not shorten the wait. A zero-length clip calls back without
    // waiting.
    const float length = clip->Duration();
    float elapsed = 0;
    while (elapsed < length) {
        co_await engine::NextFrame();
        if (!player) {
            co_return;
        }
        // With a length of 0.5 and frames of 0.2, elapsed goes 0.2, 0.4, 0.6 and the callback runs
        // after the third frame. While the delta is 0, the wait does not advance.
        elapsed += engine::Time::DeltaTime();
    }
    if (cbFinish) {
        cbFinish();
    }
}

} // namespace util
