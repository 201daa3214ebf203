#pragma once
// The SDL backend of one engine: window, drawing, text, textures, input and audio, hooked into the
// engine's frame (input at the start, drawing at the end), and the frame loop that drives it.
//
// Frame loop: a window paces frames to Time::TargetFrameRate() (60 unless set; 0 or less leaves it to
// vsync) and feeds real elapsed time; while the window is minimised or unfocused the engine does not run
// unless Time::RunInBackground(). Headless, every frame is one step of 1 / target frame rate, as fast as
// it goes, so a screenshot after N frames is the same on every run.

#include "engine/Result.h"
#include "engine/sdl/Window.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class AudioBackend;
class EventSystem;
} // namespace engine

namespace engine::sdl {

class SdlSystem;
class FontLibrary;
class GlyphCache;
class SdlFontMetrics;
class SpriteFiles;
class TextureCache;
class SceneRenderer;
class InputPump;

struct BackendOptions {
    WindowOptions Window;
    // Draw into memory through the offscreen driver (no display needed).
    bool Headless = false;
    // Open the audio device when there is one; a headless backend always uses the silent one.
    bool AudioDevice = true;
    // The font file; empty finds one (FontLibrary::Find).
    std::filesystem::path Font;
    // Where sprite and texture keys are looked up; empty uses "assets" under the working folder.
    std::filesystem::path AssetsRoot;
    // A missing sprite draws as a labelled magenta box (developer builds) or, when false, as a quiet frame.
    bool MarkMissingSprites = true;
};

class Backend {
public:
    // Starts SDL, opens the window (headless when asked or when there is no display), installs the audio
    // backend, the font metrics and the sprite size provider, and hooks into `engine`. When no event system
    // exists it makes one (after its own input hook, so input fed in a frame is handled in that frame).
    // A missing font is logged and text is then drawn as boxes.
    static Result<std::unique_ptr<Backend>> Create(Engine& engine, BackendOptions options);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    bool Headless() const;
    Engine& GetEngine() const { return _engine; }
    Window& GetWindow() const { return *_window; }
    FontLibrary* Fonts() const { return _fonts.get(); }
    GlyphCache* Glyphs() const { return _glyphs.get(); }
    TextureCache& Textures() const { return *_textures; }
    SpriteFiles& Sprites() const { return *_sprites; }
    SceneRenderer& Renderer() const { return *_renderer; }
    InputPump& Input() const { return *_input; }
    // The event system the backend made; null when one existed already.
    EventSystem* OwnEvents() const { return _events.get(); }
    const std::filesystem::path& AssetsRoot() const { return _assetsRoot; }

    // Runs frames until the engine quits or `maxFrames` have run (negative: no limit); returns the count.
    int Run(int maxFrames = -1);

    // Keeps a copy of every drawn frame (before it is presented) for LastFrame.
    void SetKeepFrames(bool keep) { _keepFrames = keep; }
    // Headless, false leaves the pixels of frames that are not kept undrawn (nobody can see them); everything else
    // a frame's drawing does still happens, and a kept frame is the same either way. True unless set.
    void SetDrawUnkeptFrames(bool draw) { _drawUnkeptFrames = draw; }
    // The last kept frame (RGBA); null before the first.
    SDL_Surface* LastFrame() const { return _lastFrame.get(); }
    // Writes the last kept frame as PNG.
    Result<void> SaveLastFrame(const std::filesystem::path& file) const;
    std::int64_t FramesDrawn() const { return _framesDrawn; }

    // Device services.
    bool SetClipboardText(std::string_view text);
    std::string ClipboardText() const;
    // Opens an http(s) address in the system browser (no shell involved); headless, it is only logged.
    // False for anything that is not an http(s) address, and when the system refuses.
    bool OpenUrl(std::string_view url);
    const std::string& LastOpenedUrl() const { return _lastOpenedUrl; }

    // Whether the engine runs frames now (focus and minimise state against RunInBackground).
    bool ShouldRunFrames() const;

private:
    explicit Backend(Engine& engine);
    void Draw();
    void UpdateScreenSize();

    Engine& _engine;
    std::unique_ptr<SdlSystem> _system;
    std::unique_ptr<Window> _window;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<SdlFontMetrics> _metrics;
    std::unique_ptr<GlyphCache> _glyphs;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<SpriteFiles> _sprites;
    std::unique_ptr<SceneRenderer> _renderer;
    std::unique_ptr<InputPump> _input;
    std::unique_ptr<EventSystem> _events;
    AudioBackend* _audio = nullptr; // installed in engine::Audio, which owns it
    std::filesystem::path _assetsRoot;
    int _inputHook = 0;
    int _drawHook = 0;
    bool _keepFrames = false;
    bool _drawUnkeptFrames = true;
    SurfacePtr _lastFrame;
    std::int64_t _framesDrawn = 0;
    double _lastTick = -1; // seconds of the last windowed frame, kept across Run calls; negative before the first
    std::string _lastOpenedUrl;
};

} // namespace engine::sdl
