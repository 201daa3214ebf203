// The "Local" client started headless against the built local game server, signed in by --login and stopped by
// --until once the lobby home is on top: it exits 0 and the server saw the start-up road's requests in order.

#include "engine/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The client and server under test: the ones the test command built for this (QORVEL_LAUNCH_CLIENT,
// QORVEL_LAUNCH_SERVER), else the ones of this build.
std::string Executable(const char* variable, const char* fallback) {
    const char* given = std::getenv(variable);
    return given && *given ? given : fallback;
}

struct Process {
    pid_t Pid = -1;
    bool Spawned = false;
};

// Starts `args` with stdout and stderr into files, the display variables dropped and `extraEnv` added.
Process Spawn(std::vector<std::string> args, const fs::path& out, const fs::path& err,
              const std::vector<std::string>& extraEnv) {
    const std::set<std::string> dropped = {"QORVEL_DATA_DIR", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
                                           "DISPLAY",         "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        if (!dropped.count(std::string(text.substr(0, text.find('='))))) {
            env.emplace_back(text);
        }
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Process process;
    process.Spawned = posix_spawn(&process.Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return process;
}

int WaitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = Spawn({Executable("QORVEL_LAUNCH_SERVER", QORVEL_LOCALSERVER), "--port", "0", "--scenario",
                        std::string(QORVEL_SOURCE_DIR) + "/design/LocalServer/lobby_entry.json", "--log",
                        (temp / "requests.log").string()},
                       temp / "server_out.txt", temp / "server_err.txt", {});
        ASSERT_TRUE(server.Spawned);
        for (int i = 0; i < 1000 && !port; ++i) {
            const std::string err = ReadAll(temp / "server_err.txt");
            const std::size_t at = err.find("listening on http://127.0.0.1:");
            if (at != std::string::npos) {
                port = std::stoi(err.substr(at + std::string("listening on http://127.0.0.1:").size()));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(port) << ReadAll(temp / "server_err.txt");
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
        if (server.Spawned) {
            ::kill(server.Pid, SIGTERM);
            WaitExit(server.Pid);
        }
    }

    std::vector<Json> Requests() const {
        std::vector<Json> lines;
        std::stringstream in(ReadAll(temp / "requests.log"));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                lines.push_back(Json::parse(line));
            }
        }
        return lines;
    }

    testsupport::TempFolder temp;
    Process server;
    std::optional<int> port;
};

TEST_F(LaunchTest, SignsInWithTheDeveloperPanelAndStopsWithTheLobbyOnTop) {
    const Process client =
        Spawn({Executable("QORVEL_LAUNCH_CLIENT", QORVEL_EXECUTABLE), "--headless", "--login", "1001", "--until",
               "Lobby_Root", "--timeout", "120"},
              temp / "client_out.txt", temp / "client_err.txt", {"QORVEL_DATA_DIR=" + (temp / "data").string()});
    ASSERT_TRUE(client.Spawned);
    const int code = WaitExit(client.Pid);
    ASSERT_EQ(code, 0) << ReadAll(temp / "client_err.txt") << ReadAll(temp / "client_out.txt");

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
    ASSERT_GE(paths.size(), expected.size()) << ReadAll(temp / "requests.log");
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + static_cast<long>(expected.size())), expected)
        << ReadAll(temp / "requests.log");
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
