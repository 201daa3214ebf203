#pragma once
// What the client's request queue has put on the wire to the fake game server, read from the line it logs as
// each exchange goes out ("Request URl : <url> "). That line is written on the main thread, so it says at once
// what was sent; the server's own records only catch up once the transfers on their threads have arrived.
// For the tests of layers that have the request queue (net and above).

#include "net/NetworkManager.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace testsupport {

// The paths (as FakeGameServer::Count takes them) of the requests sent to `server` so far, with how often each.
inline std::map<std::string, int> SentRequests(const LogCapture& log, const FakeGameServer& server) {
    const std::string prefix = "Request URl : " + server.BaseUrl();
    std::map<std::string, int> sent;
    for (const engine::LogMessage& line : log.Lines()) {
        if (line.Level != engine::LogLevel::Info || !line.Text.starts_with(prefix)) {
            continue;
        }
        std::string path = line.Text.substr(prefix.size());
        path = path.substr(0, path.find_first_of("? "));
        ++sent[path];
    }
    return sent;
}

// How many requests to `path` the client has sent to `server` so far.
inline int SentCount(const LogCapture& log, const FakeGameServer& server, std::string_view path) {
    const std::map<std::string, int> sent = SentRequests(log, server);
    const auto found = sent.find(std::string(path.starts_with('/') ? path.substr(1) : path));
    return found == sent.end() ? 0 : found->second;
}

// Frames of `step` until the server has received every request the client has sent it so far: from then on,
// what the server counts is what the client sent, and no late delivery changes it.
[[nodiscard]] inline ::testing::AssertionResult ServerHasAllSent(const LogCapture& log, const FakeGameServer& server,
                                                                 float step = 0.0f) {
    const std::map<std::string, int> sent = SentRequests(log, server);
    return WaitUntil(
        [&] {
            for (const auto& [path, count] : sent) {
                if (server.Count(path) < count) {
                    return false;
                }
            }
            return true;
        },
        "the fake server to receive every request the client sent", step);
}

// Frames of no engine time until the request queue has handled every reply or waits for one the server holds,
// and the server has every request sent so far: what a test reads next no longer depends on the threads.
[[nodiscard]] inline ::testing::AssertionResult SettleExchanges(const LogCapture& log, const FakeGameServer& server) {
    ::testing::AssertionResult settled = WaitUntil(
        [&] {
            NetworkManager* network = NetworkManager::Instance();
            return !network || (network->QueuedCount() == 0 && !network->IsProgress()) || server.HeldCount() > 0;
        },
        "the request queue to finish its exchanges", 0.0f);
    return settled ? ServerHasAllSent(log, server) : settled;
}

} // namespace testsupport
