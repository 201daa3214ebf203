// The battle's view templates read and bind, and fit phone screens.

#include "app/UIRoot.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/SceneBattleNormal.h"
#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Declared at global scope on purpose: inside the unnamed namespace below, the same line would
// declare a different function, local to this file.
void RegisterCardViews();

namespace {

// Battle_Root has to stay first: the layout test takes the first screen as the page that holds the
// parts.
const std::vector<std::string> kScreens = {"Battle_Root",
                                           "Pause_Popup",
                                           "LoadingBattle",
                                           "Tutorial_04_Battle",
                                           "Tutorial_05_BattleCard",
                                           "Battle_MonsterBuff_Popup",
                                           "Battle_MyBuff_Popup",
                                           "Battle_StageClear_Popup"};
// Templates that do not fill the screen. The layout test hangs each one under a pivot of the page
// and checks it against the page's edges.
const std::vector<std::string> kParts = {
    "Battle_PlayerInfo", "Battle_MonsterInfo",        "Battle_DamageText",
    "Icon_Buff",         "Icon_Buff_large",           "Battle_Drop_Item",
    "Battle_Effect",     "Battle_Buff_Popup_Element", "Battle_MyBuff_Popup_Element",
    "eff_typography"};

TEST(BattleTemplates, EveryBattleTemplateReadsAndBindsItsViewClass) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterCardViews();
    RegisterBattleViews();
    std::vector<std::string> keys = SceneBattleNormal::BattleTemplateNames();
    // Each file under Model adds its own key, so a new model is checked without an edit here: a
    // file x.json gives the key "Model/x".
    for (const std::string& model : testsupport::FilesUnder(QORVEL_SOURCE_DIR "/assets/views/Model")) {
        keys.push_back("Model/" + std::filesystem::path(model).replace_extension().generic_string());
    }
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", keys), ::testing::IsEmpty());
}

// Allows half a pixel on each side for rounding. On a screen 1280 wide starting at 0, a part from
// -0.4 to 1280.4 is inside, while one that starts at -0.6 is not.
bool Inside(const engine::Rect& part, const engine::Rect& screen) {
    return part.x >= screen.x - 0.5f && part.y >= screen.y - 0.5f &&
           part.x + part.width <= screen.x + screen.width + 0.5f &&
           part.y + part.height <= screen.y + screen.height + 0.5f;
}

TEST(BattleTemplates, PagesAndPopupsCoverPhoneScreensAndKeepTheirPartsInside) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterCardViews();
    RegisterBattleViews();
    engine::SceneObject* stack = UIRoot::Create()->Find("StackOverlay");
    ASSERT_NE(stack, nullptr);
    std::vector<engine::SceneObject*> screens;
    // The screens are created once, before any size is set, so the loop over sizes below checks
    // that existing views follow a resize.
    for (const std::string& key : kScreens) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        screens.push_back(loaded.Value()->Instantiate(stack));
    }
    engine::SceneObject* page = screens.front();
    std::vector<engine::SceneObject*> parts;
    for (const std::string& key : kParts) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        // Player info goes to the character's pivot and the drop item to the second enemy pivot;
        // every other part goes to the third. A new entry in kParts lands on the third pivot
        // unless it gets a case here.
        const char* slot = key == "Battle_PlayerInfo"  ? "Shaking_Group1/Zoom_Group/Center/CharacterPivot"
                           : key == "Battle_Drop_Item" ? "Shaking_Group1/Zoom_Group/Center/enemyPivot2"
                                                       : "Shaking_Group1/Zoom_Group/Center/enemyPivot3";
        parts.push_back(loaded.Value()->Instantiate(page->Find(slot)));
    }
    // The first two sizes share the 16:9 shape and differ only in scale. The third is about
    // 2.17:1, where a layout made for 16:9 has to cope with extra width.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        for (engine::SceneObject* view : screens) {
            const engine::Rect screen = view->GetComponent<engine::RectTransform>()->WorldRect();
            // The view's rectangle must first match the screen, because it serves as the boundary
            // for the parts checked next.
            EXPECT_NEAR(screen.width, width, 0.5f) << view->Name() << " " << width;
            EXPECT_NEAR(screen.height, height, 0.5f) << view->Name() << " " << width;
            // The argument true brings in inactive objects too, so a panel that starts hidden is
            // held to the same limits.
            for (auto* rect : view->GetComponentsInChildren<engine::RectTransform>(true)) {
                // Only direct children of the view and of its two shaking groups are checked.
                // Objects deeper down may reach past the edge without failing the test.
                if (rect->Owner()->Parent() == view || rect->Owner()->Parent() == view->Find("Shaking_Group1") ||
                    rect->Owner()->Parent() == view->Find("Shaking_Group2")) {
                    EXPECT_TRUE(Inside(rect->WorldRect(), screen))
                        << view->Name() << "/" << rect->Owner()->Path() << " " << width;
                }
            }
        }
        // Read again for each size, since the page's rectangle changes with the screen.
        const engine::Rect screen = page->GetComponent<engine::RectTransform>()->WorldRect();
        for (engine::SceneObject* part : parts) {
            EXPECT_TRUE(Inside(part->GetComponent<engine::RectTransform>()->WorldRect(), screen))
                << part->Name() << " " << width;
        }
    }
    // The screen size is shared by the whole process; without the reset, later tests would start
    // at 2436 by 1125.
    engine::Screen::Reset();
}

} // namespace
