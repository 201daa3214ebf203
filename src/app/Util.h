#pragma once
// Frame utilities shared by every screen.

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Animator;
class Text;
} // namespace engine

namespace util {

// (1 - t)·p0 + t·p1
engine::Vector3 CalculateLinearBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1);
// (1 - t)²·p0 + 2t(1 - t)·p1 + t²·p2
engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
// pointCount points of the quadratic curve at t = 1/n, 2/n, ..., 1 (n = pointCount): the start point is left
// out, p2 is the last; empty when pointCount < 1.
std::vector<engine::Vector3> GetLinearVecs(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, int pointCount);

// Sets node's own active flag; nothing without node.
void Show(engine::SceneObject* node, bool on);
// The same on the node that carries component.
void Show(engine::Component* component, bool on);
// Sets text's text; nothing without text.
void SetText(engine::Text* text, std::string value);

// The descendant of target at path (names joined by "/"); nothing, with the error "Find fail: <path>" unless
// isIgnoreNullLog, when it (or target) is missing.
engine::SceneObject* Find(const engine::SceneObject* target, std::string_view path, bool isIgnoreNullLog = false);

// The T component of val; nothing, logged ("val is Null", "GetComponent return null."), on a miss.
template <class T> T* GetComponent(const engine::SceneObject* val) {
    if (!val) {
        engine::Log::Error("val is Null");
        return nullptr;
    }
    T* component = val->GetComponent<T>();
    if (!component) {
        engine::Log::Error("GetComponent return null.", val);
    }
    return component;
}

// The T component of val's descendant at path ("" is val); nothing on a miss, logged ("val is Null",
// "trTarget is Null", "GetComponent return null.") unless isIgnoreLog.
template <class T> T* GetComponent(const engine::SceneObject* val, std::string_view path, bool isIgnoreLog = false) {
    if (!val) {
        if (!isIgnoreLog) {
            engine::Log::Error("val is Null");
        }
        return nullptr;
    }
    const engine::SceneObject* target = val->Find(path);
    if (!target) {
        if (!isIgnoreLog) {
            engine::Log::Error("trTarget is Null", val);
        }
        return nullptr;
    }
    T* component = target->GetComponent<T>();
    if (!component && !isIgnoreLog) {
        engine::Log::Error("GetComponent return null.", target);
    }
    return component;
}

// Every T component of val's descendant at path; empty, logged ("val is Null", "trTarget is Null",
// "GetComponents return null."), on a miss.
template <class T> std::vector<T*> GetComponents(const engine::SceneObject* val, std::string_view path) {
    if (!val) {
        engine::Log::Error("val is Null");
        return {};
    }
    const engine::SceneObject* target = val->Find(path);
    if (!target) {
        engine::Log::Error("trTarget is Null", val);
        return {};
    }
    std::vector<T*> components = target->GetComponents<T>();
    if (components.empty()) {
        engine::Log::Error("GetComponents return null.", target);
    }
    return components;
}

// The T component of go, added when missing; nothing without go.
template <class T> T* GetOrAddComponent(engine::SceneObject* go) {
    return go ? go->GetOrAddComponent<T>() : nullptr;
}

// The same on go's descendant at path; nothing (silently) when go or the path is missing.
template <class T> T* GetOrAddComponent(engine::SceneObject* go, std::string_view path) {
    engine::SceneObject* target = go ? go->Find(path) : nullptr;
    return target ? target->GetOrAddComponent<T>() : nullptr;
}

// Plays the clip `name` and, once its state is gone, disabled or at normalized time 1 (tested at the end of each
// frame), calls cbFinish. Without the player ("애니메이션 is null") or the clip ("애니메이션 없음! : <name>") it
// logs an error and ends without calling cbFinish. The player is held weakly: its destruction ends the wait without a
// call.
engine::Routine WaitAnimation(engine::Animation* animation, std::string name, std::function<void()> cbFinish);
// Plays the state `name` from the start and calls cbFinish at the end of the first frame in which layer 0's current
// state has reached normalized time 1 or is no longer `name`. Without the animator it ends silently; without a
// controller clip named `name` it logs "Not Found AniClip! : <name>" and ends; neither calls cbFinish, nor does
// the animator's destruction while waiting.
engine::Routine WaitAnimation(engine::Animator* animator, std::string name, std::function<void()> cbFinish);
// Plays the state `name` on `layer` from the start and calls cbFinish once the scaled time counted frame by frame
// reaches the length of the controller clip `name`. Misses as in the form above.
engine::Routine WaitAnimation(engine::Animator* animator, std::string name, int layer, std::function<void()> cbFinish);

} // namespace util
