/*
 * Keeps the one backend slot that audio calls go through, filling it with a silent backend on
 * first use or after a null was installed.
 */
#include "engine/audio/Audio.h"

#include "engine/Log.h"
#include "engine/audio/SilentAudioBackend.h"

#include <atomic>

namespace engine {
namespace {

const Logger AudioLog{"audio"};

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

} // namespace

// Ids start at 1 because 0 means "no voice" to the callers. Only uniqueness matters, not ordering
// with other memory, so relaxed order is enough.
int AudioBackend::NextVoiceId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

AudioBackend& Audio::Backend() {
    auto& backend = Installed();
    if (!backend) {
        backend = std::make_unique<SilentAudioBackend>();
    }
    return *backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Installed() = std::move(backend);
}

Result<std::shared_ptr<AudioClip>> Audio::LoadClip(const std::filesystem::path& file) {
    auto clip = Backend().LoadClip(file);
    if (!clip.Ok()) {
        AudioLog.Warning(fmt::format("cannot load clip {}: {}", file.string(), clip.ErrorText()));
    }
    return clip;
}

} // namespace engine
