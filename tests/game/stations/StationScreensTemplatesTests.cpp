/*
 * Checks the rest place, card shop and tutorial templates in two ways: that they read and bind
 * without problems, and that they fit the phone screens. Both suites take their keys from one
 * list, so a key added there is covered by both.
 */
#include "StationScenario.h"

#include "engine/Object.h"
#include "engine/assets/ViewTemplate.h"

#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// The station screens' own templates: the rest place, its card shop, the cook truck and their tutorials.
const std::vector<std::string>& Keys() {
    // A function-local static is built on first use, so the list is ready when the suite below is
    // registered before main.
    static const std::vector<std::string> keys = {"Chapter_RestingPlace", "Chapter_RestingPlace_Shop_Popup",
                                                  "Tutorial_18_Rest_Stage"};
    return keys;
}

class StationScreenTemplates : public stationtest::StationScenarioTest {};

TEST_F(StationScreenTemplates, ReadAndBind) {
    std::vector<std::string> ours;
    // The check covers the whole views folder; problems that name none of these keys, quoted or as
    // a file name, are dropped.
    for (const std::string& problem : testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views")) {
        for (const std::string& key : Keys()) {
            if (problem.find("'" + key + "'") != std::string::npos || problem.find(key + ".json") != std::string::npos) {
                ours.push_back(problem);
            }
        }
    }
    EXPECT_THAT(ours, ::testing::IsEmpty());
}

class StationScreenFits : public stationtest::StationScenarioTest, public testing::WithParamInterface<std::string> {};

TEST_P(StationScreenFits, CoversThePhoneScreens) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + GetParam() + ".json",
                                             GetParam());
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    engine::SceneObject* overlay = Ui().Owner()->Find("StackOverlay");
    ASSERT_NE(overlay, nullptr);
    engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
    ASSERT_NE(view, nullptr);
    testsupport::ExpectFitsPhoneScreens(view, GetParam());
    // Removed at once so that the view isn't left under the shared overlay for TearDown.
    engine::Object::DestroyImmediate(view);
}

INSTANTIATE_TEST_SUITE_P(Templates, StationScreenFits, testing::ValuesIn(Keys()),
                         [](const auto& info) { return testsupport::ParamName(info.param); });

} // namespace
