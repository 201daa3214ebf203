#pragma once
// Small static services that reach the phone's system and the outside tracking services: the SIM operator's
// country code, the host activity, and the attribution and analytics events. Main thread only.

#include "engine/Component.h"

#include <string>
#include <string_view>

namespace platform {
class HostActivity;
}

class AndroidUtil {
public:
    // The host activity, fetched on first use and cached; a failure to fetch it reaches the caller.
    static const platform::HostActivity& Activity();
    static const platform::HostActivity& GetActivity();

private:
    static inline const platform::HostActivity* s_activity = nullptr;
};

class GetMCC {
public:
    // The SIM operator's mobile country code: its first three characters, "0" without a SIM (or with an empty
    // code); a code shorter than three characters comes back as it is. Failures of the device reach the caller.
    static std::string GetMCCStr();
    // The code as the request bodies' MCC number: 0 when it is not a number.
    static int ToMCC(std::string_view text);
};

// Records with no use in the client.
struct MCCObj {
    std::string MCC;
};
struct KeyChainObj {
    std::string userId;
};
struct KeyChain {};

// Starts the install attribution service when it starts, then sends attribution and analytics events.
class AppTracker : public engine::Component {
public:
    // Attribution settings: the app token is configuration (12 lower-case letters and digits).
    static constexpr std::string_view AppToken = "qv7k2m9x4p1a";

    // The started tracker; none before.
    static AppTracker* instance() { return s_instance; }

    // One attribution event with "userkey" (the signed-in account id: 0 signed out, -1 without the account
    // service) and "userkeyTime" (server clock, whole Unix seconds). eventData is not read.
    static void SendEvent(std::string_view eventName, std::string_view eventData);
    // One analytics event of that name, logged first.
    static void SendEngineAnalytics(std::string_view eventName);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline AppTracker* s_instance = nullptr;
};
