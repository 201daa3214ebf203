#pragma once
// A sound emitter on a scene object: one clip with volume, mute and loop, plus one-shots layered on top.
// Plays through the installed audio backend (engine::Audio). Disabling or destroying the source stops it.

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    // Copies the settings, not what is playing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Changing the clip stops the current one.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume); // clamped to 0..1, applies to what is playing
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // Looping applies from the next Play.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Plays the clip from its start (restarting it when it plays); nothing without a clip.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Pauses / resumes the clip and every one-shot.
    void Pause();
    void UnPause();
    bool IsPaused() const { return _paused; }
    // Plays `clip` once at Volume() * volumeScale alongside whatever plays; on a paused source it waits for
    // UnPause.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays (not while paused).
    bool IsPlaying() const;
    // True while the clip itself plays (not while paused).
    bool IsPlayingClip() const;
    int PlayingOneShotCount() const;
    // Seconds into the clip; 0 when it does not play.
    float Time() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        int Voice = 0;
        float Scale = 1;
    };
    float EffectiveVolume(float scale) const;
    void ApplyVolume();
    void PruneOneShots();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
    bool _paused = false;
    int _voice = 0;
    std::vector<OneShot> _oneShots;
};

} // namespace engine
