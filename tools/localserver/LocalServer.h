#pragma once
// The scripted game server of the "Local" build: the fake game server of the tests on a fixed port of
// 127.0.0.1, answering every request from a scenario file and logging each one as a line of JSON.
//
// A scenario is a JSON object:
//   "userId"   the player's id when a request names none (header "x-authorized-user-id")
//   "replies"  path (without the leading "/") -> the reply, sent with status 200; a list of replies is answered
//              in order, one per request of that player on that path, the last one repeated
//   "profile"  the player's profile, which a reply names as "$profile"
//   "users"    optional: user id (as text) -> {"profile": keys that replace the profile's, "replies": paths that
//              replace or add to the replies} for that player only
//   "pushes"   optional: a list of messages published through the broker (--broker), each
//              {"after": path} (once the server has answered that path) or {"seconds": N} (N seconds after the
//              player's "auth/authenticate"), with "topic": "user" (kt/user/<id>), "notice" (kt/notice) or a
//              topic of its own, and "message": the envelope
// In a reply or a pushed message, a text value may name:
//   "$now", "$now+N", "$now-N"  the present UTC date-time, N seconds later or earlier ("YYYY-MM-DDTHH:MM:SS")
//   "$userId"                  the request's user id (a number when it is the whole text)
//   "$profile"                 the profile (whole text only)
//   "$body.Key", "$body.Key.Sub"  that value of the request's JSON body (its own JSON type when it is the whole
//                              text); a key the body lacks stays as written and the log line says so
// A path without a reply is answered with the game's refusal: a batch envelope whose result code is "Fail" and
// whose error text says "no scripted reply", which the client shows as a refusal and then goes on.
//
// Each log line: {"seq": n, "method": ..., "path": ..., "headers": {...}, "body": ...} with the headers
// "content-type", "x-authorized-user-id" and "authorization" (the token itself never written), and the body as
// JSON (credential keys masked) or as text; "note" says what the reply could not be made of. Each push writes
// {"push": topic, "sent": true/false} with "why" when it was not sent for a reason not written before.

#include "support/FakeGameServer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace localserver {

class PushSender;

struct LocalServerOptions {
    int BrokerPort = 0;                // the broker on 127.0.0.1 that pushes go through; 0: none
    std::function<std::int64_t()> Now; // seconds since the epoch, UTC; empty: the system clock
};

class LocalServer {
public:
    using LineWriter = std::function<void(const std::string& line)>;
    using Clock = std::function<std::int64_t()>;
    using Options = LocalServerOptions;

    // What a value is filled with.
    struct Context {
        std::int64_t UserId = 0;
        std::int64_t Now = 0;
        nlohmann::ordered_json Body; // the request's JSON body; null when it has none
    };

    // Listens on `port` (0: a free one); throws when the port cannot be had.
    LocalServer(nlohmann::ordered_json scenario, int port, LineWriter writeLine, Options options = {});
    ~LocalServer();

    int Port() const { return _server.Port(); }
    std::string BaseUrl() const { return _server.BaseUrl(); }

    // The scenario as the player `userId` sees it: its "users" entry laid over the profile and the replies.
    static nlohmann::ordered_json ForUser(const nlohmann::ordered_json& scenario, std::int64_t userId);
    // Reads a scenario file; throws with the file, the reason and where in the file when it is missing, not JSON
    // or not a scenario.
    static nlohmann::ordered_json LoadScenario(const std::filesystem::path& file);
    // The reason a parsed value is no scenario, with its place as a JSON pointer; empty when it is one.
    static std::string ScenarioError(const nlohmann::ordered_json& scenario);
    // The reply of a scenario for a path after `answered` earlier answers of it, "$…" values filled (each one
    // that could not be filled added to `notes`); null when the scenario has none.
    static nlohmann::ordered_json ReplyFor(const nlohmann::ordered_json& scenario, std::string_view path,
                                           std::size_t answered, const Context& context,
                                           std::vector<std::string>& notes);
    // A scripted value with its "$…" texts filled.
    static nlohmann::ordered_json Fill(const nlohmann::ordered_json& value, const nlohmann::ordered_json& scenario,
                                       const Context& context, std::vector<std::string>& notes);
    // The answer to a path without a reply.
    static nlohmann::ordered_json Refusal(std::string_view path);
    // The log line of one request.
    static std::string LogLine(std::int64_t seq, const testsupport::LoopbackHttpServer::Request& request);
    // Epoch seconds as "YYYY-MM-DDTHH:MM:SS" (UTC).
    static std::string DateTimeText(std::int64_t seconds);
    // The present UTC date-time as "YYYY-MM-DDTHH:MM:SS".
    static std::string NowText();

private:
    testsupport::LoopbackHttpServer::Reply Answer(const testsupport::LoopbackHttpServer::Request& request);
    void SchedulePushes(const nlohmann::ordered_json& scenario, std::string_view path, const Context& context);
    void WriteLine(const std::string& line);

    nlohmann::ordered_json _scenario;
    LineWriter _writeLine;
    Clock _now;
    std::mutex _mutex;
    std::int64_t _seq = 0;
    // Answers so far per player and path ("<id> <path>"), for lists of replies.
    std::map<std::string, std::size_t> _answered;
    std::unique_ptr<PushSender> _pushes;
    testsupport::FakeGameServer _server;
};

} // namespace localserver
