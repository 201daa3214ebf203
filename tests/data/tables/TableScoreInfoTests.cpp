/*
 * Loads a small ScoreInfo.json from a temporary folder and checks the label look-up by score
 * number, for hits and for misses. The fixture holds the folder, the loader and the log, so each
 * test writes its file first, then loads, then reads both the table and the log. Both tests get
 * the table from the registry's entry for its type.
 */
#include "data/tables/TableScoreInfo.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableScoreInfoTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // Built from the path of _folder, so it must stay declared after it: members are constructed
    // in declaration order.
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableScoreInfoTest, LabelsAreTheFirstRowWithTheScoreLine) {
    _folder.Write("ScoreInfo.json", R"([{"Id":1,"StringKey":"floor","Value":"note"},{"Id":3,"StringKey":"time"},
                                        {"Id":1,"StringKey":"floor_later"}])");
    Table::Load(*TableRegistry::Find<TableScoreInfo>());
    const TableScoreInfo* table = Table::Get<TableScoreInfo>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(_log.HasError("Key: 1")) << "the repeated Id fails the index";
    EXPECT_EQ(table->GetRows().size(), 3u) << "and every row stays";

    EXPECT_EQ(table->GetScoreInfoStringKey(1), std::optional<std::string_view>("floor"));
    EXPECT_EQ(table->GetScoreInfoStringKey(3), std::optional<std::string_view>("time"));
    // Compares addresses, not characters: the returned view points into the row's string, so it
    // must not outlive the table's rows.
    EXPECT_EQ(table->GetScoreInfoStringKey(3)->data(), table->GetRows()[1].StringKey.data()) << "the row's own text";
    EXPECT_FALSE(_log.HasWarning("데이터 없음"));
}

TEST_F(TableScoreInfoTest, AMissNamesTheScoreLine) {
    _folder.Write("ScoreInfo.json", R"([{"Id":1,"StringKey":"floor"}])");
    Table::Load(*TableRegistry::Find<TableScoreInfo>());
    const TableScoreInfo* table = Table::Get<TableScoreInfo>();

    struct Case {
        int Data;
        const char* Warning;
    };
    // 4, 10 and 0 are reported by their enumerator names, while 42 and -1 have none and appear as
    // plain numbers.
    for (const Case& test :
         {Case{4, "데이터 없음: MAX_DAMAGE"}, Case{10, "데이터 없음: GAME_OVER"},
          Case{0, "데이터 없음: BEGIN_SCORE_INFO"}, Case{42, "데이터 없음: 42"}, Case{-1, "데이터 없음: -1"}}) {
        // Without this, a warning left by an earlier case could satisfy the check below.
        _log.Clear();
        EXPECT_FALSE(table->GetScoreInfoStringKey(test.Data).has_value()) << test.Data;
        EXPECT_TRUE(_log.HasWarning(test.Warning)) << test.Data;
    }
}

} // namespace
