#pragma once
// Stand-in for the rewarded-video advert service: initialisation with an app key, after which the service
// reports itself ready, and its one rewarded-video object.
//
// The video object reports seven events to its subscribers; each subscription is kept under a key, adding
// appends (a key added twice gets two calls, as an outside event does), removing drops every subscription of
// that key. Events always reach the subscribers on the main thread, in a later frame:
//   LoadAd(unit)  -> Loaded after LoadFrames() frames, or FailedToLoad with the script's text;
//   Show()        -> Opening, Started, Rewarded (with the reward), Closed, one frame apart; a cancelled show
//                    (the player closed the video early) gives Opening, Started, Closed. Showing without a
//                    loaded video reports nothing.
//
// Scripts (Book()): "Init" (Fail or Cancel: the service stays unavailable); "LoadAd" (Fail or Cancel: the load
// fails with the script's text; a Delay adds real seconds before the frames count); "Show" (Cancel or Fail: closed
// without a reward). Main thread only.

#include "platform/Scripted.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class RewardedVideoEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

// What a watched video grants, as the service reports it.
struct VideoReward {
    std::string Type = "Reward";
    double Amount = 1;
};

struct RewardedVideoArgs {
    RewardedVideoEvent Event = RewardedVideoEvent::Loaded;
    std::string Message; // FailedToLoad: why
    VideoReward Reward;  // Rewarded: what
};

class RewardedVideo {
public:
    using Handler = std::function<void(const RewardedVideoArgs& args)>;

    static ScriptBook& Book();
    static engine::Task<void> Init(std::string appKey);
    static bool IsAvailable();

    static void Subscribe(RewardedVideoEvent event, std::string key, Handler handler);
    static void Unsubscribe(RewardedVideoEvent event, std::string_view key);
    static int HandlerCount(RewardedVideoEvent event);

    // Starts loading a video for the unit; a video already loaded is replaced when the new one arrives.
    static void LoadAd(std::string unitId);
    static bool IsLoaded();
    // Shows the loaded video (it is used up at once).
    static void Show();

    // Frames a load takes (1 unless set; at least 1).
    static void SetLoadFrames(int frames);
    static int LoadFrames();
    // The reward the next shown videos report.
    static void SetReward(VideoReward reward);
    // Reports an event to the subscribers at once (tests, or the developer build playing the service).
    static void Raise(const RewardedVideoArgs& args);

    // The mediation test suite (developer builds): opening it is counted; closing it calls the dismissal handler.
    static void ShowMediationTestSuite();
    static int MediationTestSuiteShownCount();
    static void SetMediationTestSuiteDismissed(std::function<void()> handler);
    static void DismissMediationTestSuite();

    static void ResetForTest();
};

} // namespace platform
