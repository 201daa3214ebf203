#pragma once
// A backend without a device: voices run on the engine's real-time clock (fed by the frame loop) exactly
// as long as their clip, so code that waits for a sound behaves as with a speaker. Without a decoder it
// loads no file; clips made from a length play all the same. It keeps a record of what would be heard:
// every voice it started, and the voices sounding now with their volumes.

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    // `clock` gives seconds; by default the current engine's real time since start-up.
    explicit SilentAudioBackend(std::function<double()> clock = {});

    std::string_view Kind() const override { return "silent"; }
    Result<std::shared_ptr<AudioClip>> LoadClip(const std::filesystem::path& file) override;
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsActive(int voice) const override;
    double Position(int voice) const override;

    // One started voice, in the order of the Play calls.
    struct PlayRecord {
        int Voice = 0;
        std::string Clip;
        float Volume = 0; // as it was started
        bool Loop = false;
        double StartedAt = 0;
    };
    // A voice sounding now: started, not stopped, paused or ended.
    struct Audible {
        int Voice = 0;
        std::string Clip;
        float Volume = 0;
        double Position = 0;
    };
    const std::vector<PlayRecord>& Played() const { return _played; }
    // Sounding voices, oldest first.
    std::vector<Audible> Heard() const;
    // How many started voices played a clip of this name.
    int PlayCount(std::string_view clip) const;
    void ClearRecord() { _played.clear(); }

    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    // Ids of the voices started and not stopped, oldest first (ended ones included until the next Play).
    std::vector<int> Voices() const;
    float Volume(int voice) const;

protected:
    // Decodes a file into a clip; the base class has no decoder.
    virtual Result<std::shared_ptr<AudioClip>> Decode(const std::filesystem::path& file);

private:
    struct Voice {
        std::shared_ptr<AudioClip> Clip;
        float Volume = 1;
        bool Loop = false;
        bool Paused = false;
        double StartedAt = 0;
        double PausedAt = 0;
        double PausedFor = 0;
    };
    double Now() const;
    double Elapsed(const Voice& voice) const;
    void DropFinished();

    std::function<double()> _clock;
    std::unordered_map<int, Voice> _voices;
    std::vector<PlayRecord> _played;
};

// The silent backend reading WAV files (by their content) for their length: enough for code that waits
// for a sound, without a decoder library.
class WavSilentAudioBackend : public SilentAudioBackend {
public:
    using SilentAudioBackend::SilentAudioBackend;

protected:
    Result<std::shared_ptr<AudioClip>> Decode(const std::filesystem::path& file) override;
};

} // namespace engine
