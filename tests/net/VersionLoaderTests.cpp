/*
 * Fetches the server time, version and maintenance documents through VersionLoader from a fake
 * game server and checks the parsed results, the request headers, the exact failure texts and the
 * timeout. SetUp makes that server the "Live" document server, so the URLs built by ServerDefine
 * lead to it. A test registers its replies, starts a task, pumps the engine until the task
 * completes and then reads the result or the failure. The last test feeds a fetched version
 * document back into ServerDefine to check how client version and build choose between live and
 * review.
 */
#include "net/VersionLoader.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "net/MqttTestSupport.h"
#include "net/ServerDefine.h"
#include "state/ClientGlobalData.h"
#include "support/TaskChecks.h"
#include "support/FakeGameServerDocuments.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <exception>
#include <functional>
#include <string>

namespace {

using testsupport::FailureOf;

using testsupport::FakeGameServer;


class VersionLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings go to a database in the temporary folder, so a test neither reads nor changes
        // real ones.
        engine::Settings::OpenCurrent(temp / "settings.db");
        ServerDefine::SetDocumentServer("Live", server.Http().Url());
    }
    void TearDown() override {
        ServerDefine::SetDocumentServer("Live", {});
        // TearDown runs before the fixture's members are destroyed, so the database is closed
        // while its folder still exists.
        engine::Settings::CloseCurrent();
    }
    // A template because the loaders return tasks of different result types. Gives false when the
    // task has not completed, which the callers turn into a test failure.
    template <class T> bool Finish(const engine::Task<T>& task) {
        return nettest::PumpUntil([&] { return task.IsCompleted(); }, 10, 1.0f / 60);
    }

    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    testsupport::FakeGameServer server;
};

TEST_F(VersionLoaderTest, ReadsTheThreeDocuments) {
    testsupport::ServeDocuments(server, {.ServerTime = "2026-05-01T10:00:00Z",
                                         .Version = R"({"live":{"clientVersion":"19","tableUrl":"https://cdn.test/t",
                                                       "authUrl":"https://api.test/","tableVersion":"v3",
                                                       "bundleVersion":"b1"},"review":null})",
                                         .Maintenance = R"({"startTime":"2026-05-01T09:00:00Z",
                                                           "endTime":"2026-05-01T11:00:00Z","isBypass":true,
                                                           "messages":[{"lang":"en","content":"Back soon"}]})"});

    // All three requests are started before the engine is pumped, so they are open at the same
    // time and must not disturb one another.
    auto time = VersionLoader::GetVersionTime(ServerDefine::VersionServerTimeUrl("Live"));
    auto version = VersionLoader::GetVersion(ServerDefine::VersionServerUrl("Live"));
    auto maintenance = VersionLoader::GetMaintenance(ServerDefine::MaintenanceUrl("Live"));
    ASSERT_TRUE(Finish(time) && Finish(version) && Finish(maintenance));

    ASSERT_TRUE(time.IsSucceeded()) << FailureOf(time);
    // The "Z" time is kept as UTC: 10:00 in the document is hour 10 in the result, whatever zone
    // the machine is in.
    EXPECT_EQ(time.Result().serverTime, engine::DateTime::FromParts(2026, 5, 1, 10).value());
    ASSERT_TRUE(version.IsSucceeded()) << FailureOf(version);
    ASSERT_TRUE(version.Result().live.has_value());
    EXPECT_EQ(version.Result().live->tableVersion, "v3");
    // A JSON null for review becomes an empty optional and not a version with blank fields.
    EXPECT_FALSE(version.Result().review.has_value());
    ASSERT_TRUE(maintenance.IsSucceeded()) << FailureOf(maintenance);
    EXPECT_TRUE(maintenance.Result().isBypass);
    ASSERT_EQ(maintenance.Result().messages.size(), 1u);
    EXPECT_EQ(maintenance.Result().messages[0].content, "Back soon");
    // One fetch makes one request. The path ends in the platform name "aos".
    EXPECT_EQ(server.Count("version/version/aos"), 1);
}

TEST_F(VersionLoaderTest, DocumentsCarryNoHeaderOfTheClientsOwn) {
    // What the request queue would send: an access token and a developer user id.
    ClientGlobalData::Instance()->JWT = "token-abc";
    // Both values are put in place first, so the missing headers below mean that the loader leaves
    // them out and not that there was nothing to send.
    engine::Settings::Current().SetString("STRING_ID", "777");
    testsupport::ServeDocuments(server, {});

    auto time = VersionLoader::GetVersionTime(ServerDefine::VersionServerTimeUrl("Live"));
    ASSERT_TRUE(Finish(time));

    // Must hold before the first request is taken by index.
    ASSERT_EQ(server.Requests("version/time").size(), 1u);
    const FakeGameServer::Request request = server.Requests("version/time")[0];
    EXPECT_EQ(request.Method, "GET");
    // An empty string stands for a header that was not sent.
    EXPECT_EQ(request.Header("Authorization"), "");
    EXPECT_EQ(request.Header("x-authorized-user-id"), "");
    EXPECT_EQ(request.Header("Content-Type"), "");
}

struct FailureCase {
    std::string Label;
    // Chooses both the reply to replace and, in the test body, the loader to call.
    std::string Path;
    FakeGameServer::Reply Reply;
    std::string Expected; // the failure text, exactly
};

// Lets googletest print the label of a failing case in place of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.Label;
}

class VersionLoaderFailureTest : public VersionLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VersionLoaderFailureTest, FailsWithTheClientErrorAndTheBody) {
    const FailureCase& c = GetParam();
    testsupport::ServeDocuments(server, {});
    // Has to come after ServeDocuments, so that this reply takes the place of the default one for
    // the path.
    server.Answer(c.Path, c.Reply);

    std::string failure;
    // The tasks have different types, so each branch runs its own and keeps only the failure text.
    // Any path other than the first two is treated as maintenance; a case for a new document needs
    // its own branch.
    if (c.Path == "version/time") {
        auto task = VersionLoader::GetVersionTime(ServerDefine::VersionServerTimeUrl("Live"));
        ASSERT_TRUE(Finish(task));
        failure = FailureOf(task);
    } else if (c.Path == "version/version/aos") {
        auto task = VersionLoader::GetVersion(ServerDefine::VersionServerUrl("Live"));
        ASSERT_TRUE(Finish(task));
        failure = FailureOf(task);
    } else {
        auto task = VersionLoader::GetMaintenance(ServerDefine::MaintenanceUrl("Live"));
        ASSERT_TRUE(Finish(task));
        failure = FailureOf(task);
    }
    EXPECT_EQ(failure, c.Expected);
}

// An HTTP failure reads as the client error, a newline and the body, so a 404 without a body still
// ends in a newline. An empty body and a JSON null, with or without blanks around it, are reported
// as a "Null" document. A clientVersion must be a number as a whole: "19" passes, "19b" does not,
// and the review entry is checked as well as the live one.
INSTANTIATE_TEST_SUITE_P(
    Replies, VersionLoaderFailureTest,
    ::testing::Values(
        FailureCase{"Status500", "version/time", FakeGameServer::Status(500, "server broke"), "HTTP 500\nserver broke"},
        FailureCase{"Status404", "version/maintenance", FakeGameServer::Status(404), "HTTP 404\n"},
        FailureCase{"NullVersion", "version/version/aos", FakeGameServer::Json("null"), "VersionData Null"},
        FailureCase{"EmptyTime", "version/time", FakeGameServer::Json(""), "VersionTimeInfo Null"},
        FailureCase{"NullMaintenance", "version/maintenance", FakeGameServer::Json(" null\n"), "MaintenanceInfo Null"},
        FailureCase{"LiveVersionNotANumber", "version/version/aos",
                    FakeGameServer::Json(R"({"live":{"clientVersion":"1.0.3","authUrl":"https://api.test/"}})"),
                    "VersionData: the live clientVersion \"1.0.3\" is not a number"},
        FailureCase{"ReviewVersionNotANumber", "version/version/aos",
                    FakeGameServer::Json(R"({"live":{"clientVersion":"19"},"review":{"clientVersion":"19b"}})"),
                    "VersionData: the review clientVersion \"19b\" is not a number"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.Label; });

TEST_F(VersionLoaderTest, AHeldReplyFailsAfterTenSecondsOfEngineTime) {
    testsupport::ServeDocuments(server, {});
    server.Answer("version/time",
                  FakeGameServer::Held(FakeGameServer::Json(R"({"serverTime":"2026-05-01T10:00:00Z"})")));

    auto task = VersionLoader::GetVersionTime(ServerDefine::VersionServerTimeUrl("Live"));
    // Waits until the server holds the request. The step of 0 keeps engine time still meanwhile,
    // so the ten seconds are measured from a request that is known to have arrived.
    ASSERT_TRUE(nettest::PumpUntil([&] { return server.HeldCount() == 1; }, 10, 0.0f));
    const double sent = engine::Time::RealtimeSinceStartupAsDouble();
    // 9.5 s: still waiting.
    for (int i = 0; i < 19; ++i) {
        eng.RunFrame(0.5f);
    }
    EXPECT_FALSE(task.IsCompleted());
    // Two more frames bring the total to 10.5 s, which leaves room for the timeout to be noticed
    // one frame after the 10 s mark.
    eng.RunFrame(0.5f);
    eng.RunFrame(0.5f);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_GE(engine::Time::RealtimeSinceStartupAsDouble() - sent, 10.0);
    EXPECT_NE(FailureOf(task).find("within 10 s"), std::string::npos) << FailureOf(task);
    // Lets the held reply go once the task has already failed.
    server.Release();
}

TEST_F(VersionLoaderTest, ARefusedConnectionFails) {
    int port = 0;
    {
        testsupport::LoopbackHttpServer gone;
        // The port is kept while its server is destroyed at the end of the block, so the request
        // meets a port where nobody listens.
        port = gone.Port();
    }
    auto task = VersionLoader::GetVersionTime(fmt::format("http://127.0.0.1:{}/version/time", port));
    ASSERT_TRUE(Finish(task));
    ASSERT_TRUE(task.IsFaulted());
    const std::string failure = FailureOf(task);
    EXPECT_FALSE(failure.empty());
    // The error text itself depends on the platform and is not compared. Only the shape is: the
    // same "error, newline, body" as for HTTP failures.
    EXPECT_EQ(failure.back(), '\n') << "the error text, then the empty body";
}

TEST_F(VersionLoaderTest, AFetchedVersionDocumentDrivesTheEntryRules) {
    testsupport::ServeDocuments(
        server, {.Version = R"({"live":{"clientVersion":"19","tableUrl":"https://cdn.test/live/","tableVersion":"v3",
                                "authUrl":"https://live.test/"},
                         "review":{"clientVersion":"19","tableUrl":"https://cdn.test/review","tableVersion":"r1",
                                   "authUrl":"https://review.test/","bundleVersion":"rb"}})"});
    auto version = VersionLoader::GetVersion(ServerDefine::VersionServerUrl("Live"));
    ASSERT_TRUE(Finish(version));
    ASSERT_TRUE(version.IsSucceeded()) << FailureOf(version);
    // ServerDefine answers from this static value, so it is assigned before the checks and reset
    // at the end; this fixture's TearDown does not clear it.
    ServerDefine::VersionData = version.Result();

    // Live and review both name client version 19, and review wins for it. Version 20 matches
    // neither and gets the live addresses.
    EXPECT_TRUE(ServerDefine::IsReview("Live", 19));
    EXPECT_EQ(ServerDefine::WebUrl("Live", 19), "https://review.test/");
    // The review URL has no trailing slash and the live one has, yet both results contain exactly
    // one before the table version.
    EXPECT_EQ(ServerDefine::TableUrl("Live", 19), "https://cdn.test/review/r1");
    EXPECT_FALSE(ServerDefine::IsReview("Live", 20));
    EXPECT_EQ(ServerDefine::WebUrl("Live", 20), "https://live.test/");
    EXPECT_EQ(ServerDefine::TableUrl("Live", 20), "https://cdn.test/live/v3");
    // Version 19 alone is not enough: the "QA" build gets the live tables although the review
    // entry names the same number.
    EXPECT_EQ(ServerDefine::TableUrl("QA", 19), "https://cdn.test/live/v3");
    ServerDefine::VersionData.reset();
}

} // namespace
