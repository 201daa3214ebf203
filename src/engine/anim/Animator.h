#pragma once
// The state-machine animator: per layer one current state whose normalized time grows by
// (seconds x speed x state speed) / clip length each frame, past 1 for every state (the clip itself
// holds its last frame unless it loops). Play requests and transitions take effect at the animator's
// next update: the frame's animation phase, or Update(delta) called directly (Update(0) applies a
// Play at once without moving time). Entering a state tells its behaviours (OnStateEnter).
//
// Deactivating the animator resets it (states back to the defaults, parameters to their default
// values) unless KeepStateOnDisable is set; a Play asked for while it is inactive still applies.

#include "engine/Component.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string Name; // the state's name ("" when there is none)
    std::string LayerName;
    int ShortNameHash = 0; // StringToHash(Name)
    int FullPathHash = 0;  // StringToHash(LayerName + "." + Name)
    float NormalizedTime = 0;
    float Length = 0; // seconds of one pass
    float Speed = 1;
    bool Loop = false;

    // The short name or the full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const;
};

class Animator : public Component, public AnimationSystem::Client {
public:
    // Sentinel for Play: keep the time when the state already plays, else start at 0.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    // ---- data ----------------------------------------------------------------------------------
    AnimatorControllerPtr Controller; // the runtime controller
    AnimationUpdate UpdateMode = AnimationUpdate::Scaled;
    float Speed = 1;
    bool KeepStateOnDisable = false;

    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    // A stable hash of a state or parameter name.
    static int StringToHash(std::string_view name);

    // Plays `state` on `layer` (-1: the first layer that has it) from `normalizedTime`.
    // A state no layer has logs a warning and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = KeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = KeepTime);
    // Applies pending Plays, moves time by `delta` seconds (times the speeds), takes transitions and
    // writes the clips onto the tree.
    void Update(float delta);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;
    // On layer 0.
    bool HasState(std::string_view state) const;

    // ---- parameters: a missing name or a wrong type logs a warning and does nothing ---------------
    bool HasParameter(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // ---- layers --------------------------------------------------------------------------------
    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const; // -1 when absent
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // The controller's clips (empty without a controller).
    std::vector<ClipPtr> AnimationClips() const;
    // States back to the defaults at time 0, parameters to their defaults, pending Plays dropped.
    void Rebind();

    void AdvanceAnimation(float scaled, float unscaled) override;

protected:
    using Component::Update;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float Float = 0;
        int Int = 0;
        bool Bool = false;
    };
    struct LayerState {
        int State = -1;            // index into the layer's states
        double NormalizedTime = 0; // double: long loops keep their precision
        float Weight = 1;
        bool Entered = false; // OnStateEnter delivered for the current state
        int PendingState = -1;
        float PendingTime = KeepTime;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> Behaviours; // per state, made on demand
    };

    bool EnsureLayers() const;
    void ResetLayers(bool keepPending) const;
    ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, const char* operation);
    const ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const;
    void Enter(int layerIndex, int state, double normalizedTime);
    void Exit(int layerIndex);
    bool TryTransitions(int layerIndex, const std::vector<AnimatorTransition>& transitions);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    std::vector<std::unique_ptr<StateMachineBehaviour>>& BehavioursOf(int layerIndex, int state);
    float ClipTime(const AnimatorStateData& state, double normalizedTime) const;

    // Built lazily for the controller they belong to (a new controller rebuilds them).
    mutable AnimatorControllerPtr _built;
    mutable std::vector<LayerState> _layers;
    mutable std::vector<ParameterValue> _parameters; // in the controller's order
    bool _resetOnEnable = false;
};

} // namespace engine
