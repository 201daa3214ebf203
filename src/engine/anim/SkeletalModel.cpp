/*
 * Plays named animations on tracks by keeping time only. SetAnimation, AddAnimation and the clear
 * methods edit the tracks, Step moves one entry's clock, and Advance steps the tracks and hands
 * over to queued entries. None of these edits calls listeners on the spot: they append to one
 * notice list, which Deliver sends out at the end of Advance, when the tracks are settled.
 * Listeners may therefore change tracks or destroy the model, and notices they cause wait for the
 * next delivery. EnsureInitial runs before the first set, add or advance, so the initial animation
 * cannot replace a requested one.
 */
#include "engine/anim/SkeletalModel.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const Logger AnimLog{"anim"};

std::string PathOf(const Component& c) {
    return c.Owner() ? c.Owner()->Path() : std::string();
}
} // namespace

// The result points into Animations, so it lasts only as long as this data. With duplicate names
// the first one wins.
const SkeletalAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletalAnimationData& animation : Animations) {
        if (animation.Name == name) {
            return &animation;
        }
    }
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(Skins.begin(), Skins.end(), name) != Skins.end();
}

float TrackEntry::AnimationTime() const {
    const float duration = _animation->Duration;
    // Without this, a looping zero-length animation would reach fmod with a zero divisor and give
    // NaN.
    if (duration <= 0.0f) {
        return 0.0f;
    }
    if (_loop) {
        // With duration 2, a track time of 5 gives 1 here, while a single pass holds at 2.
        return std::fmod(std::max(_trackTime, 0.0f), duration);
    }
    return std::clamp(_trackTime, 0.0f, duration);
}

// Tracks, pending notices and the current skin are not copied: the copy begins again from its own
// initial animation and skin.
SkeletalModel::SkeletalModel(const SkeletalModel& other)
    : Component(other), AnimationSystem::Client(other), Skeleton(other.Skeleton),
      InitialAnimation(other.InitialAnimation), InitialLoop(other.InitialLoop), InitialSkin(other.InitialSkin),
      TimeScale(other.TimeScale), UpdateMode(other.UpdateMode) {}

SkeletalModel::~SkeletalModel() {
    StopAnimating();
}

bool SkeletalModel::HasAnimation(std::string_view name) const {
    return Skeleton && Skeleton->FindAnimation(name) != nullptr;
}

float SkeletalModel::Duration(std::string_view name) const {
    const SkeletalAnimationData* animation = Skeleton ? Skeleton->FindAnimation(name) : nullptr;
    return animation ? animation->Duration : 0.0f;
}

SkeletalModel::Track* SkeletalModel::TrackAt(int track, bool create) {
    if (track < 0) {
        return nullptr;
    }
    if (static_cast<size_t>(track) >= _tracks.size()) {
        if (!create) {
            return nullptr;
        }
        // Growing fills the gap with empty tracks, which Advance skips, and may move the existing
        // ones, so Track pointers and references taken earlier must not be used afterwards.
        _tracks.resize(track + 1);
    }
    return &_tracks[track];
}

TrackEntryPtr SkeletalModel::MakeEntry(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) {
        AnimLog.Error(fmt::format("'{}': track {} is no track", PathOf(*this), track), this);
        return nullptr;
    }
    const SkeletalAnimationData* animation = Skeleton ? Skeleton->FindAnimation(name) : nullptr;
    if (!animation) {
        AnimLog.Error(fmt::format("'{}': animation not found: {}", PathOf(*this), name), this);
        return nullptr;
    }
    TrackEntryPtr entry(new TrackEntry(animation, track, loop, delay));
    // Sharing ownership of the data keeps the entry's animation pointer valid after the model gets
    // another Skeleton or is gone.
    entry->_keepData = Skeleton;
    return entry;
}

TrackEntryPtr SkeletalModel::SetAnimation(int track, std::string_view name, bool loop) {
    EnsureInitial();
    // The entry is made before the track is touched, so a failure changes nothing there. It also
    // rejects negative tracks, which is why TrackAt below cannot give null.
    TrackEntryPtr entry = MakeEntry(track, name, loop, 0.0f);
    if (!entry) {
        return nullptr;
    }
    Track& t = *TrackAt(track, true);
    if (t.Current) {
        _notices.push_back({Notice::End, t.Current, {}});
    }
    // Queued entries are told they ended even though they never started; the notice holds each one
    // alive until it is delivered.
    for (const TrackEntryPtr& queued : t.Queue) {
        _notices.push_back({Notice::End, queued, {}});
    }
    t.Queue.clear();
    t.Current = entry;
    t.StartDelay = 0.0f;
    return entry;
}

TrackEntryPtr SkeletalModel::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    EnsureInitial();
    Track* existing = TrackAt(track, false);
    const TrackEntryPtr last =
        existing ? (!existing->Queue.empty() ? existing->Queue.back() : existing->Current) : TrackEntryPtr{};
    // On an empty track the entry becomes current at once and waits out StartDelay there, so
    // GetCurrent already returns it during the wait.
    if (!last) {
        TrackEntryPtr entry = MakeEntry(track, name, loop, std::max(0.0f, delay));
        if (entry) {
            Track& t = *TrackAt(track, true);
            t.Current = entry;
            t.StartDelay = entry->_delay;
        }
        return entry;
    }
    // Turns a relative delay into the last entry's track time. With duration 2 and delay 0, a loop
    // at 5 gives 6, the end of its third pass; a single pass at 1 gives 2, and one at 3 gives 3,
    // so the new entry is due at once.
    if (delay <= 0.0f) {
        const float duration = last->Duration();
        if (duration > 0.0f) {
            if (last->_loop) {
                delay += duration * (1.0f + std::floor(last->_trackTime / duration));
            } else {
                delay += std::max(duration, last->_trackTime);
            }
        } else {
            delay = last->_trackTime;
        }
    }
    // A delay more negative than the pass is long is held at 0, the start of the entry before.
    TrackEntryPtr entry = MakeEntry(track, name, loop, std::max(0.0f, delay));
    if (entry) {
        TrackAt(track, true)->Queue.push_back(entry);
    }
    return entry;
}

TrackEntryPtr SkeletalModel::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) {
        return nullptr;
    }
    return _tracks[track].Current;
}

std::string SkeletalModel::AnimationName() const {
    const TrackEntryPtr current = GetCurrent(0);
    return current ? current->AnimationName() : std::string();
}

void SkeletalModel::ClearTrack(int track) {
    Track* t = TrackAt(track, false);
    if (!t) {
        return;
    }
    if (t->Current) {
        _notices.push_back({Notice::End, t->Current, {}});
    }
    for (const TrackEntryPtr& queued : t->Queue) {
        _notices.push_back({Notice::End, queued, {}});
    }
    *t = Track{};
}

void SkeletalModel::ClearTracks() {
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) {
        ClearTrack(i);
    }
}

bool SkeletalModel::SetSkin(std::string_view name) {
    if (!Skeleton || !Skeleton->HasSkin(name)) {
        AnimLog.Warning(fmt::format("'{}': skin not found: {}", PathOf(*this), name), this);
        return false;
    }
    _skin = std::string(name);
    return true;
}

void SkeletalModel::EnsureInitial() {
    if (_initialDone) {
        return;
    }
    // Set before the work below because SetAnimation calls EnsureInitial again; otherwise the two
    // would call each other without end.
    _initialDone = true;
    if (Skeleton) {
        if (!InitialSkin.empty()) {
            SetSkin(InitialSkin);
        } else if (!Skeleton->Skins.empty()) {
            _skin = Skeleton->Skins.front();
        }
    }
    if (!InitialAnimation.empty() && !GetCurrent(0)) {
        SetAnimation(0, InitialAnimation, InitialLoop);
    }
}

void SkeletalModel::Step(const TrackEntryPtr& entry, float seconds) {
    // Start is noted on the first step, not when the entry is set, so an entry with a delay
    // announces itself only after the wait.
    if (!entry->_started) {
        entry->_started = true;
        _notices.push_back({Notice::Start, entry, {}});
    }
    const float before = entry->_trackTime;
    const float after = before + seconds;
    entry->_trackTime = after;
    const float duration = entry->Duration();
    const bool fromStart = before <= 0.0f;
    // A step excludes its start and includes its end: an event at 0.5 is raised by the step from 0
    // to 0.5 and not again by the one from 0.5 to 1. From the very start, an event at 0 counts
    // too.
    auto passed = [&](float at, float lo, float hi) { return (at > lo || (fromStart && at >= lo)) && at <= hi; };
    if (duration <= 0.0f) {
        // A zero-length animation raises all its events and completes a single time, even when it
        // loops; otherwise it would complete on every step.
        if (!entry->_completedOnce) {
            entry->_completedOnce = true;
            for (const SkeletalEventData& e : entry->Animation().Events) {
                _notices.push_back({Notice::Event, entry, e});
            }
            _notices.push_back({Notice::Complete, entry, {}});
        }
        return;
    }
    if (!entry->_loop) {
        for (const SkeletalEventData& e : entry->Animation().Events) {
            if (passed(e.Time, before, std::min(after, duration))) {
                _notices.push_back({Notice::Event, entry, e});
            }
        }
        // True only for the step that crosses the end, as the track time goes on growing past the
        // duration.
        if (before < duration && after >= duration) {
            _notices.push_back({Notice::Complete, entry, {}});
        }
        return;
    }
    // Looping: each pass raises its events and its completion (bounded for very long steps).
    const double firstPass = std::floor(before / duration);
    // Example: with duration 2, a step from 1.5 to 4.5 begins in pass 0 and crosses two ends, at 2
    // and 4, so passes is 2 and two completions are raised.
    const int passes = static_cast<int>(std::min(std::floor(after / duration) - firstPass, 64.0));
    for (int p = 0; p <= passes; ++p) {
        const double base = (firstPass + p) * duration;
        for (const SkeletalEventData& e : entry->Animation().Events) {
            if (passed(static_cast<float>(base + e.Time), before, after)) {
                _notices.push_back({Notice::Event, entry, e});
            }
        }
        // The first round is the pass already under way; each further round means one more end was
        // crossed.
        if (p > 0) {
            _notices.push_back({Notice::Complete, entry, {}});
        }
    }
}

void SkeletalModel::Advance(float seconds) {
    EnsureInitial();
    const float delta = seconds * TimeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        Track& track = _tracks[i];
        if (!track.Current) {
            continue;
        }
        float step = delta;
        if (track.StartDelay > 0.0f) {
            track.StartDelay -= delta;
            if (track.StartDelay > 0.0f) {
                continue;
            }
            // The part of the step beyond the wait is played: 0.1 left and a step of 0.3 start the
            // entry 0.2 in.
            step = -track.StartDelay;
            track.StartDelay = 0.0f;
        }
        TrackEntryPtr entry = track.Current;
        Step(entry, step * entry->_timeScale);
        // Hand over to queued entries that are due, carrying the time left over.
        while (!track.Queue.empty() && entry->_trackTime >= track.Queue.front()->_delay) {
            // Example: a follower due at 2 when the entry has reached 2.1 begins 0.1 in, times its
            // own time scale. One long step can pass through several queued entries this way.
            const float leftover = entry->_trackTime - track.Queue.front()->_delay;
            _notices.push_back({Notice::End, entry, {}});
            entry = track.Queue.front();
            track.Queue.erase(track.Queue.begin());
            track.Current = entry;
            Step(entry, leftover * entry->_timeScale);
        }
    }
    // Delivery waits until the loop is done because a listener may add tracks, which would
    // invalidate the reference held there.
    Deliver();
}

void SkeletalModel::Deliver() {
    if (_notices.empty()) {
        return;
    }
    std::vector<Notice> notices = std::move(_notices);
    // A moved-from vector has no guaranteed content, so it is emptied before listeners add new
    // notices to it.
    _notices.clear();
    Ref<SkeletalModel> self(this);
    for (Notice& notice : notices) {
        TrackEntry& entry = *notice.Entry;
        switch (notice.What) {
        case Notice::Start:
            entry.Started.Invoke(entry);
            break;
        case Notice::Complete:
            entry.Completed.Invoke(entry);
            // The entry's own listener may have destroyed the model, so its members are touched
            // only while the reference still holds. The entry itself is kept alive by the notice.
            if (self) {
                Completed.Invoke(entry);
            }
            break;
        case Notice::End:
            entry.Ended.Invoke(entry);
            break;
        case Notice::Event:
            entry.EventRaised.Invoke(entry, notice.Data);
            if (self) {
                EventRaised.Invoke(entry, notice.Data);
            }
            break;
        }
        if (!self) {
            return; // destroyed by a listener: nothing more to tell
        }
    }
}

void SkeletalModel::AdvanceAnimation(float scaled, float unscaled) {
    Advance(UpdateMode == AnimationUpdate::Unscaled ? unscaled : scaled);
}

void SkeletalModel::OnEnable() {
    StartAnimating();
    EnsureInitial();
}

// Tracks and pending notices stay, so enabling the model again goes on from the same point.
void SkeletalModel::OnDisable() {
    StopAnimating();
}

void SkeletalModel::OnDestroy() {
    // No Ended here: listeners usually belong to the tree that is going away.
    StopAnimating();
    _tracks.clear();
    // Notices not yet delivered are dropped.
    _notices.clear();
}

} // namespace engine
