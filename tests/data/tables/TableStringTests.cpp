/*
 * Checks the text table, whose file depends on the client language and holds an object of named
 * sheets instead of one flat list. The fixture sets the language to Korean, each test writes a
 * string file, and LoadStrings loads the table and returns it. The rows of all sheets end up in
 * one list, and GetStringInfo finds the first one with exactly the given key. Wrong-language
 * files, broken files and missing values are covered as well.
 */
#include "data/tables/TableString.h"

#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableStringTest : public testing::Test {
protected:
    // Call it after the string file is written. The tests also use it where nothing can be read,
    // and the table returned is then empty but not null.
    const TableString* LoadStrings() {
        Table::Load(*TableRegistry::Find<TableString>());
        return Table::Get<TableString>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // The language given here decides which file is read, String_KR for these tests.
    TableFixture _tables{_folder.Path(), Define::LangType::KR};
};

TEST_F(TableStringTest, TheFirstSheetHoldingAKeyWins) {
    // 토스트_마나부족 is in both sheets. The look-up must give the text from the first sheet, yet all
    // four rows are kept.
    _folder.Write("String_KR.json", R"({
        "공용": [{"Id": "공용_확인", "Value": "확인"}, {"Id": "토스트_마나부족", "Value": "마나가 부족합니다."}],
        "아웃게임": [{"Id": "토스트_마나부족", "Value": "두 번째 시트"}, {"Id": "상점_가챠샵_가챠버튼", "Value": "{0}회 뽑기"}]
    })");

    const TableString* strings = LoadStrings();

    ASSERT_NE(strings, nullptr);
    ASSERT_NE(strings->GetStringInfo("토스트_마나부족"), nullptr);
    EXPECT_EQ(strings->GetStringInfo("토스트_마나부족")->Value, "마나가 부족합니다.");
    ASSERT_NE(strings->GetStringInfo("상점_가챠샵_가챠버튼"), nullptr);
    EXPECT_EQ(strings->GetStringInfo("상점_가챠샵_가챠버튼")->Value, "{0}회 뽑기");
    EXPECT_EQ(strings->GetRows().size(), 4u);
    EXPECT_EQ(strings->GetStringInfo("없는키"), nullptr);
    // An empty key is an ordinary miss and gives null.
    EXPECT_EQ(strings->GetStringInfo(""), nullptr);
}

TEST_F(TableStringTest, KeysDifferingOnlyInLetterCaseAreDifferentKeys) {
    // The two keys differ only in the case of one letter and have different values, so a look-up
    // that ignored case would return "lower" for both.
    _folder.Write("String_KR.json", R"({"s": [{"Id": "Ok", "Value": "lower"}, {"Id": "OK", "Value": "upper"}]})");

    const TableString* strings = LoadStrings();

    ASSERT_NE(strings->GetStringInfo("Ok"), nullptr);
    EXPECT_EQ(strings->GetStringInfo("Ok")->Value, "lower");
    EXPECT_EQ(strings->GetStringInfo("OK")->Value, "upper");
    EXPECT_EQ(strings->GetStringInfo("ok"), nullptr);
}

TEST_F(TableStringTest, AKoreanClientWithOnlyTheEnglishFileGetsNoTexts) {
    // The key is present, but only in the English file. There is no fallback to another language,
    // so the table loads with no rows.
    _folder.Write("String_EN.json", R"({"s": [{"Id": "토스트_마나부족", "Value": "Not enough mana."}]})");

    const TableString* strings = LoadStrings();

    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->GetStringInfo("토스트_마나부족"), nullptr);
    EXPECT_TRUE(strings->GetRows().empty());
}

TEST_F(TableStringTest, AStringFileThatFailsLeavesTheTableWithoutItsRows) {
    // The closing brace of the outer object is missing, so the whole file is rejected, including
    // the complete row before the error.
    _folder.Write("String_KR.json", R"({"s": [{"Id": "a", "Value": "b"}])");

    const TableString* strings = LoadStrings();

    ASSERT_NE(strings, nullptr);
    EXPECT_TRUE(_log.HasError("String_KR : invalid JSON"));
    EXPECT_EQ(strings->GetStringInfo("a"), nullptr);
    // The name of the failed file does not turn up as a key in the table either.
    EXPECT_EQ(strings->GetRowByKey("String_KR"), nullptr);
}

TEST_F(TableStringTest, ARowWithoutAValueIsStillFoundWithAnEmptyText) {
    // One row leaves Value out and the other sets it to null. Both are read as an empty text, so
    // the caller can tell a blank text from a missing key, which gives null.
    _folder.Write("String_KR.json", R"({"s": [{"Id": "빈값"}, {"Id": "널값", "Value": null}]})");

    const TableString* strings = LoadStrings();

    ASSERT_NE(strings->GetStringInfo("빈값"), nullptr);
    EXPECT_EQ(strings->GetStringInfo("빈값")->Value, "");
    ASSERT_NE(strings->GetStringInfo("널값"), nullptr);
    EXPECT_EQ(strings->GetStringInfo("널값")->Value, "");
}

} // namespace
