/*
 * Gathers the client fields for the activity report and registers the function that does so.
 */
#include "game/startup/ClientFields.h"

#include "game/startup/DeviceUtil.h"
#include "game/startup/platform/AuthService.h"

#include "engine/Log.h"
#include "net/NetworkManagerChecks.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"

namespace Startup {

Qorvel::LogLogin LogLoginFields() {
    Qorvel::LogLogin body;
    try {
        // An operator code of "45005" gives "450" and then 450. ToMCC does not throw, so the catch
        // is for a failing device call.
        body.MCC = GetMCC::ToMCC(GetMCC::GetMCCStr());
    } catch (const std::exception& error) {
        // The periodic report goes on without the code rather than stopping the routine.
        engine::Log::Warning(std::string("[LogLogin] no SIM country code: ") + error.what());
        body.MCC = 0;
    }
    body.Store = Define::Store::GooglePlay;
    body.OS = static_cast<std::int32_t>(platform::DeviceServices::Platform());
    body.UDID = Platform::AuthService::GetDeviceId();
    // Without client state LangType keeps its default.
    if (const ClientGlobalData* state = ClientGlobalData::Instance()) {
        body.LangType = state->_langType;
    }
    return body;
}

void InstallClientFieldProvider() {
    // Passes the function, not a finished body, so each call gathers current values.
    NetworkManagerChecks::SetLogLoginSource(&LogLoginFields);
}

} // namespace Startup
