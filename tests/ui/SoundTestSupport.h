#pragma once
// A sound test bed: an engine, an asset folder of real WAV files behind a catalog, the silent backend that
// records what would be heard, and a settings store of the test's own.

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavWriter.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

class SoundTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;

    SoundTest() {
        auto backend = std::make_unique<engine::WavSilentAudioBackend>();
        Silent = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        Catalog.SetAssetRoot(Assets.Path());
        Catalog.SetCacheFolder(Assets / "cache");
        engine::Settings::OpenCurrent(Assets / "settings.db");
    }
    ~SoundTest() override {
        engine::Settings::CloseCurrent();
        engine::Audio::SetBackend(nullptr);
    }

    // A silent WAV of `seconds` at `relative` in the asset folder.
    void AddSound(const std::string& relative, double seconds) { WriteSilentWav(Assets / relative, seconds); }
    static std::shared_ptr<engine::AudioClip> Clip(std::string name, double seconds) {
        return std::make_shared<engine::AudioClip>(std::move(name), seconds);
    }
    // Volumes heard now of the voices playing `clip`.
    std::vector<float> HeardVolumes(const std::string& clip) const {
        std::vector<float> volumes;
        for (const auto& voice : Silent->Heard()) {
            if (voice.Clip == clip) {
                volumes.push_back(voice.Volume);
            }
        }
        return volumes;
    }
    static void Frames(int count) { RunFrames(count, kStep); }

    LogCapture Log;
    TempFolder Assets;
    engine::Engine Eng;
    engine::AssetCatalog Catalog;
    engine::WavSilentAudioBackend* Silent = nullptr;
};

} // namespace testsupport
