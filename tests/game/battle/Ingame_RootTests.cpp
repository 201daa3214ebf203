// The battle root page: the energy display, the end-turn button, the retire box, the pause popup and the game
// speed, and the loading popup's weighted progress.

#include "BattleTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/battle/ToggleButton.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <gtest/gtest.h>

namespace {

using battletest::BattleWorld;

// Drives the battle page through its own entry points, such as button presses, the back key, an
// application pause and SetMana, and checks what comes out as server requests, popups, animator
// states and the engine time scale. Most page tests call PlayersTurn first, which starts a battle
// and then forces the player's turn by hand. Requests leave asynchronously, so the tests pump
// frames before counting them. The last two tests need no battle: they exercise the toggle and the
// loading progress on their own.
class Ingame_RootTest : public BattleWorld {
protected:
    // A battle on the player's turn with the end-turn button on.
    void PlayersTurn() {
        StartDirect(BattleData());
        ASSERT_TRUE(RunUntilLoop());
        ASSERT_TRUE(PumpUntilIdle());
        // The turn is forced after the pump has gone idle, so that an event still being handled
        // does not overwrite it.
        Battle2TestAccess::SetState(*battle, Battle2::BattleState::PLAYER_TURN);
        Battle2TestAccess::SetTurnEndOn(*battle, true);
        battle->Hand()->_endTurnBlock = false;
    }
    int TurnEnds() { return server.Count("battle/turn-end"); }
};

TEST_F(Ingame_RootTest, EndTurnActsOncePerPlayerTurn) {
    PlayersTurn();
    // The use count and the select mode are given values that differ from the expected result,
    // otherwise their reset would not show.
    Battle2TestAccess::SetSkillCardUseCount(*battle, 3);
    battle->Hand()->_mode = SkillCardScrollView::CardDragMode::Select;
    // The first tap goes through the button and the second straight to the handler, so the block
    // has to sit in the handler itself.
    page->_endTurnOn->GetComponent<engine::Button>()->Press();
    page->OnClickTurnEnd();
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(TurnEnds(), 1) << "the second tap of the same turn sends nothing";
    EXPECT_EQ(battle->SkillCardUseCount(), 0);
    EXPECT_TRUE(battle->Hand()->_endTurnBlock);
    EXPECT_EQ(battle->Hand()->_mode, SkillCardScrollView::CardDragMode::Normal)
        << "select mode is left first";
    EXPECT_FALSE(battle->TurnEndToggle().IsOn());
}

TEST_F(Ingame_RootTest, EndTurnSendsNothingOnTheEnemyTurnOrAfterTheClear) {
    PlayersTurn();
    Battle2TestAccess::SetState(*battle, Battle2::BattleState::ENEMY_TURN);
    page->OnClickTurnEnd();
    // The player's turn is put back before the clear, which leaves the clear as the reason for the
    // second refusal.
    Battle2TestAccess::SetState(*battle, Battle2::BattleState::PLAYER_TURN);
    battle->MarkCleared();
    page->OnClickTurnEnd();
    ASSERT_TRUE(PumpUntilIdle());
    // Extra frames give a wrongly sent request time to reach the server before the count of zero
    // is trusted.
    PumpFrames(10);
    EXPECT_EQ(TurnEnds(), 0);
    EXPECT_TRUE(battle->TurnEndToggle().IsOn()) << "the toggle keeps its look";
    EXPECT_FALSE(battle->Hand()->_endTurnBlock);
}

TEST_F(Ingame_RootTest, SetManaEmphasizesTheEndTurnTwoScaledSecondsAfterZeroAndReturnsWhenEnergyComesBack) {
    PlayersTurn();
    page->SetMana(0);
    // At 64 frames a second, 120 frames are 1.875 s, just short of the two seconds; the 10 that
    // follow bring it to about 2.03 s.
    Run(120);
    EXPECT_FALSE(page->_endTurnBtnAnimator->GetCurrentAnimatorStateInfo(0).IsName("emphasize"));
    Run(10);
    EXPECT_TRUE(page->_endTurnBtnAnimator->GetCurrentAnimatorStateInfo(0).IsName("emphasize"));
    page->SetMana(2);
    Run(1);
    EXPECT_TRUE(page->_endTurnBtnAnimator->GetCurrentAnimatorStateInfo(0).IsName("return"));
    EXPECT_TRUE(page->_energyAnimator->GetCurrentAnimatorStateInfo(0).IsName("Energe_up"));
    EXPECT_EQ(page->_textManaOn->GetText(), "2");
    EXPECT_EQ(page->_textManaOff->GetText(), "2");
}

TEST_F(Ingame_RootTest, TheBackKeyAsksToRetireAndOkGivesUp) {
    PlayersTurn();
    // Back answers false because the page stays open, yet the same call has opened the retire box.
    EXPECT_FALSE(UIManager::Instance()->Back()) << "the page refuses";
    auto* box = UIManager::Instance()->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textMessage->GetText(), "Chapter_Self_Retire");
    EXPECT_EQ(UIManager::Instance()->Find<Ingame_Root>(), page);
    box->Click_OK();
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/game-over") == 1; }));
    EXPECT_EQ(server.Requests("outgame/game-over")[0].Json["GiveUp"], true);
}

TEST_F(Ingame_RootTest, CancelOnlyClosesTheRetireBox) {
    PlayersTurn();
    page->OnPreBack();
    UIManager::Instance()->FindPopup<MessageBoxConfirm>()->Click_Cancel();
    ASSERT_TRUE(PumpUntilIdle());
    PumpFrames(10);
    EXPECT_EQ(server.Count("outgame/game-over"), 0);
}

TEST_F(Ingame_RootTest, TwoPausesOpenOnePopupThatFreezesTheBattleAndClosingRestoresTheBattleSpeed) {
    PlayersTurn();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    page->OnApplicationPause(true);
    page->Click_Exit();
    // Frames keep running at time scale 0, so the popup can still open and close while the battle
    // stands still.
    Run(20);
    EXPECT_EQ(UIManager::Instance()->FindAllPopup<Pause_Popup>().size(), 1u);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    UIManager::Instance()->FindPopup<Pause_Popup>()->OnClickPlay();
    Run(20);
    EXPECT_EQ(UIManager::Instance()->FindPopup<Pause_Popup>(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), ClientGlobalData::Instance()->CurrentTimeScale);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(Ingame_RootTest, ThePageSetsTheBattleSpeedWhileItIsOnScreenAndOneWhenReleased) {
    // The speed is set before the page opens, and put back at the end because the singleton
    // outlives the page.
    ClientGlobalData::Instance()->CurrentTimeScale = 1.5f;
    OpenBattlePage();
    EXPECT_EQ(engine::Time::TimeScale(), 1.5f);
    UIManager::Instance()->Clear();
    Run(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ClientGlobalData::Instance()->CurrentTimeScale = 1;
}

TEST(ToggleButtonTest, ShowsExactlyOneFaceAtScaleOne) {
    engine::Engine eng;
    engine::SceneObject* on = engine::SceneObject::Create("On");
    engine::SceneObject* off = engine::SceneObject::Create("Off");
    on->AddComponent<engine::Transform>()->SetLocalScale({2, 2, 2});
    ToggleButton toggle;
    toggle.SetUp(on, off);
    toggle.SetOnOff(false);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // The scale is checked on the face that is hidden, so the reset from 2 to 1 does not depend on
    // being shown.
    EXPECT_EQ(on->GetComponent<engine::Transform>()->LocalScale(), engine::Vector3::One());
    toggle.SetOnOff(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST(LoadingBattleProgressTest, OnlyRegisteredStepsRisingValuesCountAndTheWeightsSum) {
    // The total is the sum of weight times progress. ResourcePreLoad clamped to 1 reports 0.3 * 1
    // = 0.3, then MainSceneLoad at 0.5 adds 0.4 * 0.5 = 0.2 and reports 0.5. The repeated
    // registration keeps the weight 0.3, and the ignored steps report nothing, hence two entries.
    LoadingBattle::Progressor progressor;
    std::vector<float> reported;
    progressor.notifyCallback = [&](float total) { reported.push_back(total); };
    progressor.Register(LoadingBattle::Progressor::SubType::MainSceneLoad, 0.4f);
    progressor.Register(LoadingBattle::Progressor::SubType::ResourcePreLoad, 0.3f);
    progressor.Register(LoadingBattle::Progressor::SubType::ResourcePreLoad, 0.9f);    // already there
    progressor.SetProgress(LoadingBattle::Progressor::SubType::SceneUnload, 1);        // not registered
    progressor.SetProgress(LoadingBattle::Progressor::SubType::ResourcePreLoad, 2);    // clamped to 1
    progressor.SetProgress(LoadingBattle::Progressor::SubType::ResourcePreLoad, 0.5f); // not above
    progressor.SetProgress(LoadingBattle::Progressor::SubType::MainSceneLoad, 0.5f);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported[0], 0.3f);
    EXPECT_FLOAT_EQ(reported[1], 0.5f);
}

} // namespace
