#pragma once
// What the push channel does with a pushed message: the UTF-8 text of its payload is decoded as an envelope
// and dispatched like a reply (ReceivePacketHandler::Receive_LocalPacket), on the main thread.

#include <cstdint>
#include <functional>
#include <string>

class MqttClient;

namespace MqttPush {

// Takes the text of a push in place of the envelope dispatch; may throw.
using Dispatch = std::function<void(const std::string& text)>;

// Replaces the envelope dispatch (tools and tests that look at the raw texts); empty goes back to it.
void SetDispatch(Dispatch dispatch);

// The shared handler of the two player topics: decodes the bytes as UTF-8 (a malformed sequence becomes
// U+FFFD) and dispatches the text. A failure is logged as "Mqtt Message Handler. Text:{0}, Exception:{1}"
// and the message is dropped.
void HandlePayload(const std::string& payload);

} // namespace MqttPush

namespace ReceivePacketHandler {

// Subscribes "kt/notice" and the user's topic with the shared push handler. A later call for another user
// drops the earlier user's topic, and a repeated call adds no second handler, so each push is dispatched once
// and only to the account signed in last.
void Register_Mqtt(MqttClient& client, std::int64_t userId);
// The same on the client's push channel (MqttClient::Instance); called after every successful sign-in. A
// configured channel (MqttClient::Configure) that is down is connected then.
void Register_Mqtt(std::int64_t userId);

} // namespace ReceivePacketHandler
