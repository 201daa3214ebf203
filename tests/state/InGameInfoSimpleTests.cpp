/*
 * Reads the summary of a run from JSON, checks its typed fields and writes it back for comparison
 * with the source. A second test reads a document with a single key to pin down the defaults of
 * the rest.
 */
#include "state/records/InGameInfoSimple.h"

#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace {

// 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so a detour through
// floating point would change the ids. RandomBlockList is an explicit null and has to be written
// back as null, not left out.
constexpr const char* SlotRunJson = R"({
  "UserId": 9007199254740993,
  "GameId": 9007199254740995,
  "GameType": 2,
  "GameStateType": 3,
  "ClearType": 2,
  "StartTime": "2026-12-26T09:00:00",
  "EndTime": "2026-12-27T09:00:00.5",
  "ClearTimeSec": 900,
  "StageClearSecs": {"1": 40, "2": 85},
  "TotalScore": 1200,
  "CurrentStage": 3,
  "ChapterInfo": {"Id": 5, "CurrentStageID": 3, "StageList": [], "StagePositionList": [], "ClearList": [1, 2],
                  "EventSettingProb": 0, "normalPickMonsterList": [], "elitePickMonsterList": [],
                  "bossPickMonsterList": [], "AbnormalCurseProb": 0, "RandomBlockList": null},
  "Character": {"Level": 3, "Id": 2, "CurrentSkinId": "skin_2_1"},
  "SeasonId": 4,
  "SeasonGrade": 2,
  "SeasonExp": 310
})";

TEST(InGameInfoSimpleTest, ReadsTheSlotRunAndWritesTheSameDocumentBack) {
    testsupport::LogCapture log;
    Qorvel::InGameInfoSimple run;
    engine::Result<engine::ReadReport> read = engine::ReadJson(SlotRunJson, run);
    // The result must hold before Value() is used, hence two assertions in this order.
    ASSERT_TRUE(read);
    ASSERT_TRUE(read.Value().Fits());
    EXPECT_EQ(run.GameId, INT64_C(9007199254740995));
    EXPECT_EQ(run.GameStateType, Define::GameStateType::Completed);
    EXPECT_EQ(run.ClearType, Define::ChapterClearType::GAME_OVER);
    EXPECT_EQ(run.StartTime, *engine::DateTime::FromParts(2026, 12, 26, 9, 0, 0));
    EXPECT_EQ(run.EndTime.Millisecond(), 500);
    // The JSON keys are texts, the map keys are ints: "2" is found as 2.
    EXPECT_EQ(run.StageClearSecs.at(2), 85);
    ASSERT_TRUE(run.ChapterInfo.has_value());
    EXPECT_EQ(run.ChapterInfo->ClearList, (std::vector<int>{1, 2}));
    EXPECT_EQ(run.SeasonId, 4);
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(run)), nlohmann::json::parse(SlotRunJson));
}

TEST(InGameInfoSimpleTest, ANewSummaryHasAnEmptyMapAndCharacterAndNoChapter) {
    testsupport::LogCapture log;
    Qorvel::InGameInfoSimple run;
    // With only GameId present, Character is still a usable record with id 0, whereas ChapterInfo
    // is an empty optional that must be tested before use.
    ASSERT_TRUE(engine::ReadJson(R"({"GameId": 7})", run));
    EXPECT_TRUE(run.StageClearSecs.empty());
    EXPECT_FALSE(run.ChapterInfo.has_value());
    EXPECT_EQ(run.Character.Id, 0);
    EXPECT_EQ(run.StartTime, engine::DateTime::MinValue());
}

} // namespace
