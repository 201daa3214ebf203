#pragma once
// Audio through SDL_mixer. With a device, voices are mixer channels; without one (CI, servers, or when
// asked) a silent backend decodes the same files and runs each voice for exactly its clip's length on the
// engine's clock, so code waiting for a sound behaves the same.

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine::sdl {

// Opens the default audio device when `allowDevice` is set and one exists, else the silent backend.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool allowDevice);
// The silent backend (decodes through SDL_mixer on SDL's dummy audio driver, or reads WAV alone).
std::unique_ptr<AudioBackend> CreateSilentAudioBackend();

} // namespace engine::sdl
