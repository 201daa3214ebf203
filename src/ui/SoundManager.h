#pragma once
// The client's sound: short effects on one effect channel (SoundManager) and the music on its own player
// (BackgroundMusic). Clips come from the asset catalog ("FX_sound/<name>", "Sound/<name>",
// "BGM/<name>.mp3") or from a clip a view template holds. Fades and waits are routines resumed once per
// frame; the music's fades count the frame's real time. Main thread only.

#include "app/SceneSingleton.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

// One sound request.
struct SoundInfo {
    std::string soundName;     // asset key of the clip, also the cache key
    float fadeDuration = 0.5f; // seconds of a channel fade
    bool isBGM = false;
    bool isFadeOut = false; // fade the current music out before the next
    bool isNext = false;    // wait until the current clip has played through
    float waitSecond = 0;   // extra wait before playing (scaled seconds)
    AudioClipPtr audioClip; // the clip itself, when the caller holds it
};

class SoundManager;

// One channel: an audio source on its scene object, the latest request (a copy) and a clip cache by name.
class Sound : public engine::Component {
public:
    // Volume of the channel's own music fades.
    static constexpr float ChannelMusicVolume = 0.6f;

    Sound() = default;
    Sound(const Sound& other) : engine::Component(other) {}

    // The channel's request becomes a copy of `info`.
    void Initialize(const SoundInfo& info);
    const std::optional<SoundInfo>& Info() const { return _soundInfo; }
    AudioClipPtr GetCurrentAudioClip() const { return currentSound; }
    const std::map<std::string, AudioClipPtr, std::less<>>& Cache() const { return _audioList; }
    engine::AudioSource* Source() const;

    // Plays the request unless it is a music request.
    void Play();
    // Music is played by BackgroundMusic: nothing.
    void PlayBGM() {}
    // After the current clip or a wait (routine "PlayNextSound") or at once.
    void PlayEffectSound();
    void Mute();
    void UnMute();
    // Forgets the current clip, stops the source and the routines "PlayNextSound" and "PlayNextBGM"; with
    // delPreLoad, also drops the request's name from the manager's preload map.
    void Stop(bool delPreLoad);
    void Pause();
    void Resume();
    // Stops and forgets the current clip, drops the request and empties the cache.
    void Clear();

    // Routines.
    engine::Routine PlayEffectSoundImmediately(SoundInfo info);
    engine::Routine PlayNextSound(SoundInfo info);
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    engine::Routine PlayNextBGM(AudioClipPtr clip);

private:
    friend class SoundManager;
    bool MusicMuted() const;
    // The cached clip of `name`, loading (once per frame checked) and caching it when missing; none on failure.
    engine::Routine LoadCached(std::string name, AudioClipPtr& out);

    std::optional<SoundInfo> _soundInfo;
    std::map<std::string, AudioClipPtr, std::less<>> _audioList;
    AudioClipPtr currentSound;
    engine::Ref<SoundManager> _manager;
};

class SoundManager : public SceneSingleton<SoundManager> {
public:
    static constexpr std::string_view TypeName = "SoundManager";

    SoundManager() = default;
    SoundManager(const SoundManager& other) : SceneSingleton<SoundManager>(other) {}

    // Logs "sound play - <name>" and plays the effect "FX_sound/<name>".
    void PlayFx(std::string_view name);
    // Plays the effect "Sound/<name>".
    void PlayEffect(std::string_view name);
    void Play(const SoundInfo* info);
    void Play(const SoundInfo& info) { Play(&info); }
    // The mute switch of the effect channel's source (what the player's effect setting drives).
    void MuteFxSound(bool isMute);

    // Mute flags, applied as volume 0.
    bool MuteBGM() const { return _muteBGM; }
    void SetMuteBGM(bool mute);
    bool MuteEffectSound() const { return _muteEffectSound; }
    void SetMuteEffectSound(bool mute);
    void UpdateVolume(bool isBGM);
    // Sets the channel's volume unless that channel is muted by flag.
    void SetVolume(float volume, bool isBGM);
    void BGMPause();
    Sound* GetSound(bool isBGM) const;
    void StopEffect();
    void StopBGM();

    engine::Routine PlayEffectLoopSound(std::string name);
    void StopEffectLoopSound(std::string_view name);
    engine::AudioSource* GetEffectLoopSound(std::string_view name) const;
    // Clears the effect channel and destroys every looping effect.
    void ClearEffectSound();

    // Loads the clip `name` from the catalog into the preload map unless it is there; the clip argument is
    // not used.
    engine::Routine PreLoadAudioClip(std::string name, AudioClipPtr clip = nullptr);
    AudioClipPtr GetPreLoadAudioClip(std::string_view name) const;
    void DeletePreLoadSound(std::string_view name);

    // Applies the stored settings "BGM_SET" and "SOUND_SET" (non-zero: muted by flag).
    void CheckPlayerPrefs();

    void OnApplicationQuit() override;

protected:
    void Awake() override;

private:
    engine::Ref<Sound> _bgmSound;
    engine::Ref<Sound> _effectSound;
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> _effectLoopSoundMap;
    bool _muteBGM = false;
    bool _muteEffectSound = false;
    std::map<std::string, AudioClipPtr, std::less<>> _preLoadAudioClip;
};

// The music player: one per client, surviving scene loads; switches tracks with a fade out and a fade in at
// one third of full volume per real second.
class BackgroundMusic : public engine::Component {
public:
    static constexpr float FadePerSecond = 1.0f / 3.0f;
    static constexpr float FadeInEnd = 0.75f;   // the fade in ends on the first frame past this
    static constexpr float FadeOutFloor = 0.2f; // FadeOutBGM lowers to here

    std::vector<AudioClipPtr> audioClips; // music clips of the scene data, known by their names

    BackgroundMusic() = default;
    BackgroundMusic(const BackgroundMusic& other) : engine::Component(other), audioClips(other.audioClips) {}

    // The player; null before one is made and after it is destroyed.
    static BackgroundMusic* Instance() { return _instance.Get(); }

    // Switches to the track `name` (see Play's steps in the source); the same track at exactly full volume
    // is left alone.
    void Play(std::string_view name);
    // The mute switch of the music source (silences without touching the volume).
    void SetMute(bool isMute);
    void SetVolume(float volume);
    engine::AudioSource* Source() const { return audioSource.Get(); }
    const std::map<std::string, AudioClipPtr, std::less<>>& Tracks() const { return audioClipDic; }

    // Routines. Stop lowers the volume to 0 (the track keeps playing silently), FadeOutBGM to 0.2; each first
    // ends a running switch: a pending track starts at the current volume, a fade in stops where it is. A
    // later Play ends them in turn.
    engine::Routine Stop();
    engine::Routine FadeOutBGM();
    engine::Routine PlayBGM(AudioClipPtr clip);
    engine::Routine LoadAndPlay(std::string name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartPlayBGM(AudioClipPtr clip);
    void EndRunningSwitch();
    engine::Routine FadeDownTo(float floor);

    static inline engine::Ref<BackgroundMusic> _instance;
    std::map<std::string, AudioClipPtr, std::less<>> audioClipDic;
    engine::Ref<engine::AudioSource> audioSource;
    std::chrono::steady_clock::time_point sw;
    AudioClipPtr _pendingClip; // the track a running PlayBGM has not switched to yet
    bool _switching = false;   // a PlayBGM routine runs
    int _switchCount = 0;      // bumped by every switch, so a fade down started before it gives way
};

// The player's two sound switches, stored per account as "SetBGM_<user id>" and "SetFX_<user id>" in the
// current settings store (1 on, anything else muted; on when never stored).
namespace SoundSettings {
bool IsBGMOn(std::int64_t userId);
bool IsFXOn(std::int64_t userId);
// Store a switch; false (logged by the store) when it could not be written.
bool SetBGMOn(std::int64_t userId, bool on);
bool SetFXOn(std::int64_t userId, bool on);
// Applies both stored switches: the music source's mute switch and the effect channel's.
void Apply(std::int64_t userId);
} // namespace SoundSettings
