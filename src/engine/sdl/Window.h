#pragma once
// The window and its renderer. A window that reaches a screen is resizable, high-DPI aware and uses an
// accelerated renderer with vsync where there is one; a headless window (offscreen or dummy driver) draws
// with the software renderer into memory, so its frames can be read back and saved.

#include "engine/Result.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

struct WindowOptions {
    std::string Title = "Qorvel";
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    bool VSync = true;
};

// An owned SDL surface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Window {
public:
    // Needs a started SdlSystem. `headless` picks the software renderer.
    static Result<std::unique_ptr<Window>> Create(const WindowOptions& options, bool headless);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    bool Headless() const { return _headless; }
    unsigned Id() const;

    // Size of the drawing surface in pixels (larger than the window size on a high-DPI screen).
    int PixelWidth() const;
    int PixelHeight() const;
    // Size in window coordinates (those of mouse events).
    int Width() const;
    int Height() const;
    // Pixels per window coordinate, horizontally and vertically.
    float PixelScaleX() const;
    float PixelScaleY() const;

    void SetSize(int width, int height);
    void SetFullscreen(bool fullscreen);
    void SetTitle(const std::string& title);

    // The pixels drawn so far in this frame (call before Present), as a 32-bit RGBA surface.
    Result<SurfacePtr> ReadPixels() const;
    void Present();

    // Writes `surface` as PNG into an existing folder (none is created); the error names the file.
    static Result<void> SavePng(SDL_Surface* surface, const std::filesystem::path& file);

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _headless = false;
};

} // namespace engine::sdl
