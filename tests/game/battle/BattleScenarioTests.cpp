// A battle played frame by frame from the scene move: the first turn's request and its events around the start
// banner, and the battle page drawn headless.

#include "BattleScenario.h"

#include "engine/anim/Animation.h"
#include "engine/sdl/Backend.h"

#include "engine/ui/Text.h"
#include <SDL.h>

#include "sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using battletest::BattleScenario;

TEST_F(BattleScenario, TheTurnIsAskedForBeforeTheBannerEndsAndItsEventsPlayOnlyAfterTheBanner) {
    // Held keeps the first reply back on the fake server, so the test can look at the battle
    // between the request and its answer. It is set before EnterBattle because the request goes
    // out during the scene move.
    server.AnswerOnce("battle/give-turn",
                      testsupport::FakeGameServer::Held(testsupport::FakeGameServer::Json(FirstTurn().dump())));
    EnterBattle();
    // One held reply proves that the request has been sent and is still unanswered.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(server.Requests("battle/give-turn")[0].Method, "POST");
    EXPECT_TRUE(server.Requests("battle/give-turn")[0].Body.empty()) << "no body";
    ASSERT_TRUE(Pump([&] { return BannerPlaying(); }));

    // The banner stands still while the reply comes in: its events wait in the queue.
    engine::Time::SetTimeScale(0);
    server.Release();
    // FirstTurn packs five envelopes in one batch, so a queue of five means that all of them
    // arrived and none has been played yet.
    ASSERT_TRUE(Pump([&] { return battle->QueuedEvents().size() == 5; }));
    EXPECT_EQ(Battle2::EventKind(battle->QueuedEvents().front()->Id), "GiveTurn");
    EXPECT_TRUE(BannerPlaying());
    EXPECT_FALSE(battle->EventLoopRunning());
    // SetMana(3) is already in the queue, so a text still at 0 shows that arriving events change
    // nothing until the loop plays them.
    EXPECT_EQ(page->_textManaOn->GetText(), "0");

    // With the scale left at 0 the banner would stand still and RunUntilLoop would use up its 200
    // frames.
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(RunUntilLoop(200));
    EXPECT_FALSE(BannerPlaying());
    // The player's turn banner, then the turn's state and the two intentions.
    ASSERT_TRUE(Pump([&] { return battle->QueuedEvents().empty() && page->_textManaOn->GetText() == "3"; }));
    EXPECT_EQ(battle->State(), Battle2::BattleState::PLAYER_TURN);
    EXPECT_TRUE(battle->FindPlayerInfo(1)->_goIntention->ActiveSelf());
    EXPECT_TRUE(battle->FindPlayerInfo(2)->_goIntention->ActiveSelf());
}

TEST_F(BattleScenario, TheBattleSceneShowsThePageTheTopBarAndEveryCombatant) {
    EnterBattle();
    ASSERT_TRUE(Pump([&] { return battle->EventLoopRunning() && battle->QueuedEvents().empty(); }));
    EXPECT_TRUE(move.IsCompleted());
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsBattle());
    // The 120 is the battle data's own IngameBadge; the player's record in the same message
    // carries 95, so reading the wrong field would show here.
    EXPECT_EQ(hud->TextGold()->GetText(), "120");
    EXPECT_EQ(page->TextDeckCount()->GetText(), "8");
    ASSERT_EQ(battle->Enemies().size(), 2u);
    EXPECT_EQ(battle->Enemies()[0]->_pivot, 1);
    EXPECT_EQ(battle->Enemies()[1]->_pivot, 2);
    EXPECT_EQ(battle->Player()->_hpText->GetText(), "70/80");
    EXPECT_EQ(server.Requests("ingame/get-battle-data")[0].Method, "GET");
    EXPECT_TRUE(log.HasInfo("Loading time (Battle ):  "));
    EXPECT_EQ(UIManager::Instance()->FindOverlay<CommonLoadingPopup>(), nullptr) << "the curtain went down";
}

TEST_F(BattleScenario, DrawnHeadlessAfterTheFirstTurnStarts) {
    auto backend = sdltest::MakeBackend(eng, 1280, 720);
    ASSERT_NE(backend, nullptr);
    EnterBattle();
    ASSERT_TRUE(Pump([&] { return battle->EventLoopRunning() && battle->QueuedEvents().empty(); }));
    // The intentions the turn announced, as the turn cycle will show them.
    battle->FindPlayerInfo(1)->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttack, {"6"}}},
                                            "공격");
    // The two values are the damage and the number of hits: {"3", "2"} is drawn as "3x2", the text
    // checked at the end.
    battle->FindPlayerInfo(2)->SetBehaviour(
        std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttackCount, {"3", "2"}}}, "연속공격");
    backend->Run(30);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The picture goes to the build folder for a person to look at. No pixels are compared: the
    // test only requires that a frame exists and can be saved.
    const std::filesystem::path out = std::filesystem::path(QORVEL_BINARY_DIR) / "battle-start.png";
    auto saved = backend->SaveLastFrame(out);
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    EXPECT_EQ(battle->FindPlayerInfo(2)->_intentionText->GetText(), "3x2");
}

} // namespace
