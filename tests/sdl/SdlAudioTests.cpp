/*
 * Drives audio sources on a backend whose kind is "silent" and checks clip loading and playback
 * timing by stepping the clock instead of listening. Tests write a small file into a temporary
 * folder, load it through the static audio entry points and, for playback, run frames of 1/60 s.
 * The fixture installs the backend before a test body and removes it afterwards, since that
 * setting is shared beyond one test.
 */
#include "engine/sdl/SdlAudio.h"

#include "SdlTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class SilentSdlAudioTest : public ::testing::Test {
protected:
    // Runs after the engine member is built, and the destructor body runs before it is destroyed,
    // so the backend is only installed while the engine exists.
    SilentSdlAudioTest() { engine::Audio::SetBackend(engine::sdl::CreateSilentAudioBackend()); }
    ~SilentSdlAudioTest() override { engine::Audio::SetBackend(nullptr); }

    testsupport::LogCapture _log;
    engine::Engine _engine;
    testsupport::TempFolder _folder;
};

TEST_F(SilentSdlAudioTest, DecodedOneShotPlaysForItsClipLength) {
    ASSERT_EQ(engine::Audio::Backend().Kind(), "silent");
    const auto file = _folder.Path() / "click.wav";
    sdltest::WriteWav(file, 0.5);
    auto clip = engine::Audio::LoadClip(file);
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    EXPECT_EQ(clip.Value()->Name(), "click");
    EXPECT_NEAR(clip.Value()->Length(), 0.5f, 0.005f);

    auto* source = engine::SceneObject::Create("Fx")->AddComponent<engine::AudioSource>();
    source->PlayOneShot(clip.Value());
    EXPECT_TRUE(source->IsPlaying());
    // 27 and then 33 frames in total leave three frames of margin on either side of the 0.5 s end.
    testsupport::RunFrames(27, 1.0f / 60); // 0.45 s
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShotCount(), 1);
    testsupport::RunFrames(6, 1.0f / 60); // 0.55 s
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShotCount(), 0);
}

TEST_F(SilentSdlAudioTest, LoopingClipOutlivesItsLength) {
    const auto file = _folder.Path() / "theme.wav";
    sdltest::WriteWav(file, 0.2);
    auto clip = engine::Audio::LoadClip(file);
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    auto* source = engine::SceneObject::Create("Music")->AddComponent<engine::AudioSource>();
    source->SetClip(clip.Value());
    source->SetLoop(true);
    source->Play();
    testsupport::RunFrames(30, 1.0f / 60); // 0.5 s
    EXPECT_TRUE(source->IsPlaying());
    // 0.5 s is two full passes of 0.2 s plus 0.1 s into the third.
    EXPECT_NEAR(source->Time(), 0.1f, 0.01f);
}

TEST_F(SilentSdlAudioTest, MissingOrBrokenFileIsAnErrorNotACrash) {
    auto missing = engine::Audio::LoadClip(_folder.Path() / "nothing.wav");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorText().find("nothing.wav"), std::string::npos);
    EXPECT_TRUE(_log.HasWarning("nothing.wav"));

    const auto broken = _folder.Path() / "broken.ogg";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load.
    std::ofstream(broken) << "not audio";
    auto bad = engine::Audio::LoadClip(broken);
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.ErrorText().find("broken.ogg"), std::string::npos);
}

} // namespace
