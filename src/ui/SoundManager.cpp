/*
 * Plays short effects and music and keeps their volumes, mute states and clip caches. SoundManager
 * turns a name into a request, copies it to one of two Sound channels it builds in Awake, and the
 * effect channel then loads or reuses the clip and plays it as a one-shot. BackgroundMusic works
 * apart from those channels: it fades one source down, swaps the clip and fades up again. Loads,
 * waits and fades are routines that suspend between frames, so state shared with other calls is
 * read again or guarded by references and counters after a wait. SoundSettings stores two switches
 * per user, and Apply passes them to both players.
 */
#include "ui/SoundManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Loads `address` from the current catalog, checking once per frame; `out` stays empty on failure (the
// catalog logs why).
engine::Routine LoadClip(std::string address, AudioClipPtr& out) {
    // Cleared first, so a failed load cannot leave an older clip behind. `out` is written after a
    // suspension and must outlive this routine; the callers here pass a local of the routine that
    // awaits it.
    out = nullptr;
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        engine::Log::Error("no asset catalog to load " + address);
        co_return;
    }
    auto op = catalog->LoadAssetAsync<engine::AudioClip>(address);
    while (!op.IsDone()) {
        co_await engine::NextFrame();
    }
    if (op.Succeeded()) {
        out = op.Result();
    }
}

} // namespace

// ---- Sound ------------------------------------------------------------------------------------------------

engine::AudioSource* Sound::Source() const {
    // Looked up on each call rather than stored, so a routine can ask again after a wait and
    // notice that the source has gone.
    return GetComponent<engine::AudioSource>();
}

void Sound::Initialize(const SoundInfo& info) {
    _soundInfo = info;
}

// A channel without a manager counts as not muted.
bool Sound::MusicMuted() const {
    return _manager && _manager->MuteBGM();
}

void Sound::Play() {
    if (_soundInfo && !_soundInfo->isBGM) {
        PlayEffectSound();
    }
}

// A request that has to wait runs under a name, so Stop can cancel it by that name. Either routine
// gets its own copy of the request, because the next Initialize may replace _soundInfo while it is
// suspended.
void Sound::PlayEffectSound() {
    if (!_soundInfo) {
        return;
    }
    if (_soundInfo->isNext || _soundInfo->waitSecond > 0) {
        StartRoutine("PlayNextSound", PlayNextSound(*_soundInfo));
    } else {
        StartRoutine(PlayEffectSoundImmediately(*_soundInfo));
    }
}

engine::Routine Sound::LoadCached(std::string name, AudioClipPtr& out) {
    // Only successful loads enter the cache, so a name that failed is loaded again on the next
    // request.
    if (auto it = _audioList.find(name); it != _audioList.end()) {
        out = it->second;
        co_return;
    }
    AudioClipPtr loaded;
    co_await LoadClip(name, loaded);
    if (!loaded) {
        out = nullptr;
        co_return;
    }
    // Another request may have cached the same name meanwhile: the first one stays.
    out = _audioList.emplace(name, loaded).first->second;
}

engine::Routine Sound::PlayEffectSoundImmediately(SoundInfo info) {
    engine::AudioSource* source = Source();
    // A clip supplied by the caller bypasses both the catalog and the cache, and leaves
    // currentSound as it was.
    if (info.audioClip) {
        if (source) {
            source->PlayOneShot(info.audioClip);
        }
        co_return;
    }
    AudioClipPtr clip;
    co_await LoadCached(info.soundName, clip);
    if (!clip) {
        co_return; // nothing to play: the catalog has logged the failed load
    }
    currentSound = clip;
    // Fetched again because the load may have taken several frames, in which the source can
    // disappear.
    if ((source = Source())) {
        source->PlayOneShot(clip);
    }
}

engine::Routine Sound::PlayNextSound(SoundInfo info) {
    if (info.isNext) {
        engine::AudioSource* source = Source();
        // currentSound is what this channel last loaded by name; the source's own clip is the
        // fallback, since one-shots do not set it. With neither there is nothing to wait for.
        AudioClipPtr playing = currentSound ? currentSound : (source ? source->Clip() : nullptr);
        if (playing) {
            // Waits the clip's whole length counted from now, not its remaining time. With a 2
            // second clip and a waitSecond of 0.5, the new sound starts about 2.5 seconds after
            // this routine begins.
            co_await engine::WaitSeconds(playing->Length());
        }
    }
    if (info.waitSecond > 0) {
        co_await engine::WaitSeconds(info.waitSecond);
    }
    co_await PlayEffectSoundImmediately(std::move(info));
}

void Sound::Mute() {
    if (engine::AudioSource* source = Source()) {
        source->SetVolume(0);
    }
}

void Sound::UnMute() {
    if (engine::AudioSource* source = Source()) {
        source->SetVolume(1);
    }
}

void Sound::Pause() {
    if (engine::AudioSource* source = Source()) {
        source->Pause();
    }
}

void Sound::Resume() {
    if (engine::AudioSource* source = Source()) {
        source->UnPause();
    }
}

// Keeps the request and the clip cache, unlike Clear, so the channel can replay a name without
// loading it again.
void Sound::Stop(bool delPreLoad) {
    if (delPreLoad && _manager && _soundInfo) {
        _manager->DeletePreLoadSound(_soundInfo->soundName);
    }
    currentSound = nullptr;
    if (engine::AudioSource* source = Source()) {
        source->Stop();
    }
    StopRoutine("PlayNextSound");
    StopRoutine("PlayNextBGM");
}

void Sound::Clear() {
    if (currentSound) {
        if (engine::AudioSource* source = Source()) {
            source->Stop();
        }
        currentSound = nullptr;
    }
    _soundInfo.reset();
    _audioList.clear();
}

// Starts the request's clip silently, then raises the volume in a straight line to
// ChannelMusicVolume. If music is muted, the clip still plays but stays at volume 0.
engine::Routine Sound::FadeIn() {
    engine::AudioSource* source = Source();
    if (!source || !_soundInfo) {
        co_return;
    }
    source->SetVolume(0);
    AudioClipPtr clip;
    co_await LoadCached(_soundInfo->soundName, clip);
    if (!(source = Source()) || !clip) {
        co_return;
    }
    source->SetClip(clip);
    currentSound = clip;
    source->Play();
    if (MusicMuted()) {
        co_return;
    }
    // Checked again because Clear may have dropped the request during the load. A duration of 0
    // skips the loop, so nothing is divided by zero and the volume goes straight to its end value.
    const float duration = _soundInfo ? _soundInfo->fadeDuration : 0.0f;
    float elapsed = 0;
    while (elapsed < duration) {
        // With a duration of 0.5 and 0.25 seconds elapsed this gives 0.6 * 0.25 / 0.5 = 0.3.
        source->SetVolume(ChannelMusicVolume * elapsed / duration);
        co_await engine::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    source->SetVolume(ChannelMusicVolume);
}

// Lowers the volume from ChannelMusicVolume, whatever the source had before, then hands over to
// FadeIn. Muted music is already silent, so it skips the fade and goes directly to FadeIn.
engine::Routine Sound::FadeOut() {
    engine::AudioSource* source = Source();
    if (source && !MusicMuted()) {
        const float duration = _soundInfo ? _soundInfo->fadeDuration : 0.0f;
        float elapsed = 0;
        while (elapsed < duration) {
            source->SetVolume(ChannelMusicVolume * (1.0f - elapsed / duration));
            co_await engine::NextFrame();
            elapsed += engine::Time::UnscaledDeltaTime();
        }
        source->SetVolume(0);
        source->Stop();
    }
    StartRoutine(FadeIn());
}

engine::Routine Sound::PlayNextBGM(AudioClipPtr clip) {
    if (currentSound) {
        co_await engine::WaitSeconds(currentSound->Length());
    }
    if (_soundInfo && _soundInfo->isFadeOut) {
        if (currentSound) {
            StartRoutine(FadeOut());
            co_await engine::NextFrame();
        }
        StartRoutine(FadeIn());
        co_await engine::NextFrame();
    }
    engine::AudioSource* source = Source();
    if (!source) {
        co_return;
    }
    if (currentSound) {
        source->Stop();
    }
    source->SetClip(clip);
    source->SetVolume(MusicMuted() ? 0.0f : ChannelMusicVolume);
    source->Play();
}

// ---- SoundManager -----------------------------------------------------------------------------------------

void SoundManager::Awake() {
    engine::SceneObject* self = Owner();
    // Builds a child object with a source and a Sound. Other manager methods use the channel's
    // Source() without a null check, so the source added here must stay for as long as the channel
    // does. The back reference lets the channel read the music mute flag and reach the preload
    // map.
    auto makeChannel = [&](const char* name) {
        engine::SceneObject* node = engine::SceneObject::Create(name, self);
        node->AddComponent<engine::AudioSource>();
        Sound* sound = node->AddComponent<Sound>();
        sound->_manager = this;
        return sound;
    };
    _bgmSound = makeChannel("BGM");
    if (_muteBGM) {
        _bgmSound->Source()->SetVolume(0);
    }
    _effectSound = makeChannel("EffectSound");

    engine::SceneObject* controller = engine::SceneObject::FindByName("ControllerBase");
    if (!controller) {
        controller = engine::SceneObject::Create("ControllerBase");
        controller->KeepAcrossLoads();
    }
    if (auto* transform = controller->GetComponent<engine::Transform>()) {
        transform->SetLocalPosition({0, 0, 0});
        transform->SetLocalScale({1, 1, 1});
        transform->SetLocalEulerAngles({0, 0, 0});
    }
    // Moving this object below a controller that is itself below this object would make a loop in
    // the hierarchy, so that case is left as it is.
    if (self->Parent() != controller && !controller->IsChildOf(self)) {
        self->SetParent(controller);
    }
}

void SoundManager::OnApplicationQuit() {
    SceneSingleton<SoundManager>::OnApplicationQuit();
    if (_bgmSound) {
        engine::Destroy(_bgmSound->Owner());
    }
    if (_effectSound) {
        engine::Destroy(_effectSound->Owner());
    }
}

void SoundManager::PlayFx(std::string_view name) {
    engine::Log::Info("sound play - " + std::string(name));
    SoundInfo info;
    info.soundName = fmt::format("FX_sound/{}", name);
    // Passing the address of a local is fine because Initialize copies the request before Play
    // returns.
    Play(&info);
}

void SoundManager::PlayEffect(std::string_view name) {
    SoundInfo info;
    info.soundName = fmt::format("Sound/{}", name);
    Play(&info);
}

void SoundManager::Play(const SoundInfo* info) {
    if (!info) {
        return;
    }
    // A music request is only recorded on its channel and starts no playback here. Repeating the
    // recorded name while the channel has a current clip changes nothing.
    if (info->isBGM) {
        Sound* music = _bgmSound.Get();
        if (!music) {
            return;
        }
        if (music->currentSound && music->_soundInfo && music->_soundInfo->soundName == info->soundName) {
            return;
        }
        music->Initialize(*info);
        if (_muteBGM) {
            music->Source()->SetVolume(0);
        }
        return;
    }
    Sound* effects = _effectSound.Get();
    if (!effects) {
        engine::Log::Error("[SoundManager] play " + info->soundName + " _effectSound null");
        return;
    }
    effects->Initialize(*info);
    // Set again for each effect, so a level given through SetVolume holds only until the next
    // effect plays.
    effects->Source()->SetVolume(_muteEffectSound ? 0.0f : 1.0f);
    effects->PlayEffectSound();
}

// Uses the source's mute switch, which is separate from the volume that the mute flag drives. An
// effect is heard only when neither of them silences it, and changing one does not undo the other.
void SoundManager::MuteFxSound(bool isMute) {
    if (_effectSound) {
        _effectSound->Source()->SetMute(isMute);
    }
}

void SoundManager::SetMuteBGM(bool mute) {
    _muteBGM = mute;
    UpdateVolume(true);
}

void SoundManager::SetMuteEffectSound(bool mute) {
    _muteEffectSound = mute;
    UpdateVolume(false);
}

void SoundManager::UpdateVolume(bool isBGM) {
    if (isBGM) {
        if (_bgmSound) {
            _bgmSound->Source()->SetVolume(_muteBGM ? 0.0f : 1.0f);
        }
        return;
    }
    const float volume = _muteEffectSound ? 0.0f : 1.0f;
    if (_effectSound) {
        _effectSound->Source()->SetVolume(volume);
    }
    // Looping effects have sources of their own, so the flag must reach them too. Entries whose
    // source was destroyed are skipped.
    for (auto& [name, source] : _effectLoopSoundMap) {
        if (source) {
            source->SetVolume(volume);
        }
    }
}

// A level given while the channel is muted by flag is dropped, not remembered; clearing the flag
// later sets the volume to 1.
void SoundManager::SetVolume(float volume, bool isBGM) {
    Sound* channel = GetSound(isBGM);
    if (channel && !(isBGM ? _muteBGM : _muteEffectSound)) {
        channel->Source()->SetVolume(volume);
    }
}

void SoundManager::BGMPause() {
    if (_bgmSound) {
        _bgmSound->Pause();
    }
}

Sound* SoundManager::GetSound(bool isBGM) const {
    return isBGM ? _bgmSound.Get() : _effectSound.Get();
}

void SoundManager::StopEffect() {
    if (_effectSound) {
        _effectSound->Stop(false);
    }
}

void SoundManager::StopBGM() {
    if (_bgmSound) {
        _bgmSound->Stop(true);
    }
}

// Here the name is the full catalog address, with no prefix added. A new or destroyed entry gets a
// fresh looping source; an existing one is restarted without loading.
engine::Routine SoundManager::PlayEffectLoopSound(std::string name) {
    auto it = _effectLoopSoundMap.find(name);
    if (it == _effectLoopSoundMap.end() || !it->second) {
        engine::SceneObject* node = engine::SceneObject::Create(name, Owner());
        auto* source = node->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        // Registered before the load, so a second call for the same name during the load finds
        // this source instead of creating another object.
        _effectLoopSoundMap[name] = source;
        engine::Ref<engine::AudioSource> held(source);
        AudioClipPtr clip;
        co_await LoadClip(name, clip);
        // ClearEffectSound may destroy the source while the clip loads; the reference then reads
        // empty and the routine ends.
        if (!held) {
            co_return;
        }
        held->SetClip(clip);
    }
    // Looked up anew because the map may have changed during the load, which can leave `it`
    // invalid.
    engine::AudioSource* source = _effectLoopSoundMap[name].Get();
    if (!source) {
        co_return;
    }
    source->SetVolume(_muteEffectSound ? 0.0f : 1.0f);
    source->Play();
}

// Keeps the object and its clip, so the next PlayEffectLoopSound for this name can start at once.
void SoundManager::StopEffectLoopSound(std::string_view name) {
    if (engine::AudioSource* source = GetEffectLoopSound(name)) {
        source->Stop();
    }
}

engine::AudioSource* SoundManager::GetEffectLoopSound(std::string_view name) const {
    auto it = _effectLoopSoundMap.find(name);
    return it == _effectLoopSoundMap.end() ? nullptr : it->second.Get();
}

void SoundManager::ClearEffectSound() {
    if (_effectSound) {
        _effectSound->Clear();
    }
    for (auto& [name, source] : _effectLoopSoundMap) {
        if (source) {
            source->Stop();
            engine::Destroy(source->Owner());
        }
    }
    _effectLoopSoundMap.clear();
}

engine::Routine SoundManager::PreLoadAudioClip(std::string name, AudioClipPtr) {
    if (_preLoadAudioClip.contains(name)) {
        co_return;
    }
    AudioClipPtr clip;
    // Two overlapping calls for one name may both load it; emplace then keeps the first clip
    // stored. A failed load stores nothing, so a later call tries again.
    co_await LoadClip(name, clip);
    if (clip) {
        _preLoadAudioClip.emplace(name, clip);
    }
}

AudioClipPtr SoundManager::GetPreLoadAudioClip(std::string_view name) const {
    auto it = _preLoadAudioClip.find(name);
    return it == _preLoadAudioClip.end() ? nullptr : it->second;
}

void SoundManager::DeletePreLoadSound(std::string_view name) {
    if (auto it = _preLoadAudioClip.find(name); it != _preLoadAudioClip.end()) {
        _preLoadAudioClip.erase(it);
    }
}

// Here 0, also the default, means audible and any other value means muted, the reverse of the
// values SoundSettings stores.
void SoundManager::CheckPlayerPrefs() {
    engine::Settings& settings = engine::Settings::Current();
    const int bgm = settings.GetInt("BGM_SET", 0);
    engine::Log::Info("BGMSet:" + std::to_string(bgm));
    SetMuteBGM(bgm != 0);
    SetMuteEffectSound(settings.GetInt("SOUND_SET", 0) != 0);
}

// ---- BackgroundMusic --------------------------------------------------------------------------------------

void BackgroundMusic::Awake() {
    // A second player destroys its own object and returns before registering, so the first one
    // keeps its track and its state.
    if (BackgroundMusic* other = _instance.Get(); other && other != this) {
        engine::Destroy(Owner());
        return;
    }
    _instance = this;
    Owner()->KeepAcrossLoads();
    audioSource = GetComponent<engine::AudioSource>();
    for (const AudioClipPtr& clip : audioClips) {
        if (clip) {
            // If two clips share a name, the first in the list is kept.
            audioClipDic.emplace(clip->Name(), clip);
        }
    }
}

void BackgroundMusic::OnDestroy() {
    // A rejected duplicate also gets here, and must not unregister the player that is in use.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

void BackgroundMusic::Play(std::string_view name) {
    engine::AudioSource* source = audioSource.Get();
    if (source && source->Clip() && source->Clip()->Name() == name && source->Volume() == 1.0f) {
        return;
    }
    // Started before any load, so the time PlayBGM logs covers both the load and the fade out.
    sw = std::chrono::steady_clock::now();
    if (auto it = audioClipDic.find(name); it != audioClipDic.end()) {
        StartPlayBGM(it->second);
        return;
    }
    StartRoutine(LoadAndPlay(std::string(name)));
    engine::Log::Warning("Unknown BGM file name: " + std::string(name));
}

// Raising the count makes a running FadeDownTo give way. A routine stopped by name never reaches
// its own last lines, so its switch state is reset here before the new one starts.
void BackgroundMusic::StartPlayBGM(AudioClipPtr clip) {
    ++_switchCount;
    StopRoutine("PlayBGM");
    _switching = false;
    _pendingClip = nullptr;
    StartRoutine("PlayBGM", PlayBGM(std::move(clip)));
}

engine::Routine BackgroundMusic::LoadAndPlay(std::string name) {
    AudioClipPtr loaded;
    co_await LoadClip("BGM/" + name + ".mp3", loaded);
    if (!loaded) {
        engine::Log::Error("Not Exist " + name);
        co_return;
    }
    // Stored under the bare name rather than the address, because Play searches by bare name and
    // will then find the track without loading.
    AudioClipPtr clip = audioClipDic.emplace(name, loaded).first->second;
    StartPlayBGM(std::move(clip));
}

engine::Routine BackgroundMusic::PlayBGM(AudioClipPtr clip) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        co_return;
    }
    _switching = true;
    _pendingClip = clip;
    // Falls by a third per real second, so from 0.75 it takes about 2.25 seconds. It ends only
    // when the volume reads exactly 0, which relies on the source holding values below zero at 0.
    // With no clip set there is nothing to fade.
    while (source->Clip() && source->Volume() != 0) {
        source->SetVolume(source->Volume() - engine::Time::UnscaledDeltaTime() * FadePerSecond);
        co_await engine::NextFrame();
    }
    source->SetClip(clip);
    // An empty pending clip tells EndRunningSwitch that the swap is done and only the fade in
    // remains.
    _pendingClip = nullptr;
    if (!source->IsPlayingClip()) {
        source->Play();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sw);
    engine::Log::Info("BGM Play Time : " + std::to_string(ms.count()));
    // Starts from the current volume. When the source had no clip and stood at volume 1, neither
    // loop runs and the track plays at 1 straight away.
    while (source->Volume() <= FadeInEnd) {
        source->SetVolume(source->Volume() + engine::Time::UnscaledDeltaTime() * FadePerSecond);
        co_await engine::NextFrame();
    }
    _switching = false;
}

// Ends a switch at whichever stage it has reached. Before the swap, the pending track is put on
// the source now, so the request is not lost; after it, only the fade in is cut short. The volume
// is left alone in both cases.
void BackgroundMusic::EndRunningSwitch() {
    if (!_switching) {
        return;
    }
    StopRoutine("PlayBGM");
    _switching = false;
    engine::AudioSource* source = audioSource.Get();
    if (_pendingClip && source) {
        source->SetClip(_pendingClip);
        if (!source->IsPlayingClip()) {
            source->Play();
        }
    }
    _pendingClip = nullptr;
}

engine::Routine BackgroundMusic::FadeDownTo(float floor) {
    EndRunningSwitch();
    engine::Ref<engine::AudioSource> source = audioSource;
    if (!source || !source->Clip()) {
        co_return;
    }
    // Runs on the caller's object: this player may go meanwhile, and a newer switch takes the volume over.
    engine::Ref<BackgroundMusic> self(this);
    const int switchCount = _switchCount;
    // `self` is tested before its count is read, since the player may be gone after a frame. From
    // 0.8 down to 0.2 takes about 1.8 seconds, and the last step may land slightly below the
    // floor.
    while (self && source && self->_switchCount == switchCount && source->Volume() > floor) {
        source->SetVolume(source->Volume() - engine::Time::UnscaledDeltaTime() * FadePerSecond);
        co_await engine::NextFrame();
    }
}

// Once the volume is at 0, the next switch has nothing to fade out and changes the clip at once.
engine::Routine BackgroundMusic::Stop() {
    return FadeDownTo(0);
}

engine::Routine BackgroundMusic::FadeOutBGM() {
    return FadeDownTo(FadeOutFloor);
}

void BackgroundMusic::SetMute(bool isMute) {
    if (audioSource) {
        audioSource->SetMute(isMute);
    }
}

// Fades step from the source's current volume, so a level set during one only moves the point it
// continues from.
void BackgroundMusic::SetVolume(float volume) {
    if (audioSource) {
        audioSource->SetVolume(volume);
    }
}

// ---- SoundSettings ----------------------------------------------------------------------------------------

namespace SoundSettings {
namespace {

// For example, prefix "SetFX_" and user 42 give "SetFX_42".
std::string Key(std::string_view prefix, std::int64_t userId) {
    return fmt::format("{}{}", prefix, userId);
}

bool IsOn(std::string_view prefix, std::int64_t userId) {
    return engine::Settings::Current().GetInt(Key(prefix, userId), 1) == 1;
}

// Only writes the setting; Apply has to run before the players follow it.
bool Store(std::string_view prefix, std::int64_t userId, bool on) {
    return engine::Settings::Current().SetInt(Key(prefix, userId), on ? 1 : 0);
}

} // namespace

bool IsBGMOn(std::int64_t userId) {
    return IsOn("SetBGM_", userId);
}

bool IsFXOn(std::int64_t userId) {
    return IsOn("SetFX_", userId);
}

bool SetBGMOn(std::int64_t userId, bool on) {
    return Store("SetBGM_", userId, on);
}

bool SetFXOn(std::int64_t userId, bool on) {
    return Store("SetFX_", userId, on);
}

// Works through the mute switches, so volumes and running fades are not disturbed. A player that
// does not exist yet is skipped, and Apply must be called again once it does.
void Apply(std::int64_t userId) {
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->SetMute(!IsBGMOn(userId));
    }
    if (SoundManager* manager = SoundManager::Instance()) {
        manager->MuteFxSound(!IsFXOn(userId));
    }
}

} // namespace SoundSettings
