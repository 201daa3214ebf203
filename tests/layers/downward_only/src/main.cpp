#include "engine/sdl/SdlWindow.h"
#include "game/Near.h"
