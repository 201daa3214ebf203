/*
 * Wraps the phone's system services and the tracking services in static calls. AppTracker is the
 * one component here: its Start configures attribution, while the event calls are static and add
 * the user id and the time themselves.
 */
#include "game/startup/DeviceUtil.h"

#include "engine/Log.h"
#include "platform/HostActivity.h"
#include "platform/Tracking.h"
#include "state/ClientGlobalData.h"
#include "state/platform/Auth.h"
#include "ui/TimeManager.h"

#include <charconv>

const platform::HostActivity& AndroidUtil::Activity() {
    // If the fetch throws, the pointer stays null and the next call tries again.
    if (!s_activity) {
        s_activity = &GetActivity();
    }
    return *s_activity;
}

const platform::HostActivity& AndroidUtil::GetActivity() {
    return platform::HostActivity::CurrentActivity();
}

std::string GetMCC::GetMCCStr() {
    std::string code = AndroidUtil::Activity().CallSystemService("phone", "getSimOperator");
    if (code.empty()) {
        return "0";
    }
    return code.substr(0, 3);
}

int GetMCC::ToMCC(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "45a" parses as 45 but stops at the "a", so it gives 0, as
    // does an empty text.
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

void AppTracker::Start() {
    // The tracker started last is the current one.
    s_instance = this;
    platform::AttributionConfig config;
    config.AppToken = std::string(AppToken);
    config.Environment = platform::AttributionEnvironment::Production;
    config.LogLevel = platform::AttributionLogLevel::Suppress;
    config.AllowSuppressLogLevel = true;
    platform::Attribution::Start(std::move(config));
}

void AppTracker::OnDestroy() {
    // If a second tracker has started since, destroying the first must not clear the second's
    // pointer.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void AppTracker::SendEvent(std::string_view eventName, std::string_view /*eventData*/) {
    std::int64_t userKey = -1;
    // Client state wins whenever it exists, even with an id of 0; the account service is asked
    // only without it.
    if (const ClientGlobalData* state = ClientGlobalData::Instance()) {
        userKey = state->UserId();
    } else if (const Platform::Auth* auth = Platform::Auth::Instance()) {
        userKey = auth->UserId();
    }
    platform::AttributionEvent event{std::string(eventName), {}};
    event.CallbackParameters.emplace_back("userkey", std::to_string(userKey));
    event.CallbackParameters.emplace_back("userkeyTime", std::to_string(TimeManager::GetCurrntUTCTime()));
    platform::Attribution::TrackEvent(std::move(event));
}

void AppTracker::SendEngineAnalytics(std::string_view eventName) {
    engine::Log::Info("[AppTracker] " + std::string(eventName));
    platform::Analytics::CustomEvent(std::string(eventName));
}
