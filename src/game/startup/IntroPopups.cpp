/*
 * Runs three popups that can stand between the title and the game: the agreement, the maintenance
 * notice and the storage permission. Setup fills the labels and stores whom to tell at the end,
 * and the buttons reach the methods through the names registered in Awake. Each popup does its
 * waiting in an engine routine: a short pause with both ticks shown, a countdown to the end of
 * maintenance, or a wait for focus after a permission request. The way out is a stored callback or
 * a SceneIntro call followed by Close, or quitting the application.
 */
#include "game/startup/IntroPopups.h"

#include "app/Util.h"
#include "game/startup/IntroBoxes.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/platform/AuthService.h"
#include "net/ServerDefine.h"
#include "platform/DeviceServices.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "app/UIViewController.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"

#include <exception>

namespace {

// The settings key is per account, or "Agreement_0" when nobody is signed in.
// Intro_Root::OnClick_Btn_GameStart builds the same key to decide whether to show the popup, so
// the two must stay alike.
std::string AgreementKey() {
    const Platform::AuthService* auth = Platform::AuthService::Instance();
    const auto account = auth ? auth->AuthUser() : nullptr;
    return "Agreement_" + std::to_string(account ? account->Id : 0);
}

} // namespace

// ---- agreement

void IntroAgreePopup::DescribeBindings(engine::ViewBindings<IntroAgreePopup>& b) {
    // The order Off, On matters: RefreshState takes entry 0 as the unticked node and entry 1 as
    // the ticked one.
    b.Bind(&IntroAgreePopup::_goAgree, {"Frame/Agree/Off", "Frame/Agree/On"});
    b.Bind(&IntroAgreePopup::_textAgree, {"Frame/Agree/Off/Label", "Frame/Agree/On/Label"});
    b.Bind(&IntroAgreePopup::_goPush, {"Frame/Push/Off", "Frame/Push/On"});
    b.Bind(&IntroAgreePopup::_textPush, {"Frame/Push/Off/Label", "Frame/Push/On/Label"});
    b.Bind(&IntroAgreePopup::_goButton, "Frame/BtnStart");
    b.Bind(&IntroAgreePopup::_textButton, "Frame/BtnStart/Label");
}

void IntroAgreePopup::Awake() {
    Handlers().Register("OnClickAgree", engine::HandlerRegistry::Handler([this](int on) { OnClickAgree(on != 0); }));
    Handlers().Register("OnClickPush", engine::HandlerRegistry::Handler([this](int on) { OnClickPush(on != 0); }));
    Handlers().Register("OnClickAgreeURL", this, &IntroAgreePopup::OnClickAgreeURL);
    Handlers().Register("OnClickPushURL", this, &IntroAgreePopup::OnClickPushURL);
    Handlers().Register("OnClickStart", this, &IntroAgreePopup::OnClickStart);
}

void IntroAgreePopup::Setup(std::function<void()> completeCb) {
    _completeCb = std::move(completeCb);
    // A pause left from an earlier use is stopped first; otherwise its CoStart would go on to
    // Finish and call the new callback without a press.
    if (_coStart.IsRunning()) {
        StopRoutine(_coStart);
    }
    _coStart = {};
    if (_goButton) {
        _goButton->SetActive(true);
    }
    for (engine::Text* text : _textAgree) {
        util::SetText(text, StringHelper::GetString("플랫폼_개인정보이용동의_버튼"));
    }
    for (engine::Text* text : _textPush) {
        util::SetText(text, StringHelper::GetString("플랫폼_푸시수신동의_버튼"));
    }
    util::SetText(_textButton, StringHelper::GetString("플랫폼_모두동의_버튼"));
    isCheckAgree = false;
    isCheckPush = false;
    RefreshState();
}

void IntroAgreePopup::RefreshState() {
    auto show = [](const std::vector<engine::SceneObject*>& pair, bool ticked) {
        if (pair.size() >= 2) {
            pair[0]->SetActive(!ticked);
            pair[1]->SetActive(ticked);
        }
    };
    show(_goAgree, isCheckAgree);
    show(_goPush, isCheckPush);
}

void IntroAgreePopup::OnClickAgree(bool isOn) {
    isCheckAgree = isOn;
    RefreshState();
}

void IntroAgreePopup::OnClickPush(bool isOn) {
    isCheckPush = isOn;
    RefreshState();
}

std::string IntroAgreePopup::PageUrl(std::string_view page, bool english) {
    return std::string(page) + (english ? "?lang=en" : "?lang=ko");
}

void IntroAgreePopup::OnClickAgreeURL() {
    platform::DeviceServices::OpenURL(PageUrl(AgreementUrl, Startup::IsEnglish()));
}

void IntroAgreePopup::OnClickPushURL() {
    platform::DeviceServices::OpenURL(PageUrl(ProvisionUrl, Startup::IsEnglish()));
}

void IntroAgreePopup::OnClickStart() {
    // A second press during the pause would otherwise start another CoStart, and Finish would call
    // back twice.
    if (_coStart.IsRunning()) {
        return;
    }
    if (isCheckAgree && isCheckPush) {
        Finish();
        return;
    }
    _coStart = StartRoutine(CoStart());
}

engine::Routine IntroAgreePopup::CoStart() {
    isCheckAgree = true;
    isCheckPush = true;
    RefreshState();
    co_await engine::WaitSeconds(StartDelaySeconds);
    Finish();
}

void IntroAgreePopup::Finish() {
    // Stored before the callback runs, so the consent is on record even if the callback leads away
    // from this scene.
    engine::Settings::Current().SetInt(AgreementKey(), 1);
    // Copied first: the callback may set this popup up again.
    std::function<void()> callback = _completeCb;
    if (callback) {
        callback();
    }
    Close();
}

// ---- maintenance

void IntroCheckPopup::DescribeBindings(engine::ViewBindings<IntroCheckPopup>& b) {
    b.Bind(&IntroCheckPopup::_textTitle, "Frame/Title");
    b.Bind(&IntroCheckPopup::_textMessage, "Frame/Message");
    b.Bind(&IntroCheckPopup::_textTime, "Frame/Time");
    b.Bind(&IntroCheckPopup::_textConfirmBtn, "Frame/BtnConfirm/Label");
}

void IntroCheckPopup::Awake() {
    Handlers().Register("OnClickOK", this, &IntroCheckPopup::OnClickOK);
}

std::string IntroCheckPopup::MessageText(bool english) {
    if (!ServerDefine::MaintenanceInfo) {
        return {};
    }
    const auto& messages = ServerDefine::MaintenanceInfo->messages;
    if (messages.empty()) {
        return {};
    }
    // The entries are taken by position, Korean first and English second.
    const std::size_t index = english && messages.size() >= 2 ? 1 : 0;
    return messages[index].content;
}

std::string IntroCheckPopup::RemainingText(std::int64_t seconds, bool english) {
    return std::string(english ? "Remaining time : " : "남은 시간 : ") + StringHelper::TimeToStrHMS(seconds);
}

void IntroCheckPopup::Setup(SceneIntro* parent) {
    // The clock is set before Co_WaitTime starts, because the countdown subtracts TimeManager's
    // current time from the end time. Without a server time document the clock stays as it was.
    if (ServerDefine::VersionTimeInfo) {
        TimeManager::SetUTCStandard(TimeManager::ToUTCTime(ServerDefine::VersionTimeInfo->serverTime));
    }
    _parent = parent;
    // _parent can turn empty when the scene goes away. The flag remembers that there was one, so
    // Co_WaitTime can still tell the intro from the check during play.
    _hasParent = parent != nullptr;
    const bool english = Startup::IsEnglish();
    util::SetText(_textMessage, MessageText(english));
    util::SetText(_textTitle, english ? "Under maintenance!" : "점검중!");
    util::SetText(_textConfirmBtn, english ? "Confirm" : "확인");
    StopRoutine("Co_WaitTime");
    StartRoutine("Co_WaitTime", Co_WaitTime());
}

engine::Routine IntroCheckPopup::Co_WaitTime() {
    // With no maintenance document the end is 0, so the first pass finds nothing remaining and
    // goes straight to the exit below.
    const std::int64_t end =
        ServerDefine::MaintenanceInfo ? TimeManager::ToUTCTime(ServerDefine::MaintenanceInfo->endTime) : 0;
    for (;;) {
        // Recomputed from the clock in each pass, not counted down, so late wake-ups don't add up:
        // end 10000 and now 6339 leave 3661, shown as 01:01:01.
        const std::int64_t remaining = end - TimeManager::GetCurrntUTCTime();
        if (remaining <= 0) {
            break;
        }
        util::SetText(_textTime, RemainingText(remaining, Startup::IsEnglish()));
        co_await engine::WaitSeconds(1.0);
    }
    // When the window ends, the intro checks the version again and the popup closes; if that scene
    // is gone, the popup just closes. Opened without a parent, during play, it shows a box whose
    // OK quits.
    if (_hasParent) {
        if (SceneIntro* parent = _parent.Get()) {
            parent->StartCheckVersion();
        }
        Close();
        co_return;
    }
    Startup::ShowKeyBox("OK팝업_점검시간앱종료", [] { platform::DeviceServices::Quit(); });
}

void IntroCheckPopup::OnClickOK() {
    SceneIntro* parent = _parent.Get();
    // isBypass lets the intro go on during maintenance, but it needs a living parent to continue
    // with; without one, OK quits, bypass or not.
    if (ServerDefine::MaintenanceInfo && ServerDefine::MaintenanceInfo->isBypass && _hasParent && parent) {
        parent->StartInitAssetCatalog();
        Close();
        return;
    }
    platform::DeviceServices::Quit();
}

// ---- storage permission

void IntroPermissionAllowedPopup::DescribeBindings(engine::ViewBindings<IntroPermissionAllowedPopup>& b) {
    b.Bind(&IntroPermissionAllowedPopup::_textTitle, "Frame/Title");
    b.Bind(&IntroPermissionAllowedPopup::_textDesc1, "Frame/Desc1");
    b.Bind(&IntroPermissionAllowedPopup::_textDesc2, "Frame/Desc2");
    b.Bind(&IntroPermissionAllowedPopup::_textButton, "Frame/BtnConfirm/Label");
}

void IntroPermissionAllowedPopup::Awake() {
    Handlers().Register("PressBtnCapture", this, &IntroPermissionAllowedPopup::PressBtnCapture);
}

// PermissionCheckRoutine waits on this flag until the player is back from the system's permission
// dialog.
void IntroPermissionAllowedPopup::OnApplicationFocus(bool focused) {
    _hasFocus = focused;
}

void IntroPermissionAllowedPopup::Setup(std::function<void()> completeCb) {
    _completeCb = std::move(completeCb);
    onCheck = false;
    const bool english = Startup::IsEnglish();
    util::SetText(_textTitle, english ? "Photo, Media, and File Access" : "필수 권한 허용 안내");
    util::SetText(_textDesc1, english ? "We need ypur permission to save game update files to your external storage"
                                      : "[사진, 미디어, 파일 액세스]");
    util::SetText(
        _textDesc2,
        english ? "[Photo, Media, File Access] Permissions include additional storage requirements Permissions are "
                  "not used for any other purposes other than gaming so your privacy is protected.\n\n* The name "
                  "in [] may vary slightly depending upon your device type"
                : "게임 업데이트 파일을 추가저장소에 저장하기 위한 권한을 요청드립니다.\n게임 이외에 다른 목적으로 "
                  "사용되지 않습니다.\n\n[]안의 명칭은 기기마다 다를 수 있습니다");
    util::SetText(_textButton, english ? "Confirm" : "확인");
}

void IntroPermissionAllowedPopup::PressBtnCapture() {
    if (onCheck) {
        Complete();
        return;
    }
    if (_check.IsRunning()) {
        return;
    }
    _check = StartRoutine(PermissionCheckRoutine());
}

engine::Routine IntroPermissionAllowedPopup::PermissionCheckRoutine() {
    onCheck = true;
    co_await engine::EndOfFrame();
    if (platform::DeviceServices::HasUserAuthorizedPermission(SceneIntro::StoragePermission)) {
        co_return; // armed: the next press completes
    }
    platform::DeviceServices::RequestUserPermission(std::string(SceneIntro::StoragePermission), {});
    // _hasFocus can still be true right after the request, so without this wait the WaitUntil
    // could pass before the dialog has taken the focus.
    co_await engine::WaitSeconds(RequestWaitSeconds);
    auto focused = [this] { return _hasFocus; };
    co_await engine::WaitUntil(focused);
    if (platform::DeviceServices::HasUserAuthorizedPermission(SceneIntro::StoragePermission)) {
        Complete();
        co_return;
    }
    // Disarmed on refusal, so the next press runs the whole check again instead of completing. OK
    // in the box opens the settings, where the permission can be granted.
    onCheck = false;
    Startup::ShowTextBox(Startup::IntroText("If you do not allow permission, you will not be able to play the game.",
                                            "필수 권한을 허용하지 않으면 게임을 플레이 할 수 없습니다."),
                         [] { OpenAppSetting(); });
}

void IntroPermissionAllowedPopup::OpenAppSetting() {
    // Runs inside the box's answer callback, so a failure is caught here and doesn't travel up
    // into the routine that made the call.
    try {
        platform::DeviceServices::OpenApplicationSettings();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Permission] ") + e.what());
    }
}

void IntroPermissionAllowedPopup::Complete() {
    // Copied so that a callback that calls Setup again can't replace the function while it is
    // running.
    std::function<void()> callback = _completeCb;
    if (callback) {
        callback();
    }
    Close();
}

void RegisterIntroPopups() {
    RegisterViewClass<IntroAgreePopup>("IntroAgreePopup");
    RegisterViewClass<IntroCheckPopup>("IntroCheckPopup");
    RegisterViewClass<IntroPermissionAllowedPopup>("IntroPermissionAllowedPopup");
}
