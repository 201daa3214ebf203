#pragma once
// Skeletal models: a skeleton's named animations (durations and timed events) played on tracks.
// Each track plays one entry at a time and queues the ones added after it. Time advances in the
// frame's animation phase (scaled time unless UpdateMode says otherwise) times TimeScale. A looping
// entry completes at the end of every pass; a single pass completes once and then holds its last
// frame until something replaces it. The pose itself is not computed: only names, times and events.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SkeletalEventData {
    std::string Name;
    float Time = 0;
    int Int = 0;
    float Float = 0;
    std::string String;
};

struct SkeletalAnimationData {
    std::string Name;
    float Duration = 0;
    std::vector<SkeletalEventData> Events;
};

struct SkeletonData {
    std::string Name;
    std::vector<SkeletalAnimationData> Animations;
    std::vector<std::string> Skins; // the first is the default skin

    const SkeletalAnimationData* FindAnimation(std::string_view name) const;
    bool HasSkin(std::string_view name) const;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// One animation on a track. Handed out by SetAnimation/AddAnimation; stays readable after its track
// moved on (then it is no longer current).
class TrackEntry {
public:
    const std::string& AnimationName() const { return _animation->Name; }
    const SkeletalAnimationData& Animation() const { return *_animation; }
    int TrackIndex() const { return _track; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Seconds of one pass.
    float Duration() const { return _animation->Duration; }
    // Seconds of track time before it starts, counted from the start of the entry before it.
    float Delay() const { return _delay; }
    // Seconds played (grows past Duration).
    float TrackTime() const { return _trackTime; }
    void SetTrackTime(float seconds) { _trackTime = seconds; }
    // Time within the animation (wrapped for loops, held at the end otherwise).
    float AnimationTime() const;
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    // At least one pass has been played.
    bool IsComplete() const { return _trackTime >= _animation->Duration; }

    Event<TrackEntry&> Started;
    Event<TrackEntry&> Completed; // end of every pass
    Event<TrackEntry&> Ended;     // replaced or cleared
    Event<TrackEntry&, const SkeletalEventData&> EventRaised;

private:
    friend class SkeletalModel;
    TrackEntry(const SkeletalAnimationData* animation, int track, bool loop, float delay)
        : _animation(animation), _track(track), _loop(loop), _delay(delay) {}

    const SkeletalAnimationData* _animation;
    SkeletonDataPtr _keepData; // the data _animation points into
    int _track;
    bool _loop;
    float _delay;
    float _trackTime = 0;
    float _timeScale = 1;
    bool _started = false;
    bool _completedOnce = false; // zero-length animations complete once
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class SkeletalModel : public Component, public AnimationSystem::Client {
public:
    // ---- data ----------------------------------------------------------------------------------
    SkeletonDataPtr Skeleton;
    std::string InitialAnimation; // set on track 0 when the model is first enabled
    bool InitialLoop = true;
    std::string InitialSkin;
    float TimeScale = 1;
    AnimationUpdate UpdateMode = AnimationUpdate::Scaled;

    SkeletalModel() = default;
    SkeletalModel(const SkeletalModel& other);
    ~SkeletalModel() override;

    bool HasAnimation(std::string_view name) const;
    // Seconds of one pass; 0 when there is no such animation.
    float Duration(std::string_view name) const;

    // Replaces whatever plays on the track (and its queue) at once. An unknown name logs an error and
    // gives null, leaving the track as it was.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the last entry of the track. delay <= 0: starts when that entry has completed a
    // pass (its current pass when it loops), plus delay. On an empty track it starts after `delay`.
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    TrackEntryPtr GetCurrent(int track) const;
    // Name of the animation current on track 0; "" when none.
    std::string AnimationName() const;
    void ClearTrack(int track);
    void ClearTracks();

    const std::string& Skin() const { return _skin; }
    // False (with a warning) when the skeleton has no such skin.
    bool SetSkin(std::string_view name);

    // Model-wide notifications, after the entry's own.
    Event<TrackEntry&> Completed;
    Event<TrackEntry&, const SkeletalEventData&> EventRaised;

    // Advances every track by `seconds` (times TimeScale) and delivers what happened.
    void Advance(float seconds);
    void AdvanceAnimation(float scaled, float unscaled) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Track {
        TrackEntryPtr Current;
        std::vector<TrackEntryPtr> Queue;
        float StartDelay = 0; // remaining wait of a current entry added to an empty track
    };
    struct Notice {
        enum Kind { Start, Complete, End, Event } What;
        TrackEntryPtr Entry;
        SkeletalEventData Data;
    };
    Track* TrackAt(int track, bool create);
    TrackEntryPtr MakeEntry(int track, std::string_view name, bool loop, float delay);
    void Deliver();
    void EnsureInitial();
    void Step(const TrackEntryPtr& entry, float seconds);

    std::vector<Track> _tracks;
    std::vector<Notice> _notices; // delivered at the end of the next advance
    std::string _skin;
    bool _initialDone = false;
};

// The same model drawn inside the UI.
class SkeletalGraphic : public SkeletalModel {
public:
    SkeletalGraphic() = default;
    SkeletalGraphic(const SkeletalGraphic&) = default;
};

} // namespace engine
