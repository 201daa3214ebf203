/*
 * Pins the exact text, level and domain of the log lines that report a bad table cell. A line is a
 * label, a phrase, a line break and the raw cell. The exception form puts the error text between
 * label and phrase, and the text builders return the same strings without logging.
 */
#include "data/dsl/CellLog.h"

#include <gtest/gtest.h>

#include "data/dsl/YamlCell.h"
#include "support/LogCapture.h"

#include <vector>

namespace {

using namespace Qorvel::DslUtil;

TEST(CellLogTests, FailureLineIsLabelPhraseBreakAndRawCell) {
    testsupport::LogCapture log;
    // The cell ends in a line break of its own, which must reach the log unchanged.
    LogCellError("[보상정보 세팅 실패]", "테이블에 입력된 원본 데이터", "타입:골드;\r\n");
    LogCellError("[보상정보 파싱 실패]", "테이블에 입력된 데이터 없음", "");
    LogCellWarning("[보상정보 타입 입력오류]", "<타입:골두> 테이블에 입력된 원본 데이터", "타입:골두");
    const std::vector<engine::LogMessage> lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].Domain, "table");
    EXPECT_EQ(lines[0].Text, "[보상정보 세팅 실패] 테이블에 입력된 원본 데이터\n타입:골드;\r\n");
    EXPECT_EQ(lines[1].Text, "[보상정보 파싱 실패] 테이블에 입력된 데이터 없음\n");
    EXPECT_EQ(lines[2].Level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[2].Text, "[보상정보 타입 입력오류] <타입:골두> 테이블에 입력된 원본 데이터\n타입:골두");
    // The warning is not counted as an error.
    EXPECT_EQ(log.CountErrors(), 2);
}

// The way a domain parser reports a YAML cell that the reader rejects.
TEST(CellLogTests, ReaderErrorLineCarriesTheErrorAndTheRawCell) {
    testsupport::LogCapture log;
    // YAML needs a space after the colon to form a map, so this cell reads as one plain text and
    // ParseYaml returns an error.
    const std::string_view cell = "액션:뱃지획득(10)";
    engine::Result<std::optional<CellMap>> map = ParseYaml(cell);
    ASSERT_FALSE(map.Ok());
    LogCellException("[이벤트 YAML 구문 오류]", map.ErrorText(), "테이블에 입력된 이벤트 원본 데이터", cell);
    const std::vector<engine::LogMessage> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].Text,
              "[이벤트 YAML 구문 오류] 예외 발생. exception: error at line 1, column 1: the document is a "
              "plain text, not a map of texts. 테이블에 입력된 이벤트 원본 데이터\n액션:뱃지획득(10)");
    EXPECT_EQ(log.CountErrors(), 1);
}

TEST(CellLogTests, TextsAreBuiltWithoutLogging) {
    testsupport::LogCapture log;
    EXPECT_EQ(CellFailureText("[스킬 YAML 파싱 실패]", "테이블에 입력된 스킬 원본 데이터", "x"),
              "[스킬 YAML 파싱 실패] 테이블에 입력된 스킬 원본 데이터\nx");
    EXPECT_EQ(CellExceptionText("[스테이지 셋팅]", "e", "테이블에 입력된 원본 데이터", "a: b: c"),
              "[스테이지 셋팅] 예외 발생. exception: e. 테이블에 입력된 원본 데이터\na: b: c");
    // Building a text has no side effect on the log, so callers can pass it on instead.
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
