#pragma once
// The rewarded-advert service. It keeps one video loaded ahead (a load at most every 10 s of server time), tells
// the server that an advert starts ("ad/start/" + id), shows the video through the rewarded-video service and
// claims the reward ("ad/reward/" + id). The server grants the reward; the reply handler applies it and the
// offering screen's action receives the reply.
//
//   AD::Show(Table::Get<TableAd>()->Get("AD_REST"), [](const Qorvel::LocalResponse::AdReward& reply) { ... });
//
// The ad units come from "AdmobIDs.json" on first use; an Android unit of "-1" switches videos off (the reward
// is claimed at once). In a review build the reward is claimed right after "ad/start/", without a video.
// Main thread only; the video service's events reach it on the main thread.

#include "net/ReceivePacketHandler.h"
#include "net/messages/SignInMessages.h"
#include "platform/RewardedVideo.h"

#include "data/rows/AdData.h"

#include "engine/record/DateTime.h"

#include <deque>
#include <functional>
#include <string>

// The callbacks of one show in progress, each possibly empty.
struct AdEventHandler {
    std::function<void()> OnLoaded;
    std::function<void()> OnClosed;
    std::function<void(const platform::VideoReward&)> OnRewarded;
    std::function<void()> OnFailed;
};

class AD {
public:
    using RewardAction = std::function<void(const Qorvel::LocalResponse::AdReward&)>;
    static constexpr double LoadThrottleSeconds = 10;
    // The key of this service's event subscriptions.
    static constexpr const char* SubscriptionKey = "AD";

    // Subscribes this service once to each video event (a repeated call leaves one subscription per event),
    // then requests a video.
    static void Load();
    // Runs one advert of the row and hands the reward reply to action. Without data: an error logged, nothing
    // else. isIngame is not used.
    static void Show(const Qorvel::AdData* data, RewardAction action, bool isIngame = false);
    // Shows the loaded video with these callbacks; with none loaded the pending shows are dropped, a new load is
    // requested, the lock lowered and callbackFailed called.
    static void Show(std::function<void()> callbackLoaded, std::function<void()> callbackClosed,
                     std::function<void(const platform::VideoReward&)> callbackReward,
                     std::function<void()> callbackFailed);
    // Claims the row's reward; action receives the reply whatever its code, but not after a transport failure.
    static void Reward(const Qorvel::AdData& data, RewardAction action);
    // Asks the video service for a video of the current unit, unless the last request was made 10 s or less ago
    // on the server clock.
    static void RequestRewardVideo();

    // The unit loads use: the test unit unless the build is "Live" and the review flag is off.
    static std::string UnitFor(std::string_view buildVersion, bool isReview);

    // Where the service reads the build version and the review flag (the build constant and the server
    // documents unless set; tests set them).
    static void SetEnvironment(std::string buildVersion, std::function<bool()> isReview);

    static const std::deque<AdEventHandler>& QueueRequest() { return _queueRequest; }
    static engine::DateTime AdLoadTime() { return _adLoadTime; }
    static const std::string& AppIdAndroid();
    static const std::string& AppTestAdId();
    // Back to the state of a fresh process (tests).
    static void ResetForTest();

private:
    static void EnsureUnits();
    static bool IsReview();
    static void OnLoaded(const platform::RewardedVideoArgs& args);
    static void OnFailedToLoad(const platform::RewardedVideoArgs& args);
    static void OnRewarded(const platform::RewardedVideoArgs& args);
    static void OnClosed(const platform::RewardedVideoArgs& args);
    static void OnLogOnly(const platform::RewardedVideoArgs& args);

    static inline std::deque<AdEventHandler> _queueRequest;
    static inline std::string appIdAndroid;
    static inline std::string appIdiOS;
    static inline std::string appTestAdId;
    static inline bool _unitsRead = false;
    static inline engine::DateTime _adLoadTime = engine::DateTime::MinValue();
};

namespace ReceivePacketHandler {

// Any code but Success: the OK box "EMERGENCY_AD".
void AdStart(Qorvel::LocalResponse::StartAd& message, Qorvel::ProtocolEnum::ResultCode code);
// Success: marks the run as having shown an advert, applies the reward, redraws the lobby HUD's currencies and
// replaces the watch record; any other code logs "보상 관련 처리 확인" and changes nothing.
void AdReward(Qorvel::LocalResponse::AdReward& message, Qorvel::ProtocolEnum::ResultCode code);
// The watch list's reply: the screens read it from their promise.
void Callback(Qorvel::LocalResponse::GetAdList& message, Qorvel::ProtocolEnum::ResultCode code);

// Binds the three above.
void RegisterAdHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
