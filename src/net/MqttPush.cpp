/*
 * Routes pushed MQTT payloads into the dispatch that also serves replies. Register_Mqtt gives the
 * client HandlePayload as handler for its topics; HandlePayload passes the text to the dispatch
 * kept by SetDispatch or, without one, to Receive_LocalPacketText. The client's
 * registeredUserTopic carries over from one registration to the next and decides what is
 * subscribed.
 */
#include "net/MqttPush.h"

#include "engine/Log.h"
#include "engine/Utf8.h"
#include "net/MessageJson.h"
#include "net/MqttClient.h"
#include "net/MqttTopics.h"
#include "net/ReceivePacketHandler.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

const engine::Logger MqttLog{"mqtt"};

MqttPush::Dispatch& CurrentDispatch() {
    static MqttPush::Dispatch dispatch;
    return dispatch;
}

} // namespace

namespace MqttPush {

void SetDispatch(Dispatch dispatch) {
    CurrentDispatch() = std::move(dispatch);
}

void HandlePayload(const std::string& payload) {
    const std::string text = engine::utf8::Encode(engine::utf8::Decode(payload));
    try {
        if (const Dispatch& dispatch = CurrentDispatch()) {
            dispatch(text);
            return;
        }
        // Read in one pass into the class its Id names, as a reply text is.
        if (engine::Result<void> dispatched = ReceivePacketHandler::Receive_LocalPacketText(text); !dispatched) {
            // Thrown so that a refused text and a throwing handler end in the same log line below.
            throw std::runtime_error(dispatched.ErrorText());
        }
    } catch (const std::exception& e) {
        MqttLog.Error(fmt::format("Mqtt Message Handler. Text:{}, Exception:{}", text, e.what()));
    }
}

} // namespace MqttPush

namespace ReceivePacketHandler {

void Register_Mqtt(MqttClient& client, std::int64_t userId) {
    const std::string userTopic = Qorvel::MqttTopics::GetUserTopic(userId);
    if (client.registeredUserTopic == userTopic) {
        return;
    }
    // Notice is subscribed only in this branch, when no user was registered yet. Going from user
    // 1234 to 5678 later swaps kt/user/1234 for kt/user/5678 and leaves Notice alone.
    if (client.registeredUserTopic.empty()) {
        client.Subscribe({std::string(Qorvel::MqttTopics::Notice), userTopic}, &MqttPush::HandlePayload);
    } else {
        client.Unsubscribe({client.registeredUserTopic});
        client.Subscribe({userTopic}, &MqttPush::HandlePayload);
    }
    client.registeredUserTopic = userTopic;
}

void Register_Mqtt(std::int64_t userId) {
    if (MqttClient* client = MqttClient::Instance()) {
        Register_Mqtt(*client, userId);
        if (client->connectAfterSignIn && !client->mqttClientConnected && !client->IsConnecting()) {
            client->TryConnect();
        }
    }
}

} // namespace ReceivePacketHandler
