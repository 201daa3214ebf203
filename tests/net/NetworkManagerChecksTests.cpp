// The periodic document check and the activity report, frame by frame against the fake game server.

#include "net/NetworkManagerChecks.h"

#include "../app/views/MessageBoxTestSupport.h"

#include "app/views/MessageBoxConfirm.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "net/MqttTestSupport.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "state/ClientGlobalData.h"
#include "state/platform/Auth.h"
#include "support/FakeGameServerDocuments.h"
#include "support/TempFolder.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using testsupport::FakeGameServer;

class NetworkChecksTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        engine::Settings::OpenCurrent(temp / "settings.db");
        ServerDefine::SetDocumentServer("Live", server.Http().Url());
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        NetworkManagerChecks::SetMaintenancePopupOpener([this] { ++popups; });
        ClientGlobalData::Instance()->_langType = Define::LangType::EN;
        language = 1;
        manager = NetworkManager::Instance();
        ASSERT_NE(manager, nullptr);
        testsupport::ServeDocuments(server, {});
    }
    void TearDown() override {
        NetworkManagerChecks::SetMaintenancePopupOpener({});
        NetworkManagerChecks::SetLogLoginSource({});
        NetworkManager::SetWebUrlSource({});
        ServerDefine::SetDocumentServer("Live", {});
        ServerDefine::VersionTimeInfo.reset();
        ServerDefine::VersionData.reset();
        ServerDefine::MaintenanceInfo.reset();
        engine::Time::SetTimeScale(1);
        engine::Settings::CloseCurrent();
        uitest::MessageBoxTest::TearDown();
    }

    // Frames of no time until the fake server has answered `count` maintenance documents and the check has
    // read the answer.
    bool CyclesDone(int count) {
        const bool answered =
            nettest::PumpUntil([&] { return server.Count("version/maintenance") >= count; }, 10, 0.0f);
        nettest::PumpWall(0.1);
        return answered;
    }
    // Frames of `step` game seconds until `seconds` of game time passed.
    void Advance(double seconds, float step = 0.25f) {
        const double end = engine::Time::CurrentTimeAsDouble() + seconds - 1e-6;
        while (engine::Time::CurrentTimeAsDouble() < end) {
            eng.RunFrame(step / engine::Time::TimeScale());
        }
    }
    MessageBoxConfirm* Box() { return ui->FindPopup<MessageBoxConfirm>(); }

    testsupport::TempFolder temp;
    testsupport::FakeGameServer server;
    NetworkManager* manager = nullptr;
    int popups = 0;
};

TEST_F(NetworkChecksTest, TheFirstCycleRunsOneFrameAfterTheStartAndTheNextSixtySecondsAfterIt) {
    NetworkManagerChecks::CheckMaintenance(*manager, "Live", 19);
    EXPECT_EQ(server.Count("version/time"), 0);
    eng.RunFrame(0.0f);
    ASSERT_TRUE(CyclesDone(1));
    EXPECT_EQ(server.Count("version/time"), 1);
    EXPECT_EQ(server.Count("version/version/aos"), 1);
    ASSERT_TRUE(ServerDefine::VersionTimeInfo && ServerDefine::VersionData && ServerDefine::MaintenanceInfo);

    Advance(59.5);
    EXPECT_EQ(server.Count("version/time"), 1);
    Advance(0.75);
    ASSERT_TRUE(CyclesDone(2));
    EXPECT_EQ(server.Count("version/time"), 2);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(NetworkChecksTest, AtHalfTimeScaleTheNextCycleTakesTwiceTheRealTime) {
    engine::Time::SetTimeScale(0.5f);
    NetworkManagerChecks::CheckMaintenance(*manager, "Live", 19);
    eng.RunFrame(0.0f);
    ASSERT_TRUE(CyclesDone(1));
    const double realStart = engine::Time::RealtimeSinceStartupAsDouble();

    for (int i = 0; i < 119 * 4; ++i) {
        eng.RunFrame(0.25f); // real seconds: 0.125 s of game time each
    }
    EXPECT_EQ(server.Count("version/time"), 1);
    for (int i = 0; i < 8; ++i) {
        eng.RunFrame(0.25f);
    }
    ASSERT_TRUE(CyclesDone(2));
    EXPECT_GE(engine::Time::RealtimeSinceStartupAsDouble() - realStart, 120.0);
}

TEST_F(NetworkChecksTest, ALocalBuildFetchesNothing) {
    NetworkManagerChecks::CheckMaintenance(*manager, "Local", 19);
    Advance(200, 1.0f / 3);
    nettest::PumpWall(0.2);
    EXPECT_EQ(server.Requests().size(), 0u);
}

struct FailureCase {
    std::string Label;
    std::string Path;
    FakeGameServer::Reply Reply;
    bool Korean;
    std::string Expected;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.Label; }

class NetworkChecksFailureTest : public NetworkChecksTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NetworkChecksFailureTest, AFailedFetchShowsItsBoxQuitsOnOkAndStopsTheService) {
    const FailureCase& c = GetParam();
    if (c.Korean) {
        ClientGlobalData::Instance()->_langType = Define::LangType::KR;
        language = 0;
    }
    server.Answer(c.Path, c.Reply);
    NetworkManagerChecks::CheckMaintenance(*manager, "Live", 19);
    eng.RunFrame(0.0f);
    ASSERT_TRUE(nettest::PumpUntil([&] { return Box() != nullptr; }, 10, 0.0f));
    Run(2);

    EXPECT_EQ(Box()->textMessage->GetText(), c.Expected);
    EXPECT_FALSE(Box()->CancelShown());
    log.AllowErrors(); // the failure is logged

    // The queue runner stopped with the checks: a request made now is never sent.
    manager->Request("outgame/move-lobby");
    nettest::PumpWall(0.3);
    Advance(130, 1.0f / 3);
    EXPECT_EQ(server.Count("outgame/move-lobby"), 0);
    EXPECT_EQ(server.Count("version/time"), 1);
    EXPECT_EQ(server.Count("outgame/log-login"), 0);

    EXPECT_FALSE(eng.QuitRequested());
    Tap(Box(), "Frame/BtnConfirm");
    EXPECT_TRUE(eng.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, NetworkChecksFailureTest,
    ::testing::Values(
        FailureCase{"TimeEnglish", "version/time", FakeGameServer::Status(500, "down"), false,
                    "VersionTime Info Check Failed. \n"},
        FailureCase{"TimeKorean", "version/time", FakeGameServer::Status(500, "down"), true,
                    "버전 시간 정보 확인에 실패했습니다. \n"},
        FailureCase{"VersionEnglish", "version/version/aos", FakeGameServer::Status(503, "busy"), false,
                    "Version Info Check Failed. \nHTTP 503\nbusy"},
        FailureCase{"VersionNotANumberKorean", "version/version/aos",
                    FakeGameServer::Json(R"({"live":{"clientVersion":"nineteen"}})"), true,
                    "버전 정보 확인에 실패했습니다. \nVersionData: the live clientVersion \"nineteen\" is not a number"},
        FailureCase{"MaintenanceEnglish", "version/maintenance", FakeGameServer::Json("null"), false,
                    "Maintenance Info Check Failed. \nMaintenanceInfo Null"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.Label; });

struct WindowCase {
    std::string Label;
    std::string Start;
    std::string End;
    bool Bypass;
    std::string BuildVersion;
    bool ExpectPopup;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.Label; }

class NetworkChecksWindowTest : public NetworkChecksTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(NetworkChecksWindowTest, AWindowCoveringTheServerTimeOpensThePopupAndEndsTheChecks) {
    const WindowCase& c = GetParam();
    ServerDefine::SetDocumentServer(c.BuildVersion, server.Http().Url());
    testsupport::ServeDocuments(
        server, {.ServerTime = "2026-05-01T10:00:00Z",
                 .Maintenance = fmt::format(R"({{"startTime":"{}","endTime":"{}","isBypass":{},"messages":[]}})",
                                            c.Start, c.End, c.Bypass ? "true" : "false")});
    NetworkManagerChecks::CheckMaintenance(*manager, c.BuildVersion, 19);
    eng.RunFrame(0.0f);
    ASSERT_TRUE(CyclesDone(1));
    EXPECT_EQ(popups, c.ExpectPopup ? 1 : 0);

    Advance(61);
    nettest::PumpWall(0.3);
    EXPECT_EQ(server.Count("version/maintenance"), c.ExpectPopup ? 1 : 2);
    ServerDefine::SetDocumentServer(c.BuildVersion, {});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, NetworkChecksWindowTest,
    ::testing::Values(
        WindowCase{"Inside", "2026-05-01T09:00:00Z", "2026-05-01T11:00:00Z", false, "Live", true},
        WindowCase{"EndEqualsServerTime", "2026-05-01T09:00:00Z", "2026-05-01T10:00:00Z", false, "Live", true},
        WindowCase{"StartEqualsServerTime", "2026-05-01T10:00:00Z", "2026-05-01T12:00:00Z", false, "QA", true},
        WindowCase{"EndedASecondAgo", "2026-05-01T09:00:00Z", "2026-05-01T09:59:59Z", false, "Live", false},
        WindowCase{"NotYetStarted", "2026-05-01T10:00:01Z", "2026-05-01T12:00:00Z", false, "Live", false},
        WindowCase{"Bypassed", "2026-05-01T09:00:00Z", "2026-05-01T11:00:00Z", true, "Live", false},
        WindowCase{"ReviewBuild", "2026-05-01T09:00:00Z", "2026-05-01T11:00:00Z", false, "Review", false}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.Label; });

// ---- the activity report ----

class ActivityReportTest : public NetworkChecksTest {
protected:
    void SetUp() override {
        NetworkChecksTest::SetUp();
        auto account = std::make_shared<Qorvel::AccountInfo>();
        account->Id = 1234;
        Platform::Auth::Instance()->AuthUser = account;
        NetworkManagerChecks::SetLogLoginSource([] {
            Qorvel::LogLogin body;
            body.MCC = 450;
            body.UDID = "device-1";
            return body;
        });
        // The game start: the server clock set, the last report time now.
        TimeManager::SetUTCStandard(1'777'000'000);
        ClientGlobalData::Instance()->LastLogLoginTime = TimeManager::GetCurrentDateTime();
        server.Answer("outgame/log-login", FakeGameServer::Status(200));
    }
    void TearDown() override {
        Platform::Auth::Instance()->AuthUser.reset();
        NetworkChecksTest::TearDown();
    }
    int Reports() {
        nettest::PumpWall(0.2);
        return server.Count("outgame/log-login");
    }
};

TEST_F(ActivityReportTest, TheFirstReportGoesOutFiveMinutesAfterTheStartBesideAHeldQueuedRequest) {
    NetworkManagerChecks::CheckMaintenance(*manager, "Local", 19);
    Advance(290);
    EXPECT_EQ(Reports(), 0);
    // A queued request the server holds: the report does not wait behind it.
    server.Answer("outgame/move-lobby", FakeGameServer::Held(FakeGameServer::Status(200)));
    manager->Request("outgame/move-lobby");
    ASSERT_TRUE(nettest::PumpUntil([&] { return server.HeldCount() == 1; }, 10, 0.0f));
    Advance(9.5);
    EXPECT_EQ(Reports(), 0);
    Advance(0.75);
    ASSERT_EQ(Reports(), 1);
    EXPECT_EQ(server.HeldCount(), 1);
    const FakeGameServer::Request report = server.Requests("outgame/log-login")[0];
    EXPECT_EQ(report.Method, "POST");
    EXPECT_EQ(report.Json["MCC"], 450);
    EXPECT_EQ(report.Json["UDID"], "device-1");
    server.Release();
}

TEST_F(ActivityReportTest, WhileNoReplyMovedTheLastReportTimeEachTickSendsAgain) {
    server.AnswerOnce("outgame/log-login", FakeGameServer::Status(500));
    NetworkManagerChecks::CheckMaintenance(*manager, "Local", 19);
    Advance(300.5);
    ASSERT_EQ(Reports(), 1);
    // The transport failure box of the request queue.
    ASSERT_TRUE(nettest::PumpUntil([&] { return Box() != nullptr; }, 10, 0.0f));
    log.AllowErrors();

    Advance(60);
    EXPECT_EQ(Reports(), 2);
    // The reply's handler moves the last report time; then nothing is due for 5 minutes.
    ClientGlobalData::Instance()->LastLogLoginTime = TimeManager::GetCurrentDateTime();
    Advance(240);
    EXPECT_EQ(Reports(), 2);
    Advance(60);
    EXPECT_EQ(Reports(), 3);
}

TEST_F(ActivityReportTest, NothingIsSentWhileSignedOutOrBeforeTheGameStartSetTheTime) {
    ClientGlobalData::Instance()->LastLogLoginTime = engine::DateTime::MaxValue();
    NetworkManagerChecks::CheckMaintenance(*manager, "Local", 19);
    Advance(600);
    EXPECT_EQ(Reports(), 0);

    ClientGlobalData::Instance()->LastLogLoginTime = engine::DateTime::FromUnixSeconds(0);
    Platform::Auth::Instance()->AuthUser.reset();
    Advance(120);
    EXPECT_EQ(Reports(), 0);
}

} // namespace
