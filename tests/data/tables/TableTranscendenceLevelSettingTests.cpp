/*
 * Covers two parts of equipment transcendence. ParseTranscendenceValue turns a cell of "key:value"
 * lines into an optional card id and an optional stat bonus, and gives nothing at all when a line
 * cannot be read. The table tests load one file per grade and look up step rows and the highest
 * step. The parser tests need no table or folder, only a log capture where messages matter.
 */
#include "data/tables/TableTranscendenceLevelSetting.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using Qorvel::EquipmentBasicStatusType;
using Qorvel::DslUtil::ParseTranscendenceValue;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Start of the message logged for a cell that cannot be read; the cell's own text follows later in
// the same message.
constexpr std::string_view cellErrorLabel = "[장비 초월 YAML 구문 오류] 예외 발생. exception: ";

TEST(ParseTranscendenceValueTest, ACardLineAndAStatLine) {
    testsupport::LogCapture log;
    // Four spellings with the same result. They vary the spaces around the stat and its number,
    // the line ends, and the order of the lines, and the last one adds text after a second colon,
    // which is ignored.
    for (std::string_view cell :
         {std::string_view("카드:S_1001\n스탯:방어력(10)"), std::string_view("카드:S_1001\n스탯: 방어력 ( 10 )"),
          std::string_view("카드:S_1001\r\n스탯:방어력(10)\r\n"),
          std::string_view("스탯:방어력(10):ignored\n카드:S_1001:이후무시")}) {
        std::optional<TranscendenceData> parsed = ParseTranscendenceValue(cell);
        ASSERT_TRUE(parsed.has_value()) << cell;
        EXPECT_EQ(parsed->SkillCard, "S_1001") << cell;
        EXPECT_EQ(parsed->Stat, (StatAddElement{EquipmentBasicStatusType::Defence, 10})) << cell;
    }
}

// If only \n were treated as a line end, the id would be "S_2002\r", which looks the same when
// printed but matches no card.
TEST(ParseTranscendenceValueTest, CrLfLineEndsLeaveNoCarriageReturnOnTheCardId) {
    std::optional<TranscendenceData> parsed = ParseTranscendenceValue("카드:S_2002\r\n스탯:올스탯(3)");
    ASSERT_TRUE(parsed.has_value());
    ASSERT_TRUE(parsed->SkillCard.has_value());
    EXPECT_EQ(*parsed->SkillCard, "S_2002");
    EXPECT_EQ(parsed->Stat, (StatAddElement{EquipmentBasicStatusType::ALL, 3}));
}

TEST(ParseTranscendenceValueTest, OtherKeysBlankPrefixesAndEmptyCellsSetNothing) {
    struct Case {
        std::string_view Cell;
        std::optional<std::string> Card;
        std::optional<StatAddElement> Stat;
    };
    // An empty cell is valid and sets nothing. A space before the key makes it an unknown key, and
    // unknown keys and blank lines are skipped. When a key is repeated the last line wins, so S_2
    // and Attack -4 remain. "카드:" sets an empty card id, which is not the same as having none.
    const Case cases[] = {
        {"", std::nullopt, std::nullopt},
        {" 카드:S_1", std::nullopt, std::nullopt},
        {"효과:S_1\n\n스탯:운(2)", std::nullopt, StatAddElement{EquipmentBasicStatusType::Luck, 2}},
        {"카드:S_1\n카드:S_2\n스탯:체력(1)\n스탯:공격력(-4)", "S_2",
         StatAddElement{EquipmentBasicStatusType::Attack, -4}},
        {"카드:", "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<TranscendenceData> parsed = ParseTranscendenceValue(c.Cell);
        ASSERT_TRUE(parsed.has_value()) << c.Cell;
        EXPECT_EQ(parsed->SkillCard, c.Card) << c.Cell;
        EXPECT_EQ(parsed->Stat, c.Stat) << c.Cell;
    }
}

TEST(ParseTranscendenceValueTest, AnUnreadableCellIsLoggedWithItsLabelAndGivesNothing) {
    // Each cell fails in its own way: an unknown stat name, a number that is not made of digits,
    // no number, one too large for a 32-bit int, and keys without a colon. In the first cell the
    // card line is fine, but the failing stat line still discards the whole result.
    for (std::string_view cell : {std::string_view("카드:S_1\n스탯:힘(10)"), std::string_view("스탯:공격력(열)"),
                                  std::string_view("스탯:공격력()"), std::string_view("스탯:공격력(99999999999)"),
                                  std::string_view("카드"), std::string_view("스탯\r\n")}) {
        // A new capture for each cell makes the count of one below apply to that cell alone.
        testsupport::LogCapture log;
        EXPECT_EQ(ParseTranscendenceValue(cell), std::nullopt) << cell;
        EXPECT_EQ(log.CountErrors(cellErrorLabel), 1) << cell;
        EXPECT_TRUE(log.HasError(std::string(". 테이블에 입력된 스킬 원본 데이터\n") + std::string(cell))) << cell;
    }
}

class TableTranscendenceLevelSettingTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableTranscendenceLevelSettingTest, StepRowsAndTheHighestStep) {
    // The number at the end of the file name is the key for the look-up, so these three rows are
    // found under 4.
    _folder.Write("TranscendenceLevelSetting_4.json", R"([
        {"TranscendenceLevel":1,"BasicPercent":100,"Materials":"타입:골드,아이디:0,수량:1000","AddExp":10,"AddMaterials":"타입:골드,아이디:0,수량:10"},
        {"TranscendenceLevel":2,"BasicPercent":50,"Materials":"타입:골드,아이디:0,수량:2000","AddExp":20,"AddMaterials":"타입:골드,아이디:0,수량:20"},
        {"TranscendenceLevel":3,"BasicPercent":20,"Materials":"타입:골드,아이디:0,수량:3000","AddExp":30,"AddMaterials":"타입:골드,아이디:0,수량:30"}])");
    // A file with an empty list, to compare with a key that has no file.
    _folder.Write("TranscendenceLevelSetting_5.json", "[]");
    Table::Load(*TableRegistry::Find<TableTranscendenceLevelSetting>());
    const TableTranscendenceLevelSetting* table = Table::Get<TableTranscendenceLevelSetting>();
    ASSERT_NE(table, nullptr);

    const TableTranscendenceLevelSetting::Rows* rows = table->GetTranscendenceLevelSetting(4);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(TableTranscendenceLevelSetting::HighestStep(rows), 3);
    // Going from step 1 to step 2 uses the row whose TranscendenceLevel is 2, so the chance is 50
    // and not the 100 of the first row.
    const Qorvel::TranscendenceLevelSettingData* next = TableTranscendenceLevelSetting::StepRow(rows, 1 + 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->BasicPercent, 50);
    EXPECT_EQ(next->Materials, "타입:골드,아이디:0,수량:2000");
    EXPECT_EQ(TableTranscendenceLevelSetting::StepRow(rows, 3 + 1), nullptr) << "step 3 has no step to go to";

    const TableTranscendenceLevelSetting::Rows* empty = table->GetTranscendenceLevelSetting(5);
    // An empty file still gives a row list, just without rows, and its highest step is 0. Key 6
    // has no file and gives null.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(TableTranscendenceLevelSetting::HighestStep(empty), 0);
    EXPECT_EQ(table->GetTranscendenceLevelSetting(6), nullptr);
    // Null is accepted and counts as 0, so the result of a failed look-up can be passed straight
    // in.
    EXPECT_EQ(TableTranscendenceLevelSetting::HighestStep(nullptr), 0);
}

} // namespace
