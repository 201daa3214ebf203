/*
 * Leaves the running client on request: one function hands the scene change to the scene loader
 * and logs a move that fails, the other goes straight to the device service.
 */
#include "game/lobby/options/ClientRestart.h"

#include "app/scenes/UISceneLoader.h"
#include "platform/DeviceServices.h"

#include "engine/Log.h"

#include <exception>
#include <string>

namespace lobby {
namespace {
const engine::Logger RestartLog{"lobby"};
}

void RestartClient() {
    UISceneLoader* loader = UISceneLoader::Instance();
    if (!loader) {
        RestartLog.Error("restart: no scene loader");
        return;
    }
    // The failure arrives as an exception_ptr, so it is rethrown here to get at its text.
    loader->MoveTo("Clear").Catch([](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            RestartLog.Error(std::string("restart failed: ") + error.what());
        } catch (...) {
            RestartLog.Error("restart failed");
        }
    });
}

void QuitApplication() {
    platform::DeviceServices::Quit();
}

} // namespace lobby
