/*
 * Drives a sign-in panel whose start button leads to a game start request or a test sign-in
 * request. SetUp fills the fields from the stored settings, the two preset buttons overwrite host
 * and port, and GameStart writes all three fields back before it sends anything. From there
 * buildVersion and the stored skip setting choose the road: a direct game start,
 * RequestAuthenticate followed by the game start, or a bare Authenticate request. Failures of the
 * awaited sign-in end in OnAuthFailed, which may go on to RecoverAccount.
 */
#include "game/devconsole/FakeLogin.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/startup/IntroBoxes.h"
#include "game/startup/platform/AuthService.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/widgets/InputField.h"

#include <fmt/format.h>

#include <algorithm>

// The methods below test these pointers before they use them, so a control that stays null is
// skipped and a null input field reads as empty text.
void FakeLogin::DescribeBindings(engine::ViewBindings<FakeLogin>& b) {
    b.Bind(&FakeLogin::_idText, "Id/Field");
    b.Bind(&FakeLogin::_ipText, "IP/Field");
    b.Bind(&FakeLogin::_portText, "Port/Field");
    b.Bind(&FakeLogin::_goBtnDev, "BtnDev");
    b.Bind(&FakeLogin::_goBtnLocal, "BtnLocal");
    b.Bind(&FakeLogin::_goIP, "IP");
    b.Bind(&FakeLogin::_goPort, "Port");
    b.Bind(&FakeLogin::_goFGT, "FGT");
}

void FakeLogin::Awake() {
    _handlers.Register("GameStart", this, &FakeLogin::GameStart);
    _handlers.Register("OnClickDev", this, &FakeLogin::OnClickDev);
    _handlers.Register("OnClickLocal", this, &FakeLogin::OnClickLocal);
}

// A build version other than "Local", "QA" or "Dev" matches neither branch, so the four rows keep
// the state they already have. The text fields are filled in every build, even where their rows
// are hidden, because GameStart reads them back and stores them again.
void FakeLogin::SetUp() {
    auto showRows = [this](bool show) {
        for (engine::SceneObject* row : {_goBtnDev, _goBtnLocal, _goIP, _goPort}) {
            if (row) {
                row->SetActive(show);
            }
        }
    };
    if (buildVersion == "Local") {
        showRows(true);
    } else if (buildVersion == "QA" || buildVersion == "Dev") {
        showRows(false);
    }
    // Set on both outcomes, so calling SetUp again after buildVersion changes also hides the
    // object again.
    if (_goFGT) {
        _goFGT->SetActive(buildVersion == "QA");
    }
    const engine::Settings& settings = engine::Settings::Current();
    if (_idText) {
        _idText->SetTextWithoutNotify(settings.GetString(IdKey));
    }
    if (_ipText) {
        _ipText->SetTextWithoutNotify(settings.GetString(IpKey));
    }
    if (_portText) {
        _portText->SetTextWithoutNotify(settings.GetString(PortKey));
    }
}

// The skip setting is stored at once, but host and port only go into the fields here; they reach
// the settings when GameStart runs. Pressing this and then start with an id stores DevHost and
// "443".
void FakeLogin::OnClickDev() {
    engine::Settings::Current().SetString(ClientGlobalData::SkipAuthSettingKey, "Dev");
    if (_ipText) {
        _ipText->SetText(std::string(DevHost));
    }
    if (_portText) {
        _portText->SetText("443");
    }
}

void FakeLogin::OnClickLocal() {
    // This is the value that GameStart later hands to ShouldSkipAuth. It stays in the settings
    // until a preset replaces it, so the last preset pressed decides, not the host typed in the
    // field.
    engine::Settings::Current().SetString(ClientGlobalData::SkipAuthSettingKey, ClientGlobalData::SkipAuthSettingValue);
    if (_ipText) {
        _ipText->SetText(std::string(LocalHost));
    }
    if (_portText) {
        _portText->SetText("5000");
    }
}

Qorvel::GameStart FakeLogin::GameStartBody() {
    Qorvel::GameStart body;
    body.MCC = 0;
    body.Store = Define::Store::None;
    body.OS = static_cast<int>(platform::DeviceServices::Platform());
    body.UDID = Platform::AuthService::GetDeviceId();
    // Without client data LangType keeps the default of the message, and the request still goes
    // out.
    if (const ClientGlobalData* state = ClientGlobalData::Instance()) {
        body.LangType = state->_langType;
    }
    return body;
}

void FakeLogin::SendGameStart() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::GameStart, GameStartBody());
    }
}

void FakeLogin::GameStart() {
    const std::string id = _idText ? _idText->GetText() : std::string();
    // The check comes before any SetString, so a start without an id leaves the stored id, host
    // and port as they were.
    if (id.empty()) {
        Startup::ShowKeyBox("ID를 입력해주세요!");
        return;
    }
    engine::Settings& settings = engine::Settings::Current();
    settings.SetString(IpKey, _ipText ? _ipText->GetText() : std::string());
    settings.SetString(PortKey, _portText ? _portText->GetText() : std::string());
    settings.SetString(IdKey, id);

    if (buildVersion == "Local") {
        // The setting is read only in a "Local" build; the other builds take the road below
        // whatever a preset stored.
        if (ClientGlobalData::ShouldSkipAuth(buildVersion, settings.GetString(ClientGlobalData::SkipAuthSettingKey))) {
            SendGameStart();
        } else {
            RequestAuthenticate();
        }
        return;
    }
    // This road sends only the sign-in and returns without waiting for the reply, so no game start
    // follows from this method.
    Qorvel::Authenticate body;
    body.ProviderId = std::string(TestProvider);
    body.ProviderUid = id;
    if (const ClientGlobalData* state = ClientGlobalData::Instance()) {
        body.FcmToken = state->FcmToken;
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::Authenticate, body);
    }
}

// Awaits the sign-in and sends the game start only if it did not throw. SendGameStart sits inside
// the try as well, so an exception thrown while sending is reported in the same way as a failed
// sign-in.
engine::Task<void> FakeLogin::RequestAuthenticate() {
    const std::string id = _idText ? _idText->GetText() : std::string();
    std::exception_ptr failure;
    try {
        Platform::AuthService* auth = Platform::AuthService::Instance();
        if (!auth) {
            // Thrown rather than returned, so that a missing service reaches the developer through
            // the general branch of OnAuthFailed, as a log line and a text box.
            throw std::runtime_error("no account service");
        }
        co_await auth->RequestAuthenticate(std::string(TestProvider), id, std::nullopt);
        SendGameStart();
    } catch (...) {
        // Keeps the exception alive past the catch block, so that it can be handled once the try
        // has ended.
        failure = std::current_exception();
    }
    if (failure) {
        OnAuthFailed(failure);
    }
}

// Rethrows the stored exception to sort it by type, so `failure` must not be null. The
// LogInException branch stands first because only it can read the status and the account info.
void FakeLogin::OnAuthFailed(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Platform::LogInException& e) {
        using Platform::LoginInStatusCode;
        switch (e.Status) {
        case LoginInStatusCode::Canceled:
            engine::Log::Info(fmt::format("Login Canceled: {0} \n {1}", e.what(), "LogInException"));
            Startup::ShowKeyBox("플랫폼_로그인_취소");
            return;
        case LoginInStatusCode::BlockedAccount: {
            // AccountInfo may be null; the box then shows the block message with an empty end
            // date.
            const std::string end = e.AccountInfo ? Startup::BlockEndText(e.AccountInfo->Block.EndDate) : std::string();
            Startup::ShowTextBox(StringHelper::GetStringFormat("계정블록_안내", end));
            if (Platform::AuthService* auth = Platform::AuthService::Instance()) {
                auth->Logout();
            }
            return;
        }
        case LoginInStatusCode::WithdrawalAccount: {
            const std::int64_t accountId = e.AccountInfo ? e.AccountInfo->Id : 0;
            // The answer comes after this method may have returned, when both the exception and
            // the panel can be gone. The id is therefore copied out of the exception, and the
            // panel is reached through a Ref that is checked again before use.
            engine::Ref<FakeLogin> self(this);
            Startup::AskTextBox(StringHelper::GetStringFormat("계정복구_안내"), [self, accountId](bool ok) {
                if (ok) {
                    if (FakeLogin* panel = self.Get()) {
                        panel->RecoverAccount(accountId);
                    }
                }
            });
            return;
        }
        default:
            return;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Login Failed: {0} \n {1}", e.what(), typeid(e).name()));
        Startup::ShowTextBox(e.what());
    } catch (...) {
        engine::Log::Error("Login Failed: unknown failure");
        Startup::ShowTextBox("Login Failed");
    }
}

engine::Task<void> FakeLogin::RecoverAccount(std::int64_t accountId) {
    Platform::AuthService* auth = Platform::AuthService::Instance();
    if (!auth) {
        co_return;
    }
    // Starts as Fail and changes only when the await returns, so an exception shows the same
    // result box as a refusal by the server.
    Qorvel::ProtocolEnum::ResultCode code = Qorvel::ProtocolEnum::ResultCode::Fail;
    bool done = false;
    try {
        code = co_await auth->CancelWithdrawal(accountId);
        done = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[FakeLogin] recovery failed: ") + e.what());
    }
    Startup::ShowRecoveryResult(done ? code : Qorvel::ProtocolEnum::ResultCode::Fail);
}

FakeLogin* FakeLogin::CreateUnder(engine::SceneObject* page) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    auto panelTemplate = catalog && page ? catalog->LoadBuiltIn<engine::ViewTemplate>(TemplateKey) : nullptr;
    if (!panelTemplate) {
        engine::Log::Error("[FakeLogin] the developer sign-in panel's template did not load");
        return nullptr;
    }
    // A template was loaded only if `page` is not null, so `page` needs no further check from here
    // on. The index is counted with the new panel included: a page that had 4 children now has 5,
    // the panel moves to index 3 and the former last child comes after it. On an empty page the
    // count is 1, and the lower bound turns -1 into 0.
    engine::SceneObject* panel = panelTemplate->Instantiate(page);
    if (!panel) {
        return nullptr;
    }
    // Under the developer buttons, as it was drawn when it was part of the page.
    panel->SetSiblingIndex(std::max(0, page->ChildCount() - 2));
    return panel->GetComponent<FakeLogin>();
}

void RegisterFakeLogin() {
    engine::ViewClasses::Register<FakeLogin>("FakeLogin", std::string(FakeLogin::TemplateKey));
}
