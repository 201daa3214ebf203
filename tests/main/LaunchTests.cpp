// The "Local" client started headless against the built local game server, signed in by --login and stopped by
// --until once the lobby home is on top: it exits 0 and the server saw the start-up road's requests in order.

#include "engine/Settings.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The client and server under test: the ones the test command built for this (QORVEL_LAUNCH_CLIENT,
// QORVEL_LAUNCH_SERVER), else the ones of this build.
std::string Executable(const char* variable, const char* fallback) {
    const char* given = std::getenv(variable);
    return given && *given ? given : fallback;
}

// Variables of this process that would give the children a display or another data folder.
const std::set<std::string> kDropped = {"QORVEL_DATA_DIR", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
                                        "DISPLAY",         "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

using testsupport::ChildProcess;
using testsupport::ReadFileText;

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.emplace(std::vector<std::string>{Executable("QORVEL_LAUNCH_SERVER", QORVEL_LOCALSERVER), "--port", "0",
                                                "--scenario",
                                                std::string(QORVEL_SOURCE_DIR) + "/design/LocalServer/lobby_entry.json",
                                                "--log", (temp / "requests.log").string()},
                       temp / "server_out.txt", temp / "server_err.txt", testsupport::EnvironmentWith(kDropped, {}));
        ASSERT_TRUE(server->Started()) << "error " << server->SpawnError();
        port = server->WaitListeningPort();
        ASSERT_TRUE(port) << ReadFileText(temp / "server_err.txt");
        // The developer panel fills its host and port from these and stores them again at its start.
        fs::create_directories(temp / "data");
        {
            engine::Settings settings(temp / "data" / engine::Settings::FileName);
            settings.SetString("STRING_IP", "127.0.0.1");
            settings.SetString("STRING_PORT", std::to_string(*port));
            settings.Save();
        }
    }

    void TearDown() override {
        if (server) {
            server->Stop();
        }
    }

    std::vector<Json> Requests() const {
        std::vector<Json> lines;
        std::stringstream in(ReadFileText(temp / "requests.log"));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                lines.push_back(Json::parse(line));
            }
        }
        return lines;
    }

    testsupport::TempFolder temp;
    std::optional<ChildProcess> server;
    std::optional<int> port;
};

TEST_F(LaunchTest, SignsInWithTheDeveloperPanelAndStopsWithTheLobbyOnTop) {
    ChildProcess client({Executable("QORVEL_LAUNCH_CLIENT", QORVEL_EXECUTABLE), "--headless", "--login", "1001",
                         "--until", "Lobby_Root", "--timeout", "120"},
                        temp / "client_out.txt", temp / "client_err.txt",
                        testsupport::EnvironmentWith(kDropped, {"QORVEL_DATA_DIR=" + (temp / "data").string()}));
    ASSERT_TRUE(client.Started()) << "error " << client.SpawnError();
    const int code = client.Wait();
    ASSERT_EQ(code, 0) << ReadFileText(temp / "client_err.txt") << ReadFileText(temp / "client_out.txt");

    std::vector<std::string> paths;
    for (const Json& request : Requests()) {
        paths.push_back(request["path"]);
        EXPECT_EQ(request["headers"].value("x-authorized-user-id", ""), "1001") << request.dump();
    }
    const std::vector<std::string> expected = {"auth/authenticate",
                                               "outgame/start",
                                               "mail/get",
                                               "mission",
                                               "multi/get-multiplay-season-info",
                                               "craft/get-craft-list",
                                               "outgame/battle-pass-refresh",
                                               "outgame/move-lobby",
                                               "mail/get"};
    ASSERT_GE(paths.size(), expected.size()) << ReadFileText(temp / "requests.log");
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + static_cast<long>(expected.size())), expected)
        << ReadFileText(temp / "requests.log");
    const std::vector<Json> requests = Requests();
    EXPECT_EQ(requests[0]["body"]["ProviderId"], "test");
    EXPECT_EQ(requests[0]["body"]["ProviderUid"], "1001");
    EXPECT_EQ(requests[1]["body"]["Store"], -1) << "the developer panel's game start";
    EXPECT_EQ(requests[1]["body"]["MCC"], 0);
    EXPECT_EQ(requests[1]["headers"].value("authorization", ""), "Bearer ***") << "after the test sign-in";
    EXPECT_EQ(requests[2]["method"], "GET");
    EXPECT_EQ(requests[3]["method"], "GET");
}

} // namespace
