/*
 * Checks how a chapter record judges its own progress, finds the current stage, passes through
 * JSON and writes itself to the log. The tests fill records by hand or through engine::ReadJson
 * and compare what the record answers. Where messages matter, a LogCapture is created before the
 * code that logs, so it is already listening when the message comes.
 */
#include "state/records/ChapterInfo.h"

#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Qorvel::ChapterInfo;
using Qorvel::StageType;
using Qorvel::UserStage;

UserStage Stage(int id, StageType type) {
    UserStage stage;
    stage.Id = id;
    stage.Type = type;
    return stage;
}

TEST(ChapterInfoTest, IsClearNeedsStagesAndAClearForEach) {
    ChapterInfo chapter;
    EXPECT_FALSE(chapter.IsClear()) << "no stages, no clears";
    chapter.StageList = {Stage(1, StageType::StartPoint), Stage(2, StageType::EnemyBoss)};
    // One of the two stages is cleared, so a chapter that has merely begun must not count as
    // clear.
    chapter.ClearList = {1};
    EXPECT_FALSE(chapter.IsClear());
    chapter.ClearList = {1, 2};
    EXPECT_TRUE(chapter.IsClear());
    // ClearList still holds 1 and 2, so the empty stage list alone has to turn the answer to
    // false. A bare loop over the stages would find nothing uncleared and answer true.
    chapter.StageList.clear();
    EXPECT_FALSE(chapter.IsClear()) << "clears without stages";
}

TEST(ChapterInfoTest, TheCurrentStageIsTheFirstNodeWithItsId) {
    ChapterInfo chapter;
    chapter.StageList = {Stage(4, StageType::EnemyNormal), Stage(7, StageType::Shelter), Stage(7, StageType::Cook)};
    chapter.CurrentStageID = 7;
    UserStage* current = chapter.GetCurrentStage();
    ASSERT_NE(current, nullptr);
    // Comparing addresses shows two things: the first of the two nodes with id 7 wins, and the
    // result points into StageList instead of at a copy.
    EXPECT_EQ(current, &chapter.StageList[1]);
    chapter.CurrentStageID = 9;
    EXPECT_EQ(chapter.GetCurrentStage(), nullptr);
    const ChapterInfo empty;
    EXPECT_EQ(empty.GetCurrentStage(), nullptr);
}

TEST(ChapterInfoTest, StageTypesTravelAsDescriptionTexts) {
    testsupport::LogCapture log;
    struct Case {
        const char* Text;
        StageType Type;
    };
    for (const Case& c : {Case{"미설정", StageType::None}, Case{"일반전투", StageType::EnemyNormal},
                          Case{"엘리트전투", StageType::EnemyElite}, Case{"보스전투", StageType::EnemyBoss},
                          Case{"쉼터", StageType::Shelter}, Case{"이벤트", StageType::Event},
                          Case{"시작점", StageType::StartPoint}, Case{"요리", StageType::Cook}}) {
        UserStage stage;
        const std::string text = std::string(R"({"Id": 3, "Type": ")") + c.Text + R"("})";
        ASSERT_TRUE(engine::ReadJson(text, stage));
        EXPECT_EQ(stage.Type, c.Type) << c.Text;
        // The same text must come back on writing, so each pair is checked in both directions.
        EXPECT_EQ(engine::ToJson(stage)["Type"], c.Text);
    }
    UserStage byName;
    // An unknown text does not fail the read: the type ends up as None and a warning names the
    // text.
    ASSERT_TRUE(engine::ReadJson(R"({"Type": "EnemyBoss"})", byName));
    EXPECT_EQ(byName.Type, StageType::None) << "a member name is no description text";
    EXPECT_TRUE(log.HasWarning("EnemyBoss"));
}

TEST(ChapterInfoTest, ARandomBlockListStaysAbsentUntilSent) {
    testsupport::LogCapture log;
    ChapterInfo chapter;
    ASSERT_TRUE(engine::ReadJson(R"({"Id": 2, "StageList": [{"Id": 1, "Monsters": {"2": "M_A"}}]})", chapter));
    EXPECT_FALSE(chapter.RandomBlockList.has_value());
    EXPECT_TRUE(engine::ToJson(chapter)["RandomBlockList"].is_null());
    // The JSON object key "2" arrives as the integer key 2.
    EXPECT_EQ(chapter.StageList[0].Monsters.at(2), "M_A");
    // An empty array counts as sent, so the optional now holds an empty list, unlike the missing
    // key above.
    ASSERT_TRUE(engine::ReadJson(R"({"RandomBlockList": []})", chapter));
    ASSERT_TRUE(chapter.RandomBlockList.has_value());
    EXPECT_TRUE(chapter.RandomBlockList->empty());
}

TEST(ChapterInfoTest, LogDumpsEveryNodeWithItsThreePivots) {
    testsupport::LogCapture log;
    ChapterInfo chapter;
    chapter.StageList = {Stage(11, StageType::EnemyElite), Stage(12, StageType::Event)};
    // Pivot 2 is left out on purpose: its line must still be printed, with an empty name.
    chapter.StageList[0].Monsters = {{1, "M_SLIME"}, {3, "M_BAT"}};
    chapter.Log();
    const std::vector<engine::LogMessage> lines = log.Lines();
    // The whole dump is one message with line breaks inside, not one message per stage.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].Text, "챕터 스테이지 리스트 정보 - 스테이지 갯수2\n"
                             "============== stageID:11 - EnemyElite ==================\n"
                             "pivot1 monster: M_SLIME \n"
                             "pivot2 monster:  \n"
                             "pivot3 monster: M_BAT \n"
                             "============== stageID:12 - Event ==================\n"
                             "pivot1 monster:  \n"
                             "pivot2 monster:  \n"
                             "pivot3 monster:  \n");
}

} // namespace
