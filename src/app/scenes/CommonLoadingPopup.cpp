/*
 * Drives the loading curtain's two clips through one animation player, each as a routine that the
 * caller can await, and lets the fade-out close the popup.
 */
#include "app/scenes/CommonLoadingPopup.h"

#include "app/Util.h"

#include "engine/Log.h"
#include "engine/anim/Animation.h"

#include <functional>
#include <string>

void CommonLoadingPopup::DescribeBindings(engine::ViewBindings<CommonLoadingPopup>& b) {
    b.Bind(&CommonLoadingPopup::_animation, "");
}

engine::Routine CommonLoadingPopup::PlayFadeIn() {
    engine::Log::Info("#11 loading fade in");
    std::function<void()> ended = [] {};
    co_await util::WaitAnimation(_animation, std::string(FadeInClip), ended);
}

engine::Routine CommonLoadingPopup::PlayFadeOut() {
    engine::Log::Info("#11 loading fade out");
    bool finished = false;
    // Capturing the local by reference works because it lives in this routine's frame, which stays
    // suspended during the wait.
    std::function<void()> ended = [&finished] { finished = true; };
    co_await util::WaitAnimation(_animation, std::string(FadeOutClip), ended);
    // Only a clip that played to its end proves the curtain still exists.
    if (finished) {
        Close();
    }
}
