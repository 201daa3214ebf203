/*
 * Checks the table that prices a battle restart. The live row is the first one with Id 1, and its
 * NeedItem1 and NeedItem2 cells are parsed into the ticket price and the cash price when asked
 * for. The fixture's Load writes the rows, loads the table and returns it, after which the tests
 * compare both the answers and the log lines, since a missing price is reported as a warning and a
 * malformed cell as an error.
 */
#include "data/tables/TableBattleRestart.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableBattleRestartTest : public testing::Test {
protected:
    // Replaces the file and loads the table again, so one test can go through several row sets.
    // Use the pointer from the latest call, as the tests do, because each call loads anew.
    const TableBattleRestart* Load(const std::string& rows) {
        _folder.Write("BattleRestart.json", rows);
        Table::Load(*TableRegistry::Find<TableBattleRestart>());
        return Table::Get<TableBattleRestart>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableBattleRestartTest, TheLiveRowIsTheFirstWithIdOne) {
    const TableBattleRestart* table = Load(R"([
        {"Id":2,"SingleCount":9,"AdId":"AD_OLD"},
        {"Id":1,"SingleCount":3,"MultiCount":1,"NeedItem1":"t","NeedItem2":"c","AdId":"AD_RESTART"},
        {"Id":1,"SingleCount":5,"AdId":"AD_LATER"}])");
    ASSERT_NE(table, nullptr);
    const Qorvel::BattleRestartData* row = table->Get();
    ASSERT_NE(row, nullptr);
    // Compares addresses: the answer must be the row inside the table, not a copy with the same
    // values.
    EXPECT_EQ(row, &table->GetRows()[1]) << "the table's own second row";
    EXPECT_EQ(row->SingleCount, 3);
    EXPECT_EQ(row->MultiCount, 1);
    EXPECT_EQ(row->NeedItem1, "t");
    EXPECT_EQ(row->NeedItem2, "c");
    EXPECT_EQ(row->AdId, "AD_RESTART");

    // Neither 2 nor 0 is the live id, so a table with rows can still have no live row.
    table = Load(R"([{"Id":2,"SingleCount":9},{"Id":0}])");
    EXPECT_EQ(table->Get(), nullptr);
    EXPECT_EQ(Load("[]")->Get(), nullptr);
}

// The restart popup takes entry 0 of each price cell; a cell of no forms answers nothing.
TEST_F(TableBattleRestartTest, PriceCellsGiveTheirFirstFormOrNothing) {
    struct Case {
        const char* Cell;
        std::optional<Define::ITEM_TYPE> Type; // nothing: no price
        const char* Id;
        std::int64_t Value;
        const char* Error;   // a cell error the parser logs, or null
        const char* Warning; // a parser warning, or null
    };
    // One bad form spoils the whole cell: in the case with 5 and then x, the first form is good
    // but no price comes back. An unknown type still gives a price, as cash with a warning. An
    // empty cell logs an error and yet gives a cash form with an empty id and value 0, while "-1"
    // gives no price and no error.
    const Case cases[] = {
        {"타입:전투재시작티켓,아이디:0,수량:1", Define::ITEM_TYPE::ITEM_TYPE_ETC, "0", 1, nullptr, nullptr},
        {"타입:캐시,아이디:0,수량:50;타입:골드,아이디:0,수량:9", Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 50, nullptr,
         nullptr},
        {"타입:골드,아이디:0,수량:20\n타입:캐시,아이디:0,수량:1", Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 20, nullptr,
         nullptr},
        {" 타입 : 토큰 , 아이디 : TOKEN_CRAFT , 수량 : 3 ", Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 3,
         nullptr, nullptr},
        {"-1", std::nullopt, "", 0, nullptr, nullptr},
        {"타입:캐시,아이디:0,수량:abc", std::nullopt, "", 0,
         "[보상정보 세팅 실패] 테이블에 입력된 원본 데이터\n타입:캐시", nullptr},
        {"타입:캐시,아이디:0,수량:5;타입:골드,아이디:0,수량:x", std::nullopt, "", 0, "[보상정보 세팅 실패]", nullptr},
        {"타입:없는타입,아이디:0,수량:3", Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 3, nullptr,
         "[보상정보 타입 입력오류]"},
        {"", Define::ITEM_TYPE::ITEM_TYPE_CASH, "", 0, "[보상정보 세팅 실패]", nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Cell);
        // The JSON library builds the rows so that the line breaks inside some cells are escaped
        // properly; pasting the cell into a text by hand would give invalid JSON.
        nlohmann::json rows =
            nlohmann::json::array({{{"Id", 1}, {"NeedItem1", test.Cell}, {"NeedItem2", "타입:캐시,아이디:0,수량:10"}}});
        const TableBattleRestart* table = Load(rows.dump());
        // Drops what the load logged, so the counts below cover the price calls alone.
        _log.Clear();

        std::optional<Qorvel::ItemForm> price = table->GetTicketPrice();
        ASSERT_EQ(price.has_value(), test.Type.has_value());
        if (price) {
            EXPECT_EQ(price->itemType, *test.Type);
            EXPECT_EQ(price->itemId, test.Id);
            EXPECT_EQ(price->itemValue, test.Value);
            EXPECT_FALSE(_log.HasWarning("데이터 없음"));
        } else {
            // The warning names the table and the column, and it comes in addition to the parser's
            // error when the cell was malformed.
            EXPECT_TRUE(_log.HasWarning("데이터 없음: BattleRestart NeedItem1"));
        }
        if (test.Error) {
            EXPECT_TRUE(_log.HasError(test.Error));
        }
        // The count is exact: a bad cell logs a single error, and a cell with a warning or no
        // price at all logs none.
        EXPECT_EQ(_log.CountErrors(), test.Error ? 1 : 0);
        if (test.Warning) {
            EXPECT_TRUE(_log.HasWarning(test.Warning));
        }

        // NeedItem2 is the same good cell in each case, so a bad ticket cell must not affect the
        // cash price.
        std::optional<Qorvel::ItemForm> cash = table->GetCashPrice();
        ASSERT_TRUE(cash.has_value());
        EXPECT_EQ(cash->itemValue, 10);
    }
}

TEST_F(TableBattleRestartTest, NoLiveRowGivesNoPrice) {
    const TableBattleRestart* table = Load(R"([{"Id":2,"NeedItem1":"타입:캐시,아이디:0,수량:1"}])");
    _log.Clear();
    // Without a live row the answer and the warning are the same as for a cell without a price, so
    // a caller cannot tell the two apart by the result.
    EXPECT_FALSE(table->GetTicketPrice().has_value());
    EXPECT_TRUE(_log.HasWarning("데이터 없음: BattleRestart NeedItem1"));
    EXPECT_FALSE(table->GetCashPrice().has_value());
    EXPECT_TRUE(_log.HasWarning("데이터 없음: BattleRestart NeedItem2"));
    EXPECT_EQ(_log.CountErrors(), 0);
}

} // namespace
