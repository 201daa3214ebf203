#pragma once
// Extensions of a scene object's place in the hierarchy (its Transform), its render layer and its animation
// players. Placement operations act on the object's Transform; an object without one is already at the identity
// and is left alone. Null arguments do nothing and answer with nothing. Main thread only.

#include "engine/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Animation;
class Animator;
class Component;
class SceneObject;
} // namespace engine

class TransformExtensions {
public:
    // Rotates the node by `angle` degrees about its own Y axis.
    static void RotateAroundY(engine::SceneObject* node, float angle);
    // World or local position to (0, 0, 0).
    static void ResetPosition(engine::SceneObject* node);
    static void ResetLocalPosition(engine::SceneObject* node);
    // World or local rotation to the identity.
    static void ResetRotation(engine::SceneObject* node);
    static void ResetLocalRotation(engine::SceneObject* node);
    // Local scale to (1, 1, 1).
    static void ResetScale(engine::SceneObject* node);
    // Local rotation, local position, scale, in that order.
    static void ResetLocal(engine::SceneObject* node);
    // World rotation, world position, scale, in that order.
    static void Reset(engine::SceneObject* node);

    // The first node named exactly strName, depth first: the node itself, then each child's subtree in order.
    static engine::SceneObject* GetChild(engine::SceneObject* node, std::string_view strName);
    static engine::SceneObject* GetChild(const engine::Component* node, std::string_view strName);

    // The object's render layer (RenderLayer) by name or number; an unknown name or a number outside 0..31 is
    // logged and changes nothing.
    static void SetLayer(engine::SceneObject* object, std::string_view layerName);
    static void SetLayer(const engine::Component* component, std::string_view layerName);
    // The same for the object and all its descendants.
    static void SetLayerRecursively(engine::SceneObject* object, int layer);
    static void SetLayerRecursively(engine::SceneObject* object, std::string_view layerName);
    static void SetLayerRecursively(const engine::Component* component, int layer);
    static void SetLayerRecursively(const engine::Component* component, std::string_view layerName);

    static bool HasParameter(const engine::Animator* animator, std::string_view paramName);
    // Whether layer 0 has a state of that name.
    static bool HasState(const engine::Animator* animator, std::string_view stateName);

    // With useTimeScale: starts the clip in scaled time and ends at once, without calling onComplete. Without it:
    // drives the clip in real time, unaffected by the time scale: at the end of each frame the frame's real time is
    // added to the progress, the clip is set to progress / length and sampled; at the length a looping clip starts
    // again from 0 (and goes on), any other clip stops and, one frame later, onComplete runs. A missing player or
    // clip, or the player's destruction, ends it without a call.
    static engine::Routine Play(engine::Animation* animation, std::string clipName, bool useTimeScale,
                                std::function<void()> onComplete = {});
};
