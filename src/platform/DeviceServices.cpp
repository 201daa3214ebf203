#include "platform/DeviceServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {
namespace {

NetworkReachability s_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
std::function<void()> s_quitHandler;

} // namespace

NetworkReachability DeviceServices::InternetReachability() {
    return s_reachability;
}

void DeviceServices::SetInternetReachability(NetworkReachability reachability) {
    s_reachability = reachability;
}

void DeviceServices::Quit() {
    engine::Log::Info("Application Quit");
    if (s_quitHandler) {
        s_quitHandler();
        return;
    }
    if (engine::Engine* current = engine::Engine::CurrentOrNull()) {
        current->Quit();
    }
}

void DeviceServices::SetQuitHandler(std::function<void()> handler) {
    s_quitHandler = std::move(handler);
}

} // namespace platform
