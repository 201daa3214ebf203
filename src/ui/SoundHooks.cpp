/*
 * Turns pointer, enable, animation and animator events into sounds along two paths. UISoundAwake
 * and UISoundClick look for the UISoundRoot above them, which plays on its own AudioSource and
 * supplies default clips. The other hooks here fill a SoundInfo and hand it to the SoundManager,
 * by clip or by name alone. A missing root, source or manager means that no sound plays.
 */
#include "ui/SoundHooks.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <fmt/format.h>

void PlayClipAsEffect(const AudioClipPtr& clip) {
    if (!clip) {
        return;
    }
    SoundManager* manager = SoundManager::Instance();
    if (!manager) {
        return;
    }
    SoundInfo info;
    // A clip named coin is sent as Sound/coin, the same form that play_sound::Play builds from a
    // name.
    info.soundName = "Sound/" + clip->Name();
    info.isBGM = false;
    info.audioClip = clip;
    manager->Play(&info);
}

// ---- UISoundRoot ------------------------------------------------------------------------------------------

void UISoundRoot::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

engine::AudioSource* UISoundRoot::Source() {
    // Looked up again while empty, so that a UISoundAwake below can play even before this object's
    // Awake has run.
    if (!audioSource) {
        audioSource = GetComponent<engine::AudioSource>();
    }
    return audioSource.Get();
}

void UISoundRoot::PlayClick(const AudioClipPtr& clip) {
    PlayOneShot(clip ? clip : defaultClick);
}

void UISoundRoot::PlayAwake(const AudioClipPtr& clip) {
    PlayOneShot(clip ? clip : defaultAwake);
}

void UISoundRoot::PlayOneShot(const AudioClipPtr& clip) {
    if (engine::AudioSource* source = Source(); source && clip) {
        source->PlayOneShot(clip);
    }
}

// ---- UISoundAwake / UISoundClick --------------------------------------------------------------------------

void UISoundAwake::Awake() {
    if (auto* root = GetComponentInParent<UISoundRoot>(true)) {
        root->PlayAwake(audioClip);
    }
}

void UISoundClick::PlayOneShot() {
    // The root is kept once found; while there is none, each call searches again.
    if (!soundRoot) {
        soundRoot = GetComponentInParent<UISoundRoot>(true);
    }
    if (soundRoot) {
        soundRoot->PlayClick(audioClip);
    }
}

// One press can raise all three pointer events; the clickType test lets just one of them play.
void UISoundClick::OnPointerDown(engine::PointerEventData&) {
    if (clickType == ClickType::Down) {
        PlayOneShot();
    }
}

void UISoundClick::OnPointerUp(engine::PointerEventData&) {
    if (clickType == ClickType::Up) {
        PlayOneShot();
    }
}

void UISoundClick::OnPointerClick(engine::PointerEventData&) {
    if (clickType == ClickType::Click) {
        PlayOneShot();
    }
}

void UISoundClick::RemapReferences(const engine::CloneMap& map) {
    soundRoot = map.Remap(soundRoot.Get());
}

// ---- AttachSound ------------------------------------------------------------------------------------------

void AttachSound::OnEnable() {
    for (const AttachSoundData& data : _soundDatas) {
        if (data._soundClip) {
            // Each entry waits in its own routine, so the delays run side by side: 0.5 and 2 play
            // 0.5 and 2 seconds after enabling.
            StartRoutine(PlayAfter(data._delayTime, data._soundClip));
        }
    }
}

// The clip is taken by value so that the routine holds its own pointer through the wait, whatever
// happens to _soundDatas.
engine::Routine AttachSound::PlayAfter(float delay, AudioClipPtr clip) {
    co_await engine::WaitSeconds(delay);
    PlayClipAsEffect(clip);
}

// ---- AnimationAttatchSound --------------------------------------------------------------------------------

void AnimationAttatchSound::OnEnable() {
    for (AnimationAttatchSoundData& data : _soundDatas) {
        // After this reset a clip that is already playing counts as newly started, so enabling the
        // component sounds it again.
        data._state = AnimationAttatchSoundData::STATE::STOP;
    }
    _ani = GetComponent<engine::Animation>();
    if (!_ani) {
        engine::Log::Error("AnimationAttatchSound: no Animation on " + Owner()->Name(), this);
    }
}

void AnimationAttatchSound::Update() {
    engine::Animation* player = _ani.Get();
    if (_soundDatas.empty() || !player) {
        return;
    }
    using STATE = AnimationAttatchSoundData::STATE;
    // Sounds once per run of a clip: the Update that first sees it playing goes from STOP to START
    // and plays the sound, the next goes to PLAY, and later ones wait there until the clip has
    // stopped. Without the states the sound would start again on each frame.
    for (AnimationAttatchSoundData& data : _soundDatas) {
        switch (data._state) {
        case STATE::STOP:
            if (player->IsPlaying(data._animationClip)) {
                data._state = STATE::START;
                engine::Log::Info("Update:PlaySound");
                PlayClipAsEffect(data._soundClip);
            }
            break;
        case STATE::START:
            data._state = STATE::PLAY;
            break;
        case STATE::PLAY:
            if (!player->IsPlaying(data._animationClip)) {
                data._state = STATE::STOP;
            }
            break;
        }
    }
}

// ---- play_sound -------------------------------------------------------------------------------------------

void play_sound::Play(std::string_view name) {
    if (name.empty()) {
        return;
    }
    if (SoundManager* manager = SoundManager::Instance()) {
        SoundInfo info;
        info.soundName = fmt::format("Sound/{}", name);
        manager->Play(&info);
    }
}

void play_sound::PlayByCall(std::string_view name) {
    Play(name);
}

void play_sound::PlayFX(std::string_view name) {
    if (name.empty()) {
        return;
    }
    engine::Log::Info("sound play - " + std::string(name));
    if (SoundManager* manager = SoundManager::Instance()) {
        SoundInfo info;
        info.soundName = fmt::format("FX_sound/{}", name);
        manager->Play(&info);
    }
}

// True means that the function name was one of the three, even when an empty parameter made the
// call do nothing.
bool play_sound::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    if (event.FunctionName == "Play") {
        Play(event.StringParameter);
    } else if (event.FunctionName == "PlayByCall") {
        PlayByCall(event.StringParameter);
    } else if (event.FunctionName == "PlayFX") {
        PlayFX(event.StringParameter);
    } else {
        return false;
    }
    return true;
}

// ---- ButtonAction -----------------------------------------------------------------------------------------

void ButtonAction::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (!_btnSound.audioClip) {
        engine::Log::Warning("need sound clip");
        return;
    }
    // The name is kept for later entries and gets no Sound/ prefix, unlike in PlayClipAsEffect.
    // The two flags set below overrule the template, while the fade and wait values stay as read.
    if (_btnSound.soundName.empty()) {
        _btnSound.soundName = _btnSound.audioClip->Name();
    }
    _btnSound.isBGM = false;
    _btnSound.isNext = false;
    if (SoundManager* manager = SoundManager::Instance()) {
        manager->Play(&_btnSound);
    }
}
