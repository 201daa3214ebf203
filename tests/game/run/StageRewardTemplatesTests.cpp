// The stage reward views' templates bind their classes and fit phone screens; the screenshots of the list, the start
// point and a card result.

#include "StageRewardScenario.h"

#include "app/UIRoot.h"
#include "app/UIViewController.h"
#include "game/run/RunHandlers.h"
#include "game/run/ChapterStageStart.h"
#include "game/run/StageRewardHandlers.h"
#include "game/stations/EnchantCardResult.h"
#include "state/rules/CardRules.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/sdl/Backend.h"
#include "sdl/SdlTestSupport.h"

#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Both template tests walk this one list, so a key added to StageRewardTemplateKeys is checked for
// its class and its fit without a change here. The start point page is appended by hand.
std::vector<std::string> Keys() {
    std::vector<std::string> keys = StageRewardTemplateKeys();
    keys.push_back("Chapter_StageStart");
    return keys;
}

TEST(StageRewardTemplates, ReadAndBindTheirViewClasses) {
    // Both registrations come before the check, which looks at whether each key's template binds
    // to its view class.
    RegisterStageRewardViews();
    RegisterRunViews();
    // The check returns its problems as strings, so a failure prints each of them instead of a
    // bare false.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", Keys()), ::testing::IsEmpty());
}

TEST(StageRewardTemplates, FitPhoneScreens) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterStageRewardViews();
    RegisterRunViews();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    for (const std::string& key : Keys()) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        // A template that fails to load ends the whole test here, because the next line uses the
        // loaded value. Keys after it in the list are then not measured.
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
        testsupport::ExpectFitsPhoneScreens(view, key);
    }
}

} // namespace

// ---- screenshots ------------------------------------------------------------------------------------------------
// Drawn headless through the SDL backend to <build>/stage-rewards.png, start-point.png and card-result.png
// (docs/screenshots/ holds copies of them).

namespace {

class StageRewardScreenshot : public runtest::StageRewardTest {
protected:
    void SetUp() override {
        StageRewardTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use backend
        // without checking it. TearDown still runs, and resetting an empty pointer does no harm.
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The backend was made over the fixture's engine, so it is released before the base
        // fixture takes its own state down.
        backend.reset();
        log.CountErrors("BGM");
        StageRewardTest::TearDown();
    }
    void Save(const char* name) { sdltest::SaveFrame(*backend, name); }
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(StageRewardScreenshot, TheListWithItsThreeFaces) {
    PushBar();
    State().UserInfo->TutorialList.push_back({"22"});
    RewardListPopup* list = OpenList(ClearMessage(
        {{"0", {10}}, {"1", {scenario.SnackId}}, {"3", {"C1_STRIKE", "C1_GUARD", "C1_HEAL"}}, {"4", {0}}, {"5", {2}}}));
    ASSERT_NE(list, nullptr);
    // Skipping the card removal does not mark that reward as received. It leaves the entry with
    // its opened face, which is the third face the picture needs.
    list->OnClickRemoveCardSkip(); // opened
    backend->Run(20);
    // These are EXPECTs, so the picture is still saved when a face is wrong and can be looked at.
    EXPECT_TRUE(list->ItemOf(Qorvel::RewardTypes::Badge)->IsReceivedFace());
    EXPECT_TRUE(list->ItemOf(Qorvel::RewardTypes::RemoveCard)->IsOpenedFace());
    EXPECT_TRUE(list->ItemOf(Qorvel::RewardTypes::Card)->IsTakeFace());
    Save("stage-rewards.png");
}

TEST_F(StageRewardScreenshot, TheCompletedStartPoint) {
    Qorvel::InGameInfo& run = *HeldRun();
    // With all three flags set no step is left to play, so the page needs no prepared server
    // answers and goes straight to its completed look, of which the fire effect is the sign.
    run.GetSPBuff = run.GetSPEquipmentCard = run.FinishSP = true;
    ChapterStageStart* start = Ui().Push<ChapterStageStart>();
    ASSERT_NE(start, nullptr);
    start->Setup(scenario.ChapterId, [] {});
    backend->Run(60);
    EXPECT_TRUE(start->_goEffectFire->ActiveSelf());
    Save("start-point.png");
}

TEST_F(StageRewardScreenshot, ACardResultMidFlight) {
    PushBar();
    EnchantCardResult* result = Ui().PushPopup<EnchantCardResult>();
    ASSERT_NE(result, nullptr);
    result->Setup(Define::CardResultEnum::Gain, *util::GetSkill("C1_STRIKE"), [] {});
    backend->Run(5);
    result->OnClickOk();
    backend->Run(46); // 0.4 s still, 0.1 s turn, then most of the flight toward the deck icon
    // The flying card must still exist at this frame. If the animation times change, the frame
    // count above has to change with them, or the picture shows the moment before or after the
    // flight.
    EXPECT_NE(result->FlyingCard(), nullptr);
    Save("card-result.png");
}

} // namespace
