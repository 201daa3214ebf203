#pragma once
// The network service's two periodic routines, run on the NetworkManager's object from each game start:
//
// - Co_MainTenanace: one frame after the start, then 60 s of game time after each successful cycle, fetches
//   the server time, version and maintenance documents in turn (none in "Local"). A failed fetch shows an OK box
//   whose OK quits the application and stops every routine of the service; a maintenance window that covers
//   the server time outside a review build opens the maintenance popup and ends the checks.
// - Co_LogLogin: every 60 s of game time, once 5 minutes have passed on the server clock since the last report
//   and an account is signed in, sends the activity report "outgame/log-login" beside the request queue.
//
// `net` does not know the screens and services above it: the maintenance popup and the report's client
// fields come through the two sources below, registered by the start-up chain. Main thread only.

#include "app/BuildSetting.h"
#include "engine/Routine.h"
#include "net/LogLoginRequest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class NetworkManager;

namespace NetworkManagerChecks {

inline constexpr std::string_view MaintenanceRoutine = "Co_MainTenanace";
inline constexpr std::string_view LogLoginRoutine = "Co_LogLogin";
inline constexpr std::string_view LogLoginPath = "outgame/log-login";
inline constexpr double CycleSeconds = 60;
inline constexpr double ReportSeconds = 60;
inline constexpr std::int64_t ReportIntervalSeconds = 5 * 60;

// Opens the maintenance popup (IntroCheckPopup) over whatever is on screen.
void SetMaintenancePopupOpener(std::function<void()> opener);
// The activity report's body with its client fields (country code, store, platform, device id, language).
void SetLogLoginSource(std::function<Qorvel::LogLogin()> source);

// Stops both routines of `manager` and starts them again.
void CheckMaintenance(NetworkManager& manager, std::string buildVersion = std::string(BuildSetting::buildVersion),
                      std::int32_t buildNumber = BuildSetting::buildNumber);

engine::Routine Co_MainTenanace(NetworkManager& manager, std::string buildVersion, std::int32_t buildNumber);
engine::Routine Co_LogLogin(NetworkManager& manager);

// The box text of a failed fetch in the client's language: the time document's alone, the other two followed
// by the error text.
enum class Document { Time, Version, Maintenance };
std::string FailureText(Document document, bool korean, std::string_view error);

} // namespace NetworkManagerChecks
