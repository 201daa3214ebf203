/*
 * Drives the sound manager, its two channels and the music player through an engine in frames of
 * 0.1 s, and checks what a silent backend would have let be heard. A test writes WAV files into a
 * temporary asset folder or hands over a ready clip, sends a request, runs frames so that loads
 * and routines move on, then reads play counts, volumes and the log. Clips from the catalog need
 * frames before they sound; held or cached effects start within the call. The players and the time
 * scale are reached through static calls, so tests that change the time scale set it back to 1.
 */
#include "ui/SoundManager.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "ui/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using testsupport::RunFrames;

// ---- effects ------------------------------------------------------------------------------------------------

class SoundManagerTest : public testsupport::SoundTest {
protected:
    // The tests never create a manager themselves; they rely on Instance() answering once the
    // fixture has set up its engine.
    SoundManager& Manager() {
        SoundManager* manager = SoundManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
};

// The bool given to GetSound picks the channel: true is the music channel, false the effect
// channel. The later tests depend on this mapping.
TEST_F(SoundManagerTest, ChannelsSitUnderTheControllerBase) {
    SoundManager& manager = Manager();
    engine::SceneObject* controller = engine::SceneObject::FindByName("ControllerBase");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(manager.Owner()->Parent(), controller);
    ASSERT_NE(manager.GetSound(true), nullptr);
    ASSERT_NE(manager.GetSound(false), nullptr);
    EXPECT_EQ(manager.GetSound(true)->Owner()->Name(), "BGM");
    EXPECT_EQ(manager.GetSound(false)->Owner()->Name(), "EffectSound");
}

// Both requests arrive before the clip is loaded. They have to share one load, yet each must still
// give its own voice when the clip comes in.
TEST_F(SoundManagerTest, AnEffectPlayedTwiceLoadsOnceAndOverlaps) {
    AddSound("FX_sound/FX_Badge_Get.wav", 1.0);
    Manager().PlayFx("FX_Badge_Get.wav");
    Manager().PlayFx("FX_Badge_Get.wav");
    EXPECT_EQ(Silent->PlayCount("FX_Badge_Get"), 0); // loads complete in a later frame
    Frames(2);
    EXPECT_EQ(Silent->PlayCount("FX_Badge_Get"), 2);
    // HeardVolumes has one entry per voice, and a muted voice still appears, as 0.0; an empty list
    // means that no voice plays the clip. Two entries of 1.0 are thus two overlapping voices,
    // possible because the 1 s clip is at most 0.2 s old here.
    EXPECT_EQ(HeardVolumes("FX_Badge_Get"), (std::vector<float>{1.0f, 1.0f}));
    Sound* effects = Manager().GetSound(false);
    ASSERT_EQ(effects->Cache().size(), 1u);
    // The cache key is the path with folder and extension, while the backend counts plays under
    // the bare clip name, FX_Badge_Get.
    EXPECT_EQ(effects->Cache().begin()->first, "FX_sound/FX_Badge_Get.wav");
    EXPECT_EQ(effects->GetCurrentAudioClip(), effects->Cache().begin()->second);
    EXPECT_EQ(effects->Source()->PlayingOneShotCount(), 2);
    EXPECT_EQ(Log.Count(engine::LogLevel::Info, "sound play - FX_Badge_Get.wav"), 2);

    // A third play comes from the cache at once.
    Manager().PlayFx("FX_Badge_Get.wav");
    // No frame runs before this check, so a cached clip has to start inside PlayFx itself.
    EXPECT_EQ(Silent->PlayCount("FX_Badge_Get"), 3);
}

// PlayEffect puts Sound/ in front of the name where PlayFx puts FX_sound/, so the same file name
// leads to different files and cache keys.
TEST_F(SoundManagerTest, PlayEffectUsesTheSoundFolder) {
    AddSound("Sound/Swing.wav", 0.5);
    Manager().PlayEffect("Swing.wav");
    Frames(2);
    EXPECT_EQ(Silent->PlayCount("Swing"), 1);
    EXPECT_TRUE(Manager().GetSound(false)->Cache().contains("Sound/Swing.wav"));
}

// A failed load must leave no trace in the channel: no cache entry, no current clip and no voice.
// The log is cleared first because the unfiltered CountErrors() would also count errors from the
// set-up.
TEST_F(SoundManagerTest, AMissingEffectIsLoggedOnceAndPlaysNothing) {
    Log.Clear();
    Manager().PlayFx("FX_Nothing.wav");
    Frames(3);
    EXPECT_EQ(Log.CountErrors("FX_sound/FX_Nothing.wav"), 1);
    EXPECT_EQ(Log.CountErrors(), 1);
    EXPECT_TRUE(Silent->Played().empty());
    EXPECT_TRUE(Manager().GetSound(false)->Cache().empty());
    EXPECT_EQ(Manager().GetSound(false)->GetCurrentAudioClip(), nullptr);
}

// The name matches no file on purpose. Had the request gone to the catalog, an error would follow
// instead of a play; the clip inside the request is used directly, within the call and without
// entering the cache.
TEST_F(SoundManagerTest, ARequestHoldingItsClipPlaysAtOnceWithoutTheCatalog) {
    SoundInfo info;
    info.soundName = "Sound/NotAFile";
    info.audioClip = Clip("Held", 0.3);
    Manager().Play(info);
    EXPECT_EQ(Silent->PlayCount("Held"), 1);
    EXPECT_TRUE(Manager().GetSound(false)->Cache().empty());
    // The channel keeps its own copy of the request.
    info.soundName = "changed";
    EXPECT_EQ(Manager().GetSound(false)->Info()->soundName, "Sound/NotAFile");
}

// With isNext set, a request starts after the rest of the current clip plus its own waitSecond:
// 2.0 s + 0.5 s = 2.5 s. At 2.3 s it must still be silent; by 2.8 s it has played, which leaves
// room for loading After.wav.
TEST_F(SoundManagerTest, ANextRequestWaitsForTheCurrentClipAndItsExtraWait) {
    AddSound("FX_sound/Long.wav", 2.0);
    AddSound("FX_sound/After.wav", 0.2);
    Manager().PlayFx("Long.wav");
    Frames(2); // Long plays from here; its channel's current clip is Long
    ASSERT_EQ(Silent->PlayCount("Long"), 1);
    SoundInfo next;
    next.soundName = "FX_sound/After.wav";
    next.isNext = true;
    next.waitSecond = 0.5f;
    Manager().Play(next);
    Frames(23); // 2.3 s of the 2.5 s
    EXPECT_EQ(Silent->PlayCount("After"), 0);
    Frames(5);
    EXPECT_EQ(Silent->PlayCount("After"), 1);
}

// The wait of 1 s runs in game time. At scale 0.5 a frame adds 0.05 s, so 15 frames give 0.75 s
// and 21 frames give 1.05 s, just past the end of the wait.
TEST_F(SoundManagerTest, AWaitCountsScaledTimeAndStopEndsIt) {
    SoundInfo later;
    later.audioClip = Clip("Later", 0.2);
    later.waitSecond = 1.0f;
    engine::Time::SetTimeScale(0.5f);
    Manager().Play(later);
    Frames(15); // 1.5 s real = 0.75 s scaled
    EXPECT_EQ(Silent->PlayCount("Later"), 0);
    Frames(6);
    EXPECT_EQ(Silent->PlayCount("Later"), 1);

    Manager().Play(later);
    // StopEffect comes while the second request is still waiting. The 30 frames that follow are
    // 1.5 s of game time, more than the wait, so an unchanged count shows that the request was
    // dropped and not just delayed.
    Manager().StopEffect();
    Frames(30);
    EXPECT_EQ(Silent->PlayCount("Later"), 1);
    engine::Time::SetTimeScale(1.0f);
}

// MuteFxSound acts on the effect channel, while a looping effect has a source of its own and stays
// at 1.0. The muted effect still runs as a voice at volume 0, which is why lifting the mute makes
// the same play of Tick audible.
TEST_F(SoundManagerTest, TheEffectSwitchSilencesLaterEffectsButNotLoopingOnes) {
    AddSound("FX_sound/Tick.wav", 1.0);
    AddSound("Loop_Engine.wav", 1.0);
    Manager().MuteFxSound(true);
    Manager().PlayFx("Tick.wav");
    Manager().StartRoutine(Manager().PlayEffectLoopSound("Loop_Engine.wav"));
    Frames(2);
    EXPECT_EQ(HeardVolumes("Tick"), (std::vector<float>{0.0f}));
    EXPECT_EQ(HeardVolumes("Loop_Engine"), (std::vector<float>{1.0f}));
    Manager().MuteFxSound(false);
    EXPECT_EQ(HeardVolumes("Tick"), (std::vector<float>{1.0f}));
}

// SetMuteEffectSound, unlike MuteFxSound, reaches the looping effects too. Playing a loop again
// under the same name reuses its source and restarts it, so the pointer stays equal while the play
// count goes to 2, and the restart must not bring the volume back.
TEST_F(SoundManagerTest, LoopingEffectsAreMadeOnceAndFollowTheVolumeFlag) {
    AddSound("Loop_Rain.wav", 0.5);
    Manager().StartRoutine(Manager().PlayEffectLoopSound("Loop_Rain.wav"));
    Frames(2);
    engine::AudioSource* loop = Manager().GetEffectLoopSound("Loop_Rain.wav");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->Loop());
    Frames(20); // 2 s: a looping clip of 0.5 s goes on
    EXPECT_TRUE(loop->IsPlayingClip());

    Manager().SetMuteEffectSound(true);
    EXPECT_EQ(HeardVolumes("Loop_Rain"), (std::vector<float>{0.0f}));
    Manager().StartRoutine(Manager().PlayEffectLoopSound("Loop_Rain.wav")); // restarts, still muted by flag
    EXPECT_EQ(Manager().GetEffectLoopSound("Loop_Rain.wav"), loop);
    EXPECT_EQ(Silent->PlayCount("Loop_Rain"), 2);
    EXPECT_EQ(HeardVolumes("Loop_Rain"), (std::vector<float>{0.0f}));

    // Stopping ends the voice, so the list is empty and not {0.0}. After ClearEffectSound the
    // lookup by name gives null.
    Manager().StopEffectLoopSound("Loop_Rain.wav");
    EXPECT_TRUE(HeardVolumes("Loop_Rain").empty());
    Manager().ClearEffectSound();
    EXPECT_EQ(Manager().GetEffectLoopSound("Loop_Rain.wav"), nullptr);
}

// Tick.wav is never written here, yet the expected error is about the missing channel. It names
// the full path, so the folder has already been added when the channel is found to be gone.
TEST_F(SoundManagerTest, WithoutTheEffectChannelARequestIsLogged) {
    engine::DestroyImmediate(Manager().GetSound(false)->Owner());
    Manager().PlayFx("Tick.wav");
    EXPECT_TRUE(Log.HasError("[SoundManager] play FX_sound/Tick.wav _effectSound null"));
}

// An effect request that holds its clip starts at once, but the same kind of request with isBGM
// set is only stored as the channel's Info, and no voice starts. The volume of 0 comes from the
// mute set before the request.
TEST_F(SoundManagerTest, AMusicRequestIsKeptButNotPlayedOnTheChannel) {
    SoundInfo music;
    music.soundName = "BGM/Theme";
    music.isBGM = true;
    music.audioClip = Clip("Theme", 5);
    Manager().SetMuteBGM(true);
    Manager().Play(music);
    Frames(2);
    EXPECT_TRUE(Silent->Played().empty());
    Sound* channel = Manager().GetSound(true);
    ASSERT_TRUE(channel->Info().has_value());
    EXPECT_TRUE(channel->Info()->isBGM);
    EXPECT_EQ(channel->Source()->Volume(), 0.0f);
}

TEST_F(SoundManagerTest, VolumeFollowsTheFlagsAndSetVolumeRespectsThem) {
    Manager().SetVolume(0.4f, false);
    EXPECT_FLOAT_EQ(Manager().GetSound(false)->Source()->Volume(), 0.4f);
    Manager().SetMuteEffectSound(true);
    EXPECT_EQ(Manager().GetSound(false)->Source()->Volume(), 0.0f);
    Manager().SetVolume(0.8f, false); // muted: left alone
    EXPECT_EQ(Manager().GetSound(false)->Source()->Volume(), 0.0f);
    Manager().SetMuteEffectSound(false);
    EXPECT_EQ(Manager().GetSound(false)->Source()->Volume(), 1.0f);
}

// Here a stored 1 means muted, the reverse of the SetBGM_ and SetFX_ keys of SoundSettings, where
// 1 means on. The effect flag has no stored value and stays off.
TEST_F(SoundManagerTest, StoredFlagsApplyThroughCheckPlayerPrefs) {
    engine::Settings::Current().SetInt("BGM_SET", 1);
    Manager().CheckPlayerPrefs();
    EXPECT_TRUE(Log.HasInfo("BGMSet:1"));
    EXPECT_TRUE(Manager().MuteBGM());
    EXPECT_FALSE(Manager().MuteEffectSound());
    EXPECT_EQ(Manager().GetSound(true)->Source()->Volume(), 0.0f);
}

// PreLoadAudioClip is a routine, so it does its work only when started and given frames. The test
// still holds the clip when the entry is deleted, and the lookup must give null all the same.
TEST_F(SoundManagerTest, PreloadedClipsAreLoadedOnceAndDropped) {
    AddSound("Sound/Pre.wav", 0.5);
    Manager().StartRoutine(Manager().PreLoadAudioClip("Sound/Pre.wav"));
    Frames(2);
    AudioClipPtr clip = Manager().GetPreLoadAudioClip("Sound/Pre.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
    Manager().DeletePreLoadSound("Sound/Pre.wav");
    EXPECT_EQ(Manager().GetPreLoadAudioClip("Sound/Pre.wav"), nullptr);
}

// The expected steps of 0.12 a frame fit a ChannelMusicVolume of 0.6 reached in 0.5 s, that is in
// five frames. Eight frames are sampled so that the last ones show the volume holding at the top.
// The wait before sampling covers the load.
TEST_F(SoundManagerTest, AChannelFadesItsOwnMusicInAndOutAlongStraightLines) {
    AddSound("BGM/Theme.wav", 10);
    Sound* channel = Manager().GetSound(true);
    SoundInfo info;
    info.soundName = "BGM/Theme.wav";
    info.fadeDuration = 0.5f;
    channel->Initialize(info);
    channel->StartRoutine(channel->FadeIn());
    ASSERT_TRUE(testsupport::RunUntil([&] { return channel->Source()->IsPlayingClip(); }, 5, kStep));
    std::vector<float> rising{channel->Source()->Volume()};
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        rising.push_back(channel->Source()->Volume());
    }
    EXPECT_EQ(rising.front(), 0.0f);
    EXPECT_NEAR(rising[1], 0.12f, 1e-4f);
    EXPECT_NEAR(rising[2], 0.24f, 1e-4f);
    EXPECT_FLOAT_EQ(rising.back(), Sound::ChannelMusicVolume);

    // Fading out ends the clip, then the channel's request fades in again.
    channel->StartRoutine(channel->FadeOut());
    // Starting this routine does not lower the volume yet; the first step comes with the next
    // frame. Two frames then give 0.6 - 2 * 0.12 = 0.36.
    EXPECT_FLOAT_EQ(channel->Source()->Volume(), Sound::ChannelMusicVolume);
    Frames(2);
    EXPECT_NEAR(channel->Source()->Volume(), 0.36f, 1e-4f);
    // Three frames finish the fade out and five more the new fade in, so ten are enough for the
    // second play to be back at the top. One cache entry shows that the clip was not loaded twice.
    Frames(10);
    EXPECT_EQ(Silent->PlayCount("Theme"), 2);
    EXPECT_FLOAT_EQ(channel->Source()->Volume(), Sound::ChannelMusicVolume);
    EXPECT_EQ(channel->Cache().size(), 1u);
}

// ---- music ------------------------------------------------------------------------------------------------

class BackgroundMusicTest : public testsupport::SoundTest {
protected:
    // Builds a player that knows two tracks by their clip names. The clips last 600 s, far longer
    // than any test here runs, so a track never ends by itself during a fade. One frame passes
    // before the test body starts.
    BackgroundMusicTest() {
        BackgroundMusic prototype;
        prototype.audioClips = {Clip("Lobby", 600), Clip("Chapter", 600)};
        engine::SceneObject* node = engine::SceneObject::Create("Music");
        node->AddComponent<engine::AudioSource>();
        Music = node->AddComponent<BackgroundMusic>(prototype);
        Frames(1);
    }

    // This is the source's own level, which a mute leaves as it is; HeardVolumes gives the level
    // after muting.
    float Volume() const { return Music->Source()->Volume(); }
    // A source can keep its clip after the sound has ended, so the name counts only while the clip
    // is really playing; otherwise the result is empty.
    std::string Playing() const {
        const auto& clip = Music->Source()->Clip();
        return clip && Music->Source()->IsPlayingClip() ? clip->Name() : std::string();
    }
    // Runs frames until the music's volume stops changing; returns how many changed it.
    int FramesUntilSettled(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            const float before = Volume();
            Frames(1);
            // One unchanged frame is enough to return, and that frame is not counted, so 0 means
            // the volume was already at rest. A cross fade rests briefly between its two halves,
            // which is why tests call this twice to get through one. Reaching the limit is not
            // reported as a failure.
            if (Volume() == before) {
                return i;
            }
        }
        return limit;
    }

    BackgroundMusic* Music = nullptr;
    // Music fades cover the full range in 3 s, so one 0.1 s frame moves the volume by about
    // 0.0333.
    static constexpr float kPerFrame = kStep / 3.0f;
};

// The newcomer is gone after one frame and the first player stays the instance. The Ref is taken
// before the second player is added, because the raw pointer cannot be used to ask whether the
// object still exists.
TEST_F(BackgroundMusicTest, TheFirstPlayerIsTheInstanceAndALaterOneGoes) {
    EXPECT_EQ(BackgroundMusic::Instance(), Music);
    EXPECT_EQ(Music->Tracks().size(), 2u);
    engine::SceneObject* second = engine::SceneObject::Create("Music 2");
    second->AddComponent<engine::AudioSource>();
    engine::Ref<engine::SceneObject> secondRef(second);
    second->AddComponent<BackgroundMusic>();
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(BackgroundMusic::Instance(), Music);
    engine::DestroyImmediate(Music->Owner());
    EXPECT_EQ(BackgroundMusic::Instance(), nullptr);
}

// With nothing playing there is nothing to fade out, so the first track starts at 1.0 within the
// call.
TEST_F(BackgroundMusicTest, TheFirstTrackStartsAtFullVolumeAndThePlayIsTimed) {
    Music->Play("Lobby");
    EXPECT_EQ(Playing(), "Lobby");
    EXPECT_EQ(Volume(), 1.0f);
    EXPECT_TRUE(Log.HasInfo("BGM Play Time : "));
    // The same track at exactly full volume is left alone.
    Music->Play("Lobby");
    EXPECT_EQ(Silent->PlayCount("Lobby"), 1);
}

// Both tracks share one source, so a cross fade is a full fade out, a switch of clip and a fade
// in, never two voices together. From 1.0 down to 0 takes 30 steps of 0.0333.
TEST_F(BackgroundMusicTest, CrossFadeFrameByFrame) {
    Music->Play("Lobby");
    Frames(1);
    Music->Play("Chapter");
    // Fade out: a third of full volume per second, the old track still heard.
    std::vector<float> fadeOut;
    // The bound of 100 only keeps the loop from running forever if the switch never comes.
    while (Playing() == "Lobby" && fadeOut.size() < 100) {
        fadeOut.push_back(Volume());
        Frames(1);
    }
    ASSERT_GE(fadeOut.size(), 30u);
    ASSERT_LE(fadeOut.size(), 32u); // 3 s at 0.1 s a frame, give or take a rounding frame
    for (size_t i = 1; i < fadeOut.size(); ++i) {
        EXPECT_NEAR(fadeOut[i - 1] - fadeOut[i], kPerFrame, 1e-4f) << "frame " << i;
    }
    // Fade in of the new track from silence to just past 0.75.
    EXPECT_EQ(Playing(), "Chapter");
    EXPECT_TRUE(HeardVolumes("Lobby").empty());
    std::vector<float> fadeIn{Volume()};
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        fadeIn.push_back(Volume());
    }
    EXPECT_LE(fadeIn.front(), kPerFrame + 1e-4f);
    size_t rising = 0;
    // Counts the unbroken run of rising samples. From silence, 23 steps reach about 0.767, the
    // first value above 0.75, so the volume may pass the target by at most one step. The rest of
    // the 40 frames has to stay at that value.
    while (rising + 1 < fadeIn.size() && fadeIn[rising + 1] > fadeIn[rising]) {
        EXPECT_NEAR(fadeIn[rising + 1] - fadeIn[rising], kPerFrame, 1e-4f);
        ++rising;
    }
    EXPECT_NEAR(static_cast<float>(rising) * kStep, 2.25f, 2 * kStep); // about 2.25 s
    const float settled = fadeIn[rising];
    EXPECT_GT(settled, 0.75f);
    EXPECT_LE(settled, 0.75f + kPerFrame + 1e-4f);
    EXPECT_EQ(fadeIn.back(), settled);
    EXPECT_EQ(HeardVolumes("Chapter"), (std::vector<float>{settled}));
}

// At time scale 0 a fade in game time would not move at all. The factor is 11 and not 10 because
// Play already takes the first step within the call: 1 - 11 * 0.0333 is about 0.633.
TEST_F(BackgroundMusicTest, FadesCountRealTimeNotGameTime) {
    Music->Play("Lobby");
    Frames(1);
    engine::Time::SetTimeScale(0.0f);
    Music->Play("Chapter");
    Frames(10); // 1 s of real time with the game paused
    EXPECT_NEAR(Volume(), 1.0f - 11 * kPerFrame, 1e-3f);
    engine::Time::SetTimeScale(1.0f);
}

// Stop is a routine that the caller's component runs, while the fade in was started by Play. If
// the fade in went on beside it, some frame would show a rise, so each frame is compared with the
// one before.
TEST_F(BackgroundMusicTest, StopDuringAFadeInEndsItAndLowersToSilence) {
    Music->Play("Lobby");
    Frames(1);
    Music->Play("Chapter");
    ASSERT_TRUE(testsupport::RunUntil([&] { return Playing() == "Chapter" && Volume() > 0.3f; }, 100, kStep));
    engine::SceneObject* popup = engine::SceneObject::Create("GameOverPopup");
    auto* owner = popup->AddComponent<engine::AudioSource>(); // any component of the caller runs the routine
    owner->StartRoutine(Music->Stop());
    float last = Volume();
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        EXPECT_LE(Volume(), last) << "frame " << frame;
        last = Volume();
    }
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_EQ(Playing(), "Chapter"); // the track plays on, silently
}

// The floor is 0.2, and the last step may end less than one step below it. The 30 extra frames
// show that the interrupted fade in was ended and does not pick up again.
TEST_F(BackgroundMusicTest, FadeOutDuringAFadeInSettlesAtTheFloor) {
    Music->Play("Lobby");
    Frames(1);
    Music->Play("Chapter");
    ASSERT_TRUE(testsupport::RunUntil([&] { return Playing() == "Chapter" && Volume() > 0.5f; }, 100, kStep));
    auto* owner = engine::SceneObject::Create("RestPopup")->AddComponent<engine::AudioSource>();
    owner->StartRoutine(Music->FadeOutBGM());
    EXPECT_GT(FramesUntilSettled(), 0);
    EXPECT_LE(Volume(), 0.2f);
    EXPECT_GT(Volume(), 0.2f - kPerFrame - 1e-4f);
    Frames(30);
    EXPECT_LE(Volume(), 0.2f);
}

// After five frames Lobby is still fading out, at about 0.8. Stop makes the pending switch at
// once, without waiting for silence, and takes its first step down in the same call, so Chapter is
// heard from just under that volume on its way to 0.
TEST_F(BackgroundMusicTest, StopBeforeTheSwitchStartsTheNewTrackAtTheVolumeReached) {
    Music->Play("Lobby");
    Frames(1);
    Music->Play("Chapter");
    Frames(5);
    const float reached = Volume();
    auto* owner = engine::SceneObject::Create("ClearPopup")->AddComponent<engine::AudioSource>();
    owner->StartRoutine(Music->Stop());
    EXPECT_EQ(Playing(), "Chapter");
    EXPECT_LT(Volume(), reached);
    FramesUntilSettled();
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_EQ(Playing(), "Chapter");
}

TEST_F(BackgroundMusicTest, FadeOutThenPlayOfTheSameTrackDipsAndComesBack) {
    Music->Play("Lobby");
    Frames(1);
    Music->Play("Chapter");
    FramesUntilSettled(); // the fade out of Lobby
    FramesUntilSettled(); // the fade in of Chapter, to just past 0.75
    const float start = Volume();
    auto* owner = engine::SceneObject::Create("EventPopup")->AddComponent<engine::AudioSource>();
    owner->StartRoutine(Music->FadeOutBGM());
    const int frames = FramesUntilSettled();
    // The distance to the floor at a third of full volume per second gives the time. The first
    // step falls in StartRoutine, before counting begins, which the tolerance of two frames
    // covers.
    EXPECT_NEAR(static_cast<float>(frames) * kStep, (start - 0.2f) * 3.0f, 2 * kStep); // about 1.65 s
    EXPECT_LE(Volume(), 0.2f);

    // Only a track at exactly 1.0 is left alone, and a faded-in track rests near 0.767, so this
    // call always fades. The 60 frames leave ample room for about 6 steps down and 23 up.
    Music->Play("Chapter"); // not at exactly 1: dips to 0 and rises again
    float lowest = Volume();
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        lowest = std::min(lowest, Volume());
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_GT(Volume(), 0.75f);
    EXPECT_EQ(Silent->PlayCount("Chapter"), 1); // the same voice went on
}

// Three frames after the fade out begins, the volume is still far above 0.2. Play has to end that
// fade: were both running, they would pull the volume in opposite directions. The final 0 shows
// that nothing changes it any more.
TEST_F(BackgroundMusicTest, APlayDuringAFadeOutTakesTheVolumeOver) {
    Music->Play("Lobby");
    Frames(1);
    Music->Play("Chapter");
    FramesUntilSettled();
    FramesUntilSettled();
    auto* owner = engine::SceneObject::Create("CookPopup")->AddComponent<engine::AudioSource>();
    owner->StartRoutine(Music->FadeOutBGM());
    Frames(3); // the popup closes before the fade out has reached its floor
    Music->Play("Chapter");
    Frames(100);
    EXPECT_GT(Volume(), 0.75f);
    EXPECT_EQ(FramesUntilSettled(), 0);
}

// The track name becomes BGM/ plus name plus .mp3 for the catalog, and the loaded clip joins
// Tracks(). The log is cleared before the last call so that the first warning cannot be mistaken
// for a new one.
TEST_F(BackgroundMusicTest, AnUnknownTrackIsLoadedFromTheCatalogOnce) {
    AddSound("BGM/BGM_OUTGAME_TITLE.mp3", 30); // a WAV under the music's name: the content decides
    Music->Play("BGM_OUTGAME_TITLE");
    EXPECT_TRUE(Log.HasWarning("Unknown BGM file name: BGM_OUTGAME_TITLE"));
    Frames(2);
    EXPECT_EQ(Playing(), "BGM_OUTGAME_TITLE");
    EXPECT_TRUE(Music->Tracks().contains("BGM_OUTGAME_TITLE"));
    Music->Play("Lobby");
    FramesUntilSettled();
    FramesUntilSettled();
    Log.Clear();
    Music->Play("BGM_OUTGAME_TITLE"); // known now
    EXPECT_FALSE(Log.HasWarning("Unknown BGM file name"));
}

// The fade must not begin before the new clip is there. A volume of exactly 1.0 after three frames
// shows that the failed load never touched the running track.
TEST_F(BackgroundMusicTest, ATrackNeitherKnownNorLoadableLeavesTheMusicPlaying) {
    Music->Play("Lobby");
    Music->Play("Nowhere");
    Frames(3);
    EXPECT_TRUE(Log.HasWarning("Unknown BGM file name: Nowhere"));
    EXPECT_TRUE(Log.HasError("Not Exist Nowhere"));
    EXPECT_TRUE(Log.HasError("BGM/Nowhere.mp3"));
    EXPECT_EQ(Playing(), "Lobby");
    EXPECT_EQ(Volume(), 1.0f);
}

TEST_F(BackgroundMusicTest, TheMuteSwitchSilencesWithoutTouchingTheVolume) {
    Music->Play("Lobby");
    Music->SetMute(true);
    EXPECT_EQ(HeardVolumes("Lobby"), (std::vector<float>{0.0f}));
    EXPECT_EQ(Volume(), 1.0f);
    Music->SetMute(false);
    EXPECT_EQ(HeardVolumes("Lobby"), (std::vector<float>{1.0f}));
}

// ---- the player's stored switches -----------------------------------------------------------------------

TEST_F(BackgroundMusicTest, AMutedSwitchSurvivesARestartOfTheSettingsStore) {
    // With nothing stored, both switches count as on.
    EXPECT_TRUE(SoundSettings::IsBGMOn(42));
    EXPECT_TRUE(SoundSettings::IsFXOn(42));
    ASSERT_TRUE(SoundSettings::SetBGMOn(42, false));
    ASSERT_TRUE(SoundSettings::SetFXOn(42, false));
    // Closing and reopening the same file makes the next reads come from disk and not from memory.
    // The fixture closes the reopened store at the end.
    engine::Settings::CloseCurrent();
    engine::Settings::OpenCurrent(Assets / "settings.db");

    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Settings::Current().GetInt("SetBGM_42", -1), 0);
    EXPECT_FALSE(SoundSettings::IsBGMOn(42));
    EXPECT_FALSE(SoundSettings::IsFXOn(42));
    EXPECT_TRUE(SoundSettings::IsBGMOn(7)); // another account keeps its own
    Music->Play("Lobby");
    // Apply carries the stored switches of one account to the live sources: the music player's and
    // the effect channel's.
    SoundSettings::Apply(42);
    EXPECT_TRUE(Music->Source()->Mute());
    EXPECT_TRUE(SoundManager::Instance()->GetSound(false)->Source()->Mute());
    EXPECT_EQ(HeardVolumes("Lobby"), (std::vector<float>{0.0f}));

    ASSERT_TRUE(SoundSettings::SetBGMOn(42, true));
    SoundSettings::Apply(42);
    EXPECT_FALSE(Music->Source()->Mute());
}

// Only 1 means on, so a 2 reads as muted, although a missing value reads as on.
TEST_F(BackgroundMusicTest, AnyStoredValueOtherThanOneIsMuted) {
    engine::Settings::Current().SetInt("SetFX_5", 2);
    EXPECT_FALSE(SoundSettings::IsFXOn(5));
    engine::Settings::Current().SetInt("SetFX_5", 1);
    EXPECT_TRUE(SoundSettings::IsFXOn(5));
}

} // namespace
