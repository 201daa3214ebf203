/*
 * Checks that texts asked of StringHelper come from the string table currently loaded, once
 * BindStringSource has linked the two. Each test works on a small temporary folder with one Korean
 * and one English file, and decides for itself when to load it. A text that cannot be found is
 * given back as its key, along with a warning.
 */
#include "data/StringSourceBinding.h"

#include "data/Table.h"
#include "data/tables/TableString.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "ui/StringHelper.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class StringSourceBindingTest : public testing::Test {
protected:
    // Writes the files but loads nothing, so a test that needs texts must call LoadAll first.
    void SetUp() override {
        BindStringSource();
        _folder.Write("String_KR.json", R"({
            "공용": [{"Id": "공용_확인", "Value": "확인"}, {"Id": "공용_빈값", "Value": ""}, {"Id": "공용_없음"}],
            "로비": [{"Id": "로비_보상", "Value": "보상 {0}개"}]
        })");
        _folder.Write("String_EN.json", R"({"s": [{"Id": "공용_확인", "Value": "OK"}]})");
    }

    testsupport::LogCapture _log;
    engine::Engine _engine;
    // Declared before the tables, because they take its path when they are built.
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path(), Define::LangType::KR};
};

TEST_F(StringSourceBindingTest, BeforeTheStringTableLoadsEveryTextIsItsKey) {
    // The table registry is shared by the whole process, so it is emptied explicitly here.
    Table::Clear();
    EXPECT_EQ(StringHelper::GetString("공용_확인"), "공용_확인");
    EXPECT_TRUE(_log.HasWarning("string 테이블이 없음"));
}

TEST_F(StringSourceBindingTest, TextsComeFromTheLoadedTableOfTheClientLanguage) {
    _tables.LoadAll();
    ASSERT_NE(Table::Get<TableString>(), nullptr);
    EXPECT_EQ(StringHelper::GetString("공용_확인"), "확인");
    EXPECT_EQ(StringHelper::GetStringFormat("로비_보상", 3), "보상 3개");
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning, "string"), 0);
}

TEST_F(StringSourceBindingTest, MissingKeysAndTextsOfTheTableGiveTheKeyWithTheirWarnings) {
    _tables.LoadAll();
    EXPECT_EQ(StringHelper::GetString("공용_모름"), "공용_모름");
    EXPECT_TRUE(_log.HasWarning(" [공용_모름]대한 Key가 연결되어 있지 않음"));
    EXPECT_EQ(StringHelper::GetString("공용_빈값"), "공용_빈값");
    EXPECT_TRUE(_log.HasWarning(" key - 공용_빈값의 value 값이 비어 있음"));
    EXPECT_EQ(StringHelper::GetString("공용_없음"), "공용_없음"); // a row without Value
    EXPECT_TRUE(_log.HasWarning(" key - 공용_없음의 value 값이 비어 있음"));
}

TEST_F(StringSourceBindingTest, AnotherLanguageTakesEffectWithTheNextLoad) {
    _tables.LoadAll();
    // Changing the language leaves the loaded texts alone, so the Korean one is still returned
    // until the second load.
    _tables.SetLanguage(Define::LangType::EN);
    EXPECT_EQ(StringHelper::GetString("공용_확인"), "확인");
    _tables.LoadAll();
    EXPECT_EQ(StringHelper::GetString("공용_확인"), "OK");
}

} // namespace
