/*
 * Fills the box for callbacks or for an awaited answer, and settles it exactly along the path of
 * that fill. Both button handlers go through Answer, which resolves the wait if there is one and
 * otherwise runs the stored callback. Foreign code runs inside that step and may close or refill
 * the box, so _fills tells Answer whether the box it was clicked on is still the same. OnPop and
 * OnClear cancel a wait that was not answered.
 */
#include "app/views/MessageBoxConfirm.h"

#include "app/StackUIViewController.h"
#include "app/Util.h"
#include "app/views/MessageBoxSources.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

void MessageBoxConfirm::DescribeBindings(engine::ViewBindings<MessageBoxConfirm>& b) {
    b.Bind(&MessageBoxConfirm::titleMessage, "Frame/Title");
    b.Bind(&MessageBoxConfirm::textMessage, "Frame/Message");
    b.Bind(&MessageBoxConfirm::textBtnConfirm, "Frame/BtnConfirm/Label");
    b.Bind(&MessageBoxConfirm::textBtnCancel, "Frame/BtnCancel/Label");
    b.Bind(&MessageBoxConfirm::_goCancel, "Frame/BtnCancel");
    b.Bind(&MessageBoxConfirm::_goClose, "Frame/BtnClose");
}

MessageBoxConfirm::MessageBoxConfirm(const MessageBoxConfirm& other)
    : UIBasePopup(other), titleMessage(other.titleMessage), textMessage(other.textMessage),
      textBtnConfirm(other.textBtnConfirm), textBtnCancel(other.textBtnCancel), _goCancel(other._goCancel),
      _goClose(other._goClose) {}

// After a copy the pointers still refer to the source's nodes; without this remapping the copy
// would write its texts into the source box.
void MessageBoxConfirm::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    titleMessage = map.Remap(titleMessage);
    textMessage = map.Remap(textMessage);
    textBtnConfirm = map.Remap(textBtnConfirm);
    textBtnCancel = map.Remap(textBtnCancel);
    _goCancel = map.Remap(_goCancel);
    _goClose = map.Remap(_goClose);
}

void MessageBoxConfirm::Awake() {
    Handlers().Register("Click_OK", this, &MessageBoxConfirm::Click_OK);
    Handlers().Register("Click_Cancel", this, &MessageBoxConfirm::Click_Cancel);
}

void MessageBoxConfirm::SetLangType(int language) {
    const bool korean = language == 0;
    util::SetText(textBtnConfirm, korean ? "확인" : "Confirm");
    util::SetText(textBtnCancel, korean ? "취소" : "Cancel");
    util::SetText(titleMessage, korean ? "안내" : "Information");
}

// Must run after SetLangType, which writes the default title and would overwrite the one given
// here.
void MessageBoxConfirm::Fill(MessageBoxType type, std::string_view title) {
    if (!title.empty()) {
        util::SetText(titleMessage, std::string(title));
    }
    const bool withCancel = type == MessageBoxType::OkCancel;
    if (_goClose) {
        _goClose->SetActive(withCancel);
    }
    if (_goCancel) {
        _goCancel->SetActive(withCancel);
    }
}

void MessageBoxConfirm::Setup(MessageBoxType type, std::string_view message, OnClick onOk, OnClick onCancel,
                              std::string_view title) {
    SetLangType(MessageBoxSources::Language());
    util::SetText(textMessage, MessageBoxSources::GetString(message));
    Fill(type, title);
    CancelPendingWait();
    // Answer chooses its path by whether this holds a value. If the old wait stayed, a click would
    // go to it and the new callbacks would not run.
    TokenTaskCompletion.reset();
    ++_fills;
    onClickOK = std::move(onOk);
    onClickCancel = std::move(onCancel);
}

engine::Task<UIBasePopup::MessageBoxResult> MessageBoxConfirm::ShowAsync(MessageBoxType type, std::string_view message,
                                                                         std::string_view title) {
    // A wait this instance still holds from an earlier fill is not answered by this one.
    CancelPendingWait();
    // Callbacks from an earlier Setup stay stored, but Answer does not run them while this holds a
    // value.
    TokenTaskCompletion.emplace();
    ++_fills;
    SetLangType(MessageBoxSources::Language());
    // Callers pass display text: shown as it stands, never looked up.
    util::SetText(textMessage, std::string(message));
    Fill(type, title);
    return TokenTaskCompletion->GetTask();
}

void MessageBoxConfirm::Answer(MessageBoxResult result, const OnClick& callback) {
    // Example: the click reads fill 1 and the callback calls Setup, which raises _fills to 2. The
    // values differ, so the box stays open with its new content.
    const unsigned fill = _fills;
    if (TokenTaskCompletion) {
        // Copied first: the awaiting routine resumes inside this call and may fill this box again.
        engine::TaskCompletionSource<MessageBoxResult> pending = *TokenTaskCompletion;
        // Comes before Close, so the Cancel that a later CancelPendingWait tries to set cannot
        // replace this answer.
        pending.TrySetResult(result);
    } else if (callback) {
        // Copied first: the callback may fill this box again.
        OnClick run = callback;
        run();
    }
    // The awaiting routine or the callback may have closed this box already, or filled it again.
    if (fill == _fills && IsOpen()) {
        Close();
    }
}

void MessageBoxConfirm::Click_OK() {
    Answer(MessageBoxResult::Ok, onClickOK);
}

void MessageBoxConfirm::Click_Cancel() {
    Answer(MessageBoxResult::Cancel, onClickCancel);
}

bool MessageBoxConfirm::IsOpen() const {
    // Without a stack the box cannot be open, and Answer then skips Close.
    if (!stack) {
        return false;
    }
    const std::vector<UIViewController*> views = stack->GetEnumerable();
    return std::find(views.begin(), views.end(), this) != views.end();
}

bool MessageBoxConfirm::CancelShown() const {
    // Without a cancel node this is false even for an OkCancel box.
    return _goCancel && _goCancel->ActiveSelf();
}

void MessageBoxConfirm::CancelPendingWait() {
    if (TokenTaskCompletion) {
        // The copy keeps the source usable if the awaiting routine resumes during the call and
        // refills the box. The member is not reset here, so clicks still take the awaited path
        // until Setup clears it.
        engine::TaskCompletionSource<MessageBoxResult> pending = *TokenTaskCompletion;
        pending.TrySetResult(MessageBoxResult::Cancel);
    }
}

void MessageBoxConfirm::OnPop() {
    // No button can answer once the box is gone, so an awaiting routine would otherwise stay
    // suspended.
    CancelPendingWait();
}

void MessageBoxConfirm::OnClear() {
    CancelPendingWait();
}
