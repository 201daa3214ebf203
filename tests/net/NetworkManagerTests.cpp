// The request queue against the fake game server on loopback, with frames stepped by the test: order, headers,
// the token, failure kinds and boxes, time-out, dropping, the lock, promises and the exchanges beside the queue.

#include "NetTestSupport.h"

#include "net/NetworkManager.h"
#include "net/ServerDefine.h"

#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"

#include "support/FakeGameServer.h"
#include "support/SentRequests.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Qorvel::ProtocolEnum::ResultCode;
using testsupport::FakeGameServer;
using Qorvel::NetTest::LocalResponse::Pong;

// Goes out as the Id of the fake replies. Dispatch finds its handler by Id, so this text has to
// stay equal to the id under which the Pong class is registered.
constexpr const char* PongId = "Qorvel.NetTest.LocalResponse.Pong";

// Copy of what a failed callback received, kept so that a test can check it after the exchange has
// ended. The envelope pointer is reduced to a flag, so nothing points into the exchange once the
// callback has returned.
struct Failure {
    std::string Text;
    // No test here expects Custom, so a callback that did not run cannot pass a check of the kind
    // by accident.
    WebRequestError Kind = WebRequestError::Custom;
    bool HasEnvelope = false;
};

// Joins the fake server to the manager under test. The base fixture is set up first and torn down
// last, because the steps here rely on the state it prepares.
class QueueTest : public nettest::NetTest {
protected:
    void SetUp() override {
        nettest::NetTest::SetUp();
        // The source is asked through a lambda that holds this fixture, so it is valid only while
        // the fixture lives. TearDown has to put another source in its place.
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        manager = NetworkManager::Instance();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // manager without a null check of their own.
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // Replaces the lambda that points at this fixture. The source is set through a static call
        // and would otherwise outlive the server it reads.
        ServerDefine::BindWebUrlSource();
        // One test installs a closer that refers to a local counter. An empty function here keeps
        // that reference from reaching a later test.
        NetworkManager::SetOptionsPopupCloser({});
        nettest::NetTest::TearDown();
    }

    // Frames of kStep, yielding to the transfers on their threads, until the condition holds. About 2 s of
    // wall-clock time make the 30 s of frame time after which a request times out.
    template <class F> testing::AssertionResult Pump(F condition) {
        // The condition is asked again and again while frames run, so it should only read state
        // and not change it.
        return testsupport::WaitUntil(condition, "the exchanges", uitest::kStep);
    }
    int Sent(std::string_view path) const { return testsupport::SentCount(log, server, path); }
    // Both halves count: nothing may be waiting and nothing may be in progress. A test that waits
    // for this goes on only after the last reply has been handled as well.
    bool Idle() const { return manager->QueuedCount() == 0 && !manager->IsProgress(); }
    // The callback writes through a reference, so the Failure has to live until the request has
    // ended. Tests declare it before they send.
    NetworkManager::FailedCallback Record(Failure& failure) {
        return [&failure](const std::string& text, WebRequestError kind, const Qorvel::ResponseHeader* envelope) {
            failure = Failure{text, kind, envelope != nullptr};
        };
    }
    // Inside the fixture the bare name Ping means this function, which is why the tests write the
    // message type with its namespace. The count ends up in the JSON body, where the order test
    // reads it back.
    static Qorvel::NetTest::Ping Ping(std::int32_t count) {
        Qorvel::NetTest::Ping body;
        body.Count = count;
        return body;
    }
    // The gold value tells replies apart in the recorded calls. PongReply(9, "NotEnoughGold") is
    // later seen as "Pong:NotEnoughGold:9:Success".
    static FakeGameServer::Reply PongReply(std::int64_t gold, std::string_view code = "Success") {
        return FakeGameServer::Envelope(PongId, {{"Gold", gold}}, code);
    }

    // googletest builds a new fixture for each test, so the request list and the prepared answers
    // start empty every time.
    FakeGameServer server;
    // Not owned. A test that destroys the manager has to point this at a living one before it uses
    // Idle() or sends again.
    NetworkManager* manager = nullptr;
};

// Holding the first reply keeps that exchange on the wire for as long as the test wants, which
// gives the second request time to go out too early if the queue let it.
TEST_F(QueueTest, TwoRequestsOfOneFrameGoOutInOrderTheSecondAfterTheFirstWasDispatched) {
    server.AnswerOnce("ingame/a", FakeGameServer::Held(PongReply(1)));
    server.Answer("ingame/b", PongReply(2));
    manager->Request("ingame/a", Ping(1));
    manager->Request("ingame/b", Ping(2));

    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    // Thirty frames pass while the first reply is held. Without them the zero below would prove
    // little, since the second request might just not have had its turn.
    Run(30);
    EXPECT_EQ(Sent("ingame/b"), 0); // not while the first is on the wire
    server.Release();
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 1; }));
    EXPECT_EQ(Sent("ingame/b"), 0); // dispatched first, sent on a later frame
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 2; }));
    // An entry reads: class, code handed over beside the message, Gold, code inside the message.
    // The last one stays Success whatever the server sent.
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Pong:Success:1:Success", "Pong:Success:2:Success"}));
    const std::vector<FakeGameServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Path, "ingame/a");
    EXPECT_EQ(requests[0].Method, "POST");
    // The class id travels in the body next to the message's own fields, so the server can tell
    // the type without looking at the path.
    EXPECT_EQ(requests[0].Json["Id"], "Qorvel.NetTest.Ping");
    EXPECT_EQ(requests[0].Json["Count"], 1);
    EXPECT_EQ(requests[1].Path, "ingame/b");
    // Both log lines are matched letter for letter, with "URl" as it is written, so a change of
    // the wording shows up here.
    EXPECT_TRUE(log.HasInfo("Request URl : " + server.BaseUrl() + "ingame/a "));
    EXPECT_TRUE(log.HasInfo("ResponseTime " + server.BaseUrl() + "ingame/a "));
}

TEST_F(QueueTest, HeadersGoInTheirFixedOrder) {
#if !QORVEL_DEV_TOOLS
    GTEST_SKIP() << "only developer builds send the developer sign-in id";
#endif
    // This setting supplies the value of x-authorized-user-id, and the token below supplies
    // Authorization. Both must be in place before the request goes out.
    engine::Settings::Current().SetString("STRING_ID", "1001");
    ClientGlobalData::Instance()->JWT = "token-1";
    server.Answer("ingame/a", PongReply(1));
    manager->Request("ingame/a", Ping(1));
    // The server's count says that the request arrived, Idle() that its reply was handled too.
    // Waiting for one alone could stop in the middle of the exchange.
    ASSERT_TRUE(Pump([&] { return Idle() && server.Count("ingame/a") == 1; }));
    std::vector<std::pair<std::string, std::string>> ours;
    const FakeGameServer::Request request = server.Requests().at(0);
    // HeaderLines keeps the order of arrival. The HTTP client adds headers of its own, so the
    // three names under test are picked out and the rest is passed over. The comparison is
    // case-sensitive and so checks the spelling too.
    for (const auto& [name, value] : request.HeaderLines) {
        if (name == "Content-Type" || name == "x-authorized-user-id" || name == "Authorization") {
            ours.emplace_back(name, value);
        }
    }
    // Comparing whole lists checks order, values and number at once: a header sent twice would
    // make the list longer and fail.
    EXPECT_EQ(ours, (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"},
                                                                      {"x-authorized-user-id", "1001"},
                                                                      {"Authorization", "Bearer token-1"}}));
}

// Neither the id nor the token is set here, so the test depends on the base fixture starting with
// both empty. The content type is sent even for a GET without a body.
TEST_F(QueueTest, NoDeveloperIdAndNoTokenSendNeitherHeader) {
    server.Answer("ingame/a", PongReply(1));
    manager->RequestGet("ingame/a");
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 1; }));
    const FakeGameServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // The names are asked for in lower case here, unlike those in HeaderLines, which keep the
    // spelling that was sent.
    EXPECT_EQ(request.Headers.count("x-authorized-user-id"), 0u);
    EXPECT_EQ(request.Headers.count("authorization"), 0u);
}

// The single answers are used up in order before the lasting one applies. So the first reply
// brings "fresh", the second "Bearer newer" and the third no token header at all.
TEST_F(QueueTest, AuthorizationReplyHeaderReplacesTheTokenOfTheNextRequest) {
    ClientGlobalData::Instance()->JWT = "old";
    server.AnswerOnce("ingame/a", FakeGameServer::WithHeader(PongReply(1), "Authorization", "fresh"));
    server.AnswerOnce("ingame/a", FakeGameServer::WithHeader(PongReply(2), "Authorization", "Bearer newer"));
    server.Answer("ingame/a", PongReply(3));
    // All three requests are queued before a frame runs, while the token is still "old". That the
    // second one carries "fresh" shows that the header is built when a request is sent, not when
    // it is queued.
    for (int i = 0; i < 3; ++i) {
        manager->Request("ingame/a", Ping(i));
    }
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 3; }));
    const std::vector<FakeGameServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer old");
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer fresh");
    EXPECT_EQ(requests[2].Header("Authorization"), "Bearer newer"); // not "Bearer Bearer newer"
    // The prefix is cut off before the token is stored, and the third reply, which has no such
    // header, leaves the stored token alone.
    EXPECT_EQ(ClientGlobalData::Instance()->JWT, "newer");
}

// One reply feeds two receivers. The handler gets a message holding Success with NotEnoughGold
// beside it, while the promise's result carries NotEnoughGold in its own field.
TEST_F(QueueTest, PromiseSeesTheRepliesOwnCodeWhileTheHandlerGotSuccessInItsMessage) {
    server.Answer("ingame/a", PongReply(9, "NotEnoughGold"));
    engine::Task<Pong> reply = manager->RequestPromise<Qorvel::NetTest::Ping, Pong>("ingame/a", Ping(1));
    ASSERT_TRUE(Pump([&] { return reply.IsCompleted(); }));
    ASSERT_TRUE(reply.IsSucceeded());
    EXPECT_EQ(reply.Result().ResultCode, ResultCode::NotEnoughGold);
    EXPECT_EQ(reply.Result().Gold, 9);
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Pong:NotEnoughGold:9:Success"}));
}

// A success callback takes the place of the dispatch but not of the promise: the raw text goes to
// the callback, and the task still completes with the decoded Pong.
TEST_F(QueueTest, PromiseWithItsOwnSuccessCallbackSkipsTheDispatch) {
    server.Answer("ingame/a", PongReply(4));
    // Written through a reference by the callback, so it is declared outside the call and lives
    // until the reply is in.
    std::string seen;
    engine::Task<Pong> reply = manager->RequestGetPromise<Pong>(
        "ingame/a", {}, [&seen](const std::string& text) { seen = text; });
    ASSERT_TRUE(Pump([&] { return reply.IsCompleted(); }));
    EXPECT_EQ(reply.Result().Gold, 4);
    EXPECT_NE(seen.find("\"Gold\":4"), std::string::npos);
    EXPECT_TRUE(nettest::Calls().empty());
    EXPECT_EQ(server.Requests()[0].Method, "GET");
}

TEST_F(QueueTest, FollowUpRequestChainsFromAResolvedPromise) {
    server.Answer("ingame/a", PongReply(1));
    server.Answer("ingame/b", PongReply(2));
    // Turns true once the first continuation has returned, which is when the second request has
    // been queued. That continuation returns nothing, so the chain does not wait for the second
    // reply. The wait below therefore asks for two recorded calls as well.
    bool done = false;
    manager->RequestPromise<Pong>("ingame/a")
        .Then([this](const Pong& first) {
            EXPECT_EQ(first.Gold, 1);
            manager->RequestPromise<Pong>("ingame/b").Then([&](const Pong&) {});
        })
        .Then([&done] { done = true; });
    ASSERT_TRUE(Pump([&] { return done && nettest::Calls().size() == 2; }));
    EXPECT_EQ(server.Requests()[1].Path, "ingame/b");
}

// An empty body with a success status is no failure: the promise completes with a default message,
// nothing is dispatched, and the next request goes out.
TEST_F(QueueTest, EmptySuccessBodySettlesThePromiseLowersTheLockAndTheQueueGoesOn) {
    server.Answer("ingame/empty", FakeGameServer::Json(""));
    server.Answer("ingame/b", PongReply(2));
    Qorvel::NetTest::LockedPing body;
    engine::Task<Pong> reply = manager->RequestPromise<Qorvel::NetTest::LockedPing, Pong>("ingame/empty", body);
    manager->Request("ingame/b", Ping(2));
    // No frame has run yet, so the lock is raised by the call that queues the request, not when it
    // is sent.
    EXPECT_TRUE(RequestLockOpen());
    ASSERT_TRUE(Pump([&] { return reply.IsCompleted(); }));
    ASSERT_TRUE(reply.IsSucceeded());
    // The reply had no text, so this Id comes from the default-made Pong itself.
    EXPECT_EQ(reply.Result().Id, PongId);
    EXPECT_FALSE(RequestLockOpen());
    // The first recorded call belongs to the second request, which shows that the empty reply
    // reached no handler.
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 1; }));
    EXPECT_EQ(nettest::Calls()[0], "Pong:Success:2:Success");
}

// Two ways for a successful reply to go wrong: text that is no JSON, and a handler that throws.
// Each gives one error line and no box, and the request behind it is still sent.
TEST_F(QueueTest, ReplyThatCannotBeDispatchedIsLoggedAndTheQueueGoesOn) {
    server.Answer("ingame/bad", FakeGameServer::Json("<html>oops</html>"));
    server.Answer("ingame/faulty", FakeGameServer::Envelope("Qorvel.NetTest.LocalResponse.Faulty"));
    server.Answer("ingame/b", PongReply(2));
    manager->Request("ingame/bad", Ping(1));
    manager->Request("ingame/faulty", Ping(1));
    manager->Request("ingame/b", Ping(2));
    ASSERT_TRUE(Pump([&] { return Idle() && nettest::Calls().size() == 2; }));
    // Faulty records itself before it throws, so its entry shows that the handler was reached.
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Faulty", "Pong:Success:2:Success"}));
    EXPECT_EQ(log.CountErrors("OnSuccess() Text:<html>oops</html>"), 1);
    EXPECT_EQ(log.CountErrors("handler broke"), 1);
    EXPECT_EQ(BoxText(), "");
}

// The element without a handler sits between two good ones, so the second Pong in the list proves
// that a miss does not end the batch. A miss inside a batch shows a box, while a single reply
// without a handler shows none.
TEST_F(QueueTest, BatchReplyDispatchesAroundAMissingHandlerAndShowsOneBox) {
    server.Answer("battle/use-skillcard",
                  FakeGameServer::Batch({FakeGameServer::EnvelopeJson(PongId, {{"Gold", 1}}),
                                         FakeGameServer::EnvelopeJson("Qorvel.NetTest.LocalResponse.Orphan"),
                                         FakeGameServer::EnvelopeJson(PongId, {{"Gold", 3}}, "NotEnoughGold")}));
    manager->Request("battle/use-skillcard", Qorvel::NetTest::LockedPing());
    ASSERT_TRUE(Pump([&] { return Idle() && nettest::Calls().size() == 2; }));
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Pong:Success:1:Success", "Pong:NotEnoughGold:3:Success"}));
    EXPECT_EQ(BoxCount(), 1);
    EXPECT_EQ(BoxText(), "Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Orphan");
    EXPECT_TRUE(log.HasError("Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Orphan"));
    EXPECT_FALSE(RequestLockOpen());
}

TEST_F(QueueTest, ConsoleLinesOutsideLiveBuildsCarryNoToken) {
#if !QORVEL_DEV_TOOLS
    GTEST_SKIP() << "builds without the developer tools write no console lines";
#endif
    std::vector<std::string> lines;
    // The writer is set for the class, not for one manager, and refers to the local list. It has
    // to be taken off again before the list goes out of scope.
    NetworkManager::SetConsoleWriter([&lines](std::string_view line) { lines.emplace_back(line); });
    ClientGlobalData::Instance()->JWT = "jwt-on-console";
    // The token is known from the client data, so its value is replaced by *** wherever it stands
    // in the line.
    manager->WriteLog("sent with jwt-on-console");
    NetworkManager::SetConsoleWriter({});
    EXPECT_EQ(lines, (std::vector<std::string>{"sent with ***"}));
}

// A mark on the reply class is one way to lower the lock, the end of a locked request is another.
// Pong has no mark, so only the second can work here.
TEST_F(QueueTest, LockedRequestWhoseReplyIsUnmarkedStillLowersTheLockOnceHandled) {
    server.Answer("outgame/singleplay-start", PongReply(1)); // Pong carries no mark
    manager->Request("outgame/singleplay-start", Qorvel::NetTest::LockedPing());
    EXPECT_TRUE(RequestLockOpen());
    ASSERT_TRUE(Pump([&] { return Idle(); }));
    EXPECT_EQ(nettest::Calls().size(), 1u);
    EXPECT_FALSE(RequestLockOpen());
    // Checks the count behind the popup too. A popup that was merely hidden with a request still
    // counted would pass the line above and fail here.
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
}

TEST_F(QueueTest, MarkedReplyOfAnUnlockedPromiseLowersALockRaisedElsewhere) {
    server.Answer("ingame/locked", FakeGameServer::Envelope("Qorvel.NetTest.LocalResponse.LockedPong", {{"Count", 1}}));
    // Raises the lock by hand, without a request. The promise below is sent with false as its last
    // argument and raises none itself.
    util::PushLockPacketPopup();
    engine::Task<Qorvel::NetTest::LocalResponse::LockedPong> reply =
        manager->RequestGetPromise<Qorvel::NetTest::LocalResponse::LockedPong>("ingame/locked", {}, {}, false);
    ASSERT_TRUE(Pump([&] { return reply.IsCompleted(); }));
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"LockedPong:Success:1"}));
    EXPECT_FALSE(RequestLockOpen());
}

// Locks are counted per request. After the first reply one of the two is given back, so the popup
// has to stay until the second reply has been handled.
TEST_F(QueueTest, LockOfTheSecondLockedRequestStaysUpUntilItTooIsHandled) {
    server.AnswerOnce("ingame/a", PongReply(1));
    server.AnswerOnce("ingame/b", FakeGameServer::Held(PongReply(2)));
    manager->Request("ingame/a", Qorvel::NetTest::LockedPing());
    manager->Request("ingame/b", Qorvel::NetTest::LockedPing());
    // Stops at the one moment that matters: the first reply is handled and the second request is
    // at the server, waiting for its answer.
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 1 && server.HeldCount() == 1; }));
    EXPECT_TRUE(RequestLockOpen());
    server.Release();
    ASSERT_TRUE(Pump([&] { return Idle() && nettest::Calls().size() == 2; }));
    EXPECT_FALSE(RequestLockOpen());
}

// One way of failing and what the failed callback should be told about it. HasEnvelope says
// whether the callback is given the server's envelope or a null pointer.
struct KindCase {
    std::string Name;
    FakeGameServer::Reply Reply;
    WebRequestError Kind;
    std::string Text; // "" : the long failure text
    bool HasEnvelope;
};

class FailureKinds : public QueueTest, public ::testing::WithParamInterface<KindCase> {};

// For the 500 case with an envelope, the callback gets the text "NotEnoughGold", the kind
// ServerInternalError and the envelope. The log still gets the long line with the address, once in
// every case.
TEST_P(FailureKinds, MapToTheirKindAndText) {
    server.Answer("ingame/a", GetParam().Reply);
    Failure failure;
    engine::Task<Pong> reply = manager->RequestPromise<Qorvel::NetTest::Ping, Pong>("ingame/a", Ping(1), Record(failure));
    // Waits for the promise but then reads what the callback stored, so the callback has to run
    // before the promise is settled.
    ASSERT_TRUE(Pump([&] { return reply.IsCompleted(); }));
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "ingame/a):"), 1);
    EXPECT_EQ(failure.Kind, GetParam().Kind);
    EXPECT_EQ(failure.HasEnvelope, GetParam().HasEnvelope);
    if (GetParam().Text.empty()) {
        EXPECT_TRUE(failure.Text.starts_with("Request Fail: (" + server.BaseUrl() + "ingame/a):")) << failure.Text;
    } else {
        EXPECT_EQ(failure.Text, GetParam().Text);
    }
    // The callback does not use up the failure: the promise faults as well, and its exception
    // carries the same text and kind.
    ASSERT_TRUE(reply.IsFaulted());
    try {
        reply.RethrowIfFailed();
    } catch (const WebRequestException& error) {
        EXPECT_EQ(error.what(), failure.Text);
        EXPECT_EQ(error.Kind, GetParam().Kind);
    }
    EXPECT_TRUE(nettest::Calls().empty());
    EXPECT_EQ(BoxText(), ""); // the caller's callback took the place of the boxes
}

// A JSON body counts as an envelope only when it holds a result code. The 409 with nothing but
// "resultCode" therefore gives its code as the text, while the 404 with a foreign body falls back
// to the long text. A dropped connection and a reply cut short have no kind of their own and end
// as Undefined.
INSTANTIATE_TEST_SUITE_P(
    Queue, FailureKinds,
    ::testing::Values(
        KindCase{"GatewayTimeout504", FakeGameServer::Status(504), WebRequestError::HostNotFound, "", false},
        KindCase{"RequestTimeout408", FakeGameServer::Status(408), WebRequestError::TimeOut, "", false},
        KindCase{"BadGateway502", FakeGameServer::Status(502, "<html>bad gateway</html>"), WebRequestError::Undefined,
                 "", false},
        KindCase{"BadRequest400", FakeGameServer::Status(400), WebRequestError::BadRequest, "", false},
        KindCase{"ServerError500WithEnvelope", FakeGameServer::Envelope(PongId, {}, "NotEnoughGold", "poor", 500),
                 WebRequestError::ServerInternalError, "NotEnoughGold", true},
        KindCase{"NotFound404", FakeGameServer::Status(404), WebRequestError::Undefined, "", false},
        // A server without the path answers with JSON of its own, which carries no result code.
        KindCase{"NotFound404WithAForeignJsonBody",
                 FakeGameServer::Status(404, R"({"message":"Cannot POST /ingame/a","statusCode":404})"),
                 WebRequestError::Undefined, "", false},
        KindCase{"Conflict409WithACodeAlone", FakeGameServer::Status(409, R"({"resultCode":"NotEnoughGold"})"),
                 WebRequestError::Undefined, "NotEnoughGold", true},
        KindCase{"Dropped", FakeGameServer::Dropped(), WebRequestError::Undefined, "", false},
        KindCase{"Truncated", FakeGameServer::Truncated(FakeGameServer::Envelope(PongId, {{"Gold", 1}}), 10),
                 WebRequestError::Undefined, "", false}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.Name; });

// A code inside a 401 reply and the text the box should show for it.
struct UnauthorizedCase {
    std::string Name;
    std::string Code; // "" : no envelope
    std::string Key;
};

class UnauthorizedBoxes : public QueueTest, public ::testing::WithParamInterface<UnauthorizedCase> {};

// No failed callback is given, so the manager shows its own box. The quit waits for the tap on OK,
// and with no cancel button there is no other answer.
TEST_P(UnauthorizedBoxes, ShowTheKeyOfTheCodeAndQuitOnOk) {
    // An empty code stands for a bare 401. Otherwise the code travels in an envelope that is sent
    // with status 401.
    server.Answer("ingame/a", GetParam().Code.empty() ? FakeGameServer::Status(401)
                                                      : FakeGameServer::Envelope(PongId, {}, GetParam().Code, {}, 401));
    manager->Request("ingame/a", Ping(1));
    ASSERT_TRUE(Pump([&] { return !BoxText().empty(); }));
    EXPECT_EQ(BoxText(), GetParam().Key);
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "ingame/a):"), 1);
    // Checked before the tap, so that the one quit counted below can only come from the button.
    EXPECT_EQ(quits, 0);
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    EXPECT_FALSE(box->CancelShown());
    Tap(box, "Frame/BtnConfirm");
    EXPECT_EQ(quits, 1);
}

// Four codes have a text of their own. Another code such as Fail and a 401 without an envelope
// share the general one.
INSTANTIATE_TEST_SUITE_P(
    Queue, UnauthorizedBoxes,
    ::testing::Values(UnauthorizedCase{"ExpiredToken", "ExpiredToken", "아웃게임_로그인_토큰만료"},
                      UnauthorizedCase{"RevokedToken", "RevokedToken", "아웃게임_로그인_다른기기접속"},
                      UnauthorizedCase{"NotUsableAccount", "NotUsableAccount", "아웃게임_로그인_사용불가계정"},
                      UnauthorizedCase{"InvalidAccessToken", "InvalidAccessToken", "아웃게임_로그인_비정상토큰"},
                      UnauthorizedCase{"OtherCode", "Fail", "아웃게임_로그인_인증실패"},
                      UnauthorizedCase{"NoEnvelope", "", "아웃게임_로그인_인증실패"}),
    [](const ::testing::TestParamInfo<UnauthorizedCase>& info) { return info.param.Name; });

// A reply without a result code is read as Success elsewhere, so taking this body for an envelope
// would put "Success" into a failure box.
TEST_F(QueueTest, AFailureBodyThatIsNoEnvelopeShowsTheLongFailureTextNotSuccess) {
    server.Answer("ingame/a", FakeGameServer::Status(404, R"({"error":"Not Found"})"));
    manager->Request("ingame/a", Ping(1));
    ASSERT_TRUE(Pump([&] { return !BoxText().empty(); }));
    // Only the start is compared, up to the end of the server's body, because the failure text may
    // go on after it.
    EXPECT_TRUE(BoxText().starts_with("Request Fail: (" + server.BaseUrl() + "ingame/a):{\"error\":\"Not Found\"}"))
        << BoxText();
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "ingame/a):"), 1);
}

TEST_F(QueueTest, TooManyRequestsAsksAndOnlyOkQuits) {
    server.Answer("ingame/a", FakeGameServer::Status(429));
    // Cancel comes first: the box closes and the client runs on, so the second round can send
    // again. Two rounds give two log lines but one quit.
    for (const char* button : {"Frame/BtnCancel", "Frame/BtnConfirm"}) {
        manager->Request("ingame/a", Ping(1));
        ASSERT_TRUE(Pump([&] { return !BoxText().empty(); }));
        EXPECT_EQ(BoxText(), "아웃게임_인증_다중요청");
        MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        EXPECT_TRUE(box->CancelShown());
        Tap(box, button);
        Run(20);
        // The old box must be gone before the next round, or that round's first wait would be
        // satisfied by it at once.
        ASSERT_TRUE(Pump([&] { return BoxText().empty(); }));
    }
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "ingame/a):"), 2);
    EXPECT_EQ(quits, 1);
}

// The first request fails while two others wait. Neither of those is sent, yet both promises have
// to settle, or whoever awaits them would wait for good.
TEST_F(QueueTest, FailureDropsTheWaitingRequestsRejectsTheirPromisesAndLowersTheLock) {
    server.Answer("ingame/a", FakeGameServer::Envelope(PongId, {}, "NotEnoughGold", {}, 500));
    server.Answer("ingame/b", PongReply(2));
    manager->Request("ingame/a", Qorvel::NetTest::LockedPing());
    engine::Task<Pong> second = manager->RequestPromise<Pong>("ingame/b");
    // The last argument raises a lock for this request too. Together with the first request two
    // locks are pending when the failure comes, and both have to be given back.
    engine::Task<Pong> third = manager->RequestGetPromise<Pong>("ingame/b", {}, {}, true);
    ASSERT_TRUE(Pump([&] { return third.IsCompleted(); }));
    EXPECT_EQ(BoxText(), "NotEnoughGold"); // the result-code name, looked up as a key
    // One failure gives one line, however many waiting requests it takes with it.
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "ingame/a):"), 1);
    // The dropped promises fault with the error of the request that was sent: the text
    // "NotEnoughGold" and the kind ServerInternalError.
    for (engine::Task<Pong>* dropped : {&second, &third}) {
        ASSERT_TRUE(dropped->IsFaulted());
        EXPECT_THROW(dropped->RethrowIfFailed(), WebRequestException);
        try {
            dropped->RethrowIfFailed();
        } catch (const WebRequestException& error) {
            // Both sides are C strings, which EXPECT_EQ would compare by address.
            EXPECT_STREQ(error.what(), "NotEnoughGold");
            EXPECT_EQ(error.Kind, WebRequestError::ServerInternalError);
        }
    }
    EXPECT_FALSE(RequestLockOpen());
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    // Further frames, so that a dropped request that was merely delayed would show up in the count
    // below.
    Run(20);
    EXPECT_EQ(Sent("ingame/b"), 0);
    EXPECT_TRUE(Idle());
    // The queue works again afterwards.
    manager->Request("ingame/b", Ping(3));
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 1; }));
}

TEST_F(QueueTest, TimeOutAfterThirtySecondsOfRealTimeDropsTheQueue) {
    server.AnswerOnce("ingame/a", FakeGameServer::Held(PongReply(1)));
    server.Answer("ingame/b", PongReply(2));
    manager->Request("ingame/a", Qorvel::NetTest::LockedPing());
    engine::Task<Pong> waiting = manager->RequestPromise<Pong>("ingame/b");
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    // Taken when the server already holds the request, so the request's own clock started a little
    // earlier. Checking up to 29.5 s and not up to 30 leaves room for that difference.
    const double start = engine::Time::RealtimeSinceStartupAsDouble();
    // Real time as the frames give it: under 30 s nothing happens, then the exchange fails.
    while (engine::Time::RealtimeSinceStartupAsDouble() - start < 29.5) {
        Run(1);
    }
    EXPECT_EQ(BoxText(), "");
    EXPECT_TRUE(RequestLockOpen());
    // These frames carry the clock from 29.5 s past the 30 s mark.
    Run(64);
    EXPECT_EQ(BoxText(), "Request Fail: TimeOut!!");
    EXPECT_TRUE(log.HasError("Request Fail: TimeOut!!"));
    // The waiting request was not sent itself but faults along with the one that timed out.
    ASSERT_TRUE(waiting.IsFaulted());
    EXPECT_FALSE(RequestLockOpen());
    // The reply to the request that was given up is let go only now, so the end of the test also
    // shows that it reaches no handler.
    server.Release();
    EXPECT_EQ(Sent("ingame/b"), 0);
    // The late reply goes out once the server holds it no more; the reply to a request sent after that comes
    // later, and is the only one dispatched.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 0; }));
    server.Answer("ingame/c", PongReply(3));
    manager->Request("ingame/c", Ping(3));
    ASSERT_TRUE(Pump([&] { return !nettest::Calls().empty(); }));
    // Gold 3 belongs to the later request. An entry with 1 would mean that the late reply was
    // dispatched after all.
    EXPECT_EQ(nettest::Calls(), std::vector<std::string>{"Pong:Success:3:Success"});
}

TEST_F(QueueTest, TimeOutIsRealTimeAndIgnoresTheTimeScale) {
    // At scale 0 the scaled game time stands still. A time-out measured with it would not come.
    engine::Time::SetTimeScale(0);
    server.AnswerOnce("ingame/a", FakeGameServer::Held(PongReply(1)));
    Failure failure;
    manager->Request("ingame/a", Record(failure));
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    // Enough frames to pass the 30 s limit in real time.
    Run(31 * 64);
    EXPECT_EQ(failure.Text, "Request Fail: TimeOut!!");
    // The client's own time-out is reported as Undefined. The kind TimeOut belongs to a 408 answer
    // from the server.
    EXPECT_EQ(failure.Kind, WebRequestError::Undefined);
    EXPECT_EQ(log.CountErrors("Request Fail: TimeOut!!"), 1);
    // The scale is not part of the fixture, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
    server.Release();
}

TEST_F(QueueTest, NoNetworkFailsWithoutSending) {
    platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::NotReachable);
    server.Answer("ingame/a", PongReply(1));
    manager->Request("ingame/a", Ping(1));
    ASSERT_TRUE(Pump([&] { return !BoxText().empty(); }));
    EXPECT_EQ(BoxText(), "NetworkUnreachable");
    // The answer was prepared, so a request sent by mistake would have succeeded and been counted
    // here.
    EXPECT_EQ(server.Count("ingame/a"), 0);
}

// This one result code gets a box whose OK does more than close it: the options popup is closed
// and the lobby request is sent.
TEST_F(QueueTest, MultiplayRewardFailureReturnsToTheLobbyOnOk) {
    int closed = 0;
    NetworkManager::SetOptionsPopupCloser([&closed] { ++closed; });
    server.Answer("multi/reward", FakeGameServer::Envelope(PongId, {}, "NotFoundMultiplayRewardData", {}, 500));
    server.Answer("outgame/move-lobby", PongReply(1));
    manager->Request("multi/reward", Ping(1));
    ASSERT_TRUE(Pump([&] { return !BoxText().empty(); }));
    EXPECT_EQ(BoxText(), "NotFoundMultiplayRewardData");
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "multi/reward):"), 1);
    Tap(ui->FindPopup<MessageBoxConfirm>(), "Frame/BtnConfirm");
    // Checked right after the tap without a frame in between, so the closer runs inside the
    // button's own handler.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(RequestLockOpen()); // the lobby request locks
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/move-lobby") == 1 && Idle(); }));
    // The lobby request is sent without a message, so its body is empty.
    EXPECT_TRUE(server.Requests("outgame/move-lobby")[0].Body.empty());
    EXPECT_FALSE(RequestLockOpen());
}

// The counterpart of the test above where a failure drops the queue. Here the failing exchange is
// not in the queue, so both queued requests still get their replies.
TEST_F(QueueTest, FailedExchangeBesideTheQueueShowsItsBoxButKeepsThePlayersQueue) {
    server.Answer("user/log-login", FakeGameServer::Status(500));
    // Holding the first reply keeps one request on the wire and one waiting while the other
    // exchange fails.
    server.AnswerOnce("ingame/a", FakeGameServer::Held(PongReply(1)));
    server.Answer("ingame/b", PongReply(2));
    manager->Request("ingame/a", Ping(1));
    manager->Request("ingame/b", Ping(2));
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    manager->RequestInstance("user/log-login", Ping(0));
    ASSERT_TRUE(Pump([&] { return !BoxText().empty(); }));
    EXPECT_TRUE(BoxText().starts_with("Request Fail: (")) << BoxText();
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "user/log-login):"), 1);
    server.Release();
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 2; }));
    EXPECT_EQ(server.Count("ingame/b"), 1);
}

// The queued request is sent first and held, so its reply can only come second. The first recorded
// call has Gold 5, from the exchange beside the queue.
TEST_F(QueueTest, ExchangeBesideTheQueueRunsWhileAQueuedOneIsOnTheWire) {
    server.AnswerOnce("ingame/a", FakeGameServer::Held(PongReply(1)));
    server.Answer("user/log-login", PongReply(5));
    manager->Request("ingame/a", Ping(1));
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    manager->RequestInstance("user/log-login", Ping(0));
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 1; }));
    EXPECT_EQ(nettest::Calls()[0], "Pong:Success:5:Success");
    server.Release();
    ASSERT_TRUE(Pump([&] { return nettest::Calls().size() == 2; }));
}

// Three exchanges answered by the same Pong reply, awaited as an envelope, as Pong and as another
// class. None of them touches the handlers.
TEST_F(QueueTest, RequestAsyncGivesTheEnvelopeOrTheTypedReplyWithoutDispatchOrLock) {
    server.Answer("ingame/a", PongReply(6, "NotEnoughGold"));
    // LockedPing raises the lock when it goes through the queue. Sent this way it does not.
    engine::Task<Qorvel::ResponseHeader> envelope = manager->RequestAsync("ingame/a", Qorvel::NetTest::LockedPing(), "PUT");
    engine::Task<std::optional<Pong>> typed = manager->RequestAsync<Pong>("ingame/a", Ping(1), "POST");
    engine::Task<std::optional<Qorvel::NetTest::LocalResponse::Notice>> other =
        manager->RequestAsync<Qorvel::NetTest::LocalResponse::Notice>("ingame/a", Ping(1), "POST");
    EXPECT_FALSE(RequestLockOpen());
    ASSERT_TRUE(Pump([&] { return envelope.IsCompleted() && typed.IsCompleted() && other.IsCompleted(); }));
    EXPECT_EQ(envelope.Result().Id, PongId);
    EXPECT_EQ(envelope.Result().ResultCode, ResultCode::NotEnoughGold);
    // Fields that the envelope does not know itself are kept as extension data, so the caller can
    // still read Gold.
    EXPECT_EQ(envelope.Result().ExtensionData.dump(), R"({"Gold":6})");
    ASSERT_TRUE(typed.Result().has_value());
    EXPECT_EQ(typed.Result()->Gold, 6);
    // The reply's Id names Pong, so asking for Notice gives an empty optional and not a
    // half-filled message or a fault.
    EXPECT_FALSE(other.Result().has_value());
    EXPECT_TRUE(nettest::Calls().empty());
    EXPECT_EQ(server.Count("ingame/a"), 3);
    // The three run at the same time and may arrive in any order, so PUT is looked for in all of
    // them and not at a fixed place.
    bool sawPut = false;
    for (const FakeGameServer::Request& request : server.Requests()) {
        sawPut = sawPut || request.Method == "PUT";
    }
    EXPECT_TRUE(sawPut);
}

// The caller who awaits gets the exception and has to deal with it. The manager writes its error
// line but shows no box.
TEST_F(QueueTest, RequestAsyncFailureReachesTheAwaiterWithoutABox) {
    server.Answer("ingame/a", FakeGameServer::Status(500));
    engine::Task<Qorvel::ResponseHeader> envelope = manager->RequestAsync("ingame/a", Ping(1), "POST");
    ASSERT_TRUE(Pump([&] { return envelope.IsCompleted(); }));
    EXPECT_TRUE(envelope.IsFaulted());
    EXPECT_THROW(envelope.RethrowIfFailed(), WebRequestException);
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "ingame/a):"), 1);
}

TEST_F(QueueTest, LogsNeverCarryTheAccessToken) {
    ClientGlobalData::Instance()->JWT = "secret-jwt-789";
    // The first reply carries the token as a JSON value, the second as plain text in a failure
    // body. Together they cover the log lines of a success and of a failure.
    server.AnswerOnce("ingame/a", FakeGameServer::Json(R"({"Id":")" + std::string(PongId) +
                                                       R"(","Gold":1,"Token":"secret-jwt-789"})"));
    server.AnswerOnce("ingame/a", FakeGameServer::Status(500, "echo secret-jwt-789"));
    manager->Request("ingame/a", Ping(1));
    manager->Request("ingame/a", Ping(1));
    ASSERT_TRUE(Pump([&] { return Idle() && server.Count("ingame/a") == 2 && !BoxText().empty(); }));
    // Without this check an empty log would pass, because the loop below would have nothing to
    // look at.
    ASSERT_FALSE(log.Lines().empty());
    for (const engine::LogMessage& line : log.Lines()) {
        EXPECT_EQ(line.Text.find("secret-jwt-789"), std::string::npos) << line.Text;
    }
    // The failure line was really written, so the token was cut out of it and the line was not
    // simply left out.
    EXPECT_TRUE(log.HasError("Request Fail: ("));
}

// Walks through the three answers Instance() can give: the manager it knows, one found in the
// scene, and one it makes itself.
TEST_F(QueueTest, InstanceKeepsItsManagerUntilThatIsDestroyedThenFindsOrMakesOneAgain) {
    EXPECT_EQ(NetworkManager::Instance(), manager);
    auto* placed = engine::SceneObject::Create("PlacedNetworkManager")->AddComponent<NetworkManager>();
    EXPECT_EQ(NetworkManager::Instance(), manager) << "the known manager, not the one placed later";

    engine::Object::Destroy(manager->Owner());
    EXPECT_EQ(NetworkManager::Instance(), manager) << "a destroy takes effect at the end of the frame";
    Run(1);
    EXPECT_EQ(NetworkManager::Instance(), placed) << "found again among the scene objects";

    // The allocator may hand the new manager the placed one's old address, so compare identities.
    const std::int64_t placedId = placed->InstanceId();
    engine::Object::Destroy(placed->Owner());
    Run(1);
    // The old pointer is dead since the first destroy, so the fixture's member is set anew before
    // it is used.
    manager = NetworkManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->InstanceId(), placedId);
    EXPECT_EQ(manager->Owner()->Name(), NetworkManager::ContainerName) << "none left: a new one is made";
    // The new manager is now the known one. A second call must not make another.
    EXPECT_EQ(NetworkManager::Instance(), manager);
}

// Existing() answers only from what Instance() has remembered. That makes it usable where a lookup
// must not bring a manager into being.
TEST_F(QueueTest, ExistingAnswersTheKnownManagerAndNeverMakesOne) {
    EXPECT_EQ(NetworkManager::Existing(), manager);
    engine::Object::Destroy(manager->Owner());
    Run(1);
    EXPECT_EQ(NetworkManager::Existing(), nullptr);
    EXPECT_TRUE(engine::Engine::Current().FindObjectsOfType<NetworkManager>(true).empty()) << "nothing was made";

    auto* placed = engine::SceneObject::Create("PlacedNetworkManager")->AddComponent<NetworkManager>();
    EXPECT_EQ(NetworkManager::Existing(), nullptr) << "no scene walk: only what Instance() answered";
    // Instance() finds the placed manager in the scene and remembers it, and from then on
    // Existing() answers it too.
    manager = NetworkManager::Instance();
    EXPECT_EQ(manager, placed);
    EXPECT_EQ(NetworkManager::Existing(), placed);
}

} // namespace
