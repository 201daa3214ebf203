#include "net/MqttClient.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <mosquitto.h>

#include <fmt/format.h>

namespace {

const engine::Logger MqttLog{"mqtt"};
constexpr int kQos = 1;

} // namespace

MqttClient* MqttClient::Instance() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (!current) {
        return nullptr;
    }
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
    if (mqttClientConnected || tryConnect) {
        return;
    }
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
    MqttConnectionClient::OnConnectionFailed(error);
    tryConnect = false;
    StartRoutine(CoTryConnectAfter(RetryAfterFailure));
}

void MqttClient::SubscribeTopics() {
    if (_topics.empty() || !client) {
        return;
    }
    for (const auto& [topic, handlers] : _topics) {
        SubscribeWithBroker(topic);
    }
}

void MqttClient::UnsubscribeTopics() {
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
