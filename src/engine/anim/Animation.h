#pragma once
// The clip-list player: named clips, each with a playback state; one clip plays at a time.
//
// Play(name) stops every other clip and plays this one; a clip that is already playing goes on from
// where it is. A playing state advances by the frame's scaled time (or real time, with
// AnimationUpdate::Unscaled) in the animation phase of the frame, and its clip is written onto the
// player's tree. When a Once clip reaches its length, that last frame is shown and the state stops:
// it is disabled and rewound to 0, and IsPlaying turns false. Loop, PingPong and ClampForever states
// keep playing, their normalized time growing past 1. Deactivating the player stops every clip.
// With PlayAutomatically the default clip starts in the first animation phase after the player is
// enabled, unless something was played or stopped first.

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimationUpdate { Scaled, Unscaled };

class AnimationState {
public:
    AnimationState(std::string name, ClipPtr clip) : _name(std::move(name)), _clip(std::move(clip)) {}

    const std::string& Name() const { return _name; }
    const ClipPtr& Clip() const { return _clip; }
    // Seconds of the clip (its Duration).
    float Length() const { return _clip ? _clip->Duration() : 0.0f; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Seconds since the start; grows past Length for clips that keep playing.
    float Time() const { return _time; }
    void SetTime(float seconds);
    // Time / Length (0 for a clip without length).
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }
    // The state's wrap mode (the clip's unless set).
    WrapMode Wrap() const { return _wrap; }
    void SetWrap(WrapMode wrap) { _wrap = wrap; }

private:
    friend class Animation;
    std::string _name;
    ClipPtr _clip;
    bool _enabled = false;
    float _time = 0;
    float _speed = 1;
    float _weight = 1;
    WrapMode _wrap = WrapMode::Default;
    bool _eventsFromStart = false; // fire events at exactly the current time on the next advance
};

class Animation : public Component, public AnimationSystem::Client {
public:
    // ---- data (view templates fill these) --------------------------------------------------------
    ClipPtr DefaultClip; // played by Play() and automatically; added as a state when missing
    bool PlayAutomatically = true;
    WrapMode Wrap = WrapMode::Default; // for clips whose own mode is Default (Once when Default too)
    AnimationUpdate UpdateMode = AnimationUpdate::Scaled;

    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;

    // Adds `clip` under `name` (a state of that name gets the new clip, rewound and stopped).
    void AddClip(ClipPtr clip, std::string name);
    void AddClip(ClipPtr clip);
    void RemoveClip(std::string_view name);
    int ClipCount() const { return static_cast<int>(_states.size()); }
    ClipPtr GetClip(std::string_view name) const;
    // The state of the clip of that name; null when there is none.
    AnimationState* State(std::string_view name);
    const AnimationState* State(std::string_view name) const;
    std::vector<std::string> ClipNames() const;

    // Plays the default clip; false when there is none.
    bool Play();
    // False (with a warning) when there is no clip of that name.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    // Back to time 0, playing or not.
    void Rewind();
    void Rewind(std::string_view name);
    // Whether any clip plays.
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Writes every playing clip at its current time onto the tree now.
    void Sample();

    void AdvanceAnimation(float scaled, float unscaled) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PendingEvent {
        ClipPtr Clip;
        AnimationEvent Event;
    };
    AnimationState* EnsureDefaultState();
    void StopState(AnimationState& state);
    WrapMode EffectiveWrap(const AnimationState& state) const;
    void SampleState(AnimationState& state, float time);
    // The clip time shown for the state's time under its wrap mode.
    float SampleTime(const AnimationState& state) const;

    std::vector<std::unique_ptr<AnimationState>> _states;
    bool _autoPlayPending = false;
};

} // namespace engine
