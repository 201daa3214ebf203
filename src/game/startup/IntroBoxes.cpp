#include "game/startup/IntroBoxes.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/startup/DeviceUtil.h"
#include "state/ClientGlobalData.h"

#include "platform/DeviceServices.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace Startup {

bool IsEnglish() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->_langType == Define::LangType::EN;
}

std::string IntroText(std::string_view english, std::string_view korean) {
    return std::string(IsEnglish() ? english : korean);
}

bool ShowTextBox(std::string text, std::function<void()> onOk) {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        engine::Log::Error("[Intro] no box for: " + text);
        return false;
    }
    box->SetLangType(IsEnglish() ? 1 : 0);
    box->ShowAsync(MessageBoxConfirm::MessageBoxType::Ok, text).Then([onOk = std::move(onOk)](UIBasePopup::MessageBoxResult result) {
        if (result == UIBasePopup::MessageBoxResult::Ok && onOk) {
            onOk();
        }
    });
    return true;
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
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", date.Year(), date.Month(), date.Day(), date.Hour(),
                       date.Minute());
}

void ShowRecoveryResult(Qorvel::ProtocolEnum::ResultCode code) {
    using Qorvel::ProtocolEnum::ResultCode;
    switch (code) {
    case ResultCode::Success:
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
