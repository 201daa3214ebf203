/*
 * Answers lookups on the shared controller data by linear search, returning the first match in
 * list order, so a duplicate name hides later ones.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine {

int AnimatorLayerData::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i) {
        if (States[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Accepts the hash of "Idle" as well as of "Base Layer.Idle". Hashes are computed on each call, so
// the cost grows with the number of states.
int AnimatorLayerData::FindState(int hash) const {
    for (size_t i = 0; i < States.size(); ++i) {
        if (Animator::StringToHash(States[i].Name) == hash ||
            Animator::StringToHash(Name + "." + States[i].Name) == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An unknown default name falls back to the first state; -1 means the layer has no states.
int AnimatorLayerData::DefaultStateIndex() const {
    if (States.empty()) {
        return -1;
    }
    if (DefaultState.empty()) {
        return 0;
    }
    const int found = FindState(DefaultState);
    return found >= 0 ? found : 0;
}

std::vector<ClipPtr> AnimatorController::AnimationClips() const {
    std::vector<ClipPtr> clips;
    for (const AnimatorLayerData& layer : Layers) {
        for (const AnimatorStateData& state : layer.States) {
            // Compares pointers, so two equal clips held as separate objects are both listed.
            if (state.Clip && std::find(clips.begin(), clips.end(), state.Clip) == clips.end()) {
                clips.push_back(state.Clip);
            }
        }
    }
    return clips;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& parameter : Parameters) {
        if (parameter.Name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

} // namespace engine
