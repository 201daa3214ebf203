// The templates of the run's endings read and bind their classes and fit the phone screens; the results, the
// reward popup and the options are drawn headless through the SDL backend into <build>/chapter-clear.png,
// game-over.png, reward-popup.png and run-options.png (docs/screenshots/ holds copies of them).

#include "RunScenario.h"

#include "app/UIRoot.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableBattleRestart.h"
#include "data/tables/TableChapterClearAdReward.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableScoreInfo.h"
#include "game/cards/RunOptionPopups.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/run/RunResultPopups.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/sdl/Backend.h"
#include "sdl/SdlTestSupport.h"

#include "support/ParamName.h"
#include "support/TableFixture.h"
#include "support/ViewTemplateCheck.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// Names every template to bind, including the reward popup, the chapter-clear element and the item
// icon, which the phone-screen suite below leaves out. A new popup that must also fit the screens
// has to be added to both lists.
const std::vector<std::string> kTemplates = {"Battle_LastClearReward_Popup",
                                             "Common_GameOverReward_Popup",
                                             "Common_RewardCompleted_Popup",
                                             "Common_Option_Popup",
                                             "Battle_OptionRestart_Popup",
                                             "Equipment_ItemDetails_Popup",
                                             "MultiMode_RoomEscape_StepUp_Result_Popup",
                                             "Common_ChapterClear_Element",
                                             "Icon_Items"};

TEST(RunEndingsTemplates, ReadAndBindTheirViewClasses) {
    // Both registrations come before the check, because it compares the templates with the view
    // classes registered here. The check returns its findings as strings, so a failing IsEmpty
    // prints them.
    RegisterRunResultViews();
    RegisterRunOptionPopups();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kTemplates), ::testing::IsEmpty());
}

class RunEndingsTemplateFit : public testing::TestWithParam<std::string> {};

// The popups cover the screen with their parts inside it, at 1280x720, 1920x1080 and 2436x1125.
TEST_P(RunEndingsTemplateFit, FitsPhoneScreens) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterRunResultViews();
    RegisterRunOptionPopups();
    // The popup is instantiated under the UI root's StackOverlay node, so its size is measured
    // inside the frame and not on its own.
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    const std::string& key = GetParam();
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
    testsupport::ExpectFitsPhoneScreens(view, key);
}

// gtest needs a unique name for each case, made of letters, digits and underscores; ParamName
// builds it from the template key.
INSTANTIATE_TEST_SUITE_P(Popups, RunEndingsTemplateFit,
                         testing::Values("Battle_LastClearReward_Popup", "Common_GameOverReward_Popup",
                                         "Common_Option_Popup", "Battle_OptionRestart_Popup",
                                         "Equipment_ItemDetails_Popup", "MultiMode_RoomEscape_StepUp_Result_Popup"),
                         [](const auto& info) { return testsupport::ParamName(info.param); });

// Builds one reward entry as the packets carry it: Stack("골드", "0", 1500) gives itemType "골드",
// itemId "0" and itemValue 1500.
ordered_json Stack(const char* type, const char* id, int value) {
    return {{"itemType", type}, {"itemId", id}, {"itemValue", value}};
}

// Draws through a 1920x1080 SDL backend set over the scenario's engine. Each test opens its popup,
// by a delivered packet or a push, runs the backend until the view has settled and saves the
// frame.
class RunEndingsScreenshot : public runtest::RunScenarioTest {
protected:
    void SetUp() override {
        RunScenarioTest::SetUp();
        // This call fills the tables pointer, so it must come before the loads made through it.
        // When an ASSERT fails here, gtest skips the test body but still calls TearDown, which
        // therefore has to cope with a backend that was never made.
        ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
        ASSERT_TRUE(tables->Load<TableScoreInfo>() && tables->Load<TableChapterClearAdReward>() &&
                    tables->Load<TableAd>() && tables->Load<TableCommonItemInfo>() && tables->Load<TableEquipment>() &&
                    tables->Load<TableBattleRestart>());
        RegisterRunOptionPopups();
        for (const char* key :
             {"Common_Option_Popup", "Battle_OptionRestart_Popup", "Common_ChapterClear_Element", "Icon_Items"}) {
            PreloadFile(key);
        }
        HoldRun(9);
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }

    void TearDown() override {
        // The backend was made from eng, so it goes before the base class tears the scenario down;
        // the tables are released last.
        backend.reset();
        RunScenarioTest::TearDown();
        tables.reset();
    }

    void Save(const char* name) { sdltest::SaveFrame(*backend, name); }

    UIManager& Ui() const { return *UIManager::Instance(); }

    std::unique_ptr<testsupport::TableFixture> tables;
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(RunEndingsScreenshot, ChapterClearAndItsRewardPopup) {
    Deliver("ClearChapter", {{"ScoreInfo", {0, 300, 200, 120, 50, 30, 20, 0, 40, 60, 0}},
                             {"isHighScore", true},
                             {"UserState", 10},
                             {"Reward",
                              {{"RewardList", ordered_json::array({Stack("골드", "0", 1500), Stack("캐시", "0", 30),
                                                                   Stack("장비", "EQ_W_0", 1)})}}}});
    DungeonClearPopup* popup = Ui().FindPopup<DungeonClearPopup>();
    ASSERT_NE(popup, nullptr);
    // The result needs time to play out. The active button group marks its end, and the ASSERT
    // stops the test before a half-finished picture is saved.
    backend->Run(300);
    ASSERT_TRUE(popup->_btnGroup->ActiveSelf());
    Save("chapter-clear.png");

    HeldRun()->ShowAd = true;
    // No frame runs between the click and the next check, so the reward popup has to be open as
    // soon as OnClickExitDungeon returns.
    popup->OnClickExitDungeon();
    ASSERT_NE(Ui().FindPopup<CommonRewardPopup>(), nullptr);
    backend->Run(60);
    Save("reward-popup.png");
}

TEST_F(RunEndingsScreenshot, GameOver) {
    // ordered_json::array states that RewardList is an array even with its single entry, rather
    // than leaving that to how nested braces are read. The last score is negative, so the picture
    // also covers a deduction.
    Deliver("GameOver", {{"ScoreInfo", {0, 120, 100, 0, 35, 10, 0, 0, 20, 0, -50}},
                         {"Reward", {{"RewardList", ordered_json::array({Stack("골드", "0", 300)})}}}});
    GameOverPopup* popup = Ui().FindPopup<GameOverPopup>();
    ASSERT_NE(popup, nullptr);
    backend->Run(300);
    ASSERT_TRUE(popup->_goBtn->ActiveSelf());
    Save("game-over.png");
}

TEST_F(RunEndingsScreenshot, RunOptions) {
    // The state is set before Setup, which chooses the buttons by it: in a battle the retry button
    // is part of the picture.
    SetProfile(Define::UserState::IsBattle);
    CommonOptionPopup* popup = Ui().PushPopup<CommonOptionPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup();
    backend->Run(30);
    Save("run-options.png");
}

} // namespace
