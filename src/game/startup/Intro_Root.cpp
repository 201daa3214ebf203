/*
 * Drives the title page from its push to the request that starts the game. OnPush hides the
 * controls and starts CoWaitSecond, which waits for the lobby resources, plays the title music and
 * animation, and then takes one of three ways: the "Local" panel, an automatic login with the last
 * provider, or the login buttons. Both login paths end in OnAuthSuccess, which opens the touch
 * area, or in OnAuthFailed, which picks a message. A tap then goes through the agreement to
 * SendLogin. Logins are awaited through an engine::Ref, as the page may be gone when the answer
 * comes.
 */
#include "game/startup/Intro_Root.h"

#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#if QORVEL_DEV_TOOLS
#include "game/devconsole/FakeLogin.h"
#endif
#include "game/startup/DeviceUtil.h"
#include "game/startup/IntroBoxes.h"
#include "game/startup/IntroPopups.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/messages/Paths.h"
#include "platform/DeviceServices.h"
#include "platform/GoogleSignIn.h"
#include "platform/Scripted.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CurrencyRules.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/anim/Animation.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Scrollbar.h"

#include <fmt/format.h>

#include <string>

namespace {

const engine::Logger IntroLog{"intro"};

Platform::AuthService* Auth() {
    return Platform::AuthService::Instance();
}

} // namespace

void Intro_Root::DescribeBindings(engine::ViewBindings<Intro_Root>& b) {
    b.Bind(&Intro_Root::_progressBar, "ProgressBar");
    b.Bind(&Intro_Root::_textProgressTitle, "ProgressBar/TextProgressTitle");
    b.Bind(&Intro_Root::_textPercent, "ProgressBar/TextPercent");
    b.Bind(&Intro_Root::_textVersion, "TextVersion");
    b.Bind(&Intro_Root::_goCopyright, "Copyright");
    b.Bind(&Intro_Root::_goLogin, "Login");
    b.Bind(&Intro_Root::_goAppleLogin, "Login/Apple");
    b.Bind(&Intro_Root::_goTocuh, "Touch");
    b.Bind(&Intro_Root::_goTextTouch, "Touch/Text");
    b.Bind(&Intro_Root::_devButtons, {"DevButtons/Logout"});
    b.Bind(&Intro_Root::_animation, "");
}

void Intro_Root::Awake() {
    Handlers().Register("OnClick_Guest", this, &Intro_Root::OnClick_Guest);
    Handlers().Register("OnClick_Google", this, &Intro_Root::OnClick_Google);
    Handlers().Register("OnClick_Facebook", this, &Intro_Root::OnClick_Facebook);
    Handlers().Register("OnClick_Apple", this, &Intro_Root::OnClick_Apple);
    Handlers().Register("OnClick_Btn_GameStart", this, &Intro_Root::OnClick_Btn_GameStart);
    Handlers().Register("OnClickLogout", this, &Intro_Root::OnClickLogout);
}

void Intro_Root::SetShown(engine::SceneObject* node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

void Intro_Root::SetProgressBarVisible(bool visible) {
    if (_progressBar) {
        _progressBar->Owner()->SetActive(visible);
    }
}

void Intro_Root::SetProgressFill(float fill) {
    if (_progressBar) {
        _progressBar->SetSize(fill);
    }
}

void Intro_Root::SetProgressTitle(std::string_view text) {
    if (_textProgressTitle) {
        _textProgressTitle->SetText(std::string(text));
    }
}

void Intro_Root::SetProgressPercent(std::string_view text) {
    if (_textPercent) {
        _textPercent->SetText(std::string(text));
    }
}

void Intro_Root::OnPush() {
    for (engine::Button* button : _devButtons) {
        if (button) {
            button->Owner()->SetActive(false);
        }
    }
    // Cleared before the routine below starts. CoWaitSecond waits on LobbyResourcesLoadComplted,
    // so a reused page that kept the old true would play the title before this load had ended; a
    // leftover MoveLobbyScene would make SendLogin return at once.
    MoveLobbyScene = false;
    LobbyResourcesLoadComplted = false;
    if (_firstPush || !canvasScaler) {
        _firstPush = false;
        canvasScaler = Owner()->GetComponentInParent<engine::CanvasScaler>(true);
    }
    if (canvasScaler) {
        canvasScaler->SetMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    }
#if QORVEL_DEV_TOOLS
    if (!_fakeLogin) {
        // A copy of a page carries the panel already.
        _fakeLogin = Owner()->GetComponentInChildren<FakeLogin>(true);
    }
    if (_fakeLogin) {
        _fakeLogin->Owner()->SetActive(false);
    }
#endif
    SetShown(_textVersion ? _textVersion->Owner() : nullptr, false);
    SetProgressBarVisible(false); // a copy closed in the middle of a load comes back from the pool with it shown
    SetShown(_goLogin, false);
    SetShown(_goTocuh, false);
    SetShown(_goTextTouch, false);
    SetShown(_goCopyright, false);
    UpdateProgressFinder();
    // The named routine is stopped first, so a repeated push doesn't leave an older run waiting on
    // the same flag and starting the login a second time.
    StopRoutine("CoWaitSecond");
    StartRoutine("CoWaitSecond", CoWaitSecond());
}

void Intro_Root::OnPop() {
    UpdateProgressFinder();
}

void Intro_Root::OnClear() {
    UpdateProgressFinder();
}

void Intro_Root::OnDestroy() {
    UpdateProgressFinder();
}

// Table and PreloadProgress get functions that look the page up, not a pointer to it. The push,
// pop, clear and destroy hooks call this, so the finders are cleared once the manager finds no
// Intro_Root and stay set while another copy is open.
void Intro_Root::UpdateProgressFinder() {
    const UIManager* ui = UIManager::Instance();
    if (!ui || !ui->Find<Intro_Root>()) {
        Table::SetProgressFinder(nullptr);
        PreloadProgress::SetFinder(nullptr);
        return;
    }
    // Asked at every write, so a page that closes in the middle of a load is not written after it.
    Table::SetProgressFinder([]() -> ITableLoadProgress* {
        const UIManager* manager = UIManager::Instance();
        return manager ? manager->Find<Intro_Root>() : nullptr;
    });
    PreloadProgress::SetFinder([]() -> IPreloadProgress* {
        const UIManager* manager = UIManager::Instance();
        return manager ? manager->Find<Intro_Root>() : nullptr;
    });
}

std::string Intro_Root::VersionText(std::string_view buildVersion, std::int32_t buildNumber) {
    // For "Local" the lookup is skipped, and a lookup without a result gives "-" as well. With
    // number 12, bundle "7" and table "9", "Live" gives "0.12.7.9.Live", while "Local" gives
    // "0.12.-.-.Local".
    const ::VersionInfo* info = buildVersion == "Local" ? nullptr : ServerDefine::VersionInfo(buildVersion, buildNumber);
    const std::string bundle = info ? info->bundleVersion : "-";
    const std::string table = info ? info->tableVersion : "-";
    return fmt::format("0.{0}.{1}.{2}.{3}", buildNumber, bundle, table, buildVersion);
}

engine::Routine Intro_Root::CoWaitSecond() {
    auto ready = [this] { return LobbyResourcesLoadComplted; };
    // LobbyResourcesLoadComplted must be set from outside this routine; until then the page stays
    // on its bare title with no login shown.
    co_await engine::WaitUntil(ready);

    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->Play(TitleMusic);
    }
    if (_animation) {
        co_await util::WaitAnimation(_animation, std::string(TitleClip), {});
    }

    if (_textVersion) {
        _textVersion->SetText(VersionText(buildVersion, buildNumber));
        _textVersion->Owner()->SetActive(true);
    }
    SetShown(_goCopyright, true);

    // For "Local" the routine ends inside this block, before the account service is asked, so
    // neither the automatic login nor the login buttons follow.
    if (buildVersion == "Local") {
#if QORVEL_DEV_TOOLS
        // Made when first needed: only this road shows it.
        if (!_fakeLogin) {
            _fakeLogin = FakeLogin::CreateUnder(Owner());
        }
        if (_fakeLogin) {
            _fakeLogin->Owner()->SetActive(true);
            _fakeLogin->buildVersion = buildVersion;
            _fakeLogin->SetUp();
        }
#endif
        SetShown(_goLogin, false);
        co_return;
    }

    Platform::AuthService* auth = Auth();
    if (!auth) {
        IntroLog.Error("no account service: the login buttons are offered");
        ShowLoginButtons();
        co_return;
    }
    const Platform::LoginType lastLogin = auth->GetLastLogin();
    auth->SyncAuthFirebase();
    // NONE means there is no earlier login to repeat, so the player must choose; another value is
    // tried again without a tap.
    if (lastLogin == Platform::LoginType::NONE) {
        ShowLoginButtons();
        co_return;
    }
    co_await AutoLogin(lastLogin);
}

void Intro_Root::ShowLoginButtons() {
    // Apple sits under Login, so it is hidden by itself before its parent is shown. The touch area
    // goes off too, so a game start can't be tapped while a login is still to be chosen.
    SetShown(_goAppleLogin, false);
    SetShown(_goLogin, true);
    SetShown(_goTocuh, false);
    SetShown(_goTextTouch, false);
}

engine::Task<void> Intro_Root::AutoLogin(Platform::LoginType lastLogin) {
    // Watches the page across the await below. If it was destroyed meanwhile, Get gives null and
    // the task ends without touching a member.
    engine::Ref<Intro_Root> self(this);
    std::exception_ptr failure;
    std::shared_ptr<Qorvel::AccountInfo> account;
    try {
        Platform::AuthService* auth = Auth();
        // Two statements, not one conditional expression: GCC 12 copies a result awaited inside `?:` bitwise,
        // leaving its strings pointing into the coroutine frame.
        if (auth->IsFirebaseSignedIn()) {
            account = std::make_shared<Qorvel::AccountInfo>(co_await auth->LoginWithFirebase());
        } else {
            account = std::make_shared<Qorvel::AccountInfo>(co_await auth->Login(lastLogin));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    Intro_Root* page = self.Get();
    if (!page) {
        co_return;
    }
    if (failure) {
        // OnAuthFailed brings the buttons back just when no box could be shown. An automatic login
        // began with no buttons on screen, so here they are also needed behind a box.
        page->OnAuthFailed(failure);
        // Neither buttons nor the touch area would leave the player stuck on the title.
        if (!page->isFinish) {
            page->ShowLoginButtons();
        }
        co_return;
    }
    page->OnAuthSuccess(account);
}

engine::Task<void> Intro_Root::LoginWithButton(Platform::LoginType loginType, std::string_view logLine) {
    engine::Log::Info(logLine);
    // The lock pushed here is taken off at the end of the method. Success, a failed login and a
    // page that is gone all reach that line, since the login's exceptions are caught in between.
    util::PushLockPacketPopup();
    engine::Ref<Intro_Root> self(this);
    std::exception_ptr failure;
    std::shared_ptr<Qorvel::AccountInfo> account;
    try {
        Platform::AuthService* auth = Auth();
        if (!auth) {
            throw std::runtime_error("no account service");
        }
        account = std::make_shared<Qorvel::AccountInfo>(co_await auth->Login(loginType));
    } catch (...) {
        failure = std::current_exception();
    }
    if (Intro_Root* page = self.Get()) {
        if (!failure) {
            page->OnAuthSuccess(account);
        } else {
            // One failure is a list of one. A CompoundError is opened up and its inner failures go
            // through OnAuthFailed one after the other, so two inner failures can give two boxes.
            std::vector<std::exception_ptr> failures{failure};
            try {
                std::rethrow_exception(failure);
            } catch (const platform::CompoundError& compound) {
                failures = compound.Inner;
            } catch (...) {
            }
            for (const std::exception_ptr& one : failures) {
                page->OnAuthFailed(one);
            }
        }
    }
    util::HideLockPacketPopup();
}

void Intro_Root::OnClick_Guest() {
    LoginWithButton(Platform::LoginType::GUEST, "Guest Login!!!");
}

void Intro_Root::OnClick_Google() {
    LoginWithButton(Platform::LoginType::GOOGLE, "Google Login!!!");
}

void Intro_Root::OnClick_Facebook() {
    LoginWithButton(Platform::LoginType::FACEBOOK, "Facebook Login!!!");
}

void Intro_Root::OnClick_Apple() {
    LoginWithButton(Platform::LoginType::APPLE, "Apple Login!!!");
}

// A null account counts as no login and brings the buttons back. Otherwise the touch area replaces
// them, and isFinish becomes true, which SendLogin requires.
void Intro_Root::OnAuthSuccess(std::shared_ptr<Qorvel::AccountInfo> account) {
    if (!account) {
        SetShown(_goLogin, true);
        SetShown(_goTocuh, false);
        return;
    }
    SetShown(_goLogin, false);
    SetShown(_goTocuh, true);
    SetShown(_goTextTouch, true);
    isFinish = true;
}

void Intro_Root::OnAuthFailed(std::exception_ptr failure) {
    if (Platform::AuthService* auth = Auth()) {
        auth->SyncAuthFirebase();
    }
    // False means no box is in front: none could be made, the status has no message, or a
    // withdrawal lacks its data. The buttons are then the player's way on.
    if (!ShowFailure(failure)) {
        ShowLoginButtons();
    }
}

// Rethrows the failure to sort it by type, and tells whether a box was shown. Handlers are tried
// from the top, so std::exception has to stay below the specific ones; above them it would take
// whichever derive from it, and their own texts would be lost.
bool Intro_Root::ShowFailure(std::exception_ptr failure) {
    using Platform::LoginInStatusCode;
    try {
        std::rethrow_exception(failure);
    } catch (const engine::TaskCanceledError& e) {
        engine::Log::Info(fmt::format("Login Canceled: {0} \n {1}", e.what(), "TaskCanceledError"));
        return Startup::ShowKeyBox("플랫폼_로그인_취소");
    } catch (const platform::GoogleSignInError& e) {
        engine::Log::Error(fmt::format("Login Failed: {0} \n {1}", e.what(), "GoogleSignInError"));
        return Startup::ShowTextBox(e.what());
    } catch (const platform::PlatformError& e) {
        engine::Log::Info(fmt::format("{0} : {1}", e.Code, e.what()));
        // Code 15 shares its text with AlreadyProviderLinked below; other codes show the error's
        // own message.
        if (e.Code == 15) {
            return Startup::ShowKeyBox("플랫폼_링크_이미다른계정에연결");
        }
        return Startup::ShowTextBox(e.what());
    } catch (const Platform::LogInException& e) {
        switch (e.Status) {
        case LoginInStatusCode::Canceled:
            engine::Log::Info(fmt::format("Login Canceled: {0} \n {1}", e.what(), "LogInException"));
            return Startup::ShowKeyBox("플랫폼_로그인_취소");
        case LoginInStatusCode::AlreadyProviderLinked:
            engine::Log::Info(fmt::format("Link Failded: {0} \n {1}", e.what(), "LogInException"));
            return Startup::ShowKeyBox("플랫폼_링크_이미다른계정에연결");
        case LoginInStatusCode::LinkFailed:
            engine::Log::Info(fmt::format("Link Failded: {0} \n {1}", e.what(), "LogInException"));
            return Startup::ShowKeyBox("플랫폼_링크_실패");
        case LoginInStatusCode::BlockedAccount: {
            // The box is pushed before the logout, and the logout happens whether or not it could
            // be shown; the saved result still tells OnAuthFailed if the buttons are needed.
            // Without account data the notice gets an empty date.
            const std::string end = e.AccountInfo ? Startup::BlockEndText(e.AccountInfo->Block.EndDate) : std::string();
            const bool shown = Startup::ShowTextBox(StringHelper::GetStringFormat("계정블록_안내", end));
            if (Platform::AuthService* auth = Auth()) {
                auth->Logout();
            }
            return shown;
        }
        case LoginInStatusCode::WithdrawalAccount: {
            if (!e.AccountInfo || !e.AccountInfo->WithdrawalGraceDate) {
                return false;
            }
            // The answer comes after this handler has ended and the exception may be gone, so the
            // id is copied, and the page is held by a Ref that can turn empty.
            const std::int64_t accountId = e.AccountInfo->Id;
            engine::Ref<Intro_Root> self(this);
            return Startup::AskTextBox(
                StringHelper::GetStringFormat("계정복구_안내",
                                              util::GetRemainTimeExpress(*e.AccountInfo->WithdrawalGraceDate)),
                [self, accountId](bool ok) {
                    if (ok) {
                        if (Intro_Root* page = self.Get()) {
                            page->RecoverAccount(accountId);
                        }
                        return;
                    }
                    if (Platform::AuthService* auth = Auth()) {
                        auth->Logout();
                    }
                    platform::DeviceServices::Quit();
                });
        }
        default:
            return false;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Login Failed: {0} \n {1}", e.what(), typeid(e).name()));
        return Startup::ShowTextBox(e.what());
    } catch (...) {
        engine::Log::Error("Login Failed: unknown failure");
        return Startup::ShowTextBox("Login Failed");
    }
}

engine::Task<void> Intro_Root::RecoverAccount(std::int64_t accountId) {
    Platform::AuthService* auth = Auth();
    if (!auth) {
        co_return;
    }
    // Failure is the starting value and a caught exception leads back to it, so ShowRecoveryResult
    // gets a definite code. After the await no member is used, so the page may be gone by then.
    Qorvel::ProtocolEnum::ResultCode code = Qorvel::ProtocolEnum::ResultCode::Fail;
    try {
        code = co_await auth->CancelWithdrawal(accountId);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Intro] recovery failed: ") + e.what());
        code = Qorvel::ProtocolEnum::ResultCode::Fail;
    }
    Startup::ShowRecoveryResult(code);
}

void Intro_Root::OnClick_Btn_GameStart() {
    engine::Log::Info("GameStart!");
    Platform::AuthService* auth = Auth();
    const auto account = auth ? auth->AuthUser() : nullptr;
    if (!account) {
        return;
    }
    // An unset key reads as 0 and shows the agreement. IntroAgreePopup::Finish stores 1 under the
    // same key before it calls back, so the next tap skips the popup.
    if (engine::Settings::Current().GetInt("Agreement_" + std::to_string(account->Id), 0) != 0) {
        SendLogin();
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (auto* popup = ui ? ui->PushPopup<IntroAgreePopup>() : nullptr) {
        engine::Ref<Intro_Root> self(this);
        popup->Setup([self] {
            if (Intro_Root* page = self.Get()) {
                page->SendLogin();
            }
        });
    }
}

// OS is sent as the enum's number, so renumbering the platforms would change what the server
// receives. With no client state, LangType keeps the body's default.
Qorvel::GameStart Intro_Root::GameStartBody() {
    Qorvel::GameStart body;
    body.MCC = GetMCC::ToMCC(GetMCC::GetMCCStr());
    body.Store = Define::Store::GooglePlay;
    body.OS = static_cast<int>(platform::DeviceServices::Platform());
    body.UDID = Platform::AuthService::GetDeviceId();
    if (const ClientGlobalData* state = ClientGlobalData::Instance()) {
        body.LangType = state->_langType;
    }
    return body;
}

void Intro_Root::SendLogin() {
    // Needs a finished login and no earlier send: MoveLobbyScene is set after the request goes
    // out, so a second tap sends nothing until OnPush clears it.
    if (!isFinish || MoveLobbyScene) {
        return;
    }
    if (canvasScaler) {
        canvasScaler->SetMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    }
    Qorvel::GameStart body;
    try {
        body = GameStartBody();
    } catch (const std::exception& e) {
        // Nothing was sent: the page stays ready, so another tap can try again.
        IntroLog.Error(std::string("the game start could not be built: ") + e.what());
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        IntroLog.Error("no network service: the game start was not sent");
        return;
    }
    network->Request(Qorvel::Paths::GameStart, body);
    MoveLobbyScene = true;
}

void Intro_Root::OnClickLogout() {
    if (Platform::AuthService* auth = Auth()) {
        auth->Logout();
    }
}
