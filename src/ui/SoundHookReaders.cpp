/*
 * Fills the sound hooks from template fields and registers each class under the name that
 * templates use for it. Readers with nested fields are free functions, while the short ones are
 * lambdas at the point of registration. ButtonAction goes to the registry of state behaviours
 * because it belongs to animator states; the other hooks are registered as components. The name
 * strings are look-up keys, so they have to stay as they are even if a class is renamed.
 */
#include "ui/SoundHookReaders.h"

#include "engine/assets/ComponentReaders.h"
#include "engine/assets/StateBehaviourReaders.h"
#include "engine/assets/readers/AudioValues.h"
#include "ui/SoundHooks.h"

namespace {

template <class T> using Fields = engine::ComponentFields<T>;

void ReadAttachSound(AttachSound& a, Fields<AttachSound>& f) {
    // Cleared first so that a second read replaces the entries and does not append to them.
    a._soundDatas.clear();
    f.Array("_soundDatas", [&](Fields<AttachSound>& item, size_t) {
        AttachSoundData& data = a._soundDatas.emplace_back();
        item.Read("_delayTime", data._delayTime);
        item.Read("_soundClip", data._soundClip);
    });
}

void ReadAnimationAttatchSound(AnimationAttatchSound& a, Fields<AnimationAttatchSound>& f) {
    using STATE = AnimationAttatchSoundData::STATE;
    a._soundDatas.clear();
    f.Array("_soundDatas", [&](Fields<AnimationAttatchSound>& item, size_t) {
        AnimationAttatchSoundData& data = a._soundDatas.emplace_back();
        // The state read here lasts until AnimationAttatchSound::OnEnable, which sets each entry
        // to STOP.
        item.ReadEnum("_state", data._state, {{"STOP", STATE::STOP}, {"START", STATE::START}, {"PLAY", STATE::PLAY}});
        item.Read("_delayTime", data._delayTime);
        item.Read("_animationClip", data._animationClip);
        item.Read("_soundClip", data._soundClip);
    });
}

void ReadButtonAction(ButtonAction& b, Fields<ButtonAction>& f) {
    f.Object("_btnSound", [&](Fields<ButtonAction>& s) {
        // isBGM and isNext are read, but ButtonAction::OnStateEnter sets both to false before
        // playing; an empty soundName is filled there from the clip.
        SoundInfo& info = b._btnSound;
        s.Read("soundName", info.soundName);
        s.Read("fadeDuration", info.fadeDuration);
        s.Read("isBGM", info.isBGM);
        s.Read("isFadeOut", info.isFadeOut);
        s.Read("isNext", info.isNext);
        s.Read("waitSecond", info.waitSecond);
        s.Read("audioClip", info.audioClip);
    });
}

} // namespace

void RegisterSoundHookReaders() {
    using engine::ComponentReaders;
    ComponentReaders::Register<UISoundRoot>("UISoundRoot", [](UISoundRoot& r, Fields<UISoundRoot>& f) {
        f.Read("defaultClick", r.defaultClick);
        f.Read("defaultAwake", r.defaultAwake);
    });
    ComponentReaders::Register<UISoundAwake>(
        "UISoundAwake", [](UISoundAwake& a, Fields<UISoundAwake>& f) { f.Read("audioClip", a.audioClip); });
    ComponentReaders::Register<UISoundClick>("UISoundClick", [](UISoundClick& c, Fields<UISoundClick>& f) {
        f.ReadEnum("clickType", c.clickType,
                   {{"Down", UISoundClick::ClickType::Down},
                    {"Up", UISoundClick::ClickType::Up},
                    {"Click", UISoundClick::ClickType::Click}});
        f.Read("audioClip", c.audioClip);
    });
    ComponentReaders::Register<AttachSound>("AttachSound", &ReadAttachSound);
    ComponentReaders::Register<AnimationAttatchSound>("AnimationAttatchSound", &ReadAnimationAttatchSound);
    // Has no reader: its sound names arrive with the animation events, not from template fields.
    ComponentReaders::Register<play_sound>("play_sound");
    ComponentReaders::Register<EventSoundAttach>(
        "EventSoundAttach", [](EventSoundAttach& e, Fields<EventSoundAttach>& f) { f.Read("isBGM", e.isBGM); });
    engine::StateBehaviourReaders::Register<ButtonAction>("ButtonAction", &ReadButtonAction);
}
