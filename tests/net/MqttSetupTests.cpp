// The running client's push channel as the start-up sets it up: the broker of the build environment from
// configuration, a connection after the sign-in, and a broker that is away costing one line, not one per retry.

#include "net/MqttClient.h"

#include "net/MqttPush.h"
#include "net/MqttTestSupport.h"
#include "support/LogCapture.h"
#include "support/MosquittoBroker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using nettest::MakeMqttClient;
using nettest::PumpUntil;
using nettest::PushRecorder;

namespace {

// Sets (or, with nothing, unsets) an environment variable for the length of a test and restores it.
class ScopedVariable {
public:
    ScopedVariable(std::string name, std::optional<std::string> value) : _name(std::move(name)) {
        // The old value is copied into a string before Set runs, because changing the environment
        // can invalidate the pointer from getenv.
        if (const char* old = std::getenv(_name.c_str())) {
            _old = old;
        }
        Set(value);
    }
    // A variable that did not exist before has no old value, and Set then removes it instead of
    // leaving it empty.
    ~ScopedVariable() { Set(_old); }
    // A copy would restore the variable a second time, possibly while another object has set it
    // anew.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(_name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(_name.c_str());
        }
    }
    std::string _name;
    std::optional<std::string> _old;
};

// Every variable the settings read, for the environments of the cases.
std::vector<std::string> VariableNames() {
    // Four parts times four environments give 16 names, such as QORVEL_MQTT_TLS_QA. Review has
    // none of its own, as it shares those of LIVE.
    std::vector<std::string> names;
    for (const char* part : {"BROKER", "TLS", "USER", "PASSWORD"}) {
        for (const char* environment : {"LIVE", "QA", "DEV", "LOCAL"}) {
            names.push_back(std::string("QORVEL_MQTT_") + part + "_" + environment);
        }
    }
    return names;
}

// One row of the table below: a build version, the variables that are set for it, and the settings
// expected from them. Name becomes part of the test's name, so it has to be unique and made of
// letters, digits and underscores.
struct SettingsCase {
    std::string Name;
    std::string BuildVersion;
    std::vector<std::pair<std::string, std::string>> Variables;
    std::string Address;
    int Port;
    bool Encrypted;
    std::string UserName;
    std::string Password;
    bool Warned = false;
};

class MqttBrokerSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(MqttBrokerSettings, ComeFromTheEnvironmentOfTheBuild) {
    testsupport::LogCapture log;
    // Held by pointer because the guards cannot be copied or moved. They live until the end of the
    // test and then put the old environment back.
    std::vector<std::unique_ptr<ScopedVariable>> variables;
    // Goes through all the names, not just the given ones, so that variables of the machine cannot
    // change a result. In the Dev case two are set and the other 14 are removed.
    for (const std::string& name : VariableNames()) {
        std::optional<std::string> value;
        for (const auto& [given, text] : GetParam().Variables) {
            if (given == name) {
                value = text;
            }
        }
        variables.push_back(std::make_unique<ScopedVariable>(name, value));
    }
    const MqttClient::BrokerSettings settings = MqttClient::BrokerFor(GetParam().BuildVersion);
    EXPECT_EQ(settings.Address, GetParam().Address);
    EXPECT_EQ(settings.Port, GetParam().Port);
    EXPECT_EQ(settings.Encrypted, GetParam().Encrypted);
    EXPECT_EQ(settings.UserName, GetParam().UserName);
    EXPECT_EQ(settings.Password, GetParam().Password);
    // Compared in both directions: a well-formed broker text must not cause the warning either.
    EXPECT_EQ(log.HasWarning("is not host:port"), GetParam().Warned);
}

// Without variables a build gets its default broker, with TLS except for Local. A broker text
// replaces address and port together or not at all: host:70000 exceeds the highest port, 65535, so
// even the address stays 127.0.0.1. The TLS variable overrides the default both ways, with 1 for
// Local and 0 for QA.
INSTANTIATE_TEST_SUITE_P(
    Environments, MqttBrokerSettings,
    ::testing::Values(
        SettingsCase{"LocalIsTheLoopbackBrokerInPlainText", "Local", {}, "127.0.0.1", 1883, false, "", ""},
        SettingsCase{"LiveGoesOverTls", "Live", {}, "mqtt.live.qorvel.invalid", 8883, true, "", ""},
        SettingsCase{"ReviewSharesLive",
                     "Review",
                     {{"QORVEL_MQTT_BROKER_LIVE", "push.example.net:9883"}},
                     "push.example.net",
                     9883,
                     true,
                     "",
                     ""},
        SettingsCase{"DevTakesOnlyItsOwnVariables",
                     "Dev",
                     {{"QORVEL_MQTT_BROKER_QA", "qa.example.net:1"}, {"QORVEL_MQTT_USER_DEV", "dev-user"}},
                     "mqtt.dev.qorvel.invalid",
                     8883,
                     true,
                     "dev-user",
                     ""},
        SettingsCase{"LocalFromTheRunScript",
                     "Local",
                     {{"QORVEL_MQTT_BROKER_LOCAL", "127.0.0.1:40123"},
                      {"QORVEL_MQTT_USER_LOCAL", "player"},
                      {"QORVEL_MQTT_PASSWORD_LOCAL", "pw"},
                      {"QORVEL_MQTT_TLS_LOCAL", "1"}},
                     "127.0.0.1",
                     40123,
                     true,
                     "player",
                     "pw"},
        SettingsCase{
            "QaWithTlsSwitchedOff", "QA", {{"QORVEL_MQTT_TLS_QA", "0"}}, "mqtt.qa.qorvel.invalid", 8883, false, "", ""},
        SettingsCase{"ABrokerTextWithoutAPortKeepsTheDefaultAndWarns",
                     "Local",
                     {{"QORVEL_MQTT_BROKER_LOCAL", "127.0.0.1"}},
                     "127.0.0.1",
                     1883,
                     false,
                     "",
                     "",
                     true},
        SettingsCase{"APortOutOfRangeKeepsTheDefaultAndWarns",
                     "Local",
                     {{"QORVEL_MQTT_BROKER_LOCAL", "host:70000"}},
                     "127.0.0.1",
                     1883,
                     false,
                     "",
                     "",
                     true}),
    [](const auto& info) { return info.param.Name; });

class MqttSetupTest : public ::testing::Test {
protected:
    testsupport::LogCapture log;
    engine::Engine eng;
};

TEST_F(MqttSetupTest, ABrokerAwayIsRetriedWithOneLinePerKindOfFailure) {
    int port = 0;
    {
        testsupport::MosquittoBroker gone; // a port that was free a moment ago and is closed now
        port = gone.Port();
    }
    MqttClient* client = MakeMqttClient(port);
    // A configured client reports differently from one that is just made and connected: repeated
    // failures are not logged again, and the first one is a warning instead of an error.
    client->Configure({.Address = "127.0.0.1", .Port = port, .Encrypted = false, .UserName = {}, .Password = {}});
    int failures = 0;
    // The failures are counted by the event, since the log is expected to stay silent after the
    // first one.
    client->ConnectionFailed.AddListener([&] { ++failures; });
    testsupport::RunFrames(30);
    EXPECT_FALSE(client->IsConnecting()) << "nothing before the sign-in";

    // There is no call to Connect: the sign-in itself starts the connection, on the client that is
    // already in the engine.
    ReceivePacketHandler::Register_Mqtt(1001);
    ASSERT_TRUE(PumpUntil([&] { return failures >= 4; }, 30));

    const std::string refused = "Failed to connect to 127.0.0.1:" + std::to_string(port);
    // Four failures or more lie behind these counts, so one line for the refusal and one for the
    // attempt show that the retries stay quiet.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, refused), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Connecting to broker on"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Connection failed."), 0);
    EXPECT_EQ(log.CountErrors(), 0) << "the client stays usable without a broker";
    EXPECT_FALSE(client->mqttClientConnected);
    // The topic stays registered through the failures, ready to be subscribed once a broker
    // answers.
    EXPECT_EQ(client->_topics.count("kt/user/1001"), 1u);
}

TEST_F(MqttSetupTest, TheConfiguredChannelConnectsAfterTheSignInAndNeverLogsItsCredentials) {
    testsupport::MosquittoBroker broker({.UserName = "local-player", .Password = "s3cret-Pass"});
    // The variables have to be in place before BrokerFor reads them. The port is the one the test
    // broker was given, hence the text put together here.
    ScopedVariable address("QORVEL_MQTT_BROKER_LOCAL", "127.0.0.1:" + std::to_string(broker.Port()));
    // Removed rather than set to 0, so that Local falls back to its default of plain text, which
    // this broker speaks.
    ScopedVariable tls("QORVEL_MQTT_TLS_LOCAL", std::nullopt);
    ScopedVariable user("QORVEL_MQTT_USER_LOCAL", "local-player");
    ScopedVariable password("QORVEL_MQTT_PASSWORD_LOCAL", "s3cret-Pass");
    nettest::TimedLog timed;
    PushRecorder pushes;
    // Port 1 is replaced by Configure before the first attempt.
    MqttClient* client = MakeMqttClient(1);
    client->Configure(MqttClient::BrokerFor("Local"));
    // Time for a connection to come up, if configuring alone were enough to start one.
    testsupport::RunFrames(60);
    EXPECT_FALSE(client->mqttClientConnected) << "not before the sign-in";

    ReceivePacketHandler::Register_Mqtt(1001);
    ASSERT_TRUE(PumpUntil([&] { return client->mqttClientConnected.load(); })) << broker.LogText();
    // The subscriptions are acknowledged after the connection: publish until one arrives.
    bool seen = false;
    for (int i = 0; i < 50 && !seen; ++i) {
        broker.Publish("kt/user/1001", R"({"Id":"probe"})");
        seen = PumpUntil([&] { return !pushes.Texts.empty(); }, 0.2);
    }
    ASSERT_TRUE(seen) << broker.LogText();
    pushes.Texts.clear();
    broker.Publish("kt/notice", R"({"Id":"Qorvel.LocalResponse.NtfNotice"})");
    // Waits for the exact text and not for the first arrival, because late copies of the probe can
    // still come in.
    ASSERT_TRUE(PumpUntil([&] { return pushes.Count(R"({"Id":"Qorvel.LocalResponse.NtfNotice"})") == 1; }));

    // The same user again, followed by some frames in which a dropped connection would show.
    ReceivePacketHandler::Register_Mqtt(1001);
    testsupport::RunFrames(60);
    EXPECT_TRUE(client->mqttClientConnected) << "a second sign-in keeps the connection";
    EXPECT_FALSE(timed.AnyContains("s3cret-Pass"));
    EXPECT_TRUE(log.HasInfo("Connected to 127.0.0.1:" + std::to_string(broker.Port())));
}

} // namespace
