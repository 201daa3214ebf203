/*
 * Exercises the MQTT client against a real broker process, against ports that refuse it, and by
 * filling its queue directly. Received payloads wait in that queue until ProcessMqttEvents empties
 * it on the thread that runs the frames; the handlers stored per topic then pass push texts to the
 * dispatch set in MqttPush. The tests drive this by pumping frames, so a handler runs inside a
 * pump or an explicit call. Because a subscription becomes active some time after the connection,
 * the broker tests repeat a probe until it comes back before they publish what they check.
 */
#include "net/MqttClient.h"

#include "net/MqttPush.h"
#include "net/MqttTestSupport.h"
#include "net/MqttTopics.h"
#include "net/NetTestMessages.h"
#include "net/ReceivePacketHandler.h"
#include "support/FakeGameServerDocuments.h"
#include "support/LogCapture.h"
#include "support/MosquittoBroker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <thread>

using nettest::MakeMqttClient;
using nettest::PumpUntil;
using nettest::PushRecorder;

namespace {

// The number tells the pushes of a test apart and shows their order. Doubled braces are fmt's
// escape for single ones: Envelope(1) gives {"Id":"Qorvel.LocalResponse.NtfTest","n":1}.
std::string Envelope(int n) {
    return fmt::format(R"({{"Id":"Qorvel.LocalResponse.NtfTest","n":{}}})", n);
}

// Members go away in reverse order: recorder, broker, engine, log. The capture therefore still
// listens while the broker and the engine shut down.
class MqttBrokerTest : public ::testing::Test {
protected:
    // Publishes a probe on the topic until the client's dispatch sees it, so the subscription is known to be
    // active at the broker; then forgets what was recorded and ignores the probe, since under load an earlier
    // attempt's copy can still arrive after the one that was seen.
    void WaitSubscribed(const std::string& topic) {
        // The topic is part of the text, so a late probe from one topic cannot be taken for the
        // answer on another.
        const std::string probe = R"({"Id":"probe","Topic":")" + topic + "\"}";
        std::erase(pushes.Ignored, probe); // a second wait on one topic, after a reconnection
        bool seen = false;
        // A probe published before the subscription is active is lost, hence the repetition: up to
        // 50 rounds of 0.2 s, about 10 s in all.
        for (int i = 0; i < 50 && !seen; ++i) {
            broker.Publish(topic, probe);
            seen = PumpUntil([&] { return pushes.Count(probe) > 0; }, 0.2);
        }
        ASSERT_TRUE(seen) << "no subscription on " << topic << "\n" << broker.LogText();
        pushes.Ignored.push_back(probe);
        pushes.Texts.clear();
        pushes.Threads.clear();
    }
    bool Connected(MqttClient* client) { return client->mqttClientConnected.load(); }

    testsupport::LogCapture log;
    engine::Engine eng;
    testsupport::MosquittoBroker broker;
    PushRecorder pushes;
};

TEST_F(MqttBrokerTest, TopicsRegisteredBeforeTheConnectionAreSubscribedOnConnectionAndDispatchedOnTheMainThread) {
    MqttClient* client = MakeMqttClient(broker.Port());
    ReceivePacketHandler::Register_Mqtt(*client, 1234);
    // Looked up before Connect: registering fills the handler table without needing a connection.
    EXPECT_EQ(client->_topics.count("kt/notice"), 1u);
    EXPECT_EQ(client->_topics.count("kt/user/1234"), 1u);

    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); })) << broker.LogText();
    WaitSubscribed("kt/user/1234");

    broker.Publish("kt/user/1234", Envelope(1));
    broker.Publish("kt/notice", Envelope(2));
    ASSERT_TRUE(PumpUntil([&] { return pushes.Texts.size() >= 2; }));

    // The two texts travel on different topics, yet they must come out in the order of publishing.
    EXPECT_EQ(pushes.Texts, (std::vector<std::string>{Envelope(1), Envelope(2)}));
    // The recorder notes the thread of each dispatch. It has to be the one that pumps the frames
    // here, not the thread that receives from the network.
    for (std::thread::id id : pushes.Threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    EXPECT_TRUE(log.HasInfo("Connecting to broker on 127.0.0.1:" + std::to_string(broker.Port())));
    EXPECT_TRUE(log.HasInfo("Message received on topic: kt/user/1234"));
}

TEST_F(MqttBrokerTest, ABurstOfPushesIsDispatchedOnceEachInOrder) {
    MqttClient* client = MakeMqttClient(broker.Port());
    ReceivePacketHandler::Register_Mqtt(*client, 7);
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }));
    WaitSubscribed("kt/user/7");

    std::vector<std::string> burst;
    for (int i = 0; i < 500; ++i) {
        // Each text carries its index, so a lost, doubled or swapped push shows up as a difference
        // at a known place.
        burst.push_back(Envelope(i));
    }
    broker.PublishAll("kt/user/7", burst);
    // Published after the burst was acknowledged: the broker passes it on after every copy of the burst.
    const std::string end = Envelope(-1);
    broker.Publish("kt/user/7", end);
    ASSERT_TRUE(PumpUntil([&] { return pushes.Count(end) > 0; }, 20)) << pushes.Texts.size();
    // The marker has to be the last text recorded; it is then removed so that the rest compares
    // directly with the burst.
    ASSERT_EQ(pushes.Texts.back(), end);
    pushes.Texts.pop_back();

    EXPECT_EQ(pushes.Texts.size(), burst.size());
    // The form with both end iterators copes with lists of unequal length. Were push 17 lost, got
    // would point to Envelope(18) and wanted to Envelope(17); with equal lists both reach their
    // ends.
    const auto [got, wanted] = std::mismatch(pushes.Texts.begin(), pushes.Texts.end(), burst.begin(), burst.end());
    EXPECT_TRUE(got == pushes.Texts.end() && wanted == burst.end())
        << "first difference at " << (got - pushes.Texts.begin()) << ": "
        << (got == pushes.Texts.end() ? "(none)" : *got) << " instead of "
        << (wanted == burst.end() ? "(none)" : *wanted);
}

TEST_F(MqttBrokerTest, APushThatIsNoJsonIsLoggedAndTheNextOneArrives) {
    std::vector<std::string> parsed;
    bool probed = false; // later copies of the probe are dropped
    // Takes the place of the recorder's dispatch. For a text that is no JSON, parse throws, and
    // the exception leaves through the push handler, which has to log it.
    MqttPush::SetDispatch([&](const std::string& text) {
        nlohmann::json value = nlohmann::json::parse(text);
        if (!(probed && value.contains("probe"))) {
            parsed.push_back(value.dump());
        }
    });
    MqttClient* client = MakeMqttClient(broker.Port());
    ReceivePacketHandler::Register_Mqtt(*client, 5);
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }));
    // WaitSubscribed is of no use here, since it watches the recorder and the dispatch no longer
    // feeds it. The same probing is done on the parsed list instead.
    for (int i = 0; i < 50 && parsed.empty(); ++i) {
        broker.Publish("kt/user/5", R"({"probe":1})");
        PumpUntil([&] { return !parsed.empty(); }, 0.2);
    }
    ASSERT_FALSE(parsed.empty());
    // The probe had to be recorded until now, as it was the sign that the subscription works; from
    // here its late copies would spoil the comparison.
    probed = true;
    parsed.clear();

    broker.Publish("kt/user/5", "not json {");
    broker.Publish("kt/user/5", R"({"n":2})");
    ASSERT_TRUE(PumpUntil([&] { return !parsed.empty(); }));

    // The dump of a parsed value is compact, so {"n":2} comes back as the same text.
    EXPECT_EQ(parsed, std::vector<std::string>{R"({"n":2})"});
    EXPECT_TRUE(log.HasError("Mqtt Message Handler. Text:not json {, Exception:"));
}

TEST_F(MqttBrokerTest, AStoppedBrokerIsReconnectedAndResubscribedWhenItComesBack) {
    MqttClient* client = MakeMqttClient(broker.Port());
    ReceivePacketHandler::Register_Mqtt(*client, 42);
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }));
    WaitSubscribed("kt/user/42");

    broker.Stop();
    // The loss is noticed by the client itself; the test calls neither Connect nor Register_Mqtt
    // again after this point.
    ASSERT_TRUE(PumpUntil([&] { return log.HasWarning("CONNECTION LOST!"); })) << "no loss reported";
    EXPECT_FALSE(Connected(client));
    // Waiting for a failed attempt before the restart makes sure that the retry loop is what
    // brings the connection back.
    ASSERT_TRUE(PumpUntil([&] { return log.HasWarning("Connection failed."); })) << "no attempt while away";
    broker.Start();

    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }, 15));
    // The connection flag alone does not show that the topics were subscribed again, so a probe
    // has to pass once more.
    WaitSubscribed("kt/user/42");
    broker.Publish("kt/user/42", Envelope(9));
    ASSERT_TRUE(PumpUntil([&] { return !pushes.Texts.empty(); }));
    EXPECT_EQ(pushes.Texts, std::vector<std::string>{Envelope(9)});
    // The attempts refused while the broker was away; their number depends on the machine's pace.
    EXPECT_GE(log.CountErrors("Failed to connect to 127.0.0.1:" + std::to_string(broker.Port())), 1);
}

TEST_F(MqttBrokerTest, SigningInAsAnotherUserStopsTheEarlierUsersPushes) {
    MqttClient* client = MakeMqttClient(broker.Port());
    ReceivePacketHandler::Register_Mqtt(*client, 1111);
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }));
    WaitSubscribed("kt/user/1111");

    // The second sign-in happens on a live connection: it has to drop the topic of user 1111 and
    // subscribe that of 2222 without a reconnection.
    ReceivePacketHandler::Register_Mqtt(*client, 2222);
    ReceivePacketHandler::Register_Mqtt(*client, 2222); // the same account again adds no second handler
    WaitSubscribed("kt/user/2222");
    EXPECT_EQ(client->_topics.count("kt/user/1111"), 0u);
    // Three sign-ins have registered the notice topic by now, and it still has one handler. A
    // second one would dispatch each notice twice.
    EXPECT_EQ(client->_topics.at("kt/notice").size(), 1u);
    EXPECT_EQ(client->_topics.at("kt/user/2222").size(), 1u);

    broker.Publish("kt/user/1111", Envelope(1));
    broker.Publish("kt/notice", Envelope(2));
    broker.Publish("kt/user/2222", Envelope(3));
    // Published last: the broker passed the other two on before it, or not at all.
    ASSERT_TRUE(PumpUntil([&] { return pushes.Count(Envelope(3)) == 1; }));

    EXPECT_EQ(pushes.Texts, (std::vector<std::string>{Envelope(2), Envelope(3)}));
}

TEST_F(MqttBrokerTest, PublishReachesTheBrokerAndWithoutAConnectionTriesAgainOneSecondLater) {
    // Created before the first publish, so that the time of the connection attempt is recorded.
    nettest::TimedLog timed;
    MqttClient* client = MakeMqttClient(broker.Port());
    std::vector<std::string> own;
    client->Subscribe({"kt/echo"}, [&](const std::string& payload) { own.push_back(payload); });

    // There is no call to Connect in this test. Publishing without a connection logs the error,
    // drops the text and leads to the attempt measured below.
    client->Publish("kt/echo", "lost");
    EXPECT_TRUE(log.HasError("Mqtt Client Not Connected!"));
    const double publishedAt = engine::Time::RealtimeSinceStartupAsDouble();
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }));
    const std::vector<double> attempts = timed.TimesOf("Connecting to broker on");
    // Exactly one attempt: the failed publish must not start several connections side by side.
    ASSERT_EQ(attempts.size(), 1u);
    // 1 s, then the 500 ms connection delay.
    EXPECT_NEAR(attempts[0] - publishedAt, 1.5, 0.1);

    // The client is subscribed to the topic it publishes on, so the broker sends its texts back.
    // The first ones can precede the active subscription, hence the repetition.
    for (int i = 0; i < 50 && own.empty(); ++i) {
        client->Publish("kt/echo", "hello");
        PumpUntil([&] { return !own.empty(); }, 0.2);
    }
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front(), "hello"); // the text published without a connection was not kept
}

TEST_F(MqttBrokerTest, ARequestedDisconnectConnectsAgainThreeSecondsLater) {
    MqttClient* client = MakeMqttClient(broker.Port());
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }));

    // A disconnect on request ends in the info line and a null client pointer, without the warning
    // that a lost connection produces.
    client->Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return log.HasInfo("Disconnected."); }));
    EXPECT_FALSE(Connected(client));
    EXPECT_EQ(client->client, nullptr);
    EXPECT_FALSE(log.HasWarning("CONNECTION LOST!"));

    // Nothing here asks for a new connection; the client makes it on its own, which gives the
    // second "Connected to" line counted below.
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Connected to 127.0.0.1:"), 2);
}

TEST_F(MqttBrokerTest, DestroyingTheClientDuringABurstIsClean) {
    MqttClient* client = MakeMqttClient(broker.Port());
    ReceivePacketHandler::Register_Mqtt(*client, 3);
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Connected(client); }));
    WaitSubscribed("kt/user/3");

    std::vector<std::string> burst(3000, Envelope(0));
    // Published from a second thread, so that this one can pump frames while the burst is still
    // under way.
    std::thread publisher([&] { broker.PublishAll("kt/user/3", burst); });
    // At least one push must have been dispatched, so that the client is destroyed while it is
    // really receiving.
    ASSERT_TRUE(PumpUntil([&] { return !pushes.Texts.empty(); }));
    engine::Object::Destroy(client->Owner());
    testsupport::RunFrames(1); // the destroy stops the receive thread; nothing arrives after it
    // The thread uses the broker and the burst by reference and has to end before either goes
    // away.
    publisher.join();
    testsupport::RunFrames(1);

    EXPECT_TRUE(eng.FindObjectsOfType<MqttClient>(true).empty());
    // An upper bound only: how many of the 3000 pushes were dispatched before the destroy depends
    // on timing, but there can be no more than were sent.
    EXPECT_LT(pushes.Texts.size(), burst.size() + 1);
}

// ---- refused and secured brokers ----

// A loopback port bound and not listening: a connect to it is refused, and no other process (a broker of another
// test) can take it while it is held.
class RefusingPort {
public:
    // Binds to port 0, which lets the system pick a free port, and reads the choice back with
    // getsockname. There is no call to listen, and that is what makes connects fail.
    RefusingPort() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the structure is also what leaves sin_port at 0, the request for any free port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order counts: each call needs the success of the one before it, and the short
        // circuit skips the rest after a failure.
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // A constructor cannot use the ASSERT macros, which return a value-less result from
            // the function. The failure is recorded, the port stays 0, and the test checks for
            // that.
            ADD_FAILURE() << "no loopback port to hold";
            return;
        }
        _port = ntohs(address.sin_port);
    }
    // The descriptor can be valid although binding failed, so the test is on the descriptor and
    // not on the port.
    ~RefusingPort() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // A copy would close the same descriptor a second time, and release the port while the other
    // object still counts on it.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

// Holds no broker: these tests pick their own counterpart, be it a refusing port, a broker with
// credentials or one without TLS.
class MqttRefusedTest : public ::testing::Test {
protected:
    testsupport::LogCapture log;
    engine::Engine eng;
};

TEST_F(MqttRefusedTest, ARefusedPortIsTriedAboutEveryThreeAndAHalfSeconds) {
    nettest::TimedLog timed;
    RefusingPort refusing;
    const int port = refusing.Port();
    ASSERT_NE(port, 0);
    MqttClient* client = MakeMqttClient(port);
    client->Connect();
    // Four attempts give three intervals to measure.
    ASSERT_TRUE(PumpUntil([&] { return timed.TimesOf("Connecting to broker on").size() >= 4; }, 20));

    // Each failure is followed 3 s later by the next attempt, which waits its 500 ms delay before connecting; how
    // long the refusal itself takes to arrive depends on the machine, so it is measured from the failure.
    const std::vector<double> attempts = timed.TimesOf("Connecting to broker on");
    const std::vector<double> failures = timed.TimesOf("Connection failed.");
    // The pump stops as the last attempt begins, so its failure may not be logged yet; three
    // failures are enough for four attempts.
    ASSERT_GE(failures.size(), attempts.size() - 1);
    for (std::size_t i = 1; i < attempts.size(); ++i) {
        // Attempt i belongs to the failure before it: a failure at 0.6 s puts the next attempt
        // near 4.1 s.
        EXPECT_NEAR(attempts[i] - failures[i - 1], 3.5, 0.05) << "from failure " << i - 1 << " to attempt " << i;
        EXPECT_GE(attempts[i] - attempts[i - 1], 3.5) << "between attempts " << i - 1 << " and " << i;
    }
    EXPECT_FALSE(client->mqttClientConnected);
    // The pattern ends with a colon and a line break, so the reason for the failure has to start
    // on a line of its own. An unconfigured client reports each failed attempt as an error.
    EXPECT_GE(log.CountErrors(fmt::format("Failed to connect to 127.0.0.1:{}:\n", port)), 3);
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "Connection failed."), 3);
}

TEST_F(MqttRefusedTest, CredentialsAreSentAndNeverLogged) {
    testsupport::MosquittoBroker secured({.UserName = "player", .Password = "s3cret-Pass"});
    nettest::TimedLog timed;
    // Two clients use one broker at the same time, so a refusal of everybody or an acceptance of
    // everybody would both be noticed.
    MqttClient* wrong = MakeMqttClient(secured.Port(), "Wrong");
    wrong->mqttUserName = "player";
    wrong->mqttPassword = "not-it";
    MqttClient* right = MakeMqttClient(secured.Port(), "Right");
    right->mqttUserName = "player";
    right->mqttPassword = "s3cret-Pass";
    wrong->Connect();
    right->Connect();

    ASSERT_TRUE(PumpUntil([&] { return right->mqttClientConnected.load(); })) << secured.LogText();
    ASSERT_TRUE(PumpUntil([&] { return log.HasWarning("Connection failed."); }));
    EXPECT_FALSE(wrong->mqttClientConnected);
    // Checked after both outcomes have been logged, so the lines for success and for refusal are
    // covered alike.
    EXPECT_FALSE(timed.AnyContains("s3cret-Pass"));
    EXPECT_FALSE(timed.AnyContains("not-it"));
}

TEST_F(MqttRefusedTest, AnEncryptedConnectionToAPlainListenerFails) {
    testsupport::MosquittoBroker plain;
    MqttClient* client = MakeMqttClient(plain.Port());
    // Encryption and timeout are set before Connect, so the first attempt already uses them.
    client->isEncrypted = true;
    client->timeoutOnConnection = 3000;
    client->Connect();

    ASSERT_TRUE(PumpUntil([&] { return log.HasWarning("Connection failed."); }, 20));
    EXPECT_FALSE(client->mqttClientConnected);
    // The pump ends at the first failure, which leaves one error and no time for a retry.
    EXPECT_EQ(log.CountErrors("Failed to connect to 127.0.0.1:" + std::to_string(plain.Port())), 1);
}

// ---- the hand-over, without a broker ----

class MqttHandOverTest : public ::testing::Test {
protected:
    testsupport::LogCapture log;
    engine::Engine eng;
    // Port 1 is just a filler, as these tests do not connect. The client is made after the engine,
    // since members are initialised in the order of declaration.
    MqttClient* client = MakeMqttClient(1);
};

TEST_F(MqttHandOverTest, APushArrivingDuringDispatchIsHandledInTheNextPassOnce) {
    std::vector<std::string> seen;
    client->Subscribe({"t"}, [&](const std::string& payload) {
        seen.push_back(payload);
        if (payload == "first") {
            // Joining inside the handler makes it wait until the other thread has queued its
            // message. If the queue were locked while handlers run, both would wait for each other
            // forever.
            std::thread([&] { client->EnqueueReceived("t", "during"); }).join();
        }
    });
    client->EnqueueReceived("t", "first");
    client->EnqueueReceived("t", "second");

    client->ProcessMqttEvents();
    // One call handles all three: the two waiting messages first, then the one that arrived during
    // them.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "during"}));
    client->ProcessMqttEvents();
    // The second call finds an empty queue; a count above 3 would mean that a message was left in
    // it.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MqttHandOverTest, TopicsWithoutHandlersAreDroppedAndEveryHandlerOfATopicRuns) {
    std::vector<std::string> seen;
    // One handler can serve several topics, and a second Subscribe on a topic adds to its handlers
    // instead of replacing them.
    client->Subscribe({"a", "b"}, [&](const std::string& payload) { seen.push_back("1:" + payload); });
    client->Subscribe({"a"}, [&](const std::string& payload) { seen.push_back("2:" + payload); });
    client->EnqueueReceived("zzz", "x");
    client->EnqueueReceived("a", "y");
    client->EnqueueReceived("b", "z");

    client->ProcessMqttEvents();

    // Message y on topic a runs both handlers in the order of subscribing, z on b runs the first,
    // and x on zzz reaches none, though its arrival is logged.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:y", "2:y", "1:z"}));
    EXPECT_TRUE(log.HasInfo("Message received on topic: zzz"));
}

TEST_F(MqttHandOverTest, AHandlerThatThrowsDoesNotStopTheOthersOrRepeatItsMessage) {
    std::vector<std::string> seen;
    client->Subscribe({"t"}, [&](const std::string& payload) {
        seen.push_back(payload);
        if (payload == "bad") {
            throw std::runtime_error("handler broke");
        }
    });
    client->EnqueueReceived("t", "bad");
    client->EnqueueReceived("t", "good");

    client->ProcessMqttEvents();
    // A message that stayed queued because its handler threw would be seen again in this pass.
    client->ProcessMqttEvents();

    EXPECT_EQ(seen, (std::vector<std::string>{"bad", "good"}));
    EXPECT_TRUE(log.HasError("handler broke"));
}

TEST_F(MqttHandOverTest, ThePushHandlerDecodesUtf8AndLogsADispatchFailure) {
    PushRecorder pushes;
    // Called directly, without client or queue. The bytes ED 95 9C form a valid UTF-8 sequence and
    // pass unchanged; FF cannot occur in UTF-8 and becomes EF BF BD, the replacement character.
    MqttPush::HandlePayload(std::string("{\"t\":\"\xED\x95\x9C\xFF\"}"));
    ASSERT_EQ(pushes.Texts.size(), 1u);
    EXPECT_EQ(pushes.Texts[0], "{\"t\":\"\xED\x95\x9C\xEF\xBF\xBD\"}");

    // The exception must not leave HandlePayload; its message is logged together with the text
    // that caused it.
    MqttPush::SetDispatch([](const std::string&) { throw std::runtime_error("no such class"); });
    MqttPush::HandlePayload("{}");
    EXPECT_TRUE(log.HasError("Mqtt Message Handler. Text:{}, Exception:no such class"));
}

TEST(MqttTopics, UserTopicIsThePrefixAndTheDecimalId) {
    EXPECT_EQ(Qorvel::MqttTopics::GetUserTopic(1234), "kt/user/1234");
    // This id is 2^53 + 1, which a double cannot hold; a conversion by way of one would end in
    // 992.
    EXPECT_EQ(Qorvel::MqttTopics::GetUserTopic(9007199254740993LL), "kt/user/9007199254740993");
    EXPECT_EQ(Qorvel::MqttTopics::Notice, "kt/notice");
}

} // namespace

// ---- through the response dispatch ----

namespace {

struct Dispatched {
    std::vector<std::string> Texts;
    std::vector<std::thread::id> Threads;
    bool Probed = false;
};

// The handler registered below captures nothing, so it reaches its record through this function.
// The record outlives a single test and is therefore emptied in SetUp.
Dispatched& Seen() {
    static Dispatched seen;
    return seen;
}

class MqttDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Seen() = {};
        nettest::RegisterTestMessages();
        ReceivePacketHandler::Register_RecvHandlers({[](ReceivePacketHandler::HandlerTable& table) {
            table.Add([](Qorvel::NetTest::LocalResponse::Notice& message) {
                if (Seen().Probed && message.Text == "probe") {
                    return; // a later copy of the subscription probe
                }
                Seen().Texts.push_back(message.Text);
                Seen().Threads.push_back(std::this_thread::get_id());
            });
        }});
    }
    // Registers an empty list, so that later tests of the process do not run with this handler.
    void TearDown() override { ReceivePacketHandler::Register_RecvHandlers({}); }

    // The text is inserted as it is, so it must not contain quotes or other characters that JSON
    // escapes.
    static std::string Notice(const std::string& text) {
        return R"({"Id":"Qorvel.NetTest.LocalResponse.Notice","ResultCode":"Success","Text":")" + text + "\"}";
    }

    testsupport::LogCapture log;
    engine::Engine eng;
    testsupport::FakeGameServerWithBroker server;
};

TEST_F(MqttDispatchTest, APushIsDispatchedToItsHandlerOnTheMainThread) {
    MqttClient* client = MakeMqttClient(server.Broker().Port());
    ReceivePacketHandler::Register_Mqtt(*client, 1234);
    client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return client->mqttClientConnected.load(); }));
    bool seen = false;
    for (int i = 0; i < 50 && !seen; ++i) {
        server.Publish("kt/user/1234", Notice("probe"));
        seen = PumpUntil([] { return !Seen().Texts.empty(); }, 0.2);
    }
    ASSERT_TRUE(seen);
    // The reset also turns Probed back to false, so the flag has to be set after it.
    Seen() = {};
    Seen().Probed = true;

    server.Publish("kt/notice", R"({"Id":"Qorvel.LocalResponse.NoSuchNotice","ResultCode":"Success"})");
    server.Publish("kt/user/1234", Notice("hello"));
    // Published after the class without a handler: that one was dispatched first.
    ASSERT_TRUE(PumpUntil([] { return !Seen().Texts.empty(); }));

    EXPECT_EQ(Seen().Texts, std::vector<std::string>{"hello"});
    EXPECT_EQ(Seen().Threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    // The class without a handler is the dispatcher's to report; nothing else happens.
    EXPECT_EQ(log.CountErrors("Not Found Protocol Handler"), 1);
    // A class without a handler is no exception in the push path, so the push handler has nothing
    // to log.
    EXPECT_FALSE(log.HasError("Mqtt Message Handler"));
}

} // namespace

namespace {

TEST(MqttClientInstance, SigningInWithoutAPlacedClientMakesOneOnItsOwnObject) {
    testsupport::LogCapture log;
    engine::Engine eng;
    // This overload gets no client and has to find or make one. The second call must reuse the
    // first one's object and move it from user 55 to 56.
    ReceivePacketHandler::Register_Mqtt(55);
    ReceivePacketHandler::Register_Mqtt(56);

    const std::vector<MqttClient*> clients = eng.FindObjectsOfType<MqttClient>(true);
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0]->Owner()->Name(), "MqttClientContainer");
    EXPECT_EQ(clients[0]->brokerPort, 1883);
    EXPECT_EQ(clients[0]->_topics.count("kt/user/55"), 0u);
    EXPECT_EQ(clients[0]->_topics.count("kt/user/56"), 1u);
    EXPECT_EQ(clients[0]->_topics.count("kt/notice"), 1u);
}

} // namespace
