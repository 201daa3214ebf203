/*
 * Adds topics, handlers and automatic reconnection to the MQTT connection of the base class. The
 * topic map is the lasting record of what is wanted: Subscribe and Unsubscribe change it at any
 * time, and SubscribeTopics replays it to the broker after a connection is made. Failures,
 * disconnects and losses start a delayed routine that ends in TryConnect, where the tryConnect
 * flag folds overlapping retries into one attempt. Received messages come back through
 * DecodeMessage, which hands the payload to the topic's handlers.
 */
#include "net/MqttClient.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <mosquitto.h>

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

const engine::Logger MqttLog{"mqtt"};
constexpr int kQos = 1;
constexpr int kPlainPort = 1883;
constexpr int kTlsPort = 8883;

// The environment a build version connects to, as the document servers group them.
std::string_view BrokerEnvironment(std::string_view buildVersion) {
    if (buildVersion == "Live" || buildVersion == "Review") {
        return "LIVE";
    }
    if (buildVersion == "QA") {
        return "QA";
    }
    if (buildVersion == "Dev") {
        return "DEV";
    }
    return "LOCAL";
}

const char* Variable(std::string_view part, std::string_view environment) {
    const std::string name = fmt::format("QORVEL_MQTT_{}_{}", part, environment);
    const char* value = std::getenv(name.c_str());
    // A variable that is set but empty counts as unset, so it cannot blank out a default.
    return value && *value ? value : nullptr;
}

} // namespace

MqttClient::BrokerSettings MqttClient::BrokerFor(std::string_view buildVersion) {
    const std::string_view environment = BrokerEnvironment(buildVersion);
    BrokerSettings settings;
    if (environment == "LOCAL") {
        settings.Address = "127.0.0.1";
        settings.Port = kPlainPort;
    } else {
        // Placeholders; the real hosts come from configuration.
        std::string host(environment);
        for (char& c : host) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        settings.Address = "mqtt." + host + ".qorvel.invalid";
        settings.Port = kTlsPort;
        settings.Encrypted = true;
    }
    if (const char* broker = Variable("BROKER", environment)) {
        const std::string_view text(broker);
        // The last colon parts host from port. With "broker:1884" the address becomes "broker" and
        // the port 1884.
        const std::size_t colon = text.rfind(':');
        int port = 0;
        const char* portEnd = text.data() + text.size();
        // The number must reach the end of the text, so "broker:1884x" is refused. An empty or
        // overflowing port leaves the variable at 0 and fails the range check. On refusal the
        // default address and port stay.
        if (colon != std::string_view::npos && std::from_chars(text.data() + colon + 1, portEnd, port).ptr == portEnd &&
            port > 0 && port <= 65535) {
            settings.Address = std::string(text.substr(0, colon));
            settings.Port = port;
        } else {
            MqttLog.Warning(fmt::format("QORVEL_MQTT_BROKER_{} is not host:port: \"{}\"", environment, text));
        }
    }
    if (const char* tls = Variable("TLS", environment)) {
        // A value other than "1" turns TLS off. The port is not adjusted to match, so the broker
        // variable has to name the right one.
        settings.Encrypted = std::string_view(tls) == "1";
    }
    if (const char* user = Variable("USER", environment)) {
        settings.UserName = user;
    }
    if (const char* password = Variable("PASSWORD", environment)) {
        settings.Password = password;
    }
    return settings;
}

void MqttClient::Configure(const BrokerSettings& settings) {
    brokerAddress = settings.Address;
    brokerPort = settings.Port;
    isEncrypted = settings.Encrypted;
    mqttUserName = settings.UserName;
    mqttPassword = settings.Password;
    // Retries come every few seconds while a broker is away; without this, each would write its
    // failure line again.
    reportFailuresOnce = true;
    connectAfterSignIn = true;
}

MqttClient* MqttClient::Instance() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (!current) {
        return nullptr;
    }
    // A client already placed in the scene comes first, so a second connection is not made beside
    // it.
    std::vector<MqttClient*> placed = current->FindObjectsOfType<MqttClient>(true);
    if (!placed.empty()) {
        return placed.front();
    }
    engine::SceneObject* holder = engine::SceneObject::Create(ContainerName);
    auto* made = holder->AddComponent<MqttClient>();
    holder->KeepAcrossLoads();
    return made;
}

void MqttClient::Subscribe(const std::vector<std::string>& topics, Handler handler) {
    // Recorded before the broker is asked, so topics given while offline are sent by
    // SubscribeTopics later. Repeating a topic adds another handler and keeps the earlier ones.
    for (const std::string& topic : topics) {
        _topics[topic].push_back(handler);
    }
    if (mqttClientConnected && client) {
        for (const std::string& topic : topics) {
            SubscribeWithBroker(topic);
        }
    }
}

void MqttClient::Unsubscribe(const std::vector<std::string>& topics) {
    for (const std::string& topic : topics) {
        // Drops all handlers of the topic, including those that other callers added.
        _topics.erase(topic);
    }
    if (mqttClientConnected && client) {
        for (const std::string& topic : topics) {
            if (const int rc = client->Unsubscribe(topic); rc != MOSQ_ERR_SUCCESS) {
                MqttLog.Warning(fmt::format("Unsubscribe {} failed: {}", topic, mosquitto_strerror(rc)));
            }
        }
    }
}

void MqttClient::SubscribeWithBroker(const std::string& topic) {
    if (const int rc = client->Subscribe(topic, kQos); rc != MOSQ_ERR_SUCCESS) {
        MqttLog.Warning(fmt::format("Subscribe {} failed: {}", topic, mosquitto_strerror(rc)));
    }
}

void MqttClient::Publish(const std::string& topic, const std::string& text) {
    if (mqttClientConnected && client) {
        if (const int rc = client->Publish(topic, text, kQos, false); rc != MOSQ_ERR_SUCCESS) {
            MqttLog.Error(fmt::format("Publish on {} failed: {}", topic, mosquitto_strerror(rc)));
        }
        return;
    }
    MqttLog.Error("Mqtt Client Not Connected!");
    StartRoutine(CoTryConnectAfter(RetryAfterPublish));
}

void MqttClient::TryConnect() {
    // Several delayed retries may be pending at once, for example after a failed publish and a
    // lost connection. The first to wake starts the attempt and the others return here.
    if (mqttClientConnected || tryConnect) {
        return;
    }
    // Set before Connect, because the attempt runs as a routine and ends later. OnConnected and
    // OnConnectionFailed clear it.
    tryConnect = true;
    Connect();
}

engine::Routine MqttClient::CoTryConnectAfter(double seconds) {
    co_await engine::WaitSecondsRealtime(seconds);
    TryConnect();
}

void MqttClient::OnConnected() {
    MqttConnectionClient::OnConnected();
    tryConnect = false;
}

void MqttClient::OnConnectionFailed(const std::string& error) {
    // The base announces the failure while tryConnect is still set, so a listener that calls
    // TryConnect at once has no effect and the retry keeps its delay.
    MqttConnectionClient::OnConnectionFailed(error);
    tryConnect = false;
    StartRoutine(CoTryConnectAfter(RetryAfterFailure));
}

void MqttClient::SubscribeTopics() {
    if (_topics.empty() || !client) {
        return;
    }
    // Each connection starts a clean session under a new client id, so the broker remembers no
    // earlier subscriptions and needs the full list again.
    for (const auto& [topic, handlers] : _topics) {
        SubscribeWithBroker(topic);
    }
}

void MqttClient::UnsubscribeTopics() {
    // Tests the client and not mqttClientConnected, because CloseConnection has already cleared
    // that flag when it calls this.
    if (_topics.empty() || !client) {
        return;
    }
    for (const auto& [topic, handlers] : _topics) {
        client->Unsubscribe(topic);
    }
}

void MqttClient::DecodeMessage(const std::string& topic, const std::string& payload) {
    MqttLog.Info(fmt::format("Message received on topic: {}", topic));
    auto it = _topics.find(topic);
    if (it == _topics.end()) {
        return;
    }
    // A handler may change the topics: call a copy of the list.
    const std::vector<Handler> handlers = it->second;
    for (const Handler& handler : handlers) {
        // A handler that throws ends the round for this message; ProcessMqttEvents catches
        // standard exceptions and goes on with the next message.
        handler(payload);
    }
}

void MqttClient::OnDisconnected() {
    MqttConnectionClient::OnDisconnected();
    StartRoutine(CoTryConnectAfter(RetryAfterFailure));
}

void MqttClient::OnConnectionLost() {
    MqttConnectionClient::OnConnectionLost();
    StartRoutine(CoTryConnectAfter(RetryAfterFailure));
}
