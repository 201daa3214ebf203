// Every template of the missions and the battle pass reads, binds its classes, and fits phone screens.

#include "game/lobby/missions/MissionPassViews.h"

#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the view templates in two passes. The first registers the view classes and runs the
// shared template checker over all seven keys. The second runs once per phone resolution: it
// instantiates each of the five popups under the root's StackOverlay and measures world
// rectangles. Screen size is static state shared by the whole process, so it is set before any
// popup is measured and reset at the end.
const std::vector<std::string> kPopups = {"Mission_Popup", "EventPopup_SpecialMission_Popup", "BattlePass_Popup",
                                          "BattlePass_Buy_Popup", "Common_RewardCompleted_Popup"};
// Kept apart from the popups because the full-screen and Frame checks below do not apply to them;
// they are only read and bound.
const std::vector<std::string> kSmall = {"MissionExp", "ItemSlot"};

TEST(MissionPassTemplates, ReadAndBind) {
    engine::Engine engine;
    RegisterUIFrameViews();
    RegisterMessageBoxViews();
    RegisterMissionPassViews();
    std::vector<std::string> keys = kPopups;
    keys.insert(keys.end(), kSmall.begin(), kSmall.end());
    // The checker returns its findings as a container, so a failure prints them all at once
    // instead of stopping at the first bad template.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", keys), ::testing::IsEmpty());
}

struct Resolution {
    int width, height;
};
class MissionPassTemplateFit : public testing::TestWithParam<Resolution> {};

TEST_P(MissionPassTemplateFit, PopupsCoverTheScreenAndTheirFramesStayOnIt) {
    engine::Engine engine;
    RegisterUIFrameViews();
    RegisterMissionPassViews();
    engine::SceneObject* root = UIRoot::Create();
    engine::SceneObject* overlay = root->Find("StackOverlay");
    // Set before the popups are instantiated, so each one is built at the size under test.
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    for (const std::string& key : kPopups) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
        const engine::Rect rect = view->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_NEAR(rect.width, GetParam().width, 0.5f) << key;
        EXPECT_NEAR(rect.height, GetParam().height, 0.5f) << key;
        const engine::Rect frame = view->Find("Frame")->GetComponent<engine::RectTransform>()->WorldRect();
        // Only the horizontal extent is checked. The left edge gets no tolerance, while the right
        // edge may pass the view's by half a unit: at 1280 wide, starting from x = 0, it may reach
        // 1280.5.
        EXPECT_GE(frame.x, rect.x) << key;
        EXPECT_LE(frame.x + frame.width, rect.x + rect.width + 0.5f) << key;
        // A frame collapsed to zero width would satisfy both edge checks, so its width is tested
        // on its own.
        EXPECT_GT(frame.width, 0) << key;
    }
    engine::Screen::Reset();
}

INSTANTIATE_TEST_SUITE_P(Phones, MissionPassTemplateFit,
                         testing::Values(Resolution{1280, 720}, Resolution{1920, 1080}, Resolution{2436, 1125}),
                         [](const testing::TestParamInfo<Resolution>& info) {
                             // Gives names such as 1280x720 in place of an index. GoogleTest
                             // accepts only letters, digits and underscores here, and the names
                             // must be unique, so two entries of the same size would clash.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
