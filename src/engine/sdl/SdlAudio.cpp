/*
 * Turns audio files into clips and plays them, either on mixer channels or through a silent
 * backend that uses the mixer only to decode. Both backends load through CheckedDecode, which uses
 * a MixerSession when there is one and otherwise reads WAV files alone. The session is shared by
 * the backend and by the clips decoded with it, so the mixer stays open until the last of them is
 * gone. On a device, Play ties a new voice id to a channel, and later calls by that id pass
 * through Find, which rejects ids whose channel has moved on.
 */
#include "engine/sdl/SdlAudio.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine::sdl {
namespace {

const Logger AudioLog{"audio"};

constexpr int kFrequency = 44100;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kDeviceChunkFrames = 1024;
// The silent backend opens the dummy device only to decode with the mixer. Its thread sleeps one buffer per
// pass and twice that when the device closes, so a short buffer keeps closing (at every exit) from waiting
// about 50 ms.
constexpr int kSilentChunkFrames = 256;

// SDL's audio subsystem and an open mixer; shared by every decoded chunk so the mixer closes after the last.
class MixerSession {
public:
    // `driver` null opens the default device. `chunkFrames` is the device's buffer, in sample frames.
    static std::shared_ptr<MixerSession> Open(const char* driver, int chunkFrames, std::string& error) {
        if (driver) {
            // Override priority beats an SDL_AUDIODRIVER environment variable. The hint is reset
            // right after the init, so a later Open with a null driver gets the default choice
            // again.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        }
        const bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (driver) {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (!up) {
            error = SdlSystem::LastError();
            return nullptr;
        }
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, chunkFrames) != 0) {
            // Read before the subsystem is shut down, which could replace the error text.
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        auto session = std::shared_ptr<MixerSession>(new MixerSession());
        int channels = 0;
        Uint16 format = 0;
        // The device may open with another rate or channel count than requested, so clip lengths
        // are computed from what was really opened. Stereo 16-bit gives 2 * 16 / 8 = 4 bytes per
        // frame.
        Mix_QuerySpec(&session->_frequency, &format, &channels);
        session->_channels = channels;
        session->_bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        Mix_AllocateChannels(kInitialChannels);
        return session;
    }
    ~MixerSession() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit(); // frees what SDL keeps process-wide (hints), when nothing else uses it
        }
    }

    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    int BytesPerFrame() const { return _bytesPerFrame; }

private:
    MixerSession() = default;
    int _frequency = kFrequency;
    int _channels = 2;
    int _bytesPerFrame = 4;
};

// What a mixer-decoded clip carries as backend data. The destructor body runs before the members
// are destroyed, so the chunk is freed while Session still holds the mixer open, even when this
// clip is its last owner.
struct ClipData {
    std::shared_ptr<MixerSession> Session;
    Mix_Chunk* Chunk = nullptr;
    ~ClipData() {
        if (Chunk) {
            Mix_FreeChunk(Chunk);
        }
    }
};

Result<std::shared_ptr<AudioClip>> DecodeWithMixer(const std::shared_ptr<MixerSession>& session,
                                                   const std::filesystem::path& file) {
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!in) {
        return MakeError(fmt::format("cannot read {}: {}", file.string(), SdlSystem::LastError()));
    }
    // Closed here: SDL_mixer does not free the stream of a file it cannot decode.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 0);
    SDL_RWclose(in);
    if (!chunk) {
        return MakeError(fmt::format("cannot decode {}: {}", file.string(), Mix_GetError()));
    }
    auto data = std::make_shared<ClipData>();
    data->Session = session;
    data->Chunk = chunk;
    // The mixer converts samples to the device format while loading, so alen counts device bytes,
    // not file bytes: 176400 bytes at 4 per frame are 44100 frames, one second at 44100 Hz.
    const double frames = static_cast<double>(chunk->alen) / std::max(session->BytesPerFrame(), 1);
    const double length = frames / std::max(session->Frequency(), 1);
    // The pointer loses its type but keeps its deleter, so ~ClipData still runs when the last
    // owner lets go.
    return std::make_shared<AudioClip>(file.stem().string(), length, session->Frequency(), session->Channels(),
                                       std::static_pointer_cast<void>(data));
}

// Only the header and the data size are needed for the silent backend's timing.
Result<std::shared_ptr<AudioClip>> DecodeWavAlone(const std::filesystem::path& file) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length)) {
        return MakeError(fmt::format("cannot decode {}: {}", file.string(), SdlSystem::LastError()));
    }
    SDL_FreeWAV(buffer);
    // Here the file's own format counts, as nothing is converted: 44100 bytes of mono 16-bit sound
    // are 22050 frames, one second at 22050 Hz. The lower bounds of 1 keep a zero in the header
    // from dividing.
    const int bytesPerFrame = std::max(1, format.channels * static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8));
    const double seconds = static_cast<double>(length) / bytesPerFrame / std::max(format.freq, 1);
    return std::make_shared<AudioClip>(file.stem().string(), seconds, format.freq, format.channels);
}

Result<std::shared_ptr<AudioClip>> CheckedDecode(const std::shared_ptr<MixerSession>& session,
                                                 const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return MakeError(fmt::format("no audio file {}", file.string()));
    }
    return session ? DecodeWithMixer(session, file) : DecodeWavAlone(file);
}

class SilentSdlAudio final : public SilentAudioBackend {
public:
    SilentSdlAudio() {
        std::string error;
        _session = MixerSession::Open("dummy", kSilentChunkFrames, error);
        if (!_session) {
            AudioLog.Warning("silent audio reads WAV files only: " + error);
        }
    }

protected:
    Result<std::shared_ptr<AudioClip>> Decode(const std::filesystem::path& file) override {
        return CheckedDecode(_session, file);
    }

private:
    std::shared_ptr<MixerSession> _session;
};

// Plays voices on mixer channels. _owners has one entry per allocated channel and must grow
// together with the mixer's own count; a voice is current only while its channel's entry holds its
// id.
class MixerAudio final : public AudioBackend {
public:
    explicit MixerAudio(std::shared_ptr<MixerSession> session)
        : _session(std::move(session)), _owners(kInitialChannels, 0) {}
    // Clips may keep the session open after this backend is gone, so the sounds are stopped here
    // rather than left to ~MixerSession.
    ~MixerAudio() override { Mix_HaltChannel(-1); }

    std::string_view Kind() const override { return "device"; }

    Result<std::shared_ptr<AudioClip>> LoadClip(const std::filesystem::path& file) override {
        return CheckedDecode(_session, file);
    }

    // Returns the new voice's id, or 0 when nothing was started. A clip from another session is
    // refused, since its samples were converted for that session's format.
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        auto* data = clip ? static_cast<ClipData*>(clip->BackendData().get()) : nullptr;
        if (!data || !data->Chunk || data->Session != _session) {
            AudioLog.Warning(fmt::format("clip {} was not decoded by this device", clip ? clip->Name() : "(none)"));
            return 0;
        }
        DropFinished();
        int channel = Mix_PlayChannel(-1, data->Chunk, loop ? -1 : 0);
        // With no free channel the pool doubles, 32 to 64 to 128 to 256, and the start is tried
        // once more. At 256 the sound is refused and the voices already playing go on.
        if (channel < 0 && static_cast<int>(_owners.size()) < kMaxChannels) {
            const int more = std::min(static_cast<int>(_owners.size()) * 2, kMaxChannels);
            Mix_AllocateChannels(more);
            _owners.resize(more, 0);
            channel = Mix_PlayChannel(-1, data->Chunk, loop ? -1 : 0);
        }
        if (channel < 0 || channel >= static_cast<int>(_owners.size())) {
            AudioLog.Warning(fmt::format("cannot play {}: {}", clip->Name(), Mix_GetError()));
            return 0;
        }
        // A channel keeps the volume of its previous voice, so it is set on every start.
        Mix_Volume(channel, ToMixVolume(volume));
        // A voice can end between DropFinished and the start above, leaving its id on the channel
        // just reused; its record goes now.
        if (int previous = _owners[channel]) {
            _voices.erase(previous);
        }
        const int id = NextVoiceId();
        _owners[channel] = id;
        _voices[id] = Voice{channel, clip->LengthAsDouble(), loop, false, Now(), 0, 0};
        return id;
    }

    void Stop(int voice) override {
        if (const Voice* v = Find(voice)) {
            Mix_HaltChannel(v->Channel);
            // The channel is read through v before the erase, which leaves v dangling.
            _owners[v->Channel] = 0;
            _voices.erase(voice);
        }
    }

    void SetPaused(int voice, bool paused) override {
        auto it = _voices.find(voice);
        // Repeating the current state does nothing; a second resume would otherwise add the same
        // pause to PausedFor again.
        if (it == _voices.end() || !IsActive(voice) || it->second.Paused == paused) {
            return;
        }
        Voice& v = it->second;
        if (paused) {
            Mix_Pause(v.Channel);
            v.PausedAt = Now();
        } else {
            Mix_Resume(v.Channel);
            v.PausedFor += Now() - v.PausedAt;
        }
        v.Paused = paused;
    }

    void SetVolume(int voice, float volume) override {
        if (const Voice* v = Find(voice)) {
            Mix_Volume(v->Channel, ToMixVolume(volume));
        }
    }

    bool IsActive(int voice) const override {
        const Voice* v = Find(voice);
        // The mixer reports a paused channel as playing, so a paused voice stays active and
        // DropFinished keeps it.
        return v && Mix_Playing(v->Channel) != 0;
    }

    double Position(int voice) const override {
        const Voice* v = Find(voice);
        if (!v || Mix_Playing(v->Channel) == 0) {
            return 0;
        }
        // Started at 10, paused at 12 and resumed at 15, a voice stands at 2 during the pause and
        // at 16 - 10 - 3 = 3 one second after it.
        const double elapsed = (v->Paused ? v->PausedAt : Now()) - v->StartedAt - v->PausedFor;
        if (v->Loop && v->Length > 0) {
            // 7.5 seconds into a looping 3-second clip gives 1.5.
            return std::fmod(elapsed, v->Length);
        }
        return std::clamp(elapsed, 0.0, v->Length);
    }

private:
    struct Voice {
        int Channel = -1;
        double Length = 0;
        bool Loop = false;
        bool Paused = false;
        double StartedAt = 0;
        double PausedAt = 0;
        double PausedFor = 0;
    };

    static int ToMixVolume(float volume) {
        // Maps 0..1 onto the mixer's 0..128, so 0.5 becomes 64. The clamp matters below zero too:
        // Mix_Volume takes a negative value as a query and changes nothing.
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    static double Now() {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }
    // Null for an unknown id and for one whose channel now belongs to another voice, so a stale id
    // cannot stop or alter a newer sound.
    const Voice* Find(int voice) const {
        auto it = _voices.find(voice);
        if (it == _voices.end() || _owners[it->second.Channel] != voice) {
            return nullptr;
        }
        return &it->second;
    }
    void DropFinished() {
        for (auto it = _voices.begin(); it != _voices.end();) {
            if (Mix_Playing(it->second.Channel) == 0) {
                _owners[it->second.Channel] = 0;
                it = _voices.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::shared_ptr<MixerSession> _session;
    std::vector<int> _owners; // voice id per mixer channel, 0 when free
    // A finished voice's record can stay here until the next Play sweeps it, so being listed does
    // not mean being audible.
    std::unordered_map<int, Voice> _voices;
};

} // namespace

std::unique_ptr<AudioBackend> CreateSilentAudioBackend() {
    return std::make_unique<SilentSdlAudio>();
}

std::unique_ptr<AudioBackend> CreateAudioBackend(bool allowDevice) {
    if (allowDevice) {
        std::string error;
        if (auto session = MixerSession::Open(nullptr, kDeviceChunkFrames, error)) {
            AudioLog.Info(fmt::format("audio on {} at {} Hz", SDL_GetCurrentAudioDriver(), session->Frequency()));
            return std::make_unique<MixerAudio>(std::move(session));
        }
        AudioLog.Info("no audio device (" + error + "): sound is silent");
    }
    // Reached when a device is not allowed or did not open, so callers get a backend either way.
    return CreateSilentAudioBackend();
}

} // namespace engine::sdl
