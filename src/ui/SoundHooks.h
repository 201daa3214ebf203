#pragma once
// Sound hooks that view templates and animations carry: a sound when a view is created, after an object is
// enabled, when an animation clip starts, when an animator state is entered, and named sounds for animation
// events and buttons. All but UISoundRoot play through SoundManager's effect channel (and so follow its mute
// switch); UISoundRoot plays interface sounds on an audio source of its own.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/EventHandlers.h"
#include "ui/SoundManager.h"

#include <string>
#include <string_view>
#include <vector>

// Needs an audio source on its object.
class UISoundRoot : public engine::Component {
public:
    AudioClipPtr defaultClick;
    AudioClipPtr defaultAwake;

    UISoundRoot() = default;
    UISoundRoot(const UISoundRoot& other)
        : engine::Component(other), defaultClick(other.defaultClick), defaultAwake(other.defaultAwake) {}

    // `clip`, or the default when it is none, once on the root's source.
    void PlayClick(const AudioClipPtr& clip);
    void PlayAwake(const AudioClipPtr& clip);
    void PlayOneShot(const AudioClipPtr& clip);

protected:
    void Awake() override;

private:
    engine::AudioSource* Source();
    engine::Ref<engine::AudioSource> audioSource;
};

// When its object is created, the nearest UISoundRoot on it or above plays PlayAwake(audioClip).
class UISoundAwake : public engine::Component {
public:
    AudioClipPtr audioClip;

    UISoundAwake() = default;
    UISoundAwake(const UISoundAwake& other) : engine::Component(other), audioClip(other.audioClip) {}

protected:
    void Awake() override;
};

// Plays its click sound on the nearest UISoundRoot on pointer down, up or click.
class UISoundClick : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    enum class ClickType { Down = 0, Up = 1, Click = 2 };

    ClickType clickType = ClickType::Click;
    AudioClipPtr audioClip;

    UISoundClick() = default;
    UISoundClick(const UISoundClick& other)
        : engine::Component(other), clickType(other.clickType), audioClip(other.audioClip) {}

    // Finds the root once (kept in soundRoot) and plays PlayClick(audioClip) on it.
    void PlayOneShot();
    UISoundRoot* SoundRoot() const { return soundRoot.Get(); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<UISoundRoot> soundRoot;
};

struct AttachSoundData {
    float _delayTime = 0;
    AudioClipPtr _soundClip;
};

// Each time its object is enabled, every entry with a clip sounds after its delay (scaled seconds).
class AttachSound : public engine::Component {
public:
    std::vector<AttachSoundData> _soundDatas;

    AttachSound() = default;
    AttachSound(const AttachSound& other) : engine::Component(other), _soundDatas(other._soundDatas) {}

protected:
    void OnEnable() override;

private:
    engine::Routine PlayAfter(float delay, AudioClipPtr clip);
};

struct AnimationAttatchSoundData {
    enum class STATE { STOP = 0, START = 1, PLAY = 2 };
    STATE _state = STATE::STOP;
    float _delayTime = 0; // not used
    std::string _animationClip;
    AudioClipPtr _soundClip;
};

// Plays an entry's sound once each time the clip-list player of its object starts the entry's clip.
class AnimationAttatchSound : public engine::Component {
public:
    std::vector<AnimationAttatchSoundData> _soundDatas;

    AnimationAttatchSound() = default;
    AnimationAttatchSound(const AnimationAttatchSound& other)
        : engine::Component(other), _soundDatas(other._soundDatas) {}

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::Animation> _ani;
};

// Named sounds for animation events and buttons: handlers "Play", "PlayByCall" and "PlayFX" take the name as
// the event's string.
class play_sound : public engine::Component, public engine::AnimationEventReceiver {
public:
    play_sound() = default;
    play_sound(const play_sound& other) : engine::Component(other) {}

    // Effect "Sound/<name>"; nothing for an empty name.
    void Play(std::string_view name);
    void PlayByCall(std::string_view name);
    // Logs "sound play - <name>" and plays the effect "FX_sound/<name>"; nothing for an empty name.
    void PlayFX(std::string_view name);

    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
};

// A behaviour of an animator state: entering the state plays _btnSound through the effect channel.
class ButtonAction : public engine::StateBehaviour<ButtonAction> {
public:
    SoundInfo _btnSound;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

// Marks an object whose sounds are music; does nothing when enabled.
class EventSoundAttach : public engine::Component {
public:
    bool isBGM = false;

    EventSoundAttach() = default;
    EventSoundAttach(const EventSoundAttach& other) : engine::Component(other), isBGM(other.isBGM) {}
};

// Plays `clip` at once through the effect channel as "Sound/<clip name>".
void PlayClipAsEffect(const AudioClipPtr& clip);
