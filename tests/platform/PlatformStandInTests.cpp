/*
 * Drives the platform services without a device: a test queues outcomes in a service's Book under
 * an operation's name, makes the calls, runs engine frames and then looks at what came back.
 * Queued outcomes are used up in call order, and a call that finds none queued takes its ordinary
 * course. Results of asynchronous calls are read only after RunFrames, since the frames are what
 * complete them. The services hold static state shared by the whole process, so the fixture resets
 * it around each test, and some tests reset it midway to play a second run of the app over the
 * same stored files.
 */
#include "platform/CloudMessaging.h"
#include "platform/DeviceServices.h"
#include "platform/FacebookSdk.h"
#include "platform/GoogleSignIn.h"
#include "platform/IdentityService.h"
#include "platform/PushNotifications.h"
#include "platform/Tracking.h"

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

class PlatformStandInTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder exists when its path is handed
    // out. The path is set before the reset so that whatever a service stores or loads from then
    // on stays inside the temporary folder.
    PlatformStandInTest() {
        engine::Paths::SetPersistentDataPath(Folder.Path());
        Reset();
    }
    // A destructor's body runs before the members are destroyed, so the services are reset while
    // the engine, the log capture and the folder still exist, and the path stops naming the folder
    // before it goes away.
    ~PlatformStandInTest() override {
        Reset();
        engine::Paths::SetPersistentDataPath({});
    }
    // Clears what the services hold in memory but leaves stored files alone, which is why single
    // ResetForTest calls can stand for a restart. A service with static state that is missing here
    // would leak it into the next test.
    static void Reset() {
        platform::IdentityService::ResetForTest();
        platform::GoogleSignIn::ResetForTest();
        platform::FacebookSdk::ResetForTest();
        platform::CloudMessaging::ResetForTest();
        platform::PushNotifications::ResetForTest();
        platform::DeviceServices::ResetForTest();
    }

    // Destruction goes in reverse order, so the folder, declared first, outlives the log capture
    // and the engine.
    testsupport::TempFolder Folder;
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

TEST_F(PlatformStandInTest, DeviceIdIsMadeOnceAndReadBackInALaterRun) {
    std::string first = platform::DeviceServices::DeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, platform::DeviceServices::DeviceUniqueIdentifier());
    platform::DeviceServices::ResetForTest(); // a new run: only the file remains
    EXPECT_EQ(platform::DeviceServices::DeviceUniqueIdentifier(), first);

    // A damaged file is replaced by a fresh id, which is then kept.
    platform::DeviceServices::ResetForTest();
    // The service looks for this name under the persistent data path, which the fixture points at
    // Folder. The text is nine characters and a line break, far from the 32 characters of a real
    // id. The reset above comes first so that the next call has to go back to the file.
    Folder.Write("device_id", "not an id\n");
    std::string fresh = platform::DeviceServices::DeviceUniqueIdentifier();
    EXPECT_NE(fresh, "not an id");
    platform::DeviceServices::ResetForTest();
    EXPECT_EQ(platform::DeviceServices::DeviceUniqueIdentifier(), fresh);
}

TEST_F(PlatformStandInTest, DevicePlatformDefaultsToAndroid) {
    // The cast pins the number itself, so renumbering the enumeration fails here even if the
    // enumerator keeps its name.
    EXPECT_EQ(static_cast<int>(platform::DeviceServices::Platform()), 11);
    EXPECT_EQ(platform::DeviceServices::SimOperator(), "");
}

TEST_F(PlatformStandInTest, StoragePermissionFollowsTheScriptAndAnswersOnALaterFrame) {
    using platform::DeviceServices;
    std::vector<std::string> answers;
    // The callbacks are matched by position: granted, denied, never ask again. They run in later
    // frames and capture answers by reference, so answers has to outlive the RunFrames calls.
    platform::PermissionCallbacks callbacks{[&](const std::string&) { answers.push_back("granted"); },
                                            [&](const std::string&) { answers.push_back("denied"); },
                                            [&](const std::string&) { answers.push_back("never"); }};
    // One entry for each of the three requests below, in order: Cancel reaches the denied
    // callback, Fail the never callback, and Succeed the granted one after a delay of 0.5 seconds.
    DeviceServices::Book().Push("RequestUserPermission", {platform::Outcome::Cancel});
    DeviceServices::Book().Push("RequestUserPermission", {platform::Outcome::Fail});
    DeviceServices::Book().Push("RequestUserPermission", {platform::Outcome::Succeed, 0, "", 0.5});
    std::string permission(DeviceServices::ExternalStorageWrite);
    DeviceServices::RequestUserPermission(permission, callbacks);
    EXPECT_TRUE(answers.empty()) << "an answer arrives in a later frame, never inside the request";
    testsupport::RunFrames(2);
    DeviceServices::RequestUserPermission(permission, callbacks);
    testsupport::RunFrames(2);
    DeviceServices::RequestUserPermission(permission, callbacks);
    // The frame counts depend on the step RunFrames uses: 10 frames must fall short of 0.5 s and
    // the 40 further ones must pass it, which holds for steps of roughly 0.01 to 0.05 s. The
    // permission is not held until the delayed grant arrives.
    testsupport::RunFrames(10);
    EXPECT_EQ(answers, (std::vector<std::string>{"denied", "never"})) << "the grant waits for its 0.5 s delay";
    EXPECT_FALSE(DeviceServices::HasUserAuthorizedPermission(permission));
    testsupport::RunFrames(40);
    EXPECT_EQ(answers.back(), "granted");
    EXPECT_TRUE(DeviceServices::HasUserAuthorizedPermission(permission));
    EXPECT_EQ(DeviceServices::Book().Count("RequestUserPermission"), 3);
}

TEST_F(PlatformStandInTest, IdentityUserSurvivesARunAndSignOutForgetsIt) {
    using platform::IdentityService;
    auto signIn = IdentityService::SignInWithCredential({std::string(IdentityService::GoogleProviderId), "tok"});
    testsupport::RunFrames(2);
    ASSERT_TRUE(signIn.IsSucceeded());
    // Copied into a string of its own, to be compared with the user that is loaded after the
    // reset.
    std::string uid = signIn.Result().UserId;
    ASSERT_TRUE(IdentityService::CurrentUser());
    EXPECT_EQ(IdentityService::CurrentUser()->Providers.at(0).ProviderId, "google.com");

    IdentityService::ResetForTest(); // the next run
    ASSERT_TRUE(IdentityService::CurrentUser());
    EXPECT_EQ(IdentityService::CurrentUser()->UserId, uid);
    auto token = IdentityService::TokenAsync(false);
    testsupport::RunFrames(2);
    ASSERT_TRUE(token.IsSucceeded());
    EXPECT_FALSE(token.Result().empty());

    // Counting starts after the sign-in and the restart, so the total of one belongs to the
    // sign-out; a handler that was also called on being added would make it two.
    int changes = 0;
    IdentityService::AddStateChanged([&] { ++changes; });
    IdentityService::SignOut();
    EXPECT_FALSE(IdentityService::CurrentUser());
    testsupport::RunFrames(2);
    EXPECT_EQ(changes, 1);
    IdentityService::ResetForTest();
    EXPECT_FALSE(IdentityService::CurrentUser()) << "the sign-out is kept too";
}

TEST_F(PlatformStandInTest, IdentityFailuresCarryTheScriptedCodeAndChangeNothing) {
    using platform::IdentityService;
    IdentityService::Book().Push("SignInWithProvider",
                                 {platform::Outcome::Fail, platform::DefaultErrorCode, "refused"});
    auto signIn = IdentityService::SignInWithProvider({"apple.com", {"email"}, {{"language", "ko"}}});
    // Nothing is queued for linking. It faults because no user is present, neither now, while the
    // sign-in is pending, nor later, since that sign-in fails.
    auto link = IdentityService::LinkWithCredential({std::string(IdentityService::FacebookProviderId), "t"});
    testsupport::RunFrames(2);
    ASSERT_TRUE(signIn.IsFaulted());
    try {
        signIn.RethrowIfFailed();
        // Reached only if RethrowIfFailed returns normally; without it a missing exception would
        // pass unnoticed. The entry queued with DefaultErrorCode must surface as code 15 with its
        // own text.
        FAIL();
    } catch (const platform::PlatformError& error) {
        EXPECT_EQ(error.Code, 15);
        EXPECT_STREQ(error.what(), "refused");
    }
    EXPECT_TRUE(link.IsFaulted()) << "linking needs a signed-in user";
    EXPECT_FALSE(IdentityService::CurrentUser());
    // Arguments are recorded for a failed call too, flattened to strings: the provider id, then
    // the scope as scope=email, then the parameter as language=ko.
    EXPECT_EQ(IdentityService::Book().LastArguments("SignInWithProvider"),
              (std::vector<std::string>{"apple.com", "scope=email", "language=ko"}));
}

TEST_F(PlatformStandInTest, DependencyCheckReportsTheScriptedStatus) {
    using platform::IdentityService;
    // Here a failure is an ordinary result: the queued code 2 comes back as the status
    // UnavailableInvalid and the task can still be read. The entry serves one call, so the second
    // check reports Available.
    IdentityService::Book().Push("CheckAndFixDependencies", {platform::Outcome::Fail, 2});
    auto first = IdentityService::CheckAndFixDependencies();
    auto second = IdentityService::CheckAndFixDependencies();
    testsupport::RunFrames(2);
    EXPECT_EQ(first.Result(), platform::DependencyStatus::UnavailableInvalid);
    EXPECT_EQ(second.Result(), platform::DependencyStatus::Available);
}

TEST_F(PlatformStandInTest, GoogleAndFacebookOutcomes) {
    platform::GoogleSignIn::Book().Push("SignIn", {platform::Outcome::Cancel});
    platform::GoogleSignIn::Book().Push("SignIn", {platform::Outcome::Fail, 10, "bad client"});
    auto canceled = platform::GoogleSignIn::SignIn();
    auto failed = platform::GoogleSignIn::SignIn();
    auto signedIn = platform::GoogleSignIn::SignIn();
    platform::FacebookSdk::Book().Push("LogInWithReadPermissions", {platform::Outcome::Cancel});
    auto fbCanceled = platform::FacebookSdk::LogInWithReadPermissions({"public_profile", "email"});
    auto fbIn = platform::FacebookSdk::LogInWithReadPermissions({"public_profile", "email"});
    testsupport::RunFrames(2);
    // Turns a task into a status: a failed or cancelled sign-in throws GoogleSignInError, whose
    // Status is returned, and Success is returned when nothing is thrown. The queued code 10 thus
    // comes out as DeveloperError.
    auto status = [](const engine::Task<platform::GoogleUser>& task) {
        try {
            task.RethrowIfFailed();
        } catch (const platform::GoogleSignInError& error) {
            return error.Status;
        }
        return platform::GoogleSignInStatus::Success;
    };
    EXPECT_EQ(status(canceled), platform::GoogleSignInStatus::Canceled);
    EXPECT_EQ(status(failed), platform::GoogleSignInStatus::DeveloperError);
    ASSERT_TRUE(signedIn.IsSucceeded());
    EXPECT_FALSE(signedIn.Result().IdToken.empty());
    // Unlike the Google sign-in, a cancelled Facebook login completes with a result that has
    // Cancelled set, so it is read without a catch.
    EXPECT_TRUE(fbCanceled.Result().Cancelled);
    // Asserted first because the comparison below would also hold between two absent tokens.
    ASSERT_TRUE(fbIn.Result().AccessToken);
    EXPECT_EQ(platform::FacebookSdk::CurrentAccessToken(), fbIn.Result().AccessToken);
    platform::FacebookSdk::LogOut();
    EXPECT_FALSE(platform::FacebookSdk::CurrentAccessToken());
}

TEST_F(PlatformStandInTest, CloudMessagingTokenFromAnotherThreadReachesTheHandlerOnTheMainThread) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> tokens;
    // Starts true and can only turn false, so it means something only together with the check that
    // a token did arrive.
    bool onMain = true;
    platform::CloudMessaging::SetTokenReceived("token", [&](const std::string& token) {
        onMain = onMain && std::this_thread::get_id() == mainThread;
        tokens.push_back(token);
    });
    // Set twice: the second replaces the first, so the token arrives once.
    platform::CloudMessaging::SetTokenReceived("token", [&](const std::string& token) {
        onMain = onMain && std::this_thread::get_id() == mainThread;
        tokens.push_back(token);
    });
    std::thread reporter([] { platform::CloudMessaging::ReportToken("fcm-1"); });
    // Joining before tokens is read rules out a race and makes the emptiness check exact: the
    // report is complete, yet the handler waits for a frame run by the main thread.
    reporter.join();
    EXPECT_TRUE(tokens.empty());
    testsupport::RunFrames(1);
    EXPECT_EQ(tokens, (std::vector<std::string>{"fcm-1"}));
    EXPECT_TRUE(onMain);

    platform::CloudMessaging::Book().Push("SubscribeAsync", {platform::Outcome::Fail});
    auto failed = platform::CloudMessaging::SubscribeAsync("/topics/all");
    auto subscribed = platform::CloudMessaging::SubscribeAsync("/topics/all");
    testsupport::RunFrames(2);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_TRUE(subscribed.IsSucceeded());
    // The single entry comes from the second call; the failed one must leave no topic behind.
    EXPECT_EQ(platform::CloudMessaging::Topics(), (std::vector<std::string>{"/topics/all"}));
}

TEST_F(PlatformStandInTest, PushTagsAndNotificationHandlers) {
    std::vector<std::string> seen;
    // The opened handler is passed before the received one, while the events below come the other
    // way round, so the expected list shows both the right pairing and delivery in the order
    // raised.
    platform::PushNotifications::Init(
        "app", [&](const std::string& text) { seen.push_back("opened " + text); },
        [&](const std::string& text) { seen.push_back("received " + text); });
    platform::PushNotifications::SendTag("user_id", "1");
    platform::PushNotifications::SendTag("user_id", "2");
    EXPECT_EQ(platform::PushNotifications::Tags().at("user_id"), "2");
    platform::PushNotifications::Receive("a");
    platform::PushNotifications::Open("b");
    testsupport::RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"received a", "opened b"}));
}

} // namespace
