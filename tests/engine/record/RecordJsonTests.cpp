// Reading whole documents, row files and single fields through the field tables.

#include "TestRecords.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace recordtest {
namespace {

using engine::ReadReport;
using engine::Result;

TEST(AppendJsonRowsTest, AppendsRowsInFileOrderAfterTheOnesThere) {
    testsupport::LogCapture log;
    std::vector<Inner> rows{{"first", 0}};
    Result<ReadReport> result = engine::AppendJsonRows(R"([{"Name":"a","Level":1},{"name":"b","level":"2"},{}])", rows);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    EXPECT_TRUE(result.Value().Fits());
    EXPECT_EQ(rows, (std::vector<Inner>{{"first", 0}, {"a", 1}, {"b", 2}, {"", 0}}));
}

TEST(AppendJsonRowsTest, RowsThatDoNotFitAreReportedWithTheirPlace) {
    testsupport::LogCapture log;
    std::vector<Inner> rows;
    Result<ReadReport> result =
        engine::AppendJsonRows(R"([{"Name":"a"},{"Level":"high"},"row"])", rows, {.Source = "Monster_2"});
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.Value().Mismatches, 2u);
    EXPECT_EQ(rows.size(), 3u); // positions are kept; the caller decides what a misfit file is worth
    EXPECT_TRUE(log.HasWarning("Monster_2: [1].Level: expected an integer from -2147483648 to 2147483647, "
                               "got text \"high\"; left as it was"));
    EXPECT_TRUE(log.HasWarning("Monster_2: [2]: expected an object, got text \"row\""));
}

TEST(AppendJsonRowsTest, TextThatIsNotJsonAddsNoRow) {
    std::vector<Inner> rows{{"kept", 1}};
    Result<ReadReport> result = engine::AppendJsonRows(R"([{"Name":"a"},{"Name":"b"},{"Name":)", rows);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(rows, (std::vector<Inner>{{"kept", 1}}));
}

TEST(AppendJsonRowsTest, ARootThatIsNotAnArrayAddsNoRow) {
    testsupport::LogCapture log;
    std::vector<Inner> rows;
    Result<ReadReport> result = engine::AppendJsonRows(R"({"Name":"a"})", rows);
    ASSERT_TRUE(result.Ok());
    EXPECT_FALSE(result.Value().Fits());
    EXPECT_TRUE(rows.empty());
}

TEST(AppendJsonRowsTest, InPlaceReadsTheSameRows) {
    std::string text = R"([{"Name":"a","Level":1},{"Name":"b"}])";
    std::vector<Inner> rows;
    ASSERT_TRUE(engine::AppendJsonRowsInPlace(text, rows).Ok());
    EXPECT_EQ(rows, (std::vector<Inner>{{"a", 1}, {"b", 0}}));
    EXPECT_GE(text.capacity(), text.size() + engine::JsonTextPadding);
}

TEST(ReadJsonTest, AFailedReadLeavesTheDestinationAsItWas) {
    Row row;
    row.Cost = 99;
    EXPECT_FALSE(engine::ReadJson(R"({"Cost":1,"Id":"x",)", row).Ok());
    EXPECT_EQ(row.Cost, 99);
    EXPECT_EQ(row.Id, "none");
}

TEST(ReadJsonTest, ReadsListsAndMapsAtTheRoot) {
    std::vector<Inner> list;
    ASSERT_TRUE(engine::ReadJson(R"([{"Name":"x"}])", list).Ok());
    EXPECT_EQ(list, (std::vector<Inner>{{"x", 0}}));
    engine::OrderedMap<Kind, Inner> map;
    ASSERT_TRUE(engine::ReadJson(R"({"Defend":{"Level":2},"Attack":{}})", map).Ok());
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, Kind::Defend);
    EXPECT_EQ(map.find(Kind::Defend)->second.Level, 2);
}

TEST(ReadJsonTest, LogsTheFirstIssuesAndCountsTheRest) {
    testsupport::LogCapture log;
    std::string text = "[";
    for (int i = 0; i < 20; ++i) {
        text += i ? "," : "";
        text += R"({"Level":"x"})";
    }
    text += "]";
    std::vector<Inner> rows;
    Result<ReadReport> result = engine::AppendJsonRows(text, rows, {.Source = "Skill"});
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.Value().Mismatches, 20u);
    EXPECT_EQ(result.Value().Issues.size(), engine::ReadContext::MaxIssueTexts);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Skill: ["), 16);
    EXPECT_TRUE(log.HasWarning("Skill: 4 more issues not shown"));
}

TEST(ReadJsonTest, LoggingCanBeLeftToTheCaller) {
    testsupport::LogCapture log;
    Inner inner;
    Result<ReadReport> result = engine::ReadJson(R"({"Level":[]})", inner, {.Source = {}, .LogIssues = false});
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.Value().Issues, (std::vector<std::string>{"Level: expected an integer from -2147483648 to "
                                                               "2147483647, got an array; left as it was"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BindJsonTest, PlainJsonDocumentsBindToo) {
    nlohmann::json json = nlohmann::json::parse(R"({"Name":"n","Level":"5"})");
    Inner inner;
    EXPECT_TRUE(engine::BindJson(json, inner).Fits());
    EXPECT_EQ(inner, (Inner{"n", 5}));
}

class FieldAccessTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    Row _row;
};

TEST_F(FieldAccessTest, GetsFieldsAsTextByName) {
    _row.DescKind = Kind::Attack;
    _row.When = *engine::DateTime::FromParts(2024, 5, 1);
    EXPECT_EQ(engine::GetFieldText(_row, "Cost"), "7");
    EXPECT_EQ(engine::GetFieldText(_row, "cost"), "7");
    EXPECT_EQ(engine::GetFieldText(_row, "Id"), "none");
    EXPECT_EQ(engine::GetFieldText(_row, "DescKind"), "공격");
    EXPECT_EQ(engine::GetFieldText(_row, "When"), "2024-05-01T00:00:00");
    EXPECT_EQ(engine::GetFieldText(_row, "MaybeDate"), "");
    EXPECT_EQ(engine::GetFieldText(_row, "Child"), R"({"Name":"child","Level":1})");
    EXPECT_EQ(engine::GetFieldText(_row, "Nothing"), std::nullopt);
    EXPECT_TRUE(_log.HasWarning("Row has no field \"Nothing\""));
}

TEST_F(FieldAccessTest, SetsFieldsWithTheReadingRules) {
    EXPECT_TRUE(engine::SetFieldText(_row, "Cost", "12"));
    EXPECT_EQ(_row.Cost, 12);
    EXPECT_TRUE(engine::SetFieldText(_row, "descKind", "버튼 1"));
    EXPECT_EQ(_row.DescKind, Kind::Button);
    EXPECT_TRUE(engine::SetFieldJson(_row, "list", nlohmann::ordered_json::array({3, "4"})));
    EXPECT_EQ(_row.List, (std::vector<int>{3, 4}));

    EXPECT_FALSE(engine::SetFieldText(_row, "Cost", "twelve"));
    EXPECT_EQ(_row.Cost, 12);
    EXPECT_TRUE(_log.HasWarning("Row: Cost: expected an integer"));
    EXPECT_FALSE(engine::SetFieldText(_row, "Nothing", "1"));
}

TEST_F(FieldAccessTest, FieldPointerChecksTheType) {
    EXPECT_EQ(engine::FieldPointer<std::string>(_row, "id"), &_row.Id);
    EXPECT_EQ(engine::FieldPointer<int>(_row, "Id"), nullptr);
    EXPECT_EQ(engine::FieldPointer<Kind>(_row, "DescKind"), &_row.DescKind);
    const Row& constRow = _row;
    EXPECT_EQ(engine::FieldPointer<int>(constRow, "Cost"), &_row.Cost);
    EXPECT_EQ(engine::FieldPointer<int>(_row, "Missing"), nullptr);
}

} // namespace
} // namespace recordtest
