/*
 * Drives a map marker that holds two parallel sets of view objects, one for the player and one for
 * opponents. Setup picks the set by its isMe argument and stores the flags the accessors return,
 * while Retire picks it by which root is active in the hierarchy. Both movement routines chain
 * their clips through Wait on the same clip player.
 */
#include "game/multi/MultiModePlayerThumbnail.h"

#include "app/Util.h"
#include "game/run/SingleModeStageItem.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"

void MultiModePlayerThumbnail::DescribeBindings(engine::ViewBindings<MultiModePlayerThumbnail>& b) {
    b.Bind(&MultiModePlayerThumbnail::_my, "My");
    b.Bind(&MultiModePlayerThumbnail::_myThumbnail, "My/Face");
    b.Bind(&MultiModePlayerThumbnail::_myBubble, "My/Bubble");
    b.Bind(&MultiModePlayerThumbnail::_myRetire, "My/Retire");
    b.Bind(&MultiModePlayerThumbnail::_myClear, "My/Clear");
    b.Bind(&MultiModePlayerThumbnail::_other, "Other");
    b.Bind(&MultiModePlayerThumbnail::_otherThumbnail, "Other/Face");
    b.Bind(&MultiModePlayerThumbnail::_otherBubble, "Other/Bubble");
    b.Bind(&MultiModePlayerThumbnail::_otherRetire, "Other/Retire");
    b.Bind(&MultiModePlayerThumbnail::_otherClear, "Other/Clear");
    b.Bind(&MultiModePlayerThumbnail::_ani, "");
}

void MultiModePlayerThumbnail::Register() {
    engine::ViewClasses::Register<MultiModePlayerThumbnail>("MultiModePlayerThumbnail", "");
}

void MultiModePlayerThumbnail::Setup(std::string_view nickname, std::string_view skinResource, bool isRetire, bool isMe,
                                     bool isClear) {
    _nickName = std::string(nickname);
    _isRetire = isRetire;
    _isMe = isMe;
    _isClear = isClear;
    // Both roots are hidden first, so a marker set up again for the other kind of player does not
    // show two styles.
    util::Show(_my, false);
    util::Show(_other, false);
    util::Show(isMe ? _my : _other, true);
    engine::Image* face = isMe ? _myThumbnail : _otherThumbnail;
    engine::Image* bubble = isMe ? _myBubble : _otherBubble;
    if (face) {
        face->SetSprite(std::string(FaceAtlas), "C_" + std::string(skinResource) + "_Face");
    }
    util::Show(isMe ? _myRetire : _otherRetire, isRetire);
    util::Show(isMe ? _myClear : _otherClear, isClear);
    // Null is handed on as well, so a marker that was grey loses that material when it is set up
    // for a player who has not retired.
    const engine::MaterialPtr grey = isRetire ? SingleModeStageItem::GrayScaleMaterial() : nullptr;
    if (face) {
        face->SetMaterial(grey);
    }
    if (bubble) {
        bubble->SetMaterial(grey);
    }
    if (_ani) {
        _ani->Play("MultiMode_Mark_PlayerFace_idle");
    }
}

void MultiModePlayerThumbnail::Retire(bool isPopup) {
    // Hierarchy activity also depends on the parents: under an inactive parent neither style
    // counts, and _isRetire is left unchanged.
    const bool own = _my && _my->ActiveInHierarchy();
    const bool other = !own && _other && _other->ActiveInHierarchy();
    if (!own && !other) {
        return;
    }
    _isRetire = true;
    util::Show(own ? _myRetire : _otherRetire, true);
    if (!isPopup) {
        if (engine::Image* face = own ? _myThumbnail : _otherThumbnail) {
            face->SetMaterial(SingleModeStageItem::GrayScaleMaterial());
        }
    }
}

// The clip name is taken by value because the coroutine's frame has to own it across the
// suspension. A reference to the caller's temporary string could dangle.
engine::Routine MultiModePlayerThumbnail::Wait(std::string clip) {
    co_await util::WaitAnimation(_ani, std::move(clip), [] {});
}

engine::Routine MultiModePlayerThumbnail::CoPlayReturn() {
    co_await Wait("MultiMode_Mark_PlayerFace_out");
    co_await Wait("MultiMode_Mark_PlayerFace_in");
    co_await Wait("MultiMode_Mark_PlayerFace_idle");
}

engine::Routine MultiModePlayerThumbnail::CoStageMoveReturn(engine::SceneObject* parent) {
    co_await Wait("MultiMode_Mark_PlayerFace_out");
    // The move happens between the out and in clips. A null parent leaves the marker where it is,
    // which makes this the same sequence as CoPlayReturn.
    if (parent) {
        Owner()->SetParent(parent);
    }
    co_await Wait("MultiMode_Mark_PlayerFace_in");
    co_await Wait("MultiMode_Mark_PlayerFace_idle");
}
