// The "Local" client started headless against the built local game server, signed in by --login and stopped by
// --until once the lobby home is on top: it exits 0 and the server saw the start-up road's requests in order.
// Then scripts/run.sh's own start-up of the server and the broker around the built client: the same road, a
// screenshot path read from the caller's folder, everything gone afterwards and on SIGTERM or SIGHUP, and a
// refused scenario stopping it before the client.

#include "engine/Settings.h"
#include "support/ChildProcess.h"
#include "support/Poll.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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

// ---- scripts/run.sh ------------------------------------------------------------------------------------------

// Whether a port of 127.0.0.1 can be had (nothing listens there).
bool PortFree(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

// The processes whose environment holds `entry` (every child of one run of the script inherits it).
std::vector<int> ProcessesWith(const std::string& entry) {
    std::vector<int> found;
    for (const fs::directory_entry& item : fs::directory_iterator("/proc")) {
        const std::string name = item.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string environment = ReadFileText(item.path() / "environ");
        std::size_t at = 0;
        while (at < environment.size()) {
            const std::size_t end = environment.find('\0', at);
            if (environment.compare(at, end - at, entry) == 0) {
                found.push_back(std::stoi(name));
                break;
            }
            at = end == std::string::npos ? environment.size() : end + 1;
        }
    }
    return found;
}

class RunScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One run.sh at a time across test processes: each takes port 5000 and writes its configuration and logs
        // into the same build folder.
        lockFd = ::open((build / "run-script.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        ASSERT_GE(lockFd, 0) << "cannot open " << (build / "run-script.lock");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "another run.sh test held the lock for 240 s";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The script's server takes the client's default address; another program there would answer instead.
        if (!PortFree(5000)) {
            GTEST_SKIP() << "127.0.0.1:5000 is in use by another program";
        }
        fs::create_directories(temp / "data");
        fs::create_directories(temp / "shots");
        // What an earlier run generated; each run writes its own.
        fs::remove(build / "mosquitto.conf");
        marker = "QORVEL_DATA_DIR=" + (temp / "data").string();
    }

    // run.sh started from the temporary folder with the built client and server, and `extra` variables.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& clientArgs,
                                        const std::vector<std::string>& extra = {}) {
        std::string command =
            "cd '" + temp.Path().string() + "' && exec /bin/sh '" + std::string(QORVEL_SOURCE_DIR) + "/scripts/run.sh'";
        for (const std::string& arg : clientArgs) {
            command += " '" + arg + "'";
        }
        std::vector<std::string> added = {marker, "QORVEL_RUN_BUILD=" + build.string()};
        added.insert(added.end(), extra.begin(), extra.end());
        return std::make_unique<ChildProcess>(std::vector<std::string>{"/bin/sh", "-c", command}, temp / "run_out.txt",
                                              temp / "run_err.txt", testsupport::EnvironmentWith(kDropped, added));
    }

    // The broker port of the configuration the script generated, 0 without one.
    int BrokerPort() const {
        std::stringstream in(ReadFileText(build / "mosquitto.conf"));
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("listener ")) {
                return std::stoi(line.substr(9));
            }
        }
        return 0;
    }

    std::string Output() const { return ReadFileText(temp / "run_err.txt") + ReadFileText(temp / "run_out.txt"); }

    void TearDown() override {
        // A run this test failed to stop must not hold port 5000 for the tests after it.
        if (!marker.empty()) {
            for (int pid : ProcessesWith(marker)) {
                ::kill(pid, SIGKILL);
            }
        }
        if (lockFd >= 0) {
            ::close(lockFd);
        }
    }

    int lockFd = -1;
    testsupport::TempFolder temp;
    // The folder of the client under test, whose tools/localserver holds the server built with it.
    fs::path build = fs::path(Executable("QORVEL_LAUNCH_CLIENT", QORVEL_EXECUTABLE)).parent_path().parent_path();
    std::string marker;
};

TEST_F(RunScriptTest, StartsServerAndBrokerSignsInAndLeavesNothingRunning) {
    std::unique_ptr<ChildProcess> run = Start({"--headless", "--login", "1001", "--until", "Lobby_Root", "--timeout",
                                               "120", "--screenshot", "shots/lobby.png"});
    ASSERT_TRUE(run->Started()) << "error " << run->SpawnError();
    ASSERT_EQ(run->Wait(std::chrono::seconds(180)), 0) << Output();

    EXPECT_TRUE(fs::exists(temp / "shots" / "lobby.png")) << "read from the caller's folder\n" << Output();
    const int brokerPort = BrokerPort();
    ASSERT_GT(brokerPort, 0) << "mosquitto is among the packages the set-up installs\n" << Output();
    EXPECT_TRUE(PortFree(5000)) << "the server is gone";
    EXPECT_TRUE(PortFree(brokerPort)) << "the broker is gone";
    EXPECT_EQ(ProcessesWith(marker), std::vector<int>{}) << Output();

    std::vector<std::string> paths;
    std::stringstream in(ReadFileText(build / "localserver.log"));
    for (std::string line; std::getline(in, line);) {
        const Json entry = Json::parse(line);
        if (entry.contains("path")) {
            paths.push_back(entry["path"]);
            EXPECT_FALSE(entry.contains("note")) << "every request of the road is scripted: " << line;
        }
    }
    ASSERT_GE(paths.size(), 3u) << ReadFileText(build / "localserver.log");
    EXPECT_EQ(paths[0], "auth/authenticate");
    EXPECT_EQ(paths[1], "outgame/start");
    EXPECT_NE(std::find(paths.begin(), paths.end(), "outgame/move-lobby"), paths.end());
}

struct StopCase {
    std::string Name;
    int Signal;
    int Code;
};

class RunScriptStop : public RunScriptTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RunScriptStop, StopsTheClientTheServerAndTheBroker) {
    std::unique_ptr<ChildProcess> run = Start({"--headless", "--frames", "1000000"});
    ASSERT_TRUE(run->Started()) << "error " << run->SpawnError();
    // Running once the client is up beside the server and the broker.
    const fs::path client = fs::canonical(build / "src" / "qorvel");
    auto clientRunning = [&] {
        for (int pid : ProcessesWith(marker)) {
            std::error_code error;
            if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == client) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(testsupport::PollUntil([&] { return clientRunning() && !PortFree(5000) && BrokerPort() > 0; },
                                       "the client, the server and the broker", std::chrono::seconds(60)))
        << Output();
    const int brokerPort = BrokerPort();
    ASSERT_EQ(::kill(run->Pid(), GetParam().Signal), 0);
    EXPECT_EQ(run->Wait(std::chrono::seconds(30)), GetParam().Code) << Output();
    EXPECT_FALSE(clientRunning());
    EXPECT_TRUE(testsupport::PollUntil([&] { return ProcessesWith(marker).empty(); }, "every process gone"))
        << "left running: " << ProcessesWith(marker).size() << "\n"
        << Output();
    // The kernel lets go of a killed process's listening ports a moment after the process is gone.
    EXPECT_TRUE(testsupport::PollUntil([] { return PortFree(5000); }, "the server's port free"));
    EXPECT_TRUE(testsupport::PollUntil([&] { return PortFree(brokerPort); }, "the broker's port free"));
}

INSTANTIATE_TEST_SUITE_P(Signals, RunScriptStop,
                         ::testing::Values(StopCase{"Term", SIGTERM, 143}, StopCase{"Hangup", SIGHUP, 129}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RunScriptTest, ARefusedScenarioStopsItWithStatus2BeforeTheClient) {
    std::ofstream(temp / "broken.json") << "{\"replies\": {\"mail/get\": }}";
    std::unique_ptr<ChildProcess> run = Start({"--headless", "--frames", "1000000"}, {"QORVEL_SCENARIO=broken.json"});
    ASSERT_TRUE(run->Started()) << "error " << run->SpawnError();
    EXPECT_EQ(run->Wait(std::chrono::seconds(60)), 2) << Output();
    const std::string output = Output();
    EXPECT_NE(output.find((temp / "broken.json").string()), std::string::npos) << "the file, from the caller's folder\n"
                                                                               << output;
    EXPECT_NE(output.find("line 1, column 26"), std::string::npos) << output;
    EXPECT_TRUE(fs::is_empty(temp / "data")) << "the client never started";
    EXPECT_EQ(ProcessesWith(marker), std::vector<int>{});
    EXPECT_TRUE(PortFree(5000));
}

} // namespace
