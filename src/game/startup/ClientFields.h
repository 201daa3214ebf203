#pragma once
// The client fields of the activity report ("outgame/log-login"), which the network service asks the start-up
// chain for: the SIM country code as a number, the store, the platform code, the device id and the language.

#include "net/messages/SignInMessages.h"

namespace Startup {

// MCC is 0 without a SIM, and also when the code is no number or the device cannot be asked.
Qorvel::LogLogin LogLoginFields();
// Registers LogLoginFields with the network service's periodic checks.
void InstallClientFieldProvider();

} // namespace Startup
