/*
 * Shows a snack before and after an upgrade or change, and holds back the OK button until the
 * reveal clip has played. Setup fills both sides, hides the button and starts the CoReveal routine
 * with the clip RevealClip picks. The routine shows the button, and OnClick then runs the stored
 * action once and closes. A later Setup restarts the whole sequence.
 */
#include "game/stations/SnackResultAniPopup.h"

#include "app/Util.h"
#include "game/stations/SnackInfo.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

namespace {

// An empty row has no description to build, so its text is cleared.
std::string DescOf(const Qorvel::InstanceBuffData& row) {
    return row.Id.empty() ? std::string() : StringHelper::GetInstanceBuffDesc(row);
}

} // namespace

void SnackResultAniPopup::DescribeBindings(engine::ViewBindings<SnackResultAniPopup>& b) {
    b.Bind(&SnackResultAniPopup::_snack1, "Frame/Before");
    b.Bind(&SnackResultAniPopup::_snack2, "Frame/After");
    b.Bind(&SnackResultAniPopup::_text1, "Frame/BeforeDesc");
    b.Bind(&SnackResultAniPopup::_text2, "Frame/AfterDesc");
    b.Bind(&SnackResultAniPopup::_title, "Frame/Title");
    b.Bind(&SnackResultAniPopup::_ani, "");
    b.Bind(&SnackResultAniPopup::_btn, "Frame/BtnOk");
}

void SnackResultAniPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClick", this, &SnackResultAniPopup::OnClick);
}

// An upgrade has one clip whatever the new kind; a change picks by the new snack's kind. Null
// means no clip, and the button then shows without a wait.
const char* SnackResultAniPopup::RevealClip(SnackPopupType state, Qorvel::BuffType after) {
    if (state == SnackPopupType::EventUpgradeCook) {
        return "Snack_ReinforceResult_Popup_reinforce";
    }
    if (state == SnackPopupType::EventChangeCook) {
        switch (after) {
        case Qorvel::BuffType::DeBuff: return "Snack_ReinforceResult_Popup_change_negative";
        case Qorvel::BuffType::Buff: return "Snack_ReinforceResult_Popup_change_positive";
        default: return nullptr;
        }
    }
    return nullptr;
}

bool SnackResultAniPopup::OkShown() const {
    return _btn && _btn->ActiveSelf();
}

void SnackResultAniPopup::Setup(const Qorvel::InstanceBuffData& before, const Qorvel::InstanceBuffData& after,
                                SnackPopupType state, Action onClick) {
    if (_snack1) {
        // Index -1 and a null callback make the icon display only: SnackInfo ignores a tap without
        // a callback.
        _snack1->SetUp(-1, before, nullptr, false, false);
    }
    if (_text1) {
        _text1->SetText(DescOf(before));
    }
    if (_snack2) {
        _snack2->SetUp(-1, after, nullptr, false, false);
    }
    if (_text2) {
        _text2->SetText(DescOf(after));
    }
    _beforeData = before;
    _afterData = after;
    _state = state;
    _onClick = std::move(onClick);
    _clicked = false;
    // Hidden before the routine starts, because a routine without a clip has nothing to wait for
    // and shows the button straight away.
    util::Show(_btn, false);
    if (_title) {
        if (state == SnackPopupType::EventUpgradeCook) {
            _title->SetText(StringHelper::GetString("인게임팝업_스낵강화_완료타이틀"));
        } else if (state == SnackPopupType::EventChangeCook) {
            _title->SetText(StringHelper::GetString("인게임팝업_스낵변경_완료타이틀"));
        }
    }
    // A reveal still waiting from an earlier Setup would otherwise show the button in the middle
    // of the new clip.
    StopRoutine("Reveal");
    StartRoutine("Reveal", CoReveal(RevealClip(state, after.BuffType)));
}

// The pointer is used after Setup has returned, so it must outlive that call; RevealClip returns
// string literals, which do.
engine::Routine SnackResultAniPopup::CoReveal(const char* clip) {
    if (clip) {
        co_await util::WaitAnimation(_ani, clip, [] {});
    }
    util::Show(_btn, true);
}

void SnackResultAniPopup::OnClick() {
    if (_clicked) {
        return;
    }
    _clicked = true;
    // Moved out and nulled before the call, since a moved-from std::function is not guaranteed to
    // be empty.
    Action action = std::move(_onClick);
    _onClick = nullptr;
    if (action) {
        action();
    }
    Close();
}
