/*
 * Runs rewarded adverts as a chain of server replies and video events. Show with a data row raises
 * the lock and asks the server to start; the reply queues four callbacks through the other Show,
 * which plays a video already loaded or falls back at once. The video events then work on the
 * front of _queueRequest: OnLoaded plays, OnRewarded claims, while OnClosed and OnFailedToLoad
 * remove the entry and request the next video. Reward sends the claim and lowers the lock on
 * success and failure alike. The queue, the ad units and the time of the last load are static,
 * shared by all calls.
 */
#include "game/startup/platform/AD.h"

#include "app/BuildSetting.h"
#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "data/Table.h"
#include "data/tables/TableAdmobId.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/rules/RewardRules.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace {

const engine::Logger AdLog{"ad"};

// IsReview is a function, so the flag is asked for at each use and a change in the server
// documents takes effect without setting anything here.
struct Environment {
    std::string BuildVersion{BuildSetting::buildVersion};
    std::function<bool()> IsReview = [] { return ServerDefine::IsReview(); };
};

Environment& Env() {
    static Environment environment;
    return environment;
}

// An exception_ptr gives up its text only when rethrown. A null one must not be rethrown, so it
// skips the throw and ends, like an exception not derived from std::exception, at "unknown
// failure".
std::string FailureText(const std::exception_ptr& failure) {
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown failure";
}

// Load drops the old subscription of each event listed here; an event added to its Subscribe calls
// belongs in this list too.
constexpr platform::RewardedVideoEvent AllEvents[] = {
    platform::RewardedVideoEvent::Loaded,   platform::RewardedVideoEvent::FailedToLoad,
    platform::RewardedVideoEvent::Opening,  platform::RewardedVideoEvent::Started,
    platform::RewardedVideoEvent::Rewarded, platform::RewardedVideoEvent::Closed,
    platform::RewardedVideoEvent::LeftApplication};

} // namespace

std::string AD::UnitFor(std::string_view buildVersion, bool isReview) {
    EnsureUnits();
    return buildVersion == "Live" && !isReview ? appIdAndroid : appTestAdId;
}

void AD::SetEnvironment(std::string buildVersion, std::function<bool()> isReview) {
    Env().BuildVersion = std::move(buildVersion);
    // An empty function brings back the ServerDefine check, so the review flag keeps a source.
    Env().IsReview = isReview ? std::move(isReview) : [] { return ServerDefine::IsReview(); };
}

bool AD::IsReview() {
    return Env().IsReview && Env().IsReview();
}

const std::string& AD::AppIdAndroid() {
    EnsureUnits();
    return appIdAndroid;
}

const std::string& AD::AppTestAdId() {
    EnsureUnits();
    return appTestAdId;
}

// Until the row is found the three units stay empty strings. _unitsRead is set only after all are
// copied; from then on the table is not consulted again until ResetForTest.
void AD::EnsureUnits() {
    if (_unitsRead) {
        return;
    }
    // Read once the master data is there; until then every use tries again.
    const auto* table = Table::Get<TableAdmobId>();
    const Qorvel::AdmobIdData* row = table ? table->Get() : nullptr;
    if (!row) {
        return;
    }
    appIdAndroid = row->AdmobAndroidUnitId;
    appIdiOS = row->AdmobiOSUnitId;
    appTestAdId = row->AdmobTestId;
    _unitsRead = true;
}

void AD::Load() {
    using platform::RewardedVideo;
    using platform::RewardedVideoEvent;
    for (RewardedVideoEvent event : AllEvents) {
        RewardedVideo::Unsubscribe(event, SubscriptionKey);
    }
    RewardedVideo::Subscribe(RewardedVideoEvent::Loaded, SubscriptionKey, &AD::OnLoaded);
    RewardedVideo::Subscribe(RewardedVideoEvent::FailedToLoad, SubscriptionKey, &AD::OnFailedToLoad);
    RewardedVideo::Subscribe(RewardedVideoEvent::Opening, SubscriptionKey, &AD::OnLogOnly);
    RewardedVideo::Subscribe(RewardedVideoEvent::Started, SubscriptionKey, &AD::OnLogOnly);
    RewardedVideo::Subscribe(RewardedVideoEvent::Rewarded, SubscriptionKey, &AD::OnRewarded);
    RewardedVideo::Subscribe(RewardedVideoEvent::Closed, SubscriptionKey, &AD::OnClosed);
    RewardedVideo::Subscribe(RewardedVideoEvent::LeftApplication, SubscriptionKey, &AD::OnLogOnly);
    RequestRewardVideo();
}

void AD::RequestRewardVideo() {
    const std::string unit = UnitFor(Env().BuildVersion, IsReview());
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    // Strictly more than ten seconds must have passed: after a load at 12:00:00 a call at 12:00:10
    // still returns, one at 12:00:11 loads. _adLoadTime starts at the minimum date, so the first
    // request goes through.
    if (!(_adLoadTime.AddSeconds(LoadThrottleSeconds) < now)) {
        return;
    }
    // Stamped before the result is known, so a failed load holds back the retry as well.
    _adLoadTime = now;
    platform::RewardedVideo::LoadAd(unit);
}

void AD::Show(const Qorvel::AdData* data, RewardAction action, bool isIngame) {
    (void)isIngame;
    if (!data) {
        AdLog.Error("no ad data");
        return;
    }
    EnsureUnits();
    if (appIdAndroid == "-1") {
        Reward(*data, std::move(action));
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        AdLog.Error("no network manager");
        return;
    }
    util::PushLockPopup(true);
    const std::string path = std::string(Qorvel::Paths::AdStart) + data->Id;
    engine::Task<Qorvel::LocalResponse::StartAd> reply =
        network->RequestPromise<Qorvel::LocalResponse::StartAd>(path);
    // The reply can come after this call has returned, so the row is copied into the lambda
    // instead of keeping the caller's pointer.
    reply.Then([data = *data, action](const Qorvel::LocalResponse::StartAd& start) {
        if (start.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
            util::HideLockPopup();
            AdLog.Error(start.ErrorMessage.value_or(std::string(Qorvel::ResultCodeName(start.ResultCode))));
            return;
        }
        if (IsReview()) {
            Reward(data, action);
            return;
        }
        // Both a watched video and one that could not be shown end in Reward; a video closed
        // without a Rewarded event only lowers the lock.
        Show([] { AdLog.Info("AD loaded"); }, [] { util::HideLockPopup(); },
             [data, action](const platform::VideoReward&) { Reward(data, action); },
             [data, action] { Reward(data, action); });
    });
    reply.Catch([](std::exception_ptr failure) {
        util::HideLockPopup();
        AdLog.Error(FailureText(failure));
    });
}

void AD::Show(std::function<void()> callbackLoaded, std::function<void()> callbackClosed,
              std::function<void(const platform::VideoReward&)> callbackReward, std::function<void()> callbackFailed) {
    // Queued before the check because OnLoaded returns at once on an empty queue. callbackFailed
    // is copied, not moved, since it is needed again below.
    _queueRequest.push_back(AdEventHandler{std::move(callbackLoaded), std::move(callbackClosed),
                                           std::move(callbackReward), callbackFailed});
    if (platform::RewardedVideo::IsLoaded()) {
        // The real Loaded event may have come earlier, with nobody waiting, and been ignored; this
        // made-up one starts the playback.
        OnLoaded({platform::RewardedVideoEvent::Loaded, {}, {}});
        return;
    }
    _queueRequest.clear();
    RequestRewardVideo();
    util::HideLockPopup();
    if (callbackFailed) {
        callbackFailed();
    }
}

void AD::Reward(const Qorvel::AdData& data, RewardAction action) {
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        AdLog.Error("no network manager");
        util::HideLockPopup();
        return;
    }
    const std::string path = std::string(Qorvel::Paths::AdReward) + data.Id;
    engine::Task<Qorvel::LocalResponse::AdReward> reply =
        network->RequestPromise<Qorvel::LocalResponse::AdReward>(path);
    reply.Then([action = std::move(action)](const Qorvel::LocalResponse::AdReward& reward) {
        util::HideLockPopup();
        if (action) {
            action(reward);
        }
    });
    reply.Catch([](std::exception_ptr failure) {
        AdLog.Error(FailureText(failure));
        util::HideLockPopup();
    });
}

void AD::OnLoaded(const platform::RewardedVideoArgs&) {
    // With an empty queue the video was fetched ahead and is left loaded until a Show asks for it.
    if (_queueRequest.empty()) {
        return;
    }
    // A copy: the callback may change the queue.
    const std::function<void()> loaded = _queueRequest.front().OnLoaded;
    if (loaded) {
        loaded();
    }
    platform::RewardedVideo::Show();
}

void AD::OnFailedToLoad(const platform::RewardedVideoArgs& args) {
    util::HideLockPopup();
    AdLog.Warning("AD failed to load : " + args.Message);
    // A load made ahead has nobody to tell: the failure is logged and no new request follows from
    // here.
    if (_queueRequest.empty()) {
        return;
    }
    // Taken out before its callback runs, so a Show called from there does not find this finished
    // entry.
    const AdEventHandler first = std::move(_queueRequest.front());
    _queueRequest.pop_front();
    if (first.OnFailed) {
        first.OnFailed();
    } else if (UIManager* ui = UIManager::Instance()) {
        if (MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>()) {
            toast->Setup("토스트_로드할광고없음");
        }
    }
    RequestRewardVideo();
}

void AD::OnRewarded(const platform::RewardedVideoArgs& args) {
    if (_queueRequest.empty()) {
        return;
    }
    // Copied because the callback may change the queue. The entry itself stays at the front for
    // OnClosed to remove, so the claim relies on Rewarded arriving before Closed.
    const auto rewarded = _queueRequest.front().OnRewarded;
    if (rewarded) {
        rewarded(args.Reward);
    }
}

void AD::OnClosed(const platform::RewardedVideoArgs&) {
    if (_queueRequest.empty()) {
        return;
    }
    const AdEventHandler first = std::move(_queueRequest.front());
    _queueRequest.pop_front();
    if (first.OnClosed) {
        first.OnClosed();
    }
    util::HideLockPopup();
    // Fetches the next video ahead; within ten seconds of the last request this does nothing.
    RequestRewardVideo();
}

void AD::OnLogOnly(const platform::RewardedVideoArgs& args) {
    AdLog.Info(fmt::format("AD event {}", static_cast<int>(args.Event)));
}

void AD::ResetForTest() {
    _queueRequest.clear();
    appIdAndroid.clear();
    appIdiOS.clear();
    appTestAdId.clear();
    _unitsRead = false;
    _adLoadTime = engine::DateTime::MinValue();
    Env() = Environment{};
}

namespace ReceivePacketHandler {

// Only shows the box; the lock is lowered by the promise in AD::Show, which checks the reply's
// code itself.
void AdStart(Qorvel::LocalResponse::StartAd&, Qorvel::ProtocolEnum::ResultCode code) {
    if (code == Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
            box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "EMERGENCY_AD");
        }
    }
}

void AdReward(Qorvel::LocalResponse::AdReward& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        AdLog.Error("보상 관련 처리 확인");
        return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (state && state->InGameInfo) {
        state->InGameInfo->ShowAd = true;
    }
    // Applied before the HUD redraw below, which would otherwise show the old amounts.
    util::UpdateReward(message.Reward);
    if (UIManager* ui = UIManager::Instance()) {
        if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
            hud->UpdateCurrency();
        }
    }
    if (state) {
        state->UpdateAdList({message.ChangeAdInfo});
    }
}

void Callback(Qorvel::LocalResponse::GetAdList&, Qorvel::ProtocolEnum::ResultCode) {}

void RegisterAdHandlers(HandlerTable& table) {
    table.Add(&AdStart);
    table.Add(&AdReward);
    table.Add(&Callback);
}

} // namespace ReceivePacketHandler
