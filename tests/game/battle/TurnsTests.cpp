// The turn cycle, monster events and the battle's ends, played frame by frame through the event loop: banners
// once per phase, energy and drags around the turns, attack holds and marks, hit points after the clear, the
// stage clear with its badge claim and reward list, the chapter clear with the boss's drops, and the game over
// whichever of the bar and the message comes first.

#include "TurnTestWorld.h"

#include "game/battle/BattleDefine.h"
#include "game/battle/views/BattleDropItem.h"
#include "game/battle/views/BattlePopups.h"
#include "game/battle/views/IcoBuff.h"
#include "game/run/RewardListPopup.h"
#include "game/run/RunResultPopups.h"
#include "net/messages/ChapterRunMessages.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// The score items a result popup was set up with, summed (its total text counts up while it presents).
int ScoreTotal(const std::vector<int>& scores) { return std::accumulate(scores.begin(), scores.end(), 0); }

using battletest::Batch;
using battletest::BattleWorld;
using battletest::json;
using battletest::Unit;
namespace bt = battletest;

// The waits in this fixture treat the loop as at rest only when the event queue is empty and no
// event is playing. Either sign alone can hold while an event is still being acted out.
class TurnsTest : public BattleWorld {
protected:
    // A battle started, its first player turn shown, the loop idle.
    void StartFirstTurn(const json& data = BattleData()) {
        StartDirect(data);
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on to its
        // next line. A failure reported here therefore explains the failures that follow it.
        ASSERT_TRUE(RunUntilLoop());
        // Index 0 is the player; the other numbers are turn 1 and 3 energy. Tests that look for
        // "3" later rely on this start.
        Dispatch(Batch({bt::GiveTurn(0, 1, 3)}));
        ASSERT_TRUE(Idle());
    }
    // The limit is counted in frames. Judged by the times noted beside the runs below (8 frames
    // for 0.125 s), 600 frames are a little over 9 seconds and the 2000 passed by slower tests
    // about 31.
    bool Idle(int frames = 600) {
        return testsupport::RunUntil([this] { return battle->QueuedEvents().empty() && LoopIdle(); }, frames,
                                     scenetest::kStep);
    }
    // The loop waits for the next event (its pause after the last one has passed).
    bool LoopIdle() const { return !battle->EventPlaying(); }
    // Both sides' turns use the same banner clip, so this tells only that some turn is being
    // announced.
    bool TurnBannerPlaying() const {
        return battle->Notice()->_animation->IsPlaying(std::string(BattleNotice::turnStartAniName));
    }
    // The colour of the turn text tells the sides apart, red being the monsters' banner. It means
    // something only while a banner plays or has just started.
    bool EnemyBanner() const { return battle->Notice()->TextTurn->GetColor() == BattleNotice::ColorR; }
    // Counts the turn banners that start while frames run until the queue is empty and the loop rests.
    int CountBanners(int maxFrames, int* enemyBanners = nullptr) {
        // Counts rising edges, not frames. A frame sequence of off, on, on, off, on gives 2, while
        // two banners with no frame off between them would count as one.
        int started = 0;
        // Starting from the present state keeps a banner already on screen from being counted as a
        // new one.
        bool was = TurnBannerPlaying();
        // The banner must have ended as well as the loop: otherwise the count could stop with the
        // last banner still on screen.
        for (int i = 0; i < maxFrames && !(battle->QueuedEvents().empty() && LoopIdle() && !TurnBannerPlaying()); ++i) {
            Run(1);
            const bool now = TurnBannerPlaying();
            if (now && !was) {
                ++started;
                // The colour is read on the very frame the banner starts, so each one is credited
                // to its own side. The caller's counter is added to and not reset, so it must
                // start at zero.
                if (enemyBanners && EnemyBanner()) {
                    ++*enemyBanners;
                }
            }
            was = now;
        }
        return started;
    }
};

// ---- turns

TEST_F(TurnsTest, OneEnemyBannerForTwoMonstersAndThePlayersStateOnlyAfterItsBanner) {
    StartFirstTurn();
    EXPECT_EQ(battle->State(), Battle2::BattleState::PLAYER_TURN);
    EXPECT_TRUE(battle->IsMyTurn());
    // A card marked as used gives the test something to see cleared. With an empty list, the check
    // that it survives until the banner has passed would prove nothing.
    Battle2TestAccess::SetUsedThisTurn(*battle, {4});
    // Two monsters take their turns in one batch. The second GiveTurn must not announce the
    // monsters again, so the two turns give a count of 1.
    Dispatch(Batch({bt::TurnEnd(0), bt::GiveTurn(1, 1), bt::TurnEnd(1), bt::GiveTurn(2, 1), bt::TurnEnd(2)}));
    int enemy = 0;
    EXPECT_EQ(CountBanners(2000, &enemy), 1);
    EXPECT_EQ(enemy, 1);
    EXPECT_FALSE(battle->IsMyTurn());
    EXPECT_EQ(battle->State(), Battle2::BattleState::ENEMY_TURN);

    Dispatch(Batch({bt::GiveTurn(0, 2, 4)}));
    // Stops on the first frame with the player's banner on screen. This is the only window in
    // which the turn number has already changed to 2 while energy, the turn-end toggle and the
    // used cards still hold their old values.
    ASSERT_TRUE(testsupport::RunUntil([this] { return TurnBannerPlaying(); }, 200, scenetest::kStep));
    EXPECT_EQ(page->_textManaOn->GetText(), "0") << "energy waits for the banner";
    EXPECT_FALSE(battle->TurnEndToggle().IsOn());
    EXPECT_EQ(battle->UsedThisTurn(), std::vector<int>{4});
    EXPECT_EQ(page->_turnTextOn->GetText(), "2") << "the turn number at once";
    ASSERT_TRUE(Idle());
    // Only once the loop has rested are the 4 energy of this GiveTurn shown, the toggle switched
    // on and the used cards forgotten.
    EXPECT_EQ(page->_textManaOn->GetText(), "4");
    EXPECT_TRUE(battle->TurnEndToggle().IsOn());
    EXPECT_TRUE(battle->UsedThisTurn().empty());
    EXPECT_FALSE(battle->IsEnemyTurn());
}

TEST_F(TurnsTest, ThePlayersTurnEndTakesTheEnergyAndBlocksDragsUntilThePlayersNextTurn) {
    StartFirstTurn();
    // The block is set by hand so that its lifting can be put down to the monster's GiveTurn
    // below.
    battle->Hand()->_endTurnBlock = true;
    Dispatch(Batch({bt::TurnEnd(0)}));
    // Waits for the state itself and not for an idle loop, because the effects of TurnEnd are to
    // be seen before any GiveTurn arrives.
    ASSERT_TRUE(testsupport::RunUntil([this] { return battle->IsEnemyTurn(); }, 100, scenetest::kStep));
    EXPECT_EQ(page->_textManaOn->GetText(), "0");
    EXPECT_FALSE(battle->TurnEndToggle().IsOn());
    Dispatch(Batch({bt::GiveTurn(1, 1)}));
    ASSERT_TRUE(Idle(2000));
    // Two separate blocks are at work here. The enemy-turn state outlasts a monster's GiveTurn and
    // ends with the player's, while the hand's own block falls at the first GiveTurn of either
    // side.
    EXPECT_TRUE(battle->IsEnemyTurn()) << "a monster's turn keeps the block";
    EXPECT_FALSE(battle->Hand()->_endTurnBlock) << "every GiveTurn lifts the end-of-turn block";
    Dispatch(Batch({bt::GiveTurn(0, 2)}));
    ASSERT_TRUE(Idle(2000));
    EXPECT_FALSE(battle->IsEnemyTurn());
}

TEST_F(TurnsTest, EndEnemyTurnAsksForTheNextTurnWithoutABody) {
    StartFirstTurn();
    // Starting the battle may already have asked for turns, so the test compares with the count
    // taken here and expects exactly one more.
    const std::size_t before = server.Requests("battle/give-turn").size();
    Dispatch(Batch({bt::EndEnemyTurn()}));
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/give-turn").size() == before + 1; }));
    EXPECT_TRUE(server.Requests("battle/give-turn").back().Body.empty());
}

TEST_F(TurnsTest, AReconnectRestoresCountersEnergyAndTurnEvenWhenTheAdvertFetchFails) {
    // The failing answer is put in place before the battle starts, so no advert request can be
    // served before it.
    server.Answer("ad/callback", testsupport::FakeGameServer::Status(500));
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    Dispatch(Batch({bt::Envelope(
        "ReconnectBattle", {{"mana", 2}, {"turnCount", 4}, {"deckCount", 5}, {"graveCount", 6}, {"vanishCount", 1}})}));
    // No GiveTurn is sent in this test. The player's turn, the energy, the turn number and the
    // pile counts below all come from the reconnect event.
    ASSERT_TRUE(Idle());
    Run(30);
    EXPECT_TRUE(battle->IsMyTurn());
    EXPECT_TRUE(battle->IsReconnectBattle());
    EXPECT_EQ(page->_textManaOn->GetText(), "2");
    EXPECT_EQ(page->_turnTextOn->GetText(), "4");
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), 5);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 6);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Vanish), 1);
    EXPECT_TRUE(battle->TurnEndToggle().IsOn());
    ASSERT_TRUE(Pump([&] { return server.Requests("ad/callback").size() == 1; }));
    EXPECT_EQ(server.Requests("ad/callback")[0].Method, "GET");
    // The request is recorded before its answer has been dealt with. These frames let the 500 come
    // back and both log lines be written before they are counted.
    PumpFrames(20);
    // The failed advert fetch is only logged: the queue's line and the battle's own.
    EXPECT_EQ(log.CountErrors("/ad/callback):"), 2);
    EXPECT_TRUE(log.HasError("ad/callback: Request Fail"));
}

// ---- monsters

TEST_F(TurnsTest, ANormalMonstersAttackHoldsTheLoopAFifthOfASecondAndASecondAttackPlaysNothing) {
    StartFirstTurn();
    // Ending the player's turn brings the energy to 0, which makes the SetMana queued behind each
    // attack easy to see.
    Dispatch(Batch({bt::TurnEnd(0)}));
    ASSERT_TRUE(Idle(2000));
    PlayerInfo* slime = battle->FindPlayerInfo(1);
    // SetMana serves as a probe: the energy text can change only when the loop has got past the
    // attack in front of it.
    Dispatch(Batch({bt::NormalAttack(1), bt::SetMana(2)}));
    Run(1);
    EXPECT_TRUE(battle->AttackMarked(1));
    // The clip is asked for only where it can exist. A monster without an animation, or one whose
    // animation lacks this clip, passes too.
    EXPECT_TRUE(slime->_animation == nullptr || slime->_animation->IsPlaying("common_monster_attack") ||
                !slime->_animation->GetClip("common_monster_attack"));
    // With the frame above, 13 frames or about 0.2 s have passed, and the energy is still 0.
    // Twelve more make about 0.39 s, by which time the hold must be over.
    Run(12); // 0.19 s
    EXPECT_EQ(page->_textManaOn->GetText(), "0") << "held for 0.3 s";
    Run(12);
    EXPECT_EQ(page->_textManaOn->GetText(), "2");
    // The mark left by the first attack is still set, so the loop reaches SetMana within 3 frames,
    // far less than the first attack's hold.
    Dispatch(Batch({bt::NormalAttack(1), bt::SetMana(1)}));
    Run(3);
    EXPECT_EQ(page->_textManaOn->GetText(), "1") << "a marked monster's attack plays nothing and holds nothing";
}

TEST_F(TurnsTest, AHitOnAMonsterAfterTheClearHidesTheHandAndHoldsTheLoopThroughItsDeath) {
    StartFirstTurn();
    // The battle has to count as cleared before the hit is played, since the hidden hand is the
    // result of a hit that finds it so.
    battle->MarkCleared();
    Dispatch(Batch({bt::Hit(1, -13, 0, 13, 0), bt::SetMana(2)}));
    Run(2);
    EXPECT_FALSE(battle->Hand()->Owner()->ActiveSelf());
    // After 22 frames the energy still shows the 3 of the first turn, so the SetMana behind the
    // hit has not been reached.
    Run(20);
    EXPECT_EQ(page->_textManaOn->GetText(), "3") << "the hit-point animation holds the loop";
    ASSERT_TRUE(Idle(2000));
    EXPECT_EQ(page->_textManaOn->GetText(), "2");
    EXPECT_EQ(battle->FindPlayerInfo(1), nullptr) << "the slime died before the loop went on";
}

TEST_F(TurnsTest, AMonsterTurnWithItsIntentionHiddenDoesNotHoldTheBattle) {
    StartFirstTurn();
    // A precondition: with the intention showing, the test would pass without touching the case it
    // is named for.
    ASSERT_FALSE(battle->FindPlayerInfo(1)->_goIntention->ActiveSelf());
    // If the loop waited for an intention that is not on screen, the SetMana would not be reached
    // and Idle would run out of frames.
    Dispatch(Batch({bt::GiveTurn(1, 1), bt::SetMana(1)}));
    ASSERT_TRUE(Idle(600));
    EXPECT_EQ(page->_textManaOn->GetText(), "1");
}

TEST_F(TurnsTest, IntentionsAndBuffsOfMonstersFollowTheirEvents) {
    StartFirstTurn();
    // The number 7 is what the intention shows. The buff list carries one entry, hence one icon.
    Dispatch(Batch({bt::NoticeEnemyBehaviour(2, "공격", 7), bt::RefreshBuff(2, {{"Weak", 2}})}));
    ASSERT_TRUE(Idle(2000));
    PlayerInfo* wolf = battle->FindPlayerInfo(2);
    EXPECT_TRUE(wolf->_goIntention->ActiveSelf());
    EXPECT_EQ(wolf->_intentionText->GetText(), "7");
    ASSERT_EQ(wolf->_buffIconList.size(), 1u);
    EXPECT_FALSE(wolf->_isChangeBuff) << "acknowledged after the update";
}

TEST_F(TurnsTest, ASummonBeyondTheSlotsStandsInItsPivotAndOneWithoutEitherIsSkipped) {
    StartFirstTurn();
    // The first two numbers are the unit's index and its pivot. Index 5 lies beyond the slots but
    // pivot 3 exists, so the monster is placed there; for 6 and 7 neither names a slot.
    json summon = Unit(5, 3, Slime, 9, 9);
    json lost = Unit(6, 7, Slime, 9, 9);
    // Both summons travel in one batch, and the loop must come to rest after the one that is
    // skipped.
    Dispatch(Batch({bt::Envelope("MusterMonster", {{"musterMonster", summon}, {"triggerPlayerIndex", 1}}),
                    bt::Envelope("MusterMonster", {{"musterMonster", lost}, {"triggerPlayerIndex", 1}})}));
    ASSERT_TRUE(Idle(2000));
    PlayerInfo* summoned = battle->FindPlayerInfo(5);
    ASSERT_NE(summoned, nullptr);
    EXPECT_TRUE(summoned->Owner()->IsChildOf(battle->MonsterAnchor(3)));
    EXPECT_EQ(battle->FindPlayerInfo(6), nullptr);
    EXPECT_TRUE(log.HasWarning("MusterMonster: index 6 and pivot 7 name no slot"));
    // Index 5 was not among the monsters the battle began with, so the store of marks has to make
    // room for it.
    battle->SetAttackMark(5);
    EXPECT_TRUE(battle->AttackMarked(5)) << "marks grow with the indices";
}

TEST_F(TurnsTest, AReplacementTakesTheSlotOfItsKey) {
    StartFirstTurn();
    // The key "2" names the monster that leaves; the newcomer brings its own index 4. Afterwards
    // the battle knows 4 and no longer 2, and the number of enemies stays at two.
    Dispatch(Batch({bt::Envelope("ReplaceMonster", {{"MonsterSetMap", {{"2", Unit(4, 2, Slime, 11, 11)}}}})}));
    ASSERT_TRUE(Idle(2000));
    EXPECT_EQ(battle->FindPlayerInfo(2), nullptr);
    PlayerInfo* replaced = battle->FindPlayerInfo(4);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->_pivot, 2);
    EXPECT_EQ(battle->Enemies().size(), 2u);
}

// ---- the stage clear

TEST_F(TurnsTest, AWonStageClaimsItsBadgesOnceAndOpensTheRewardListAfterTheDeaths) {
    StartFirstTurn();
    Dispatch(Batch(
        {bt::UseSkillCard(1, 2, true), bt::Hit(1, -13, 0, 13, 0), bt::Hit(2, -20, 0, 20, 0), bt::ClearStageIngame()}));
    // The battle counts as cleared as soon as the batch has been dispatched, while the reward list
    // is waited for below.
    ASSERT_TRUE(battle->IsClear());
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(Pump([&] { return ui->FindPopup<RewardListPopup>() != nullptr; }));
    EXPECT_TRUE(battle->Enemies().empty());
    EXPECT_TRUE(ui->FindPopup<RewardListPopup>()->Rows().empty()) << "the stage offered no reward row";
    EXPECT_EQ(ClientGlobalData::Instance()->InGameInfo->ChapterInfo->CurrentStageID, 3);
    EXPECT_EQ(ClientGlobalData::Instance()->InGameInfo->StageClearSecs.at(2), 41);
    EXPECT_FALSE(battle->Hand()->Owner()->ActiveSelf());
    // Letting all traffic finish gives a second badge claim the chance to turn up, so the count of
    // 1 means once and not merely once so far.
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(server.Requests("ingame/reward-badge").size(), 1u);
    EXPECT_EQ(server.Requests("ingame/reward-badge")[0].Json, (json{{"Id", "Qorvel.RewardBadge"}}));
}

TEST_F(TurnsTest, AStageThatClearsTheChapterClaimsNothingAndOpensNoRewardList) {
    StartFirstTurn();
    // The flag marks the stage as the one that ends the chapter. The two hits are the same as in
    // the ordinary stage clear, so the flag accounts for the different ending.
    Dispatch(Batch({bt::Hit(1, -13, 0, 13, 0), bt::Hit(2, -20, 0, 20, 0), bt::ClearStageIngame(true)}));
    ASSERT_TRUE(Pump([&] { return battle->Enemies().empty() && battle->QueuedEvents().empty(); }));
    // The test looks for things that must not happen, so it runs on after the last death; a late
    // popup or claim would still be caught.
    PumpFrames(30);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(UIManager::Instance()->FindPopup<RewardListPopup>(), nullptr);
    EXPECT_TRUE(server.Requests("ingame/reward-badge").empty());
}

// ---- the chapter clear

class ChapterClearTest : public TurnsTest {
protected:
    // Leaves the battle with the boss's 30 hit points gone and its index remembered, which is the
    // state a chapter clear starts from.
    void BossDown() {
        StartFirstTurn(BattleData("보스전투", {Unit(1, 2, "slime_king", 30, 30)}));
        Dispatch(Batch({bt::Hit(1, -30, 0, 30, 0)}));
        ASSERT_TRUE(Pump([&] { return battle->BossIndex() == 1; }));
    }
    void Clear(const std::vector<json>& rewards) {
        // The message is read from JSON like a server reply, then put straight into the battle's
        // queue without passing through a batch.
        Qorvel::LocalResponse::ClearChapter message;
        ASSERT_TRUE(engine::ReadJson(bt::ClearChapter(rewards).dump(), message));
        battle->Enqueue(std::make_shared<Qorvel::LocalResponse::ClearChapter>(message));
    }
    BattleDropItem* Drop() const {
        engine::SceneObject* slot = battle->MonsterAnchor(1);
        auto drops = slot->GetComponentsInChildren<BattleDropItem>(false);
        // Null means that no drop hangs under the anchor at this moment, which lets callers poll
        // it from frame to frame.
        return drops.empty() ? nullptr : drops.front();
    }
};

TEST_F(ChapterClearTest, TheBossDropsItsRewardsInDistinctSlotsThenTheChapterClearOpens) {
    BossDown();
    // Four stacks make two drops: the gold of 100 and 20 merges into one, the gem is the other,
    // and the experience is left out.
    Clear({bt::Stack("골드", "0", 100), bt::Stack("유저경험치", "0", 50), bt::Stack("마법보석", "gem_1", 1),
           bt::Stack("골드", "0", 20)});
    BattleDropItem* drop = nullptr;
    // The condition stores what it finds, so the drop is looked at on the pass in which it first
    // appears.
    ASSERT_TRUE(Pump([&] { return (drop = Drop()) != nullptr; }));
    ASSERT_EQ(drop->randSelectList.size(), 2u) << "experience is no drop; like stacks merge";
    EXPECT_NE(drop->randSelectList[0], drop->randSelectList[1]);
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(Pump([&] { return ui->FindPopup<DungeonClearPopup>() != nullptr; }));
    EXPECT_EQ(battle->FindPlayerInfo(1), nullptr);
    EXPECT_EQ(ui->FindHud<Hud_Battle>(), nullptr) << "the top bar closed";
    EXPECT_EQ(ClientGlobalData::Instance()->UserInfo->State, Define::UserState::IsLobby);
    EXPECT_EQ(ScoreTotal(ui->FindPopup<DungeonClearPopup>()->ScoreInfo), 10);
}

TEST_F(ChapterClearTest, ExperienceOnlyShowsNoDropAndGoesStraightToTheDestroyClip) {
    BossDown();
    Clear({bt::Stack("유저경험치", "0", 50), bt::Stack("시즌경험치", "0", 5), bt::Stack("배틀패스경험치", "0", 5)});
    UIManager* ui = UIManager::Instance();
    bool dropSeen = false;
    ASSERT_TRUE(Pump([&] {
        // The flag is kept across passes because a drop could appear and be gone again before the
        // popup opens; a single look at the end would miss it.
        dropSeen = dropSeen || Drop() != nullptr;
        return ui->FindPopup<DungeonClearPopup>() != nullptr;
    }));
    EXPECT_FALSE(dropSeen);
}

TEST_F(ChapterClearTest, MoreThanTenStacksShowTheirFirstTenInDistinctSlotsOneEvery012Seconds) {
    StartFirstTurn();
    // The drop view is taken straight from its pool, so its slots and timing can be tested without
    // a boss or a chapter clear.
    engine::Ref<engine::SceneObject> copy =
        GlobalPoolManager::Get()->Acquire(BattleDefine::BattleDropItem, battle->MonsterAnchor(2));
    ASSERT_TRUE(copy);
    copy->SetActive(true);
    auto* drop = copy->GetComponent<BattleDropItem>();
    // Twelve stacks of the same item give ten slots, so Setup cuts the list at ten and does not
    // merge; like stacks must be merged before they get here.
    std::vector<Qorvel::ItemForm> stacks(12);
    for (int i = 0; i < 12; ++i) {
        stacks[static_cast<std::size_t>(i)].itemType = Define::ITEM_TYPE::ITEM_TYPE_GOLD;
        stacks[static_cast<std::size_t>(i)].itemId = "0";
        stacks[static_cast<std::size_t>(i)].itemValue = i + 1;
    }
    // A fixed seed makes the choice of slots the same on every run.
    std::mt19937 seeded(7);
    drop->Setup(stacks, seeded);
    ASSERT_EQ(drop->randSelectList.size(), 10u);
    std::vector<int> sorted = drop->randSelectList;
    std::sort(sorted.begin(), sorted.end());
    // Equal neighbours in the sorted copy would mean a slot chosen twice. Without sorting, repeats
    // that stand apart would go unnoticed.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "distinct slots";
    auto shown = [drop] {
        return std::count_if(drop->_goDropItem.begin(), drop->_goDropItem.end(),
                             [](engine::SceneObject* slot) { return slot->ActiveSelf(); });
    };
    EXPECT_EQ(shown(), 1) << "the first at once";
    Run(8); // 0.125 s
    EXPECT_EQ(shown(), 2);
    // The tenth slot is due after 9 steps of 0.12 s, 1.08 s in all. These frames bring the total
    // to 88, about 1.38 s.
    Run(80);
    EXPECT_EQ(shown(), 10);
}

// ---- the game over

class GameOverTest : public TurnsTest {
protected:
    static Qorvel::LocalResponse::GameOver Message(bool giveUp) {
        Qorvel::LocalResponse::GameOver message;
        message.GiveUp = giveUp;
        // The sum is 7, the total the retire test expects of the popup.
        message.ScoreInfo = {0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
        return message;
    }
    GameOverPopup* Popup() const { return UIManager::Instance()->FindPopup<GameOverPopup>(); }
};

TEST_F(GameOverTest, ARetireOpensThePopupAtOnce) {
    StartFirstTurn();
    // The call goes straight to the controller and no frame is run before the popup is looked for,
    // so it must open inside the call.
    battle->GameOver(Message(true));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(ScoreTotal(Popup()->ScoreInfo), 7);
    EXPECT_FALSE(battle->EventLoopRunning()) << "every routine of the controller stopped";
    EXPECT_EQ(UIManager::Instance()->FindHud<Hud_Battle>(), nullptr);
}

TEST_F(GameOverTest, AGameOverKeptBeforeTheDeathShowsWhenTheBarEmpties) {
    StartFirstTurn();
    // Keeping the message only stores it. The ten frames that follow show that time alone does not
    // open the popup.
    battle->KeepGameOver(Message(false));
    Run(10);
    EXPECT_EQ(Popup(), nullptr) << "kept until the bar is empty";
    // The hit on index 0, the player, brings the bar to 0, and that is what releases the kept
    // message.
    Dispatch(Batch({bt::Hit(0, -70, 0, 80, 1)}));
    ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
}

TEST_F(GameOverTest, AGameOverArrivingAfterTheDeathStillShows) {
    StartFirstTurn();
    Dispatch(Batch({bt::Hit(0, -70, 0, 80, 1)}));
    // This is the opposite order: the player is already down and no message has come, so nothing
    // is shown yet.
    ASSERT_TRUE(Pump([&] { return battle->IsPlayerDown(); }));
    EXPECT_EQ(Popup(), nullptr);
    battle->KeepGameOver(Message(false));
    Run(2);
    ASSERT_NE(Popup(), nullptr) << "played as soon as it is kept";
    // The popup must carry the message that was kept, here one that is not a retire.
    EXPECT_EQ(Popup()->Reply()->GiveUp, false);
}

} // namespace
