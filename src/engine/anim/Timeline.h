#pragma once
// Timelines as data, and a player for them. A timeline asset lists output bindings; a binding whose
// source is a track holds that track's clips in order; a camera-shot clip names the view template
// that its shot shows. The player only keeps time (no tracks are evaluated).

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TimelineClipKind { Generic, CameraShot };

struct TimelineClip {
    std::string DisplayName;
    double Start = 0;
    double Duration = 0;
    TimelineClipKind Kind = TimelineClipKind::Generic;
    std::string ViewTemplateKey; // camera shots: the view template the shot shows
};

struct TimelineTrack {
    std::string Name;
    std::vector<TimelineClip> Clips; // in clip order
};

struct TimelineBinding {
    std::string StreamName;
    std::shared_ptr<const TimelineTrack> Track; // null when the source is not a track
};

struct TimelineAsset {
    std::string Name;
    std::vector<TimelineBinding> Outputs;

    // The end of the last clip.
    double Duration() const;
    // View template keys of the camera shots, binding by binding and clip by clip ("" keys skipped).
    std::vector<std::string> CameraShotKeys() const;
};

using TimelineAssetPtr = std::shared_ptr<const TimelineAsset>;

enum class TimelineWrap {
    None, // stops at the end
    Hold, // stays at the end, still playing
    Loop
};

enum class TimelineState { Stopped, Playing, Paused };

class TimelinePlayer : public Component, public AnimationSystem::Client {
public:
    TimelineAssetPtr Asset;
    bool PlayOnAwake = true;
    TimelineWrap Wrap = TimelineWrap::None;
    AnimationUpdate UpdateMode = AnimationUpdate::Scaled;

    TimelinePlayer() = default;
    TimelinePlayer(const TimelinePlayer& other);
    ~TimelinePlayer() override;

    // From the start unless paused (then it resumes).
    void Play();
    void Pause();
    void Resume();
    // Back to time 0, stopped; raises Stopped when it was playing or paused.
    void Stop();
    TimelineState State() const { return _state; }
    double Time() const { return _time; }
    void SetTime(double seconds) { _time = seconds < 0 ? 0 : seconds; }
    double Duration() const { return Asset ? Asset->Duration() : 0.0; }

    Event<TimelinePlayer&> Stopped;

    void AdvanceAnimation(float scaled, float unscaled) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TimelineState _state = TimelineState::Stopped;
    double _time = 0;
};

} // namespace engine
