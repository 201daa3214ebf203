// The account reply handlers bound by the start-up, and the activity report's client fields.

#include "game/startup/ClientFields.h"
#include "game/startup/platform/AccountHandlers.h"

#include "app/views/MessageBoxTestSupport.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "platform/DeviceServices.h"
#include "platform/HostActivity.h"
#include "state/ClientGlobalData.h"
#include "support/TempFolder.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

namespace {

// Every test gets its own temp folder for the persistent data and the settings file, and runs with
// the account handlers as the one registered set.
class StartupHooksTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        engine::Paths::SetPersistentDataPath(temp.Path());
        engine::Settings::OpenCurrent(temp / "settings.db");
        platform::DeviceServices::ResetForTest();
        platform::HostActivity::Book().Clear();
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterAccountHandlers});
        state = ClientGlobalData::Instance();
    }
    void TearDown() override {
        ReceivePacketHandler::Register_RecvHandlers({});
        platform::DeviceServices::ResetForTest();
        platform::HostActivity::Book().Clear();
        uitest::MessageBoxTest::TearDown();
        // The settings close while temp still exists: as a member it is destroyed with the
        // fixture, after TearDown has returned.
        engine::Settings::CloseCurrent();
        engine::Paths::SetPersistentDataPath({});
    }

    testsupport::TempFolder temp;
    ClientGlobalData* state = nullptr;
};

TEST_F(StartupHooksTest, ActivityReportReplySetsTheReportTimeWhateverItsCode) {
    // The time starts at MaxValue, so a reply that left it alone would miss the two-second window
    // below by far.
    ASSERT_EQ(state->LastLogLoginTime, engine::DateTime::MaxValue());
    ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(
        R"({"Id":"Qorvel.LocalResponse.LogLogin","ResultCode":"Fail","ErrorMessage":"x"})"));
    EXPECT_LT(std::abs(state->LastLogLoginTime.SecondsSince(TimeManager::GetCurrentDateTime())), 2.0);
}

TEST_F(StartupHooksTest, AccountRepliesHaveTheirEmptyHandlersSoNothingIsReportedMissing) {
    for (const char* id : {"Authenticate", "Withdrawal", "CancelWithdrawal"}) {
        // For "Withdrawal" the pieces join to
        // {"Id":"Qorvel.LocalResponse.Withdrawal","ResultCode":"Success"}.
        ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(std::string(R"({"Id":"Qorvel.LocalResponse.)") + id +
                                                                  R"(","ResultCode":"Success"})"));
    }
    EXPECT_EQ(log.CountErrors("Not Found Protocol Handler"), 0);
}

TEST_F(StartupHooksTest, ActivityReportFieldsFromTheDevice) {
    platform::DeviceServices::SetSimOperator("45005");
    Qorvel::LogLogin fields = Startup::LogLoginFields();
    // The operator string starts with the three-digit mobile country code: "45005" gives 450, and
    // the trailing 05 names the network and is left out.
    EXPECT_EQ(fields.MCC, 450);
    EXPECT_EQ(fields.Store, Define::Store::GooglePlay);
    EXPECT_EQ(fields.OS, 11);
    EXPECT_EQ(fields.UDID, platform::DeviceServices::DeviceUniqueIdentifier());
}

TEST_F(StartupHooksTest, ActivityReportWithAFailingTelephonyServiceCarriesCountryCodeZero) {
    // One failure is queued for the system service call. The operator is still set below, so the
    // zero can come from the failed call and not from an absent operator.
    platform::HostActivity::Book().Push("CallSystemService", {platform::Outcome::Fail});
    platform::DeviceServices::SetSimOperator("45005");
    Qorvel::LogLogin fields = Startup::LogLoginFields();
    EXPECT_EQ(fields.MCC, 0);
    EXPECT_TRUE(log.HasWarning("no SIM country code"));
}

} // namespace
