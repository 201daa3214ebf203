#include "app/BuildSetting.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The developer aids (a missing sprite marked with its path) show in "Local", "Dev" and "QA" only.
TEST(BuildSettingTest, OnlyLocalDevAndQaAreDeveloperBuilds) {
    struct Case {
        std::string_view Version;
        bool Developer;
    };
    for (const Case& c : {Case{"Local", true}, Case{"Dev", true}, Case{"QA", true}, Case{"Review", false},
                          Case{"Live", false}, Case{"live", false}, Case{"", false}}) {
        EXPECT_EQ(BuildSetting::IsDeveloperBuild(c.Version), c.Developer) << c.Version;
    }
    static_assert(BuildSetting::IsDeveloperBuild("QA") && !BuildSetting::IsDeveloperBuild("Review"));
}

} // namespace
