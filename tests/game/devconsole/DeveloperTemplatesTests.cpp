// Templates of every build name no developer component: a "Live" client, which has none, must still load them.
#include "game/startup/StartupViews.h"

#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The component types of a template's nodes, the root's and every descendant's.
void CollectTypes(const nlohmann::json& node, std::vector<std::string>& types) {
    if (node.contains("components")) {
        for (const auto& [type, fields] : node["components"].items()) {
            types.push_back(type);
        }
    }
    if (node.contains("children")) {
        for (const nlohmann::json& child : node["children"]) {
            CollectTypes(child, types);
        }
    }
}

TEST(DeveloperTemplatesTest, TheTitlePageHoldsNoDeveloperComponentAndThePanelIsATemplateOfItsOwn) {
    std::ifstream file(QORVEL_SOURCE_DIR "/assets/views/Intro_Root.json");
    ASSERT_TRUE(file.good());
    std::vector<std::string> types;
    CollectTypes(nlohmann::json::parse(file), types);
    EXPECT_THAT(types, ::testing::Contains("Intro_Root"));
    for (const char* developerOnly :
         {"FakeLogin", "UIInitSceneObject", "UIConsoleDisplay", "UIDebugObject", "ShowFPS"}) {
        EXPECT_THAT(types, ::testing::Not(::testing::Contains(developerOnly)));
    }
    RegisterStartupViews();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"FakeLogin", "Intro_Root"}),
                ::testing::IsEmpty());
}

} // namespace
