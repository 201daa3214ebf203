// The fake game server's scripts and records, seen through the engine's HTTP client.

#include "engine/Engine.h"
#include "engine/net/HttpClient.h"

#include "support/FakeGameServer.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using testsupport::FakeGameServer;

// Scripts a fake server, posts to it through a real HTTP client, and checks both the reply the
// client gets and the request the server recorded. Post appends a path without a leading slash to
// the server's base URL, and WaitDone waits until the exchange has ended. Result is read only
// after that wait. The helpers and test bodies share one server and one client, and the fixture is
// built anew for each test, so scripts and records do not carry over.
class FakeGameServerTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::HttpExchange> Post(const std::string& path, std::string body) {
        engine::HttpRequest request;
        request.Method = "POST";
        request.Url = server.BaseUrl() + path;
        request.Headers = {{"Content-Type", "application/json"}};
        request.Body = std::move(body);
        return client.Send(std::move(request));
    }
    static ::testing::AssertionResult WaitDone(const std::shared_ptr<engine::HttpExchange>& exchange) {
        return testsupport::WaitUntil([&] { return exchange->IsDone(); }, "the exchange to end");
    }

    // Declared first so that it is destroyed last: the client is built on this engine's main queue
    // and has to go before it.
    engine::Engine eng;
    testsupport::LogCapture log;
    FakeGameServer server;
    engine::HttpClient client{eng.MainQueue()};
};

TEST_F(FakeGameServerTest, RecordsMethodPathHeadersAndTheParsedBody) {
    server.Answer("/ingame/a", FakeGameServer::Envelope("Qorvel.LocalResponse.A", {{"Gold", 5}}, "NotEnoughGold", "poor"));
    // The query is left out of the recorded path, and a leading slash makes no difference when
    // scripting or looking up: /ingame/a and ingame/a name the same route.
    auto exchange = Post("ingame/a?x=1", R"({"Id":"Qorvel.A","UserId":9007199254740993})");
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_EQ(exchange->Result().Body,
              R"({"Id":"Qorvel.LocalResponse.A","ResultCode":"NotEnoughGold","ErrorMessage":"poor","Gold":5})");
    ASSERT_EQ(server.Count("ingame/a"), 1);
    const FakeGameServer::Request request = server.Requests("/ingame/a").at(0);
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Path, "ingame/a");
    EXPECT_EQ(request.Header("content-type"), "application/json");
    EXPECT_EQ(request.Json["Id"], "Qorvel.A");
    // This is 2^53 + 1, which a double cannot hold: read through one it would come back as
    // 9007199254740992.
    EXPECT_EQ(request.Json["UserId"].get<std::int64_t>(), 9007199254740993);
}

TEST_F(FakeGameServerTest, OnceRepliesGoFirstAndUnscriptedPathsAre404) {
    server.Answer("a", FakeGameServer::Status(200, "route"));
    // Scripted after the standing answer yet served before it, and used up by one request, so the
    // second post falls back to "route".
    server.AnswerOnce("a", FakeGameServer::Status(201, "once"));
    auto first = Post("a", "");
    ASSERT_TRUE(WaitDone(first));
    auto second = Post("a", "");
    ASSERT_TRUE(WaitDone(second));
    auto missing = Post("b", "not json");
    ASSERT_TRUE(WaitDone(missing));
    EXPECT_EQ(first->Result().Body, "once");
    EXPECT_EQ(second->Result().Body, "route");
    EXPECT_EQ(missing->Result().Status, 404);
    // A body that is not JSON is still recorded, with Json left null.
    EXPECT_TRUE(server.Requests("b").at(0).Json.is_null());
}

TEST_F(FakeGameServerTest, BatchHoldsItsEnvelopesInOrder) {
    server.Answer("a", FakeGameServer::Batch({FakeGameServer::EnvelopeJson("X", {{"N", 1}}),
                                              FakeGameServer::EnvelopeJson("Y", {}, "Fail")}));
    auto exchange = Post("a", "{}");
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_EQ(exchange->Result().Body,
              R"({"Id":"CommonResponse","ResultCode":"Success","ErrorMessage":null,"responseList":[)"
              R"({"Id":"X","ResultCode":"Success","ErrorMessage":null,"N":1},)"
              R"({"Id":"Y","ResultCode":"Fail","ErrorMessage":null}]})");
}

TEST_F(FakeGameServerTest, DelayedReplyArrivesNoSoonerThanItsDelay) {
    server.Answer("a", FakeGameServer::Delayed(FakeGameServer::Status(200, "late"), std::chrono::milliseconds(300)));
    // Taken before the post, so the measured span covers the whole delay.
    const auto start = std::chrono::steady_clock::now();
    auto exchange = Post("a", "");
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(exchange->Result().Body, "late");
}

TEST_F(FakeGameServerTest, HeldReplyWaitsForRelease) {
    server.Answer("a", FakeGameServer::Held(FakeGameServer::Status(200, "held")));
    auto exchange = Post("a", "");
    // Frames run before the request has reached the server would prove nothing, so the hold is
    // confirmed first.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server.HeldCount() == 1; }, "the server to hold the request"));
    testsupport::RunFrames(20);
    EXPECT_FALSE(exchange->IsDone());
    server.Release();
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_EQ(exchange->Result().Body, "held");
    EXPECT_EQ(server.HeldCount(), 0);
}

} // namespace
