#pragma once
// The process's audio backend. Until a backend is installed a SilentAudioBackend without decoders
// answers, so sources and one-shots work headless. Main thread only.

#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <memory>

namespace engine {

class Audio {
public:
    static AudioBackend& Backend();
    // Installs `backend` (null restores the default silent one). Voices of the previous backend end.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Loads a clip through the installed backend; a failure is logged on the "audio" domain.
    static Result<std::shared_ptr<AudioClip>> LoadClip(const std::filesystem::path& file);
};

} // namespace engine
