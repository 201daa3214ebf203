// The client executable `qorvel`: builds the engine with the SDL backend, loads the first scene and runs
// the frame loop until the window closes (or for `--frames N`).
//
//   qorvel [--help] [--headless] [--frames N] [--screenshot FILE.png] [--width W --height H] [--fullscreen]
//
// Without a display it runs headless (and says so) instead of failing. Headless without `--frames` runs
// one frame. A wrong flag or value exits with status 2 before anything starts.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Result.h"
#include "engine/Settings.h"
#include "engine/sdl/Backend.h"
#include "engine/sdl/SampleView.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kUsage =
    "usage: qorvel [--help] [--headless] [--frames N] [--screenshot FILE.png] [--width W --height H] [--fullscreen]\n"
    "  -h, --help             print this text and exit\n"
    "  --headless             draw offscreen, without a window\n"
    "  --frames N             stop after N frames (headless without it: one frame)\n"
    "  --screenshot FILE.png  save the last frame as PNG; the folder of FILE.png must exist\n"
    "  --width W, --height H  window size in pixels (default 1280 x 720)\n"
    "  --fullscreen           fullscreen window\n";

struct Arguments {
    bool Help = false;
    bool Headless = false;
    bool Fullscreen = false;
    int Frames = -1; // -1: until the window closes
    int Width = 1280;
    int Height = 720;
    std::optional<std::filesystem::path> Screenshot;
};

engine::Result<int> ParseCount(std::string_view flag, std::string_view text, int minimum) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum) {
        return engine::MakeError(
            fmt::format("{} needs a whole number of at least {}, not \"{}\"", flag, minimum, text));
    }
    return value;
}

bool EndsWithPng(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    std::string end(name.substr(name.size() - 4));
    for (char& c : end) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return end == ".png";
}

// Checked before anything starts, so a long run does not end without its screenshot. No folder is created:
// a mistyped folder is more likely than a wish for a new one.
engine::Result<std::filesystem::path> CheckScreenshotTarget(std::string_view name) {
    namespace fs = std::filesystem;
    const fs::path file(name);
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        return engine::MakeError(fmt::format("cannot write {}: it is a folder", name));
    }
    if (!EndsWithPng(name)) {
        return engine::MakeError(fmt::format("--screenshot needs a file name ending in .png, not \"{}\"", name));
    }
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        const fs::file_status status = fs::status(folder, ec);
        if (!fs::exists(status)) {
            return engine::MakeError(
                fmt::format("cannot write {}: the folder {} does not exist", name, folder.string()));
        }
        if (!fs::is_directory(status)) {
            return engine::MakeError(fmt::format("cannot write {}: {} is not a folder", name, folder.string()));
        }
    }
    return file;
}

engine::Result<Arguments> Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        auto value = [&]() -> engine::Result<std::string_view> {
            if (i + 1 >= argc) {
                return engine::MakeError(fmt::format("{} needs a value", flag));
            }
            return std::string_view(argv[++i]);
        };
        auto count = [&](int minimum) -> engine::Result<int> {
            auto text = value();
            if (!text.Ok()) {
                return std::move(text).TakeError();
            }
            return ParseCount(flag, text.Value(), minimum);
        };
        if (flag == "--help" || flag == "-h") {
            args.Help = true;
            return args;
        }
        if (flag == "--headless") {
            args.Headless = true;
        } else if (flag == "--fullscreen") {
            args.Fullscreen = true;
        } else if (flag == "--frames" || flag == "--width" || flag == "--height") {
            auto n = count(flag == "--frames" ? 0 : 1);
            if (!n.Ok()) {
                return std::move(n).TakeError();
            }
            (flag == "--frames" ? args.Frames : flag == "--width" ? args.Width : args.Height) = n.Value();
        } else if (flag == "--screenshot") {
            auto file = value();
            if (!file.Ok()) {
                return std::move(file).TakeError();
            }
            if (file.Value().empty()) {
                return engine::MakeError("--screenshot needs a file name");
            }
            auto target = CheckScreenshotTarget(file.Value());
            if (!target.Ok()) {
                return std::move(target).TakeError();
            }
            args.Screenshot = std::move(target).Value();
        } else {
            return engine::MakeError(fmt::format("unknown argument \"{}\"", flag));
        }
    }
    return args;
}

// The assets folder: beside the working folder, else the nearest one above the executable.
std::filesystem::path FindAssets(const char* argv0) {
    std::error_code ec;
    if (std::filesystem::is_directory("assets/views", ec)) {
        return std::filesystem::absolute("assets", ec);
    }
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets" / "views", ec)) {
            return dir / "assets";
        }
        if (dir == dir.root_path()) {
            break;
        }
    }
    return "assets";
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = Parse(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "qorvel: %s\n%s", parsed.ErrorText().c_str(), kUsage);
        return 2;
    }
    Arguments args = std::move(parsed).Value();
    if (args.Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    engine::Engine engine;
    engine::Log::Info(fmt::format("qorvel {} build {}", QORVEL_BUILD_VERSION, QORVEL_BUILD_NUMBER));

    engine::sdl::BackendOptions options;
    options.Headless = args.Headless;
    options.Window.Width = args.Width;
    options.Window.Height = args.Height;
    options.Window.Fullscreen = args.Fullscreen;
    options.AssetsRoot = FindAssets(argv[0]);
    options.Font = engine::Settings::Current().GetString("FontPath");

    auto backend = engine::sdl::Backend::Create(engine, options);
    if (!backend.Ok() && !options.Headless) {
        engine::Log::Warning(fmt::format("cannot open a window ({}): running headless", backend.ErrorText()));
        options.Headless = true;
        backend = engine::sdl::Backend::Create(engine, options);
    }
    if (!backend.Ok()) {
        engine::Log::Error("the SDL backend did not start: " + backend.ErrorText());
        return 1;
    }
    engine::sdl::Backend& sdl = *backend.Value();

    // The first scene, until the start-up chain takes over.
    if (auto sample = engine::sdl::SampleView::Open(options.AssetsRoot); !sample.Ok()) {
        engine::Log::Error("the sample view did not load: " + sample.ErrorText());
    }

    int frames = args.Frames;
    if (frames < 0 && sdl.Headless()) {
        frames = 1;
        engine::Log::Info("headless without --frames: running one frame");
    }
    if (args.Screenshot) {
        if (frames < 0) {
            sdl.SetKeepFrames(true);
            sdl.Run(-1);
        } else {
            sdl.Run(frames > 0 ? frames - 1 : 0);
            sdl.SetKeepFrames(true);
            sdl.Run(1);
        }
        if (auto saved = sdl.SaveLastFrame(*args.Screenshot); !saved.Ok()) {
            engine::Log::Error("screenshot not written: " + saved.ErrorText());
            return 1;
        }
        engine::Log::Info("screenshot written to " + args.Screenshot->string());
    } else {
        sdl.Run(frames);
    }
    return 0;
}
