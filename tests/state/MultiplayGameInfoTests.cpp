/*
 * Checks the slot game record, with its run summary and list of other players, in both directions
 * through JSON, and the rule that derives the local player's stage history from it. One sample
 * document feeds the round trip and the history test. The history rule takes two optional sources,
 * the live run and the slot summary, and the last test goes through which of them is used.
 */
#include "state/records/MultiplayGameInfo.h"

#include "engine/record/RecordJson.h"
#include "state/rules/MultiplayerRules.h"
#include "support/LogCapture.h"
#include "support/RecordChecks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace {

using testsupport::ReadsCleanly;

// A slot game of the season-info reply with every key the client writes back.
constexpr const char* SlotGameJson = R"({
  "UserId": 8589934592,
  "SlotIndex": 2,
  "GameId": 9007199254740993,
  "InGameInfo": {
    "UserId": 8589934592,
    "GameId": 9007199254740993,
    "GameType": 2,
    "GameStateType": 2,
    "ClearType": 0,
    "StartTime": "2026-12-26T12:00:00",
    "EndTime": "2026-12-27T12:00:00",
    "ClearTimeSec": 0,
    "StageClearSecs": {"2": 85, "1": 40},
    "TotalScore": 310,
    "CurrentStage": 3,
    "ChapterInfo": null,
    "Character": {"Level": 4, "Id": 2, "CurrentSkinId": "skin_2_1"},
    "SeasonId": 5,
    "SeasonGrade": 1,
    "SeasonExp": 20
  },
  "Players": [
    {"UserId": 31, "Nickname": "rival", "CharacterId": 1, "CharacterSkinId": "skin_1_1", "PlayTime": 300,
     "IsClear": false, "PlayHistories": [{"ElapsedTime": 50.5, "Stage": 1, "StateType": 1}], "waitTime": 0}
  ]
})";

TEST(MultiplayGameInfoTest, ReadsTheSlotGameAndWritesTheSameKeysBack) {
    testsupport::LogCapture log;
    Qorvel::MultiplayGameInfo game;
    ASSERT_TRUE(ReadsCleanly(SlotGameJson, game));

    // 8589934592 is 2^33, whose low 32 bits are all zero, so a truncated id would show up as 0.
    EXPECT_EQ(game.UserId, INT64_C(8589934592));
    EXPECT_EQ(game.SlotIndex, 2);
    EXPECT_EQ(game.GameId, INT64_C(9007199254740993));
    ASSERT_TRUE(game.InGameInfo.has_value());
    EXPECT_EQ(game.InGameInfo->GameStateType, Define::GameStateType::Playing);
    EXPECT_EQ(game.InGameInfo->StartTime, *engine::DateTime::FromParts(2026, 12, 26, 12, 0, 0));
    EXPECT_EQ(game.InGameInfo->SeasonId, 5);
    ASSERT_EQ(game.Players.size(), 1u);
    EXPECT_EQ(game.Players[0].Nickname, "rival");

    // The comparison ignores key order, so the sample's clear seconds, listed with stage 2 first,
    // say nothing here about the order in which they are written.
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(game)), nlohmann::json::parse(SlotGameJson));
}

TEST(MultiplayGameInfoTest, SlotGameWithoutPlayersOrSummaryKeepsTheDefaults) {
    Qorvel::MultiplayGameInfo game;
    ASSERT_TRUE(ReadsCleanly(R"({"SlotIndex": 1, "GameId": 3})", game));
    EXPECT_TRUE(game.Players.empty());
    EXPECT_FALSE(game.InGameInfo.has_value());

    // Reads into the same record again, this time with the keys present as null: both null and a
    // missing key must leave an empty list and no summary.
    ASSERT_TRUE(ReadsCleanly(R"({"SlotIndex": 1, "InGameInfo": null, "Players": null})", game));
    EXPECT_TRUE(game.Players.empty());
    EXPECT_FALSE(game.InGameInfo.has_value());
}

TEST(MultiplayGameInfoTest, LocalHistoryComesFromTheRunOrElseTheSlotSummary) {
    Qorvel::MultiplayGameInfo game;
    ASSERT_TRUE(ReadsCleanly(SlotGameJson, game));

    // No live run: the slot summary's clear seconds, in stage order.
    std::vector<Qorvel::PlayHistory> fromSlot = util::GetLocalPlayHistories(nullptr, &*game.InGameInfo);
    // The sample lists stage 2 before stage 1, so these positions show that the entries are sorted
    // by stage and not taken as sent.
    ASSERT_EQ(fromSlot.size(), 2u);
    EXPECT_EQ(fromSlot[0].Stage, 1);
    EXPECT_EQ(fromSlot[0].ElapsedTime, 40.0);
    EXPECT_EQ(fromSlot[1].Stage, 2);
    EXPECT_EQ(fromSlot[1].ElapsedTime, 85.0);

    Qorvel::InGameInfo run;
    run.StageClearSecs = {{1, 30}};
    std::vector<Qorvel::PlayHistory> fromRun = util::GetLocalPlayHistories(&run, &*game.InGameInfo);
    // The summary still holds two stages, yet one entry comes back with the run's 30 seconds
    // instead of 40: a live run replaces the summary and is not merged with it.
    ASSERT_EQ(fromRun.size(), 1u);
    EXPECT_EQ(fromRun[0].ElapsedTime, 30.0);

    // With neither source the result is an empty list, so both pointers may be null.
    EXPECT_TRUE(util::GetLocalPlayHistories(nullptr, nullptr).empty());
}

} // namespace
