/*
 * Loads the equipment disassembly groups, the gem disassembly rows and the upgrade materials one
 * table at a time and checks their lookups. Each table reads JSON that the test puts in a
 * temporary folder, so a file has to be written before the Table::Load that should see it. The
 * tests also pin which misses leave a warning in the captured log and which return null without
 * one.
 */
#include "data/tables/TableEquipmentDisassembleProb.h"
#include "data/tables/TableGemDisassemble.h"
#include "data/tables/TableUpgradeMaterialInfo.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class DisassemblyTablesTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    // Has to stay above _tables, whose initialiser takes this folder's path: members are built in
    // declaration order and destroyed in reverse.
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(DisassemblyTablesTest, APieceOfLevelLPreviewsTheRowAtPositionL) {
    _folder.Write("EquipmentDisassembleProb_2.json", R"([{"Id":1,"RewardStr":"A"},{"Id":2,"RewardStr":"B"},
                                                         {"Id":3,"RewardStr":"C"}])");
    Table::Load(*TableRegistry::Find<TableEquipmentDisassembleProb>());
    const TableEquipmentDisassembleProb* table = Table::Get<TableEquipmentDisassembleProb>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetDisassembleData(2), nullptr);
    EXPECT_EQ(table->GetDisassembleData(2)->size(), 3u);

    // The second argument is a zero-based position, not an Id: position 1 holds the row with Id 2,
    // hence reward B.
    ASSERT_NE(table->GetDisassembleRow(2, 1), nullptr);
    EXPECT_EQ(table->GetDisassembleRow(2, 1)->RewardStr, "B");
    ASSERT_NE(table->GetDisassembleRow(2, 2), nullptr);
    EXPECT_EQ(table->GetDisassembleRow(2, 2)->RewardStr, "C");
    EXPECT_FALSE(_log.HasWarning("데이터 없음"));

    // Three rows fill positions 0 to 2, so 3 is the first miss past the end and -1 the miss before
    // the start.
    EXPECT_EQ(table->GetDisassembleRow(2, 3), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: EquipmentDisassembleProb_2 [3]"));
    EXPECT_EQ(table->GetDisassembleRow(2, -1), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: EquipmentDisassembleProb_2 [-1]"));

    // Drops the two warnings above, which would otherwise make the check for silence fail.
    _log.Clear();
    EXPECT_EQ(table->GetDisassembleData(5), nullptr);
    EXPECT_EQ(table->GetDisassembleRow(5, 1), nullptr);
    EXPECT_FALSE(_log.HasWarning("데이터 없음")) << "a group with no file is silent";
}

TEST_F(DisassemblyTablesTest, GemDisassemblyByIdFirstRowWins) {
    _folder.Write("GemDisassemble.json", R"([{"Id":1,"Reward":"타입:골드,아이디:0,수량:200"},
                                             {"Id":1,"Reward":"타입:골드,아이디:0,수량:999"}])");
    Table::Load(*TableRegistry::Find<TableGemDisassemble>());
    const TableGemDisassemble* table = Table::Get<TableGemDisassemble>();
    ASSERT_NE(table, nullptr);
    // The repeated Id is reported as an error, yet the table stays usable and keeps the row with
    // 200.
    EXPECT_TRUE(_log.HasError("Key: 1"));
    ASSERT_NE(table->GetGemDisassembleData(1), nullptr);
    EXPECT_EQ(table->GetGemDisassembleData(1)->Reward, "타입:골드,아이디:0,수량:200");
    EXPECT_EQ(table->GetGemDisassembleData(2), nullptr);
}

TEST_F(DisassemblyTablesTest, UpgradeMaterialInfoIsTheFirstRowOrNothing) {
    // No file exists yet, so the table object is there but has no row to give.
    Table::Load(*TableRegistry::Find<TableUpgradeMaterialInfo>());
    ASSERT_NE(Table::Get<TableUpgradeMaterialInfo>(), nullptr);
    EXPECT_EQ(Table::Get<TableUpgradeMaterialInfo>()->GetUpgradeMaterialInfo(), nullptr);

    _folder.Write("UpgradeMaterialInfo.json", R"([{"Id":1,"GemSettingMaterial":"g","GemReleaseMaterial":"r",
                                                   "SocketAddMaterial":"s","DisassembleMaterial":"d"},
                                                  {"Id":2,"DisassembleMaterial":"x"}])");
    // Only this second load sees the file written just above.
    Table::Load(*TableRegistry::Find<TableUpgradeMaterialInfo>());
    const Qorvel::UpgradeMaterialInfoData* info = Table::Get<TableUpgradeMaterialInfo>()->GetUpgradeMaterialInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Id, 1);
    EXPECT_EQ(info->SocketAddMaterial, "s");
    EXPECT_EQ(info->DisassembleMaterial, "d");
}

} // namespace
