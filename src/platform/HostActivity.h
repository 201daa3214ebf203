#pragma once
// Stand-in for the Android activity that hosts the client, as the platform layer's player class hands it out,
// and the one system service the client asks it for: the telephony service's SIM operator code.
// Book() scripts "currentActivity" and "CallSystemService": Fail (or Cancel) makes fetching the activity, or
// asking its service, throw a PlatformError. Main thread only.

#include "platform/Scripted.h"

#include <string>
#include <string_view>

namespace platform {

class HostActivity {
public:
    // The SIM operator code through the system service `service` ("phone"); empty without a SIM. Another
    // service name or method throws a PlatformError.
    std::string CallSystemService(std::string_view service, std::string_view method) const;

    // The player class's static field "currentActivity"; throws a PlatformError when the script says so.
    static const HostActivity& CurrentActivity();
    static ScriptBook& Book();
};

} // namespace platform
