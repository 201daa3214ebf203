/*
 * Places, searches, layers and animates scene objects through static helpers that keep no state
 * between calls. Component overloads find the owner with OwnerOf and forward to the object
 * overloads. Rotation changes that cannot be written directly as angles go through matrices and
 * are read back by EulerOf. Layer names and numbers are checked first, and ApplyLayer does the
 * writing. Play is a coroutine that follows its player across frames.
 */
#include "app/TransformExtensions.h"

#include "app/RenderLayer.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Covers a null node and a node without a Transform with one null answer, so callers need a single
// test.
engine::Transform* TransformOf(engine::SceneObject* node) {
    return node ? node->GetComponent<engine::Transform>() : nullptr;
}

// Element at `row`, `column` of the rotation part (the matrix is column-major).
float At(const engine::Matrix4x4& m, int row, int column) {
    return m.m[column][row];
}

// Euler degrees of a pure rotation matrix R = Ry * Rx * Rz, the order Matrix4x4::RotateEuler builds.
engine::Vector3 EulerOf(const engine::Matrix4x4& r) {
    // Row 1, column 2 of Ry * Rx * Rz is -sin(x). Rounding can push it slightly past 1, where asin
    // would give NaN, hence the clamp.
    const float sinX = std::clamp(-At(r, 1, 2), -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    // Away from the poles cos(x) is positive and is a common factor of both atan2 arguments, so it
    // cancels out. The limit 0.99999 is reached at about 89.74 degrees of pitch; beyond it these
    // elements are too close to 0 to give a stable angle.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(At(r, 0, 2), At(r, 2, 2));
        z = std::atan2(At(r, 1, 0), At(r, 1, 1));
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all into y.
        y = std::atan2(-At(r, 2, 0), At(r, 0, 0));
    }
    return {x * engine::Mathf::Rad2Deg, y * engine::Mathf::Rad2Deg, z * engine::Mathf::Rad2Deg};
}

// The rotation part of an affine matrix, each axis scaled back to length 1.
engine::Matrix4x4 RotationOf(const engine::Matrix4x4& m) {
    engine::Matrix4x4 r;
    for (int column = 0; column < 3; ++column) {
        // A column is one axis, and its length is the scale along it: (0, 2, 0) has length 2 and
        // becomes (0, 1, 0). An axis scaled to 0 has no direction left, so the identity's column
        // stands in and the division by 0 is avoided.
        const float length = std::sqrt(m.m[column][0] * m.m[column][0] + m.m[column][1] * m.m[column][1] +
                                       m.m[column][2] * m.m[column][2]);
        for (int row = 0; row < 3; ++row) {
            r.m[column][row] = length > 0 ? m.m[column][row] / length : (row == column ? 1.0f : 0.0f);
        }
    }
    return r;
}

// Swaps rows and columns of the rotation part. For a pure rotation this is the inverse, so the
// input must have its scale removed first, as RotationOf does.
engine::Matrix4x4 Transposed(const engine::Matrix4x4& m) {
    engine::Matrix4x4 t;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            t.m[column][row] = m.m[row][column];
        }
    }
    return t;
}

engine::SceneObject* OwnerOf(const engine::Component* component) {
    return component ? component->Owner() : nullptr;
}

// With 32 layers, 0 and 31 pass, while -1 and 32 are logged and refused.
bool ValidLayer(int layer) {
    if (layer < 0 || layer >= RenderLayer::LayerCount) {
        engine::Log::Error(fmt::format("A layer number is 0 to {}: {}", RenderLayer::LayerCount - 1, layer));
        return false;
    }
    return true;
}

// A negative answer means an unknown name. Callers must test for >= 0, because 0 is a valid layer.
int LayerNamed(std::string_view layerName) {
    const int layer = RenderLayer::NameToLayer(layerName);
    if (layer < 0) {
        engine::Log::Error(fmt::format("No layer named '{}'", layerName));
    }
    return layer;
}

// Expects a non-null object and a layer already checked by the caller. Objects without a
// RenderLayer get one, so a recursive call leaves the component on every descendant.
void ApplyLayer(engine::SceneObject* object, int layer, bool recursive) {
    object->GetOrAddComponent<RenderLayer>()->Layer = layer;
    if (recursive) {
        for (int i = 0; i < object->ChildCount(); ++i) {
            ApplyLayer(object->Child(i), layer, true);
        }
    }
}

// The state's wrap mode, else its clip's, else the player's.
bool IsLooping(const engine::Animation& player, const engine::AnimationState& state) {
    // Default means "ask the next level". If the state, clip and player all say Default, the clip
    // counts as not looping.
    engine::WrapMode wrap = state.Wrap();
    if (wrap == engine::WrapMode::Default && state.Clip()) {
        wrap = state.Clip()->Wrap;
    }
    if (wrap == engine::WrapMode::Default) {
        wrap = player.Wrap;
    }
    return wrap == engine::WrapMode::Loop || wrap == engine::WrapMode::PingPong;
}

} // namespace

void TransformExtensions::RotateAroundY(engine::SceneObject* node, float angle) {
    if (engine::Transform* t = TransformOf(node)) {
        // Multiplying on the right turns about the node's own Y axis; on the left it would turn
        // about the parent's. From (0, 30, 0), an angle of 45 gives (0, 75, 0). For a tilted node
        // all three angles may change, so adding to y alone would not do.
        const engine::Matrix4x4 rotated =
            engine::Matrix4x4::RotateEuler(t->LocalEulerAngles()) * engine::Matrix4x4::RotateEuler({0, angle, 0});
        t->SetLocalEulerAngles(EulerOf(rotated));
    }
}

void TransformExtensions::ResetPosition(engine::SceneObject* node) {
    if (engine::Transform* t = TransformOf(node)) {
        t->SetPosition({0, 0, 0});
    }
}

void TransformExtensions::ResetLocalPosition(engine::SceneObject* node) {
    if (engine::Transform* t = TransformOf(node)) {
        t->SetLocalPosition({0, 0, 0});
    }
}

void TransformExtensions::ResetRotation(engine::SceneObject* node) {
    engine::Transform* t = TransformOf(node);
    if (!t) {
        return;
    }
    // World rotation is the parent's times the local one, so the local one must be the parent's
    // inverse. Under a parent turned 90 degrees about Y, the node gets a local Y of -90. Without a
    // parent, local and world are the same.
    const engine::Transform* parent = t->ParentTransform();
    if (!parent) {
        t->SetLocalEulerAngles({0, 0, 0});
        return;
    }
    // The local rotation that undoes the parent's world rotation.
    t->SetLocalEulerAngles(EulerOf(Transposed(RotationOf(parent->LocalToWorld()))));
}

void TransformExtensions::ResetLocalRotation(engine::SceneObject* node) {
    if (engine::Transform* t = TransformOf(node)) {
        t->SetLocalEulerAngles({0, 0, 0});
    }
}

void TransformExtensions::ResetScale(engine::SceneObject* node) {
    if (engine::Transform* t = TransformOf(node)) {
        t->SetLocalScale(engine::Vector3::One());
    }
}

void TransformExtensions::ResetLocal(engine::SceneObject* node) {
    ResetLocalRotation(node);
    ResetLocalPosition(node);
    ResetScale(node);
}

// Rotation and position are reset in world space but scale only locally: under a parent scaled by
// 2 the object still shows at twice its size.
void TransformExtensions::Reset(engine::SceneObject* node) {
    ResetRotation(node);
    ResetPosition(node);
    ResetScale(node);
}

engine::SceneObject* TransformExtensions::GetChild(engine::SceneObject* node, std::string_view strName) {
    if (!node) {
        return nullptr;
    }
    if (node->Name() == strName) {
        return node;
    }
    // A match deep in the first child's subtree wins over a direct second child of the same name.
    for (int i = 0; i < node->ChildCount(); ++i) {
        if (engine::SceneObject* found = GetChild(node->Child(i), strName)) {
            return found;
        }
    }
    return nullptr;
}

engine::SceneObject* TransformExtensions::GetChild(const engine::Component* node, std::string_view strName) {
    return GetChild(OwnerOf(node), strName);
}

void TransformExtensions::SetLayer(engine::SceneObject* object, std::string_view layerName) {
    if (!object) {
        return;
    }
    if (const int layer = LayerNamed(layerName); layer >= 0) {
        ApplyLayer(object, layer, false);
    }
}

void TransformExtensions::SetLayer(const engine::Component* component, std::string_view layerName) {
    SetLayer(OwnerOf(component), layerName);
}

void TransformExtensions::SetLayerRecursively(engine::SceneObject* object, int layer) {
    if (object && ValidLayer(layer)) {
        ApplyLayer(object, layer, true);
    }
}

void TransformExtensions::SetLayerRecursively(engine::SceneObject* object, std::string_view layerName) {
    if (!object) {
        return;
    }
    if (const int layer = LayerNamed(layerName); layer >= 0) {
        ApplyLayer(object, layer, true);
    }
}

void TransformExtensions::SetLayerRecursively(const engine::Component* component, int layer) {
    SetLayerRecursively(OwnerOf(component), layer);
}

void TransformExtensions::SetLayerRecursively(const engine::Component* component, std::string_view layerName) {
    SetLayerRecursively(OwnerOf(component), layerName);
}

bool TransformExtensions::HasParameter(const engine::Animator* animator, std::string_view paramName) {
    return animator && animator->HasParameter(paramName);
}

bool TransformExtensions::HasState(const engine::Animator* animator, std::string_view stateName) {
    return animator && animator->HasState(stateName);
}

engine::Routine TransformExtensions::Play(engine::Animation* animation, std::string clipName, bool useTimeScale,
                                          std::function<void()> onComplete) {
    // A clip that cannot be started ends the routine here, and onComplete is not called.
    if (!animation || !animation->Play(clipName)) {
        co_return;
    }
    if (useTimeScale) {
        co_return;
    }
    // The player may be destroyed while the routine waits, so it is held by a Ref and tested after
    // each wait.
    engine::Ref<engine::Animation> player(animation);
    float progress = 0;
    while (true) {
        co_await engine::EndOfFrame();
        // Looked up again each frame, since the player or its state may be gone by then.
        engine::AnimationState* state = player ? player->State(clipName) : nullptr;
        if (!state) {
            co_return;
        }
        const float length = state->Length();
        progress += engine::Time::UnscaledDeltaTime();
        // The position is computed from the summed real time: 0.5 s into a 2 s clip sets 0.25. A
        // clip of length 0 goes straight to its end, and the check below is then true on the first
        // frame.
        state->SetNormalizedTime(length > 0 ? progress / length : 1.0f);
        player->Sample();
        if (progress >= length) {
            if (IsLooping(*player, *state)) {
                // Time past the end is dropped: reaching 2.1 s in a 2 s clip restarts at 0, not at
                // 0.1.
                progress = 0;
            } else {
                player->Stop(clipName);
                break;
            }
        }
    }
    co_await engine::NextFrame();
    // The player must survive this last frame too, or the callback is skipped.
    if (player && onComplete) {
        onComplete();
    }
}
