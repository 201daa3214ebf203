// A hand card driven by injected pointer events: hold, aim above the use line, release to play, back below the
// line to cancel, and the turns in which input is ignored.

#include "HandTestWorld.h"

#include "game/battle/views/PlayerInfo.h"

#include <gtest/gtest.h>

namespace {

using battletest::HandWorld;
using battletest::json;

class HandDrag : public HandWorld {
protected:
    void SetUp() override {
        HandWorld::SetUp();
        Begin();
        // The ids are what View, DragOf and HandIds work with. Card 2 plays without a target;
        // cards 1 and 3 need a living monster.
        Deal({{1, "C1_STRIKE"}, {2, "C1_GUARD"}, {3, "C1_STRIKE"}});
    }
    // A point beside the card, `above` units over the use line.
    engine::Vector2 OverLine(int id, float above) const {
        // Taken from where the card is at the time of the call, so x can differ once the card has
        // moved. A negative height gives a point below the line.
        return {Centre(View(id)).x, LineY() + above};
    }
    engine::Vector2 MonsterPoint(int index) const {
        PlayerInfo* monster = battle->FindPlayerInfo(index);
        return monster->_charPortrait->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    // Counts what the server has received. Tests that expect 0 pump some frames first, so that a
    // request sent by mistake has time to arrive.
    std::size_t Sent() const { return server.Requests("battle/use-skillcard").size(); }
};

TEST_F(HandDrag, ATapRaisesTheCardAndPutsItBackWithoutARequest) {
    SkillCardInfo* view = View(2);
    // The resting place is read before the press, because the card leaves it as soon as it is
    // held.
    const engine::Vector3 rest = DragOf(2)->Position();
    const engine::Vector2 press = Centre(view);
    events.PointerDown(press);
    Run(12);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Detail);
    EXPECT_EQ(hand->SelectCard.Get(), view);
    // Held, the card stands upright straight above its resting place, raised by the hand's detail height.
    ASSERT_GT(hand->_cardDetailViewYPos, 0);
    EXPECT_NEAR(DragOf(2)->Position().x, rest.x, 0.5);
    EXPECT_NEAR(DragOf(2)->Position().y, rest.y + hand->_cardDetailViewYPos, 0.5);
    EXPECT_NEAR(DragOf(2)->CardTransform()->LocalEulerAngles().z, 0, 0.01);
    events.PointerUp(press);
    Run(12);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Hand);
    EXPECT_EQ(hand->SelectCard.Get(), nullptr);
    EXPECT_NEAR(DragOf(2)->Position().x, rest.x, 0.5);
    EXPECT_NEAR(DragOf(2)->Position().y, rest.y, 0.5);
    PumpFrames(20);
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(HandDrag, SidewaysBelowTheLineTheCardStaysWhereItWasHeld) {
    SkillCardInfo* view = View(2);
    const engine::Vector2 start = Centre(view);
    events.PointerDown(start);
    Run(12);
    const engine::Vector3 held = DragOf(2)->Position();
    // The pointer moves in two steps, as a finger would; the first is already far enough to start
    // a drag.
    events.PointerMove({start.x + 40, start.y});
    Run(4);
    events.PointerMove({start.x + 90, start.y + 5});
    Run(12);
    // The state does change to Drag, so the unchanged position below is a rule for drags under the
    // line, not a sign that the move was missed.
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Drag);
    EXPECT_NEAR(DragOf(2)->Position().x, held.x, 0.5);
    EXPECT_NEAR(DragOf(2)->Position().y, held.y, 0.5);
    events.PointerUp({start.x + 90, start.y + 5});
    Run(12);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Hand);
    PumpFrames(20);
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(HandDrag, AboveTheLineTheCardFollowsBelowThePointerAndBackDownCancelsTheTouch) {
    const engine::Vector2 start = Centre(View(2));
    events.PointerDown(start);
    Run(4);
    // A first move of 40 starts the drag, and the next one carries the pointer over the line.
    events.PointerMove({start.x, start.y + 40});
    Run(4);
    const engine::Vector2 aim = OverLine(2, 60);
    events.PointerMove(aim);
    Run(12);
    EXPECT_TRUE(DragOf(2)->_moveDrag);
    EXPECT_NEAR(DragOf(2)->Position().x, aim.x, 0.5);
    // The card hangs below the pointer by the hand's touch offset, so that the finger does not
    // cover it.
    EXPECT_NEAR(DragOf(2)->Position().y, aim.y - hand->_cardDragTouchPointPos, 0.5);
    EXPECT_NEAR(DragOf(2)->CardTransform()->LocalScale().x, hand->cardUseSize, 1e-3);
    // Enemy selection is on even though card 2 needs no target.
    EXPECT_TRUE(battle->SelectingEnemy());

    events.PointerMove({aim.x, LineY() - 60});
    Run(4);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Hand) << "cancelled";
    // The pointer goes back over the line within the same touch. The cancelled card must not be
    // picked up again by it, so the release has nothing to play.
    events.PointerMove(aim);
    Run(4);
    events.PointerUp(aim);
    Run(12);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Hand) << "the rest of the touch plays nothing";
    PumpFrames(20);
    EXPECT_EQ(Sent(), 0u);
    // Both the cards and their order must be as dealt.
    EXPECT_EQ(HandIds(), (std::vector<int>{1, 2, 3}));
}

struct ReleaseCase {
    const char* Name;
    // Height of the release over the use line: 0 is on it, negative values are below.
    float Above;
    std::size_t Requests;
};

class ReleaseTest : public HandDrag, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, AnAutoCardPlaysOnlyWhenReleasedAboveTheLine) {
    const engine::Vector2 start = Centre(View(2));
    events.PointerDown(start);
    Run(4);
    events.PointerMove({start.x, start.y + 40});
    Run(4);
    // Each case first goes clearly above the line, so the cases differ only in where the pointer
    // ends before the release.
    events.PointerMove(OverLine(2, 80));
    Run(4);
    const engine::Vector2 release = OverLine(2, GetParam().Above);
    // The pointer is moved to the release point before it is lifted, so the drag sees the final
    // height first. At -20 that move is the one that takes the card back below the line.
    events.PointerMove(release);
    Run(2);
    events.PointerUp(release);
    Run(4);
    PumpFrames(40);
    EXPECT_EQ(Sent(), GetParam().Requests);
    if (GetParam().Requests == 1) {
        // The request names the card by its id, not by its place in the hand. Target 0 stands for
        // no chosen monster.
        EXPECT_EQ(Bodies("battle/use-skillcard")[0], (json{{"triggerIndex", 0}, {"skillCardIndex", 2}, {"targetPivot", 0}}));
        EXPECT_EQ(HandIds(), (std::vector<int>{1, 3}));
    }
}

// The line itself does not count as above: 1 unit over it sends one request, 0 sends none.
INSTANTIATE_TEST_SUITE_P(Heights, ReleaseTest,
                         testing::Values(ReleaseCase{"JustAbove", 1, 1}, ReleaseCase{"OnTheLine", 0, 0},
                                         ReleaseCase{"Below", -20, 0}),
                         battletest::Named<ReleaseCase>);

TEST_F(HandDrag, ATargetedCardDroppedOnALivingMonsterPlaysAtIt) {
    const engine::Vector2 start = Centre(View(1));
    events.PointerDown(start);
    Run(4);
    events.PointerMove({start.x, start.y + 40});
    Run(4);
    events.PointerMove(OverLine(1, 80));
    Run(4);
    const engine::Vector2 wolf = MonsterPoint(2);
    // A monster standing below the line would turn the next move into a cancel, and the test would
    // fail for the wrong reason.
    ASSERT_GT(wolf.y, LineY());
    events.PointerMove(wolf);
    Run(4);
    EXPECT_EQ(battle->SelectedTarget(), battle->FindPlayerInfo(2)) << "the card lets the pointer through";
    events.PointerUp(wolf);
    Run(4);
    // Waits for the request to arrive rather than for a fixed number of frames, as the body can be
    // read only once it is there.
    ASSERT_TRUE(Pump([&] { return Sent() == 1; }));
    // The target sent is the monster's index, here 2.
    EXPECT_EQ(Bodies("battle/use-skillcard")[0], (json{{"triggerIndex", 0}, {"skillCardIndex", 1}, {"targetPivot", 2}}));
}

struct MissCase {
    const char* Name;
    int Index; // 0 the player
    bool Dead;
};

class MissTest : public HandDrag, public testing::WithParamInterface<MissCase> {};

TEST_P(MissTest, ATargetedCardWithoutALivingMonsterGoesBackToTheHand) {
    PlayerInfo* under = battle->FindPlayerInfo(GetParam().Index);
    if (GetParam().Dead) {
        // Only the hit points are changed; the monster's view stays in place and can still be
        // reported as the target, so the refusal has to come from the hit points.
        under->_CurHP = 0;
    }
    const engine::Vector2 start = Centre(View(1));
    events.PointerDown(start);
    Run(4);
    events.PointerMove({start.x, start.y + 40});
    Run(4);
    events.PointerMove(OverLine(1, 80));
    Run(4);
    // The monster views report the combatant under the pointer; the player's view is no target.
    battle->SetSelectedTarget(under);
    // Released at the point of the last move, with no move in between that could choose another
    // target in place of the one set by hand.
    events.PointerUp(OverLine(1, 80));
    Run(12);
    PumpFrames(30);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(DragOf(1)->_cardState, CardState::Hand);
    EXPECT_EQ(HandIds(), (std::vector<int>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Targets, MissTest,
                         testing::Values(MissCase{"DeadMonster", 1, true}, MissCase{"ThePlayer", 0, false}),
                         battletest::Named<MissCase>);

// Each case sets one of the two flags and leaves the other off, so either must be enough to block
// the hand.
struct BlockCase {
    const char* Name;
    bool EnemyTurn;
    bool EndTurnBlock;
};

class BlockTest : public HandDrag, public testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTest, NoCardCanBePickedUp) {
    // Both flags are set before the press, because the press itself has to be refused.
    Battle2TestAccess::SetEnemyTurn(*battle, GetParam().EnemyTurn);
    hand->_endTurnBlock = GetParam().EndTurnBlock;
    const engine::Vector2 start = Centre(View(2));
    events.PointerDown(start);
    Run(4);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Hand);
    // The gesture goes on after the refused press, to show that later moves and the release do not
    // pick the card up either.
    events.PointerMove({start.x, start.y + 40});
    Run(4);
    events.PointerMove(OverLine(2, 80));
    Run(4);
    events.PointerUp(OverLine(2, 80));
    Run(4);
    PumpFrames(20);
    EXPECT_EQ(Sent(), 0u);
    // Zero requests would also be the result if the pointer had missed the card, so the logged
    // state is checked as well.
    EXPECT_TRUE(log.HasInfo("cardState: Hand"));
}

INSTANTIATE_TEST_SUITE_P(Turns, BlockTest,
                         testing::Values(BlockCase{"EnemyTurn", true, false}, BlockCase{"AfterEndTurn", false, true}),
                         battletest::Named<BlockCase>);

TEST_F(HandDrag, ARefusedDragStartToastsAndTheCardStaysHeld) {
    // The cost is checked when the drag starts, not at the press: the card can be held for
    // reading, but the move of 40 brings the toast and the state stays Detail instead of Drag.
    battle->SetMana(0);
    const engine::Vector2 start = Centre(View(2));
    events.PointerDown(start);
    Run(4);
    events.PointerMove({start.x, start.y + 40});
    Run(4);
    EXPECT_EQ(Toast(), "토스트_마나부족");
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Detail);
    events.PointerUp({start.x, start.y + 40});
    Run(4);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Hand);
}

TEST_F(HandDrag, ADiscardCardReleasedAboveTheLineStartsItsSelectionInsteadOfPlaying) {
    // A fatal failure inside a helper only leaves the helper, so the wrapper is needed to stop the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(Deal({{7, "C1_DISCARD"}}));
    const engine::Vector2 start = Centre(View(7));
    events.PointerDown(start);
    Run(4);
    events.PointerMove({start.x, start.y + 40});
    Run(4);
    events.PointerMove(OverLine(7, 80));
    Run(4);
    events.PointerUp(OverLine(7, 80));
    Run(12);
    EXPECT_EQ(hand->_mode, SkillCardScrollView::CardDragMode::Select);
    // Remembers the id of the card that opened the selection. The card leaves the view meanwhile,
    // and no request goes out before the choice is made.
    EXPECT_EQ(hand->_selectSkillCardDragIndex, 7);
    EXPECT_EQ(hand->_selectSkillCardMinCount, 1);
    EXPECT_EQ(hand->_selectSkillCardMaxCount, 2);
    EXPECT_FALSE(View(7)->Owner()->ActiveSelf());
    PumpFrames(20);
    EXPECT_EQ(Sent(), 0u);
}

} // namespace
