#pragma once
// The general input lock: a full-screen view on the overlay stack that swallows every touch, black or
// transparent. The screen stack raises a transparent one for the length of every view's close; screens raise it
// while they wait for something. One view, not a count: one push shows it, one hide removes it.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"
#include "engine/ui/Image.h"

class CommonLockPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Lock_Popup"};

    CommonLockPopup() = default;
    CommonLockPopup(const CommonLockPopup&) = default;

    static void DescribeBindings(engine::ViewBindings<CommonLockPopup>& b) { b.Bind(&CommonLockPopup::_bg, "BG"); }

    // The background becomes black with alpha 1 (isBlack) or alpha 0; either way it catches every touch.
    void Setup(bool isBlack);
    // Nothing.
    void Release() {}

private:
    engine::Image* _bg = nullptr;
};
