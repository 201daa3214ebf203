/*
 * Checks the station screens' view templates in two ways over one shared key list. One test hands
 * the whole list to a checker and expects an empty result; the other runs once per key, loads that
 * template, instantiates it under the StackOverlay node and checks that it fits the phone screens.
 * A key added to the list is therefore covered by both.
 */
#include "StationScenario.h"

#include "game/stations/StationResults.h"

#include "engine/Object.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> Keys() {
    std::vector<std::string> keys = StationTemplateKeys();
    // Pushed by the stage node rather than preloaded with the stations.
    for (const char* key : {"Chapter_Event", "Chapter_RestingPlace", "Chapter_RestingPlace_Shop_Popup",
                            "Tutorial_18_Rest_Stage", "Chapter_SnackTruck", "Tutorial_19_Food_Truck_Gacha",
                            "Tutorial_20_Food_Truck_Finish"}) {
        keys.push_back(key);
    }
    return keys;
}

class StationTemplates : public stationtest::StationScenarioTest {};

TEST_F(StationTemplates, ReadAndBind) {
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", Keys()), ::testing::IsEmpty());
}

class StationTemplateFits : public stationtest::StationScenarioTest, public testing::WithParamInterface<std::string> {};

TEST_P(StationTemplateFits, CoversThePhoneScreens) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + GetParam() + ".json",
                                             GetParam());
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    engine::SceneObject* overlay = Ui().Owner()->Find("StackOverlay");
    ASSERT_NE(overlay, nullptr);
    engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
    ASSERT_NE(view, nullptr);
    testsupport::ExpectFitsPhoneScreens(view, GetParam());
    // The view was put under the overlay by hand, so the test takes it down itself before the
    // fixture ends.
    engine::Object::DestroyImmediate(view);
}

// The list is built while gtest registers the tests, before any SetUp runs, so Keys() must not
// depend on the scenario.
INSTANTIATE_TEST_SUITE_P(Templates, StationTemplateFits, testing::ValuesIn(Keys()),
                         [](const auto& info) { return testsupport::ParamName(info.param); });

} // namespace
