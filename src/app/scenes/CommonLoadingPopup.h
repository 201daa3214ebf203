#pragma once
// The loading curtain (view template "Common_Loading"): a full-screen popup on the overlay stack that covers a
// scene move. The move shows it and waits for its fade-in; the root view of the arriving scene starts its
// fade-out, which closes it. It always refuses the back action.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string_view>

namespace engine {
class Animation;
} // namespace engine

class CommonLoadingPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Loading"};
    static constexpr std::string_view FadeInClip = "Common_Loading_in";
    static constexpr std::string_view FadeOutClip = "Common_Loading_out";

    CommonLoadingPopup() = default;
    CommonLoadingPopup(const CommonLoadingPopup& other) : UIBasePopup(other) {}

    static void DescribeBindings(engine::ViewBindings<CommonLoadingPopup>& b);

    bool OnPreBack() override { return false; }

    // Logs "#11 loading fade in", plays the fade-in clip and ends when it has ended (at once, logged, when the
    // player lacks the clip).
    engine::Routine PlayFadeIn();
    // Logs "#11 loading fade out", plays the fade-out clip and closes the curtain once it has ended; a player
    // without the clip logs the miss and leaves the curtain up.
    engine::Routine PlayFadeOut();

    engine::Animation* ClipPlayer() const { return _animation; }

private:
    engine::Animation* _animation = nullptr;
};
