#pragma once
// Stand-ins for the phone's device services that the client asks about the device: network reachability and
// quitting the application. A backend (or a test) may replace what they answer; by default the network is
// reachable and quitting stops the current engine's frame loop. Main thread only.

#include <functional>

namespace platform {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class DeviceServices {
public:
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Quits the application: the quit handler when one is set, else Engine::Quit on the current engine.
    static void Quit();
    // Replaces what Quit does (null restores the engine's quit).
    static void SetQuitHandler(std::function<void()> handler);
};

} // namespace platform
