#pragma once
// What plays sound: decodes clips and runs voices (one playback of one clip each). Implemented by the
// SDL backend (a device, or a silent stand-in with the same timing) and by SilentAudioBackend.

#include "engine/Result.h"
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "device" when sound reaches a speaker, "silent" otherwise.
    virtual std::string_view Kind() const = 0;

    // Decodes a wav, ogg or mp3 file; the clip is named after the file's stem.
    virtual Result<std::shared_ptr<AudioClip>> LoadClip(const std::filesystem::path& file) = 0;

    // Starts playing `clip` from its start at `volume` (0..1); returns the voice id, 0 when it cannot play
    // (logged). Voice ids are unique across every backend of the process, so a stale id is simply gone.
    virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // True from Play until the clip has played to its end (never, for a looping voice) or the voice was
    // stopped; a paused voice has not ended.
    virtual bool IsActive(int voice) const = 0;
    // Seconds into the clip (within the current pass for a looping voice); 0 for an unknown voice.
    virtual double Position(int voice) const = 0;

protected:
    static int NextVoiceId();
};

} // namespace engine
