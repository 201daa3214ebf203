// The small keyed tables read by first match: symbols, intentions and the collection-book names.
#include "data/tables/TableDictionaryBuffString.h"
#include "data/tables/TableDictionarySkillString.h"
#include "data/tables/TableIntention.h"
#include "data/tables/TableSymbol.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Shared by tests of four different tables. Every table here is loaded from a single file, and the
// log is kept so that a miss that warns can be told from a quiet one.
class KeywordTablesTest : public testing::Test {
protected:
    // Writes the file before loading, so one call is enough to get a filled table. A test may call
    // it more than once with different table types.
    template <class T> const T* Load(const char* file, const char* text) {
        _folder.Write(file, text);
        return _tables.Load<T>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // Initialised with the path of _folder, which must therefore come first.
    TableFixture _tables{_folder.Path()};
};

TEST_F(KeywordTablesTest, SymbolsByIdWarnOnAMiss) {
    const TableSymbol* symbols = Load<TableSymbol>(
        "Symbol.json",
        R"j([{"Id":"vanish","Name":"심볼_소멸","Desc":"심볼_소멸_설명"},{"Id":"vanish","Name":"second"}])j");
    // The repeat is reported once the table loads, before any look-up is made.
    EXPECT_TRUE(_log.HasError("Symbol : An item with the same key has already been added. Key: vanish"));

    ASSERT_NE(symbols->GetSymbol("vanish"), nullptr);
    // The first of the two rows wins, so the name is not "second".
    EXPECT_EQ(symbols->GetSymbol("vanish")->Name, "심볼_소멸");
    // Only the first letter differs, and the warning below repeats the id just as it was asked
    // for.
    EXPECT_EQ(symbols->GetSymbol("Vanish"), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: Vanish"));
}

TEST_F(KeywordTablesTest, IntentionsReadTheirTypeByDescription) {
    // Id and Type are separate columns that often hold the same word. The row with Id 연속 has the
    // type text 연속공격, which shows that the type is read from its own column.
    const TableIntention* intentions = Load<TableIntention>("Intention.json", R"j([
        {"Id":"공격","Type":"공격","Sprite":"intent_attack"},{"Id":"연속","Type":"연속공격"},
        {"Id":"버프","Type":"버프"},{"Id":"기타","Type":"기타"}])j");

    ASSERT_NE(intentions->GetIntention("연속"), nullptr);
    EXPECT_EQ(intentions->GetIntention("연속")->Type, Qorvel::IntentionType::AttackCount);
    EXPECT_EQ(intentions->GetIntention("기타")->Type, Qorvel::IntentionType::ETC);
    EXPECT_EQ(intentions->GetIntention("공격")->Sprite, "intent_attack");
    EXPECT_EQ(intentions->GetIntention("방어"), nullptr);
    // A missing intention gives null and also leaves a warning with the id that was searched for.
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 방어"));
}

TEST_F(KeywordTablesTest, CollectionBookNamesGiveTheEmptyTextQuietlyOnAMiss) {
    // Two tables are loaded one after the other, and the first stays usable after the second has
    // been loaded.
    const auto* snackNames = Load<TableDictionaryBuffString>(
        "InstanceBuffString.json", R"j([{"Id":"snack_1","OutgameStringKey":"도감_요리_1"}])j");
    const auto* cardNames = Load<TableDictionarySkillString>(
        "SkillCardString.json", R"j([{"Id":"1001","OutgameStringKey":"도감_카드_1001"}])j");

    EXPECT_EQ(snackNames->GetDictionaryBuffString("snack_1"), "도감_요리_1");
    EXPECT_EQ(cardNames->GetDictionarySkillString("1001"), "도감_카드_1001");
    // Each id exists only in the other table, so these look-ups show that the two are kept apart.
    // A miss gives an empty text, not null.
    EXPECT_EQ(snackNames->GetDictionaryBuffString("1001"), "");
    EXPECT_EQ(cardNames->GetDictionarySkillString("snack_1"), "");
    // Checks the whole log, so neither the two loads nor the two misses may have written a line.
    EXPECT_EQ(_log.Lines().size(), 0u);
}

} // namespace
