#pragma once
// Build constants. The build version picks the server environment and the developer features; it is chosen
// when the client is configured (CMake's QORVEL_BUILD_VERSION: "Live" unless a "Review", "QA", "Dev" or
// "Local" build is asked for).

#include <cstdint>
#include <string_view>

#ifndef QORVEL_BUILD_VERSION
#define QORVEL_BUILD_VERSION "Live"
#endif
#ifndef QORVEL_DEV_TOOLS
#define QORVEL_DEV_TOOLS 0
#endif
#ifndef QORVEL_BUILD_NUMBER
#define QORVEL_BUILD_NUMBER 19
#endif

class BuildSetting {
public:
    static constexpr std::int32_t buildNumber = QORVEL_BUILD_NUMBER;
    static constexpr std::string_view buildVersion = QORVEL_BUILD_VERSION;
    // The developer tools (src/game/devconsole/: console, cheats, test sign-in) are compiled in; code outside that
    // folder which names them tests `#if QORVEL_DEV_TOOLS`.
    static constexpr bool devTools = QORVEL_DEV_TOOLS != 0;

    // "Local", "Dev" and "QA" are the developer builds: they show what a player must not see, such as a
    // missing sprite marked with its path.
    static constexpr bool IsDeveloperBuild(std::string_view version = buildVersion) {
        return version == "Local" || version == "Dev" || version == "QA";
    }
};

static_assert(BuildSetting::buildVersion == "Live" || BuildSetting::buildVersion == "Review" ||
                  BuildSetting::buildVersion == "QA" || BuildSetting::buildVersion == "Dev" ||
                  BuildSetting::buildVersion == "Local",
              "QORVEL_BUILD_VERSION must be Live, Review, QA, Dev or Local");
static_assert(BuildSetting::devTools == BuildSetting::IsDeveloperBuild(),
              "QORVEL_DEV_TOOLS must follow QORVEL_BUILD_VERSION: on for QA, Dev and Local only");
