#pragma once
// Animation clips as data: a name, a length, a wrap mode, curves on properties of named nodes of the
// animated tree and timed events. Clips are shared read-only between players (ClipPtr).

#include "engine/anim/AnimationCurve.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class WrapMode {
    Default = 0, // the player's own wrap mode (Once unless set)
    Once = 1,    // stops at the end: the state is disabled and rewound
    Loop = 2,
    PingPong = 4,
    ClampForever = 8, // holds the last frame and keeps playing; normalized time grows past 1
};

// The animatable properties: rect, position, scale, rotation, colour and alpha, active flag.
enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    ColorR, // the node's Graphic
    ColorG,
    ColorB,
    ColorA,
    GroupAlpha, // the node's CanvasGroup
    Active,     // the node's active flag: on from 0.5
};

// Property names as data files spell them ("anchoredPosition.x", "color.a", "alpha", "active").
std::string_view PropertyName(AnimatedProperty property);
bool PropertyFromName(std::string_view name, AnimatedProperty& property);

struct ClipCurve {
    std::string Path; // node path from the animated root, "" for the root itself
    AnimatedProperty Property = AnimatedProperty::LocalPositionX;
    AnimationCurve Curve;
};

struct AnimationEvent {
    float Time = 0;
    std::string FunctionName;
    std::string StringParameter;
    float FloatParameter = 0;
    int IntParameter = 0;
};

struct AnimationClip {
    std::string Name;
    float Length = 0; // seconds; 0: the time of the last key or event
    WrapMode Wrap = WrapMode::Default;
    std::vector<ClipCurve> Curves;
    std::vector<AnimationEvent> Events; // in any order

    // Length, or the time of the last key or event when Length is 0.
    float Duration() const;
    bool IsLooping() const { return Wrap == WrapMode::Loop || Wrap == WrapMode::PingPong; }

    // Writes every curve's value at `time` (clamped to the curves' own keys) onto the nodes of `root`'s
    // tree; with weight below 1 each property moves that fraction from its current value. Curves whose
    // node or component is missing are skipped.
    void SampleOnto(SceneObject& root, float time, float weight = 1.0f) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine
