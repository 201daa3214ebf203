/*
 * Checks how the race service turns recorded play histories and the server clock into stages,
 * rankings, timed alerts and end records. The fixture writes straight into the shared
 * ClientGlobalData and MultiPlayManager instances, sets the clock to a chosen race second, calls
 * the service and compares its answer or its log. GetStage reads a racer's stage out of the
 * history, CompareUserRank orders two racers by stage and then by earlier clear time, and the rank
 * lists and alerts show those rules working together. SetUp leaves no race current, so a test that
 * needs one must call MakeCurrent first. The shared instances outlive a test, so TearDown has to
 * clear them.
 */
#include "game/multi/MultiPlayManager.h"

#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using History = Qorvel::PlayHistory;

// gtest builds the full test name from this, so the names within one suite must be unique.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return testsupport::ParamName(info.param.Name);
}
using Kind = Define::HistoryStateType;

// Only the distance from this second matters: elapsed time is the server clock minus the race's
// StartTime, so a clock at RaceStart + 90 means race second 90.
constexpr std::int64_t RaceStart = 1'800'000'000;
// Matched against a record's SlotIndex, not used as a position: SetUp's list holds one record at
// position 0, and slot 2 still finds it.
constexpr int Slot = 2;

// Each step is {seconds since the race start, stage}, kept in the order given; nothing sorts them,
// so a test can list a higher stage before a lower one. Entries are stage clears except the final
// one, which takes last: {{10, 1}, {25, 2}} with GameOver gives a clear of stage 1 at 10 s and a
// game over on stage 2 at 25 s.
Qorvel::MultiplayUser Racer(const char* name, int playTime, std::vector<std::pair<double, int>> steps,
                            Kind last = Kind::StageClear) {
    Qorvel::MultiplayUser user;
    user.Nickname = name;
    user.PlayTime = playTime;
    for (auto [at, stage] : steps) {
        user.PlayHistories.push_back(History{.ElapsedTime = at, .Stage = stage, .StateType = Kind::StageClear});
    }
    // Several tests pass a racer with no steps, and back() on an empty vector is undefined.
    if (!user.PlayHistories.empty()) {
        user.PlayHistories.back().StateType = last;
    }
    return user;
}

// The race service with a signed-in player "me" (character 3 in skin "S3"), a held run of game 77 and a slot record
// of that game whose race started at RaceStart; the server clock, the run, the profile and the records are put
// back after each test.
class MultiPlayManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clockBefore = TimeManager::GetCurrntUTCTime();
        state = ClientGlobalData::Instance();
        race = MultiPlayManager::Instance();
        // A fatal failure here makes gtest skip the test body, so the tests use state and race
        // without checking them again.
        ASSERT_TRUE(state && race);
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->UserId = 1001;
        profile->NickName = "me";
        profile->CurrentCharacterId = 3;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{.Level = 1, .Id = 3, .CurrentSkinId = "S3"}};
        state->UserInfo = profile;
        run = std::make_shared<Qorvel::InGameInfo>();
        run->GameId = 77;
        // Six stages with the player on stage 3. The rank lists take the player's own stage from
        // this map, not from the clock.
        run->ChapterInfo = Map(6, 3);
        state->InGameInfo = run;
        game = std::make_shared<Qorvel::MultiplayGameInfo>();
        game->SlotIndex = Slot;
        game->InGameInfo.emplace();
        // Must equal the run's GameId: the service copies the run's map into a slot record only
        // when both belong to the same game.
        game->InGameInfo->GameId = 77;
        game->InGameInfo->StartTime = TimeManager::ToDateValue(RaceStart);
        // The list shares this record with the fixture, so a test may change game afterwards and
        // the service sees the change.
        race->MultiplayGameInfo = {game};
        AtRaceSecond(0);
    }

    // The service and the client state are shared instances, so a current race, cached end records
    // or a saved point left here would reach the next test.
    void TearDown() override {
        race->ResetMultiMode();
        race->MultiplayGameInfo.clear();
        race->SetIsChangePoint(false);
        race->beforePoint = race->beforeGrade = race->MultiplayRiftGrade = race->MultiplayRiftPoint = 0;
        state->InGameInfo.reset();
        state->UserInfo.reset();
        TimeManager::SetUTCStandard(clockBefore);
    }

    // Stage ids run from 1 to stages without gaps. The current id is stored as given and not
    // checked against the list.
    static Qorvel::ChapterInfo Map(int stages, int current) {
        Qorvel::ChapterInfo map;
        for (int i = 1; i <= stages; ++i) {
            Qorvel::UserStage stage;
            stage.Id = i;
            map.StageList.push_back(stage);
        }
        map.CurrentStageID = current;
        return map;
    }
    // Moves the server clock, from which the service works out how far the race has gone. Nothing
    // is recomputed here; the next call to the service sees the new second.
    static void AtRaceSecond(std::int64_t second) { TimeManager::SetUTCStandard(RaceStart + second); }
    // The stage-first CompareUserRank, the date form of GetStage, SortRankInfos, the end records
    // and the list by rank all work on this race and take no slot.
    void MakeCurrent() { race->CurrentMultiGameInfo = game; }

    // Counts add up over the whole test, so a later check includes the errors of earlier calls.
    // Declared before eng, it is constructed first and destroyed last.
    testsupport::LogCapture log;
    engine::Engine eng;
    ClientGlobalData* state = nullptr;
    MultiPlayManager* race = nullptr;
    std::shared_ptr<Qorvel::InGameInfo> run;
    std::shared_ptr<Qorvel::MultiplayGameInfo> game;
    std::int64_t clockBefore = 0;
};

// ---- GetStage

struct StageCase {
    const char* Name;
    double At;
    int Stage;
};

// The form of GetStage that takes seconds is static, so these cases need no service, clock or
// profile.
class GetStageTest : public ::testing::TestWithParam<StageCase> {};

// The stage comes from the first entry that ends strictly after the given second. At 39.5 that is
// the entry at 40, stage 1; at exactly 40 it is already the entry at 90, stage 2. With no later
// entry, as at 150 or 180, the last entry counts.
TEST_P(GetStageTest, GivesTheStageTheRacerPlaysAtThatSecond) {
    const Qorvel::MultiplayUser racer = Racer("a", 200, {{40, 1}, {90, 2}, {150, 3}});
    EXPECT_EQ(MultiPlayManager::GetStage(racer, GetParam().At), GetParam().Stage);
}

INSTANTIATE_TEST_SUITE_P(RaceSeconds, GetStageTest,
                         ::testing::Values(StageCase{"JustBeforeTheFirstEnd", 39.5, 1},
                                           StageCase{"AtTheFirstEndTheNextStage", 40, 2},
                                           StageCase{"AtTheLastEntryItsStage", 150, 3},
                                           StageCase{"BetweenTheLastEntryAndPlayTime", 180, 3},
                                           StageCase{"AfterPlayTimeTheHighest", 201, 3}),
                         CaseName<StageCase>);

// With nothing recorded both rules have no entry to read, and the answer falls back to stage 1
// rather than 0.
TEST(GetStageRule, AnEmptyHistoryIsTheFirstStage) {
    const Qorvel::MultiplayUser nobody = Racer("a", 0, {});
    EXPECT_EQ(MultiPlayManager::GetStage(nobody, 0.0), 1);
    EXPECT_EQ(MultiPlayManager::GetStage(nobody, 500.0), 1) << "past its PlayTime as well";
}

// The two rules differ only when the entries are out of stage order. At 101 s, past the PlayTime
// of 100, the maximum of 4 and 2 is taken; at 15 s the first entry ending later is the one at 20
// s, stage 2.
TEST(GetStageRule, PastPlayTimeTheHighestStageEvenWhenListedEarlier) {
    Qorvel::MultiplayUser racer = Racer("a", 100, {{10, 4}, {20, 2}});
    EXPECT_EQ(MultiPlayManager::GetStage(racer, 101.0), 4);
    EXPECT_EQ(MultiPlayManager::GetStage(racer, 15.0), 2) << "within PlayTime the first later entry";
}

// The date is turned into seconds since the current race's StartTime and then follows the same
// strict rule: second 90 is past the entry at 90 and gives stage 3, second 89 still gives stage 2.
TEST_F(MultiPlayManagerTest, GetStageAtADateCountsFromTheCurrentRaceStart) {
    MakeCurrent();
    const Qorvel::MultiplayUser racer = Racer("a", 200, {{40, 1}, {90, 2}, {150, 3}});
    EXPECT_EQ(race->GetStage(racer, TimeManager::ToDateValue(RaceStart + 90)), 3);
    EXPECT_EQ(race->GetStage(racer, TimeManager::ToDateValue(RaceStart + 89)), 2);
}

// ---- GetPlayer and GetPlayers

TEST_F(MultiPlayManagerTest, ThePlayerRacesWithTheRunsClearsAndNeverFinishes) {
    // Stage 2 is listed before stage 1, and the histories checked below must still come out in
    // stage order. The slot record holds another time for stage 1, 999 s, which must lose to the
    // run's 30 s.
    run->StageClearSecs = {{2, 80}, {1, 30}};
    game->InGameInfo->StageClearSecs = {{1, 999}};
    const Qorvel::MultiplayUser me = race->GetPlayer(Slot);
    EXPECT_EQ(me.UserId, state->UserId());
    EXPECT_EQ(me.Nickname, "me");
    EXPECT_EQ(me.CharacterId, 3);
    EXPECT_EQ(me.CharacterSkinId, "S3");
    // A player still racing has no final time. The largest int keeps GetStage from treating the
    // player as past PlayTime.
    EXPECT_EQ(me.PlayTime, std::numeric_limits<int>::max());
    EXPECT_FALSE(me.IsClear);
    ASSERT_EQ(me.PlayHistories.size(), 2u);
    EXPECT_EQ(me.PlayHistories[0].Stage, 1);
    EXPECT_EQ(me.PlayHistories[0].ElapsedTime, 30);
    EXPECT_EQ(me.PlayHistories[1].ElapsedTime, 80);
    EXPECT_EQ(me.PlayHistories[1].StateType, Kind::StageClear);
    // Far past any recorded end the rule of PlayTime never applies: the highest stage comes from the entries.
    EXPECT_EQ(MultiPlayManager::GetStage(me, 1e9), 2);
    EXPECT_EQ(MultiPlayManager::GetStage(me, 50), 2);
}

TEST_F(MultiPlayManagerTest, WithoutARunThePlayerTakesTheSlotsClears) {
    state->InGameInfo.reset();
    game->InGameInfo->StageClearSecs = {{1, 12}};
    const Qorvel::MultiplayUser me = race->GetPlayer(Slot);
    ASSERT_EQ(me.PlayHistories.size(), 1u);
    EXPECT_EQ(me.PlayHistories[0].ElapsedTime, 12);
}

// An empty list logs two errors, one for the list and one for the slot's summary. A list whose
// record has no InGameInfo logs only the second, which brings that count to 2.
TEST_F(MultiPlayManagerTest, AMissingListOrSlotSummaryIsLogged) {
    race->MultiplayGameInfo.clear();
    (void)race->GetPlayer(Slot);
    EXPECT_EQ(log.CountErrors("MultiplayGameInfo is null"), 1);
    EXPECT_EQ(log.CountErrors("MultiplayGameInfo(IngameInfoSimple) slot number 2 is null"), 1);
    race->MultiplayGameInfo = {game};
    game->InGameInfo.reset();
    const Qorvel::MultiplayUser me = race->GetPlayer(Slot);
    EXPECT_EQ(log.CountErrors("MultiplayGameInfo is null"), 1) << "the list is there now";
    EXPECT_EQ(log.CountErrors("slot number 2 is null"), 2);
    EXPECT_EQ(me.Nickname, "me") << "the player is still built";
}

// The opponents keep the order of the record, here b before a, and the player always comes last.
TEST_F(MultiPlayManagerTest, GetPlayersListsTheOpponentsThenThePlayer) {
    game->Players = {Racer("b", 10, {}), Racer("a", 10, {})};
    const std::vector<Qorvel::MultiplayUser> players = race->GetPlayers(Slot);
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0].Nickname, "b");
    EXPECT_EQ(players[1].Nickname, "a");
    EXPECT_EQ(players[2].Nickname, "me");
    // Another slot has no record: the player alone (logged as a missing summary).
    const std::vector<Qorvel::MultiplayUser> alone = race->GetPlayers(5);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].Nickname, "me");
    EXPECT_EQ(log.CountErrors("slot number 5 is null"), 1);
}

// ---- CompareUserRank

struct CompareCase {
    const char* Name;
    int StageA;
    int StageB;
    int Expected;
};

// Takes the service fixture as well as the case, because the racers are looked up by nickname in
// the slot's record.
class CompareUserRankTest : public MultiPlayManagerTest, public ::testing::WithParamInterface<CompareCase> {};

// "early" ended stage 2 at 50 s, "late" at 70 s; "short" has only its first entry.
TEST_P(CompareUserRankTest, OrdersByStageThenByTheEndOfTheStageBefore) {
    game->Players = {Racer("early", 999, {{10, 1}, {50, 2}, {90, 3}}), Racer("late", 999, {{5, 1}, {70, 2}}),
                     Racer("short", 999, {{8, 1}})};
    const CompareCase& c = GetParam();
    // Negative means the first racer ranks higher. For two racers on the same stage N the entry at
    // position N - 2 decides, the end of the stage before, and the smaller time wins. Stage 1 has
    // no such entry, so it is a tie.
    EXPECT_EQ(race->CompareUserRank({"early", c.StageA}, {"late", c.StageB}, Slot), c.Expected);
    // Swapping the arguments must flip the sign; a sort built on a comparison without this
    // property would have no defined order.
    EXPECT_EQ(race->CompareUserRank({"late", c.StageB}, {"early", c.StageA}, Slot), -c.Expected);
}

INSTANTIATE_TEST_SUITE_P(RankPairs, CompareUserRankTest,
                         ::testing::Values(CompareCase{"HigherStageFirst", 4, 2, -1},
                                           CompareCase{"LowerStageAfter", 1, 2, 1},
                                           CompareCase{"BothOnStageOneLevel", 1, 1, 0},
                                           // stage 2: the entry at position 0, 10 s against 5 s
                                           CompareCase{"StageTwoEarlierFirstStageEndWins", 2, 2, 1},
                                           // stage 3: the entry at position 1, 50 s against 70 s
                                           CompareCase{"StageThreeEarlierSecondStageEndWins", 3, 3, -1}),
                         CaseName<CompareCase>);

// Stage 3 needs the entry at position 1, which "short" lacks with its single entry. A missing
// entry loses to a present one, two missing ones tie, and an unknown nickname is treated as a
// racer with no entries, not as an error.
TEST_F(MultiPlayManagerTest, ARacerWithoutTheTieBreakEntryRanksAfterOneWithIt) {
    game->Players = {Racer("early", 999, {{10, 1}, {50, 2}}), Racer("short", 999, {{8, 1}}), Racer("shorter", 999, {})};
    EXPECT_EQ(race->CompareUserRank({"short", 3}, {"early", 3}, Slot), 1);
    EXPECT_EQ(race->CompareUserRank({"early", 3}, {"short", 3}, Slot), -1);
    EXPECT_EQ(race->CompareUserRank({"short", 3}, {"shorter", 3}, Slot), 0) << "neither has its entry";
    EXPECT_EQ(race->CompareUserRank({"nobody", 3}, {"early", 3}, Slot), 1) << "an unknown name has no entries";
}

// Racers are identified by nickname alone, so a second racer of the same name cannot be reached.
// With the second twin's 95 s against 30 s the result would be 1.
TEST_F(MultiPlayManagerTest, ARepeatedNicknameIsLookedUpAsItsFirstRacer) {
    game->Players = {Racer("twin", 999, {{10, 1}, {20, 2}}), Racer("twin", 999, {{90, 1}, {95, 2}}),
                     Racer("other", 999, {{15, 1}, {30, 2}})};
    EXPECT_EQ(race->CompareUserRank({"twin", 3}, {"other", 3}, Slot), -1) << "the first twin's 20 s, not 95 s";
}

TEST_F(MultiPlayManagerTest, TheStageFirstFormComparesInTheCurrentRaceSlot) {
    game->Players = {Racer("early", 999, {{10, 1}, {50, 2}}), Racer("late", 999, {{5, 1}, {70, 2}})};
    MakeCurrent();
    // The pair type is written out to choose the form that takes the stage first. Both racers on
    // stage 3 compare 70 s with 50 s, so "late" ranks after; on stage 4 it wins on the stage
    // alone.
    EXPECT_EQ(race->CompareUserRank(std::pair<int, std::string>{3, "late"}, {3, "early"}), 1);
    EXPECT_EQ(race->CompareUserRank(std::pair<int, std::string>{4, "late"}, {3, "early"}), -1);
}

// ---- the rank lists

TEST_F(MultiPlayManagerTest, RanksByNicknameTheOpponentsAtTheRaceSecondAndThePlayerOnTheRunsStage) {
    // At 100 s: "fast" is on 5, "slow" on 2, "mid" on 3 like the player, who ended stage 2 at 60 s against
    // mid's 80 s.
    game->Players = {Racer("slow", 999, {{70, 1}, {200, 2}}),
                     Racer("fast", 999, {{20, 1}, {40, 2}, {60, 3}, {80, 4}, {300, 5}}),
                     Racer("mid", 999, {{30, 1}, {80, 2}, {400, 3}})};
    run->StageClearSecs = {{1, 25}, {2, 60}};
    game->InGameInfo->StageClearSecs = run->StageClearSecs;
    AtRaceSecond(100);
    const std::map<std::string, int> ranks = race->GetCurrentRankList_Key_NickName(Slot);
    EXPECT_EQ(ranks, (std::map<std::string, int>{{"fast", 1}, {"me", 2}, {"mid", 3}, {"slow", 4}}));
    // SetUp gave the record no map, so this one can only have come from the run during the ranking
    // call.
    ASSERT_TRUE(game->InGameInfo->ChapterInfo.has_value()) << "the record follows the run's map";
    EXPECT_EQ(game->InGameInfo->ChapterInfo->CurrentStageID, 3);
}

// At 500 s "ahead" is past its entries and stays on its last stage, 4, ahead of the player on 3. A
// list read from slot 0 would contain "elsewhere" instead.
TEST_F(MultiPlayManagerTest, SlotMinusOneRanksTheCurrentRaceSlot) {
    game->Players = {Racer("ahead", 999, {{10, 1}, {20, 2}, {30, 3}, {40, 4}})};
    auto other = std::make_shared<Qorvel::MultiplayGameInfo>();
    other->SlotIndex = 0;
    other->InGameInfo.emplace();
    other->Players = {Racer("elsewhere", 999, {})};
    race->MultiplayGameInfo = {other, game};
    MakeCurrent();
    AtRaceSecond(500);
    EXPECT_EQ(race->GetCurrentRankList_Key_NickName(-1), (std::map<std::string, int>{{"ahead", 1}, {"me", 2}}));
    EXPECT_EQ(race->GetCurrentRankList_Key_NickName(0), (std::map<std::string, int>{{"ahead", 1}, {"me", 2}}))
        << "with a current race the argument is ignored";
}

TEST_F(MultiPlayManagerTest, AWatchedSlotKeepsItsOwnMapDuringARun) {
    auto watched = std::make_shared<Qorvel::MultiplayGameInfo>();
    watched->SlotIndex = 0;
    watched->InGameInfo.emplace();
    // With the run's map copied over, the player would be on stage 3 and level with "rival"
    // instead of ahead on stage 5.
    watched->InGameInfo->GameId = 5; // not the run's game
    watched->InGameInfo->StartTime = TimeManager::ToDateValue(RaceStart);
    watched->InGameInfo->ChapterInfo = Map(6, 5);
    watched->Players = {Racer("rival", 999, {{10, 1}, {20, 2}, {30, 3}})};
    race->MultiplayGameInfo = {watched};
    AtRaceSecond(1000);
    const std::map<std::string, int> ranks = race->GetCurrentRankList_Key_NickName(0);
    EXPECT_EQ(watched->InGameInfo->ChapterInfo->CurrentStageID, 5) << "the run's map is another game's";
    EXPECT_EQ(ranks, (std::map<std::string, int>{{"me", 1}, {"rival", 2}}));
}

// Unlike GetPlayers, which logs an error for a slot without a record, the rank list accepts it
// silently.
TEST_F(MultiPlayManagerTest, NoRecordForTheSlotRanksThePlayerAlone) {
    race->MultiplayGameInfo.clear();
    EXPECT_EQ(race->GetCurrentRankList_Key_NickName(4), (std::map<std::string, int>{{"me", 1}}));
    EXPECT_EQ(log.CountErrors(), 0);
}

// The sorted order is twin on stage 5, the player on 3, then the empty twin on 1. The map is keyed
// by nickname, so the third place must not overwrite the first.
TEST_F(MultiPlayManagerTest, ARepeatedNicknameKeepsItsFirstRank) {
    game->Players = {Racer("twin", 999, {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}}), Racer("twin", 999, {})};
    AtRaceSecond(100);
    EXPECT_EQ(race->GetCurrentRankList_Key_NickName(Slot), (std::map<std::string, int>{{"twin", 1}, {"me", 2}}));
}

TEST_F(MultiPlayManagerTest, RanksByRankOverTheCurrentRaceWithTheLiveStage) {
    game->Players = {Racer("slow", 999, {{70, 1}, {200, 2}}), Racer("fast", 999, {{20, 1}, {40, 2}, {300, 3}})};
    EXPECT_TRUE(race->GetCurrentRankList_Key_Rank().empty()) << "no current race";
    MakeCurrent();
    AtRaceSecond(100);
    // The same second is ranked twice with only the run's stage changed. The player moves from
    // first to last, which shows that the run is read on each call and no earlier list is reused.
    run->ChapterInfo->CurrentStageID = 4;
    EXPECT_EQ(race->GetCurrentRankList_Key_Rank(), (std::map<int, std::string>{{1, "me"}, {2, "fast"}, {3, "slow"}}));
    run->ChapterInfo->CurrentStageID = 1;
    EXPECT_EQ(race->GetCurrentRankList_Key_Rank(), (std::map<int, std::string>{{1, "fast"}, {2, "slow"}, {3, "me"}}));
}

// ---- SortRankInfos

std::vector<std::pair<std::string, int>> Names(const Qorvel::MultiPlayerRankInfo& info) {
    return {info.PlayerStageLocation.begin(), info.PlayerStageLocation.end()};
}

// No value means there is no race to report on; a race without alerts gives an empty list instead.
TEST_F(MultiPlayManagerTest, SortRankInfosIsNullWithoutACurrentRace) {
    EXPECT_FALSE(race->SortRankInfos().has_value());
}

TEST_F(MultiPlayManagerTest, SortRankInfosGivesTheFutureAlertsAndTheLatestPastOne) {
    // a: stages end at 10 (1), 30 (2), 60 (3); b: 20 (1), 30 (2), 90 (3). Alerts at 30 (both), 60 and 90.
    game->Players = {Racer("a", 999, {{10, 1}, {30, 2}, {60, 3}}), Racer("b", 999, {{20, 1}, {30, 2}, {90, 3}})};
    MakeCurrent();
    AtRaceSecond(0);
    std::optional<std::vector<Qorvel::MultiPlayerRankInfo>> all = race->SortRankInfos();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 3u) << "stage 1 entries make no alert";
    EXPECT_EQ((*all)[0].AlertTime, 30);
    EXPECT_EQ(Names((*all)[0]), (std::vector<std::pair<std::string, int>>{{"a", 2}, {"b", 2}}))
        << "two opponents at one second share an alert, in opponent order";
    EXPECT_EQ((*all)[1].AlertTime, 60);
    // b was added by completion: at 60 s it plays stage 3 (its entry at 90 s).
    EXPECT_EQ(Names((*all)[1]), (std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 3}}));
    EXPECT_EQ((*all)[2].AlertTime, 90);
    // The racer whose entry made the alert comes first, here b. The others are filled in
    // afterwards with the stage GetStage gives them at that second.
    EXPECT_EQ(Names((*all)[2]), (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 3}}));

    AtRaceSecond(70);
    std::optional<std::vector<Qorvel::MultiPlayerRankInfo>> later = race->SortRankInfos();
    ASSERT_TRUE(later.has_value());
    // At 70 s the alert at 30 is dropped, while the one at 60 stays although it is past, because
    // it describes the standings until 90.
    ASSERT_EQ(later->size(), 2u);
    EXPECT_EQ((*later)[0].AlertTime, 60) << "the state in force now comes first";
    EXPECT_EQ((*later)[1].AlertTime, 90);

    AtRaceSecond(1000);
    std::optional<std::vector<Qorvel::MultiPlayerRankInfo>> past = race->SortRankInfos();
    ASSERT_TRUE(past.has_value());
    ASSERT_EQ(past->size(), 1u) << "all past: the latest alone";
    EXPECT_EQ((*past)[0].AlertTime, 90);
}

// One alert holds a racer once, so the second entry at 40 s replaces stage 2 with stage 3 rather
// than adding a line.
TEST_F(MultiPlayManagerTest, TwoEntriesOfOneRacerAtOneSecondKeepTheLaterStage) {
    game->Players = {Racer("a", 999, {{10, 1}, {40, 2}, {40, 3}})};
    MakeCurrent();
    std::optional<std::vector<Qorvel::MultiPlayerRankInfo>> alerts = race->SortRankInfos();
    ASSERT_TRUE(alerts.has_value());
    ASSERT_EQ(alerts->size(), 1u);
    EXPECT_EQ(Names((*alerts)[0]), (std::vector<std::pair<std::string, int>>{{"a", 3}}));
}

TEST_F(MultiPlayManagerTest, OnlyStageOneEntriesMakeNoAlert) {
    game->Players = {Racer("a", 999, {{10, 1}}), Racer("b", 999, {{12, 1}})};
    MakeCurrent();
    std::optional<std::vector<Qorvel::MultiPlayerRankInfo>> alerts = race->SortRankInfos();
    ASSERT_TRUE(alerts.has_value());
    EXPECT_TRUE(alerts->empty());
}

// ---- the end records

TEST_F(MultiPlayManagerTest, EndRecordsTakeTheFirstClearElseTheFirstGameOverElseNone) {
    Qorvel::MultiplayUser both = Racer("both", 999, {{10, 1}, {20, 2}});
    both.PlayHistories.push_back(History{.ElapsedTime = 30, .Stage = 3, .StateType = Kind::GameOver});
    both.PlayHistories.push_back(History{.ElapsedTime = 40, .Stage = 4, .StateType = Kind::ChapterClear});
    game->Players = {both, Racer("over", 999, {{10, 1}, {25, 2}}, Kind::GameOver), Racer("running", 999, {{10, 1}})};
    EXPECT_EQ(race->MultiEnemyClearDataList(), nullptr) << "no current race";
    MakeCurrent();
    const std::vector<Qorvel::MultiEnemyClearData>* ends = race->MultiEnemyClearDataList();
    ASSERT_NE(ends, nullptr);
    ASSERT_EQ(ends->size(), 3u);
    EXPECT_EQ((*ends)[0].Nickname, "both");
    ASSERT_TRUE((*ends)[0].PlayHistory.has_value());
    EXPECT_EQ((*ends)[0].PlayHistory->ElapsedTime, 40) << "a clear wins over an earlier game over";
    ASSERT_TRUE((*ends)[1].PlayHistory.has_value());
    EXPECT_EQ((*ends)[1].PlayHistory->StateType, Kind::GameOver);
    EXPECT_EQ((*ends)[2].Nickname, "running");
    EXPECT_FALSE((*ends)[2].PlayHistory.has_value());
}

TEST_F(MultiPlayManagerTest, EndRecordsAreKeptUntilTheResetOrTheSetter) {
    game->Players = {Racer("a", 999, {{10, 1}}, Kind::GameOver)};
    MakeCurrent();
    ASSERT_EQ(race->MultiEnemyClearDataList()->size(), 1u);
    // The list is built on the first call and then kept, so an opponent added afterwards does not
    // appear until a reset.
    game->Players.push_back(Racer("b", 999, {}));
    EXPECT_EQ(race->MultiEnemyClearDataList()->size(), 1u) << "cached";
    race->SetMultiEnemyClearDataList(std::vector<Qorvel::MultiEnemyClearData>{{"x", std::nullopt}, {"y", {}}});
    EXPECT_EQ(race->MultiEnemyClearDataList()->size(), 2u) << "the setter replaces it";
    race->ResetMultiMode();
    EXPECT_EQ(race->MultiEnemyClearDataList(), nullptr);
    // The reset also dropped the current race, and without one the call above returned null.
    MakeCurrent();
    EXPECT_EQ(race->MultiEnemyClearDataList()->size(), 2u) << "rebuilt from both opponents after the reset";
    EXPECT_EQ(race->MatchingMultiModeSlotIndex, -1);
}

// ---- the fields

TEST_F(MultiPlayManagerTest, SettingChangePointTrueKeepsThePointAndGradeBefore) {
    race->MultiplayRiftGrade = 2;
    race->MultiplayRiftPoint = 4;
    race->SetIsChangePoint(true);
    EXPECT_TRUE(race->isChangePoint());
    race->MultiplayRiftGrade = 3;
    race->MultiplayRiftPoint = 0;
    race->SetIsChangePoint(false);
    EXPECT_FALSE(race->isChangePoint());
    EXPECT_EQ(race->beforeGrade, 2) << "false copies nothing";
    EXPECT_EQ(race->beforePoint, 4);
}

} // namespace
