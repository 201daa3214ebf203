/*
 * Checks the records that describe other players: the recorded run with its stage history, the
 * score and ranking lines, and the matching entry. Each document goes through a reader that must
 * accept it cleanly, then single fields are compared, and most are written back and compared with
 * the text they came from. Further tests pin the defaults that a sparse document leaves behind and
 * the position of a stage in the history list.
 */
#include "state/records/MultiplayUser.h"

#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"
#include "support/RecordChecks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testsupport::ReadsCleanly;

// A recorded player as the season-info reply carries it; the user id needs all 64 bits.
constexpr const char* PlayerJson = R"({
  "UserId": 9007199254740993,
  "Nickname": "러너",
  "CharacterId": 2,
  "CharacterSkinId": "skin_2_1",
  "PlayTime": 612,
  "IsClear": true,
  "PlayHistories": [
    {"ElapsedTime": 40.25, "Stage": 1, "StateType": 1},
    {"ElapsedTime": 85, "Stage": 2, "StateType": 1},
    {"ElapsedTime": 95.5, "Stage": 3, "StateType": 3}
  ],
  "waitTime": 1.5
})";

TEST(MultiplayUserTest, ReadsTheRecordedPlayerAndWritesTheSameKeysBack) {
    testsupport::LogCapture log;
    Qorvel::MultiplayUser user;
    ASSERT_TRUE(ReadsCleanly(PlayerJson, user));

    // 2^53 + 1, the first whole number that a double cannot hold; it would come back one lower.
    EXPECT_EQ(user.UserId, INT64_C(9007199254740993));
    EXPECT_EQ(user.Nickname, "러너");
    EXPECT_EQ(user.CharacterId, 2);
    EXPECT_EQ(user.CharacterSkinId, "skin_2_1");
    EXPECT_EQ(user.PlayTime, 612);
    EXPECT_TRUE(user.IsClear);
    ASSERT_EQ(user.PlayHistories.size(), 3u);
    // The fractions in the sample, such as 40.25 and 1.5, are exact in binary, so plain equality
    // works without a tolerance.
    EXPECT_EQ(user.PlayHistories[0].ElapsedTime, 40.25);
    EXPECT_EQ(user.PlayHistories[2].StateType, Define::HistoryStateType::GameOver);
    EXPECT_EQ(user.waitTime, 1.5f);

    // The sample writes one time as 85 without a fraction. nlohmann::json compares an integer and
    // a floating-point number by value, so 85 and 85.0 count as equal here.
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(user)), nlohmann::json::parse(PlayerJson));
}

TEST(MultiplayUserTest, ThirdHistoryEntryIsTheEndOfStageThree) {
    Qorvel::MultiplayUser user;
    ASSERT_TRUE(ReadsCleanly(PlayerJson, user));
    // Entry stage - 1 is the moment the stage ended; the list is used as received.
    const Qorvel::PlayHistory& step = user.PlayHistories.at(3 - 1);
    // Index 2 holds stage 3 because the history has one entry per stage, starting at stage 1. With
    // a shorter list, at() throws instead of reading past the end.
    EXPECT_EQ(step.Stage, 3);
    EXPECT_EQ(step.ElapsedTime, 95.5);
}

TEST(MultiplayUserTest, MissingKeysLeaveTheDefaults) {
    Qorvel::MultiplayUser user;
    ASSERT_TRUE(ReadsCleanly(R"({"Nickname": "a"})", user));
    EXPECT_EQ(user.UserId, 0);
    EXPECT_EQ(user.PlayTime, 0);
    EXPECT_FALSE(user.IsClear);
    EXPECT_TRUE(user.PlayHistories.empty());
    EXPECT_EQ(user.waitTime, 0.0f);

    Qorvel::PlayHistory step;
    ASSERT_TRUE(ReadsCleanly(R"({"Stage": 4})", step));
    // Without the key the state is None, so a step with no state cannot be taken for a cleared
    // stage or a game over.
    EXPECT_EQ(step.StateType, Define::HistoryStateType::None);
    EXPECT_EQ(step.ElapsedTime, 0.0);
}

// Covers the line records that hold no nested objects. Where the single fields are not checked,
// the comparison of the written text does the work: a Score of 90 that was lost on reading could
// not come back as 90.
TEST(MultiplayUserTest, ResultAndRankingLinesRoundTrip) {
    constexpr const char* scoresJson = R"([
      {"UserId": 4611686018427387904, "Rank": 1, "Nickname": "first", "CharacterId": 1, "Score": 1200},
      {"UserId": 7, "Rank": 2, "Nickname": "second", "CharacterId": 2, "Score": 800}
    ])";
    std::vector<Qorvel::MultiplayScore> scores;
    // The document is a bare array, so it is read straight into a vector with no record around it.
    ASSERT_TRUE(ReadsCleanly(scoresJson, scores));
    ASSERT_EQ(scores.size(), 2u);
    // This id is 2^62, far above what 32 bits can hold.
    EXPECT_EQ(scores[0].UserId, INT64_C(4611686018427387904));
    EXPECT_EQ(scores[1].Rank, 2);
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(scores)), nlohmann::json::parse(scoresJson));

    constexpr const char* rankingJson =
        R"({"UserId": 12, "Rank": 3, "Grade": 5, "GameScore": 4410, "Nickname": "me", "CharacterId": 2})";
    Qorvel::RankingEntry entry;
    ASSERT_TRUE(ReadsCleanly(rankingJson, entry));
    EXPECT_EQ(entry.Grade, 5);
    EXPECT_EQ(entry.GameScore, 4410);
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(entry)), nlohmann::json::parse(rankingJson));

    constexpr const char* matchingJson = R"({"Nickname": "m", "CharacterId": 1, "Grade": 2, "IsClear": false,
      "PlayTime": 30, "Stage": 4, "Score": 90})";
    Qorvel::MultiPlayMatching matching;
    ASSERT_TRUE(ReadsCleanly(matchingJson, matching));
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(matching)), nlohmann::json::parse(matchingJson));
}

} // namespace
