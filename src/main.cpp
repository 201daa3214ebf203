// The client executable `qorvel`: builds the engine with the SDL backend, binds the start-up road, loads the
// first scene and runs the frame loop until the window closes (or for `--frames N`, or `--until KEY`).
//
//   qorvel [--help] [--headless] [--frames N] [--screenshot FILE.png] [--width W --height H] [--fullscreen]
//          [--login ID] [--console LINE]... [--scene NAME] [--until KEY [--timeout SECONDS]]
//
// Without a display it runs headless (and says so) instead of failing. Headless without `--frames` or
// `--until` runs one frame. A wrong flag or value exits with status 2 before anything starts; `--until` exits 3
// when its page never settled on top in time.

#include "app/BuildSetting.h"
#include "app/UIManager.h"
#include "app/StackUIViewController.h"
#include "app/scenes/UISceneLoader.h"
#include "game/GameWiring.h"
#if QORVEL_DEV_TOOLS
#include "game/devconsole/FakeLogin.h"
#include "game/devconsole/MonsterPatternIntro.h"
#include "game/devconsole/StartupLines.h"
#endif
#include "game/startup/Intro_Root.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/StartupWiring.h"
#include "net/NetworkManager.h"
#include "platform/DeviceServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Result.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewBinding.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/widgets/InputField.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <typeindex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: qorvel [--help] [--headless] [--frames N] [--screenshot FILE.png] [--width W --height H] [--fullscreen]\n"
    "  -h, --help             print this text and exit\n"
    "  --headless             draw offscreen, without a window\n"
    "  --frames N             stop after N frames (headless without it: one frame)\n"
    "  --screenshot FILE.png  save the last frame as PNG; the folder of FILE.png must exist\n"
    "  --width W, --height H  window size in pixels (default 1280 x 720)\n"
    "  --fullscreen           fullscreen window\n"
    "  --login ID             Local build: fill the developer sign-in id (a number) and press its start\n"
    "  --scene NAME           developer builds: start in the test scene NAME (MonsterPattern), not the title\n"
    "  --console LINE         developer builds: once the first page settles, open the console and run LINE\n"
    "                         (repeatable: the lines run in order)\n"
    "  --until KEY            stop once the page of view template KEY has settled on top (exit 3 if it never does)\n"
    "  --timeout SECONDS      how long --until waits, in real seconds (default 60)\n";

// Frames a page must stay on top, with nothing over it and nothing loading, before --until stops.
constexpr int kSettleFrames = 30;

struct Arguments {
    bool Help = false;
    bool Headless = false;
    bool Fullscreen = false;
    int Frames = -1; // -1: until the window closes
    int Width = 1280;
    int Height = 720;
    std::optional<std::filesystem::path> Screenshot;
    std::optional<std::string> Login;
    std::optional<std::string> Scene;
    std::vector<std::string> ConsoleLines;
    std::optional<std::string> Until;
    int TimeoutSeconds = 60;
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

bool IsWholeNumber(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
        } else if (flag == "--login" || flag == "--until") {
            auto text = value();
            if (!text.Ok()) {
                return std::move(text).TakeError();
            }
            if (text.Value().empty()) {
                return engine::MakeError(fmt::format("{} needs a value", flag));
            }
            if (flag == "--login") {
                if (BuildSetting::buildVersion != "Local") {
                    return engine::MakeError(fmt::format("--login works only in the Local build, not in \"{}\"",
                                                         BuildSetting::buildVersion));
                }
                // The sign-in panel's id field takes a whole number only; anything else would reach it empty.
                if (!IsWholeNumber(text.Value())) {
                    return engine::MakeError(fmt::format(
                        "--login needs a numeric id (digits, optionally after '-'), not \"{}\"", text.Value()));
                }
                args.Login = std::string(text.Value());
            } else {
                args.Until = std::string(text.Value());
            }
        } else if (flag == "--console") {
            auto line = value();
            if (!line.Ok()) {
                return std::move(line).TakeError();
            }
            if (!BuildSetting::devTools) {
                return engine::MakeError(fmt::format("--console works only in developer builds, not in \"{}\"",
                                                     BuildSetting::buildVersion));
            }
            args.ConsoleLines.emplace_back(line.Value());
        } else if (flag == "--scene") {
            auto name = value();
            if (!name.Ok()) {
                return std::move(name).TakeError();
            }
            if (!BuildSetting::devTools) {
                return engine::MakeError(fmt::format("--scene works only in developer builds, not in \"{}\"",
                                                     BuildSetting::buildVersion));
            }
            if (name.Value() != "MonsterPattern") {
                return engine::MakeError(
                    fmt::format("--scene knows the scene \"MonsterPattern\" only, not \"{}\"", name.Value()));
            }
            args.Scene = std::string(name.Value());
        } else if (flag == "--timeout") {
            auto n = count(1);
            if (!n.Ok()) {
                return std::move(n).TakeError();
            }
            args.TimeoutSeconds = n.Value();
        } else {
            return engine::MakeError(fmt::format("unknown argument \"{}\"", flag));
        }
    }
    return args;
}

// The assets folder (one holding "views"): in the working folder, else the nearest one above the executable;
// nothing when there is none.
std::optional<std::filesystem::path> FindAssets(const char* argv0) {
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
    return std::nullopt;
}

// The view-template key of the top page of the screen stack; empty without one.
std::string TopPageKey() {
    UIManager* ui = UIManager::Instance();
    StackUIViewController* stack = ui ? ui->stackNormal.Get() : nullptr;
    UIViewController* top = stack ? stack->Top() : nullptr;
    if (!top || top->WillBeHide) {
        return {};
    }
    const std::type_index type(typeid(*top));
    for (const engine::ComponentType* view : engine::ViewClasses::All()) {
        if (view->Type == type) {
            return view->TemplateKey;
        }
    }
    return {};
}

// Nothing over the pages: no popup, lock or curtain.
bool NothingAbove() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return false;
    }
    for (StackUIViewController* stack : {static_cast<StackUIViewController*>(ui->stackPopup.Get()),
                                         static_cast<StackUIViewController*>(ui->stackOverlay.Get())}) {
        if (stack && stack->GetStackCount() > 0) {
            return false;
        }
    }
    return true;
}

// Nothing loading: no scene move running, no request waiting for or handling its reply and, on the title page,
// the start-up loads done and the sign-in offered ("Local": the developer panel shown). A page's own routines are
// not waited for: several run for as long as the page lives.
bool NothingLoading() {
    if (UISceneLoader* loader = UISceneLoader::Instance(); loader && loader->IsMoving()) {
        return false;
    }
    UIManager* ui = UIManager::Instance();
    StackUIViewController* stack = ui ? ui->stackNormal.Get() : nullptr;
    if (auto* intro = dynamic_cast<Intro_Root*>(stack ? stack->Top() : nullptr)) {
        if (!intro->LobbyResourcesLoadComplted) {
            return false;
        }
#if QORVEL_DEV_TOOLS
        // The panel is made when the page first shows it.
        const FakeLogin* panel = intro->Panel();
        if (std::string_view(QORVEL_BUILD_VERSION) == "Local" && (!panel || !panel->Owner()->ActiveInHierarchy())) {
            return false;
        }
#endif
    }
    // Not made: a client that never sent a request has no manager and nothing in flight. Every request goes
    // through NetworkManager::Instance(), which is the only maker of a manager, so the known one is all there is.
    const NetworkManager* network = NetworkManager::Existing();
    return !network || (network->QueuedCount() == 0 && !network->IsProgress());
}

#if QORVEL_DEV_TOOLS
// The test scene's page `key` has finished loading; that page is on no stack, so TopPageKey never names it.
bool DevScenePageReady(engine::Engine& engine, std::string_view key) {
    if (key != Qorvel::MonsterPatternIntro::ResourceKey.key) {
        return false;
    }
    for (const Qorvel::MonsterPatternIntro* page : engine.FindObjectsOfType<Qorvel::MonsterPatternIntro>(true)) {
        if (page->IsReady()) {
            return true;
        }
    }
    return false;
}
#endif

#if QORVEL_DEV_TOOLS
// Fills the developer sign-in panel once it shows and presses its start. Empty host and port take the local
// server's (the Local preset's values, without choosing the preset).
class LoginDriver {
public:
    explicit LoginDriver(std::string id) : _id(std::move(id)) {}

    bool Done() const { return _done; }

    void Step() {
        if (_done) {
            return;
        }
        UIManager* ui = UIManager::Instance();
        Intro_Root* page = ui ? ui->Find<Intro_Root>() : nullptr;
        FakeLogin* panel = page ? page->Panel() : nullptr;
        if (!panel || !panel->Owner()->ActiveInHierarchy() || !panel->IdField()) {
            return;
        }
        panel->IdField()->SetText(_id);
        if (panel->IpField() && panel->IpField()->GetText().empty()) {
            panel->IpField()->SetText(std::string(FakeLogin::LocalHost));
            if (panel->PortField()) {
                panel->PortField()->SetText("5000");
            }
        }
        engine::Log::Info("--login: starting as " + _id);
        panel->GameStart();
        _done = true;
    }

private:
    std::string _id;
    bool _done = false;
};
#endif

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
    const std::optional<std::filesystem::path> assets = FindAssets(argv[0]);
    if (!assets) {
        // Without the view templates nothing can be drawn but an empty window: say what is missing instead.
        std::error_code ec;
        const std::string message =
            fmt::format("the assets folder is missing: no assets/views in {} nor in a folder above {}",
                        std::filesystem::current_path(ec).string(),
                        std::filesystem::canonical("/proc/self/exe", ec).parent_path().string());
        engine::Log::Error(message);
        return 1;
    }
    options.AssetsRoot = *assets;
    options.MarkMissingSprites = BuildSetting::IsDeveloperBuild();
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
    // Headless, only a frame kept for --screenshot is ever looked at.
    sdl.SetDrawUnkeptFrames(!sdl.Headless());

    engine::SceneManager scenes;
    engine::AssetCatalog catalog;
    catalog.SetAssetRoot(options.AssetsRoot);
    catalog.SetCacheFolder(engine::Paths::PersistentDataPath() / "cache");
    // A desktop asks for no storage permission: it counts as granted.
    platform::DeviceServices::SetPermissionGranted(std::string(SceneIntro::StoragePermission), true);
    Game::Install(scenes);
    scenes.LoadScene(args.Scene ? *args.Scene : std::string(Startup::BootScene));

#if QORVEL_DEV_TOOLS
    std::optional<LoginDriver> login;
    if (args.Login) {
        login.emplace(*args.Login);
    }
    std::optional<DC::StartupLines> consoleLines;
    if (!args.ConsoleLines.empty()) {
        consoleLines.emplace(args.ConsoleLines);
    }
    // The first page on top with nothing over it and nothing loading.
    auto firstPageSettled = [] { return !TopPageKey().empty() && NothingAbove() && NothingLoading(); };
#endif

    if (args.Until) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(args.TimeoutSeconds);
        int settled = 0;
        bool reached = false;
        while (std::chrono::steady_clock::now() < deadline && !engine.QuitRequested()) {
            if (args.Frames >= 0 && engine.TimeData().FrameCount >= args.Frames) {
                break;
            }
            sdl.Run(1);
#if QORVEL_DEV_TOOLS
            if (login) {
                login->Step();
            }
#endif
            bool settling = TopPageKey() == *args.Until && NothingAbove() && NothingLoading();
#if QORVEL_DEV_TOOLS
            settling = settling || (args.Scene && DevScenePageReady(engine, *args.Until) && NothingAbove() &&
                                    NothingLoading());
#endif
#if QORVEL_DEV_TOOLS
            if (consoleLines) {
                consoleLines->Step(firstPageSettled());
                settling = settling && consoleLines->Done();
            }
#endif
            settled = settling ? settled + 1 : 0;
            if (settled >= kSettleFrames) {
                reached = true;
                break;
            }
        }
        if (!reached) {
            engine::Log::Error(fmt::format("--until {}: the page did not settle on top (top page: \"{}\")",
                                           *args.Until, TopPageKey()));
            return 3;
        }
        engine::Log::Info("--until " + *args.Until + ": the page is on top");
        if (args.Screenshot) {
            sdl.SetKeepFrames(true);
            sdl.Run(1);
            if (auto saved = sdl.SaveLastFrame(*args.Screenshot); !saved.Ok()) {
                engine::Log::Error("screenshot not written: " + saved.ErrorText());
                return 1;
            }
            engine::Log::Info("screenshot written to " + args.Screenshot->string());
        }
        return 0;
    }

#if QORVEL_DEV_TOOLS
    if (login) {
        engine.AddFrameHook(engine::FramePhase::Animation, [&login] { login->Step(); });
    }
    if (consoleLines) {
        engine.AddFrameHook(engine::FramePhase::Animation,
                            [&consoleLines, &firstPageSettled] { consoleLines->Step(firstPageSettled()); });
    }
#endif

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
