/*
 * Checks that releasing the battle bar clears its snack slots and zeroes its texts within the call
 * while the bar stays registered as a HUD, and that a second release leaves the same result.
 */
#include "game/cards/Hud_Battle.h"

#include "../SceneFlowTestSupport.h"

#include <gtest/gtest.h>

namespace {

class Hud_BattleTest : public gamescenetest::GameSceneFlowTest {
protected:
    void SetUp() override {
        GameSceneFlowTest::SetUp();
        StartInIntro();
    }
};

TEST_F(Hud_BattleTest, ReleaseEmptiesTheSnackSlotsAtOnceAndZeroesHitPointsAndGold) {
    Hud_Battle* bar = UIManager::Instance()->PushHud<Hud_Battle>();
    ASSERT_NE(bar, nullptr);
    // This object is both a child of the slot root and an entry of the list, the next one only a
    // child, so clearing either place alone would fail.
    engine::Ref<engine::SceneObject> listed(engine::SceneObject::Create("Listed", bar->SnackSlotRoot()));
    bar->SnackSlots().push_back(listed);
    // A child that the list does not hold goes too.
    engine::Ref<engine::SceneObject> unlisted(engine::SceneObject::Create("Unlisted", bar->SnackSlotRoot()));
    bar->TextHp()->SetText("35/80");
    bar->TextGold()->SetText("1200");

    bar->Release();
    EXPECT_TRUE(bar->SnackSlots().empty());
    EXPECT_EQ(bar->SnackSlotRoot()->ChildCount(), 0);
    EXPECT_FALSE(listed) << "destroyed at once, not at the end of the frame";
    EXPECT_FALSE(unlisted);
    EXPECT_EQ(bar->TextHp()->GetText(), "0");
    EXPECT_EQ(bar->TextGold()->GetText(), "0");
    EXPECT_EQ(UIManager::Instance()->FindHud<Hud_Battle>(), bar) << "releasing does not close the bar";

    bar->Release(); // again, on an empty bar
    EXPECT_EQ(bar->TextHp()->GetText(), "0");
}

} // namespace
