/*
 * Keeps a toast open while its clip plays. OnPush starts the clip and a watch routine that closes
 * the toast once the clip stops, and OnPop ends that watch.
 */
#include "app/views/Toast_Lock.h"

#include "engine/anim/Animation.h"

namespace {
constexpr std::string_view kWatchRoutine = "Toast_Lock.Watch";
} // namespace

void Toast_Lock::DescribeBindings(engine::ViewBindings<Toast_Lock>& b) {
    b.Bind(&Toast_Lock::_uiAnimation, "Toast");
}

void Toast_Lock::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    _uiAnimation = map.Remap(_uiAnimation);
}

void Toast_Lock::Awake() {
    Handlers().Register("OnClickClose", this, &Toast_Lock::OnClickClose);
}

void Toast_Lock::OnPush() {
    // A clip already playing is left to run on.
    if (_uiAnimation && !_uiAnimation->IsPlaying()) {
        _uiAnimation->Play();
    }
    StopRoutine(kWatchRoutine);
    StartRoutine(std::string(kWatchRoutine), CoWatchClip());
}

void Toast_Lock::OnPop() {
    StopRoutine(kWatchRoutine);
}

engine::Routine Toast_Lock::CoWatchClip() {
    // Without an animation the loop is skipped and the toast closes on the first check.
    while (_uiAnimation && _uiAnimation->IsPlaying()) {
        co_await engine::EndOfFrame();
    }
    Close();
}

void Toast_Lock::OnClickClose() {
    Close();
}
