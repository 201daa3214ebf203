/*
 * Creates an SDL window with its renderer, answers size questions about both, and copies finished
 * frames out to PNG files. Create tries an accelerated renderer for a visible window and drops to
 * software when that fails or the window is headless. For each frame the caller draws through the
 * renderer, may take a copy with ReadPixels, and then calls Present. Sizes come in two units,
 * window coordinates and renderer pixels, and the pixel scale converts between them.
 */
#include "engine/sdl/Window.h"

#include "engine/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>

namespace engine::sdl {

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

// The window is held by a unique_ptr from the start, so each early error return destroys whatever
// was already made. Sizes below 1 are raised to 1.
Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& options, bool headless) {
    std::unique_ptr<Window> window(new Window());
    window->_headless = headless;
    const int width = std::max(options.Width, 1);
    const int height = std::max(options.Height, 1);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless) {
        flags |= SDL_WINDOW_HIDDEN;
        // The software renderer draws straight into the window's memory surface; letting SDL back that
        // surface with a GL texture would load (and leak) the system's EGL stack for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (options.Fullscreen) {
        // The desktop variant covers the screen at its current resolution instead of switching the
        // display mode.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window->_window =
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->_window) {
        return MakeError("cannot create the window: " + SdlSystem::LastError());
    }
    if (!headless) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
        // Index -1 lets SDL take the first driver that supports the flags. Failing here is only a
        // warning, because the software renderer is tried next.
        window->_renderer = SDL_CreateRenderer(window->_window, -1, rendererFlags);
        if (!window->_renderer) {
            SdlLog.Warning("no accelerated renderer (" + SdlSystem::LastError() + "): drawing in software");
        }
    }
    // Reached with no renderer in two cases: a headless window, or a failed accelerated attempt.
    if (!window->_renderer) {
        window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!window->_renderer) {
        return MakeError("cannot create a renderer: " + SdlSystem::LastError());
    }
    // This mode governs lines and filled rectangles, which SDL would otherwise draw without using
    // their alpha. Textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(window->_renderer, SDL_BLENDMODE_BLEND);
    return window;
}

// The renderer goes first because it draws into the window. Either may be null when Create gave up
// halfway.
Window::~Window() {
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
}

unsigned Window::Id() const {
    return SDL_GetWindowID(_window);
}

int Window::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

// A window 1280 wide with 2560 pixels of output gives 2.0. Multiply a mouse position by this to
// get pixels; a width of 0 gives 1.0 instead of a division by zero.
float Window::PixelScaleX() const {
    const int w = Width();
    return w > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(w) : 1.0f;
}

float Window::PixelScaleY() const {
    const int h = Height();
    return h > 0 ? static_cast<float>(PixelHeight()) / static_cast<float>(h) : 1.0f;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(_window, std::max(width, 1), std::max(height, 1));
}

// A headless window has no screen to fill, so the request is ignored. Flag 0 returns to an
// ordinary window.
void Window::SetFullscreen(bool fullscreen) {
    if (!_headless) {
        SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_window, title.c_str());
}

// Must run before Present, after which the contents of the back buffer are no longer defined. The
// copy is owned by the caller and does not change with later drawing.
Result<SurfacePtr> Window::ReadPixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return MakeError("no drawing surface: " + SdlSystem::LastError());
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return MakeError("cannot allocate a frame: " + SdlSystem::LastError());
    }
    // The format has to match the one the surface was created with, and the surface's own pitch is
    // passed so that rows land where it expects them.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        return MakeError("cannot read the frame: " + SdlSystem::LastError());
    }
    return surface;
}

void Window::Present() {
    SDL_RenderPresent(_renderer);
}

Result<void> Window::SavePng(SDL_Surface* surface, const std::filesystem::path& file) {
    if (!surface) {
        return MakeError("no frame to save as " + file.string());
    }
    // No folder is made: a mistyped path fails here instead of leaving new folders behind.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code folderError;
    if (!std::filesystem::is_directory(folder, folderError)) {
        return MakeError(fmt::format("cannot write {}: its folder {} does not exist", file.string(), folder.string()));
    }
    // Written beside the target and renamed, so a failed write never leaves a truncated image.
    std::filesystem::path partial = file;
    // Appends to the name, giving "shot.png.partial" in the same folder, so the rename stays
    // within one file system.
    partial += ".partial";
    if (IMG_SavePNG(surface, partial.string().c_str()) != 0) {
        // The message is copied before the clean-up, whose own outcome is ignored.
        std::string error = SdlSystem::LastError();
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return MakeError(fmt::format("cannot write {}: {}", file.string(), error));
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return MakeError(fmt::format("cannot write {}: {}", file.string(), ec.message()));
    }
    return {};
}

} // namespace engine::sdl
