// The periodic document check and the activity report, frame by frame against the fake game server.

#include "net/NetworkManagerChecks.h"

#include "../app/views/MessageBoxTestSupport.h"

#include "app/views/MessageBoxConfirm.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "state/ClientGlobalData.h"
#include "state/platform/Auth.h"
#include "support/FakeGameServerDocuments.h"
#include "support/SentRequests.h"
#include "support/TempFolder.h"
#include "support/Wait.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using testsupport::FakeGameServer;

// Points both the version documents and the game requests at one fake server and counts popup
// openings instead of showing the popup. Tests drive time by hand: zero-length frames while a
// reply is on the wire, longer ones to reach the next cycle.
class NetworkChecksTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        engine::Settings::OpenCurrent(temp / "settings.db");
        ServerDefine::SetDocumentServer("Live", server.Http().Url());
        // Captures the fixture, as the popup opener below does; TearDown replaces both before the
        // server member is destroyed.
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        NetworkManagerChecks::SetMaintenancePopupOpener([this] { ++popups; });
        ClientGlobalData::Instance()->_langType = Define::LangType::EN;
        language = 1;
        manager = NetworkManager::Instance();
        ASSERT_NE(manager, nullptr);
        testsupport::ServeDocuments(server, {});
        // The document is global state: one left by an earlier test would satisfy CycleRead before
        // this test fetched anything.
        ServerDefine::MaintenanceInfo.reset();
    }
    void TearDown() override {
        NetworkManagerChecks::SetMaintenancePopupOpener({});
        NetworkManagerChecks::SetLogLoginSource({});
        ServerDefine::BindWebUrlSource();
        ServerDefine::SetDocumentServer("Live", {});
        ServerDefine::VersionTimeInfo.reset();
        ServerDefine::VersionData.reset();
        ServerDefine::MaintenanceInfo.reset();
        // The time scale is global too, and one test halves it.
        engine::Time::SetTimeScale(1);
        engine::Settings::CloseCurrent();
        uitest::MessageBoxTest::TearDown();
    }

    // Frames of no time until the check has read the maintenance document of the cycle under way, the last
    // fetch of a cycle: the stored one is forgotten before each cycle begins (ForgetTheDocument).
    ::testing::AssertionResult CycleRead() {
        // The zero step lets the real network answer without using up any of the 60 s to the next
        // cycle, so the time arithmetic in the tests stays exact.
        return testsupport::WaitUntil([] { return ServerDefine::MaintenanceInfo.has_value(); },
                                      "the check to read the maintenance document", 0.0f);
    }
    // Call it before advancing to the next cycle; otherwise CycleRead succeeds at once on the
    // previous document.
    static void ForgetTheDocument() { ServerDefine::MaintenanceInfo.reset(); }
    // The requests to `path` that the client has sent so far, once the fake server has them all: a count that no
    // later delivery changes.
    int Sent(std::string_view path) {
        // A failed wait marks the test as failed but does not stop it, so the count below is still
        // returned.
        EXPECT_TRUE(testsupport::ServerHasAllSent(log, server));
        return server.Count(path);
    }
    // Frames of `step` game seconds until `seconds` of game time passed.
    void Advance(double seconds, float step = 0.25f) {
        // The small tolerance keeps rounding in the summed steps from costing an extra frame: 59.5
        // s in steps of 0.25 s is meant to be 238 frames, not 239.
        const double end = engine::Time::CurrentTimeAsDouble() + seconds - 1e-6;
        while (engine::Time::CurrentTimeAsDouble() < end) {
            // RunFrame takes real seconds, so the step is divided by the scale: at 0.5, a game
            // step of 0.25 s needs a frame of 0.5 s. The scale must not be zero here.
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
    // Starting the checks sends nothing by itself; the first fetch waits for a frame, even one of
    // zero length.
    EXPECT_EQ(server.Count("version/time"), 0);
    eng.RunFrame(0.0f);
    ASSERT_TRUE(CycleRead());
    EXPECT_EQ(server.Count("version/time"), 1);
    EXPECT_EQ(server.Count("version/version/aos"), 1);
    EXPECT_EQ(server.Count("version/maintenance"), 1);
    ASSERT_TRUE(ServerDefine::VersionTimeInfo && ServerDefine::VersionData);

    ForgetTheDocument();
    Advance(59.5);
    EXPECT_EQ(server.Count("version/time"), 1);
    // Brings the total to 60.25 s, just past the interval, where 59.5 s was still short of it.
    Advance(0.75);
    ASSERT_TRUE(CycleRead());
    EXPECT_EQ(server.Count("version/time"), 2);
    EXPECT_EQ(server.Count("version/maintenance"), 2);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(Box(), nullptr);
}

// Shows that the wait between cycles is counted in game time, not real time.
TEST_F(NetworkChecksTest, AtHalfTimeScaleTheNextCycleTakesTwiceTheRealTime) {
    engine::Time::SetTimeScale(0.5f);
    NetworkManagerChecks::CheckMaintenance(*manager, "Live", 19);
    eng.RunFrame(0.0f);
    ASSERT_TRUE(CycleRead());
    const double realStart = engine::Time::RealtimeSinceStartupAsDouble();

    ForgetTheDocument();
    // 476 frames of 0.25 s are 119 real seconds, which is 59.5 s of game time: half a second short
    // of the next cycle.
    for (int i = 0; i < 119 * 4; ++i) {
        eng.RunFrame(0.25f); // real seconds: 0.125 s of game time each
    }
    EXPECT_EQ(server.Count("version/time"), 1);
    // Two more real seconds add one game second, 60.5 s in all, so the second cycle begins.
    for (int i = 0; i < 8; ++i) {
        eng.RunFrame(0.25f);
    }
    ASSERT_TRUE(CycleRead());
    EXPECT_EQ(server.Count("version/maintenance"), 2);
    EXPECT_GE(engine::Time::RealtimeSinceStartupAsDouble() - realStart, 120.0);
}

TEST_F(NetworkChecksTest, ALocalBuildFetchesNothing) {
    NetworkManagerChecks::CheckMaintenance(*manager, "Local", 19);
    // Long enough for three further 60 s cycles, so a build that did fetch would show it here.
    Advance(200, 1.0f / 3);
    // Each fetch is limited to 10 s of engine real time: one begun in these 200 s would have been answered,
    // and so counted by the server, or have failed with an error line that the log capture reports.
    EXPECT_EQ(server.Requests().size(), 0u);
}

// One document broken in one way: Path gets Reply while the other documents keep their good
// answers. Expected is the whole text of the box in the chosen language, compared exactly.
struct FailureCase {
    std::string Label;
    std::string Path;
    FakeGameServer::Reply Reply;
    bool Korean;
    std::string Expected;
    std::string Error; // the logged failure
};

// GoogleTest finds this by argument type, so it must stay in the namespace of the struct; without
// it a failure prints the raw bytes of the parameter.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.Label;
}

class NetworkChecksFailureTest : public NetworkChecksTest, public ::testing::WithParamInterface<FailureCase> {};

// Each row walks the whole failure path: the box appears, the error is logged once, the routines
// of the service end, and the application quits only after the tap on OK.
TEST_P(NetworkChecksFailureTest, AFailedFetchShowsItsBoxQuitsOnOkAndStopsTheService) {
    const FailureCase& c = GetParam();
    if (c.Korean) {
        ClientGlobalData::Instance()->_langType = Define::LangType::KR;
        // Changed together with _langType, as SetUp does for English with 1.
        language = 0;
    }
    // Replaces a single answer from SetUp, so a failure in a later document comes after the
    // earlier ones were read.
    server.Answer(c.Path, c.Reply);
    NetworkManagerChecks::CheckMaintenance(*manager, "Live", 19);
    eng.RunFrame(0.0f);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Box() != nullptr; }, "the failure box", 0.0f));
    Run(2);

    EXPECT_EQ(Box()->textMessage->GetText(), c.Expected);
    EXPECT_FALSE(Box()->CancelShown());
    EXPECT_EQ(log.CountErrors(c.Error), 1);

    // The queue runner stopped with the checks: a request made now is never sent.
    manager->Request("outgame/move-lobby");
    // Covers two 60 s intervals, so checks that had survived the failure would have fetched
    // version/time again.
    Advance(130, 1.0f / 3);
    EXPECT_EQ(eng.RunningRoutineCount(manager), 0) << "a routine of the service still runs";
    // Sent first waits until the server has everything the client sent, so zero cannot mean a
    // request still on its way.
    EXPECT_EQ(Sent("outgame/move-lobby"), 0);
    // Holds even for the rows where version/time itself fails: the failed fetch is not repeated.
    EXPECT_EQ(server.Count("version/time"), 1);
    EXPECT_EQ(Sent("outgame/log-login"), 0);

    // The box alone must not quit; the request comes from the tap below.
    EXPECT_FALSE(eng.QuitRequested());
    Tap(Box(), "Frame/BtnConfirm");
    EXPECT_TRUE(eng.QuitRequested());
}

// A failed time check shows only its fixed text and leaves the cause to the log, while the version
// and maintenance checks append the cause to the box. The last two rows are successful replies
// with unusable content: a version that is not a number, and a JSON null in place of the document.
INSTANTIATE_TEST_SUITE_P(
    Documents, NetworkChecksFailureTest,
    ::testing::Values(
        FailureCase{"TimeEnglish", "version/time", FakeGameServer::Status(500, "down"), false,
                    "VersionTime Info Check Failed. \n", "HTTP 500\ndown"},
        FailureCase{"TimeKorean", "version/time", FakeGameServer::Status(500, "down"), true,
                    "버전 시간 정보 확인에 실패했습니다. \n", "HTTP 500\ndown"},
        FailureCase{"VersionEnglish", "version/version/aos", FakeGameServer::Status(503, "busy"), false,
                    "Version Info Check Failed. \nHTTP 503\nbusy", "HTTP 503\nbusy"},
        FailureCase{"VersionNotANumberKorean", "version/version/aos",
                    FakeGameServer::Json(R"({"live":{"clientVersion":"nineteen"}})"), true,
                    "버전 정보 확인에 실패했습니다. \nVersionData: the live clientVersion \"nineteen\" is not a number",
                    "VersionData: the live clientVersion \"nineteen\" is not a number"},
        FailureCase{"MaintenanceEnglish", "version/maintenance", FakeGameServer::Json("null"), false,
                    "Maintenance Info Check Failed. \nMaintenanceInfo Null", "MaintenanceInfo Null"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.Label; });

// A maintenance window set against a server time of 10:00:00 UTC, and whether that window must
// open the popup for the given build.
struct WindowCase {
    std::string Label;
    std::string Start;
    std::string End;
    bool Bypass;
    std::string BuildVersion;
    bool ExpectPopup;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.Label;
}

class NetworkChecksWindowTest : public NetworkChecksTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(NetworkChecksWindowTest, AWindowCoveringTheServerTimeOpensThePopupAndEndsTheChecks) {
    const WindowCase& c = GetParam();
    // SetUp registers the server for "Live" only, so the QA and Review rows need their own entry.
    ServerDefine::SetDocumentServer(c.BuildVersion, server.Http().Url());
    // The server time is part of the served documents, so the rows do not depend on the clock of
    // the test machine. The doubled braces in the format string come out as single JSON braces.
    testsupport::ServeDocuments(
        server, {.ServerTime = "2026-05-01T10:00:00Z",
                 .Maintenance = fmt::format(R"({{"startTime":"{}","endTime":"{}","isBypass":{},"messages":[]}})",
                                            c.Start, c.End, c.Bypass ? "true" : "false")});
    // Counted before the start, so routines the manager already runs do not matter. The start adds
    // two, the checks and the report; after a popup only the report's is left.
    const int routines = eng.RunningRoutineCount(manager);
    NetworkManagerChecks::CheckMaintenance(*manager, c.BuildVersion, 19);
    eng.RunFrame(0.0f);
    ASSERT_TRUE(CycleRead());
    EXPECT_EQ(popups, c.ExpectPopup ? 1 : 0);
    // With the popup the checks have ended; the report's routine runs on either way.
    EXPECT_EQ(eng.RunningRoutineCount(manager), routines + (c.ExpectPopup ? 1 : 2));

    ForgetTheDocument();
    // One second past the interval: a second maintenance fetch must come if the checks go on, and
    // none if the popup ended them.
    Advance(61);
    if (!c.ExpectPopup) {
        ASSERT_TRUE(CycleRead());
    }
    EXPECT_EQ(server.Count("version/maintenance"), c.ExpectPopup ? 1 : 2);
    // TearDown clears the "Live" entry only, so the one for this build is removed here.
    ServerDefine::SetDocumentServer(c.BuildVersion, {});
}

// Both ends of the window count as inside: an end or a start at exactly 10:00:00 opens the popup,
// while an end at 09:59:59 or a start at 10:00:01 does not. The bypass flag and the Review build
// each keep it shut within an otherwise matching window.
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
        // Fixed values, so a test can find them again in the JSON the server received.
        NetworkManagerChecks::SetLogLoginSource([] {
            Qorvel::LogLogin body;
            body.MCC = 450;
            body.UDID = "device-1";
            return body;
        });
        // The game start: the server clock set, the last report time now.
        TimeManager::SetUTCStandard(1'777'000'000);
        ClientGlobalData::Instance()->LastLogLoginTime = TimeManager::GetCurrentDateTime();
        // The standing answer; a test can put a single failure in front of it with AnswerOnce.
        server.Answer("outgame/log-login", FakeGameServer::Status(200));
    }
    void TearDown() override {
        // The signed-in user is global, and the tests of the base fixture run without one.
        Platform::Auth::Instance()->AuthUser.reset();
        NetworkChecksTest::TearDown();
    }
    int Reports() { return Sent(NetworkManagerChecks::LogLoginPath); }
    // Frames of no engine time until `count` reports have had their replies: advancing the clock past a report
    // still on the wire would time it out.
    ::testing::AssertionResult Answered(int count) {
        // The log is counted from the start of the test, so `count` is a running total and not the
        // number of new replies.
        const std::string line = "ResponseTime " + server.BaseUrl() + std::string(NetworkManagerChecks::LogLoginPath);
        return testsupport::WaitUntil([&] { return log.Count(engine::LogLevel::Info, line) >= count; },
                                      "the report's reply", 0.0f);
    }
};

TEST_F(ActivityReportTest, TheFirstReportGoesOutFiveMinutesAfterTheStartBesideAHeldQueuedRequest) {
    // A "Local" build fetches no documents, so the report is the only periodic traffic.
    NetworkManagerChecks::CheckMaintenance(*manager, "Local", 19);
    Advance(290);
    EXPECT_EQ(Reports(), 0);
    // A queued request the server holds: the report does not wait behind it.
    server.Answer("outgame/move-lobby", FakeGameServer::Held(FakeGameServer::Status(200)));
    manager->Request("outgame/move-lobby");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server.HeldCount() == 1; }, "the held request", 0.0f));
    // 299.5 s in all, still short of the 300 s; the 0.75 s below makes 300.25 s and the report is
    // due.
    Advance(9.5);
    EXPECT_EQ(Reports(), 0);
    Advance(0.75);
    ASSERT_EQ(Reports(), 1);
    // The queued request is still unanswered, which proves that the report did not wait for the
    // queue.
    EXPECT_EQ(server.HeldCount(), 1);
    const FakeGameServer::Request report = server.Requests("outgame/log-login")[0];
    EXPECT_EQ(report.Method, "POST");
    EXPECT_EQ(report.Json["MCC"], 450);
    EXPECT_EQ(report.Json["UDID"], "device-1");
    // Lets the held reply go, so the queued request does not stay open into the teardown.
    server.Release();
}

TEST_F(ActivityReportTest, WhileNoReplyMovedTheLastReportTimeEachTickSendsAgain) {
    // Only the first report fails; the second falls back to the 200 from SetUp.
    server.AnswerOnce("outgame/log-login", FakeGameServer::Status(500));
    NetworkManagerChecks::CheckMaintenance(*manager, "Local", 19);
    Advance(300.5);
    ASSERT_EQ(Reports(), 1);
    // The transport failure box of the request queue.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Box() != nullptr; }, "the failure box", 0.0f));
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "outgame/log-login):"), 1);

    // The last report time has not moved, so the report is still due and the next tick, a minute
    // later, sends it again.
    Advance(60);
    EXPECT_EQ(Reports(), 2);
    ASSERT_TRUE(Answered(1));
    // The reply's handler moves the last report time; then nothing is due for 5 minutes.
    ClientGlobalData::Instance()->LastLogLoginTime = TimeManager::GetCurrentDateTime();
    // 240 s after the move is less than five minutes, so the ticks in between send nothing; the 60
    // s further down complete the 300 s.
    Advance(240);
    EXPECT_EQ(Reports(), 2);
    Advance(60);
    EXPECT_EQ(Reports(), 3);
}

TEST_F(ActivityReportTest, NothingIsSentWhileSignedOutOrBeforeTheGameStartSetTheTime) {
    // With the last report in the far future, the five minutes never run out, although 600 s pass.
    ClientGlobalData::Instance()->LastLogLoginTime = engine::DateTime::MaxValue();
    NetworkManagerChecks::CheckMaintenance(*manager, "Local", 19);
    Advance(600);
    EXPECT_EQ(Reports(), 0);

    // Now the report is long overdue, so only the missing user can hold it back during the next
    // two minutes.
    ClientGlobalData::Instance()->LastLogLoginTime = engine::DateTime::FromUnixSeconds(0);
    Platform::Auth::Instance()->AuthUser.reset();
    Advance(120);
    EXPECT_EQ(Reports(), 0);
}

} // namespace
