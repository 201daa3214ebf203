#include "game/battle/Battle2.h"

#include "../SceneFlowTestSupport.h"

#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scenetest::kClipFrames;

class Battle2Test : public gamescenetest::GameSceneFlowTest {
protected:
    void SetUp() override {
        GameSceneFlowTest::SetUp();
        StartInIntro();
        scene = engine::SceneObject::Create("BattleScene");
    }

    engine::SceneObject* scene = nullptr;
};

TEST_F(Battle2Test, ReleaseAllWaitsForTheDisappearClipThenReturnsEveryViewAndForgetsTheBattle) {
    SetUpBattle(scene);
    ASSERT_EQ(Battle2::Instance(), battle);
    engine::RoutineHandle release = eng.StartRoutine(battle->ReleaseAll());
    Run(1); // an animator takes a Play at its next update
    for (engine::Animator* button : {page->EnergyAnimator(), page->TurnEndAnimator(), page->CardDownAnimator()}) {
        EXPECT_TRUE(button->GetCurrentAnimatorStateInfo(0).IsName("Disappear")) << button->Owner()->Name();
    }
    Run(kClipFrames - 2);
    EXPECT_TRUE(release.IsRunning());
    EXPECT_EQ(Battle2::Instance(), battle) << "still set while the clip plays";
    EXPECT_EQ(InUse("CardView"), 4);
    Run(2);
    ASSERT_FALSE(release.IsRunning());

    EXPECT_EQ(Battle2::Instance(), nullptr);
    EXPECT_TRUE(battle->IsReleased());
    EXPECT_EQ(InUse("CardView"), 0) << "the hand and what lay under the enemy positions";
    EXPECT_EQ(InUse("MonsterView"), 0) << "the player's view and the monsters";
    EXPECT_TRUE(battle->enemyPositions.empty());
    for (engine::Text* counter : {page->TextDeckCount(), page->TextGraveCount(), page->TextVanishCount()}) {
        EXPECT_EQ(counter->GetText(), "0");
    }
    EXPECT_TRUE(battle->handList.empty());
    EXPECT_TRUE(battle->monsterViews.empty());
    EXPECT_FALSE(battle->playerView);
    EXPECT_FALSE(battle->cardInUse);
    EXPECT_FALSE(battle->ingameRoot);
}

TEST_F(Battle2Test, ASecondReleaseEndsAtOnce) {
    SetUpBattle(scene);
    engine::RoutineHandle first = eng.StartRoutine(battle->ReleaseAll());
    Run(kClipFrames + 1);
    ASSERT_FALSE(first.IsRunning());
    engine::RoutineHandle second = eng.StartRoutine(battle->ReleaseAll());
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(Battle2Test, WithoutARootPageTheViewsAreReturnedAtOnce) {
    SetUpBattle(scene, 2);
    battle->ingameRoot = nullptr;
    engine::RoutineHandle release = eng.StartRoutine(battle->ReleaseAll());
    EXPECT_FALSE(release.IsRunning());
    EXPECT_EQ(Battle2::Instance(), nullptr);
    EXPECT_EQ(InUse("CardView"), 0);
    EXPECT_EQ(page->TextDeckCount()->GetText(), "12") << "no page, no counters";
}

TEST_F(Battle2Test, AMissingDisappearClipIsLoggedAndTheReleaseGoesOn) {
    log.AllowErrors();
    SetUpBattle(scene);
    page->ClipPlayer()->RemoveClip(std::string(Ingame_Root::DisappearClip));
    engine::RoutineHandle release = eng.StartRoutine(battle->ReleaseAll());
    Run(2);
    EXPECT_FALSE(release.IsRunning());
    EXPECT_EQ(Battle2::Instance(), nullptr);
    EXPECT_EQ(InUse("CardView"), 0);
    EXPECT_GT(log.CountErrors(), 0);
}

TEST_F(Battle2Test, AControllerDestroyedMidReleaseStopsQuietly) {
    SetUpBattle(scene);
    engine::RoutineHandle release = eng.StartRoutine(battle->ReleaseAll());
    engine::Object::Destroy(battle->Owner());
    Run(kClipFrames + 2);
    EXPECT_FALSE(release.IsRunning());
    EXPECT_EQ(Battle2::Instance(), nullptr);
}

} // namespace
