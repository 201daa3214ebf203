/*
 * Checks the sign-in service: one shared instance that answers user id 0 while it holds no
 * account, and the account's id once one is set. The account is first read from JSON and then
 * handed to the service as a shared pointer.
 */
#include "state/platform/Auth.h"

#include "engine/Engine.h"
#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class AuthTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    // Each test gets its own engine, which is alive before the test body asks for the service.
    engine::Engine Eng;
};

TEST_F(AuthTest, IsOneKeptServiceAnsweringZeroUntilSomeoneSignsIn) {
    Platform::Auth* auth = Platform::Auth::Instance();
    ASSERT_NE(auth, nullptr);
    // A second call must return the same object and not create another.
    EXPECT_EQ(auth, Platform::Auth::Instance());
    EXPECT_EQ(auth->Owner()->Name(), "Platform.Auth (Singleton)");
    EXPECT_TRUE(auth->Owner()->KeptAcrossLoads());
    EXPECT_EQ(auth->AuthUser, nullptr);
    EXPECT_EQ(auth->UserId(), 0);
}

TEST_F(AuthTest, TheSignedInAccountComesFromTheSignInReply) {
    // The account record as the sign-in reply carries it.
    const std::string reply = R"({
        "Id": 4611686018427387904,
        "Providers": [{"ProviderId": "guest", "ProviderUid": "device-1"}],
        "Role": "user",
        "LastLoginDate": "2024-03-10T09:00:00Z",
        "WithdrawalDate": null,
        "Block": {"Status": true, "StartDate": "2024-03-01T00:00:00", "EndDate": "2024-04-01T00:00:00"},
        "Unknown": 1
    })";
    auto account = std::make_shared<Qorvel::AccountInfo>();
    ASSERT_TRUE(engine::ReadJson(reply, *account).Ok());
    Platform::Auth* auth = Platform::Auth::Instance();
    auth->AuthUser = account;
    EXPECT_EQ(auth->UserId(), 4611686018427387904LL);
    ASSERT_EQ(account->Providers.size(), 1u);
    EXPECT_EQ(account->Providers[0].ProviderId, "guest");
    // The text ends in Z, and the hour is kept as 9.
    EXPECT_EQ(account->LastLoginDate, engine::DateTime::FromParts(2024, 3, 10, 9));
    // WithdrawalDate is null in the text and WithdrawalGraceDate is absent; both leave the
    // optional empty.
    EXPECT_FALSE(account->WithdrawalDate.has_value());
    EXPECT_FALSE(account->WithdrawalGraceDate.has_value());
    EXPECT_TRUE(account->Block.Status);
    EXPECT_EQ(account->Block.EndDate, *engine::DateTime::FromParts(2024, 4, 1));
}

} // namespace
