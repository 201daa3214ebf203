#pragma once
// Stand-in for the cloud-messaging service: topic subscription and the token-received and message-received
// events. The service may report from any thread (ReportToken, ReportMessage); handlers always run on the
// main thread, in a later frame. Adding the same handler key twice replaces it, so a set-up that runs again
// at each start has the same effect as running once.
//
// Scripts (Book()): "SubscribeAsync" (Fail or Cancel: the subscription fails). Main thread only, apart from
// the two Report calls.

#include "platform/Scripted.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class CloudMessaging {
public:
    using Handler = std::function<void(const std::string& text)>;

    static ScriptBook& Book();
    static engine::Task<void> SubscribeAsync(std::string topic);
    static const std::vector<std::string>& Topics();
    static void SetTokenReceived(std::string key, Handler handler);
    static void SetMessageReceived(std::string key, Handler handler);
    static int TokenHandlerCount();
    static int MessageHandlerCount();

    // The service reporting a token or a message; safe from any thread.
    static void ReportToken(std::string token);
    static void ReportMessage(std::string text);
    static void ResetForTest();
};

} // namespace platform
