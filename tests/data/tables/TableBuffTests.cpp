/*
 * Checks the buff table, whose Id, Type and TurnType columns hold Korean descriptions that are
 * read into enum values. Each test loads a small Buff.json through the fixture and looks rows up
 * by BuffId. They cover good rows, the warning a miss leaves in the log, and an Id text that is
 * not a description.
 */
#include "data/tables/TableBuff.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using Qorvel::BuffId;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableBuffTest : public testing::Test {
protected:
    // Writes the file before loading, since the load reads it from the fixture's folder, and
    // returns the table that is then registered.
    const TableBuff* Load(const char* text) {
        _folder.Write("Buff.json", text);
        Table::Load(*TableRegistry::Find<TableBuff>());
        return Table::Get<TableBuff>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableBuffTest, RowsAreKeyedByTheBuffsDescription) {
    // The texts are translated on load: "약점" becomes BuffId::Weak, "디버프" becomes DeBuff and
    // "종료시-1" becomes TurnEndDecrease.
    const TableBuff* buffs = Load(R"j([
        {"Id":"파워","Type":"버프","TurnType":"영구지속","Icon":"icon_power","QuestionMark":1},
        {"Id":"약점","Type":"디버프","TurnType":"종료시-1","Icon":"icon_weak","FxResource":"fx_weak"},
        {"Id":"공격력증가","Type":"시즌","TurnType":"시작시삭제"}])j");

    const Qorvel::BuffData* weak = buffs->GetBuff(BuffId::Weak);
    ASSERT_NE(weak, nullptr);
    EXPECT_EQ(weak->Type, Qorvel::BuffType::DeBuff);
    EXPECT_EQ(weak->TurnType, Qorvel::BuffTurnType::TurnEndDecrease);
    EXPECT_EQ(weak->FxResource, "fx_weak");
    // Both look-ups must reach the same row object, so the check compares pointers.
    EXPECT_EQ(buffs->GetRowByKey(BuffId::Weak), weak);
    ASSERT_NE(buffs->GetBuff(BuffId::Power), nullptr);
    EXPECT_EQ(buffs->GetBuff(BuffId::Power)->QuestionMark, 1);
    ASSERT_NE(buffs->GetBuff(BuffId::AttackIncrease), nullptr);
    EXPECT_EQ(buffs->GetBuff(BuffId::AttackIncrease)->Type, Qorvel::BuffType::SeasonBuff);
    EXPECT_EQ(buffs->GetBuff(BuffId::AttackIncrease)->TurnType, Qorvel::BuffTurnType::TurnStartRemove);
}

TEST_F(TableBuffTest, AMissWarnsWithTheMemberNameOrTheNumber) {
    const TableBuff* buffs = Load(R"j([{"Id":"파워","Type":"버프","TurnType":"영구지속"}])j");

    EXPECT_EQ(buffs->GetBuff(BuffId::Poison), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: Poison"));
    // 999 matches no enum member, so the warning falls back to the number where Poison was named
    // above.
    EXPECT_EQ(buffs->GetBuff(static_cast<BuffId>(999)), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 999"));
}

TEST_F(TableBuffTest, AMemberNameInTheIdColumnIsNoDescriptionAndGivesTheZeroMember) {
    // "Power" is the member's name, but the column expects "파워". The row is kept under None, so
    // asking for Power misses while asking for None finds it.
    const TableBuff* buffs = Load(R"j([{"Id":"Power","Type":"버프","TurnType":"영구지속"}])j");

    EXPECT_EQ(buffs->GetBuff(BuffId::Power), nullptr);
    ASSERT_NE(buffs->GetBuff(BuffId::None), nullptr);
    EXPECT_TRUE(_log.HasWarning("Power"));
}

} // namespace
