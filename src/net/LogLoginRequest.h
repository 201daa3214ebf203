#pragma once
// The activity report's body, "outgame/log-login": the five client fields of the sign-in family of bodies.

#include "data/enums/GameEnums.h"
#include "net/MessageRegistry.h"
#include "net/ResponseHeader.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct LogLogin : RequestHeader {
    QORVEL_MESSAGE_ID(LogLogin, "Qorvel.LogLogin")
    // The mobile country code as a number (0 when unknown).
    std::int32_t MCC = 0;
    // The store the client was installed from (GooglePlay).
    std::int32_t Store = 0;
    // The platform code.
    std::int32_t OS = 0;
    // The device id.
    std::string UDID;
    Define::LangType LangType = Define::LangType::KR;
};
QORVEL_REQUEST(LogLogin, QORVEL_FIELD(MCC), QORVEL_FIELD(Store), QORVEL_FIELD(OS), QORVEL_FIELD(UDID),
               QORVEL_FIELD(LangType))

} // namespace Qorvel
