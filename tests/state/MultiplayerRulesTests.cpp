/*
 * Checks the rules behind multiplayer games on records built in memory, with no JSON involved. The
 * first group turns clear seconds per stage into a history and puts that history into a record for
 * the local player. The second applies a notice about one player to a friendly room, where the
 * room id decides whether anything happens and the user id decides between replacing and
 * appending. The last group covers the small record that holds an alert time with the stage of
 * each named player.
 */
#include "state/rules/MultiplayerRules.h"

#include "engine/record/OrderedMap.h"
#include "state/records/MultiPlayerRankInfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

namespace {

// The expected part of a history entry that differs between cases; the state is the same for all
// of them and is checked in the helper below.
struct Step {
    int Stage;
    double ElapsedTime;
};

void ExpectStageClears(const std::vector<Qorvel::PlayHistory>& histories, const std::vector<Step>& expected) {
    // Stops before the loop can index past a shorter list. A fatal assertion leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(histories.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the index to a failure message, since the lines below are the same for every entry.
        SCOPED_TRACE(i);
        EXPECT_EQ(histories[i].Stage, expected[i].Stage);
        EXPECT_EQ(histories[i].ElapsedTime, expected[i].ElapsedTime);
        EXPECT_EQ(histories[i].StateType, Define::HistoryStateType::StageClear);
    }
}

TEST(MultiplayerRulesTest, LocalHistoryHoldsOneStageClearPerClearedStage) {
    const std::map<int, int> stageClearSecs{{1, 40}, {2, 85}};
    ExpectStageClears(util::GetLocalPlayHistories(stageClearSecs), {{1, 40}, {2, 85}});
}

TEST(MultiplayerRulesTest, LocalHistoryIsInStageOrderWhateverTheMapsOrder) {
    // A map kept in message order can list a later stage first; entry i must still be stage i + 1.
    const engine::OrderedMap<int, int> stageClearSecs{{3, 120}, {1, 40}, {2, 85}};
    ExpectStageClears(util::GetLocalPlayHistories(stageClearSecs), {{1, 40}, {2, 85}, {3, 120}});
}

TEST(MultiplayerRulesTest, LocalHistoryOfNoClearedStageIsEmpty) {
    EXPECT_TRUE(util::GetLocalPlayHistories(std::map<int, int>{}).empty());
}

TEST(MultiplayerRulesTest, LocalPlayerNeverEndsItsRecordedRun) {
    Qorvel::MultiplayUser user = util::CreateLocalMultiplayUser(
        77, "me", 2, "skin_2_1", util::GetLocalPlayHistories(std::map<int, int>{{1, 40}}));
    EXPECT_EQ(user.UserId, 77);
    EXPECT_EQ(user.Nickname, "me");
    EXPECT_EQ(user.CharacterId, 2);
    EXPECT_EQ(user.CharacterSkinId, "skin_2_1");
    // The play time is the largest int, so no elapsed time counted in an int can go beyond it.
    EXPECT_EQ(user.PlayTime, std::numeric_limits<int>::max());
    EXPECT_EQ(user.PlayTime, 2147483647);
    EXPECT_FALSE(user.IsClear);
    EXPECT_EQ(user.waitTime, 0.0f);
    ASSERT_EQ(user.PlayHistories.size(), 1u);
}

// Only the id, which decides the match, and the stage, which shows whether the update arrived, are
// set.
Qorvel::FriendlyGameUser RoomPlayer(std::int64_t userId, int stage) {
    Qorvel::FriendlyGameUser user;
    user.UserId = userId;
    user.Stage = stage;
    return user;
}

TEST(MultiplayerRulesTest, RoomNoticeReplacesThePlayerWithTheSameUserIdInPlace) {
    Qorvel::FriendlyGameRoom room;
    room.RoomId = "room-1";
    room.Players = {RoomPlayer(1, 2), RoomPlayer(2, 3)};

    // User 1 is already at index 0, so the count stays 2, stage 2 becomes 5 and the neighbour
    // keeps its 3.
    EXPECT_TRUE(util::UpdateFriendlyGameUser(room, "room-1", RoomPlayer(1, 5)));
    ASSERT_EQ(room.Players.size(), 2u);
    EXPECT_EQ(room.Players[0].UserId, 1);
    EXPECT_EQ(room.Players[0].Stage, 5);
    EXPECT_EQ(room.Players[1].Stage, 3);
}

TEST(MultiplayerRulesTest, RoomNoticeOfANewPlayerAppendsIt) {
    Qorvel::FriendlyGameRoom room;
    room.RoomId = "room-1";
    room.Players = {RoomPlayer(1, 2)};

    // User 9 is not in the room yet, so it goes to the end, and the result is true just as for a
    // replacement.
    EXPECT_TRUE(util::UpdateFriendlyGameUser(room, "room-1", RoomPlayer(9, 1)));
    ASSERT_EQ(room.Players.size(), 2u);
    EXPECT_EQ(room.Players[1].UserId, 9);
}

TEST(MultiplayerRulesTest, RoomNoticeForAnotherRoomChangesNothing) {
    Qorvel::FriendlyGameRoom room;
    room.RoomId = "room-1";
    room.Players = {RoomPlayer(1, 2)};

    // Tried with a known and an unknown user, since the two would do different damage: user 1
    // would move from stage 2 to 7, and user 3 would make the list longer.
    EXPECT_FALSE(util::UpdateFriendlyGameUser(room, "room-2", RoomPlayer(1, 7)));
    EXPECT_FALSE(util::UpdateFriendlyGameUser(room, "room-2", RoomPlayer(3, 7)));
    ASSERT_EQ(room.Players.size(), 1u);
    EXPECT_EQ(room.Players[0].Stage, 2);
}

TEST(MultiplayerRulesTest, RankInfoStartsWithItsOnePlayer) {
    const Qorvel::MultiPlayerRankInfo info(95.5, "runner", 3);
    EXPECT_EQ(info.AlertTime, 95.5);
    ASSERT_EQ(info.PlayerStageLocation.size(), 1u);
    EXPECT_EQ(info.PlayerStageLocation.at("runner"), 3);
}

TEST(MultiplayerRulesTest, RankInfoKeepsTheOrderNamesWereAdded) {
    Qorvel::MultiPlayerRankInfo info(10.0, "zed", 2);
    info.PlayerStageLocation.insert_or_assign("amy", 3);
    info.PlayerStageLocation.insert_or_assign("zed", 4); // a new stage keeps the name's place
    // Copied into a vector so that the order itself is compared; a map sorted by name would put
    // "amy" first.
    std::vector<std::pair<std::string, int>> order(info.PlayerStageLocation.begin(), info.PlayerStageLocation.end());
    EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{{"zed", 4}, {"amy", 3}}));
}

} // namespace
