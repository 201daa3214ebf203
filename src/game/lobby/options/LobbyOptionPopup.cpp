/*
 * Runs the lobby options popup: Setup draws the panels from the account service, the sound
 * settings and the client state, and the button handlers change those sources and redraw the rows
 * concerned. Linking and withdrawal are coroutines that can outlive the popup, so they reach it
 * through an engine::Ref after each wait. Link failures are flattened into single errors and sent
 * through OnAuthFailed, which picks the box for each. Logging out, whether chosen or following a
 * withdrawal, comes before the client restart.
 */
#include "game/lobby/options/LobbyOptionPopup.h"

#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "game/lobby/options/ClientRestart.h"
#include "game/lobby/options/LobbyLanguageElement.h"
#include "game/lobby/options/SupportLinks.h"
#include "game/startup/IntroBoxes.h"
#include "net/ResponseHeader.h"
#include "platform/DeviceServices.h"
#include "platform/GoogleSignIn.h"
#include "platform/Scripted.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CurrencyRules.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <typeinfo>

namespace {

using Platform::LinkType;
using Platform::LoginInStatusCode;
using Qorvel::ProtocolEnum::ResultCode;

const engine::Logger OptionLog{"lobby"};

// The provider of each row of _goPlatformButton.
constexpr LinkType kRowTypes[] = {LinkType::GOOGLE, LinkType::FACEBOOK, LinkType::APPLE};

// Returns 0 without client state; the id shown and the sound switches then use 0 as well.
std::int64_t UserId() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserId() : 0;
}

// Falls back to Korean without client state, so the page addresses can still be built.
Define::LangType Language() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->_langType : Define::LangType::KR;
}

bool Holds(const std::vector<Platform::LinkInfo>& links, LinkType type) {
    return std::any_of(links.begin(), links.end(),
                       [type](const Platform::LinkInfo& link) { return link.LinkType == type; });
}

// Without an account service the list is empty, so each provider row is drawn as not linked.
std::vector<Platform::LinkInfo> LinkedList() {
    Platform::AuthService* auth = Platform::AuthService::Instance();
    return auth ? auth->GetLinkedList() : std::vector<Platform::LinkInfo>{};
}

// An aggregate failure as the list of its inner failures (nested aggregates opened too).
void Flatten(std::exception_ptr failure, std::vector<std::exception_ptr>& out) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::CompoundError& compound) {
        for (const std::exception_ptr& inner : compound.Inner) {
            Flatten(inner, out);
        }
    } catch (...) {
        out.push_back(failure);
    }
}

// An OK-Cancel box whose buttons only close it.
void ShowClosingBox(const std::string& text) {
    Startup::AskTextBox(text, [](bool) {});
}

// Does nothing without an account service, so callers can go on to restart or quit either way.
void Logout() {
    if (Platform::AuthService* auth = Platform::AuthService::Instance()) {
        auth->Logout();
    }
}

// Asks the service to cancel the withdrawal of the account and shows the result code it answers
// with. The id is passed by value, since the coroutine runs on after the box callback that started
// it has returned.
engine::Task<void> Recover(std::int64_t accountId) {
    Platform::AuthService* auth = Platform::AuthService::Instance();
    if (!auth) {
        co_return;
    }
    ResultCode code = ResultCode::Fail;
    try {
        code = co_await auth->CancelWithdrawal(accountId);
    } catch (const std::exception& error) {
        // No box: the player stays where the offer was made.
        OptionLog.Error(std::string("account recovery failed: ") + error.what());
        co_return;
    }
    Startup::ShowRecoveryResult(code);
}

// Asks whether to restore an account that is being withdrawn: OK starts the recovery, a refusal
// logs out and quits. The caller must have checked that WithdrawalGraceDate holds a value, as it
// is dereferenced here without a test.
void OfferRecovery(const Qorvel::AccountInfo& account) {
    // The account belongs to the exception being handled, which is gone by the time the box is
    // answered; the callback therefore keeps only the id.
    const std::int64_t accountId = account.Id;
    Startup::AskTextBox(
        StringHelper::GetStringFormat("계정복구_안내", util::GetRemainTimeExpress(*account.WithdrawalGraceDate)),
        [accountId](bool ok) {
            if (ok) {
                // Nothing awaits this task, which is why Recover logs a failed request itself.
                engine::Task<void> recovery = Recover(accountId);
                (void)recovery;
                return;
            }
            Logout();
            lobby::QuitApplication();
        });
}

// Maps the status of a login exception to its box. It is called from inside the catch handler, so
// whatever a later callback needs must be copied out of the exception.
void ShowLogInFailure(const Platform::LogInException& e) {
    switch (e.Status) {
    case LoginInStatusCode::Canceled:
        OptionLog.Info(fmt::format("Login Canceled: {0} \n {1}", e.what(), "LogInException"));
        Startup::ShowKeyBox("플랫폼_로그인_취소");
        return;
    case LoginInStatusCode::AlreadyProviderLinked:
        OptionLog.Info(fmt::format("Link Failded: {0} \n {1}", e.what(), "LogInException"));
        Startup::ShowKeyBox("플랫폼_링크_이미다른계정에연결");
        return;
    case LoginInStatusCode::LinkFailed:
        OptionLog.Info(fmt::format("Link Failded: {0} \n {1}", e.what(), "LogInException"));
        Startup::ShowKeyBox("플랫폼_링크_실패");
        return;
    case LoginInStatusCode::BlockedAccount: {
        // Without account info the end text is empty, but the box still appears and the logout
        // still follows.
        const std::string end = e.AccountInfo ? Startup::BlockEndText(e.AccountInfo->Block.EndDate) : std::string();
        Startup::ShowTextBox(StringHelper::GetStringFormat("계정블록_안내", end));
        Logout();
        return;
    }
    case LoginInStatusCode::WithdrawalAccount:
        // Both the account info and its grace date are needed for the offer; if either is absent,
        // no box is shown.
        if (e.AccountInfo && e.AccountInfo->WithdrawalGraceDate) {
            OfferRecovery(*e.AccountInfo);
        }
        return;
    default:
        return;
    }
}

} // namespace

void LobbyOptionPopup::DescribeBindings(engine::ViewBindings<LobbyOptionPopup>& b) {
    b.Bind(&LobbyOptionPopup::_toggle, {"Frame/Tabs/Account", "Frame/Tabs/Setting", "Frame/Tabs/Language"});
    b.Bind(&LobbyOptionPopup::_goAccountSupport, "Frame/AccountSupport");
    b.Bind(&LobbyOptionPopup::_goGameSetting, "Frame/GameSetting");
    b.Bind(&LobbyOptionPopup::_goLanguage, "Frame/Language");
    b.Bind(&LobbyOptionPopup::_textUserId, "Frame/AccountSupport/UserId/Text");
    // The order is a contract: SetPlatform pairs row i with kRowTypes[i], and Setup hides index 2
    // as the Apple row.
    b.Bind(&LobbyOptionPopup::_goPlatformButton,
           {"Frame/AccountSupport/Google", "Frame/AccountSupport/Facebook", "Frame/AccountSupport/Apple"});
    // Music first, then effects: SetVolume reads its two switches in the same order.
    b.Bind(&LobbyOptionPopup::_goSoundButton, {"Frame/GameSetting/BGM", "Frame/GameSetting/FX"});
    // Setup gives index 0 Korean and index 1 English, so the order of these paths matters.
    b.Bind(&LobbyOptionPopup::_lobbyLanguageElements, {"Frame/Language/Korean", "Frame/Language/English"});
}

void LobbyOptionPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickUserIdCopy", this, &LobbyOptionPopup::OnClickUserIdCopy);
    Handlers().Register("OnClickBGM", this, &LobbyOptionPopup::OnClickBGM);
    Handlers().Register("OnClickFX", this, &LobbyOptionPopup::OnClickFX);
    Handlers().Register("OnClickLinkGoogle", this, &LobbyOptionPopup::OnClickLinkGoogle);
    Handlers().Register("OnClickLinkFacebook", this, &LobbyOptionPopup::OnClickLinkFacebook);
    Handlers().Register("OnClickLinkApple", this, &LobbyOptionPopup::OnClickLinkApple);
    Handlers().Register("OnClickSupport", this, &LobbyOptionPopup::OnClickSupport);
    Handlers().Register("OnClickPersonal", this, &LobbyOptionPopup::OnClickPersonal);
    Handlers().Register("OnClickService", this, &LobbyOptionPopup::OnClickService);
    Handlers().Register("OnClickLogOut", this, &LobbyOptionPopup::OnClickLogOut);
    Handlers().Register("OnClickWithDraw", this, &LobbyOptionPopup::OnClickWithDraw);
    Handlers().Register("OnClickClose", this, &LobbyOptionPopup::OnClickClose);
}

void LobbyOptionPopup::Setup() {
    if (_lobbyLanguageElements.size() >= 2) {
        _lobbyLanguageElements[0]->Setup(Define::LangType::KR);
        _lobbyLanguageElements[1]->Setup(Define::LangType::EN);
    }
    if (_textUserId) {
        _textUserId->SetText(std::to_string(UserId()));
    }
    if (_goAccountSupport) {
        _goAccountSupport->SetActive(true);
    }
    if (_goGameSetting) {
        _goGameSetting->SetActive(false);
    }
    if (_goLanguage) {
        _goLanguage->SetActive(false);
    }
    // The tabs are set without notifying, so no change callback runs; that is why the three panels
    // are switched by hand above to match the first tab.
    for (engine::Toggle* toggle : _toggle) {
        toggle->SetIsOnWithoutNotify(false);
    }
    if (!_toggle.empty()) {
        _toggle.front()->SetIsOnWithoutNotify(true);
    }
    SetPlatform();
    SetVolume();
    // Apple is never linked from here.
    if (_goPlatformButton.size() >= 3) {
        _goPlatformButton[2]->SetActive(false);
    }
}

// Switches two children of a row and leaves the row's own active state alone. A row that Setup has
// hidden therefore stays hidden when SetPlatform runs again after a link.
void LobbyOptionPopup::ShowRow(engine::SceneObject* row, std::string_view shown, std::string_view hidden) {
    if (!row) {
        return;
    }
    if (engine::SceneObject* on = row->Find(shown)) {
        on->SetActive(true);
    }
    if (engine::SceneObject* off = row->Find(hidden)) {
        off->SetActive(false);
    }
}

void LobbyOptionPopup::SetPlatform() {
    const std::vector<Platform::LinkInfo> links = LinkedList();
    // Stops at the shorter of the bound rows and kRowTypes, so a view with fewer rows is still
    // drawn.
    for (std::size_t i = 0; i < _goPlatformButton.size() && i < std::size(kRowTypes); ++i) {
        if (Holds(links, kRowTypes[i])) {
            ShowRow(_goPlatformButton[i], "Button_Connected", "Button_Default");
        } else {
            ShowRow(_goPlatformButton[i], "Button_Default", "Button_Connected");
        }
    }
}

void LobbyOptionPopup::SetVolume() {
    const std::int64_t userId = UserId();
    // Read again from the settings at each call, so the click handlers must store the new value
    // before they redraw.
    const bool on[] = {SoundSettings::IsBGMOn(userId), SoundSettings::IsFXOn(userId)};
    for (std::size_t i = 0; i < _goSoundButton.size() && i < 2; ++i) {
        if (on[i]) {
            ShowRow(_goSoundButton[i], "Button_On", "Button_Off");
        } else {
            ShowRow(_goSoundButton[i], "Button_Off", "Button_On");
        }
    }
}

// Flips the stored switch, then applies it to the running player. Mute is the opposite of on, so
// the old value serves directly: if music was on, false is stored and SetMute gets true.
void LobbyOptionPopup::OnClickBGM() {
    const std::int64_t userId = UserId();
    const bool wasOn = SoundSettings::IsBGMOn(userId);
    SoundSettings::SetBGMOn(userId, !wasOn);
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->SetMute(wasOn);
    }
    SetVolume();
}

void LobbyOptionPopup::OnClickFX() {
    const std::int64_t userId = UserId();
    const bool wasOn = SoundSettings::IsFXOn(userId);
    SoundSettings::SetFXOn(userId, !wasOn);
    if (SoundManager* sound = SoundManager::Instance()) {
        // As with the music, the old on value equals the new mute value.
        sound->MuteFxSound(wasOn);
    }
    SetVolume();
}

void LobbyOptionPopup::OnClickUserIdCopy() {
    platform::DeviceServices::SetClipboardText(std::to_string(UserId()));
    UIManager* ui = UIManager::Instance();
    if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
        toast->Setup("토스트_옵션팝업_유저ID_복사");
    }
}

// The linked list is fetched anew at each tap rather than taken from the drawn row, so a provider
// linked in the meantime is not linked twice.
void LobbyOptionPopup::LinkIfNotLinked(LinkType linkType) {
    if (Holds(LinkedList(), linkType)) {
        return;
    }
    engine::Task<void> flow = linkPlatform(linkType);
    (void)flow;
}

void LobbyOptionPopup::OnClickLinkGoogle() {
    LinkIfNotLinked(LinkType::GOOGLE);
}

void LobbyOptionPopup::OnClickLinkFacebook() {
    LinkIfNotLinked(LinkType::FACEBOOK);
}

void LobbyOptionPopup::OnClickLinkApple() {
    LinkIfNotLinked(LinkType::APPLE);
}

// Links one provider and reports the outcome. Errors are only gathered in the catch block and
// handled after it, so the boxes are raised outside the handler and the overlay is lowered last,
// on success and failure alike.
engine::Task<void> LobbyOptionPopup::linkPlatform(LinkType linkType) {
    // The popup may be destroyed while the link is awaited; from then on it is reached only
    // through this reference, not through this.
    engine::Ref<LobbyOptionPopup> self(this);
    util::PushLockPacketPopup();
    std::vector<std::exception_ptr> failures;
    try {
        engine::Task<std::vector<Platform::LinkInfo>> link;
        if (LinkOverride) {
            link = LinkOverride(linkType);
        } else if (Platform::AuthService* auth = Platform::AuthService::Instance()) {
            link = auth->Link(linkType);
        } else {
            // Thrown into the catch below on purpose, so a missing service takes the same way to a
            // box as a failed link.
            throw std::runtime_error("no account service");
        }
        const std::vector<Platform::LinkInfo> links = co_await link;
        // A link that returns without throwing is not yet a success: the provider must be in the
        // returned list.
        if (Holds(links, linkType)) {
            Startup::ShowKeyBox("플랫폼_연동_성공");
            // The success box appears in any case; the rows are redrawn only if the popup exists
            // and is not already closing.
            if (LobbyOptionPopup* popup = self.Get(); popup && !popup->WillBeHide) {
                popup->SetPlatform();
            }
        } else {
            Startup::ShowKeyBox("플랫폼_연동_실패");
        }
    } catch (...) {
        Flatten(std::current_exception(), failures);
    }
    for (const std::exception_ptr& failure : failures) {
        // Looked up again for each failure, since the popup could go away between two of them.
        if (LobbyOptionPopup* popup = self.Get()) {
            popup->OnAuthFailed(failure);
        }
    }
    util::HideLockPacketPopup();
}

// Rethrows the failure to sort it by type. The specific handlers must stand before the
// std::exception one, which would otherwise take the errors derived from it.
void LobbyOptionPopup::OnAuthFailed(std::exception_ptr failure) {
    if (Platform::AuthService* auth = Platform::AuthService::Instance()) {
        auth->SyncAuthFirebase();
    }
    try {
        std::rethrow_exception(failure);
    } catch (const engine::TaskCanceledError& e) {
        OptionLog.Info(fmt::format("Login Canceled: {0} \n {1}", e.what(), "TaskCanceledError"));
        Startup::ShowKeyBox("플랫폼_로그인_취소");
    } catch (const Platform::LogInException& e) {
        ShowLogInFailure(e);
    } catch (const platform::PlatformError& e) {
        // Only the identity service's own error, not the errors of other services derived from it.
        if (typeid(e) != typeid(platform::PlatformError)) {
            OptionLog.Error(fmt::format("Login Failed: {0} \n {1}", e.what(), typeid(e).name()));
            Startup::ShowTextBox(e.what());
            return;
        }
        OptionLog.Info(fmt::format("Firebase Failed: AuthError. {0} \n {1}", e.Code, e.what()));
        // These two codes get the same box as LoginInStatusCode::AlreadyProviderLinked; other
        // codes show the error's own text.
        if (e.Code == 10 || e.Code == 15) {
            Startup::ShowKeyBox("플랫폼_링크_이미다른계정에연결");
        } else {
            Startup::ShowTextBox(e.what());
        }
    } catch (const std::exception& e) {
        OptionLog.Error(fmt::format("Login Failed: {0} \n {1}", e.what(), typeid(e).name()));
        Startup::ShowTextBox(e.what());
    } catch (...) {
        OptionLog.Error("Login Failed: unknown failure");
        Startup::ShowTextBox("Login Failed");
    }
}

void LobbyOptionPopup::OnClickSupport() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // The checks run left to right, so a missing state, profile or nickname each ends in an empty
    // name.
    const std::string nickname =
        data && data->UserInfo && data->UserInfo->NickName ? *data->UserInfo->NickName : std::string();
    // The address carries the portal's keys: it is opened, never logged.
    platform::DeviceServices::OpenURL(
        lobby::SupportPortalUrl(Language(), UserId(), platform::DeviceServices::DeviceModel(), nickname));
}

void LobbyOptionPopup::OnClickPersonal() {
    platform::DeviceServices::OpenURL(lobby::PersonalPageUrl(Language()));
}

void LobbyOptionPopup::OnClickService() {
    platform::DeviceServices::OpenURL(lobby::ServicePageUrl(Language()));
}

void LobbyOptionPopup::OnClickLogOut() {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        return;
    }
    // The callback captures nothing, so it works even if this popup is gone when the box is
    // answered. The logout has to come first, because the restart leads away from this scene.
    box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "옵션팝업_로그아웃", [] {
        Logout();
        lobby::RestartClient();
    });
}

void LobbyOptionPopup::OnClickWithDraw() {
    // A withdrawal under way answers first; the overlay keeps taps away meanwhile.
    if (_withdrawing) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        return;
    }
    engine::Ref<LobbyOptionPopup> self(this);
    box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "옵션팝업_계정탈퇴_확인", [self] {
        // Checked again because time passes between the tap and the answer: the popup may be gone,
        // or a withdrawal may have been started from another box.
        if (LobbyOptionPopup* popup = self.Get(); popup && !popup->_withdrawing) {
            engine::Task<void> withdrawal = popup->Withdrawal();
            (void)withdrawal;
        }
    });
}

// Sends the withdrawal request and acts on its result. After the wait it works from locals kept in
// the coroutine frame and touches the popup only to clear its flag, so the outcome is shown even
// if the popup has been destroyed.
engine::Task<void> LobbyOptionPopup::Withdrawal() {
    engine::Ref<LobbyOptionPopup> self(this);
    _withdrawing = true;
    util::PushLockPacketPopup();
    Platform::AuthService* auth = Platform::AuthService::Instance();
    const std::shared_ptr<Qorvel::AccountInfo> account = auth ? auth->AuthUser() : nullptr;
    // Taken before the request, because the agreement key further down needs the id of the account
    // that was withdrawn.
    const std::int64_t accountId = account ? account->Id : 0;
    // Stays empty when the request throws, which keeps a failed request apart from one that was
    // answered with an error code.
    std::optional<ResultCode> code;
    std::string failure;
    try {
        if (!auth) {
            throw std::runtime_error("no account service");
        }
        code = co_await auth->Withdrawal();
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown failure";
    }
    // Cleared before the boxes are shown, so the player can try again after a failure.
    if (LobbyOptionPopup* popup = self.Get()) {
        popup->_withdrawing = false;
    }
    const std::string failureText = StringHelper::GetString("옵션팝업_계정탈퇴_탈퇴실패");
    if (!code) {
        ShowClosingBox(failureText + "\n" + failure);
    } else if (*code == ResultCode::Success) {
        // Resets the agreement stored for this account; id 42 gives the key "Agreement_42" with
        // the value 0.
        engine::Settings::Current().SetInt("Agreement_" + std::to_string(accountId), 0);
        Logout();
        lobby::RestartClient();
    } else if (*code == ResultCode::AlreadyWithdrawal) {
        ShowClosingBox(StringHelper::GetString("옵션팝업_계정탈퇴_이미탈퇴"));
    } else if (*code == ResultCode::NotFoundAccount) {
        ShowClosingBox(StringHelper::GetString("옵션팝업_계정탈퇴_계정없음"));
    } else {
        // Any other code is shown by name below the general failure text, as the exception text is
        // above.
        ShowClosingBox(failureText + "\n" + std::string(Qorvel::ResultCodeName(*code)));
    }
    util::HideLockPacketPopup();
}
