#pragma once
// The data of a state-machine animator: parameters, and layers of named states, each with a clip,
// a speed, a loop flag, transitions and state behaviours. Shared read-only between animators.

#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
struct AnimatorStateInfo;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    float DefaultFloat = 0;
    int DefaultInt = 0;
    bool DefaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
struct AnimatorCondition {
    ConditionMode Mode = ConditionMode::If;
    std::string Parameter;
    float Threshold = 0;
};

// Taken, instantly, when every condition holds and (with an exit time) the state's normalized time
// has reached ExitTime. Triggers a transition tests are consumed when it is taken.
struct AnimatorTransition {
    std::string Destination; // state name on the same layer
    bool HasExitTime = false;
    float ExitTime = 1;
    std::vector<AnimatorCondition> Conditions;
};

// Code attached to a state: told when the animator enters, updates and leaves it. Each animator
// gets its own copies (Clone) of the controller's behaviours.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

// Clone through the copy constructor: class MyBehaviour : public StateBehaviour<MyBehaviour> {...}.
template <class Derived> class StateBehaviour : public StateMachineBehaviour {
public:
    std::unique_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

struct AnimatorStateData {
    std::string Name;
    ClipPtr Clip; // may be empty: the state then lasts one second and shows nothing
    float Speed = 1;
    bool Loop = false; // also looping when the clip loops
    std::vector<AnimatorTransition> Transitions;
    std::vector<std::shared_ptr<const StateMachineBehaviour>> Behaviours;

    float Length() const { return Clip ? Clip->Duration() : 1.0f; }
    bool Loops() const { return Loop || (Clip && Clip->IsLooping()); }
};

struct AnimatorLayerData {
    std::string Name = "Base Layer";
    float DefaultWeight = 1; // the first layer always counts fully
    std::vector<AnimatorStateData> States;
    std::string DefaultState; // empty: the first state
    std::vector<AnimatorTransition> AnyStateTransitions;

    int FindState(std::string_view name) const;
    int FindState(int hash) const;
    int DefaultStateIndex() const;
};

struct AnimatorController {
    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayerData> Layers;

    // The distinct clips of every state, in layer and state order.
    std::vector<ClipPtr> AnimationClips() const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace engine
