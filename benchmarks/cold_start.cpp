// Cold start of the "Local" client, headless, on the design data: the process is started with a fresh data
// folder and timed until it exits by --until, once at the title page (every table loaded, the developer sign-in
// panel shown) and once at the lobby home, signed in by --login against the local game server, with the lobby's
// replies handled and nothing loading. Wall-clock seconds per start (manual time); both include the 30 frames the
// page must stay settled before --until stops. A start that logs an error line fails. Targets: under 0.4 s to the
// title page, under 1 s to the lobby. Needs a "Local" build (-DQORVEL_BUILD_VERSION=Local).

#include "engine/Settings.h"

#include <benchmark/benchmark.h>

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
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path MakeFolder(std::string_view name) {
    fs::path folder =
        fs::temp_directory_path() / ("qorvel_bench_" + std::to_string(::getpid()) + "_" + std::string(name));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t Spawn(std::vector<std::string> args, const fs::path& logFolder, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const std::string name(text.substr(0, text.find('=')));
        if (name != "QORVEL_DATA_DIR" && name != "DISPLAY" && name != "WAYLAND_DISPLAY") {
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
    const fs::path out = logFolder / "out.txt";
    const fs::path err = logFolder / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsLocalBuild(benchmark::State& state) {
    if (std::string_view(QORVEL_BENCH_BUILD_VERSION) != "Local") {
        state.SkipWithError("needs a Local build: configure with -DQORVEL_BUILD_VERSION=Local");
        return false;
    }
    return true;
}

// One start of the client to --until `page`; false (with the error set) when it did not exit 0.
bool TimedStart(benchmark::State& state, const std::vector<std::string>& flags, std::optional<int> serverPort) {
    const fs::path folder = MakeFolder("client");
    fs::create_directories(folder / "data");
    if (serverPort) {
        engine::Settings settings(folder / "data" / engine::Settings::FileName);
        settings.SetString("STRING_IP", "127.0.0.1");
        settings.SetString("STRING_PORT", std::to_string(*serverPort));
        settings.Save();
    }
    std::vector<std::string> args = {QORVEL_EXECUTABLE, "--headless"};
    args.insert(args.end(), flags.begin(), flags.end());
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(args, folder, {"QORVEL_DATA_DIR=" + (folder / "data").string()});
    const int code = pid > 0 ? WaitExit(pid) : -1;
    const auto end = std::chrono::steady_clock::now();
    if (code != 0) {
        state.SkipWithError(
            ("the client exited with " + std::to_string(code) + ": " + ReadAll(folder / "err.txt")).c_str());
        fs::remove_all(folder);
        return false;
    }
    const std::string log = ReadAll(folder / "err.txt");
    if (const std::size_t at = log.find("[error]"); at != std::string::npos) {
        state.SkipWithError(("the client logged an error: " + log.substr(at, log.find('\n', at) - at)).c_str());
        fs::remove_all(folder);
        return false;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    fs::remove_all(folder);
    return true;
}

void BM_ColdStartToTitlePage(benchmark::State& state) {
    if (!IsLocalBuild(state)) {
        return;
    }
    for (auto _ : state) {
        if (!TimedStart(state, {"--until", "Intro_Root", "--timeout", "30"}, std::nullopt)) {
            return;
        }
    }
}
BENCHMARK(BM_ColdStartToTitlePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ColdStartToLobby(benchmark::State& state) {
    if (!IsLocalBuild(state)) {
        return;
    }
    const fs::path serverFolder = MakeFolder("server");
    const pid_t server = Spawn({QORVEL_LOCALSERVER, "--port", "0", "--scenario",
                                std::string(QORVEL_SOURCE_DIR) + "/design/LocalServer/lobby_entry.json"},
                               serverFolder, {});
    std::optional<int> port;
    for (int i = 0; i < 1000 && server > 0 && !port; ++i) {
        const std::string err = ReadAll(serverFolder / "err.txt");
        const std::size_t at = err.find("listening on http://127.0.0.1:");
        if (at != std::string::npos) {
            port = std::stoi(err.substr(at + std::string("listening on http://127.0.0.1:").size()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!port) {
        state.SkipWithError("the local server did not start");
    } else {
        for (auto _ : state) {
            if (!TimedStart(state, {"--login", "1001", "--until", "Lobby_Root", "--timeout", "30"}, port)) {
                break;
            }
        }
    }
    if (server > 0) {
        ::kill(server, SIGTERM);
        WaitExit(server);
    }
    fs::remove_all(serverFolder);
}
BENCHMARK(BM_ColdStartToLobby)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
