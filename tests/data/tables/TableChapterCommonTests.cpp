// The chapter settings, their end rewards and the clear adverts.
#include "data/tables/TableChapterClearAdReward.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableChapterReward.h"

#include "engine/Random.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Shared by the tests of three tables. A test writes its files first and loads afterwards, and may
// write and load again to replace the rows.
class ChapterTablesTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(ChapterTablesTest, SettingFilesLoadTogetherWithDescriptionStates) {
    // The raw text uses the delimiter j because the cell ends in a bracket followed by a quote,
    // which would close a plain raw string too early.
    _folder.Write("Chapter_CommonSetting_1.json", R"j([
        {"Id":101,"ChapterGroup":1,"NightmareGrade":0,"ChapterState":"싱글","Open_Condition":"없음",
         "Chapter_Name":"챕터_이름_101","Stamina":5,"Image":"chapter_01","PlayCount":3,"RewardInfo":"쉼터: 광고(ad_rest)"}])j");
    _folder.Write("Chapter_CommonSetting_2.json", R"j([{"Id":201,"ChapterGroup":2,"ChapterState":"멀티"},
        {"Id":1000,"ChapterGroup":1000,"ChapterState":"튜토리얼"}])j");
    _folder.Write("Chapter_CommonSetting.json", R"j([{"Id":999}])j"); // needs a suffix after the '_'
    const TableChapterCommon* chapters = _tables.Load<TableChapterCommon>();

    // One row from the first file and two from the second make 3. Row 999 from the file without a
    // suffix would make it 4.
    ASSERT_EQ(chapters->GetRows().size(), 3u);
    const Qorvel::ChapterCommonInfoData* first = chapters->GetChapterCommon(101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ChapterState, Qorvel::ChapterType::Single);
    EXPECT_EQ(first->Stamina, 5);
    EXPECT_EQ(first->PlayCount, "3") << "a number read into a text column gives its digits";
    EXPECT_EQ(first->Chapter_Name, "챕터_이름_101");
    EXPECT_EQ(chapters->GetRowByKey(201)->ChapterState, Qorvel::ChapterType::Multi);
    EXPECT_EQ(chapters->GetChapterCommon(1000)->ChapterState, Qorvel::ChapterType::Tutorial);
    // This has to stand before the look-up of 999, which logs a warning of its own.
    EXPECT_EQ(_log.Lines().size(), 0u);

    EXPECT_EQ(chapters->GetChapterCommon(999), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 999"));
}

TEST_F(ChapterTablesTest, NightmareLookUpsSkipMultiplayerRows) {
    // In group 7 the multiplayer row comes first in the file, so a look-up that took the first
    // match on group and grade would return 1 and not 2. Group 9 has a multiplayer row alone, and
    // group 10 a tutorial row alone.
    _folder.Write("Chapter_CommonSetting_1.json", R"j([
        {"Id":1,"ChapterGroup":7,"NightmareGrade":1,"ChapterState":"멀티"},
        {"Id":2,"ChapterGroup":7,"NightmareGrade":1,"ChapterState":"싱글"},
        {"Id":3,"ChapterGroup":7,"NightmareGrade":1,"ChapterState":"튜토리얼"},
        {"Id":4,"ChapterGroup":8,"NightmareGrade":0,"ChapterState":"싱글"},
        {"Id":5,"ChapterGroup":8,"NightmareGrade":2,"ChapterState":"싱글"},
        {"Id":6,"ChapterGroup":8,"NightmareGrade":2,"ChapterState":"튜토리얼"},
        {"Id":7,"ChapterGroup":8,"NightmareGrade":5,"ChapterState":"멀티"},
        {"Id":8,"ChapterGroup":9,"NightmareGrade":3,"ChapterState":"멀티"},
        {"Id":9,"ChapterGroup":10,"NightmareGrade":0,"ChapterState":"튜토리얼"}])j");
    const TableChapterCommon* chapters = _tables.Load<TableChapterCommon>();

    ASSERT_NE(chapters->GetNightmareChapter(7, 1), nullptr);
    EXPECT_EQ(chapters->GetNightmareChapter(7, 1)->Id, 2);
    // A tutorial row counts as playable here; multiplayer rows are the ones passed over.
    EXPECT_EQ(chapters->GetNightmareChapter(10, 0)->Id, 9);
    EXPECT_EQ(chapters->GetNightmareChapter(9, 3), nullptr) << "a multiplayer row only";
    // The warning gives both parts of the key, the group and then the grade.
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 9 3"));
    EXPECT_EQ(chapters->GetNightmareChapter(7, 2), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 7 2"));

    ASSERT_NE(chapters->GetMaxNightmareInfo(8), nullptr);
    EXPECT_EQ(chapters->GetMaxNightmareInfo(8)->Id, 5)
        << "grades 0, 2, 2: the first of grade 2; the multiplayer 5 does not count";
    // Rows 2 and 3 share grade 1, and the earlier one wins. Row 1 has the same grade but is
    // multiplayer.
    EXPECT_EQ(chapters->GetMaxNightmareInfo(7)->Id, 2);
    // The earlier look-ups logged warnings for "9 3" and "7 2"; without this the count of 0 below
    // would fail.
    _log.Clear();
    EXPECT_EQ(chapters->GetMaxNightmareInfo(9), nullptr);
    EXPECT_EQ(chapters->GetMaxNightmareInfo(42), nullptr);
    EXPECT_EQ(_log.Lines().size(), 0u) << "no warning for a group without playable rows";
}

TEST_F(ChapterTablesTest, RandomChapterIsDrawnFromEveryRow) {
    {
        // No settings file has been written yet, so the table loads without rows and a draw must
        // give null instead of picking from an empty list.
        const TableChapterCommon* empty = _tables.Load<TableChapterCommon>();
        EXPECT_EQ(empty->GetRandomChapterCommon(), nullptr);
    }
    _folder.Write("Chapter_CommonSetting_1.json", R"j([{"Id":1}])j");
    const TableChapterCommon* one = _tables.Load<TableChapterCommon>();
    for (int i = 0; i < 20; ++i) {
        // With one row each draw must return that very row, so an index that runs one past the end
        // would show up within the repeats.
        ASSERT_EQ(one->GetRandomChapterCommon(), &one->GetRows()[0]);
    }

    _folder.Write("Chapter_CommonSetting_1.json", R"j([{"Id":1},{"Id":2}])j");
    const TableChapterCommon* two = _tables.Load<TableChapterCommon>();
    // A fixed seed makes the draws the same on each run. If both rows are equally likely, 64 draws
    // miss one of them with a chance of about 1 in 2 to the power 63.
    engine::Random::Seed(7);
    std::set<int> drawn;
    for (int i = 0; i < 64; ++i) {
        const Qorvel::ChapterCommonInfoData* row = two->GetRandomChapterCommon();
        ASSERT_NE(row, nullptr);
        drawn.insert(row->Id);
    }
    // The set drops repeats, so equality means that both rows were drawn and nothing else was.
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST_F(ChapterTablesTest, CellShortcutsParseTheChaptersCells) {
    // In these raw texts the \n stays as two characters, and the JSON reader turns it into the
    // line break that separates the entries of a cell. A semicolon separates the parts within one
    // entry: the start point has both a buff, 2, and an advert, "ad_sp".
    _folder.Write("Chapter_CommonSetting_1.json", R"j([
        {"Id":1,"RewardInfo":"시작지점: 버프(2);광고(ad_sp)\n이벤트: 광고(ad_ev)","StageSettingOptions":"엘리트확률상수:10\n노말상수:40"},
        {"Id":2,"RewardInfo":"카드구매: 뱃지(3)"}])j");
    const TableChapterCommon* chapters = _tables.Load<TableChapterCommon>();

    // The cells are stored as text and parsed by these calls, which take the chapter's Id and not
    // its position.
    std::optional<Qorvel::StageRewardInfoParseData> info = chapters->GetRewardInfo(1);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->StartPointBuff, 2);
    EXPECT_EQ(info->StartPointAd, "ad_sp");
    EXPECT_EQ(info->EventSkipAd, "ad_ev");
    std::optional<Qorvel::StageSettingOptionsParseData> options = chapters->GetEventEliteSettingNumber(1);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->EliteProbInitNumber, 10);
    EXPECT_EQ(options->NormalProbInitNumber, 40);
    // Chapter 2 has no StageSettingOptions column, and that is not an error. Compare chapter 3
    // below, which has no row and gives no value.
    std::optional<Qorvel::StageSettingOptionsParseData> none = chapters->GetEventEliteSettingNumber(2);
    ASSERT_TRUE(none.has_value()) << "an empty options cell gives all zeros";
    EXPECT_EQ(none->EliteProbInitNumber, 0);

    // The cell is present but puts a badge where a card is required. The call gives nothing and
    // logs two errors, one for the rule that was broken and one for the cell as a whole.
    EXPECT_FALSE(chapters->GetRewardInfo(2).has_value());
    EXPECT_TRUE(_log.HasError("RewardType 세팅오류. 카드보상엔 카드만 들어간다!!!"));
    EXPECT_TRUE(_log.HasError("[챕터 보상 세팅 실패]"));
    EXPECT_FALSE(chapters->GetRewardInfo(3).has_value());
    EXPECT_FALSE(chapters->GetEventEliteSettingNumber(3).has_value());
    // Both calls for chapter 3 miss the row and each logs its own warning, which makes 2.
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning, "데이터 없음: 3"), 2);
}

TEST_F(ChapterTablesTest, RewardAndAdvertRowsAreFoundByTheirIds) {
    // Ids are repeated in both files with different contents, so the checks below can tell the
    // first row from a later one. The text "x" in Exp must not keep the row from loading.
    _folder.Write("Chapter_Reward.json", R"j([
        {"ChapterID":101,"Exp":"x","firstclear_reward_view":"타입:골드,아이디:0,최소:1,최대:2","clear_reward_view":"타입:캐시,아이디:0,수량:5"},
        {"ChapterID":101,"clear_reward_view":"second"},
        {"ChapterID":102,"gameover_reward":"타입:골드,아이디:0,수량:1"}])j");
    _folder.Write("ChapterClearAdReward.json", R"j([{"Id":"싱글전용_1","AdId":"AD_1"},{"Id":"싱글전용_1","AdId":"AD_2"},
        {"Id":"멀티전용_1","AdId":"AD_3"}])j");
    const TableChapterReward* rewards = _tables.Load<TableChapterReward>();
    const TableChapterClearAdReward* ads = _tables.Load<TableChapterClearAdReward>();

    ASSERT_NE(rewards->Get(101), nullptr);
    EXPECT_EQ(rewards->Get(101)->clear_reward_view, "타입:캐시,아이디:0,수량:5") << "the first row of a chapter";
    EXPECT_EQ(rewards->Get(101)->firstclear_reward_view, "타입:골드,아이디:0,최소:1,최대:2");
    EXPECT_EQ(rewards->Get(102)->gameover_reward, "타입:골드,아이디:0,수량:1");
    // An unknown chapter gives null without a warning, unlike GetChapterCommon, so a caller gets
    // no hint in the log.
    EXPECT_EQ(rewards->Get(103), nullptr);

    ASSERT_NE(ads->GetChapterClearAdRewardData("싱글전용_1"), nullptr);
    EXPECT_EQ(ads->GetChapterClearAdRewardData("싱글전용_1")->AdId, "AD_1");
    EXPECT_EQ(ads->GetChapterClearAdRewardData("멀티전용_1")->AdId, "AD_3");
    EXPECT_EQ(ads->GetChapterClearAdRewardData("튜토리얼전용_1"), nullptr);
    // Covers the loads as well as the two misses: repeated ids are not reported either.
    EXPECT_EQ(_log.Lines().size(), 0u) << "these misses are quiet";
}

} // namespace
