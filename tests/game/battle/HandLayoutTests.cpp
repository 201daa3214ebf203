// The hand's arc, slots, drawing order and turning, the tilt of a dragged card and the lowering button.

#include "HandTestWorld.h"

#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using battletest::HandCard;
using battletest::HandWorld;
using battletest::Named;

// Ids run from 1 in dealing order, so card n of the hand has the id n. The tests rely on this to
// pick the last cards.
std::vector<HandCard> Strikes(int count) {
    std::vector<HandCard> cards;
    for (int i = 1; i <= count; ++i) {
        cards.push_back({i, "C1_STRIKE"});
    }
    return cards;
}

class HandLayout : public HandWorld {
protected:
    // A symmetric arc: ends at x 100 and 500 (y 50), control point at (300, 200).
    void PlaceArc() {
        hand->_p0->GetComponent<engine::Transform>()->SetPosition({100, 50, 0});
        hand->_p1->GetComponent<engine::Transform>()->SetPosition({300, 200, 0});
        hand->_p2->GetComponent<engine::Transform>()->SetPosition({500, 50, 0});
    }
};

struct ArcCase {
    const char* Name;
    int Cards;
    int Selected;
    bool Held;
    // How far each end of the arc moves inward; a negative value moves it outward.
    float Shrink;
    // Indexes into the 100 sampled points of the arc, first card first. They fall because the
    // first card sits at the right.
    std::vector<int> Slots;
};

class ArcTest : public HandLayout, public testing::WithParamInterface<ArcCase> {};

TEST_P(ArcTest, EndsAndSlotsFollowTheCardCount) {
    const ArcCase& c = GetParam();
    Begin();
    Deal(Strikes(c.Cards));
    // Dealing has already laid the cards out on the old arc, so the points are moved afterwards
    // and SetSkillCardDataSetting below has to rebuild samples and slots from them.
    PlaceArc();
    if (c.Held) {
        hand->SelectCard = View(1);
    }
    for (int i = 0; i < c.Selected; ++i) {
        hand->_mode = SkillCardScrollView::CardDragMode::Select;
        // Takes cards from the end of the hand: with five cards and two selected these are the ids
        // 5 and 4.
        hand->_selectCards.emplace_back(DragOf(c.Cards - i));
    }
    hand->SetSkillCardDataSetting();

    ASSERT_EQ(hand->_linearVec.size(), 100u);
    // t = 1 is the end point itself; t = 0 is not sampled, but the arc is symmetric about x 300.
    EXPECT_FLOAT_EQ(hand->_linearVec.back().x, 500 - c.Shrink);
    EXPECT_FLOAT_EQ(hand->_linearVec.back().y, 50);
    // Sample i stands for t = (i + 1) / 100, so samples 0 and 98 are t = 0.01 and 0.99, mirror
    // images about the middle.
    EXPECT_NEAR(hand->_linearVec[0].x - 300, -(hand->_linearVec[98].x - 300), 1e-3);
    EXPECT_EQ(hand->_cardSlots, c.Slots);
}

// With n cards left to lay out, the slots are multiples of 100 / (n + 1) in whole numbers: 8 cards
// step by 11, from 88 down to 11, and 10 cards step by 9. The ends move in by (8 - n) / 2, which
// is 2 for 4 cards and -1 for 10. Held and selected cards do not count, so four with one held and
// five with two selected both lay out as 3, with step 25 and ends in by 2.5.
INSTANTIATE_TEST_SUITE_P(
    Hands, ArcTest,
    testing::Values(ArcCase{"EightSpanTheWholeArc", 8, 0, false, 0, {88, 77, 66, 55, 44, 33, 22, 11}},
                    ArcCase{"FourPullTheEndsInByTwo", 4, 0, false, 2, {80, 60, 40, 20}},
                    ArcCase{"TenPushTheEndsOutByOne", 10, 0, false, -1, {90, 81, 72, 63, 54, 45, 36, 27, 18, 9}},
                    ArcCase{"AHeldCardTakesNoSlot", 4, 0, true, 2.5f, {75, 50, 25}},
                    ArcCase{"TwoSelectedOfFiveBuildForTen", 5, 2, false, 2.5f, {75, 50, 25}}),
    Named<ArcCase>);

TEST_F(HandLayout, TheFirstCardIsDrawnOnTopAndEveryCardRestsOnItsSlotTurnedFromTheCentre) {
    Begin();
    Deal(Strikes(4));
    const std::vector<engine::Ref<SkillCardInfo>>& cards = battle->HandCards();
    for (std::size_t i = 1; i < cards.size(); ++i) {
        EXPECT_GT(cards[0]->Owner()->SiblingIndex(), cards[i]->Owner()->SiblingIndex());
        // The card keeps a copy of its drawing place, which has to agree with the real one.
        EXPECT_EQ(cards[i]->_sibling, cards[i]->Owner()->SiblingIndex());
    }
    const engine::Vector3 center = hand->CenterPoint();
    for (int slot = 0; slot < 4; ++slot) {
        SkillCardDrag* drag = cards[static_cast<std::size_t>(slot)]->Drag();
        const engine::Vector3 at = drag->Position();
        const engine::Vector3 expected = hand->SlotPoint(slot);
        EXPECT_NEAR(at.x, expected.x, 0.01) << slot;
        EXPECT_NEAR(at.y, expected.y, 0.01) << slot;
        EXPECT_NEAR(drag->CardTransform()->LocalEulerAngles().z, SkillCardScrollView::GetAngle(at, center), 0.01);
        EXPECT_FLOAT_EQ(drag->CardTransform()->LocalScale().x, hand->CARD_HAND_SIZE);
        // The raised position is measured from the slot, so it has to be worked out again whenever
        // the slots change.
        EXPECT_NEAR(drag->_detailViewPos.y, expected.y + hand->_cardDetailViewYPos, 0.01);
    }
    // The first card sits nearest the right end of the arc.
    EXPECT_GT(cards[0]->Drag()->Position().x, cards[3]->Drag()->Position().x);
}

struct AngleCase {
    const char* Name;
    engine::Vector3 Start;
    engine::Vector3 Target;
    // Positive angles turn to the left and negative ones to the right.
    float Degrees;
};

class AngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, TurnsTheTopAwayFromTheTarget) {
    // The result is the direction from the target to the start, less 90 degrees. For (10, 10) seen
    // from the origin that is 45 - 90 = -45.
    EXPECT_NEAR(SkillCardScrollView::GetAngle(GetParam().Start, GetParam().Target), GetParam().Degrees, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Points, AngleTest,
                         testing::Values(AngleCase{"AboveStandsUpright", {0, 10, 0}, {0, 0, 0}, 0},
                                         AngleCase{"RightLeansRight", {10, 0, 0}, {0, 0, 0}, -90},
                                         AngleCase{"LeftLeansLeft", {-10, 0, 0}, {0, 0, 0}, 90},
                                         AngleCase{"DiagonalHalfway", {10, 10, 0}, {0, 0, 0}, -45}),
                         Named<AngleCase>);

struct TiltCase {
    const char* Name;
    // Sideways move within one frame, in units. The tilt is 20 degrees a unit, held between -30
    // and 30: 0.5 gives 10, 1.5 just reaches 30, and -4 would give -80 but stops at -30.
    float Move;
    float Degrees;
};

class TiltTest : public HandLayout, public testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, ADraggedCardTiltsByItsMoveBetweenFixedSteps) {
    Begin();
    Deal(Strikes(2));
    SkillCardDrag* drag = DragOf(1);
    // The state is set by hand, without a touch, so no pointer moves the card and the only
    // movement is the one made here.
    drag->_cardState = CardState::Drag;
    engine::Vector3 at = drag->Position();
    // Last frame's position is set to the current one first, so the difference seen by the next
    // frame is exactly the case's move.
    drag->_beforePos = at;
    at.x += GetParam().Move;
    drag->CardTransform()->SetPosition(at);
    Run(1);
    EXPECT_FLOAT_EQ(drag->_cardUseAngle, GetParam().Degrees);
    // The frame must store the new position; otherwise the same move would be counted again in the
    // next one.
    EXPECT_EQ(drag->_beforePos, at);
    // The card turns toward its angle over several frames. It stands still meanwhile, so this also
    // shows that a frame without movement keeps the tilt.
    Run(30);
    EXPECT_NEAR(drag->CardTransform()->LocalEulerAngles().z, GetParam().Degrees, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Moves, TiltTest,
                         testing::Values(TiltCase{"HalfAUnitRight", 0.5f, 10}, TiltCase{"OneAndAHalfClamps", 1.5f, 30},
                                         TiltCase{"FarLeftClamps", -4, -30}, TiltCase{"SmallLeft", -0.25f, -5}),
                         Named<TiltCase>);

TEST_F(HandLayout, TheLoweringButtonActsOnlyWhenHeldLongerThanATenth) {
    Begin();
    Deal(Strikes(3));
    // Heights are compared in local space, for the cards and for the marker that says how low they
    // go.
    const float restY = DragOf(1)->CardTransform()->LocalPosition().y;
    const float downY = hand->_cardDown->GetComponent<engine::Transform>()->LocalPosition().y;

    hand->BtnDown();
    Run(6); // under 0.1 s
    hand->BtnUp();
    Run(10);
    EXPECT_EQ(hand->_downState, SkillCardScrollView::CardDownState::Up);
    EXPECT_NEAR(DragOf(1)->CardTransform()->LocalPosition().y, restY, 0.01);

    hand->BtnDown();
    // Twenty frames are about 0.3 s, enough to pass the tenth of a second and finish the lowering.
    Run(20);
    EXPECT_EQ(hand->_downState, SkillCardScrollView::CardDownState::DownFinish);
    EXPECT_NEAR(DragOf(1)->CardTransform()->LocalPosition().y, downY, 0.01);
    hand->BtnUp();
    Run(20);
    EXPECT_EQ(hand->_downState, SkillCardScrollView::CardDownState::Up);
    EXPECT_NEAR(DragOf(1)->CardTransform()->LocalPosition().y, restY, 0.01);

    // Not while a card is held, nor in select mode.
    hand->SelectCard = View(2);
    hand->BtnDown();
    Run(20);
    EXPECT_EQ(hand->_downState, SkillCardScrollView::CardDownState::Up);
    // Each press is released, even one that did nothing, so that the next starts from a clean
    // state.
    hand->BtnUp();
    // The held card is cleared first, so that in the last check only the select mode can keep the
    // hand up.
    hand->SelectCard = nullptr;
    hand->StartSelectSkillCardProcess(1, 1, SkillCardScrollView::SelectResult::Discard, -1);
    hand->BtnDown();
    Run(20);
    EXPECT_EQ(hand->_downState, SkillCardScrollView::CardDownState::Up);
    hand->BtnUp();
}

} // namespace
