#pragma once
// The game's push channel: one client per process on the scene object "MqttClientContainer", holding every
// topic it wants with the handlers of each. Topics given before a connection exists wait here and are
// subscribed as soon as one is made. A failed attempt, a requested disconnect and a lost connection each try
// again 3 s later; a publish without a connection tries 1 s later.

#include "app/BuildSetting.h"
#include "net/MqttConnectionClient.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class MqttClient : public MqttConnectionClient {
public:
    using Handler = std::function<void(const std::string& payload)>;

    // Where a build environment's channel connects. "Local": the loopback host on 1883 without TLS; "Live" (and
    // "Review"), "QA" and "Dev": their brokers over TLS on 8883. Configuration replaces each part through the
    // environment variables QORVEL_MQTT_BROKER_<ENV> ("host:port"), QORVEL_MQTT_TLS_<ENV> ("1" or "0"),
    // QORVEL_MQTT_USER_<ENV> and QORVEL_MQTT_PASSWORD_<ENV>, <ENV> being LIVE, QA, DEV or LOCAL.
    struct BrokerSettings {
        std::string Address;
        int Port = 1883;
        bool Encrypted = false;
        std::string UserName;
        std::string Password;
    };
    static BrokerSettings BrokerFor(std::string_view buildVersion = BuildSetting::buildVersion);

    static constexpr const char* ContainerName = "MqttClientContainer";
    static constexpr double RetryAfterFailure = 3.0;
    static constexpr double RetryAfterPublish = 1.0;

    // Every topic the client wants, with the handlers called with the payload of each message on it.
    std::map<std::string, std::vector<Handler>> _topics;
    // A reconnection attempt is under way.
    bool tryConnect = false;
    // The user topic the push dispatch listens on (MqttPush::Register); empty before the first sign-in.
    std::string registeredUserTopic;
    // The running client's channel: Register_Mqtt connects it after each sign-in when it is down.
    bool connectAfterSignIn = false;

    // The client found among the scene objects, else a new one on a new "MqttClientContainer" kept across
    // scene loads (with the default settings).
    static MqttClient* Instance();

    // Adds the handler to each topic and, with the connection up, subscribes them at QoS 1.
    void Subscribe(const std::vector<std::string>& topics, Handler handler);
    // Forgets the topics and, with the connection up, unsubscribes them.
    void Unsubscribe(const std::vector<std::string>& topics);
    // With the connection up: publishes the text at QoS 1, not retained. Otherwise logs
    // "Mqtt Client Not Connected!" and tries to connect 1 s later; the text is not kept.
    void Publish(const std::string& topic, const std::string& text);
    // Nothing while connected or while an attempt is under way; otherwise connects.
    void TryConnect();
    // The running client's set-up: the broker's settings, each kind of failure logged once, and a connection
    // after every sign-in.
    void Configure(const BrokerSettings& settings);

protected:
    void OnConnected() override;
    void OnConnectionFailed(const std::string& error) override;
    void SubscribeTopics() override;
    void UnsubscribeTopics() override;
    void DecodeMessage(const std::string& topic, const std::string& payload) override;
    void OnDisconnected() override;
    void OnConnectionLost() override;

private:
    engine::Routine CoTryConnectAfter(double seconds);
    void SubscribeWithBroker(const std::string& topic);
};
