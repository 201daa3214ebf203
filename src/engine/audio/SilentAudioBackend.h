#pragma once
// A backend without a device: voices run on the engine's real-time clock (fed by the frame loop) exactly
// as long as their clip, so code that waits for a sound behaves as with a speaker. Without a decoder it
// loads no file; clips made from a length play all the same.

#include "engine/audio/AudioBackend.h"

#include <functional>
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
};

} // namespace engine
