// The battle from the scene move to the stage reward list against the fake game server, frame by frame through
// the request queue: two strikes on the slime, the end of the turn, the enemy phase with its one banner, hits,
// buffs and intentions, the next turn asked for and given, and the winning strike. Also draws the enemy phase and
// the clear headless to <build>/battle-enemy-turn.png and <build>/battle-clear.png (docs/screenshots/ holds
// copies).

#include "BattleScenario.h"
#include "HandTestWorld.h"
#include "TurnTestWorld.h"

#include "game/battle/views/IcoBuff.h"
#include "game/run/RewardListPopup.h"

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
using testsupport::FakeGameServer;
namespace bt = battletest;

// Cards 1 to 3 are the strikes the tests play. The ids must agree with those in the scripted
// use-skillcard replies, and they do not overlap with the ids in Left.
const std::vector<HandCard> Drawn{
    {1, "C1_STRIKE"}, {2, "C1_STRIKE"}, {3, "C1_STRIKE"}, {4, "C1_STRIKE_E"}, {5, "C1_GUARD"}};
const std::vector<HandCard> Left{{6, "C1_GUARD"}, {7, "C1_GUARD_E"}, {8, "C1_SPECIAL", 2}};

// Takes the vector by value, so Drawn stays whole for the next reply. Without(Drawn, {1, 2})
// leaves cards 3, 4 and 5; an id that is not present is ignored.
std::vector<HandCard> Without(std::vector<HandCard> cards, std::initializer_list<int> ids) {
    std::erase_if(cards, [&](const HandCard& c) { return std::find(ids.begin(), ids.end(), c.Id) != ids.end(); });
    return cards;
}

// Scripts a whole battle on the fake server before it begins, then plays it through pointer input.
// The replies hold fixed results, so a test has to play the cards in the scripted order: the
// server does not work out damage, mana or hands.
class TurnScenario : public battletest::BattleScenario {
protected:
    // Replies for one address are used in the order they are added here. The slime, index 1, goes
    // from 13 to 7, 1 and 0 over the three strikes, and the mana from 3 to 2 and 1, then from a
    // fresh 3 to 2.
    void SetUp() override {
        BattleScenario::SetUp();
        server.AnswerOnce("battle/give-turn", FakeGameServer::Json(bt::Batch({bt::GiveTurn(0, 1, 3), bt::SetMana(3),
                                                                              bt::NoticeEnemyBehaviour(1, "공격", 6),
                                                                              bt::NoticeEnemyBehaviour(2, "공격", 3),
                                                                              bt::DrawCard(), Condition(Drawn, Left)})
                                                                       .dump()));
        // The second turn's hand is what the two strikes left, so it holds three cards and not
        // five.
        server.AnswerOnce("battle/give-turn",
                          FakeGameServer::Json(bt::Batch({bt::GiveTurn(0, 2, 3), bt::SetMana(3), bt::DrawCard(),
                                                          Condition(Without(Drawn, {1, 2}), Left)})
                                                   .dump()));
        server.AnswerOnce("battle/use-skillcard",
                          FakeGameServer::Json(bt::Batch({bt::UseSkillCard(1, 2, false), bt::Hit(1, -6, 7, 13, 0),
                                                          Condition(Without(Drawn, {1}), Left, {{1, "C1_STRIKE"}})})
                                                   .dump()));
        server.AnswerOnce("battle/use-skillcard",
                          FakeGameServer::Json(
                              bt::Batch({bt::UseSkillCard(2, 1, false), bt::Hit(1, -6, 1, 13, 0),
                                         Condition(Without(Drawn, {1, 2}), Left, {{1, "C1_STRIKE"}, {2, "C1_STRIKE"}})})
                                  .dump()));
        // The slime has 1 HP left by now, so a hit of 6 ends at 0. The same batch also fells
        // monster 2 and carries the stage clear, so no further request is needed to win.
        server.AnswerOnce("battle/use-skillcard",
                          FakeGameServer::Json(bt::Batch({bt::UseSkillCard(3, 2, true), bt::Hit(1, -6, 0, 13, 0),
                                                          bt::Hit(2, -20, 0, 20, 0), bt::ClearStageIngame()})
                                                   .dump()));
        // One reply carries the entire enemy phase. The player drops to 64 and then 61, six and
        // three points. Weak arrives between the first hit and monster 1's next intention, so that
        // intention is shown against a player who already has the debuff.
        server.Answer("battle/turn-end",
                      FakeGameServer::Json(
                          bt::Batch({bt::TurnEnd(0), bt::GiveTurn(1, 1), bt::NormalAttack(1), bt::Hit(0, -6, 64, 80, 1),
                                     bt::RefreshBuff(0, {{"Weak", 2}}, 1), bt::NoticeEnemyBehaviour(1, "공격", 8),
                                     bt::TurnEnd(1), bt::GiveTurn(2, 1), bt::NormalAttack(2), bt::Hit(0, -3, 61, 80, 2),
                                     bt::NoticeEnemyBehaviour(2, "공격", 4), bt::TurnEnd(2), bt::EndEnemyTurn()})
                              .dump()));
    }

    void TearDown() override {
        // The returned count is not compared with anything, so this line accepts any number of
        // these log entries, including none.
        log.CountErrors("audio clip 'FX_sound/");
        BattleScenario::TearDown();
    }

    // The size is compared first because all_of is true for an empty list. A card still being
    // drawn, dragged or played has a state other than Hand and keeps the result false.
    bool HandAtRest(std::size_t count) {
        return battle->HandCards().size() == count &&
               std::all_of(battle->HandCards().begin(), battle->HandCards().end(),
                           [](const auto& card) { return card->Drag()->_cardState == CardState::Hand; });
    }

    // Waits first for the opening events, then for the five cards to settle, and adds a few frames
    // so that positions read afterwards are steady. It returns void because gtest's ASSERT macros
    // require that.
    void EnterAndDraw() {
        EnterBattle();
        ASSERT_TRUE(Pump([&] { return battle->EventLoopRunning() && battle->QueuedEvents().empty(); }));
        ASSERT_TRUE(Pump([&] { return HandAtRest(5); }));
        PumpFrames(20);
    }

    // Reads the card's position at the moment of the call, so the hand should be at rest before it
    // is used as a starting point.
    engine::Vector2 Centre(int id) const {
        return battle->GetSkillCardInfo(id)->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    engine::Vector2 Slime() const {
        return battle->FindPlayerInfo(1)
            ->_charPortrait->Owner()
            ->GetComponent<engine::RectTransform>()
            ->WorldRect()
            .Center();
    }

    // Drags the card onto the slime and lets it go.
    void StrikeSlime(int id) {
        // The start is taken before the press, because the card may move once it is held. Frames
        // run between the steps so the drag is seen as a series of moves and not as one jump from
        // hand to target.
        const engine::Vector2 start = Centre(id);
        events.PointerDown(start);
        PumpFrames(3);
        events.PointerMove({start.x, start.y + 40});
        PumpFrames(3);
        const engine::Vector2 slime = Slime();
        events.PointerMove({slime.x, slime.y + 30});
        PumpFrames(3);
        events.PointerMove(slime);
        PumpFrames(3);
        // No frames are pumped after the release. Callers wait for the use-skillcard request
        // themselves.
        events.PointerUp(slime);
    }

    // Both checks are needed: the last event has left the queue while it is still playing.
    bool QueueIdle() { return battle->QueuedEvents().empty() && !battle->EventPlaying(); }

    engine::EventSystem events;
};

TEST_F(TurnScenario, TwoStrikesTheEnemyPhaseTheNextTurnAndTheWinningStrikeReachTheRewardList) {
    EnterAndDraw();
    // Two plays.
    // Each play's reply is in before its events are awaited: an idle battle queue alone may only mean the reply
    // is still on the wire.
    StrikeSlime(1);
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/use-skillcard").size() == 1; }));
    ASSERT_TRUE(PumpUntilIdle());
    // Five cards less the one played. Waiting for the hand as well as the queue keeps the next
    // drag from starting on a card that is still moving.
    ASSERT_TRUE(Pump([&] { return QueueIdle() && HandAtRest(4); }));
    PumpFrames(30);
    StrikeSlime(2);
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/use-skillcard").size() == 2; }));
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_TRUE(Pump([&] { return QueueIdle() && HandAtRest(3); }));
    PumpFrames(30);
    // Mana went 3, 2, 1 and the slime's HP 13, 7, 1, the values carried by the two replies.
    EXPECT_EQ(page->_textManaOn->GetText(), "1");
    EXPECT_EQ(battle->FindPlayerInfo(1)->_CurHP, 1);
    EXPECT_EQ(battle->UsedThisTurn(), (std::vector<int>{1, 2}));

    // The end of the turn: the enemy phase answers.
    page->OnClickTurnEnd();
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/turn-end").size() == 1; }));
    ASSERT_TRUE(Pump([&] { return battle->IsEnemyTurn(); }));
    // The point of mana left over from the player's turn is no longer shown.
    EXPECT_EQ(page->_textManaOn->GetText(), "0");
    EXPECT_FALSE(battle->TurnEndToggle().IsOn());
    // Calls the card's drag handler directly, so the refusal must come from the handler itself and
    // not from the event system.
    battle->GetSkillCardInfo(3)->Drag()->PointerDown();
    EXPECT_EQ(battle->GetSkillCardInfo(3)->Drag()->_cardState, CardState::Hand) << "no drag in the enemy turn";

    // Counts the frames on which the animation starts, not those on which it plays: no, yes, yes,
    // no gives one. The colour keeps the player's own turn banner out of the count. Two monsters
    // are given a turn, so a banner for each would give 2.
    int enemyBanners = 0;
    bool wasPlaying = false;
    bool weakSeen = false;
    // The predicate doubles as a per-frame probe, since the banner and the debuff may be gone by
    // the time the wait ends. It stops once the client asks for its second turn; weakSeen stays
    // true after the first sighting.
    ASSERT_TRUE(Pump([&] {
        const bool playing = battle->Notice()->_animation->IsPlaying(std::string(BattleNotice::turnStartAniName));
        if (playing && !wasPlaying && battle->Notice()->TextTurn->GetColor() == BattleNotice::ColorR) {
            ++enemyBanners;
        }
        wasPlaying = playing;
        weakSeen = weakSeen || !battle->Player()->_buffIconList.empty();
        return server.Requests("battle/give-turn").size() == 2;
    }));
    EXPECT_EQ(enemyBanners, 1) << "one banner for the two monsters";
    EXPECT_TRUE(weakSeen);
    EXPECT_TRUE(server.Requests("battle/give-turn")[1].Body.empty());
    EXPECT_EQ(battle->Player()->_CurHP, 61);
    EXPECT_EQ(battle->FindPlayerInfo(1)->_intentionText->GetText(), "11") << "8 on a weakened player";

    // The next turn.
    ASSERT_TRUE(Pump([&] { return !battle->IsEnemyTurn() && QueueIdle(); }));
    EXPECT_EQ(page->_textManaOn->GetText(), "3");
    EXPECT_TRUE(battle->TurnEndToggle().IsOn());
    EXPECT_TRUE(battle->UsedThisTurn().empty());
    EXPECT_EQ(page->_turnTextOn->GetText(), "2");
    ASSERT_TRUE(Pump([&] { return HandAtRest(3); }));
    PumpFrames(30);

    // The winning strike.
    StrikeSlime(3);
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/use-skillcard").size() == 3; }));
    UIManager* ui = UIManager::Instance();
    // The popup is the end of the chain that starts with the strike: reply, hits, stage clear,
    // reward list.
    ASSERT_TRUE(Pump([&] { return ui->FindPopup<RewardListPopup>() != nullptr; }));
    EXPECT_TRUE(battle->Enemies().empty());
    // Pending requests are finished before counting, so a second badge request would show up in
    // the count.
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(server.Requests("ingame/reward-badge").size(), 1u);
}

TEST_F(TurnScenario, DrawnHeadlessInTheEnemyPhaseAndAtTheClear) {
    std::unique_ptr<engine::sdl::Backend> backend = sdltest::MakeBackend(eng, 1280, 720);
    ASSERT_NE(backend, nullptr);
    EnterAndDraw();
    // The enemy phase: run until the player is hit and carries a debuff.
    page->OnClickTurnEnd();
    // Catches the short stretch between the two monsters: 64 is the HP after the first hit, and
    // the second one brings it to 61.
    ASSERT_TRUE(Pump([&] { return battle->Player()->_CurHP == 64 && !battle->Player()->_buffIconList.empty(); }));
    backend->Run(8);
    sdltest::SaveFrame(*backend, "battle-enemy-turn.png");

    // The next turn, then a clear as the server would send it after a winning play.
    ASSERT_TRUE(Pump([&] { return !battle->IsEnemyTurn() && QueueIdle(); }));
    // These events are handed straight to the client without a request. No strike was played in
    // this test, so the slime still has all 13 HP and the hit is 13 here, not the 6 of the
    // scripted reply.
    Dispatch(bt::Batch(
        {bt::UseSkillCard(3, 2, true), bt::Hit(1, -13, 0, 13, 0), bt::Hit(2, -20, 0, 20, 0), bt::ClearStageIngame()}));
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(Pump([&] { return ui->FindPopup<RewardListPopup>() != nullptr; }));
    backend->Run(10);
    sdltest::SaveFrame(*backend, "battle-clear.png");
}

} // namespace
