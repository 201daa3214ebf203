/*
 * Maps one component onto backend voices: `_voice` for its own clip, 0 when there is none, and
 * `_oneShots` for the sounds layered on top. Volume and mute changes are pushed to these voices at
 * once, while the loop flag is passed on only when the clip starts. A voice that ends by itself
 * keeps its id here until it is replaced, stopped or pruned, so the playing queries also ask the
 * backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {

// Voice ids are left out because two sources holding the same id could stop each other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), _clip(other._clip), _volume(other._volume), _mute(other._mute), _loop(other._loop) {}

// The product is clamped, not the scale: volume 0.8 with scale 2 gives 1.6 and plays at 1, yet
// after lowering the volume to 0.3 the same one-shot plays at 0.6.
float AudioSource::EffectiveVolume(float scale) const {
    return _mute ? 0.0f : std::clamp(_volume * scale, 0.0f, 1.0f);
}

void AudioSource::ApplyVolume() {
    AudioBackend& backend = Audio::Backend();
    if (_voice != 0) {
        backend.SetVolume(_voice, EffectiveVolume(1));
    }
    for (const OneShot& shot : _oneShots) {
        backend.SetVolume(shot.Voice, EffectiveVolume(shot.Scale));
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    if (_voice != 0) {
        Audio::Backend().Stop(_voice);
        _voice = 0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyVolume();
}

void AudioSource::PruneOneShots() {
    AudioBackend& backend = Audio::Backend();
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !backend.IsActive(shot.Voice); });
}

void AudioSource::Play() {
    AudioBackend& backend = Audio::Backend();
    if (_voice != 0) {
        backend.Stop(_voice);
        _voice = 0;
    }
    // Returns before the pause flag is cleared, so a paused source without a clip stays paused,
    // along with its one-shots.
    if (!_clip) {
        return;
    }
    // Play resumes paused one-shots too: the source as a whole is no longer paused.
    if (_paused) {
        for (const OneShot& shot : _oneShots) {
            backend.SetPaused(shot.Voice, false);
        }
        _paused = false;
    }
    _voice = backend.Play(_clip, EffectiveVolume(1), _loop);
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::Backend();
    if (_voice != 0) {
        backend.Stop(_voice);
        _voice = 0;
    }
    for (const OneShot& shot : _oneShots) {
        backend.Stop(shot.Voice);
    }
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    if (_paused) {
        return;
    }
    AudioBackend& backend = Audio::Backend();
    if (_voice != 0) {
        backend.SetPaused(_voice, true);
    }
    for (const OneShot& shot : _oneShots) {
        backend.SetPaused(shot.Voice, true);
    }
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) {
        return;
    }
    AudioBackend& backend = Audio::Backend();
    if (_voice != 0) {
        backend.SetPaused(_voice, false);
    }
    for (const OneShot& shot : _oneShots) {
        backend.SetPaused(shot.Voice, false);
    }
    _paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    PruneOneShots();
    const float scale = std::max(volumeScale, 0.0f);
    const int voice = Audio::Backend().Play(clip, EffectiveVolume(scale), false);
    // A failed start is not stored, as 0 is no voice that could be stopped or paused later.
    if (voice == 0) {
        return;
    }
    // The backend has no paused start, so the voice is paused right after it begins; UnPause then
    // releases it with the rest.
    if (_paused) {
        Audio::Backend().SetPaused(voice, true);
    }
    _oneShots.push_back({voice, scale});
}

bool AudioSource::IsPlayingClip() const {
    return !_paused && _voice != 0 && Audio::Backend().IsActive(_voice);
}

int AudioSource::PlayingOneShotCount() const {
    if (_paused) {
        return 0;
    }
    AudioBackend& backend = Audio::Backend();
    return static_cast<int>(
        std::count_if(_oneShots.begin(), _oneShots.end(), [&](const OneShot& s) { return backend.IsActive(s.Voice); }));
}

bool AudioSource::IsPlaying() const {
    return IsPlayingClip() || PlayingOneShotCount() > 0;
}

float AudioSource::Time() const {
    if (_voice == 0 || !Audio::Backend().IsActive(_voice)) {
        return 0;
    }
    return static_cast<float>(Audio::Backend().Position(_voice));
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
