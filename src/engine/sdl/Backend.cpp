/*
 * Connects the engine to SDL: window, fonts, textures, sound, input and the frame loop. Create
 * builds the parts in order of dependence and adds two frame hooks, one that pumps input and
 * follows the window size, and one that draws. Run decides when a frame is due and with what time
 * step, and the engine calls the hooks from within its frame. The destructor withdraws what was
 * installed globally and then frees the parts, users before what they use.
 */
#include "engine/sdl/Backend.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventSystem.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/InputPump.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SpriteFiles.h"
#include "engine/sdl/Textures.h"
#include "engine/ui/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine::sdl {
namespace {

// The counter's starting point is arbitrary, so only differences between two results mean
// anything.
double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) {
            return false;
        }
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

} // namespace

Backend::Backend(Engine& engine) : _engine(engine) {}

// Only a failing system or window makes this fail. An early return runs the destructor on a
// half-filled object, so _audio and _metrics are tested for null there.
Result<std::unique_ptr<Backend>> Backend::Create(Engine& engine, BackendOptions options) {
    std::unique_ptr<Backend> backend(new Backend(engine));
    auto system = SdlSystem::Start(options.Headless);
    if (!system.Ok()) {
        return std::move(system).TakeError();
    }
    backend->_system = std::move(system).Value();
    // From here on the started system's answer counts, not the requested option.
    const bool headless = backend->_system->Headless();
    auto window = Window::Create(options.Window, headless);
    if (!window.Ok()) {
        return std::move(window).TakeError();
    }
    backend->_window = std::move(window).Value();

    backend->_assetsRoot = options.AssetsRoot.empty() ? std::filesystem::path("assets") : options.AssetsRoot;
    // A missing or unreadable font is not fatal: _fonts and _glyphs stay null, and the renderer is
    // given null pointers for them.
    const std::filesystem::path fontFile = FontLibrary::Find(options.Font);
    if (fontFile.empty()) {
        SdlLog.Error("no font found (install fonts-nanum or set QORVEL_FONT): text is drawn as boxes");
    } else if (auto fonts = FontLibrary::Open(fontFile, backend->_assetsRoot); fonts.Ok()) {
        backend->_fonts = std::move(fonts).Value();
        backend->_glyphs = std::make_unique<GlyphCache>(backend->_window->Renderer(), *backend->_fonts);
        backend->_metrics = std::make_unique<SdlFontMetrics>(*backend->_fonts);
        FontMetrics::SetCurrent(backend->_metrics.get());
    } else {
        SdlLog.Error(fonts.ErrorText() + ": text is drawn as boxes");
    }

    backend->_textures = std::make_unique<TextureCache>(backend->_window->Renderer());
    backend->_sprites = std::make_unique<SpriteFiles>(backend->_assetsRoot, *backend->_textures);
    // A provider that was installed earlier keeps its place.
    if (!SpriteSizeProvider::Current()) {
        SpriteSizeProvider::SetCurrent(backend->_sprites.get());
    }
    backend->_renderer = std::make_unique<SceneRenderer>(*backend->_window, *backend->_textures, *backend->_sprites,
                                                         backend->_fonts.get(), backend->_glyphs.get());
    backend->_renderer->SetMarkMissingSprites(options.MarkMissingSprites);
    backend->_input = std::make_unique<InputPump>(engine, *backend->_window);

    auto audio = CreateAudioBackend(options.AudioDevice && !headless);
    // Ownership passes to Audio on the next line; the plain pointer stays behind so that the
    // destructor can recognise this backend's own audio.
    backend->_audio = audio.get();
    Audio::SetBackend(std::move(audio));

    // Sets the size before the first frame; later changes arrive through the input hook.
    backend->UpdateScreenSize();
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(backend->_window->Handle());
    if (headless || display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) {
        dpi = 0; // unknown
    }
    Screen::SetDpi(dpi);
    // The hooks hold the object's address, which stays the same when the unique_ptr is handed to
    // the caller.
    Backend* self = backend.get();
    backend->_inputHook = engine.AddFrameHook(FramePhase::Input, [self] {
        self->_input->Pump();
        self->UpdateScreenSize();
    });
    backend->_drawHook = engine.AddFrameHook(FramePhase::Draw, [self] { self->Draw(); });
    if (!EventSystem::Current()) {
        backend->_events = std::make_unique<EventSystem>();
        backend->_events->SetMultiTouchEnabled(false);
    }
    SdlLog.Info(fmt::format("window {}x{} px on the {} video driver{}", backend->_window->PixelWidth(),
                            backend->_window->PixelHeight(), backend->_system->VideoDriver(),
                            headless ? " (headless)" : ""));
    return backend;
}

Backend::~Backend() {
    // Only addresses are compared, so an engine that is already gone is not touched and its hooks
    // are left alone.
    if (Engine* current = Engine::CurrentOrNull(); current == &_engine) {
        _engine.RemoveFrameHook(_inputHook);
        _engine.RemoveFrameHook(_drawHook);
    }
    _events.reset();
    // Audio or font metrics that someone else has installed since then stay in place.
    if (_audio && &Audio::Backend() == _audio) {
        Audio::SetBackend(nullptr);
    }
    if (_metrics && &FontMetrics::Current() == _metrics.get()) {
        FontMetrics::SetCurrent(nullptr);
    }
    // The renderer was given the window, textures, sprites, fonts and glyphs, so it goes before
    // them. The glyph cache and metrics go before the fonts, and the window before the SDL system
    // it was made under.
    _lastFrame.reset();
    _input.reset();
    _renderer.reset();
    _sprites.reset(); // uninstalls itself as the sprite size provider
    _textures.reset();
    _glyphs.reset();
    _metrics.reset();
    _fonts.reset();
    _window.reset();
    _system.reset();
}

bool Backend::Headless() const {
    return _window->Headless();
}

void Backend::UpdateScreenSize() {
    const int w = _window->PixelWidth();
    const int h = _window->PixelHeight();
    // A window that reports a zero size leaves the last usable screen size standing, and SetSize
    // is called only for a real change.
    if (w > 0 && h > 0 && (w != Screen::Width() || h != Screen::Height())) {
        Screen::SetSize(w, h);
    }
}

void Backend::Draw() {
    // Pixels may be dropped only when there is no visible window, no frame is kept and drawing was
    // not asked for regardless.
    _renderer->SetDiscardPixels(Headless() && !_keepFrames && !_drawUnkeptFrames);
    _renderer->Draw(_engine);
    if (_keepFrames) {
        // Read before Present, since SDL leaves the back buffer's content undefined afterwards. If
        // reading fails, the previous kept frame remains.
        if (auto frame = _window->ReadPixels(); frame.Ok()) {
            _lastFrame = std::move(frame).Value();
        } else {
            SdlLog.Warning(frame.ErrorText());
        }
    }
    _window->Present();
    ++_framesDrawn;
}

Result<void> Backend::SaveLastFrame(const std::filesystem::path& file) const {
    return Window::SavePng(_lastFrame.get(), file);
}

bool Backend::ShouldRunFrames() const {
    if (Headless() || _engine.TimeData().RunInBackground) {
        return true;
    }
    return _input->Focused() && !_input->Minimized();
}

// Runs until the engine quits or maxFrames frames have run; a negative maxFrames sets no limit.
// Waiting in the background does not count as a frame, so Run(1) returns only after a real frame
// or a quit request.
int Backend::Run(int maxFrames) {
    int frames = 0;
    // The last frame's time outlives the call: a caller running one frame per call still feeds real time.
    if (_lastTick < 0) {
        // A negative value means that no frame has been timed yet; starting from now gives the
        // first frame a step close to zero.
        _lastTick = Seconds();
    }
    while (!_engine.QuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        const int target = _engine.TimeData().TargetFrameRate;
        if (Headless()) {
            // Headless frames take a fixed step and never sleep, so results do not depend on the
            // machine's speed: a target of 50 gives 0.02 s, and no target gives 1/60 s.
            _engine.RunFrame(1.0f / static_cast<float>(target > 0 ? target : 60));
            ++frames;
            continue;
        }
        if (!ShouldRunFrames()) {
            // Asleep in the background: wake for events only.
            SDL_WaitEventTimeout(nullptr, 100);
            // No frame runs here, so the input hook does not either; without this call the return
            // of focus would go unnoticed and the loop would stay asleep.
            _input->Pump();
            continue;
        }
        const double now = Seconds();
        _engine.RunFrame(static_cast<float>(now - _lastTick));
        _lastTick = now;
        ++frames;
        if (target > 0) {
            // Counted from the start of the frame, so its own work is part of the interval: at a
            // target of 50, a frame that took 5 ms waits about 15 ms. One that overran gives a
            // negative wait and the next starts at once.
            const double due = now + 1.0 / target;
            const double wait = due - Seconds();
            if (wait > 0.001) {
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
    }
    return frames;
}

bool Backend::SetClipboardText(std::string_view text) {
    // SDL needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        SdlLog.Warning("cannot set the clipboard: " + SdlSystem::LastError());
        return false;
    }
    return true;
}

std::string Backend::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocated the text, so SDL must free it, after the copy above is made.
    SDL_free(text);
    return result;
}

bool Backend::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        SdlLog.Warning(fmt::format("not a web address, not opened: {}", url));
        return false;
    }
    // Recorded before the attempt, so the headless case and a failed opening leave their address
    // here too; a refused one does not.
    _lastOpenedUrl = std::string(url);
    if (Headless()) {
        SdlLog.Info("headless: not opening " + _lastOpenedUrl);
        return true;
    }
    if (SDL_OpenURL(_lastOpenedUrl.c_str()) != 0) {
        SdlLog.Warning(fmt::format("cannot open {}: {}", _lastOpenedUrl, SdlSystem::LastError()));
        return false;
    }
    return true;
}

} // namespace engine::sdl
