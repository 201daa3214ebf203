/*
 * Simulates playback by arithmetic on a clock: nothing runs between calls, and whether a voice is
 * active and where it stands are worked out from its timestamps when asked. Play drops finished
 * voices, then adds a live voice and a separate play record, so stopping a voice leaves its record
 * in place. LoadClip delegates to Decode, the one step the WAV variant replaces.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>

namespace engine {

SilentAudioBackend::SilentAudioBackend(std::function<double()> clock) : _clock(std::move(clock)) {}

// With neither a clock nor a current engine the time stays at 0, so voices do not advance.
double SilentAudioBackend::Now() const {
    if (_clock) {
        return _clock();
    }
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->TimeData().Realtime : 0.0;
}

Result<std::shared_ptr<AudioClip>> SilentAudioBackend::LoadClip(const std::filesystem::path& file) {
    return Decode(file);
}

Result<std::shared_ptr<AudioClip>> SilentAudioBackend::Decode(const std::filesystem::path&) {
    return MakeError("no audio decoder in this build");
}

// Time spent paused is not counted. A voice started at 10, paused at 12 and resumed at 15 has
// PausedFor 3, so at 16 it has played 3 s; during the pause it stays at 2 s.
double SilentAudioBackend::Elapsed(const Voice& voice) const {
    const double end = voice.Paused ? voice.PausedAt : Now();
    return end - voice.StartedAt - voice.PausedFor;
}

void SilentAudioBackend::DropFinished() {
    for (auto it = _voices.begin(); it != _voices.end();) {
        const Voice& v = it->second;
        if (!v.Loop && !v.Paused && Elapsed(v) >= v.Clip->LengthAsDouble()) {
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

int SilentAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) {
        Log::Write(LogLevel::Warning, "audio", "play without a clip");
        return 0;
    }
    DropFinished();
    const int id = NextVoiceId();
    Voice voice;
    voice.Clip = clip;
    voice.Volume = volume;
    // A clip of zero length never loops: it would stay active forever, and Position would take a
    // remainder by zero.
    voice.Loop = loop && clip->LengthAsDouble() > 0;
    voice.StartedAt = Now();
    _played.push_back({id, clip->Name(), volume, voice.Loop, voice.StartedAt});
    _voices.emplace(id, std::move(voice));
    return id;
}

void SilentAudioBackend::Stop(int voice) {
    _voices.erase(voice);
}

void SilentAudioBackend::SetPaused(int voice, bool paused) {
    auto it = _voices.find(voice);
    // Repeated calls are ignored because a second pause would overwrite PausedAt and a second
    // resume would count the pause twice. Ended voices are refused, since a paused one is never
    // dropped.
    if (it == _voices.end() || it->second.Paused == paused || !IsActive(voice)) {
        return;
    }
    Voice& v = it->second;
    if (paused) {
        v.PausedAt = Now();
    } else {
        v.PausedFor += Now() - v.PausedAt;
    }
    v.Paused = paused;
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.Volume = volume;
    }
}

std::vector<int> SilentAudioBackend::Voices() const {
    std::vector<int> ids;
    for (const auto& [id, voice] : _voices) {
        ids.push_back(id);
    }
    // The map has no order, but ids grow with each start, so sorting them gives oldest first.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<SilentAudioBackend::Audible> SilentAudioBackend::Heard() const {
    std::vector<Audible> heard;
    for (int id : Voices()) {
        const Voice& v = _voices.at(id);
        if (!v.Paused && IsActive(id)) {
            heard.push_back({id, v.Clip->Name(), v.Volume, Position(id)});
        }
    }
    return heard;
}

int SilentAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(_played.begin(), _played.end(), [&](const PlayRecord& r) { return r.Clip == clip; }));
}

Result<std::shared_ptr<AudioClip>> WavSilentAudioBackend::Decode(const std::filesystem::path& file) {
    return ReadWavClip(file);
}

float SilentAudioBackend::Volume(int voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0f : it->second.Volume;
}

bool SilentAudioBackend::IsActive(int voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) {
        return false;
    }
    const Voice& v = it->second;
    return v.Loop || Elapsed(v) < v.Clip->LengthAsDouble();
}

double SilentAudioBackend::Position(int voice) const {
    if (!IsActive(voice)) {
        return 0;
    }
    const Voice& v = _voices.at(voice);
    const double elapsed = Elapsed(v);
    const double length = v.Clip->LengthAsDouble();
    // A looping voice wraps around: 5 s into a 2 s clip is position 1.
    return v.Loop ? std::fmod(elapsed, length) : elapsed;
}

} // namespace engine
