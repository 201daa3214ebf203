// The built local game server as the "Local" client meets it: replies from the scenario, the request log, its
// flags, and its refusals (a taken port, a file that is no scenario); then the scenario language and the pushes
// in-process, with a fixed clock and a real broker.

#include "LocalServer.h"
#include "support/ChildProcess.h"
#include "support/MosquittoBroker.h"
#include "support/Poll.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using testsupport::ReadFileText;

// Expects one JSON value per line and skips blank lines. A line that is not JSON throws, which
// gtest reports as a failure of the running test.
std::vector<Json> JsonLines(const fs::path& file) {
    std::vector<Json> lines;
    std::stringstream in(ReadFileText(file));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(Json::parse(line));
        }
    }
    return lines;
}

// Status stays 0 when the connection failed or the reply was too short to hold a status, so a
// comparison with 200 fails instead of the helper throwing.
struct HttpAnswer {
    int Status = 0;
    std::string Body;
};

// One request over a fresh connection; the server closes it after its reply.
HttpAnswer Send(int port, const std::string& method, const std::string& path, const std::string& body,
                const std::vector<std::string>& headers = {}) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A refused connection is returned as an empty answer and left to the caller's status check.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {};
    }
    // Callers give paths without the leading slash: "mail/get" becomes "GET /mail/get HTTP/1.1".
    // Connection: close matters because the read loop below ends only when the server closes its
    // side or the read fails.
    std::string request = method + " /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const std::string& header : headers) {
        request += header + "\r\n";
    }
    // The length is sent for an empty body as well, so the server can tell that nothing follows
    // the headers.
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it SIGPIPE
    // would end the whole test program.
    [[maybe_unused]] const ssize_t sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    HttpAnswer answer;
    // In "HTTP/1.1 200 OK" the version and its space take characters 0 to 8, so the code is the
    // three characters from 9. The size check keeps substr and stoi away from a truncated reply.
    if (reply.size() > 12) {
        answer.Status = std::stoi(reply.substr(9, 3));
    }
    // The first blank line ends the headers, and the 4 skips its "\r\n\r\n". Without one the body
    // is empty.
    const std::size_t split = reply.find("\r\n\r\n");
    answer.Body = split == std::string::npos ? std::string() : reply.substr(split + 4);
    return answer;
}

// The built local server run with `args`, its output into files of `folder`.
class LocalServerProcess {
public:
    // Starts the process at once. Two servers running side by side need separate folders, because
    // the output file names are fixed.
    LocalServerProcess(const testsupport::TempFolder& folder, std::vector<std::string> args)
        : _out(folder / "server_stdout.txt"), _err(folder / "server_stderr.txt"),
          _process(WithProgram(std::move(args)), _out, _err, testsupport::EnvironmentWith({}, {})) {}

    fs::path Out() const { return _out; }
    fs::path Err() const { return _err; }
    // The port of the "listening on" line, or nothing when the process ended (or took 10 s) first.
    std::optional<int> WaitListening() { return _process.WaitListeningPort(); }
    // Sends SIGTERM and returns the exit code.
    int Stop() { return _process.Stop(); }
    // For a server expected to end by itself, as on a bad flag. Unlike Stop, it is used where the
    // exit code must come from the server's own refusal.
    int Wait() { return _process.Wait(); }

private:
    // The program has to be the first element, so tests pass just the flags.
    static std::vector<std::string> WithProgram(std::vector<std::string> args) {
        args.insert(args.begin(), QORVEL_LOCALSERVER);
        return args;
    }

    // Members are initialised in declaration order, and _process is built from _out and _err.
    // Moving it above them would hand it unconstructed paths.
    fs::path _out;
    fs::path _err;
    testsupport::ChildProcess _process;
};

const std::string kScenario = std::string(QORVEL_SOURCE_DIR) + "/design/LocalServer/lobby_entry.json";

// Runs the requests in a fixed order and then checks the log by position, so adding or moving a
// request shifts the indexes and counts at the end.
TEST(LocalServer, AnswersTheStartChainFromTheScenarioAndLogsEachRequest) {
    testsupport::TempFolder folder;
    const fs::path log = folder / "requests.log";
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The real number is
    // read back from the server's output.
    LocalServerProcess server(folder, {"--port", "0", "--scenario", kScenario, "--log", log.string()});
    const std::optional<int> port = server.WaitListening();
    ASSERT_TRUE(port) << ReadFileText(server.Err());

    // Sends one credential with a value and one that is null, so that the log checks below can
    // tell masking from leaving null alone.
    const HttpAnswer auth = Send(*port, "POST", "auth/authenticate",
                                 R"({"Id":"Qorvel.Authenticate","ProviderId":"test","ProviderUid":"1001",)"
                                 R"("IdToken":null,"FcmToken":"fcm-secret"})",
                                 {"Content-Type: application/json", "x-authorized-user-id: 1001"});
    ASSERT_EQ(auth.Status, 200);
    const Json authReply = Json::parse(auth.Body);
    EXPECT_EQ(authReply["Id"], "Qorvel.LocalResponse.Authenticate");
    EXPECT_EQ(authReply["AccountInfo"]["Id"], 1001);

    // The player here is 4242, not the 1001 of the sign-in. A server that answered from the
    // earlier request would be caught by the UserId check.
    const HttpAnswer start = Send(
        *port, "POST", "outgame/start", R"({"Id":"Qorvel.GameStart","Store":-1})",
        {"Content-Type: application/json", "x-authorized-user-id: 4242", "Authorization: Bearer local-access-token"});
    ASSERT_EQ(start.Status, 200);
    const Json startReply = Json::parse(start.Body);
    EXPECT_EQ(startReply["Id"], "Qorvel.LocalResponse.GameStart");
    EXPECT_EQ(startReply["ResultCode"], "Success");
    EXPECT_EQ(startReply["UserInfo"]["UserId"], 4242) << "the header names the player";
    EXPECT_EQ(startReply["UserInfo"]["NickName"], "Player4242");
    EXPECT_EQ(startReply["UserInfo"]["State"], 10);
    ASSERT_TRUE(startReply["serverTime"].is_string());
    // 19 is the length of a time such as 2026-01-02T03:04:05. This server runs on the real clock,
    // so the shape is checked and not the value.
    EXPECT_EQ(startReply["serverTime"].get<std::string>().size(), 19u) << startReply["serverTime"];
    EXPECT_NE(startReply["serverTime"], "$now");

    for (const char* path : {"mail/get", "mission"}) {
        EXPECT_EQ(Send(*port, "GET", path, "").Status, 200) << path;
    }
    // These are checked for the reply's Id prefix as well as the status, because an unscripted
    // path is also answered with 200.
    for (const char* path : {"multi/get-multiplay-season-info", "craft/get-craft-list", "outgame/battle-pass-refresh",
                             "outgame/move-lobby", "outgame/log-login"}) {
        const HttpAnswer answer = Send(*port, "POST", path, "");
        EXPECT_EQ(answer.Status, 200) << path;
        EXPECT_TRUE(Json::parse(answer.Body)["Id"].get<std::string>().starts_with("Qorvel.LocalResponse.")) << path;
    }
    const HttpAnswer unknown = Send(*port, "POST", "shop/buy", "{}");
    EXPECT_EQ(unknown.Status, 200) << "a refusal the client shows, not a transport failure";
    EXPECT_EQ(Json::parse(unknown.Body)["ResultCode"], "Fail");

    // The server is stopped before its files are read, so no line can still be on its way.
    EXPECT_EQ(server.Stop(), 0) << "SIGTERM stops it cleanly";
    const std::vector<Json> lines = JsonLines(log);
    // Two start requests, two GETs, five POSTs and the unscripted one make 10.
    ASSERT_EQ(lines.size(), 10u) << ReadFileText(log);
    EXPECT_EQ(JsonLines(server.Out()).size(), 10u) << "the same lines on stdout";
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["method"], "POST");
    EXPECT_EQ(lines[0]["path"], "auth/authenticate");
    EXPECT_EQ(lines[0]["headers"]["x-authorized-user-id"], "1001");
    EXPECT_EQ(lines[0]["body"]["ProviderUid"], "1001");
    // The value "fcm-secret" was sent, so the mask replaces a real text, while the null IdToken
    // next to it must stay null.
    EXPECT_EQ(lines[0]["body"]["FcmToken"], "***") << "credentials stay out of the log";
    EXPECT_TRUE(lines[0]["body"]["IdToken"].is_null());
    EXPECT_EQ(lines[1]["path"], "outgame/start");
    EXPECT_EQ(lines[1]["body"]["Store"], -1);
    // The header was sent as "Authorization" and is looked up in lower case. The scheme stays
    // readable and just the token is masked.
    EXPECT_EQ(lines[1]["headers"]["authorization"], "Bearer ***");
    // Searches the raw text of the log, so the token would be found in any field of any line.
    EXPECT_EQ(ReadFileText(log).find("local-access-token"), std::string::npos);
    EXPECT_EQ(lines[2]["method"], "GET");
    EXPECT_EQ(lines[2]["path"], "mail/get");
    EXPECT_EQ(lines[9]["path"], "shop/buy") << "an unscripted path is logged too";
    EXPECT_EQ(lines[9]["note"], "no scripted reply");
    // Index 8 is outgame/log-login, the last scripted request, which must not carry the note of
    // the unscripted one after it.
    EXPECT_FALSE(lines[8].contains("note"));
}

// The first server must still be running while the second starts, which is why it is stopped last.
TEST(LocalServer, ATakenPortIsRefusedWithItsReason) {
    testsupport::TempFolder folder;
    LocalServerProcess first(folder, {"--port", "0", "--scenario", kScenario});
    const std::optional<int> port = first.WaitListening();
    ASSERT_TRUE(port);
    // A folder of its own keeps the second server's output from landing in the files of the first.
    testsupport::TempFolder other;
    LocalServerProcess second(other, {"--port", std::to_string(*port), "--scenario", kScenario});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(ReadFileText(second.Err()).find("bind/listen failed"), std::string::npos) << ReadFileText(second.Err());
    EXPECT_EQ(first.Stop(), 0);
}

// One refused start. Name becomes the end of the test's name, so it must be unique and made of
// letters, digits or underscores. Says is a part of the expected stderr text, not all of it.
struct BadStartCase {
    std::string Name;
    // An argument that begins with "$folder/" is resolved inside the test, because the temp folder
    // does not exist yet when the cases are listed.
    std::vector<std::string> Args;
    int Code;
    std::string Says;
};

class LocalServerBadStart : public ::testing::TestWithParam<BadStartCase> {};

TEST_P(LocalServerBadStart, ExitsWithTheReason) {
    testsupport::TempFolder folder;
    // Every case writes all the files and uses at most one. Each stream is a temporary that is
    // closed at the end of its statement, so the content is on disk before the server starts.
    std::ofstream(folder / "not_a_scenario.json") << R"({"replies": 3})";
    std::ofstream(folder / "not_json.json") << "{\"replies\": {\n  \"a\": {\"Id\": 1,}\n}}";
    std::ofstream(folder / "empty_list.json") << R"({"replies": {"battle/use-skillcard": []}})";
    // The first push is well formed and the second has a text for its seconds, so the message must
    // name index 1: /pushes/1/seconds.
    std::ofstream(folder / "bad_push.json")
        << R"({"replies": {}, "pushes": [{"after": "mail/get", "topic": "user", "message": {}},)"
           R"( {"seconds": "soon", "topic": "user", "message": {}}]})";
    std::ofstream(folder / "bad_user.json") << R"({"replies": {}, "users": {"1002": {"replies": []}}})";
    std::vector<std::string> args = GetParam().Args;
    for (std::string& arg : args) {
        // "$folder/" is 8 characters long: "$folder/none.json" becomes none.json in this test's
        // folder.
        if (arg.starts_with("$folder/")) {
            arg = (folder / arg.substr(8)).string();
        }
    }
    LocalServerProcess server(folder, args);
    EXPECT_EQ(server.Wait(), GetParam().Code);
    EXPECT_NE(ReadFileText(server.Err()).find(GetParam().Says), std::string::npos) << ReadFileText(server.Err());
}

// The expected codes fall into two groups: 2 for a bad command line and 1 for a scenario that
// cannot be read or used. Cases that reach the scenario pass port 0, so a port in use cannot be
// the cause of the failure. 70000 is a number but lies above 65535, the highest port.
INSTANTIATE_TEST_SUITE_P(
    Flags, LocalServerBadStart,
    ::testing::Values(
        BadStartCase{"PortNotANumber", {"--port", "50x"}, 2, "--port needs a number"},
        BadStartCase{"PortTooLarge", {"--port", "70000"}, 2, "--port needs a number"},
        BadStartCase{"UnknownFlag", {"--fast"}, 2, "unknown or incomplete argument --fast"},
        BadStartCase{
            "MissingScenario", {"--port", "0", "--scenario", "$folder/none.json"}, 1, "cannot read the scenario"},
        BadStartCase{"BrokerPortZero", {"--broker", "0"}, 2, "--broker needs a port"},
        BadStartCase{
            "NotAScenario", {"--port", "0", "--scenario", "$folder/not_a_scenario.json"}, 1, "/replies: an object"},
        BadStartCase{"NotJsonNamesLineAndColumn",
                     {"--port", "0", "--scenario", "$folder/not_json.json"},
                     1,
                     "not_json.json: not JSON: [json.exception.parse_error.101] parse error at line 2, column 17"},
        BadStartCase{"EmptyReplyList",
                     {"--port", "0", "--scenario", "$folder/empty_list.json"},
                     1,
                     "/replies/battle/use-skillcard: a list of replies needs at least one"},
        BadStartCase{"PushSecondsNotANumber",
                     {"--port", "0", "--scenario", "$folder/bad_push.json"},
                     1,
                     "/pushes/1/seconds: a number of seconds"},
        BadStartCase{"UserRepliesNotAnObject",
                     {"--port", "0", "--scenario", "$folder/bad_user.json"},
                     1,
                     "/users/1002/replies: an object"}),
    [](const auto& info) { return info.param.Name; });

// The same two paths are asked as 1002 and as 4242 on one server. The differing answers show that
// an entry under the scenario's users changes that player alone.
TEST(LocalServer, APlayerOfTheScenarioUsersGetsItsOwnProfileAndReplies) {
    testsupport::TempFolder folder;
    LocalServerProcess server(folder, {"--port", "0", "--scenario", kScenario, "--log", (folder / "log").string()});
    const std::optional<int> port = server.WaitListening();
    ASSERT_TRUE(port) << ReadFileText(server.Err());
    const std::string start = R"({"Id":"Qorvel.GameStart","Store":-1})";
    const HttpAnswer inRun =
        Send(*port, "POST", "outgame/start", start, {"Content-Type: application/json", "x-authorized-user-id: 1002"});
    ASSERT_EQ(inRun.Status, 200);
    // State 20 is the value of player 1002, and 4242 gets 10 from the same request below.
    EXPECT_EQ(Json::parse(inRun.Body)["UserInfo"]["State"], 20);
    EXPECT_EQ(Json::parse(inRun.Body)["UserInfo"]["UserId"], 1002) << "the rest of the profile stays";
    const HttpAnswer move = Send(*port, "POST", "outgame/move-chapter", "",
                                 {"Content-Type: application/json", "x-authorized-user-id: 1002"});
    ASSERT_EQ(move.Status, 200);
    const Json moveReply = Json::parse(move.Body);
    EXPECT_EQ(moveReply["Id"], "Qorvel.LocalResponse.MoveChapter");
    EXPECT_EQ(moveReply["ChapterInfo"]["StageList"].size(), 10u);

    const HttpAnswer lobby =
        Send(*port, "POST", "outgame/start", start, {"Content-Type: application/json", "x-authorized-user-id: 4242"});
    EXPECT_EQ(Json::parse(lobby.Body)["UserInfo"]["State"], 10);
    const HttpAnswer noRun = Send(*port, "POST", "outgame/move-chapter", "",
                                  {"Content-Type: application/json", "x-authorized-user-id: 4242"});
    // The reply 1002 received for this path must not reach another player, who gets the refusal
    // text instead.
    EXPECT_EQ(Json::parse(noRun.Body)["ErrorMessage"], "no scripted reply for outgame/move-chapter");
}

} // namespace

// ---- the scenario language, in-process with a fixed clock ----------------------------------------------------

// 2026-01-02T03:04:05 UTC.
constexpr std::int64_t kFixedNow = 1767323045;

// The server's log lines, kept for the test.
class LineLog {
public:
    // The returned function holds a pointer to this object, so the log must outlive the server
    // that writes to it. The tests declare the log first, which makes it the last to be destroyed.
    localserver::LocalServer::LineWriter Writer() {
        return [this](const std::string& line) {
            std::lock_guard lock(_mutex);
            _lines.push_back(Json::parse(line));
        };
    }
    // Returns a copy made under the lock, so a caller can walk the lines while the server adds
    // more.
    std::vector<Json> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // The lines of pushes sent or not (`key` "note": what a push could not be filled with).
    std::vector<Json> PushLines(const char* key = "sent") const {
        // Takes no lock itself: Lines() does, and locking the same std::mutex twice on one thread
        // is not allowed.
        std::vector<Json> pushes;
        for (const Json& line : Lines()) {
            // A push can have a line for its delivery and another for its note. Choosing by key
            // keeps the two apart, and request lines drop out for want of "push".
            if (line.contains("push") && line.contains(key)) {
                pushes.push_back(line);
            }
        }
        return pushes;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Json> _lines;
};

// One request with what must come back and what must be logged. An empty UserId sends no player
// header, so the scenario's own userId applies.
struct LanguageStep {
    std::string Path;
    std::string Body;
    std::string UserId;
    Json Reply;       // the whole reply expected
    std::string Note; // the log line's note ("": none)
};

// Replies becomes the "replies" object of the scenario. The steps run in order against one server,
// so a case can test what is remembered between requests.
struct LanguageCase {
    std::string Name;
    Json Replies;
    std::vector<LanguageStep> Steps;
};

class ScenarioLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ScenarioLanguage, FillsTheReplyAndNotesWhatItCouldNot) {
    LineLog log;
    // The profile refers to $userId, so a case can show that it is filled for the player who asks
    // and not once at the start.
    Json scenario = {{"userId", 1001}, {"profile", {{"UserId", "$userId"}}}, {"replies", GetParam().Replies}};
    // The fixed clock makes every $now predictable. Broker port 0 is passed, since these cases
    // have no pushes.
    localserver::LocalServer server(scenario, 0, log.Writer(), {.BrokerPort = 0, .Now = [] { return kFixedNow; }});
    const std::vector<LanguageStep>& steps = GetParam().Steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::vector<std::string> headers = {"Content-Type: application/json"};
        if (!steps[i].UserId.empty()) {
            headers.push_back("x-authorized-user-id: " + steps[i].UserId);
        }
        const HttpAnswer answer = Send(server.Port(), "POST", steps[i].Path, steps[i].Body, headers);
        ASSERT_EQ(answer.Status, 200) << "step " << i;
        // Both sides are ordered_json, so the order of the keys counts as well as their values,
        // and the number 7 is not equal to the text "7".
        EXPECT_EQ(Json::parse(answer.Body), steps[i].Reply) << "step " << i << " " << steps[i].Path;
    }
    // The lines are counted without waiting. This works as long as the server writes a request's
    // line before it closes that connection, because Send returns only after the close.
    const std::vector<Json> lines = log.Lines();
    ASSERT_EQ(lines.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A line without a note reads as "", which is how a step says that it expects none.
        EXPECT_EQ(lines[i].value("note", ""), steps[i].Note) << "step " << i << " " << lines[i].dump();
    }
}

// In the first case 1001 gets turns 1 and 2, 2002 starts at 1, then 1001 gets 3 twice. In the
// clock case $now+90 turns 03:04:05 into 03:05:35. A placeholder that is the whole string keeps
// its type, so $body.Card.Id gives the number 7, while inside a longer text it is written out:
// "card 7 on 2 by 1003.", where the final dot is not part of the name. Missing keys stay as
// written, their notes joined by "; ", and a body that is not JSON acts like one without the keys.
INSTANTIATE_TEST_SUITE_P(
    Replies, ScenarioLanguage,
    ::testing::Values(
        LanguageCase{"AListIsAnsweredInOrderThenItsLastRepeatedPerPlayer",
                     {{"battle/turn-end", Json::array({{{"Turn", 1}}, {{"Turn", 2}}, {{"Turn", 3}}})}},
                     {{"battle/turn-end", "{}", "1001", {{"Turn", 1}}, ""},
                      {"battle/turn-end", "{}", "1001", {{"Turn", 2}}, ""},
                      {"battle/turn-end", "{}", "2002", {{"Turn", 1}}, ""},
                      {"battle/turn-end", "{}", "1001", {{"Turn", 3}}, ""},
                      {"battle/turn-end", "{}", "1001", {{"Turn", 3}}, ""}}},
        LanguageCase{
            "NowAndItsOffsetsFollowTheClock",
            {{"t",
              {{"Now", "$now"}, {"Later", "$now+90"}, {"Earlier", "$now-3600"}, {"Window", "$now-1 to $now+86400"}}}},
            {{"t",
              "",
              "",
              {{"Now", "2026-01-02T03:04:05"},
               {"Later", "2026-01-02T03:05:35"},
               {"Earlier", "2026-01-02T02:04:05"},
               {"Window", "2026-01-02T03:04:04 to 2026-01-03T03:04:05"}},
              ""}}},
        LanguageCase{"BodyValuesKeepTheirTypeAndNest",
                     {{"battle/use-skillcard",
                       {{"Card", "$body.Card.Id"},
                        {"Target", "$body.TargetIndex"},
                        {"Whole", "$body.Card"},
                        {"Text", "card $body.Card.Id on $body.TargetIndex by $userId."},
                        {"Player", "$profile"}}}},
                     {{"battle/use-skillcard",
                       R"({"Card":{"Id":7,"Slot":"a"},"TargetIndex":2})",
                       "1003",
                       {{"Card", 7},
                        {"Target", 2},
                        {"Whole", {{"Id", 7}, {"Slot", "a"}}},
                        {"Text", "card 7 on 2 by 1003."},
                        {"Player", {{"UserId", 1003}}}},
                       ""}}},
        LanguageCase{"AMissingBodyKeyStaysAsWrittenAndIsLogged",
                     {{"battle/use-skillcard", {{"Card", "$body.Card.Id"}, {"Text", "on $body.Target!"}}}},
                     {{"battle/use-skillcard",
                       R"({"Card":{"Slot":1}})",
                       "",
                       {{"Card", "$body.Card.Id"}, {"Text", "on $body.Target!"}},
                       "no body.Card.Id in the request; no body.Target in the request"},
                      {"battle/use-skillcard",
                       "not json",
                       "",
                       {{"Card", "$body.Card.Id"}, {"Text", "on $body.Target!"}},
                       "no body.Card.Id in the request; no body.Target in the request"}}},
        LanguageCase{"AnUnknownPathGetsTheRefusalEnvelope",
                     Json::object(),
                     {{"shop/buy",
                       R"({"Id":"Qorvel.ShopBuy"})",
                       "",
                       {{"Id", "CommonResponse"},
                        {"ResultCode", "Fail"},
                        {"ErrorMessage", "no scripted reply for shop/buy"},
                        {"responseList", Json::array()}},
                       "no scripted reply"}}}),
    [](const auto& info) { return info.param.Name; });

// A subscriber of the test's own on a real broker.
class Subscriber {
public:
    // Connects and starts a network thread that calls back into this object through the pointer
    // given here. The object must therefore stay where it is until its destructor has run.
    Subscriber(int port, std::vector<std::string> topics) : _topics(std::move(topics)) {
        mosquitto_lib_init();
        // With no client id the library generates one, which it permits only together with a clean
        // session, the second argument.
        _handle = mosquitto_new(nullptr, true, this);
        // The callbacks are set before connecting, so none can be missed. Subscribing waits for
        // the broker's acceptance, rc 0.
        mosquitto_connect_callback_set(_handle, [](mosquitto* handle, void* self, int rc) {
            if (rc == 0) {
                for (const std::string& topic : static_cast<Subscriber*>(self)->_topics) {
                    mosquitto_subscribe(handle, nullptr, topic.c_str(), 1);
                }
            }
        });
        // The broker acknowledges each subscribe call separately, so the count reaches the number
        // of topics when all are in place.
        mosquitto_subscribe_callback_set(_handle, [](mosquitto*, void* self, int, int, const int*) {
            auto* subscriber = static_cast<Subscriber*>(self);
            std::lock_guard lock(subscriber->_mutex);
            subscriber->_subscribed++;
        });
        // The library frees the message after this callback, so topic and payload are copied. The
        // payload has a length and no terminating zero, hence the explicit size.
        mosquitto_message_callback_set(_handle, [](mosquitto*, void* self, const mosquitto_message* message) {
            auto* subscriber = static_cast<Subscriber*>(self);
            std::lock_guard lock(subscriber->_mutex);
            subscriber->_messages.push_back(
                {message->topic,
                 std::string(static_cast<const char*>(message->payload), static_cast<std::size_t>(message->payloadlen)),
                 std::chrono::steady_clock::now()});
        });
        mosquitto_connect(_handle, "127.0.0.1", port, 60);
        // From here on the callbacks run on the library's thread, which is why what they change is
        // guarded by the mutex.
        mosquitto_loop_start(_handle);
    }
    // The order matters. Disconnecting lets the network loop end, stopping without force then
    // joins its thread, and only after that may the handle go, since callbacks use it.
    ~Subscriber() {
        mosquitto_disconnect(_handle);
        mosquitto_loop_stop(_handle, false);
        mosquitto_destroy(_handle);
    }

    // At is the moment of arrival on the steady clock, so a change of the system time cannot
    // disturb the measured delay.
    struct Message {
        std::string Topic;
        std::string Text;
        std::chrono::steady_clock::time_point At;
    };

    // Tests wait for this before causing a push, because the broker does not hand an ordinary
    // message to someone who subscribes after it was sent.
    bool Subscribed() const {
        std::lock_guard lock(_mutex);
        return _subscribed == static_cast<int>(_topics.size());
    }
    std::vector<Message> Messages() const {
        std::lock_guard lock(_mutex);
        return _messages;
    }

private:
    // Read by the network thread without the lock, which works because it is not changed after
    // construction.
    std::vector<std::string> _topics;
    mosquitto* _handle = nullptr;
    mutable std::mutex _mutex;
    int _subscribed = 0;
    std::vector<Message> _messages;
};

// One push follows a path and one follows the sign-in by a second. The tests see topic "user" as
// kt/user/<player> and "notice" as kt/notice. $body.Sender comes from the request that set off the
// push, so a request without it shows what happens to a value that cannot be filled.
const Json kPushes = Json::array(
    {{{"after", "mail/get"},
      {"topic", "user"},
      {"message", {{"Id", "Qorvel.LocalResponse.NtfMail"}, {"ResultCode", "Success"}, {"From", "$body.Sender"}}}},
     {{"seconds", 1},
      {"topic", "notice"},
      {"message", {{"Id", "Qorvel.LocalResponse.NtfNotice"}, {"At", "$now+60"}, {"UserId", "$userId"}}}}});

// Covers the whole way from a request through the broker to a subscriber. Both kinds of push run
// on one server, so their order is checked too.
TEST(LocalServerPushes, GoThroughTheBrokerAfterAPathAndSecondsAfterSignIn) {
    testsupport::MosquittoBroker broker;
    Subscriber subscriber(broker.Port(), {"kt/user/1001", "kt/notice"});
    ASSERT_TRUE(testsupport::PollUntil([&] { return subscriber.Subscribed(); }, "the subscription"))
        << broker.LogText();
    LineLog log;
    Json scenario = {
        {"userId", 1001},
        {"replies",
         {{"auth/authenticate", {{"Id", "Qorvel.LocalResponse.Authenticate"}}}, {"mail/get", Json::object()}}},
        {"pushes", kPushes}};
    localserver::LocalServer server(scenario, 0, log.Writer(),
                                    {.BrokerPort = broker.Port(), .Now = [] { return kFixedNow; }});

    // Taken before the request is sent, so the time of the request can only lengthen the measured
    // delay.
    const auto signIn = std::chrono::steady_clock::now();
    // No player header is sent here or below, so the scenario's userId 1001 decides the topic.
    ASSERT_EQ(Send(server.Port(), "POST", "auth/authenticate", "{}").Status, 200);
    ASSERT_EQ(Send(server.Port(), "POST", "mail/get", R"({"Sender":"GM"})").Status, 200);
    ASSERT_TRUE(testsupport::PollUntil([&] { return subscriber.Messages().size() == 2; }, "2 pushes"))
        << broker.LogText();

    // The mail push goes out on its request while the notice waits its second, so the mail is
    // expected at index 0.
    const std::vector<Subscriber::Message> messages = subscriber.Messages();
    EXPECT_EQ(messages[0].Topic, "kt/user/1001");
    EXPECT_EQ(Json::parse(messages[0].Text),
              Json({{"Id", "Qorvel.LocalResponse.NtfMail"}, {"ResultCode", "Success"}, {"From", "GM"}}));
    EXPECT_EQ(messages[1].Topic, "kt/notice");
    // 03:04:05 plus the 60 seconds of $now+60 gives 03:05:05. The clock in the text is fixed,
    // while the one-second wait is real time.
    EXPECT_EQ(Json::parse(messages[1].Text),
              Json({{"Id", "Qorvel.LocalResponse.NtfNotice"}, {"At", "2026-01-02T03:05:05"}, {"UserId", 1001}}));
    // The limit is 900 ms rather than 1000 to leave some slack for timer differences.
    EXPECT_GE(messages[1].At - signIn, std::chrono::milliseconds(900)) << "one second after the sign-in";
    // A message can reach the subscriber before the server has logged it, so the lines are waited
    // for separately.
    ASSERT_TRUE(testsupport::PollUntil([&] { return log.PushLines().size() == 2; }, "2 push lines"));
    for (const Json& line : log.PushLines()) {
        EXPECT_EQ(line["sent"], true) << line.dump();
        EXPECT_FALSE(line.contains("why")) << line.dump();
    }
    // The same path without a Sender: the push still goes out, with the placeholder left as text,
    // and the gap is noted in the log.
    EXPECT_EQ(Send(server.Port(), "POST", "mail/get", "{}").Status, 200);
    ASSERT_TRUE(testsupport::PollUntil([&] { return subscriber.Messages().size() == 3; }, "3 pushes"))
        << "each answer of the path pushes";
    EXPECT_EQ(Json::parse(subscriber.Messages()[2].Text)["From"], "$body.Sender");
    // Exactly one note is expected, since the first mail request did have a Sender.
    EXPECT_EQ(log.PushLines("note"),
              std::vector<Json>{Json({{"push", "kt/user/1001"}, {"note", "no body.Sender in the request"}})});
}

// There is no sign-in, so the timed push never becomes due and only the three mail pushes are
// logged.
TEST(LocalServerPushes, WithoutABrokerEachPushIsLoggedAndTheReasonOnce) {
    LineLog log;
    // Without a userId in the scenario and without a player header the player is 0, hence
    // kt/user/0 below.
    Json scenario = {{"replies", {{"mail/get", Json::object()}}}, {"pushes", kPushes}};
    localserver::LocalServer server(scenario, 0, log.Writer());
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Send(server.Port(), "GET", "mail/get", "").Status, 200);
    }
    ASSERT_TRUE(testsupport::PollUntil([&] { return log.PushLines().size() == 3; }, "3 push lines"));
    const std::vector<Json> pushes = log.PushLines();
    // Whole lines are compared, so the later two must not repeat the "why" of the first.
    EXPECT_EQ(pushes[0], Json({{"push", "kt/user/0"}, {"sent", false}, {"why", "no broker (--broker not given)"}}));
    EXPECT_EQ(pushes[1], Json({{"push", "kt/user/0"}, {"sent", false}}));
    EXPECT_EQ(pushes[2], Json({{"push", "kt/user/0"}, {"sent", false}}));
}

// ---- soak ------------------------------------------------------------------------------------------------------

// A /proc/<pid>/status value in its own unit (kB for memory).
long StatusValue(pid_t pid, const std::string& key) {
    // A line looks like "VmRSS:", some blanks, then "1234 kB". stol skips the blanks and stops at
    // the unit.
    std::stringstream in(ReadFileText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(in, line);) {
        // The colon is part of the match, so a key that merely begins another key's name does not
        // pick up the wrong line.
        if (line.starts_with(key + ":")) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    // No such line. A caller must rule this out before comparing, as -1 would pass any upper
    // limit.
    return -1;
}

// Measures the server after a warm-up and again after nine times as many requests. Anything kept
// per request would show up as growth between the two.
TEST(LocalServerSoak, TenThousandRequestsLeaveThreadsAndMemoryFlat) {
    testsupport::TempFolder folder;
    // Freed memory goes back at once, so what stays is what the server holds. The options the suite runs with
    // (a shifted clock needs its own) are kept.
    const char* inherited = std::getenv("ASAN_OPTIONS");
    // Entries are separated by colons: an inherited "a=1" gives
    // "ASAN_OPTIONS=a=1:quarantine_size_mb=0:detect_leaks=0". With nothing inherited there is no
    // leading colon.
    const std::string asanOptions = std::string("ASAN_OPTIONS=") +
                                    (inherited && *inherited ? inherited + std::string(":") : "") +
                                    "quarantine_size_mb=0:detect_leaks=0";
    // Started directly and not through LocalServerProcess, because this test needs its own
    // environment and the process id.
    testsupport::ChildProcess process({QORVEL_LOCALSERVER, "--port", "0", "--scenario", kScenario}, folder / "out.txt",
                                      folder / "err.txt",
                                      testsupport::EnvironmentWith({"ASAN_OPTIONS"}, {asanOptions}));
    const std::optional<int> port = process.WaitListeningPort();
    ASSERT_TRUE(port) << ReadFileText(folder / "err.txt");
    // Returns how many requests succeeded before the first failure, so a failed assertion shows
    // where the run broke off.
    auto sendMany = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Takes turns between two scripted paths and one without a reply, so the refusal is
            // put under load as well.
            const char* path = i % 3 == 0 ? "mail/get" : i % 3 == 1 ? "outgame/move-lobby" : "shop/buy";
            if (Send(*port, "POST", path, R"({"Id":"Qorvel.Soak"})", {"x-authorized-user-id: 1001"}).Status != 200) {
                return i;
            }
        }
        return count;
    };
    // The first 1,000 requests let buffers and threads that are created once settle, so they count
    // towards the baseline and not as growth.
    ASSERT_EQ(sendMany(1000), 1000);
    const long threads = StatusValue(process.Pid(), "Threads");
    const long virtualKb = StatusValue(process.Pid(), "VmSize");
    const long residentKb = StatusValue(process.Pid(), "VmRSS");
    // Guards against a failed read: a baseline of -1 would make the limits below meaningless.
    ASSERT_GT(threads, 0);
    ASSERT_EQ(sendMany(9000), 9000);
    // One thread more is tolerated, while a thread left behind by each request would exceed this
    // at once.
    EXPECT_LE(StatusValue(process.Pid(), "Threads"), threads + 1);
    // A thread kept unjoined keeps its stack mapped: 9,000 of them would add gigabytes here.
    EXPECT_LE(StatusValue(process.Pid(), "VmSize"), virtualKb + 64 * 1024);
    // The values are in kB, so this allows 32 MB. Spread over 9,000 requests that is about 3.6 kB
    // each, and a larger steady leak fails the test.
    EXPECT_LE(StatusValue(process.Pid(), "VmRSS"), residentKb + 32 * 1024);
    // After the whole load the server must still obey SIGTERM and end with code 0.
    EXPECT_EQ(process.Stop(), 0);
}
