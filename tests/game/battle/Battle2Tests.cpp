// The battle controller: set-up from the battle data, the pile counters and popups, the event loop's pacing and
// skip rule, and the release.

#include "BattleTestWorld.h"

#include "game/run/RewardListPopup.h"

#include "app/UtilLocks.h"
#include "data/tables/TableString.h"
#include "game/battle/BattleTutorials.h"
#include "game/tutorials/TutorialHandlers.h"
#include "game/cards/DeckListPopup.h"
#include "ui/SoundManager.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using battletest::Batch;
using battletest::BattleWorld;
using battletest::Envelope;
using battletest::json;
using battletest::Unit;
using scenetest::kClipFrames;
using testsupport::FakeGameServer;

// Exercises the battle controller from set-up to release by feeding it server-shaped messages and
// stepping frames of 1/64 s. A test starts a battle with StartDirect, moves time on with Run, Pump
// or RunUntilLoop, and then reads the result from the controller, the page's labels, the log or
// the fake server's request counts. Tests of event playback wait for RunUntilLoop before they
// dispatch, because events that come earlier stay in the queue until the loop takes them. The
// parameterized suites repeat one scenario over a table of stage types or event kinds.
class Battle2Test : public BattleWorld {};

// ---- set-up

TEST_F(Battle2Test, AFreshBattleFillsTheCombatantsFromTheirRecordsAndStartsTheLoopAfterTheBanner) {
    // The default battle data carries a player at 70 of 80 hit points and two monsters. The loop
    // starts only after the views are filled, so waiting for it makes the checks below independent
    // of how many frames set-up takes.
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    ASSERT_NE(battle->Player(), nullptr);
    EXPECT_EQ(battle->Player()->_CurHP, 70);
    EXPECT_EQ(battle->Player()->_MaxHP, 80);
    EXPECT_NE(battle->Player()->_CharacterModel, nullptr) << "the skin's model";
    // Fatal, because the lines below index the first two entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(battle->Enemies().size(), 2u);
    EXPECT_EQ(battle->Enemies()[0]->_index, 1);
    EXPECT_EQ(battle->Enemies()[0]->_monsterId, "slime");
    EXPECT_EQ(battle->Enemies()[0]->SizeClass(), 0) << "Lv01 in its Sprite";
    EXPECT_EQ(battle->Enemies()[1]->_pivot, 2);
    EXPECT_EQ(battle->Enemies()[1]->SizeClass(), 1);
    // The pivot is the slot number that MonsterAnchor takes: the second monster has pivot 2, so
    // its view has to hang under anchor 2.
    EXPECT_TRUE(battle->Enemies()[1]->Owner()->IsChildOf(battle->MonsterAnchor(2)));
    EXPECT_EQ(battle->Enemies()[0]->_hpText->GetText(), "13/13");
    EXPECT_EQ(battle->Notice()->battleStart->ActiveSelf(), true);
    EXPECT_FALSE(battle->Notice()->bossStart->ActiveSelf()) << "a normal battle has no boss part";
}

TEST_F(Battle2Test, TheDrawCounterStartsAtTheRunDeckAndTheOtherCountersAtZero) {
    StartDirect(BattleData());
    Run(2);
    // The pile's list and its visible number are separate values: the list already holds the 3
    // cards of the draw pile while the counter shows the 8 cards of the run deck.
    EXPECT_EQ(battle->PileCards(Battle2::Pile::Deck).size(), 3u) << "the draw pile the server sent";
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), 8) << "the whole run deck";
    EXPECT_EQ(page->TextDeckCount()->GetText(), "8");
    EXPECT_EQ(page->TextGraveCount()->GetText(), "0");
    EXPECT_EQ(page->TextVanishCount()->GetText(), "0");
    EXPECT_EQ(page->_textManaOn->GetText(), "0");
    EXPECT_FALSE(battle->TurnEndToggle().IsOn());
}

// One row of the stage table. Name becomes part of the generated test name, so it has to be unique
// and made of plain letters or digits; StageType is the text put into the battle data, and Suffix
// is the part of the background's file name that varies.
struct StageCase {
    std::string Name;
    std::string StageType;
    std::string Track; // empty: the music is left alone
    std::string Suffix;
};

class StageMusicTest : public BattleWorld, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageMusicTest, MusicAndBackgroundFollowTheStageType) {
    engine::SceneObject* musicObject = engine::SceneObject::Create("Music");
    // The object stays inactive until its clip list is filled, so the music component is first
    // active with the tracks it can look up already there.
    musicObject->SetActive(false);
    musicObject->AddComponent<engine::AudioSource>();
    auto* music = musicObject->AddComponent<BackgroundMusic>();
    for (const char* track : {"BGM_Ingame_Chapter_1", "BGM_Ingame_Boss_1", "BGM_Lobby"}) {
        music->audioClips.push_back(std::make_shared<engine::AudioClip>(track, 10.0));
    }
    musicObject->SetActive(true);
    // A known track is playing before the battle starts. A row with an empty Track can then show
    // that the music was left alone, which silence at the start could not tell apart from a track
    // that failed to play.
    music->Play("BGM_Lobby");
    Run(200);
    StartDirect(BattleData(GetParam().StageType));
    // 200 frames are a little over 3 s, which leaves time for a change of track to finish before
    // the clip is read.
    Run(200);
    ASSERT_NE(music->Source()->Clip(), nullptr);
    const std::string expected = GetParam().Track.empty() ? "BGM_Lobby" : GetParam().Track;
    EXPECT_EQ(music->Source()->Clip()->Name(), expected);
    // For the Boss row this gives chapter_01_Boss_R.png and chapter_01_Boss_L.png; the Event row
    // has no suffix and expects the plain chapter_01 pair.
    const std::string base = "Assets/Bundles/Sprite/BG/chapter_01/chapter_01" + GetParam().Suffix;
    EXPECT_EQ(page->_bgRight->GetSprite().Name, base + "_R.png");
    EXPECT_EQ(page->_bgLeft->GetSprite().Name, base + "_L.png");
    // The test created this object without a parent, so it removes it itself and the next row
    // starts with a music object of its own.
    engine::Object::DestroyImmediate(musicObject);
}

// Normal and elite stages share the chapter track and differ only in their background, the boss
// stage changes both, and the event stage keeps the music that was playing.
INSTANTIATE_TEST_SUITE_P(Stages, StageMusicTest,
                         ::testing::Values(StageCase{"Normal", "일반전투", "BGM_Ingame_Chapter_1", "_Normal"},
                                           StageCase{"Elite", "엘리트전투", "BGM_Ingame_Chapter_1", "_Elite"},
                                           StageCase{"Boss", "보스전투", "BGM_Ingame_Boss_1", "_Boss"},
                                           StageCase{"Event", "이벤트", "", ""}),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return info.param.Name; });

// The counterpart of the reconnect test below: a new battle goes straight to the give-turn
// request, sends no reconnect request and leaves no lock request pending.
TEST_F(Battle2Test, AFreshBattleAsksForTheTurnWithoutTheLock) {
    StartDirect(BattleData());
    ASSERT_TRUE(Pump([&] { return server.Count("battle/give-turn") == 1; }));
    EXPECT_EQ(server.Count("battle/reconnect-battle"), 0);
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
}

TEST_F(Battle2Test, AReconnectShowsTheBadgesHoldsTheLockUntilTheReplyAndAsksForTheTurnWhileMonstersStand) {
    // The reply is held back so that the time between request and answer can be observed. An
    // immediate answer could release the lock before the test had looked at it. The held answer
    // has to be set up before StartDirect, which leads to the request.
    server.AnswerOnce("battle/reconnect-battle",
                      FakeGameServer::Held(
                          FakeGameServer::Json(Envelope("ReconnectBattle", {{"mana", 2}, {"turnCount", 4}}).dump())));
    StartDirect(BattleData("일반전투", {}, /*reconnect*/ true, /*myTurn*/ false));
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(ClientGlobalData::Instance()->InGameInfo->IngameBadge, 95) << "the player record's badges";
    EXPECT_EQ(util::PendingLockPacketRequests(), 1) << "locked until the reconnect reply";
    server.Release();
    ASSERT_TRUE(Pump([&] { return util::PendingLockPacketRequests() == 0; }));
    ASSERT_TRUE(Pump([&] { return server.Count("battle/give-turn") == 1; }))
        << "monsters with hit points remain, so the turn is asked for";
    // Asking for the turn does not grant it: the state stays NONE although the request has gone
    // out.
    EXPECT_EQ(battle->State(), Battle2::BattleState::NONE);
}

// Each pass meets just one of the two conditions that skip the request: first the player's turn
// with a monster at 5 hit points, then not the player's turn with the monster at 0. Either one is
// enough for PLAYER_TURN.
TEST_F(Battle2Test, AReconnectOnThePlayersTurnOrWithEveryMonsterDownTakesThePlayersTurnWithoutAsking) {
    int reconnects = 0;
    for (bool myTurn : {true, false}) {
        SCOPED_TRACE(myTurn ? "my turn" : "monsters down");
        std::vector<json> monsters = {Unit(1, 1, Slime, myTurn ? 5 : 0, 13)};
        StartDirect(BattleData("일반전투", monsters, true, myTurn));
        // The fake server keeps its counts across passes, so the expected number of reconnect
        // requests grows from 1 to 2, while the give-turn count has to stay 0 throughout.
        ++reconnects;
        ASSERT_TRUE(Pump([&] { return server.Count("battle/reconnect-battle") == reconnects; }));
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(battle->State(), Battle2::BattleState::PLAYER_TURN);
        EXPECT_EQ(server.Count("battle/give-turn"), 0);
        // The first controller and its pages are taken down, and one frame is run, so that the
        // second pass does not meet the state of the first.
        engine::Object::DestroyImmediate(battle->Owner());
        UIManager::Instance()->Clear();
        Run(1);
    }
}

TEST_F(Battle2Test, WithTheCardTutorialOpenNothingStartsAndEventsWaitUntilItCloses) {
    // Without "5" in the list of cleared tutorials the card tutorial opens over the battle. Set-up
    // then stops before the combatants are filled, and the event loop does not start.
    ClientGlobalData::Instance()->UserInfo->TutorialList.pop_back(); // "5"
    StartDirect(BattleData());
    Run(120);
    auto* tutorial = UIManager::Instance()->FindTutorial<Tutorial_05_BattleCard>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(battle->Player(), nullptr) << "no combatant yet";
    EXPECT_FALSE(battle->EventLoopRunning());
    // Mana 3 differs from the "0" on the label, so the label shows whether the event has been
    // played or is still waiting in the queue.
    Dispatch(battletest::SetMana(3));
    Run(30);
    EXPECT_EQ(battle->QueuedEvents().size(), 1u) << "the event waits";
    EXPECT_EQ(page->_textManaOn->GetText(), "0");

    // Its close sends its clear.
    ReceivePacketHandler::Register_RecvHandlers(
        {&ReceivePacketHandler::RegisterBattleHandlers, &ReceivePacketHandler::RegisterTutorialHandlers});
    // Both the tutorial relays and this answer have to be in place before the close, which sends
    // the clear request and needs its reply handled for the battle to go on.
    server.Answer("outgame/tutorial-clear",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.TutorialClear", {{"TutorialId", "5"}}));
    tutorial->OnClickClose();
    ASSERT_TRUE(RunUntilLoop());
    Run(2);
    EXPECT_TRUE(battle->QueuedEvents().empty());
    EXPECT_EQ(page->_textManaOn->GetText(), "3");
    EXPECT_EQ(battle->Enemies().size(), 2u);
}

TEST_F(Battle2Test, EventsThatArriveBeforeTheMonsterViewsAreFilledWaitForThem) {
    // No frame runs between the start and the two dispatches, so both events reach the controller
    // before any monster view is filled. One of them is aimed at monster 2, which has no view to
    // act on yet.
    StartDirect(BattleData());
    Dispatch(battletest::NoticeEnemyBehaviour(2, "공격", 6));
    Dispatch(battletest::SetMana(2));
    Run(1);
    EXPECT_EQ(battle->QueuedEvents().size(), 2u);
    ASSERT_TRUE(RunUntilLoop());
    EXPECT_EQ(battle->Enemies().size(), 2u) << "every view is there when the loop takes its first event";
    // The queue is checked for being empty as well as the label for its text, since an event that
    // was thrown away would also leave the queue empty but would not write the "2".
    Run(3);
    EXPECT_TRUE(battle->QueuedEvents().empty());
    EXPECT_EQ(page->_textManaOn->GetText(), "2") << "the events that waited played";
}

TEST_F(Battle2Test, ABossBattleShowsTheBossPartWithTheBossName) {
    StartDirect(BattleData("보스전투", {Unit(1, 2, "slime_king", 60, 60)}));
    // The banner is read while it is part of the opening, before the loop is awaited. The last
    // line then makes sure that the boss opening also ends in a running loop.
    Run(60);
    ASSERT_NE(battle->Notice(), nullptr);
    EXPECT_TRUE(battle->Notice()->bossStart->ActiveSelf());
    EXPECT_EQ(battle->Notice()->_bossText->GetText(), "몬스터_슬라임왕");
    ASSERT_TRUE(RunUntilLoop());
}

// ---- counters and piles

TEST_F(Battle2Test, CountersNeverShowANegativeNumberPressWhenTheyChangeAndTheDrawPileSoundsOneUp) {
    StartDirect(BattleData());
    Run(2);
    // The counter starts at the run deck's 8, so 9 is exactly one up. That is the step that plays
    // the card sound in addition to the press animation.
    battle->SetShownPileCount(Battle2::Pile::Deck, 9);
    EXPECT_EQ(page->TextDeckCount()->GetText(), "9");
    EXPECT_TRUE(page->_deckPress->IsPlaying(std::string(Battle2::PressedClip)));
    EXPECT_TRUE(log.HasInfo("sound play - FX_ingame_CardAdded_Battle.wav"));

    // A negative number is raised to 0 before it is compared with the number shown. The used pile
    // already shows 0, so -2 counts as no change and starts no animation.
    battle->SetShownPileCount(Battle2::Pile::Grave, -2);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 0);
    EXPECT_EQ(page->TextGraveCount()->GetText(), "0");
    EXPECT_FALSE(page->_gravePress->IsPlaying(std::string(Battle2::PressedClip))) << "unchanged";

    // The call with 9 has already logged this sound, so the test compares against a count taken
    // here instead of asking whether the sound was ever logged. From 9 to 12 the label changes but
    // the count must not.
    const int sounds = log.Count(engine::LogLevel::Info, "sound play - FX_ingame_CardAdded_Battle.wav");
    battle->SetShownPileCount(Battle2::Pile::Deck, 12);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "sound play - FX_ingame_CardAdded_Battle.wav"), sounds)
        << "three up is no single card";
}

TEST_F(Battle2Test, ACounterComparesWithTheNumberItLastShowedNotWithItsLabelsText) {
    StartDirect(BattleData());
    Run(2);
    // Going from 8 to 4 gives a known last number. The step from 4 to 5 is then one up, whatever
    // text the label holds; a comparison that parsed "x" would miss the sound.
    battle->SetShownPileCount(Battle2::Pile::Deck, 4);
    page->TextDeckCount()->SetText("x"); // written by something else
    const int sounds = log.Count(engine::LogLevel::Info, "sound play - FX_ingame_CardAdded_Battle.wav");
    battle->SetShownPileCount(Battle2::Pile::Deck, 5);
    EXPECT_EQ(page->TextDeckCount()->GetText(), "5");
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "sound play - FX_ingame_CardAdded_Battle.wav"), sounds + 1)
        << "one up from the 4 it showed";
}

TEST_F(Battle2Test, PileButtonsOpenTheDeckListOnTheirPileWithTheirTitle) {
    // The string table is loaded first because the popup takes its title from it by key; the
    // expected titles below are the table's texts, not the keys.
    tables->Load<TableString>();
    StartDirect(BattleData());
    Run(2);
    page->OnClickDeckCard();
    auto* popup = UIManager::Instance()->FindPopup<DeckListPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_deckList.size(), 3u);
    EXPECT_EQ(popup->TitleText->GetText(), "뽑을 카드") << "the text of 인게임팝업_뽑을카드더미_타이틀";
    // The second button is pressed while the popup is still open. The same popup object has to
    // come back with its list replaced: the 3 draw cards are gone, since the vanished pile is
    // empty.
    page->OnClickVanishCard();
    EXPECT_EQ(UIManager::Instance()->FindPopup<DeckListPopup>(), popup) << "the open popup is set up again";
    EXPECT_TRUE(popup->_deckList.empty());
    EXPECT_EQ(popup->TitleText->GetText(), "소멸된 카드") << "the text of 인게임팝업_소멸카드더미_타이틀";
}

// Guards against two waits of equal length sharing their progress. 0.5 s is 32 frames, so after 31
// frames the wait still runs, and after 33 both have ended; if they shared one timer, one could
// end early or late.
TEST_F(Battle2Test, WaitsOfTheSameDurationEachEndAfterTheirSeconds) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    engine::RoutineHandle a = battle->StartRoutine(battle->Co_WaitforSeconds(0.5f));
    engine::RoutineHandle b = battle->StartRoutine(battle->Co_WaitforSeconds(0.5f));
    Run(31);
    EXPECT_TRUE(a.IsRunning());
    Run(2);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
}

// ---- the event loop

struct PauseCase {
    // Becomes part of the generated test name, so it has to be unique within the table; the kind
    // that is dispatched is the next field.
    std::string Name;
    std::string Kind;
    json Payload;
    int Frames; // frames of 1/64 s between taking the event and taking the next
};

class PauseTest : public BattleWorld, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, TheLoopPausesAfterAnEventForItsKind) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    Run(2);
    // The mana event is the marker: it is queued right behind the event under test, so the frame
    // in which the label turns to "4" is the frame in which the loop took the next event.
    Dispatch(Batch({Envelope(GetParam().Kind, GetParam().Payload), battletest::SetMana(4)}));
    int frames = 0;
    // The limit of 200 frames turns a loop that never goes on into a failed comparison instead of
    // a test that hangs.
    while (page->_textManaOn->GetText() != "4" && frames < 200) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().Frames);
}

// The counts include the frame that plays the marker: TurnEnd's 65 are 64 frames, one second, and
// one more. DrawCard and ChangeBadge go on after 2 frames, so they hold the loop up far less than
// the other two.
INSTANTIATE_TEST_SUITE_P(Kinds, PauseTest,
                         ::testing::Values(PauseCase{"UseSkillCard", "UseSkillCard", {{"mana", 1}}, 11},
                                           PauseCase{"TurnEnd", "TurnEnd", {{"triggerPlayerIndex", 0}}, 65},
                                           PauseCase{"DrawCard", "DrawCard", {{"triggerPlayerIndex", 0}}, 2},
                                           PauseCase{"ChangeBadge", "ChangeBadge", {{"TotalIngameBadge", 130}}, 2}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.Name; });

TEST_F(Battle2Test, AnUnknownKindLogsItsFullIdAndTheLoopGoesOn) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    auto surprise = std::make_shared<Qorvel::ResponseHeader>();
    surprise->Id = "Qorvel.LocalResponse.Surprise";
    // Enqueue is called directly because this id has no relay to bring it in. The header alone is
    // enough for the loop, which picks the action by the id and reports the id in full when it
    // knows none.
    battle->Enqueue(surprise);
    Dispatch(Batch({Envelope("MonsterDead", {{"targetIndex", 1}}), battletest::SetMana(5)}));
    Run(10);
    EXPECT_TRUE(log.HasError("Error Protocol : Qorvel.LocalResponse.Surprise"));
    EXPECT_EQ(page->_textManaOn->GetText(), "5") << "the loop went on";
    EXPECT_EQ(log.CountErrors("Error Protocol : "), 1) << "MonsterDead has its relay and is never queued";
}

TEST_F(Battle2Test, AfterTheClearWithNoMonsterLeftMonsterAndCardEventsAreDroppedButThePlayersHitPointsPlay) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    Dispatch(Envelope("GetSkillCondition",
                      {{"HandCardList", json::array({{{"InstanceId", 1}, {"Cost", 1}, {"SkillId", "C1_STRIKE"}},
                                                     {{"InstanceId", 2}, {"Cost", 1}, {"SkillId", "C1_GUARD"}}})}}));
    // Both conditions are needed: the two cards show that the hand event took effect, and the
    // empty queue shows that nothing older is left to mix with the batch below.
    ASSERT_TRUE(testsupport::RunUntil(
        [this] { return battle->HandCards().size() == 2 && battle->QueuedEvents().empty(); }, 200, scenetest::kStep));
    Run(20);
    // The monsters are removed by direct calls, since the message of the same name does not go
    // through the queue. With both gone, later events for index 1 have no view to act on.
    battle->MonsterDead(1);
    battle->MonsterDead(2);
    ASSERT_TRUE(battle->Enemies().empty());
    // After the clear come two events for monster 1, which have to be dropped, and the player's
    // change from 70 to 68, which has to play. The hand list is empty on purpose: unlike the
    // filled list in the next test, it still takes effect.
    Dispatch(Batch({Envelope("ClearStageIngame", {{"isChapterClear", false}}),
                    Envelope("RefreshBuff", {{"triggerPlayerIndex", 1}}), battletest::ChangeHP(1, -3, 0, 13),
                    battletest::ChangeHP(0, -2, 68, 80),
                    Envelope("GetSkillCondition", {{"HandCardList", json::array()}}), battletest::SetMana(0)}));
    // Checked before any frame runs: the flag is set while the batch is dispatched, not when the
    // queued clear is played.
    EXPECT_TRUE(battle->IsClear());
    Run(80); // the hand flies to the used pile before the rest plays
    EXPECT_TRUE(battle->QueuedEvents().empty());
    EXPECT_NE(UIManager::Instance()->FindPopup<RewardListPopup>(), nullptr) << "the clear played";
    EXPECT_EQ(battle->Player()->_CurHP, 68) << "the player's hit points played";
    EXPECT_TRUE(battle->HandCards().empty()) << "an empty hand list flies the hand away";
    // No monster was left to die first, so the clear hid the hand before its flights could land.
    EXPECT_FALSE(battle->Hand()->Owner()->ActiveSelf());
    // The repository carries no sound files: the cards' sounds are logged as missing.
    log.CountErrors("audio clip 'FX_sound/");
}

TEST_F(Battle2Test, MonsterEventsStillPlayAfterTheClearWhileAMonsterViewRemains) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    // Same order as in the test above, but both monsters still stand. The buff event therefore
    // plays, while the filled hand list is dropped regardless of the monsters.
    Dispatch(Batch({Envelope("ClearStageIngame"),
                    Envelope("RefreshBuff", {{"buffMap", {{"Weak", {{"BuffId", "Weak"}, {"TurnCount", 1}}}}},
                                             {"targetPlayer", {{"_Index", 1}}},
                                             {"triggerPlayerIndex", 1}}),
                    Envelope("GetSkillCondition", {{"HandCardList", json::array({{{"InstanceId", 1}}})}})}));
    Run(60);
    EXPECT_EQ(battle->FindPlayerInfo(1)->_buffIconList.size(), 1u) << "the monster's buffs played";
    EXPECT_TRUE(battle->HandCards().empty()) << "a hand after the clear is dropped";
}

TEST_F(Battle2Test, SnackAlertAndBadgesArePlayedByTheLoop) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    // The player needs an entry with the same id, because the activation updates a buff that is
    // already held: its remaining turns go from 3 to 2.
    battle->Player()->_userInstanceBuffList = {Qorvel::UserInstanceBuffInfo{}};
    battle->Player()->_userInstanceBuffList[0].InstanceBuffId = "IB_1";
    battle->Player()->_userInstanceBuffList[0].RemainTurnCount = 3;
    Dispatch(Envelope("ChangeBadge", {{"TotalIngameBadge", 140}}));
    // The snack activation comes through the chapter run's relay, which queues it the same way.
    auto snack = std::make_shared<Qorvel::LocalResponse::NoticeInstanceBuffActive>();
    snack->InstanceBuffInfo = Qorvel::UserInstanceBuffInfo{};
    snack->InstanceBuffInfo->InstanceBuffId = "IB_1";
    snack->InstanceBuffInfo->RemainTurnCount = 2;
    battle->Enqueue(snack);
    // The stored total changes as soon as the event is played, while the bar's text needs about 64
    // more frames to count up to it. That is why the two are checked at different times.
    Run(4);
    EXPECT_EQ(ClientGlobalData::Instance()->InGameInfo->IngameBadge, 140);
    Run(70); // the bar counts up to the new total over a second
    EXPECT_EQ(hud->TextGold()->GetText(), "140");
    EXPECT_EQ(battle->Player()->_userInstanceBuffList[0].RemainTurnCount, 2);
}

TEST_F(Battle2Test, BadgesStayWithoutTheTopBar) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    // Without the HUD the event still leaves the queue, but the new total of 999 is not stored
    // either: the 120 from the start of the battle stays.
    UIManager::Instance()->CloseHud<Hud_Battle>();
    Run(20);
    Dispatch(Envelope("ChangeBadge", {{"TotalIngameBadge", 999}}));
    Run(4);
    EXPECT_TRUE(battle->QueuedEvents().empty());
    EXPECT_EQ(ClientGlobalData::Instance()->InGameInfo->IngameBadge, 120);
}

// ---- release

TEST_F(Battle2Test, ReleaseAllWaitsForTheDisappearClipThenReturnsEveryViewAndForgetsTheBattle) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    // One player view and two monster views are in use. The number is checked first so that the 0
    // at the end proves a return to the pools and not that nothing was ever taken.
    const int combatants = CombatantsInUse();
    ASSERT_EQ(combatants, 3);
    engine::RoutineHandle release = eng.StartRoutine(battle->ReleaseAll());
    Run(1);
    for (engine::Animator* button : {page->EnergyAnimator(), page->TurnEndAnimator(), page->CardDownAnimator()}) {
        EXPECT_TRUE(button->GetCurrentAnimatorStateInfo(0).IsName("Disappear")) << button->Owner()->Name();
    }
    // With the frame already run this makes one frame less than the clip's length, so the release
    // must still be waiting; the two frames after it carry it just past the end.
    Run(kClipFrames - 2);
    EXPECT_TRUE(release.IsRunning());
    EXPECT_EQ(Battle2::Instance(), battle) << "still set while the clip plays";
    Run(2);
    ASSERT_FALSE(release.IsRunning());
    EXPECT_EQ(Battle2::Instance(), nullptr);
    // The object outlives its release: only the static instance and the references to page and
    // combatants are gone, which is why the accessors can still be called here.
    EXPECT_TRUE(battle->Released());
    EXPECT_EQ(CombatantsInUse(), 0);
    for (engine::Text* counter : {page->TextDeckCount(), page->TextGraveCount(), page->TextVanishCount()}) {
        EXPECT_EQ(counter->GetText(), "0");
    }
    EXPECT_TRUE(battle->Enemies().empty());
    EXPECT_EQ(battle->Player(), nullptr);
    EXPECT_EQ(Battle2TestAccess::Page(*battle), nullptr);
}

TEST_F(Battle2Test, ASecondReleaseDoesNothing) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    engine::RoutineHandle first = eng.StartRoutine(battle->ReleaseAll());
    Run(kClipFrames + 1);
    ASSERT_FALSE(first.IsRunning());
    // Release writes "0" to the counters, so a "5" set after the first release shows whether the
    // second one touched the page again. The second routine must also end within StartRoutine,
    // without waiting for the clip.
    page->TextDeckCount()->SetText("5");
    engine::RoutineHandle second = eng.StartRoutine(battle->ReleaseAll());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(page->TextDeckCount()->GetText(), "5");
}

TEST_F(Battle2Test, AControllerDestroyedWithoutReleaseIsForgottenSoLateRepliesFindNone) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    const std::string mana = page->_textManaOn->GetText();
    // The test is only meaningful if the label does not already read "2", because that is the
    // number the late event would write.
    ASSERT_NE(mana, "2");
    // Destroyed directly, without ReleaseAll, as a check that destruction alone also clears the
    // static instance. The page stays alive, so its label can still be read afterwards.
    engine::Object::DestroyImmediate(battle->Owner());
    EXPECT_EQ(Battle2::Instance(), nullptr);
    // A running loop shows this within two frames; a late one reaches no controller and the page keeps its number.
    Dispatch(battletest::SetMana(2));
    Run(10);
    EXPECT_EQ(page->_textManaOn->GetText(), mana);
}

} // namespace
