/*
 * Builds a small timeline from tracks and clips, then reads its shot keys and length and plays it
 * through a player in quarter-second frames. The player advances its time while playing, and at
 * the asset's end its wrap mode decides whether it stops, holds or starts over. The free helper
 * functions build a fresh asset on each call, so tests share none.
 */
#include "engine/anim/Timeline.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::TimelineAsset;
using engine::TimelineBinding;
using engine::TimelineClip;
using engine::TimelineClipKind;
using engine::TimelinePlayer;
using engine::TimelineTrack;

namespace {

std::shared_ptr<TimelineTrack> Track(std::string name, std::vector<TimelineClip> clips) {
    auto track = std::make_shared<TimelineTrack>();
    track->Name = std::move(name);
    track->Clips = std::move(clips);
    return track;
}

TimelineClip Shot(std::string key, double start, double duration) {
    return {"shot", start, duration, TimelineClipKind::CameraShot, std::move(key)};
}

std::shared_ptr<TimelineAsset> Asset() {
    auto asset = std::make_shared<TimelineAsset>();
    // The latest clip, "Cut_D", runs from 2 to 3 s and sets the duration of 3. The generic clip,
    // the output without a track and the shot with an empty key must be passed over when keys are
    // collected.
    asset->Outputs = {
        {"Cameras",
         Track("Cameras",
               {Shot("Cut_B", 0, 1), {"fade", 1, 0.5, TimelineClipKind::Generic, ""}, Shot("Cut_C", 1.5, 1)})},
        {"Markers", nullptr}, // a source that is not a track
        {"More", Track("More", {Shot("", 0, 0.2), Shot("Cut_D", 2, 1)})},
    };
    return asset;
}

class TimelineTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

TEST_F(TimelineTest, CameraShotKeysInBindingAndClipOrder) {
    EXPECT_EQ(Asset()->CameraShotKeys(), (std::vector<std::string>{"Cut_B", "Cut_C", "Cut_D"}));
    EXPECT_EQ(Asset()->Duration(), 3.0);
    EXPECT_EQ(TimelineAsset().Duration(), 0.0);
}

TEST_F(TimelineTest, PlayerKeepsTimeAndStopsAtTheEnd) {
    SceneObject* node = SceneObject::Create("Cutscene");
    node->SetActive(false);
    auto* player = node->AddComponent<TimelinePlayer>();
    player->Asset = Asset();
    int stopped = 0;
    player->Stopped.AddListener([&](TimelinePlayer&) { ++stopped; });
    node->SetActive(true); // plays on awake
    EXPECT_EQ(player->State(), engine::TimelineState::Playing);
    Eng.RunFrames(10, 0.25f);
    EXPECT_NEAR(player->Time(), 2.5, 1e-6);
    player->Pause();
    Eng.RunFrames(4, 0.25f);
    EXPECT_NEAR(player->Time(), 2.5, 1e-6);
    player->Play(); // resumes a paused player
    // Two more quarters take 2.5 s to the end at 3 s. Stopping there resets the time to 0 and
    // tells listeners once.
    Eng.RunFrames(2, 0.25f);
    EXPECT_EQ(player->State(), engine::TimelineState::Stopped);
    EXPECT_EQ(player->Time(), 0.0);
    EXPECT_EQ(stopped, 1);
}

TEST_F(TimelineTest, HoldAndLoopWrapModes) {
    auto* player = SceneObject::Create("Cutscene")->AddComponent<TimelinePlayer>();
    player->Asset = Asset();
    player->Wrap = engine::TimelineWrap::Hold;
    player->Play();
    // These frames add up to 3.5 s, but the time is held at 3 and the player still counts as
    // playing.
    Eng.RunFrames(14, 0.25f);
    EXPECT_EQ(player->Time(), 3.0);
    EXPECT_EQ(player->State(), engine::TimelineState::Playing);
    player->Wrap = engine::TimelineWrap::Loop;
    // Stopping first puts the time back to 0, so 3.25 s of looping ends 0.25 s into the second
    // pass.
    player->Stop();
    player->Play();
    Eng.RunFrames(13, 0.25f);
    EXPECT_NEAR(player->Time(), 0.25, 1e-6);
}

} // namespace
