// The built local game server as the "Local" client meets it: replies from the scenario, the request log, its
// flags, and its refusals (a taken port, a file that is no scenario).

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using testsupport::ReadFileText;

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
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {};
    }
    std::string request = method + " /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const std::string& header : headers) {
        request += header + "\r\n";
    }
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    [[maybe_unused]] const ssize_t sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    HttpAnswer answer;
    if (reply.size() > 12) {
        answer.Status = std::stoi(reply.substr(9, 3));
    }
    const std::size_t split = reply.find("\r\n\r\n");
    answer.Body = split == std::string::npos ? std::string() : reply.substr(split + 4);
    return answer;
}

// The built local server run with `args`, its output into files of `folder`.
class LocalServerProcess {
public:
    LocalServerProcess(const testsupport::TempFolder& folder, std::vector<std::string> args)
        : _out(folder / "server_stdout.txt"), _err(folder / "server_stderr.txt"),
          _process(WithProgram(std::move(args)), _out, _err, testsupport::EnvironmentWith({}, {})) {}

    fs::path Out() const { return _out; }
    fs::path Err() const { return _err; }
    // The port of the "listening on" line, or nothing when the process ended (or took 10 s) first.
    std::optional<int> WaitListening() { return _process.WaitListeningPort(); }
    // Sends SIGTERM and returns the exit code.
    int Stop() { return _process.Stop(); }
    int Wait() { return _process.Wait(); }

private:
    static std::vector<std::string> WithProgram(std::vector<std::string> args) {
        args.insert(args.begin(), QORVEL_LOCALSERVER);
        return args;
    }

    fs::path _out;
    fs::path _err;
    testsupport::ChildProcess _process;
};

const std::string kScenario = std::string(QORVEL_SOURCE_DIR) + "/design/LocalServer/lobby_entry.json";

TEST(LocalServer, AnswersTheStartChainFromTheScenarioAndLogsEachRequest) {
    testsupport::TempFolder folder;
    const fs::path log = folder / "requests.log";
    LocalServerProcess server(folder, {"--port", "0", "--scenario", kScenario, "--log", log.string()});
    const std::optional<int> port = server.WaitListening();
    ASSERT_TRUE(port) << ReadFileText(server.Err());

    const HttpAnswer auth = Send(*port, "POST", "auth/authenticate",
                                 R"({"Id":"Qorvel.Authenticate","ProviderId":"test","ProviderUid":"1001",)"
                                 R"("IdToken":null,"FcmToken":"fcm-secret"})",
                                 {"Content-Type: application/json", "x-authorized-user-id: 1001"});
    ASSERT_EQ(auth.Status, 200);
    const Json authReply = Json::parse(auth.Body);
    EXPECT_EQ(authReply["Id"], "Qorvel.LocalResponse.Authenticate");
    EXPECT_EQ(authReply["AccountInfo"]["Id"], 1001);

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
    EXPECT_EQ(startReply["serverTime"].get<std::string>().size(), 19u) << startReply["serverTime"];
    EXPECT_NE(startReply["serverTime"], "$now");

    for (const char* path : {"mail/get", "mission"}) {
        EXPECT_EQ(Send(*port, "GET", path, "").Status, 200) << path;
    }
    for (const char* path : {"multi/get-multiplay-season-info", "craft/get-craft-list", "outgame/battle-pass-refresh",
                             "outgame/move-lobby", "outgame/log-login"}) {
        const HttpAnswer answer = Send(*port, "POST", path, "");
        EXPECT_EQ(answer.Status, 200) << path;
        EXPECT_TRUE(Json::parse(answer.Body)["Id"].get<std::string>().starts_with("Qorvel.LocalResponse.")) << path;
    }
    const HttpAnswer unknown = Send(*port, "POST", "shop/buy", "{}");
    EXPECT_EQ(unknown.Status, 404);

    EXPECT_EQ(server.Stop(), 0) << "SIGTERM stops it cleanly";
    const std::vector<Json> lines = JsonLines(log);
    ASSERT_EQ(lines.size(), 10u) << ReadFileText(log);
    EXPECT_EQ(JsonLines(server.Out()).size(), 10u) << "the same lines on stdout";
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["method"], "POST");
    EXPECT_EQ(lines[0]["path"], "auth/authenticate");
    EXPECT_EQ(lines[0]["headers"]["x-authorized-user-id"], "1001");
    EXPECT_EQ(lines[0]["body"]["ProviderUid"], "1001");
    EXPECT_EQ(lines[0]["body"]["FcmToken"], "***") << "credentials stay out of the log";
    EXPECT_TRUE(lines[0]["body"]["IdToken"].is_null());
    EXPECT_EQ(lines[1]["path"], "outgame/start");
    EXPECT_EQ(lines[1]["body"]["Store"], -1);
    EXPECT_EQ(lines[1]["headers"]["authorization"], "Bearer ***");
    EXPECT_EQ(ReadFileText(log).find("local-access-token"), std::string::npos);
    EXPECT_EQ(lines[2]["method"], "GET");
    EXPECT_EQ(lines[2]["path"], "mail/get");
    EXPECT_EQ(lines[9]["path"], "shop/buy") << "an unscripted path is logged too";
}

TEST(LocalServer, ATakenPortIsRefusedWithItsReason) {
    testsupport::TempFolder folder;
    LocalServerProcess first(folder, {"--port", "0", "--scenario", kScenario});
    const std::optional<int> port = first.WaitListening();
    ASSERT_TRUE(port);
    testsupport::TempFolder other;
    LocalServerProcess second(other, {"--port", std::to_string(*port), "--scenario", kScenario});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(ReadFileText(second.Err()).find("bind/listen failed"), std::string::npos) << ReadFileText(second.Err());
    EXPECT_EQ(first.Stop(), 0);
}

struct BadStartCase {
    std::string Name;
    std::vector<std::string> Args;
    int Code;
    std::string Says;
};

class LocalServerBadStart : public ::testing::TestWithParam<BadStartCase> {};

TEST_P(LocalServerBadStart, ExitsWithTheReason) {
    testsupport::TempFolder folder;
    std::ofstream(folder / "not_a_scenario.json") << R"({"replies": 3})";
    std::vector<std::string> args = GetParam().Args;
    for (std::string& arg : args) {
        if (arg.starts_with("$folder/")) {
            arg = (folder / arg.substr(8)).string();
        }
    }
    LocalServerProcess server(folder, args);
    EXPECT_EQ(server.Wait(), GetParam().Code);
    EXPECT_NE(ReadFileText(server.Err()).find(GetParam().Says), std::string::npos) << ReadFileText(server.Err());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, LocalServerBadStart,
    ::testing::Values(
        BadStartCase{"PortNotANumber", {"--port", "50x"}, 2, "--port needs a number"},
        BadStartCase{"PortTooLarge", {"--port", "70000"}, 2, "--port needs a number"},
        BadStartCase{"UnknownFlag", {"--fast"}, 2, "unknown or incomplete argument --fast"},
        BadStartCase{
            "MissingScenario", {"--port", "0", "--scenario", "$folder/none.json"}, 1, "cannot read the scenario"},
        BadStartCase{
            "NotAScenario", {"--port", "0", "--scenario", "$folder/not_a_scenario.json"}, 1, "not a scenario"}),
    [](const auto& info) { return info.param.Name; });

TEST(LocalServer, APlayerOfTheScenarioUsersGetsItsOwnProfileAndReplies) {
    testsupport::TempFolder folder;
    LocalServerProcess server(folder, {"--port", "0", "--scenario", kScenario, "--log", (folder / "log").string()});
    const std::optional<int> port = server.WaitListening();
    ASSERT_TRUE(port) << ReadFileText(server.Err());
    const std::string start = R"({"Id":"Qorvel.GameStart","Store":-1})";
    const HttpAnswer inRun = Send(*port, "POST", "outgame/start", start,
                                  {"Content-Type: application/json", "x-authorized-user-id: 1002"});
    ASSERT_EQ(inRun.Status, 200);
    EXPECT_EQ(Json::parse(inRun.Body)["UserInfo"]["State"], 20);
    EXPECT_EQ(Json::parse(inRun.Body)["UserInfo"]["UserId"], 1002) << "the rest of the profile stays";
    const HttpAnswer move = Send(*port, "POST", "outgame/move-chapter", "",
                                 {"Content-Type: application/json", "x-authorized-user-id: 1002"});
    ASSERT_EQ(move.Status, 200);
    const Json moveReply = Json::parse(move.Body);
    EXPECT_EQ(moveReply["Id"], "Qorvel.LocalResponse.MoveChapter");
    EXPECT_EQ(moveReply["ChapterInfo"]["StageList"].size(), 10u);

    const HttpAnswer lobby = Send(*port, "POST", "outgame/start", start,
                                  {"Content-Type: application/json", "x-authorized-user-id: 4242"});
    EXPECT_EQ(Json::parse(lobby.Body)["UserInfo"]["State"], 10);
    const HttpAnswer noRun = Send(*port, "POST", "outgame/move-chapter", "",
                                  {"Content-Type: application/json", "x-authorized-user-id: 4242"});
    EXPECT_EQ(noRun.Status, 404);
}

} // namespace
