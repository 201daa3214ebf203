// The title page's answers to sign-in failures, by kind and status, and its game start when the SIM code
// cannot be read.

#include "game/startup/Intro_Root.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxTestSupport.h"
#include "data/StringSourceBinding.h"
#include "game/startup/StartupViews.h"
#include "game/startup/platform/AuthService.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "platform/DeviceServices.h"
#include "platform/HostActivity.h"
#include "platform/Scripted.h"
#include "state/platform/Auth.h"
#include "ui/StringHelper.h"

#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/Task.h"
#include "engine/ui/Text.h"

#include "support/FakeGameServer.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace {

using Platform::LoginInStatusCode;
using testsupport::FakeGameServer;

// Each test calls the title page's entry points directly and then reads what they left behind: the
// open box, the stored settings, the quit count and the requests at the fake server. No real
// sign-in runs.
class Intro_RootSignInTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        engine::Paths::SetPersistentDataPath(temp.Path());
        // The settings live in the temporary folder, so a login type written by one test can't
        // reach the next one.
        engine::Settings::OpenCurrent(temp.Path() / "settings.db");
        platform::DeviceServices::ResetForTest();
        platform::HostActivity::Book().Clear();
        // The handler only counts, so a quit asked for by a box can be checked while the test
        // process goes on.
        platform::DeviceServices::SetQuitHandler([this] { ++quits; });
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        RegisterStartupViews();
        PreloadFile("Intro_Root");
        // Each key is answered by its own name in angle brackets. An expected text such as
        // "<플랫폼_링크_실패>" therefore proves which key was looked up, whatever the real wording is.
        for (const char* key : {"플랫폼_로그인_취소", "플랫폼_링크_이미다른계정에연결", "플랫폼_링크_실패", "계정블록_안내"}) {
            strings[key] = std::string("<") + key + ">";
        }
        // Replaces the bracketed entry made just above, because this box needs a {0} to put the
        // end date in.
        strings["계정블록_안내"] = "blocked until {0}";
        // The formatted boxes read the string table itself.
        StringSource table;
        table.IsLoaded = [] { return true; };
        // The map is searched at each lookup, so strings that a test adds after SetUp are found
        // too. The returned view points into the map entry, which must stay unchanged while the
        // view is in use.
        table.Find = [this](std::string_view key) -> std::optional<std::string_view> {
            auto it = strings.find(std::string(key));
            return it == strings.end() ? std::nullopt : std::optional<std::string_view>(it->second);
        };
        StringHelper::SetSource(std::move(table));
        page = ui->Push<Intro_Root>();
        ASSERT_NE(page, nullptr);
    }

    void TearDown() override {
        // The string source, the web address source and the quit handler were set to lambdas that
        // hold this fixture, so they are replaced before it is destroyed.
        BindStringSource();
        ServerDefine::BindWebUrlSource();
        platform::DeviceServices::SetQuitHandler({});
        platform::DeviceServices::ResetForTest();
        platform::HostActivity::Book().Clear();
        uitest::MessageBoxTest::TearDown();
        engine::Settings::CloseCurrent();
        engine::Paths::SetPersistentDataPath({});
    }

    std::string Box() const {
        MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        return box ? box->textMessage->GetText() : std::string("<none>");
    }

    testsupport::TempFolder temp;
    FakeGameServer server;
    Intro_Root* page = nullptr;
    int quits = 0;
};

struct FailureCase {
    const char* Name;
    // A function rather than a ready exception: the case list is built when the tests are
    // registered, and the exception is made only inside the running test.
    std::function<std::exception_ptr()> Make;
    const char* Box; // "<none>" when no box shows
    bool ButtonsShown;
    bool Logged = false; // "Login Failed: " and the box's message is an error line
};

class Intro_RootFailureTest : public Intro_RootSignInTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Intro_RootFailureTest, EachFailureShowsItsBox) {
    const FailureCase& c = GetParam();
    page->OnAuthFailed(c.Make());
    Run(2);
    EXPECT_EQ(Box(), c.Box);
    // The comparison works both ways: a missing error line fails the plain failure, and an
    // unwanted one fails a cancel or a known status.
    EXPECT_EQ(log.HasError(std::string("Login Failed: ") + c.Box), c.Logged);
    EXPECT_EQ(page->GoLogin()->ActiveSelf(), c.ButtonsShown);
    if (c.ButtonsShown) {
        EXPECT_FALSE(page->GoAppleLogin()->ActiveSelf());
    }
}

// The message "refused" is in none of the expected texts, so these cases also show that a status
// is answered from the string table or with no box, not with the exception's message.
std::exception_ptr LogIn(LoginInStatusCode status) {
    return std::make_exception_ptr(Platform::LogInException(status, "refused"));
}

// Platform code 15 has a text of its own, while 17 shows the message it came with.
// WithdrawalAccount carries no account here, so there is no recovery to offer and the login
// buttons come back.
INSTANTIATE_TEST_SUITE_P(
    Failures, Intro_RootFailureTest,
    ::testing::Values(
        FailureCase{"Cancelled", [] { return std::make_exception_ptr(engine::TaskCanceledError()); },
                    "<플랫폼_로그인_취소>", false},
        FailureCase{"IdentityCode15", [] { return std::make_exception_ptr(platform::PlatformError(15, "linked")); },
                    "<플랫폼_링크_이미다른계정에연결>", false},
        FailureCase{"IdentityOtherCode",
                    [] { return std::make_exception_ptr(platform::PlatformError(17, "identity says no")); },
                    "identity says no", false},
        FailureCase{"PlainFailure", [] { return std::make_exception_ptr(std::runtime_error("socket closed")); },
                    "socket closed", false, true},
        FailureCase{"StatusCanceled", [] { return LogIn(LoginInStatusCode::Canceled); }, "<플랫폼_로그인_취소>", false},
        FailureCase{"AlreadyLinked", [] { return LogIn(LoginInStatusCode::AlreadyProviderLinked); },
                    "<플랫폼_링크_이미다른계정에연결>", false},
        FailureCase{"LinkFailed", [] { return LogIn(LoginInStatusCode::LinkFailed); }, "<플랫폼_링크_실패>", false},
        FailureCase{"WithdrawnWithoutGrace", [] { return LogIn(LoginInStatusCode::WithdrawalAccount); }, "<none>", true},
        FailureCase{"OtherStatus", [] { return LogIn(LoginInStatusCode::NetworkError); }, "<none>", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Intro_RootSignInTest, ABlockedAccountShowsTheEndDateAndForgetsTheLastLogin) {
    // Starts from a value other than 0, so the 0 read at the end proves a write. The default of -1
    // there would reveal a missing key.
    engine::Settings::Current().SetInt("LAST_LOGIN_TYPE", 2);
    Platform::LogInException error(LoginInStatusCode::BlockedAccount, "blocked");
    error.AccountInfo = Qorvel::AccountInfo{};
    error.AccountInfo->Block.EndDate = *engine::DateTime::Parse("2026-06-01T12:30:00");
    page->OnAuthFailed(std::make_exception_ptr(error));
    // The end date 12:30:00 is shown without its seconds. No frame runs in between, so the box
    // must already be open when OnAuthFailed returns.
    EXPECT_EQ(Box(), "blocked until 2026-06-01 12:30");
    EXPECT_EQ(engine::Settings::Current().GetInt("LAST_LOGIN_TYPE", -1), 0);
}

TEST_F(Intro_RootSignInTest, CancelOfTheRecoveryBoxSignsOutAndQuits) {
    strings["계정복구_안내"] = "recover within {0}?";
    strings["계정복구_복구성공"] = "recovered";
    engine::Settings::Current().SetInt("LAST_LOGIN_TYPE", 1);
    Platform::LogInException error(LoginInStatusCode::WithdrawalAccount, "withdrawn");
    error.AccountInfo = Qorvel::AccountInfo{};
    error.AccountInfo->Id = 9;
    // A date far ahead keeps the grace period open on whatever day the test runs.
    error.AccountInfo->WithdrawalGraceDate = *engine::DateTime::Parse("2099-01-01T00:00:00");
    page->OnAuthFailed(std::make_exception_ptr(error));
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->CancelShown());
    box->Click_Cancel();
    EXPECT_EQ(quits, 1);
    // Quitting alone isn't enough: a login type left at 1 would outlive the sign-out in the
    // settings.
    EXPECT_EQ(engine::Settings::Current().GetInt("LAST_LOGIN_TYPE", -1), 0);
}

TEST_F(Intro_RootSignInTest, AnUnreadableSimCodeSendsNothingAndTheNextTapStillStarts) {
    // The reply is held back until Release, so the first game start is still under way when the
    // last tap comes.
    server.Answer("outgame/start", FakeGameServer::Held(FakeGameServer::Status(204)));
    page->isFinish = true;
    // One failure is queued for one call: the first SendLogin uses it up and the second reads the
    // SIM code normally.
    platform::HostActivity::Book().Push("CallSystemService", {platform::Outcome::Fail});
    page->SendLogin();
    EXPECT_FALSE(page->MoveLobbyScene) << "nothing was queued";
    EXPECT_TRUE(log.HasError("the game start could not be built: telephony service failed"));

    // The first three digits of the code are sent as a number: "45005" gives the MCC 450 checked
    // below.
    platform::DeviceServices::SetSimOperator("45005");
    page->SendLogin();
    EXPECT_TRUE(page->MoveLobbyScene);
    ASSERT_TRUE(
        testsupport::WaitUntil([&] { return server.HeldCount() == 1; }, "the game start at the server", uitest::kStep));
    ASSERT_EQ(server.Count("outgame/start"), 1);
    EXPECT_EQ(server.Requests("outgame/start")[0].Json["MCC"], 450);
    // A tap while the reply is outstanding must add nothing, so the queue stays at the one
    // request.
    page->SendLogin();
    EXPECT_EQ(NetworkManager::Instance()->QueuedCount(), 1u) << "one game start per push";
    // The reply is let through and the queue emptied before the test ends, so no transfer is left
    // waiting on the fixture's server.
    server.Release();
    ASSERT_TRUE(testsupport::WaitUntil([] { return NetworkManager::Instance()->QueuedCount() == 0; },
                                       "the game start's reply", uitest::kStep));
}

TEST_F(Intro_RootSignInTest, TheVersionLabelReadsBuildBundleTableAndBuildVersion) {
    // The fifth field comes before the fourth in the label: "12" and "3" give "0.19.3.12.Live".
    // "Local" shows dashes for both although the same data is set.
    ServerDefine::VersionData = VersionData{VersionInfo{"19", "t", "a", "12", "3"}, std::nullopt};
    EXPECT_EQ(Intro_Root::VersionText("Live", 19), "0.19.3.12.Live");
    EXPECT_EQ(Intro_Root::VersionText("Local", 19), "0.19.-.-.Local");
    // The version data is shared by the whole program, so it is emptied again for later tests.
    ServerDefine::VersionData.reset();
}

} // namespace
