// The lobby options popup against the account service, the platform stand-ins and the fake game server: its
// set-up, the sound switches, the copy, the language rows, linking with every failure the link can end in,
// the support addresses, logout and withdrawal.

#include "game/lobby/options/AccountProfileTestWorld.h"

#include "app/views/MessageBoxToast.h"
#include "game/lobby/options/LobbyLanguageElement.h"
#include "support/ParamName.h"

#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "state/rules/CurrencyRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using accounttest::AccountProfileTest;
using accounttest::FakeGameServer;
using Platform::LinkType;
using Platform::LoginInStatusCode;

// A null row and a missing child both read as false, so a false result alone does not prove that
// the child exists and is hidden. The tests therefore pair a false check on one button with a true
// check on its sibling.
bool Shows(engine::SceneObject* row, const char* child) {
    engine::SceneObject* node = row ? row->Find(child) : nullptr;
    return node && node->ActiveSelf();
}

class OptionPopupTest : public AccountProfileTest {};

TEST_F(OptionPopupTest, SetupDrawsTheFirstPanelTheUserIdTheLanguageRowsAndHidesApple) {
    // English is set so that the second row is the one in use. A popup that marked the first row
    // whatever the language would fail the checks on both rows.
    data->_langType = Define::LangType::EN;
    LobbyOptionPopup* popup = OpenOptions();
    ASSERT_NE(popup, nullptr);
    popup->Toggles()[2]->SetIsOn(true); // the player left the language tab open last time
    // Setup runs again on a popup left on the third tab, so the toggle and panel checks below show
    // that it goes back to the first tab and does not keep the old one.
    popup->Setup();
    EXPECT_EQ(popup->TextUserId()->GetText(), "1001");
    EXPECT_TRUE(popup->GoAccountSupport()->ActiveSelf());
    EXPECT_FALSE(popup->GoGameSetting()->ActiveSelf());
    EXPECT_FALSE(popup->GoLanguage()->ActiveSelf());
    ASSERT_EQ(popup->Toggles().size(), 3u);
    EXPECT_TRUE(popup->Toggles()[0]->IsOn());
    EXPECT_FALSE(popup->Toggles()[1]->IsOn());
    EXPECT_FALSE(popup->Toggles()[2]->IsOn());
    ASSERT_EQ(popup->LanguageElements().size(), 2u);
    LobbyLanguageElement* korean = popup->LanguageElements()[0];
    LobbyLanguageElement* english = popup->LanguageElements()[1];
    EXPECT_EQ(korean->LangType(), Define::LangType::KR);
    // Each row carries its language's own name, compared as a literal and not through Text, so the
    // Korean row reads the same while English is in use.
    EXPECT_EQ(korean->TextConnect()->GetText(), "한국어");
    EXPECT_FALSE(korean->GoConnected()->ActiveSelf()) << "English is in use";
    EXPECT_TRUE(korean->GoDefault()->ActiveSelf());
    EXPECT_EQ(english->TextConnect()->GetText(), "English");
    EXPECT_TRUE(english->GoConnected()->ActiveSelf());
    EXPECT_FALSE(popup->PlatformButtons()[2]->ActiveSelf()) << "Apple is hidden";
    EXPECT_TRUE(Shows(popup->PlatformButtons()[0], "Button_Default")) << "nothing linked";
    EXPECT_FALSE(Shows(popup->PlatformButtons()[0], "Button_Connected"));

    // The tabs switch the panels through the template.
    popup->Toggles()[1]->SetIsOn(true);
    EXPECT_TRUE(popup->GoGameSetting()->ActiveSelf());
}

// ---- sound switches

struct SoundCase {
    std::string Name;
    bool Music = true;
    // Left empty, the settings key is never written, which is a different starting point from a
    // stored 0.
    std::optional<int> Stored;
    bool ShowsOnFirst = true;
    // One entry for each tap, and the length of this list sets how many taps the test makes.
    // MutedAfterTaps is read with the same index, so it needs at least as many entries.
    std::vector<int> StoredAfterTaps;
    std::vector<bool> MutedAfterTaps;
};

class SoundRows : public AccountProfileTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundRows, ATapFlipsTheStoredSwitchTheMuteAndTheRow) {
    const SoundCase& c = GetParam();
    // The switches are stored per user: user 1001 gets SetBGM_1001 for music and SetFX_1001 for
    // effects.
    const std::string key = std::string(c.Music ? "SetBGM_" : "SetFX_") + "1001";
    if (c.Stored) {
        // The stored value has to be in place before the popup opens, because the row is checked
        // right after opening and before the first tap.
        engine::Settings::Current().SetInt(key, *c.Stored);
    }
    BackgroundMusic* music = MusicPlayer();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Source(), nullptr);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    LobbyOptionPopup* popup = OpenOptions();
    engine::SceneObject* row = popup->SoundButtons()[c.Music ? 0 : 1];
    EXPECT_EQ(Shows(row, "Button_On"), c.ShowsOnFirst);
    EXPECT_EQ(Shows(row, "Button_Off"), !c.ShowsOnFirst);
    // Traced for MusicNeverStored: the row starts on with no key stored, the first tap stores 0,
    // mutes the source and shows Button_Off, and the second stores 1, unmutes it and shows
    // Button_On again.
    for (std::size_t i = 0; i < c.StoredAfterTaps.size(); ++i) {
        if (c.Music) {
            popup->OnClickBGM();
        } else {
            popup->OnClickFX();
        }
        // The fallback -1 is neither of the stored values 0 and 1, so a tap that wrote nothing
        // fails here and does not pass as a switch turned off.
        EXPECT_EQ(engine::Settings::Current().GetInt(key, -1), c.StoredAfterTaps[i]) << "tap " << i;
        // The mute is read from the audio source itself, so a tap that redraws the row but leaves
        // the sound as it was is caught.
        engine::AudioSource* source = c.Music ? music->Source() : SoundManager::Instance()->GetSound(false)->Source();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->Mute(), c.MutedAfterTaps[i]) << "tap " << i;
        EXPECT_EQ(Shows(row, "Button_Off"), c.MutedAfterTaps[i]) << "tap " << i;
        EXPECT_EQ(Shows(row, "Button_On"), !c.MutedAfterTaps[i]) << "tap " << i;
    }
}

// The stored 5 is the edge case: it is drawn as off, and the first tap stores 1 and unmutes. A
// plain test for non-zero would draw it as on and store 0 instead. An unset key, in contrast,
// counts as on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundRows,
    ::testing::Values(SoundCase{"MusicNeverStored", true, std::nullopt, true, {0, 1}, {true, false}},
                      SoundCase{"EffectsStoredAsFive", false, 5, false, {1}, {false}},
                      SoundCase{"EffectsStoredOn", false, 1, true, {0}, {true}}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(OptionPopupTest, CopyPutsTheUserIdOnTheClipboardWithAToast) {
    LobbyOptionPopup* popup = OpenOptions();
    popup->OnClickUserIdCopy();
    EXPECT_EQ(platform::DeviceServices::ClipboardText(), "1001");
    // The toast is looked up among the overlays, not among the popups, so FindPopup is not the
    // call to use here.
    MessageBoxToast* toast = ui->FindOverlay<MessageBoxToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->textMessage->GetText(), Text("토스트_옵션팝업_유저ID_복사"));
}

// ---- language

TEST_F(OptionPopupTest, ALanguageRowAsksThenStoresTheLanguageAndRestartsEvenForTheOneInUse) {
    EnableRestart();
    LobbyOptionPopup* popup = OpenOptions();
    LobbyLanguageElement* korean = popup->LanguageElements()[0];
    korean->OnClickLangSelect();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("언어선택_확인팝업")}));
    Answer(false);
    // HasKey is asked, not GetInt, because Korean is stored as 0 and a read with a fallback could
    // hide an unwanted write.
    EXPECT_FALSE(engine::Settings::Current().HasKey(LobbyLanguageElement::LanguageKey));
    EXPECT_EQ(loads["Clear"], 0);

    korean->OnClickLangSelect(); // Korean is the language in use
    Answer(true);
    EXPECT_EQ(engine::Settings::Current().GetInt(LobbyLanguageElement::LanguageKey, -1), 0);
    // The setting is already stored when Answer returns, but the restart comes later, so the test
    // pumps until the "Clear" load has been counted once.
    ASSERT_TRUE(Pump([&] { return loads["Clear"] == 1; }));

    popup = ui ? ui->FindPopup<LobbyOptionPopup>() : nullptr;
}

TEST_F(OptionPopupTest, TheEnglishRowStoresOne) {
    EnableRestart();
    LobbyOptionPopup* popup = OpenOptions();
    popup->LanguageElements()[1]->OnClickLangSelect();
    Answer(true);
    // The stored number follows the language: 0 for the Korean row in the test above, 1 for
    // English.
    EXPECT_EQ(engine::Settings::Current().GetInt(LobbyLanguageElement::LanguageKey, -1), 1);
    ASSERT_TRUE(Pump([&] { return loads["Clear"] == 1; }));
}

// ---- linking

class LinkTest : public AccountProfileTest {
protected:
    // The base set-up has to run first, as the service starts inside the world it builds. The log
    // is cleared last, so a later HasError finds only lines written by the test itself and none
    // from starting the service.
    void SetUp() override {
        AccountProfileTest::SetUp();
        InitializeService();
        log.Clear();
    }
    // Queues a single reply for the link request. With another code the account is still in the
    // payload, so a test can check that the code decides and not the data.
    void AnswerLink(std::string_view code = "Success") {
        server.AnswerOnce("auth/link-provider",
                          FakeGameServer::Envelope(
                              "Qorvel.LocalResponse.LinkProvider",
                              {{"AccountInfo", accounttest::AccountJson(kUserId, "firebase", "uid-1001")}}, code));
    }
    // Runs a link of Google to its end.
    void LinkGoogle(LobbyOptionPopup* popup) {
        popup->OnClickLinkGoogle();
        // Both conditions are needed: the overlay comes down at the end of the flow and the box
        // tells how it ended. A link that ends without a box never meets this wait, so such a test
        // has to pump on the overlay alone. A failed assertion leaves only this helper, and the
        // calling test runs on.
        ASSERT_TRUE(Pump([&] { return !OverlayUp() && !Boxes().empty(); })) << "the flow ends with a box";
    }
};

TEST_F(LinkTest, ASuccessShowsItsBoxRedrawsTheRowAndASecondTapDoesNothing) {
    // The sign-in result and the server's reply are both queued before the tap. They carry the
    // same uid-1001, so the identity and the linked account agree.
    platform::IdentityService::Book().Push("SignInWithCredential", {platform::Outcome::Succeed, 0, "uid-1001"});
    AnswerLink();
    LobbyOptionPopup* popup = OpenOptions();
    popup->OnClickLinkGoogle();
    // Checked straight after the tap with no pumping between, so the overlay must go up within the
    // click itself, before a second tap could get through.
    EXPECT_TRUE(OverlayUp()) << "raised for the whole flow";
    ASSERT_TRUE(Pump([&] { return !OverlayUp(); }));
    EXPECT_EQ(server.Count("auth/link-provider"), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("플랫폼_연동_성공")}));
    EXPECT_TRUE(Shows(popup->PlatformButtons()[0], "Button_Connected"));
    EXPECT_FALSE(Shows(popup->PlatformButtons()[0], "Button_Default"));
    // The first link's box has to go, or the check for no boxes after the second tap would find
    // it.
    CloseBoxes();

    // The count is taken as a baseline and compared after the second tap, so the check does not
    // depend on how many sign-ins the first link made.
    const int signIns = platform::GoogleSignIn::Book().Count("SignIn");
    popup->OnClickLinkGoogle();
    // Gives a wrongly started second flow time to show itself before the counts are compared.
    Run(10);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(platform::GoogleSignIn::Book().Count("SignIn"), signIns) << "already linked: nothing asked";
    EXPECT_EQ(server.Count("auth/link-provider"), 1);
}

struct LinkCase {
    std::string Name;
    // Prepares the failure before the popup opens. A script queues a platform result, queues a
    // server reply through its argument, or replaces the link call through LinkOverride, so the
    // failure can start at each of these stages.
    std::function<void(FakeGameServer&)> Script;
    std::vector<std::string> Boxes; // keys, or "=" + a text shown as it stands
    std::string LoggedError{};      // the error line the failure logs, if any
};

class LinkFailures : public LinkTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkFailures, EachEndsInItsBoxWithTheOverlayDown) {
    const LinkCase& c = GetParam();
    c.Script(server);
    LobbyOptionPopup* popup = OpenOptions();
    LinkGoogle(popup);
    std::vector<std::string> expected;
    for (const std::string& box : c.Boxes) {
        // rfind with position 0 matches only at the start of the string. "=no route" is expected
        // as "no route", while an entry without the sign is a text key and goes through Text. The
        // marker is needed because messages from an exception have no key.
        expected.push_back(box.rfind("=", 0) == 0 ? box.substr(1) : Text(box));
    }
    EXPECT_EQ(Boxes(), expected);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(Shows(popup->PlatformButtons()[0], "Button_Default")) << "rows unchanged";
    // An empty LoggedError leaves the log unchecked; it does not claim that nothing was logged.
    if (!c.LoggedError.empty()) {
        EXPECT_TRUE(log.HasError(c.LoggedError));
    }
}

// Three sources of failure share this table: the platform sign-in, the server's reply code and the
// link call itself. Two keys look alike but differ: the one with 링크_실패 belongs to a refused link,
// the one with 연동_실패 to a link that returned a list without the provider.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkFailures,
    ::testing::Values(
        LinkCase{"Canceled",
                 [](FakeGameServer&) { platform::GoogleSignIn::Book().Push("SignIn", {platform::Outcome::Cancel}); },
                 {"플랫폼_로그인_취소"}},
        LinkCase{"IdentityCode15",
                 [](FakeGameServer&) {
                     // Codes 15 and 10 both end in the box for an account linked elsewhere, and
                     // the message given with them is not shown.
                     platform::IdentityService::Book().Push("SignInWithCredential",
                                                            {platform::Outcome::Fail, 15, "already linked"});
                 },
                 {"플랫폼_링크_이미다른계정에연결"}},
        LinkCase{"IdentityCode10",
                 [](FakeGameServer&) {
                     platform::IdentityService::Book().Push("SignInWithCredential",
                                                            {platform::Outcome::Fail, 10, "credential in use"});
                 },
                 {"플랫폼_링크_이미다른계정에연결"}},
        LinkCase{"IdentityOtherCode",
                 [](FakeGameServer&) {
                     // Code 3 has no box of its own, so the platform's message reaches the player
                     // unchanged.
                     platform::IdentityService::Book().Push("SignInWithCredential",
                                                            {platform::Outcome::Fail, 3, "the network is down"});
                 },
                 {"=the network is down"}},
        LinkCase{"ServerAlreadyLinked",
                 [](FakeGameServer& server) {
                     server.AnswerOnce(
                         "auth/link-provider",
                         FakeGameServer::Envelope("Qorvel.LocalResponse.LinkProvider", {}, "AlreadyProviderLinked"));
                 },
                 {"플랫폼_링크_이미다른계정에연결"}},
        LinkCase{"ServerRefused",
                 [](FakeGameServer& server) {
                     server.AnswerOnce("auth/link-provider",
                                       FakeGameServer::Envelope("Qorvel.LocalResponse.LinkProvider", {}, "Fail"));
                 },
                 {"플랫폼_링크_실패"}},
        LinkCase{"ListWithoutTheProvider",
                 [](FakeGameServer&) {
                     // The call succeeds here, yet the returned list holds Facebook while Google
                     // was asked for. The popup has to look for the requested provider in the list
                     // and not take a finished task as success.
                     LobbyOptionPopup::LinkOverride = [](LinkType) {
                         return engine::FromResult(std::vector<Platform::LinkInfo>{{LinkType::FACEBOOK, "f-1"}});
                     };
                 },
                 {"플랫폼_연동_실패"}},
        LinkCase{"AggregateOfTwo",
                 [](FakeGameServer&) {
                     LobbyOptionPopup::LinkOverride = [](LinkType) {
                         // The two inner errors are of different kinds on purpose. The login
                         // exception becomes a text chosen by its status, the plain runtime_error
                         // shows its own message, and the boxes keep the order of the list.
                         std::vector<std::exception_ptr> inner{
                             std::make_exception_ptr(Platform::LogInException(LoginInStatusCode::LinkFailed)),
                             std::make_exception_ptr(std::runtime_error("second failure"))};
                         return engine::Task<std::vector<Platform::LinkInfo>>::FromException(
                             std::make_exception_ptr(platform::CompoundError(inner)));
                     };
                 },
                 {"플랫폼_링크_실패", "=second failure"},
                 "Login Failed: second failure"},
        LinkCase{"ForeignException",
                 [](FakeGameServer&) {
                     // An exception that is no LogInException still ends the flow in order: its
                     // message becomes the box, and the same message is logged after "Login
                     // Failed: ".
                     LobbyOptionPopup::LinkOverride = [](LinkType) {
                         return engine::Task<std::vector<Platform::LinkInfo>>::FromException(
                             std::make_exception_ptr(std::runtime_error("no route")));
                     };
                 },
                 {"=no route"},
                 "Login Failed: no route"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return testsupport::ParamName(info.param.Name); });

// A failure thrown with an account: blocked, or withdrawn within its grace time.
std::function<engine::Task<std::vector<Platform::LinkInfo>>(LinkType)> FailWith(LoginInStatusCode status,
                                                                                Qorvel::AccountInfo account) {
    // Status and account are captured by value, because the returned function runs after FailWith
    // has ended and references to its parameters would dangle.
    return [status, account](LinkType) {
        Platform::LogInException error(status, "refused");
        // The account is attached before make_exception_ptr, which copies the exception. Set
        // afterwards, it would be missing from the copy that the popup receives.
        error.AccountInfo = account;
        return engine::Task<std::vector<Platform::LinkInfo>>::FromException(std::make_exception_ptr(error));
    };
}

TEST_F(LinkTest, ABlockedAccountShowsTheEndDateAndLogsOut) {
    Qorvel::AccountInfo account;
    account.Id = kUserId;
    account.Block.Status = true;
    // The box shows this end date to the minute: 03:04:00 becomes 03:04, with the T replaced by a
    // space and no shift of the hour.
    account.Block.EndDate = *engine::DateTime::Parse("2027-01-02T03:04:00");
    LobbyOptionPopup::LinkOverride = FailWith(LoginInStatusCode::BlockedAccount, account);
    LobbyOptionPopup* popup = OpenOptions();
    LinkGoogle(popup);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], StringHelper::GetStringFormat("계정블록_안내", "2027-01-02 03:04"));
    // No answer has been given to the box yet, so the logout does not wait for the player's OK.
    EXPECT_EQ(service->AuthUser(), nullptr) << "logged out";
    EXPECT_FALSE(OverlayUp());
}

struct RecoveryCase {
    std::string Name;
    // The reply code of the cancel-withdrawal request, which picks the box named by the next
    // field.
    std::string Code;
    std::string Box;
    // How often the game has quit once the result box is answered. The default 0 fits the
    // refusals, and the success case sets 1.
    int Quits = 0;
};

class Recovery : public LinkTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(Recovery, OkAsksTheServerAndShowsTheResult) {
    const RecoveryCase& c = GetParam();
    Qorvel::AccountInfo account;
    // The id differs from the signed-in user's 1001, so the request path proves that the account
    // comes from the exception and not from the current login.
    account.Id = 77;
    // The date lies ahead of the present, so recovery can still be offered. The expected text is
    // later worked out from this same value.
    account.WithdrawalGraceDate = TimeManager::ToDateValue(TimeManager::GetCurrntUTCTime() + 3 * 86400);
    LobbyOptionPopup::LinkOverride = FailWith(LoginInStatusCode::WithdrawalAccount, account);
    server.AnswerOnce("auth/account/77/cancel-withdrawal",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.CancelWithdrawal", {}, c.Code));
    LobbyOptionPopup* popup = OpenOptions();
    LinkGoogle(popup);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{StringHelper::GetStringFormat(
                           "계정복구_안내", util::GetRemainTimeExpress(*account.WithdrawalGraceDate))}));
    EXPECT_FALSE(OverlayUp());
    Answer(true);
    // The offer has gone once it is answered, so waiting for a box means waiting for the server's
    // result. The comparison below expects that box alone.
    ASSERT_TRUE(Pump([&] { return !Boxes().empty(); }));
    EXPECT_EQ(server.Count("auth/account/77/cancel-withdrawal"), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text(c.Box)}));
    // Quitting belongs to the OK of the result box, not to the arrival of the reply. The count
    // must still be 0 here and may change only after the next answer.
    EXPECT_EQ(quits, 0);
    Answer(true);
    EXPECT_EQ(quits, c.Quits);
    EXPECT_NE(service->AuthUser(), nullptr) << "a recovery offer's OK keeps the account";
}

// The success case is the one that quits. "Fail" has no text of its own and shows the general
// failure box, while the other refusals each have theirs.
INSTANTIATE_TEST_SUITE_P(
    Results, Recovery,
    ::testing::Values(RecoveryCase{"Success", "Success", "계정복구_복구성공", 1},
                      RecoveryCase{"NotFoundAccount", "NotFoundAccount", "계정복구_계정없음"},
                      RecoveryCase{"NotWithdrawal", "NotWithdrawal", "계정복구_탈퇴안됨"},
                      RecoveryCase{"CannotCancel", "CannotCancelWithdrawal", "계정복구_복구불가능"},
                      RecoveryCase{"Other", "Fail", "계정복구_복구실패"}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(LinkTest, CancelOfTheRecoveryOfferLogsOutAndQuits) {
    Qorvel::AccountInfo account;
    account.Id = 77;
    account.WithdrawalGraceDate = TimeManager::ToDateValue(TimeManager::GetCurrntUTCTime() + 5 * 3600);
    LobbyOptionPopup::LinkOverride = FailWith(LoginInStatusCode::WithdrawalAccount, account);
    LinkGoogle(OpenOptions());
    // Refusing the offer signs the player out and quits with no further box, and the count below
    // confirms that the server was not asked to cancel the withdrawal.
    Answer(false);
    EXPECT_EQ(service->AuthUser(), nullptr);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(server.Count("auth/account/77/cancel-withdrawal"), 0);
}

TEST_F(LinkTest, AWithdrawnAccountWithoutAGraceDateEndsSilently) {
    Qorvel::AccountInfo account;
    account.Id = 77;
    // WithdrawalGraceDate stays unset, so there is no remaining time to show in an offer. The flow
    // ends with the overlay down, no box and the player still signed in.
    LobbyOptionPopup::LinkOverride = FailWith(LoginInStatusCode::WithdrawalAccount, account);
    LobbyOptionPopup* popup = OpenOptions();
    popup->OnClickLinkGoogle();
    // LinkGoogle cannot be used here because it waits for a box that never comes. The extra Run
    // after this wait leaves time for a late box to appear.
    ASSERT_TRUE(Pump([&] { return !OverlayUp(); }));
    Run(10);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(service->AuthUser(), nullptr);
}

// ---- support addresses

struct SupportCase {
    std::string Name;
    Define::LangType Language;
    // Goes into both brand_key1 and applicationLanguage of the help address. The Korean case has
    // "ko_test" here and "ko" in Lang, so swapping the two codes would be noticed.
    std::string Code;
    std::string Lang;
};

class SupportLinks : public AccountProfileTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(SupportLinks, CarryTheLanguageCodesAndTheEncodedDetailsWithoutLoggingTheKeys) {
    const SupportCase& c = GetParam();
    // Fixed test values replace the configuration before the taps, so the opened addresses can be
    // compared whole. The agreement and provision paths differ, which shows which button opened
    // which page.
    lobby::SetSupportConfig(lobby::SupportConfig{"https://help.test/", "0123456789abcdef",
                                                 "fedcba9876543210fedcba9876543210", "https://site.test/agreement",
                                                 "https://site.test/provision"});
    data->_langType = c.Language;
    // The space and the ampersand have to be encoded: a raw & would end the userName parameter
    // after "a b" and start a new one.
    data->UserInfo->NickName = "a b&c";
    platform::DeviceServices::SetDeviceModel("Pixel 8");
    LobbyOptionPopup* popup = OpenOptions();
    popup->OnClickSupport();
    popup->OnClickPersonal();
    popup->OnClickService();
    std::vector<std::string> opened;
    for (const platform::CallRecord& call : platform::DeviceServices::Book().Calls()) {
        // The book records other device calls too, so only OpenURL entries are kept. Their order
        // is that of the three taps, which the indexes below rely on.
        if (call.Operation == "OpenURL") {
            opened.push_back(call.Arguments.at(0));
        }
    }
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://help.test/portals/finder?access_key=0123456789abcdef"
                         "&secret_key=fedcba9876543210fedcba9876543210&brand_key1=" +
                             c.Code + "&userId=1001&deviceModel=Pixel%208&applicationLanguage=" + c.Code +
                             "&userName=a%20b%26c");
    EXPECT_EQ(opened[1], "https://site.test/agreement?lang=" + c.Lang);
    EXPECT_EQ(opened[2], "https://site.test/provision?lang=" + c.Lang);
    for (const engine::LogMessage& line : log.Lines()) {
        // The searched text is half of the test secret, so a log line that holds just that part
        // fails as well.
        EXPECT_THAT(line.Text, ::testing::Not(::testing::HasSubstr("fedcba9876543210"))) << "the secret key";
        EXPECT_THAT(line.Text, ::testing::Not(::testing::HasSubstr("0123456789abcdef"))) << "the access key";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SupportLinks,
                         ::testing::Values(SupportCase{"Korean", Define::LangType::KR, "ko_test", "ko"},
                                           SupportCase{"English", Define::LangType::EN, "en", "en"}),
                         [](const ::testing::TestParamInfo<SupportCase>& info) {
                             return testsupport::ParamName(info.param.Name);
                         });

TEST(SupportLinkEncoding, EveryByteButTheUnreservedOnesIsEncodedAsUtf8) {
    EXPECT_EQ(lobby::PercentEncode("Az09-._~"), "Az09-._~");
    // A space becomes %20 and not a plus sign, a real plus becomes %2B, and the percent sign
    // itself becomes %25. Without the last one, encoded and literal text could not be told apart.
    EXPECT_EQ(lobby::PercentEncode("a b&c=d?e/f+g%"), "a%20b%26c%3Dd%3Fe%2Ff%2Bg%25");
    // The syllable is U+AC00, which is three bytes in UTF-8: EA, B0 and 80. Each byte gets its own
    // escape with upper-case digits.
    EXPECT_EQ(lobby::PercentEncode("가"), "%EA%B0%80");
    EXPECT_EQ(lobby::DefaultSupportConfig().AccessKey.size(), 16u);
    EXPECT_EQ(lobby::DefaultSupportConfig().SecretKey.size(), 32u);
}

// ---- logout and withdrawal

TEST_F(OptionPopupTest, LogoutAsksThenSignsOutAndRestarts) {
    EnableRestart();
    LobbyOptionPopup* popup = OpenOptions();
    popup->OnClickLogOut();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("옵션팝업_로그아웃")}));
    // Cancel must leave the login untouched, and the same button must then ask again, so the
    // second round starts from a signed-in state.
    Answer(false);
    EXPECT_NE(service->AuthUser(), nullptr);
    popup->OnClickLogOut();
    Answer(true);
    // The sign-out is complete as soon as the answer returns, whereas the restart follows later
    // and needs pumping.
    EXPECT_EQ(service->AuthUser(), nullptr);
    EXPECT_EQ(service->GetLastLogin(), Platform::LoginType::NONE);
    ASSERT_TRUE(Pump([&] { return loads["Clear"] == 1; }));
}

class WithdrawalTest : public AccountProfileTest {
protected:
    // The user id is part of the path, so a request sent for another account would not match the
    // queued reply.
    static constexpr const char* kPath = "auth/account/1001/withdrawal";
    void AnswerWithdrawal(std::string_view code) {
        server.AnswerOnce(kPath, FakeGameServer::Envelope("Qorvel.LocalResponse.Withdrawal", {}, code));
    }
    // Asks, answers OK and waits for the request's end.
    void Withdraw(LobbyOptionPopup* popup) {
        popup->OnClickWithDraw();
        ASSERT_EQ(Boxes(), (std::vector<std::string>{Text("옵션팝업_계정탈퇴_확인")}));
        Answer(true);
        // IsWithdrawing turns false when the request ends. The short run afterwards lets what
        // follows from it, such as a box, appear before the caller looks. A test must queue its
        // reply before calling this helper.
        ASSERT_TRUE(Pump([&] { return !popup->IsWithdrawing(); }));
        Run(2);
    }
};

TEST_F(WithdrawalTest, SuccessClearsTheAgreementLogsOutAndRestarts) {
    EnableRestart();
    // The agreement starts as accepted. Success has to write 0 over it and not remove the key,
    // since a missing key would read as -1 below.
    engine::Settings::Current().SetInt("Agreement_1001", 1);
    AnswerWithdrawal("Success");
    LobbyOptionPopup* popup = OpenOptions();
    Withdraw(popup);
    EXPECT_EQ(server.Count(kPath), 1);
    EXPECT_EQ(engine::Settings::Current().GetInt("Agreement_1001", -1), 0);
    EXPECT_EQ(service->AuthUser(), nullptr);
    ASSERT_TRUE(Pump([&] { return loads["Clear"] == 1; }));
    EXPECT_FALSE(OverlayUp());
}

struct RefusalCase {
    std::string Name;
    std::string Code;
    // A text key, or empty when the code has no text of its own. In that case the expected box is
    // the general failure text with the code on a second line.
    std::string Text;
};

class WithdrawalRefusals : public WithdrawalTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WithdrawalRefusals, ShowTheirBoxAndKeepThePlayerSignedIn) {
    const RefusalCase& c = GetParam();
    AnswerWithdrawal(c.Code);
    LobbyOptionPopup* popup = OpenOptions();
    Withdraw(popup);
    // For UnknownException this gives the general failure text, a line break and
    // "UnknownException"; for AlreadyWithdrawal it gives that code's own text alone.
    const std::string expected = c.Text.empty() ? Text("옵션팝업_계정탈퇴_탈퇴실패") + "\n" + c.Code : Text(c.Text);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{expected}));
    ASSERT_EQ(ui->FindAllPopup<MessageBoxConfirm>().size(), 1u);
    EXPECT_TRUE(ui->FindPopup<MessageBoxConfirm>()->CancelShown()) << "an OK-Cancel box";
    EXPECT_NE(service->AuthUser(), nullptr);
    EXPECT_FALSE(OverlayUp());
    // The refusal box has an OK button, but pressing it must not set off the restart that follows
    // a successful withdrawal. The run gives such a restart time to show.
    Answer(true);
    Run(30);
    EXPECT_EQ(loads["Clear"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, WithdrawalRefusals,
    ::testing::Values(RefusalCase{"AlreadyWithdrawal", "AlreadyWithdrawal", "옵션팝업_계정탈퇴_이미탈퇴"},
                      RefusalCase{"NotFoundAccount", "NotFoundAccount", "옵션팝업_계정탈퇴_계정없음"},
                      RefusalCase{"UnknownException", "UnknownException", ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(WithdrawalTest, AFailedExchangeShowsItsMessage) {
    // The exchange itself fails with status 500, so there is no reply code to choose a text by,
    // unlike the refusals above.
    server.AnswerOnce(kPath, FakeGameServer::Status(500, "broken"));
    LobbyOptionPopup* popup = OpenOptions();
    Withdraw(popup);
    // The request queue shows its own box for the failed exchange; the popup's box names the failure.
    const std::string head = Text("옵션팝업_계정탈퇴_탈퇴실패") + "\n";
    std::vector<std::string> ours;
    for (const std::string& box : Boxes()) {
        // Matching the start of the text picks out the popup's own box among those that are open,
        // whatever message follows the line break.
        if (box.rfind(head, 0) == 0) {
            ours.push_back(box);
        }
    }
    ASSERT_EQ(ours.size(), 1u) << ::testing::PrintToString(Boxes());
    // The wording after the head is left open; the test only requires that there is some.
    EXPECT_GT(ours[0].size(), head.size()) << "the failure's message follows";
    EXPECT_NE(service->AuthUser(), nullptr);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(log.HasError("auth/account/1001/withdrawal"));
}

TEST_F(WithdrawalTest, ASecondTapWhileTheFirstIsPendingSendsNothing) {
    // The reply is held back until Release, which keeps the first request pending for as long as
    // the second tap needs.
    server.AnswerOnce(kPath, FakeGameServer::Held(
                                 FakeGameServer::Envelope("Qorvel.LocalResponse.Withdrawal", {}, "AlreadyWithdrawal")));
    LobbyOptionPopup* popup = OpenOptions();
    popup->OnClickWithDraw();
    Answer(true);
    // Waits until the request has reached the server, so the second tap surely falls between
    // sending and reply.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_TRUE(OverlayUp());
    // The player taps withdraw again: the overlay takes the tap, and the button does not ask again.
    const engine::Vector2 centre = popup->Owner()
                                       ->Find("Frame/AccountSupport/WithDraw")
                                       ->GetComponent<engine::RectTransform>()
                                       ->WorldRect()
                                       .Center();
    // The pointer events go through normal hit testing, where the overlay lies above the button.
    // The direct call to OnClickWithDraw below skips the overlay and tests the popup's own guard,
    // so each protection is checked without the other.
    events.PointerDown(centre);
    events.PointerUp(centre);
    Run(2);
    popup->OnClickWithDraw();
    EXPECT_TRUE(Boxes().empty());
    // The first request can end only after this release; pumping on IsWithdrawing before it would
    // never succeed.
    server.Release();
    ASSERT_TRUE(Pump([&] { return !popup->IsWithdrawing(); }));
    Run(5);
    EXPECT_EQ(server.Count(kPath), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("옵션팝업_계정탈퇴_이미탈퇴")}));
    EXPECT_FALSE(OverlayUp());
}

} // namespace
