// The account service against the fake game server on loopback and the scripted platform stand-ins: the
// sign-in body, the effects of a success, failures by result code and transport, provider sign-ins, links,
// the identity consistency check, logout, withdrawal, and the cloud-messaging and push set-up.

#include "game/startup/DeviceUtil.h"
#include "game/startup/platform/AuthService.h"
#include "game/startup/platform/Push.h"

#include "app/views/MessageBoxTestSupport.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "net/MessageDump.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/ReceivePacketHandler.h"
#include "net/messages/SignInMessages.h"
#include "platform/CloudMessaging.h"
#include "platform/DeviceServices.h"
#include "platform/FacebookSdk.h"
#include "platform/GoogleSignIn.h"
#include "platform/HostActivity.h"
#include "platform/IdentityService.h"
#include "platform/PlayGames.h"
#include "platform/PushNotifications.h"
#include "platform/Tracking.h"
#include "state/ClientGlobalData.h"
#include "state/platform/Auth.h"
#include "StartupTestSupport.h"
#include "support/FakeGameServer.h"
#include "support/TempFolder.h"
#include "support/Wait.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

namespace {

using introtest::ResetStandIns;

using Platform::AuthService;
using Platform::LoginInStatusCode;
using Platform::LoginType;
using Qorvel::ProtocolEnum::ResultCode;
using testsupport::FakeGameServer;

// Message id in the fake sign-in replies, the accepted and refused ones as well as the 401. A
// reply whose id has no registered handler logs an error, as the link test shows.
constexpr const char* AuthenticateId = "Qorvel.LocalResponse.Authenticate";

// Builds the account part of a reply with exactly one provider. That provider is what later
// separates a guest account from one backed by an identity user. The block dates are filled in
// although the block status is false.
nlohmann::ordered_json Account(std::int64_t id, const std::string& provider, const std::string& uid) {
    return {{"Id", id},
            {"Providers", nlohmann::ordered_json::array({{{"ProviderId", provider}, {"ProviderUid", uid}}})},
            {"Role", "user"},
            {"Block", {{"Status", false}, {"StartDate", "2024-03-01T00:00:00"}, {"EndDate", "2024-04-01T00:00:00"}}}};
}

// BindAccountHandlers is passed as a plain function pointer and cannot reach the fixture, so the
// calls are recorded in a static list. The list outlives a test, which is why SetUp clears it.
std::vector<std::string>& Dispatched() {
    static std::vector<std::string> calls;
    return calls;
}

// Stand-ins for the sign-in handlers, which act in the promise's continuation.
void BindAccountHandlers(ReceivePacketHandler::HandlerTable& table) {
    // Records the result code too, so a test can tell which outcome was dispatched. The other two
    // handlers record just their name.
    table.Add([](Qorvel::LocalResponse::Authenticate&, ResultCode code) {
        Dispatched().push_back(std::string("Authenticate:") + std::string(Qorvel::ResultCodeName(code)));
    });
    table.Add([](Qorvel::LocalResponse::Withdrawal&, ResultCode) { Dispatched().push_back("Withdrawal"); });
    table.Add([](Qorvel::LocalResponse::CancelWithdrawal&, ResultCode) { Dispatched().push_back("CancelWithdrawal"); });
}


// What a failed sign-in ended with.
struct LogInExceptionView {
    bool IsLogIn = false;
    // Error is also the value left when the failure was no LogInException at all, so a check for
    // Error proves little unless IsLogIn or the message is checked with it.
    LoginInStatusCode Status = LoginInStatusCode::Error;
    std::string Message;
    std::optional<std::int64_t> AccountId;
};

// Runs the account service against a local fake server, with platform calls answered from scripted
// books. A test queues the answers first, starts the operation, awaits its task, and then looks at
// the requests sent, the stored state and the failure.
class AccountTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        // The persistent path and the settings file lie in this test's own temporary folder, so a
        // login type stored by one test is not found by the next. Both are set before the service
        // is fetched.
        engine::Paths::SetPersistentDataPath(temp.Path());
        engine::Settings::OpenCurrent(temp / "settings.db");
        ResetStandIns();
        Dispatched().clear();
        ReceivePacketHandler::Register_RecvHandlers({&BindAccountHandlers});
        // The address is asked for through a callback that captures the fixture, so TearDown has
        // to replace it before the server member is destroyed.
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        platform::DeviceServices::SetQuitHandler([this] { ++quits; });
        state = ClientGlobalData::Instance();
        service = AuthService::Instance();
        ASSERT_NE(service, nullptr);
    }

    // The address source and the quit handler capture this fixture and are replaced first. Log
    // secrets are cleared because tokens registered by one test would otherwise still be masked in
    // the next. Settings close after the base teardown, and the path is reset last.
    void TearDown() override {
        ServerDefine::BindWebUrlSource();
        ReceivePacketHandler::Register_RecvHandlers({});
        platform::DeviceServices::SetQuitHandler({});
        ResetStandIns();
        Qorvel::ClearLogSecrets();
        uitest::MessageBoxTest::TearDown();
        engine::Settings::CloseCurrent();
        engine::Paths::SetPersistentDataPath({});
    }

    // Frames, yielding to the transfers on their threads, until the task has completed.
    template <class T> static testing::AssertionResult Await(const engine::Task<T>& task) {
        return testsupport::WaitUntil([&] { return task.IsCompleted(); }, "the task to complete", uitest::kStep);
    }

    // Initialize with every service answering, then the frames until the identity set-up is done.
    void InitializeService() {
        service->Initialize();
        for (int i = 0; i < 20; ++i) {
            Run(1);
        }
        // A failed ASSERT returns from this helper alone. The test body carries on, with the
        // failure already recorded.
        ASSERT_TRUE(service->IsIdentityReady());
    }

    template <class T> static LogInExceptionView Failure(const engine::Task<T>& task);

    // Queues one reply for one sign-in. The access token is built from the id, so id 12345 gives
    // access-12345, which the tests look for later. The account is included even when the code is
    // a refusal.
    void AnswerAuthenticate(std::int64_t id, const std::string& provider, const std::string& uid,
                            std::string_view code = "Success", std::optional<std::string> error = {}) {
        server.AnswerOnce("auth/authenticate",
                          FakeGameServer::Envelope(AuthenticateId,
                                                   {{"AccessToken", "access-" + std::to_string(id)},
                                                    {"Expires", nullptr},
                                                    {"AccountInfo", Account(id, provider, uid)}},
                                                   code, error));
    }

    testsupport::TempFolder temp;
    FakeGameServer server;
    ClientGlobalData* state = nullptr;
    AuthService* service = nullptr;
    int quits = 0;
};

// Rethrows the task's stored exception and copies what the tests compare into plain values. The
// LogInException handler comes first because it alone reads the status and account; other
// exceptions leave just their message. A task that did not fail gives a marker text, so the call
// also fits in an assertion message.
template <class T> LogInExceptionView AccountTest::Failure(const engine::Task<T>& task) {
    LogInExceptionView view;
    try {
        task.RethrowIfFailed();
        view.Message = "<no failure>";
    } catch (const Platform::LogInException& error) {
        view.IsLogIn = true;
        view.Status = error.Status;
        view.Message = error.what();
        if (error.AccountInfo) {
            view.AccountId = error.AccountInfo->Id;
        }
    } catch (const std::exception& error) {
        view.Message = error.what();
    }
    return view;
}

TEST_F(AccountTest, GuestSignInSendsTheDeviceAndStoresTheAccountTokenTagAndLastLogin) {
    InitializeService();
    // Sent as the number 1 in the LangType field checked below.
    state->_langType = Define::LangType::EN;
    AnswerAuthenticate(12345, "guest", AuthService::GetDeviceId());
    auto login = service->Login(LoginType::GUEST);
    ASSERT_TRUE(Await(login));
    ASSERT_TRUE(login.IsSucceeded()) << Failure(login).Message;

    ASSERT_EQ(server.Count("auth/authenticate"), 1);
    const nlohmann::ordered_json body = server.Requests("auth/authenticate")[0].Json;
    EXPECT_EQ(body["ProviderId"], "guest");
    EXPECT_EQ(body["ProviderUid"], AuthService::GetDeviceId());
    // A guest has no identity token, so the field is present but null. The Google sign-in below
    // sends a string here.
    EXPECT_TRUE(body["IdToken"].is_null());
    EXPECT_EQ(body["UDID"], AuthService::GetDeviceId());
    EXPECT_EQ(body["MCC"], 0) << "no SIM";
    EXPECT_EQ(body["Store"], 1);
    EXPECT_EQ(body["OS"], 11);
    EXPECT_EQ(body["LangType"], 1);

    EXPECT_EQ(Dispatched(), (std::vector<std::string>{"Authenticate:Success"})) << "dispatched before the promise";
    EXPECT_EQ(service->UserId(), 12345);
    EXPECT_EQ(Platform::Auth::Instance()->UserId(), 12345) << "the state layer sees the same account";
    EXPECT_EQ(state->JWT, "access-12345");
    EXPECT_EQ(platform::PushNotifications::Tags().at("user_id"), "12345");
    EXPECT_EQ(service->GetLastLogin(), LoginType::GUEST);
    EXPECT_TRUE(service->IsGuest());
    // Masking replaces the secret itself and leaves the text around it readable.
    EXPECT_EQ(Qorvel::RedactSecrets("token access-12345"), "token ***") << "the access token stays out of the log";
}

TEST_F(AccountTest, SimCodeGivesItsCountryDigits) {
    // The country code is the first three digits of the operator, so 450061 must reach the server
    // as the number 450. The request is made directly, without Login or the identity set-up.
    platform::DeviceServices::SetSimOperator("450061");
    AnswerAuthenticate(7, "guest", "d");
    auto login = service->RequestAuthenticate("guest", "d", std::nullopt);
    ASSERT_TRUE(Await(login));
    EXPECT_EQ(server.Requests("auth/authenticate")[0].Json["MCC"], 450);
}

// Code is the result code name put in the reply, and the failure message must begin with it.
// CarriesAccount says whether the exception hands the account on to the caller.
struct RefusedCase {
    const char* Name;
    const char* Code;
    LoginInStatusCode Status;
    bool CarriesAccount;
};

class RefusedSignIn : public AccountTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSignIn, FailsWithItsStatusAndChangesNothing) {
    const RefusedCase& c = GetParam();
    // A different type is stored beforehand, so the check at the end can tell an untouched value
    // from one overwritten with GUEST or reset to NONE.
    engine::Settings::Current().SetInt(AuthService::LastLoginKey, static_cast<int>(LoginType::GOOGLE));
    // Account 99 is in the reply for each code, so a case without an account shows that the
    // service left it out, not that the server did.
    AnswerAuthenticate(99, "guest", "d", c.Code, "reason text");
    auto login = service->Login(LoginType::GUEST);
    ASSERT_TRUE(Await(login));
    LogInExceptionView failure = Failure(login);
    ASSERT_TRUE(failure.IsLogIn) << failure.Message;
    EXPECT_EQ(failure.Status, c.Status);
    // For the first case this is "BlockedAccount reason text": the code name, a space, then the
    // server's error text.
    EXPECT_EQ(failure.Message, std::string(c.Code) + " reason text");
    EXPECT_EQ(failure.AccountId.has_value(), c.CarriesAccount);
    if (c.CarriesAccount) {
        EXPECT_EQ(*failure.AccountId, 99);
    }
    EXPECT_EQ(service->AuthUser(), nullptr);
    EXPECT_TRUE(state->JWT.empty());
    EXPECT_EQ(service->GetLastLogin(), LoginType::GOOGLE);
    EXPECT_FALSE(platform::PushNotifications::Tags().contains("user_id"));
}

// Blocked and withdrawn accounts have a status of their own and keep the account, while
// InvalidProviderUid ends as the general AuthFailed without one.
INSTANTIATE_TEST_SUITE_P(
    ByResultCode, RefusedSignIn,
    ::testing::Values(RefusedCase{"Blocked", "BlockedAccount", LoginInStatusCode::BlockedAccount, true},
                      RefusedCase{"Withdrawn", "WithdrawalAccount", LoginInStatusCode::WithdrawalAccount, true},
                      RefusedCase{"Other", "InvalidProviderUid", LoginInStatusCode::AuthFailed, false}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.Name; });

TEST_F(AccountTest, TransportFailureIsAPlainErrorNamingTheEnvelopesCode) {
    // The last argument makes the exchange itself fail with HTTP 401. The refusals above pass no
    // HTTP status and end in a LogInException; here the caller gets an ordinary exception whose
    // whole message is the code name.
    server.AnswerOnce("auth/authenticate",
                      FakeGameServer::Envelope(AuthenticateId, {}, "InvalidFirebaseToken", {}, 401));
    auto login = service->Login(LoginType::GUEST);
    ASSERT_TRUE(Await(login));
    LogInExceptionView failure = Failure(login);
    EXPECT_FALSE(failure.IsLogIn);
    EXPECT_EQ(failure.Message, "InvalidFirebaseToken");
    EXPECT_TRUE(log.HasError("/auth/authenticate):")) << "the queue reports the failed exchange";
    EXPECT_EQ(service->AuthUser(), nullptr);
    // Nothing was ever stored in this test, and a missing value reads as NONE.
    EXPECT_EQ(service->GetLastLogin(), LoginType::NONE);
}

TEST_F(AccountTest, UnknownLoginTypesFailWithoutSendingOrWriting) {
    // GPGS is a named login type, yet Login turns it down in the same way as NONE and UNKNOWN.
    for (LoginType type : {LoginType::NONE, LoginType::GPGS, LoginType::UNKNOWN}) {
        auto login = service->Login(type);
        ASSERT_TRUE(Await(login));
        LogInExceptionView failure = Failure(login);
        EXPECT_EQ(failure.Status, LoginInStatusCode::Error);
        // The message is the real proof here, since the view's status starts out as Error.
        EXPECT_EQ(failure.Message, "Unknown LoginType");
    }
    EXPECT_EQ(server.Requests().size(), 0u);
    // Asks for the key itself because GetLastLogin would return NONE both for a missing value and
    // for a stored zero.
    EXPECT_FALSE(engine::Settings::Current().HasKey(AuthService::LastLoginKey));
}

TEST_F(AccountTest, GoogleSignInGoesThroughTheIdentityUserAndKeepsItsTokenOutOfTheLog) {
    InitializeService();
    // Two steps are scripted before Login starts. Google sign-in yields g-1, then the identity
    // service turns the credential into user uid-7. The server is told about uid-7 under the
    // provider firebase, not about the Google result.
    platform::GoogleSignIn::Book().Push("SignIn", {platform::Outcome::Succeed, 0, "g-1"});
    platform::IdentityService::Book().Push("SignInWithCredential", {platform::Outcome::Succeed, 0, "uid-7"});
    AnswerAuthenticate(7, "firebase", "uid-7");
    auto login = service->Login(LoginType::GOOGLE);
    ASSERT_TRUE(Await(login));
    ASSERT_TRUE(login.IsSucceeded()) << Failure(login).Message;
    const nlohmann::ordered_json body = server.Requests("auth/authenticate")[0].Json;
    EXPECT_EQ(body["ProviderId"], "firebase");
    EXPECT_EQ(body["ProviderUid"], "uid-7");
    ASSERT_TRUE(body["IdToken"].is_string());
    // The test did not choose this token, so it takes the value from the request body and checks
    // that the log masks exactly that text.
    const std::string idToken = body["IdToken"];
    EXPECT_EQ(Qorvel::RedactSecrets(idToken), "***");
    EXPECT_EQ(service->GetLastLogin(), LoginType::GOOGLE);
    EXPECT_TRUE(service->IsFirebaseSignedIn());
    EXPECT_FALSE(service->IsGuest());
    EXPECT_EQ(platform::IdentityService::Book().LastArguments("SignInWithCredential"),
              (std::vector<std::string>{"google.com"}));
}

// Message is the expected beginning of the failure text, not all of it. An empty Logged means that
// no log check is made, not that the log must be empty.
struct ProviderFailureCase {
    const char* Name;
    LoginType Type;
    platform::Outcome Outcome;
    LoginInStatusCode Status;
    const char* Message;
    const char* Logged = ""; // the error line the failure logs, when it logs one
};

class ProviderFailure : public AccountTest, public ::testing::WithParamInterface<ProviderFailureCase> {};

TEST_P(ProviderFailure, EndsTheSignInWithItsMessageAndSendsNothing) {
    const ProviderFailureCase& c = GetParam();
    InitializeService();
    if (c.Type == LoginType::GOOGLE) {
        // The number is the provider's error code. In the Google failure, 10 appears by name as
        // DeveloperError, followed by the text; the Facebook failure is expected to continue with
        // the text alone.
        platform::GoogleSignIn::Book().Push("SignIn", {c.Outcome, 10, "bad client"});
    } else {
        platform::FacebookSdk::Book().Push("LogInWithReadPermissions", {c.Outcome, 15, "no network"});
    }
    auto login = service->Login(c.Type);
    ASSERT_TRUE(Await(login));
    LogInExceptionView failure = Failure(login);
    ASSERT_TRUE(failure.IsLogIn);
    EXPECT_EQ(failure.Status, c.Status);
    // Searching backwards from position 0 can match nowhere but at the start, so this is a
    // starts-with test. The Facebook cancellation needs it: its message goes on after the opening
    // brace with content the table does not fix.
    EXPECT_EQ(failure.Message.rfind(c.Message, 0), 0u) << failure.Message;
    if (*c.Logged) {
        EXPECT_TRUE(log.HasError(c.Logged));
    }
    // The provider step comes before the server request, so a failure there must leave both the
    // server and the stored login type untouched.
    EXPECT_EQ(server.Requests().size(), 0u);
    EXPECT_FALSE(engine::Settings::Current().HasKey(AuthService::LastLoginKey));
}

INSTANTIATE_TEST_SUITE_P(
    GoogleAndFacebook, ProviderFailure,
    ::testing::Values(ProviderFailureCase{"GoogleCanceled", LoginType::GOOGLE, platform::Outcome::Cancel,
                                          LoginInStatusCode::Canceled, "Canceled to sign into Google"},
                      ProviderFailureCase{"GoogleError", LoginType::GOOGLE, platform::Outcome::Fail,
                                          LoginInStatusCode::Error,
                                          "Failed to sign into Google. DeveloperError bad client"},
                      ProviderFailureCase{"FacebookCanceled", LoginType::FACEBOOK, platform::Outcome::Cancel,
                                          LoginInStatusCode::Canceled, "Canceled to sign into Facebook {"},
                      ProviderFailureCase{"FacebookError", LoginType::FACEBOOK, platform::Outcome::Fail,
                                          LoginInStatusCode::Error, "Failed to sign into Facebook. no network",
                                          "Facebook login failed: no network"}),
    [](const ::testing::TestParamInfo<ProviderFailureCase>& info) { return info.param.Name; });

TEST_F(AccountTest, GoogleErrorInsideACompoundErrorDecidesLikeAPlainOne) {
    // With wrapping on, the cause arrives inside a compound error. Scripted answers are used in
    // the order pushed: the first call is cancelled and the second fails with code 13, which the
    // message names Error. Both messages are compared in full.
    platform::GoogleSignIn::SetWrapFailures(true);
    platform::GoogleSignIn::Book().Push("SignIn", {platform::Outcome::Cancel});
    platform::GoogleSignIn::Book().Push("SignIn", {platform::Outcome::Fail, 13, "inner"});
    auto canceled = AuthService::SignInWithGoogle();
    auto failed = AuthService::SignInWithGoogle();
    ASSERT_TRUE(Await(canceled));
    ASSERT_TRUE(Await(failed));
    EXPECT_EQ(Failure(canceled).Status, LoginInStatusCode::Canceled);
    EXPECT_EQ(Failure(canceled).Message, "Canceled to sign into Google");
    EXPECT_EQ(Failure(failed).Status, LoginInStatusCode::Error);
    EXPECT_EQ(Failure(failed).Message, "Failed to sign into Google. Error inner");
}

TEST_F(AccountTest, IdentityUserKeptFromAnEarlierRunSignsInAgainWithoutWritingTheLastLogin) {
    // The earlier run signed in through Apple; the identity service kept the user on disk.
    auto earlier = platform::IdentityService::SignInWithProvider({"apple.com", {}, {}});
    ASSERT_TRUE(Await(earlier));
    // Stands for a process restart. The user has to come back through InitializeService, which the
    // IsFirebaseSignedIn check after it confirms.
    platform::IdentityService::ResetForTest();
    // Written by hand because the earlier sign-in went straight to the identity service.
    // LoginWithFirebase must leave it alone, so APPLE is expected again afterwards.
    engine::Settings::Current().SetInt(AuthService::LastLoginKey, static_cast<int>(LoginType::APPLE));

    InitializeService();
    ASSERT_TRUE(service->IsFirebaseSignedIn());
    AnswerAuthenticate(5, "firebase", earlier.Result().UserId);
    auto login = service->LoginWithFirebase();
    ASSERT_TRUE(Await(login));
    ASSERT_TRUE(login.IsSucceeded()) << Failure(login).Message;
    EXPECT_EQ(server.Requests("auth/authenticate")[0].Json["ProviderUid"], earlier.Result().UserId);
    EXPECT_EQ(service->GetLastLogin(), LoginType::APPLE);

    // Signed out: fails at once, nothing sent.
    service->Logout();
    auto again = service->LoginWithFirebase();
    ASSERT_TRUE(Await(again));
    EXPECT_EQ(Failure(again).Status, LoginInStatusCode::NotFirebaseSignedIn);
    // Still the one request from the first sign-in. The second attempt ended before reaching the
    // server.
    EXPECT_EQ(server.Count("auth/authenticate"), 1);
    EXPECT_EQ(service->GetLastLogin(), LoginType::NONE);
}

// One starting state for the consistency check. AccountFirebaseUid matters just when Account is
// true, and Stored is the login type left in the settings.
struct SyncCase {
    const char* Name;
    bool Account;
    const char* AccountFirebaseUid; // "" for a guest account
    LoginType Stored;
    bool KeepsIdentityUser;
};

class SyncAuthFirebase : public AccountTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(SyncAuthFirebase, KeepsTheIdentityUserOnlyWhenItMatches) {
    const SyncCase& c = GetParam();
    // Each case begins with identity user uid-1 signed in, so what varies is the account and the
    // stored login type.
    platform::IdentityService::Book().Push("SignInWithCredential", {platform::Outcome::Succeed, 0, "uid-1"});
    auto signIn = platform::IdentityService::SignInWithCredential({"google.com", "t"});
    ASSERT_TRUE(Await(signIn));
    InitializeService();
    ASSERT_TRUE(service->IsFirebaseSignedIn());
    engine::Settings::Current().SetInt(AuthService::LastLoginKey, static_cast<int>(c.Stored));
    if (c.Account) {
        auto account = std::make_shared<Qorvel::AccountInfo>();
        account->Id = 3;
        if (std::string(c.AccountFirebaseUid).empty()) {
            account->Providers.push_back({"guest", "device"});
        } else {
            account->Providers.push_back({"firebase", c.AccountFirebaseUid});
        }
        // The account is placed in the state layer directly, without a sign-in through the server,
        // and the service has to see it there.
        Platform::Auth::Instance()->AuthUser = account;
    }
    service->SyncAuthFirebase();
    // No frame runs between the call and this check, so a sign-out has to show immediately both in
    // the service and in the identity service.
    EXPECT_EQ(service->IsFirebaseSignedIn(), c.KeepsIdentityUser) << "answered at once";
    EXPECT_EQ(platform::IdentityService::CurrentUser().has_value(), c.KeepsIdentityUser);
}

// Without an account the stored login type decides: GOOGLE keeps the user, GUEST and NONE sign it
// out. With an account its firebase uid decides: uid-1 matches and stays, while uid-2 is signed
// out although GOOGLE is stored. A guest account has no such uid, so the user goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncAuthFirebase,
    ::testing::Values(SyncCase{"NoAccountStoredGoogle", false, "", LoginType::GOOGLE, true},
                      SyncCase{"NoAccountStoredGuest", false, "", LoginType::GUEST, false},
                      SyncCase{"NoAccountStoredNone", false, "", LoginType::NONE, false},
                      SyncCase{"AccountOfThisIdentityUser", true, "uid-1", LoginType::GOOGLE, true},
                      SyncCase{"AccountOfAnotherIdentityUser", true, "uid-2", LoginType::GOOGLE, false},
                      SyncCase{"GuestAccount", true, "", LoginType::GUEST, false}),
    [](const ::testing::TestParamInfo<SyncCase>& info) { return info.param.Name; });

TEST_F(AccountTest, LinkingGoogleToAGuestAsksTheServerAndStoresTheLoginTypeNotTheLinkType) {
    InitializeService();
    AnswerAuthenticate(8, "guest", AuthService::GetDeviceId());
    auto login = service->Login(LoginType::GUEST);
    ASSERT_TRUE(Await(login));
    ASSERT_TRUE(login.IsSucceeded());
    platform::IdentityService::Book().Push("SignInWithCredential", {platform::Outcome::Succeed, 0, "uid-8"});
    // The reply holds the same account id with a firebase provider in place of the guest one.
    // Taking over this account is what makes IsGuest turn false below.
    nlohmann::ordered_json linked = Account(8, "firebase", "uid-8");
    server.AnswerOnce("auth/link-provider",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.LinkProvider", {{"AccountInfo", linked}}));
    auto link = service->Link(Platform::LinkType::GOOGLE);
    ASSERT_TRUE(Await(link));
    ASSERT_TRUE(link.IsSucceeded()) << Failure(link).Message;
    EXPECT_TRUE(log.HasError("Not Found Protocol Handler Qorvel.LocalResponse.LinkProvider"))
        << "the link reply has no handler of its own; its promise carries it";
    ASSERT_EQ(server.Count("auth/link-provider"), 1);
    EXPECT_EQ(server.Requests("auth/link-provider")[0].Json["ProviderUid"], "uid-8");
    EXPECT_EQ(service->GetLastLogin(), LoginType::GOOGLE);
    ASSERT_EQ(link.Result().size(), 1u);
    EXPECT_EQ(link.Result()[0].LinkType, Platform::LinkType::GOOGLE);
    EXPECT_FALSE(service->IsGuest());
    EXPECT_EQ(state->JWT, "access-8") << "a link leaves the access token";

    // Apple on the now identity-backed account: linked on the identity user, the server not asked.
    auto apple = service->Link(Platform::LinkType::APPLE);
    ASSERT_TRUE(Await(apple));
    ASSERT_TRUE(apple.IsSucceeded()) << Failure(apple).Message;
    // The count stays at one from the Google link, and no second link reply was queued for the
    // server.
    EXPECT_EQ(server.Count("auth/link-provider"), 1);
    EXPECT_EQ(service->GetLastLogin(), LoginType::APPLE);
    EXPECT_EQ(service->GetLinkedList().size(), 2u);

    // Logout signs out of Google (linked), clears the account, stores 0.
    service->Logout();
    EXPECT_EQ(platform::GoogleSignIn::Book().Count("SignOut"), 1);
    EXPECT_EQ(service->AuthUser(), nullptr);
    EXPECT_EQ(service->GetLastLogin(), LoginType::NONE);
    EXPECT_FALSE(service->IsFirebaseSignedIn());
}

TEST_F(AccountTest, LinkRefusals) {
    // With no account at all the link is refused as NotAuthenticated, before the identity set-up
    // has even run.
    auto withoutAccount = service->Link(Platform::LinkType::GOOGLE);
    ASSERT_TRUE(Await(withoutAccount));
    EXPECT_EQ(Failure(withoutAccount).Status, LoginInStatusCode::NotAuthenticated);

    // An account the server knows by an identity user, but no identity user here.
    InitializeService();
    auto account = std::make_shared<Qorvel::AccountInfo>();
    account->Providers.push_back({"firebase", "uid-x"});
    Platform::Auth::Instance()->AuthUser = account;
    auto apple = service->Link(Platform::LinkType::APPLE);
    ASSERT_TRUE(Await(apple));
    EXPECT_EQ(Failure(apple).Status, LoginInStatusCode::LinkFailed);
    // Covers both refusals: neither sent a request, and neither stored a login type.
    EXPECT_EQ(server.Requests().size(), 0u);
    EXPECT_FALSE(engine::Settings::Current().HasKey(AuthService::LastLoginKey));
}

TEST_F(AccountTest, WithdrawalNeedsAnAccountItsCancellationDoesNot) {
    // Without an account the task is already cancelled when it is returned, so it is checked
    // without waiting. That differs from a failure, which would carry an exception.
    auto none = service->Withdrawal();
    EXPECT_TRUE(none.IsCanceled());
    EXPECT_EQ(server.Requests().size(), 0u);

    server.AnswerOnce("auth/account/4242/cancel-withdrawal",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.CancelWithdrawal"));
    // The id is an argument because no account need be signed in: a sign-in refused with
    // WithdrawalAccount leaves AuthUser null, and its exception is what carries the id.
    auto cancel = service->CancelWithdrawal(4242);
    ASSERT_TRUE(Await(cancel));
    ASSERT_TRUE(cancel.IsSucceeded()) << Failure(cancel).Message;
    EXPECT_EQ(cancel.Result(), ResultCode::Success);

    auto account = std::make_shared<Qorvel::AccountInfo>();
    account->Id = 77;
    Platform::Auth::Instance()->AuthUser = account;
    // The 77 in the path comes from the signed-in account. AlreadyWithdrawal still completes the
    // task normally, with the code as its result, whereas a sign-in fails for the refusal codes
    // tested above.
    server.AnswerOnce("auth/account/77/withdrawal",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.Withdrawal",
                                               {{"GraceDate", "2024-05-01T00:00:00"}}, "AlreadyWithdrawal"));
    auto withdrawal = service->Withdrawal();
    ASSERT_TRUE(Await(withdrawal));
    ASSERT_TRUE(withdrawal.IsSucceeded()) << Failure(withdrawal).Message;
    EXPECT_EQ(withdrawal.Result(), ResultCode::AlreadyWithdrawal);
    EXPECT_EQ(server.Requests("auth/account/77/withdrawal")[0].Method, "POST");
    EXPECT_EQ(Dispatched(), (std::vector<std::string>{"CancelWithdrawal", "Withdrawal"}));
}

TEST_F(AccountTest, InitializeSetsUpTheProvidersAndCloudMessagingWhoseTokenTheNextSignInCarries) {
    InitializeService();
    EXPECT_EQ(platform::CloudMessaging::Topics(), (std::vector<std::string>{"/topics/all"}));
    EXPECT_TRUE(platform::PlayGames::IsActive());
    ASSERT_TRUE(platform::GoogleSignIn::Configuration());
    EXPECT_TRUE(platform::GoogleSignIn::Configuration()->RequestIdToken);
    EXPECT_EQ(platform::FacebookSdk::Book().Count("ActivateApp"), 1);

    // The token is reported from another thread and joined, so the report is finished before the
    // two frames that let it reach the state. From there it is masked in logs and goes out with
    // the next sign-in.
    std::thread([] { platform::CloudMessaging::ReportToken("fcm-token-1"); }).join();
    Run(2);
    EXPECT_EQ(state->FcmToken, "fcm-token-1");
    EXPECT_EQ(Qorvel::RedactSecrets("fcm-token-1"), "***");

    // A second start: the handlers are attached once, not twice.
    service->Initialize();
    Run(20);
    // Initialize may run again. A second attachment would show here as two handlers.
    EXPECT_EQ(platform::CloudMessaging::TokenHandlerCount(), 1);

    AnswerAuthenticate(1, "guest", "d");
    auto login = service->Login(LoginType::GUEST);
    ASSERT_TRUE(Await(login));
    EXPECT_EQ(server.Requests("auth/authenticate")[0].Json["FcmToken"], "fcm-token-1");
}

TEST_F(AccountTest, UnavailableIdentityServiceSubscribesNothingAndProviderSignInsFail) {
    platform::IdentityService::Book().Push("CheckAndFixDependencies", {platform::Outcome::Fail});
    // Called directly because InitializeService asserts that the identity set-up succeeds, which
    // the scripted failure prevents. The twenty frames match that helper's wait.
    service->Initialize();
    Run(20);
    EXPECT_TRUE(log.HasError("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_FALSE(service->IsIdentityReady());
    EXPECT_TRUE(platform::CloudMessaging::Topics().empty());
    // Cloud messaging depends on the dependency check, so after its failure no topic is subscribed
    // and no token handler is attached.
    EXPECT_EQ(platform::CloudMessaging::TokenHandlerCount(), 0);
    auto apple = service->Login(LoginType::APPLE);
    ASSERT_TRUE(Await(apple));
    EXPECT_EQ(Failure(apple).Status, LoginInStatusCode::Error);
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(AccountTest, PushSetUpAndTags) {
    Platform::Push::Initialize();
    Platform::Push::SetTagBuildVersion();
    // The number is stored as text, the same form and tag name that a successful sign-in leaves
    // behind.
    Platform::Push::SetTagUserId(12345);
    EXPECT_TRUE(platform::PushNotifications::Initialized());
    EXPECT_EQ(platform::PushNotifications::InFocusDisplay(), platform::PushInFocusDisplay::Notification);
    EXPECT_EQ(platform::PushNotifications::Book().LastArguments("SetRequiresUserPrivacyConsent"),
              (std::vector<std::string>{"false"}));
    EXPECT_EQ(platform::PushNotifications::Tags().at("build_ver"), "Local");
    EXPECT_EQ(platform::PushNotifications::Tags().at("user_id"), "12345");
    platform::PushNotifications::Receive("hello");
    // The notification is logged after a frame has run, not necessarily inside Receive.
    Run(1);
    EXPECT_TRUE(log.HasInfo("[HandleNotificationReceived] hello"));
}

// Text is what is cut from the operator string, and Number is what that text converts to.
struct MccCase {
    const char* Name;
    const char* Operator;
    const char* Text;
    int Number;
};

class MobileCountryCode : public AccountTest, public ::testing::WithParamInterface<MccCase> {};

TEST_P(MobileCountryCode, FromTheSimOperator) {
    platform::DeviceServices::SetSimOperator(GetParam().Operator);
    EXPECT_EQ(GetMCC::GetMCCStr(), GetParam().Text);
    EXPECT_EQ(GetMCC::ToMCC(GetMCC::GetMCCStr()), GetParam().Number);
}

// At most three characters are kept: 45005 gives 450, and the short 45 stays as it is. With no SIM
// the text is "0", not empty. 4F506 is cut to 4F5 and gives 0, so a leading digit is not accepted
// on its own.
INSTANTIATE_TEST_SUITE_P(Codes, MobileCountryCode,
                         ::testing::Values(MccCase{"NoSim", "", "0", 0}, MccCase{"FiveDigits", "45005", "450", 450},
                                           MccCase{"SixDigits", "310260", "310", 310}, MccCase{"Short", "45", "45", 45},
                                           MccCase{"NotANumber", "4F506", "4F5", 0}),
                         [](const ::testing::TestParamInfo<MccCase>& info) { return info.param.Name; });

TEST_F(AccountTest, TrackingEventsCarryTheUserKeyAndServerTime) {
    engine::SceneObject* holder = engine::SceneObject::Create("tracker");
    holder->AddComponent<AppTracker>();
    // The frame lets the new component start up before its instance and the attribution settings
    // are read.
    Run(1);
    ASSERT_NE(AppTracker::instance(), nullptr);
    EXPECT_TRUE(platform::Attribution::Started());
    EXPECT_EQ(platform::Attribution::Config().Environment, platform::AttributionEnvironment::Production);
    EXPECT_EQ(platform::Attribution::Config().LogLevel, platform::AttributionLogLevel::Suppress);

    AppTracker::SendEngineAnalytics("BundleDownStart");
    AppTracker::SendEvent("BundleDownStart", "");
    // The two calls together leave one attribution event, while analytics records the name as a
    // CustomEvent, checked further down.
    ASSERT_EQ(platform::Attribution::Events().size(), 1u);
    const auto& parameters = platform::Attribution::Events()[0].CallbackParameters;
    ASSERT_EQ(parameters.size(), 2u);
    // The user key is sent even without an account, as the text 0, so the event has two parameters
    // in a fixed order: the key, then the time.
    EXPECT_EQ(parameters[0], (std::pair<std::string, std::string>{"userkey", "0"})) << "nobody signed in";
    EXPECT_EQ(parameters[1].first, "userkeyTime");
    EXPECT_EQ(parameters[1].second, std::to_string(TimeManager::GetCurrntUTCTime()));
    EXPECT_EQ(platform::Analytics::Book().LastArguments("CustomEvent"), (std::vector<std::string>{"BundleDownStart"}));
    engine::Object::Destroy(holder);
    // Destruction is given a frame to take effect. After it the static instance must be null
    // rather than point at the destroyed component.
    Run(1);
    EXPECT_EQ(AppTracker::instance(), nullptr);
}

} // namespace
