/*
 * Puts up the message boxes of the start-up road and builds their texts from the client's
 * language. ShowBox pushes a MessageBoxConfirm and hands its pending answer to an engine routine,
 * which calls the caller back once the player has answered; ShowTextBox and AskTextBox are two
 * forms of it. ShowKeyBox goes through the box's Setup instead, as its message is a table key, and
 * ShowRecoveryResult picks such a key from a result code. Without a UIManager or a box the text is
 * logged and the callback is dropped.
 */
#include "game/startup/IntroBoxes.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/startup/DeviceUtil.h"
#include "state/ClientGlobalData.h"

#include "platform/DeviceServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"

#include <fmt/format.h>

namespace Startup {

bool IsEnglish() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->_langType == Define::LangType::EN;
}

std::string IntroText(std::string_view english, std::string_view korean) {
    return std::string(IsEnglish() ? english : korean);
}

namespace {

// Waits in a routine of the engine (not in a continuation of the answer, which an unanswered box would keep alive).
engine::Routine AwaitAnswer(engine::Task<UIBasePopup::MessageBoxResult> answer, std::function<void(bool ok)> onAnswer) {
    // Both parameters are taken by value, so the routine's frame owns the answer and the callback
    // after ShowBox has returned.
    const UIBasePopup::MessageBoxResult result = co_await answer;
    if (onAnswer) {
        onAnswer(result == UIBasePopup::MessageBoxResult::Ok);
    }
}

bool ShowBox(MessageBoxConfirm::MessageBoxType type, std::string text, std::function<void(bool ok)> onAnswer) {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        engine::Log::Error("[Intro] no box for: " + text);
        return false;
    }
    engine::Engine::Current().StartRoutine(AwaitAnswer(box->ShowAsync(type, text), std::move(onAnswer)));
    return true;
}

} // namespace

bool ShowTextBox(std::string text, std::function<void()> onOk) {
    // AwaitAnswer reports both outcomes, so this wrapper filters them: onOk runs for true, and a
    // false answer is dropped.
    return ShowBox(MessageBoxConfirm::MessageBoxType::Ok, std::move(text), [onOk = std::move(onOk)](bool ok) {
        if (ok && onOk) {
            onOk();
        }
    });
}

bool AskTextBox(std::string text, std::function<void(bool ok)> onAnswer) {
    return ShowBox(MessageBoxConfirm::MessageBoxType::OkCancel, std::move(text), std::move(onAnswer));
}

bool ShowKeyBox(std::string_view key, std::function<void()> onOk) {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        engine::Log::Error("[Intro] no box for: " + std::string(key));
        return false;
    }
    box->Setup(MessageBoxConfirm::MessageBoxType::Ok, key, std::move(onOk));
    return true;
}

void SendTrackingEvents(std::string_view eventName) {
    AppTracker::SendEngineAnalytics(eventName);
    AppTracker::SendEvent(eventName, "");
}

std::string BlockEndText(const engine::DateTime& date) {
    // The fields are printed as the date holds them, with no time-zone shift, and zero-padded: 5
    // March 2031, 7:04 becomes "2031-03-05 07:04".
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", date.Year(), date.Month(), date.Day(), date.Hour(),
                       date.Minute());
}

void ShowRecoveryResult(Qorvel::ProtocolEnum::ResultCode code) {
    using Qorvel::ProtocolEnum::ResultCode;
    switch (code) {
    case ResultCode::Success:
        // Success is the one case that passes a callback, so its OK quits; the others show their
        // key and do nothing more.
        ShowKeyBox("계정복구_복구성공", [] { platform::DeviceServices::Quit(); });
        return;
    case ResultCode::NotFoundAccount:
        ShowKeyBox("계정복구_계정없음");
        return;
    case ResultCode::NotWithdrawal:
        ShowKeyBox("계정복구_탈퇴안됨");
        return;
    case ResultCode::CannotCancelWithdrawal:
        ShowKeyBox("계정복구_복구불가능");
        return;
    default:
        ShowKeyBox("계정복구_복구실패");
        return;
    }
}

} // namespace Startup
