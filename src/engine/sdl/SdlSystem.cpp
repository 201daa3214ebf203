#include "engine/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

namespace engine::sdl {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

bool IsHeadlessDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool InitWithDriver(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(kSubsystems) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return ok;
}

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether SDL may look for a display. Without DISPLAY or WAYLAND_DISPLAY (and no driver chosen through
// SDL_VIDEODRIVER) there is none to find, and trying lets the display libraries print their own errors.
bool MayHaveDisplay() {
    return EnvironmentSet("SDL_VIDEODRIVER") || EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
}

void SetCommonHints() {
    // One pointer: touches arrive as finger events only, the mouse as mouse events only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Let the IME draw its own candidate window while we show the composition in the field.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

} // namespace

std::string SdlSystem::LastError() {
    const char* error = SDL_GetError();
    return error && *error ? error : "unknown SDL error";
}

Result<std::unique_ptr<SdlSystem>> SdlSystem::Start(bool headless) {
    std::unique_ptr<SdlSystem> system(new SdlSystem());
    SetCommonHints();
    const bool alreadyUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    bool ok = false;
    bool warned = false;
    if (alreadyUp) {
        ok = SDL_InitSubSystem(kSubsystems) == 0;
    } else if (!headless && !MayHaveDisplay()) {
        SdlLog.Warning("no display (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless");
        warned = true;
    } else if (!headless) {
        ok = SDL_InitSubSystem(kSubsystems) == 0;
        if (!ok) {
            SdlLog.Warning(fmt::format("no display ({}): running headless", LastError()));
            warned = true;
        }
    }
    if (!ok && !alreadyUp) {
        ok = InitWithDriver("offscreen") || InitWithDriver("dummy");
    }
    if (!ok) {
        return MakeError("SDL video did not start: " + LastError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    system->_videoDriver = driver ? driver : "";
    system->_headless = IsHeadlessDriver(driver);
    if (!headless && system->_headless && !warned) {
        SdlLog.Warning(fmt::format("no display: running headless on the {} video driver", system->_videoDriver));
    }
    if (TTF_Init() != 0) {
        std::string error = LastError();
        SDL_QuitSubSystem(kSubsystems);
        return MakeError("SDL_ttf did not start: " + error);
    }
    const int imageFlags = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(imageFlags) & IMG_INIT_PNG) == 0) {
        SdlLog.Warning("SDL_image has no PNG support: " + LastError());
    }
    return system;
}

SdlSystem::~SdlSystem() {
    TTF_Quit();
    SDL_QuitSubSystem(kSubsystems);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

} // namespace engine::sdl
