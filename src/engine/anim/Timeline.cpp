/*
 * Keeps time for timeline assets and answers questions about their clips. Play, Pause, Resume and
 * Stop move the player between three states, and AdvanceAnimation adds to the time only while it
 * is Playing. When the time reaches the asset's duration, the wrap mode decides whether the player
 * stops, holds or loops. OnEnable and OnDisable start and stop the animating, so a disabled player
 * keeps neither state nor time.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

double TimelineAsset::Duration() const {
    double end = 0;
    for (const TimelineBinding& binding : Outputs) {
        if (!binding.Track) {
            continue;
        }
        for (const TimelineClip& clip : binding.Track->Clips) {
            // Clips may overlap across tracks, so the latest end counts: 0 + 5 and 2 + 1 give 5,
            // not 3.
            end = std::max(end, clip.Start + clip.Duration);
        }
    }
    return end;
}

std::vector<std::string> TimelineAsset::CameraShotKeys() const {
    std::vector<std::string> keys;
    for (const TimelineBinding& binding : Outputs) {
        if (!binding.Track) {
            continue;
        }
        for (const TimelineClip& clip : binding.Track->Clips) {
            if (clip.Kind == TimelineClipKind::CameraShot && !clip.ViewTemplateKey.empty()) {
                keys.push_back(clip.ViewTemplateKey);
            }
        }
    }
    return keys;
}

// Copies the settings only: the copy starts stopped at time 0, without the other's Stopped
// handlers.
TimelinePlayer::TimelinePlayer(const TimelinePlayer& other)
    : Component(other), AnimationSystem::Client(other), Asset(other.Asset), PlayOnAwake(other.PlayOnAwake),
      Wrap(other.Wrap), UpdateMode(other.UpdateMode) {}

TimelinePlayer::~TimelinePlayer() {
    StopAnimating();
}

void TimelinePlayer::Play() {
    if (_state == TimelineState::Paused) {
        _state = TimelineState::Playing;
        return;
    }
    _time = 0;
    _state = TimelineState::Playing;
}

void TimelinePlayer::Pause() {
    if (_state == TimelineState::Playing) {
        _state = TimelineState::Paused;
    }
}

void TimelinePlayer::Resume() {
    if (_state == TimelineState::Paused) {
        _state = TimelineState::Playing;
    }
}

void TimelinePlayer::Stop() {
    const bool wasRunning = _state != TimelineState::Stopped;
    _state = TimelineState::Stopped;
    _time = 0;
    // The state and time are reset first, so a handler may call Play again.
    if (wasRunning) {
        Stopped.Invoke(*this);
    }
}

void TimelinePlayer::AdvanceAnimation(float scaled, float unscaled) {
    if (_state != TimelineState::Playing) {
        return;
    }
    _time += UpdateMode == AnimationUpdate::Unscaled ? unscaled : scaled;
    const double duration = Duration();
    if (_time < duration) {
        return;
    }
    switch (Wrap) {
    case TimelineWrap::None:
        Stop();
        break;
    case TimelineWrap::Hold:
        _time = duration;
        break;
    case TimelineWrap::Loop:
        // fmod keeps the overshoot: 5.25 in a timeline of 5 goes on at 0.25. A zero duration would
        // give NaN.
        _time = duration > 0 ? std::fmod(_time, duration) : 0.0;
        break;
    }
}

void TimelinePlayer::OnEnable() {
    StartAnimating();
    if (PlayOnAwake && Asset) {
        Play();
    }
}

// Resets directly rather than through Stop, so disabling does not raise Stopped.
void TimelinePlayer::OnDisable() {
    StopAnimating();
    if (_state != TimelineState::Stopped) {
        _state = TimelineState::Stopped;
        _time = 0;
    }
}

} // namespace engine
