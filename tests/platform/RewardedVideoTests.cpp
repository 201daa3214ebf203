// The rewarded-video stand-in's video object: loads after a number of frames or fail with a message, shows
// report their events one frame apart on the main thread, and subscriptions are kept per key.

#include "platform/RewardedVideo.h"

#include "support/LogCapture.h"

#include "engine/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using platform::RewardedVideo;
using platform::RewardedVideoArgs;
using platform::RewardedVideoEvent;

// The fixture subscribes by looping over this list, so an event left out of it is never recorded.
// The exact comparisons of Events could then pass although that event was reported.
constexpr RewardedVideoEvent AllEvents[] = {RewardedVideoEvent::Loaded,   RewardedVideoEvent::FailedToLoad,
                                            RewardedVideoEvent::Opening,  RewardedVideoEvent::Started,
                                            RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed,
                                            RewardedVideoEvent::LeftApplication};

const char* Name(RewardedVideoEvent event) {
    switch (event) {
    case RewardedVideoEvent::Loaded:
        return "Loaded";
    case RewardedVideoEvent::FailedToLoad:
        return "FailedToLoad";
    case RewardedVideoEvent::Opening:
        return "Opening";
    case RewardedVideoEvent::Started:
        return "Started";
    case RewardedVideoEvent::Rewarded:
        return "Rewarded";
    case RewardedVideoEvent::Closed:
        return "Closed";
    case RewardedVideoEvent::LeftApplication:
        return "LeftApplication";
    }
    return "?";
}

class RewardedVideoTest : public ::testing::Test {
protected:
    // The video's state is static and shared by all tests, so it is reset before anything
    // subscribes. One handler per event goes in under the key "test", which is why handler counts
    // start at 1.
    RewardedVideoTest() {
        RewardedVideo::ResetForTest();
        for (RewardedVideoEvent event : AllEvents) {
            RewardedVideo::Subscribe(event, "test", [this](const RewardedVideoArgs& args) {
                // A failure with the message "No fill" is recorded as "FailedToLoad:No fill", and
                // a reward of {"Coin", 2} as "Rewarded:Coin". The amount is not recorded.
                std::string line = Name(args.Event);
                if (!args.Message.empty()) {
                    line += ":" + args.Message;
                }
                if (args.Event == RewardedVideoEvent::Rewarded) {
                    line += ":" + args.Reward.Type;
                }
                Events.push_back(line);
                // Once a single event arrives off the main thread this stays false, whatever
                // follows.
                OnMainThread = OnMainThread && Eng.IsMainThread();
            });
        }
    }
    // The handlers capture this fixture. The destructor's body runs before the members are
    // destroyed, so Eng and Events still exist during the reset.
    ~RewardedVideoTest() override { RewardedVideo::ResetForTest(); }

    void Run(int frames) { Eng.RunFrames(frames, 1.0f / 60.0f); }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    std::vector<std::string> Events;
    bool OnMainThread = true;
};

TEST_F(RewardedVideoTest, ALoadArrivesAfterItsFramesAndAShowReportsInTurn) {
    RewardedVideo::SetLoadFrames(3);
    RewardedVideo::LoadAd("unit-1");
    EXPECT_THAT(RewardedVideo::Book().LastArguments("LoadAd"), ::testing::ElementsAre("unit-1"));
    Run(2);
    EXPECT_FALSE(RewardedVideo::IsLoaded());
    EXPECT_TRUE(Events.empty()) << "nothing is reported within the call or too early";
    // Two frames are too few for a load of three, and four are enough.
    Run(2);
    EXPECT_TRUE(RewardedVideo::IsLoaded());
    EXPECT_THAT(Events, ::testing::ElementsAre("Loaded"));

    RewardedVideo::SetReward({"Coin", 2});
    RewardedVideo::Show();
    EXPECT_FALSE(RewardedVideo::IsLoaded()) << "the video is used up";
    Run(1);
    EXPECT_THAT(Events, ::testing::ElementsAre("Loaded", "Opening"));
    // Five more frames leave room for the three remaining events and would also expose an extra
    // one after "Closed".
    Run(5);
    EXPECT_THAT(Events, ::testing::ElementsAre("Loaded", "Opening", "Started", "Rewarded:Coin", "Closed"));
    EXPECT_TRUE(OnMainThread);
}

TEST_F(RewardedVideoTest, AFailedLoadAndAClosedEarlyShowReportWhatTheScriptSays) {
    // The script serves only the next LoadAd: the second load in this test has none pushed for it
    // and succeeds.
    RewardedVideo::Book().Push("LoadAd", platform::Script(platform::Outcome::Fail, 3, "No fill"));
    RewardedVideo::LoadAd("unit-1");
    Run(2);
    EXPECT_FALSE(RewardedVideo::IsLoaded());
    EXPECT_THAT(Events, ::testing::ElementsAre("FailedToLoad:No fill"));

    RewardedVideo::Show();
    Run(5);
    EXPECT_THAT(Events, ::testing::ElementsAre("FailedToLoad:No fill")) << "no video, no show";

    Events.clear();
    RewardedVideo::LoadAd("unit-1");
    Run(2);
    // A cancelled show still opens, starts and closes, but gives no reward.
    RewardedVideo::Book().Push("Show", platform::Script(platform::Outcome::Cancel));
    RewardedVideo::Show();
    Run(5);
    EXPECT_THAT(Events, ::testing::ElementsAre("Loaded", "Opening", "Started", "Closed"));
}

TEST_F(RewardedVideoTest, SubscriptionsAddUpAndGoByKey) {
    RewardedVideo::Subscribe(RewardedVideoEvent::Closed, "other", [](const RewardedVideoArgs&) {});
    RewardedVideo::Subscribe(RewardedVideoEvent::Closed, "other", [](const RewardedVideoArgs&) {});
    // The same key twice adds a second handler instead of replacing the first: 1 from the fixture
    // plus 2 makes 3. Unsubscribing the key once removes both.
    EXPECT_EQ(RewardedVideo::HandlerCount(RewardedVideoEvent::Closed), 3);
    RewardedVideo::Unsubscribe(RewardedVideoEvent::Closed, "other");
    EXPECT_EQ(RewardedVideo::HandlerCount(RewardedVideoEvent::Closed), 1);
    EXPECT_EQ(RewardedVideo::HandlerCount(RewardedVideoEvent::Opening), 1);
}

TEST_F(RewardedVideoTest, AnOlderLoadDoesNotSettleAfterANewerOne) {
    RewardedVideo::SetLoadFrames(1);
    // The scripted failure belongs to unit-1, the first call after the push, while unit-2 loads
    // after one frame. Sixty frames are one second of engine time, in which the older load may
    // neither report its failure nor take away the newer video.
    RewardedVideo::Book().Push("LoadAd", platform::Script(platform::Outcome::Fail, 3, "late", 0.5));
    RewardedVideo::LoadAd("unit-1");
    RewardedVideo::LoadAd("unit-2");
    Run(60);
    EXPECT_THAT(Events, ::testing::ElementsAre("Loaded"));
    EXPECT_TRUE(RewardedVideo::IsLoaded());
}

} // namespace
