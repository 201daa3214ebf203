#pragma once
// The scripted game server of the "Local" build: the fake game server of the tests on a fixed port of
// 127.0.0.1, answering every request from a scenario file and logging each one as a line of JSON.
//
// A scenario is a JSON object:
//   "userId"   the player's id when a request names none (header "x-authorized-user-id")
//   "replies"  path (without the leading "/") -> the JSON text of the reply, sent with status 200
//   "profile"  the player's profile, which a reply names as "$profile"
//   "users"    optional: user id (as text) -> {"profile": keys that replace the profile's, "replies": paths that
//              replace or add to the replies} for that player only
// In a reply, the text "$now" becomes the present UTC date-time, "$userId" the request's user id (as a number
// when it is the whole text), "$profile" the profile. A path without a reply is answered with 404.
//
// Each log line: {"seq": n, "method": ..., "path": ..., "headers": {...}, "body": ...} with the headers
// "content-type", "x-authorized-user-id" and "authorization" (the token itself never written), and the body as
// JSON (credential keys masked) or as text.

#include "support/FakeGameServer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace localserver {

class LocalServer {
public:
    using LineWriter = std::function<void(const std::string& line)>;

    // Listens on `port` (0: a free one); throws when the port cannot be had.
    LocalServer(nlohmann::ordered_json scenario, int port, LineWriter writeLine);

    int Port() const { return _server.Port(); }
    std::string BaseUrl() const { return _server.BaseUrl(); }

    // The scenario as the player `userId` sees it: its "users" entry laid over the profile and the replies.
    static nlohmann::ordered_json ForUser(const nlohmann::ordered_json& scenario, std::int64_t userId);
    // Reads a scenario file; throws with the reason when it is missing or not a scenario.
    static nlohmann::ordered_json LoadScenario(const std::filesystem::path& file);
    // The reply of a scenario for a path and user id, "$…" values filled; null when the scenario has none.
    static nlohmann::ordered_json ReplyFor(const nlohmann::ordered_json& scenario, std::string_view path,
                                           std::int64_t userId, const std::string& now);
    // The log line of one request.
    static std::string LogLine(std::int64_t seq, const testsupport::LoopbackHttpServer::Request& request);
    // The present UTC date-time as "YYYY-MM-DDTHH:MM:SS".
    static std::string NowText();

private:
    testsupport::LoopbackHttpServer::Reply Answer(const testsupport::LoopbackHttpServer::Request& request);

    nlohmann::ordered_json _scenario;
    LineWriter _writeLine;
    std::mutex _mutex;
    std::int64_t _seq = 0;
    testsupport::FakeGameServer _server;
};

} // namespace localserver
