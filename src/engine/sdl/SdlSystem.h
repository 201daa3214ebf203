#pragma once
// SDL, SDL_ttf and SDL_image initialised for as long as a holder lives (holders nest and share one
// initialisation). Picks the video driver: a display when there is one, else (or when asked for headless)
// SDL's offscreen driver, falling back to its dummy driver.

#include "engine/Log.h"
#include "engine/Result.h"

#include <memory>
#include <string>

namespace engine::sdl {

inline const Logger SdlLog{"sdl"};

class SdlSystem {
public:
    // Starts SDL's video and event subsystems. With `headless` false a missing display is not an error:
    // the system falls back to headless and says so in the log.
    static Result<std::unique_ptr<SdlSystem>> Start(bool headless);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    // True when no window reaches a screen (offscreen or dummy video driver).
    bool Headless() const { return _headless; }
    const std::string& VideoDriver() const { return _videoDriver; }

    // SDL_GetError() as a string, for messages.
    static std::string LastError();

private:
    SdlSystem() = default;
    bool _headless = false;
    std::string _videoDriver;
};

} // namespace engine::sdl
