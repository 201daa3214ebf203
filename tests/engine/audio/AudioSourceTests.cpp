/*
 * Exercises an audio source against a silent backend: starting, looping, pausing, layering, muting
 * and copying playback. The fixture installs the backend before it creates the source, and the
 * tests read results from both ends: the source's own state, and the voices and volumes the
 * backend holds. Tests on the fixture advance time by running frames of a fixed length. The two
 * plain tests at the end build a backend around a clock function of their own, so they need
 * neither engine nor source.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public ::testing::Test {
protected:
    // Member initialisation comes before this body, so the engine already exists when the object
    // is created. The raw pointer has to be taken before the move, because `backend` is empty
    // afterwards.
    AudioSourceTest() {
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        _silent = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        _source = engine::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // A destructor body runs before the members are destroyed, so the backend is detached while
    // the engine and the log are still alive.
    ~AudioSourceTest() override { engine::Audio::SetBackend(nullptr); }

    static std::shared_ptr<AudioClip> Clip(double seconds) { return std::make_shared<AudioClip>("beep", seconds); }

    // Declared ahead of the engine, so it is built before it and destroyed after it.
    testsupport::LogCapture _log;
    engine::Engine _engine;
    // Not owned: ownership went to Audio with the move in the constructor.
    engine::SilentAudioBackend* _silent = nullptr;
    AudioSource* _source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthThenStops) {
    _source->SetClip(Clip(0.5));
    _source->Play();
    EXPECT_TRUE(_source->IsPlaying());
    testsupport::RunFrames(15, 1.0f / 60); // 0.25 s
    EXPECT_TRUE(_source->IsPlaying());
    EXPECT_NEAR(_source->Time(), 0.25f, 1e-3f);
    testsupport::RunFrames(20, 1.0f / 60); // 0.583 s
    EXPECT_FALSE(_source->IsPlaying());
    // A clip that has run out reports time 0, not its length.
    EXPECT_EQ(_source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    _source->SetClip(Clip(0.5));
    _source->SetLoop(true);
    _source->Play();
    testsupport::RunFrames(45, 1.0f / 60); // 0.75 s
    EXPECT_TRUE(_source->IsPlaying());
    // 0.75 s into a 0.5 s loop is one full pass plus 0.25 s.
    EXPECT_NEAR(_source->Time(), 0.25f, 1e-3f);
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCount) {
    _source->SetClip(Clip(0.5));
    _source->Play();
    testsupport::RunFrames(12, 0.025f); // 0.3 s
    _source->Pause();
    EXPECT_FALSE(_source->IsPlaying());
    // The pause is twice as long as the clip, so counting it would end playback before UnPause.
    testsupport::RunFrames(40, 0.025f); // 1 s paused
    _source->UnPause();
    EXPECT_TRUE(_source->IsPlaying());
    EXPECT_NEAR(_source->Time(), 0.3f, 1e-3f);
    testsupport::RunFrames(6, 0.025f); // 0.45 s played
    EXPECT_TRUE(_source->IsPlaying());
    testsupport::RunFrames(4, 0.025f); // 0.55 s played
    EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    _source->SetClip(Clip(2.0));
    _source->Play();
    _source->PlayOneShot(Clip(0.2));
    _source->PlayOneShot(Clip(0.4));
    EXPECT_EQ(_source->PlayingOneShotCount(), 2);
    // 0.3 s lies between the two shot lengths, so the 0.2 s shot is over and the 0.4 s one still
    // sounds.
    testsupport::RunFrames(15, 0.02f); // 0.3 s
    EXPECT_EQ(_source->PlayingOneShotCount(), 1);
    EXPECT_TRUE(_source->IsPlayingClip());
    // Stop on the source ends the remaining one-shot as well as the clip.
    _source->Stop();
    EXPECT_FALSE(_source->IsPlaying());
    EXPECT_EQ(_source->PlayingOneShotCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachPlayingVoices) {
    _source->SetClip(Clip(1.0));
    _source->SetVolume(0.5f);
    _source->Play();
    _source->PlayOneShot(Clip(1.0), 0.5f);
    // The indexing below relies on voices being listed in the order they were started: clip first,
    // then shot.
    const std::vector<int> voices = _silent->Voices();
    ASSERT_EQ(voices.size(), 2u);
    const int clip = voices[0], shot = voices[1];
    EXPECT_FLOAT_EQ(_silent->Volume(clip), 0.5f);
    // A shot's own scale multiplies the source volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(_silent->Volume(shot), 0.25f);
    _source->SetMute(true);
    EXPECT_FLOAT_EQ(_silent->Volume(clip), 0.0f);
    EXPECT_FLOAT_EQ(_silent->Volume(shot), 0.0f);
    // A volume set during mute is kept and takes effect on unmuting: 0.8 for the clip, 0.8 * 0.5 =
    // 0.4 for the shot.
    _source->SetVolume(0.8f); // still muted
    EXPECT_FLOAT_EQ(_silent->Volume(clip), 0.0f);
    _source->SetMute(false);
    EXPECT_FLOAT_EQ(_silent->Volume(clip), 0.8f);
    EXPECT_FLOAT_EQ(_silent->Volume(shot), 0.4f);
    // Values above 1 are clamped, and the clamped value is what the voice receives.
    _source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(_source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(_silent->Volume(clip), 1.0f);
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsEverything) {
    _source->SetClip(Clip(1.0));
    _source->Play();
    _source->PlayOneShot(Clip(1.0));
    _source->Owner()->SetActive(false);
    EXPECT_FALSE(_source->IsPlaying());
    EXPECT_EQ(_silent->VoiceCount(), 0);
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayback) {
    _source->SetClip(Clip(1.0));
    _source->SetVolume(0.3f);
    _source->SetLoop(true);
    _source->Play();
    // The original is playing when it is copied, so a copy that took over playback state would
    // show up here.
    auto* copy = engine::SceneObject::Instantiate(*_source->Owner())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Clip(), _source->Clip());
    EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
    EXPECT_TRUE(copy->Loop());
    EXPECT_FALSE(copy->IsPlaying());
    // Stopping the copy must leave the original's voice alone.
    copy->Stop();
    EXPECT_TRUE(_source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    _source->Play();
    _source->PlayOneShot(nullptr);
    EXPECT_FALSE(_source->IsPlaying());
    EXPECT_EQ(_silent->VoiceCount(), 0);
}

TEST(SilentAudioBackend, LoadsNoFileWithoutADecoder) {
    engine::SilentAudioBackend backend([] { return 0.0; });
    auto clip = backend.LoadClip("missing.wav");
    ASSERT_FALSE(clip.Ok());
    EXPECT_NE(clip.ErrorText().find("decoder"), std::string::npos);
}

TEST(SilentAudioBackend, ReadsItsClock) {
    double now = 10;
    // The clock captures `now` by reference, so assigning to `now` moves the backend's time.
    engine::SilentAudioBackend backend([&] { return now; });
    const int voice = backend.Play(std::make_shared<AudioClip>("x", 1.0), 1, false);
    ASSERT_NE(voice, 0);
    now = 10.999;
    EXPECT_TRUE(backend.IsActive(voice));
    EXPECT_NEAR(backend.Position(voice), 0.999, 1e-9);
    // The end is exclusive: started at 10 with a length of 1 s, the voice is active at 10.999 and
    // gone at exactly 11, where its position falls back to 0.
    now = 11.0;
    EXPECT_FALSE(backend.IsActive(voice));
    EXPECT_EQ(backend.Position(voice), 0.0);
}

} // namespace
