#pragma once
// Build constants. The build version picks the server environment and the developer features; it is chosen
// when the client is configured (CMake's QORVEL_BUILD_VERSION: "Live" unless a "Review", "QA", "Dev" or
// "Local" build is asked for).

#include <cstdint>
#include <string_view>

#ifndef QORVEL_BUILD_VERSION
#define QORVEL_BUILD_VERSION "Live"
#endif
#ifndef QORVEL_BUILD_NUMBER
#define QORVEL_BUILD_NUMBER 19
#endif

class BuildSetting {
public:
    static constexpr std::int32_t buildNumber = QORVEL_BUILD_NUMBER;
    static constexpr std::string_view buildVersion = QORVEL_BUILD_VERSION;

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
