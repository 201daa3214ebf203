// Audio in view templates: the audio source's fields and clip references loaded through the asset catalog
// while the template is read.

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavWriter.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::AudioSource;
using engine::ViewTemplate;

// Each test gets its own temporary asset folder holding a half-second "Sound/Hum.wav", a catalog
// rooted there and a silent audio backend whose record of plays it can read.
class AudioReadersTest : public ::testing::Test {
protected:
    AudioReadersTest() {
        auto backend = std::make_unique<engine::WavSilentAudioBackend>();
        // The raw pointer is taken before the move, because the unique_ptr is empty once
        // SetBackend has it.
        Silent = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        Catalog = std::make_unique<engine::AssetCatalog>();
        Catalog->SetAssetRoot(Assets.Path());
        Catalog->SetCacheFolder(Assets / "cache");
        testsupport::WriteSilentWav(Assets / "Sound/Hum.wav", 0.5);
    }
    ~AudioReadersTest() override {
        // The catalog goes first, while the engine and the asset folder still stand: members are
        // destroyed only after this body has run.
        Catalog.reset();
        engine::Audio::SetBackend(nullptr);
    }

    // Wraps the text of one or more components in a template with a single node. The name
    // "Speaker" and the source "Speaker.json" open the error messages that the tests below expect.
    static engine::Result<std::shared_ptr<const ViewTemplate>> Parse(const std::string& components) {
        return ViewTemplate::Parse(R"({"name": "Speaker", "components": {)" + components + "}}", "Speaker",
                                   "Speaker.json");
    }

    testsupport::LogCapture Log;
    testsupport::TempFolder Assets;
    engine::Engine Eng;
    std::unique_ptr<engine::AssetCatalog> Catalog;
    // Not owned: it points at the backend handed to Audio and must not be used once the destructor
    // has taken that backend away.
    engine::WavSilentAudioBackend* Silent = nullptr;
};

TEST_F(AudioReadersTest, AnAudioSourceTakesEveryField) {
    auto parsed = Parse(R"("AudioSource": {"clip": "Sound/Hum.wav", "volume": 0.25, "loop": true, "mute": false})");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    auto* source = parsed.Value()->Instantiate()->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "Hum");
    EXPECT_NEAR(source->Clip()->Length(), 0.5f, 1e-3f);
    EXPECT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->Loop());
    EXPECT_FALSE(source->Mute());
    source->Play();
    ASSERT_EQ(Silent->Played().size(), 1u);
    EXPECT_EQ(Silent->Played()[0].Clip, "Hum");
    EXPECT_EQ(Silent->Played()[0].Volume, 0.25f);
    EXPECT_TRUE(Silent->Played()[0].Loop);
    // Ten frames of 0.1 s make 1 s, twice the length of the clip.
    testsupport::RunFrames(10, 0.1f); // a looping clip outlasts its length
    EXPECT_TRUE(source->IsPlayingClip());
}

TEST_F(AudioReadersTest, AMutedSourceWithoutAClipKeepsItsDefaults) {
    auto parsed = Parse(R"("AudioSource": {"mute": true, "clip": null})");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    // Reads the template's own prototype, so the defaults are checked without an instance.
    const AudioSource* source = parsed.Value()->RootPrototype<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Mute());
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_FALSE(source->Loop());
}

// One clip per address while it is held: templates read later share it, and a file replaced after the
// last holder let go is read afresh.
TEST_F(AudioReadersTest, TemplatesShareAClipWhileItIsHeld) {
    auto first = Parse(R"("AudioSource": {"clip": "Sound/Hum.wav"})");
    // The address without its extension has to lead to the same clip.
    auto second = Parse(R"("AudioSource": {"clip": "Sound/Hum"})");
    ASSERT_TRUE(first && second);
    const auto clip = first.Value()->RootPrototype<AudioSource>()->Clip();
    EXPECT_EQ(second.Value()->RootPrototype<AudioSource>()->Clip(), clip);

    // A direct request to the catalog must give the object the templates hold, not an equal copy.
    auto held = Catalog->LoadReferenced<engine::AudioClip>("Sound/Hum.wav");
    ASSERT_TRUE(held);
    EXPECT_EQ(held.Value(), clip);
}

TEST_F(AudioReadersTest, AClipReadAfterItsHoldersWentIsLoadedAgain) {
    // A weak pointer, since a shared one would itself keep the clip alive and defeat the test.
    std::weak_ptr<engine::AudioClip> before;
    {
        auto parsed = Parse(R"("AudioSource": {"clip": "Sound/Hum.wav"})");
        ASSERT_TRUE(parsed);
        before = parsed.Value()->RootPrototype<AudioSource>()->Clip();
    }
    // Shows that the catalog does not keep the clip alive either once the template is gone.
    EXPECT_TRUE(before.expired());
    // The new length, 1.5 s against 0.5 s, tells a fresh read from a remembered clip.
    testsupport::WriteSilentWav(Assets / "Sound/Hum.wav", 1.5);
    auto parsed = Parse(R"("AudioSource": {"clip": "Sound/Hum.wav"})");
    ASSERT_TRUE(parsed);
    EXPECT_NEAR(parsed.Value()->RootPrototype<AudioSource>()->Clip()->Length(), 1.5f, 1e-3f);
}

TEST_F(AudioReadersTest, WithoutACatalogAClipCannotBeRead) {
    // The file is still on disk, so the failure comes from the absent catalog alone.
    Catalog.reset();
    auto parsed = Parse(R"("AudioSource": {"clip": "Sound/Hum.wav"})");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.ErrorText(), "Speaker.json: node 'Speaker': component 'AudioSource': field 'clip': audio clip "
                                  "'Sound/Hum.wav' cannot load: there is no asset catalog");
}

TEST_F(AudioReadersTest, AMissingClipNamesWhereItWasSought) {
    auto parsed = Parse(R"("AudioSource": {"clip": "Sound/Gone.wav"})");
    ASSERT_FALSE(parsed);
    // With position 0, rfind gives 0 only if the text starts with the expected part; what follows
    // "or in" is not compared.
    EXPECT_EQ(
        parsed.ErrorText().rfind("Speaker.json: node 'Speaker': component 'AudioSource': field 'clip': audio "
                                 "clip 'Sound/Gone.wav' not found (Sound/Gone.wav in the downloaded labels or in ",
                                 0),
        0u)
        << parsed.ErrorText();
}

} // namespace
