// The "Local" client in a real window: an X server of its own (Xvfb, which the set-up installs) on a free
// display, the client started there against the built local game server, signed in by --login and stopped by
// --until with a screenshot of its window once the lobby home is on top. The window's frame must match the
// lobby the client draws headless, and the client and the X server must be gone afterwards.

#include "engine/Settings.h"
#include "engine/sdl/Window.h"
#include "support/ChildProcess.h"
#include "support/Poll.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::ReadFileText;

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// Variables of this process that would give the children another display or data folder.
const std::set<std::string> kDropped = {"QORVEL_DATA_DIR", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
                                        "DISPLAY",         "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

std::string Executable(const char* variable, const char* fallback) {
    const char* given = std::getenv(variable);
    return given && *given ? given : fallback;
}

bool Running(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) == 0;
}

// The processes whose environment holds `entry`.
std::vector<int> ProcessesWith(const std::string& entry) {
    std::vector<int> found;
    for (const fs::directory_entry& item : fs::directory_iterator("/proc")) {
        const std::string name = item.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string environment = ReadFileText(item.path() / "environ");
        for (std::size_t at = 0; at < environment.size();) {
            const std::size_t end = std::min(environment.find('\0', at), environment.size());
            if (environment.compare(at, end - at, entry) == 0) {
                found.push_back(std::stoi(name));
                break;
            }
            at = end + 1;
        }
    }
    return found;
}

// An X server on the first display from :90 up whose lock and socket are free; it owns the display until
// stopped. Another server taking the same display first makes this one exit, and the next display is tried.
class XServer {
public:
    explicit XServer(const fs::path& folder) {
        for (int display = 90; display < 190 && !_server; ++display) {
            if (fs::exists(LockFile(display)) || fs::exists(Socket(display))) {
                continue;
            }
            auto server = std::make_unique<ChildProcess>(
                std::vector<std::string>{kXvfb, ":" + std::to_string(display), "-screen", "0", "1280x720x24",
                                         "-nolisten", "tcp"},
                folder / "xvfb_out.txt", folder / "xvfb_err.txt", testsupport::EnvironmentWith(kDropped, {}));
            if (!server->Started()) {
                return;
            }
            const bool up = testsupport::PollUntil([&] { return fs::exists(Socket(display)) || server->Exited(); },
                                                   "the X server's socket", std::chrono::seconds(20));
            if (up && !server->Exited()) {
                _display = display;
                _server = std::move(server);
            }
        }
    }

    // SIGTERM, so the server removes its socket and lock.
    ~XServer() { Stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Up() const { return _server != nullptr; }
    std::string Display() const { return ":" + std::to_string(_display); }
    pid_t Pid() const { return _server ? _server->Pid() : -1; }
    fs::path SocketFile() const { return Socket(_display); }
    int Stop() { return _server && !_server->Exited() ? _server->Stop() : -1; }

private:
    static fs::path LockFile(int display) { return "/tmp/.X" + std::to_string(display) + "-lock"; }
    static fs::path Socket(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }

    int _display = -1;
    std::unique_ptr<ChildProcess> _server;
};

struct Image {
    engine::sdl::SurfacePtr Pixels; // RGBA32
    int Width() const { return Pixels ? Pixels->w : 0; }
    int Height() const { return Pixels ? Pixels->h : 0; }
    const Uint8* At(int x, int y) const {
        return static_cast<const Uint8*>(Pixels->pixels) + y * Pixels->pitch + x * 4;
    }
};

Image ReadPng(const fs::path& file) {
    engine::sdl::SurfacePtr read(IMG_Load(file.string().c_str()));
    if (!read) {
        return {};
    }
    return {engine::sdl::SurfacePtr(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0))};
}

// The share of pixels whose colour differs from the other image's by more than `tolerance` in some channel.
double DifferingShare(const Image& a, const Image& b, int tolerance) {
    long long differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Uint8* p = a.At(x, y);
            const Uint8* q = b.At(x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - q[c]) > tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.Width()) * a.Height());
}

class WindowLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kXvfb)) {
            GTEST_SKIP() << kXvfb << " is not installed (scripts/setup.sh installs the package xvfb)";
        }
        server.emplace(
            std::vector<std::string>{Executable("QORVEL_LAUNCH_SERVER", QORVEL_LOCALSERVER), "--port", "0",
                                     "--scenario",
                                     std::string(QORVEL_SOURCE_DIR) + "/design/LocalServer/lobby_entry.json"},
            temp / "server_out.txt", temp / "server_err.txt", testsupport::EnvironmentWith(kDropped, {}));
        ASSERT_TRUE(server->Started()) << "error " << server->SpawnError();
        port = server->WaitListeningPort();
        ASSERT_TRUE(port) << ReadFileText(temp / "server_err.txt");
    }

    void TearDown() override {
        if (server) {
            server->Stop();
        }
    }

    // A fresh data folder whose developer panel points at the local server.
    fs::path DataFolder(const std::string& name) const {
        const fs::path folder = temp / name;
        fs::create_directories(folder);
        engine::Settings settings(folder / engine::Settings::FileName);
        settings.SetString("STRING_IP", "127.0.0.1");
        settings.SetString("STRING_PORT", std::to_string(*port));
        settings.Save();
        return folder;
    }

    // Runs the client to the settled lobby with a screenshot; its exit status, its output in `log`.
    int RunToLobby(std::vector<std::string> extraArgs, std::vector<std::string> environment, const std::string& name,
                   std::string& log) {
        std::vector<std::string> args = {Executable("QORVEL_LAUNCH_CLIENT", QORVEL_EXECUTABLE),
                                         "--login",
                                         "1001",
                                         "--until",
                                         "Lobby_Root",
                                         "--timeout",
                                         "150",
                                         "--width",
                                         "1280",
                                         "--height",
                                         "720",
                                         "--screenshot",
                                         (temp / (name + ".png")).string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        environment.push_back("QORVEL_DATA_DIR=" + DataFolder(name + "-data").string());
        environment.push_back("SDL_AUDIODRIVER=dummy");
        // A variable given here replaces the one this process has.
        std::set<std::string> dropped = kDropped;
        for (const std::string& entry : environment) {
            dropped.insert(entry.substr(0, entry.find('=')));
        }
        ChildProcess client(args, temp / (name + "_out.txt"), temp / (name + "_err.txt"),
                            testsupport::EnvironmentWith(dropped, environment));
        if (!client.Started()) {
            log = "the client did not start: error " + std::to_string(client.SpawnError());
            return -1;
        }
        const int code = client.Wait(std::chrono::seconds(200));
        log = ReadFileText(temp / (name + "_err.txt")) + ReadFileText(temp / (name + "_out.txt"));
        return code;
    }

    testsupport::TempFolder temp;
    std::optional<ChildProcess> server;
    std::optional<int> port;
};

TEST_F(WindowLaunchTest, SignsInInAWindowAndItsScreenshotShowsTheLobby) {
    XServer x(temp.Path());
    ASSERT_TRUE(x.Up()) << "Xvfb did not start on a free display: " << ReadFileText(temp / "xvfb_err.txt");

    // The X libraries under the window (D-Bus, Xlib) keep allocations of their own to the end of the process, so
    // the windowed run does not check for leaks; the headless run below does.
    const char* inherited = std::getenv("ASAN_OPTIONS");
    std::string windowLog;
    const int windowCode = RunToLobby(
        {}, {"DISPLAY=" + x.Display(), std::string("ASAN_OPTIONS=") + (inherited ? inherited : "") + ":detect_leaks=0"},
        "window", windowLog);
    ASSERT_EQ(windowCode, 0) << windowLog;
    EXPECT_NE(windowLog.find("window 1280x720 px on the x11 video driver\n"), std::string::npos)
        << "a real window, not the headless fallback\n"
        << windowLog;
    EXPECT_EQ(windowLog.find("running headless"), std::string::npos) << windowLog;
    EXPECT_NE(windowLog.find("--until Lobby_Root: the page is on top"), std::string::npos) << windowLog;

    std::string headlessLog;
    ASSERT_EQ(RunToLobby({"--headless"}, {}, "headless", headlessLog), 0) << headlessLog;

    const Image window = ReadPng(temp / "window.png");
    const Image headless = ReadPng(temp / "headless.png");
    ASSERT_NE(window.Pixels, nullptr) << IMG_GetError();
    ASSERT_NE(headless.Pixels, nullptr) << IMG_GetError();
    ASSERT_EQ(window.Width(), 1280);
    ASSERT_EQ(window.Height(), 720);
    ASSERT_EQ(headless.Width(), window.Width());
    ASSERT_EQ(headless.Height(), window.Height());
    // The same lobby: all but a few pixels (a clock, a blinking mark) alike. A title page or a blank window
    // differs almost everywhere.
    EXPECT_LT(DifferingShare(window, headless, 24), 0.02) << "see " << temp.Path();
    std::set<Uint32> colours;
    for (int y = 0; y < window.Height(); y += 8) {
        for (int x0 = 0; x0 < window.Width(); x0 += 8) {
            const Uint8* p = window.At(x0, y);
            colours.insert(static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2]);
        }
    }
    EXPECT_GT(colours.size(), 20u) << "the window shows a drawn screen, not one colour";

    // The client closed its window when it exited, and nothing it started runs on; stopping the X server leaves
    // nothing behind.
    EXPECT_EQ(ProcessesWith("QORVEL_DATA_DIR=" + (temp / "window-data").string()), std::vector<int>{});
    const pid_t xPid = x.Pid();
    x.Stop();
    EXPECT_FALSE(Running(xPid));
    EXPECT_TRUE(testsupport::PollUntil([&] { return !fs::exists(x.SocketFile()); }, "the X socket removed"));
}

} // namespace
