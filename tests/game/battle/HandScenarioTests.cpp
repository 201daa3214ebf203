// The battle from the scene move with the hand in play: the first turn draws five cards, a strike dragged onto the
// slime is sent once, and the server's answer to it plays frame by frame. Also draws the battle page mid-drag to
// <build>/battle-hand.png (docs/screenshots/battle-hand.png is a copy of it).

#include "BattleScenario.h"
#include "HandTestWorld.h"

#include "engine/input/EventSystem.h"
#include "engine/sdl/Backend.h"
#include "sdl/SdlTestSupport.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using battletest::HandCard;
using battletest::Condition;
using battletest::json;

// Runs the opening turn of a battle against two scripted server answers and checks what the player
// sees and what is sent. SetUp registers both answers before EnterAndDraw enters the battle, so
// the replies are ready when the client asks. The first answer deals the hand; both tests then
// take card 1 to the slime. One test goes through EventSystem and follows the strike to the end of
// its answer; the other calls the drag's own methods, stops while the card is held and saves the
// frame.
const std::vector<HandCard> Drawn{{1, "C1_STRIKE"}, {2, "C1_STRIKE"}, {3, "C1_STRIKE"}, {4, "C1_STRIKE_E"}, {5, "C1_GUARD"}};
// Ids 6 to 8 follow the five drawn ones, so 5 + 3 gives the eight cards before the draw and the
// deck shows 3 after it.
const std::vector<HandCard> Left{{6, "C1_GUARD"}, {7, "C1_GUARD_E"}, {8, "C1_SPECIAL", 2}};

class HandScenario : public battletest::BattleScenario {
protected:
    void SetUp() override {
        BattleScenario::SetUp();
        // One batch carries the whole first turn: the turn itself, 3 mana, a notice for enemies 1
        // and 2, the draw, and last the condition that says which five cards are in the hand and
        // which three stay in the deck.
        server.Answer("battle/give-turn",
                      testsupport::FakeGameServer::Json(
                          battletest::Batch({battletest::GiveTurn(0, 1, 3), battletest::SetMana(3),
                                             battletest::NoticeEnemyBehaviour(1, "공격", 6),
                                             battletest::NoticeEnemyBehaviour(2, "연속공격", 3), battletest::DrawCard(),
                                             Condition(Drawn, Left)})
                              .dump()));
        // Card 1 stands first in Drawn, so skipping one element leaves cards 2 to 5, the hand as
        // it must be once the strike is gone.
        std::vector<HandCard> after(Drawn.begin() + 1, Drawn.end());
        // This answer is fixed and does not look at the request, so its parts have to agree with
        // each other and with the test: card 1 is used, mana goes from 3 to 2, and card 1 appears
        // in the used list instead of the hand.
        server.Answer("battle/use-skillcard",
                      testsupport::FakeGameServer::Json(
                          battletest::Batch({battletest::Envelope("UseSkillCard", {{"useSkillIndex", 1},
                                                                                   {"mana", 2},
                                                                                   {"IngameBadge", 120},
                                                                                   {"DefenceCardUseCount", 0},
                                                                                   {"isClear", false},
                                                                                   {"fxType", ""},
                                                                                   {"typography", ""}}),
                                             battletest::ChangeHP(1, 6, 7, 13), battletest::SetMana(2),
                                             Condition(after, Left, {{1, "C1_STRIKE"}})})
                              .dump()));
    }

    void TearDown() override {
        // The repository carries no sound files: the cards' sounds are logged as missing.
        log.CountErrors("audio clip 'FX_sound/");
        BattleScenario::TearDown();
    }

    // The five drawn cards at rest in the hand.
    void EnterAndDraw() {
        EnterBattle();
        // An empty queue alone does not show that the event loop has started, so both are waited
        // for.
        ASSERT_TRUE(Pump([&] { return battle->EventLoopRunning() && battle->QueuedEvents().empty(); }));
        hand = battle->Hand();
        // The size is tested first because all_of is true for an empty range: a hand without cards
        // would pass at once.
        ASSERT_TRUE(Pump([&] {
            return battle->HandCards().size() == 5 &&
                   std::all_of(battle->HandCards().begin(), battle->HandCards().end(),
                               [](const auto& card) { return card->Drag()->_cardState == CardState::Hand; });
        }));
        PumpFrames(20);
    }

    // Call this only while the card is in the hand: GetSkillCardInfo returns null for a played
    // card, as the first test checks for card 1, and the result is dereferenced here.
    engine::Vector2 Centre(int id) const {
        return battle->GetSkillCardInfo(id)->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    engine::Vector2 Slime() const {
        return battle->FindPlayerInfo(1)->_charPortrait->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }

    SkillCardScrollView* hand = nullptr;
};

TEST_F(HandScenario, TheFirstTurnDrawsFiveAStrikeOnTheSlimeIsSentOnceAndItsAnswerPlays) {
    engine::EventSystem events;
    EnterAndDraw();
    EXPECT_EQ(page->TextDeckCount()->GetText(), "3") << "8 before the draw";
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), 3);

    const engine::Vector2 start = Centre(1);
    events.PointerDown(start);
    PumpFrames(3);
    // The pointer travels in three steps with frames between them, so work done per frame sees
    // every position: 40 above the card's resting centre, 30 above the slime's centre, then the
    // centre itself.
    events.PointerMove({start.x, start.y + 40});
    PumpFrames(3);
    const engine::Vector2 slime = Slime();
    events.PointerMove({slime.x, slime.y + 30});
    PumpFrames(3);
    events.PointerMove(slime);
    PumpFrames(3);
    // The target is checked before the release, because the release is what sends the card.
    ASSERT_EQ(battle->SelectedTarget(), battle->FindPlayerInfo(1));
    EXPECT_TRUE(battle->FindPlayerInfo(1)->_isOnTarget);
    events.PointerUp(slime);

    ASSERT_TRUE(Pump([&] { return server.Requests("battle/use-skillcard").size() == 1; }));
    json body = json::parse(server.Requests("battle/use-skillcard")[0].Body);
    // The whole body is compared, so an extra or a missing field fails too. The card goes by its
    // instance id 1 and the slime by its player index 1.
    EXPECT_EQ(body, (json{{"Id", "Qorvel.UseSkillCard"}, {"triggerIndex", 0}, {"skillCardIndex", 1}, {"targetPivot", 1}}));

    // The answer's events, one at a time.
    ASSERT_TRUE(Pump([&] { return !battle->QueuedEvents().empty(); }));
    // This wait means something only after the one above has seen events arrive; the queue is also
    // empty before the answer comes.
    ASSERT_TRUE(Pump([&] { return battle->QueuedEvents().empty(); }));
    ASSERT_TRUE(
        Pump([&] { return battle->ShownPileCount(Battle2::Pile::Grave) == 1 && battle->HandCards().size() == 4; }));
    PumpFrames(30);
    EXPECT_EQ(page->_textManaOn->GetText(), "2");
    EXPECT_EQ(page->TextGraveCount()->GetText(), "1");
    EXPECT_EQ(battle->GetSkillCardInfo(1), nullptr);
    EXPECT_EQ(battle->UsedThisTurn(), std::vector<int>{1});
    // The count is taken again after the answer and thirty more frames, so a late second send
    // would show here.
    EXPECT_EQ(server.Requests("battle/use-skillcard").size(), 1u);
}

TEST_F(HandScenario, DrawnHeadlessMidDragWithTheTargetMark) {
    std::unique_ptr<engine::sdl::Backend> backend = sdltest::MakeBackend(eng, 1280, 720);
    ASSERT_NE(backend, nullptr);
    EnterAndDraw();
    // Held, aimed above the line and over the slime, as the drag leaves it between two moves.
    SkillCardDrag* drag = battle->GetSkillCardInfo(1)->Drag();
    // The drag is driven in the order a pointer would cause: down, begin, move. There is no
    // release, so the card stays in the Drag state and no play is started.
    drag->PointerDown();
    backend->Run(10);
    drag->BeginDrag();
    const engine::Vector2 slime = Slime();
    drag->Drag({slime.x, slime.y + 40, 0});
    PlayerInfo* target = battle->FindPlayerInfo(1);
    // Target and mark are set by hand here, while the first test leaves both to the pointer moves.
    battle->SetSelectedTarget(target);
    target->OnTargetObj(true, 0, false);
    backend->Run(20);
    EXPECT_EQ(drag->_cardState, CardState::Drag);
    EXPECT_TRUE(target->_isOnTarget);
    sdltest::SaveFrame(*backend, "battle-hand.png");
}

} // namespace
