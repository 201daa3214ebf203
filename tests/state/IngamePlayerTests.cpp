/*
 * Checks how the unit record IngamePlayer passes through JSON and how it looks up and totals its
 * instance buffs. The JSON tests hand a fixture file or an inline document to the record reader,
 * then look at the public fields and, where it matters, at what the writer gives back. The buff
 * tests need more groundwork: a small table is written to a temporary folder and loaded, then the
 * unit gets list entries whose ids point into that table, since a unit's entry carries only an id
 * while the kind and the value stand in the table row.
 */
#include "state/records/IngamePlayer.h"

#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Qorvel::BuffId;
using Qorvel::IngamePlayer;
using Qorvel::InstanceBuffType;

// The path starts at QORVEL_SOURCE_DIR, so the working directory of the test run does not matter,
// and binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string
// rather than an error, so the caller has to check for that.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(QORVEL_SOURCE_DIR) + "/tests/state/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(IngamePlayerTest, ReadsTheUnderscoredKeysAndWritesTheSameDocumentBack) {
    testsupport::LogCapture log;
    const std::string text = ReadFixture("IngamePlayer.json");
    ASSERT_FALSE(text.empty());
    IngamePlayer unit;
    engine::Result<engine::ReadReport> read = engine::ReadJson(text, unit);
    ASSERT_TRUE(read);
    // The report exists only when the read succeeded, so the assertion before this one has to come
    // first.
    ASSERT_TRUE(read.Value().Fits());

    EXPECT_EQ(unit._CurHP, 41);
    EXPECT_EQ(unit._AtkValue, 39);
    // 5000000000 is above 4294967295, so a 32-bit field could not hold it.
    EXPECT_EQ(unit._IngameBadge, INT64_C(5000000000));
    EXPECT_EQ(unit._TotalDamageinBattle, 77);
    ASSERT_EQ(unit._BuffMap.size(), 2u);
    EXPECT_EQ(unit._BuffMap.at(BuffId::Power).TurnCount, 3);
    EXPECT_EQ(unit._BuffMap.at(BuffId::Power).AdditionalValue2, "C1_ATK_1");
    ASSERT_EQ(unit._EquipemtSlotList.size(), 5u);
    ASSERT_TRUE(unit._EquipemtSlotList[0].has_value());
    // 8589934597 is 2^33 + 5; cut to 32 bits it would read as 5.
    EXPECT_EQ(unit._EquipemtSlotList[0]->Seq, INT64_C(8589934597));
    EXPECT_FALSE(unit._EquipemtSlotList[1].has_value());
    ASSERT_TRUE(unit._CurrentBehaviour.has_value());
    EXPECT_FALSE(unit._PreviousBehaviour.has_value());
    ASSERT_EQ(unit._BehaviourList.size(), 1u);
    EXPECT_EQ(unit._BehaviourList[0].Conditions[0].EnemyBehaviourConditionType,
              Qorvel::EnemyBehaviourConditionType::Rate);

    // Both sides are compared as parsed nlohmann::json, so spacing and key order do not count, but
    // a key that is missing, added or changed does.
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(unit)), nlohmann::json::parse(text));
}

// Every value sent here differs from the default (30 against 0, false against true, an empty list
// against five slots), so a reader that matched the bare names would be noticed.
TEST(IngamePlayerTest, KeysWithoutTheUnderscoreLeaveTheDefaults) {
    testsupport::LogCapture log;
    IngamePlayer unit;
    ASSERT_TRUE(engine::ReadJson(R"({"CurHP": 30, "MaxHP": 40, "isLive": false, "EquipemtSlotList": []})", unit));
    EXPECT_EQ(unit._CurHP, 0);
    EXPECT_EQ(unit._MaxHP, 0);
    EXPECT_TRUE(unit._isLive);
    ASSERT_EQ(unit._EquipemtSlotList.size(), 5u) << "five empty slots without the key";
    for (const auto& slot : unit._EquipemtSlotList) {
        EXPECT_FALSE(slot.has_value());
    }
}

TEST(IngamePlayerTest, BuffIdsTravelByMemberName) {
    testsupport::LogCapture log;
    IngamePlayer unit;
    ASSERT_TRUE(engine::ReadJson(R"({"_BuffMap": {"Weak": {"BuffId": "Weak", "TurnCount": 2}},
        "_TargetPlayers": [{"_Index": 2, "_MonsterId": "M_BAT", "_BuffMap": {"Power": {"BuffId": "Power"}}}]})",
                                 unit));
    ASSERT_EQ(unit._BuffMap.count(BuffId::Weak), 1u);
    EXPECT_EQ(unit._BuffMap.at(BuffId::Weak).BuffId, BuffId::Weak);
    EXPECT_EQ(static_cast<int>(BuffId::Weak), 4);
    ASSERT_EQ(unit._TargetPlayers.size(), 1u);
    EXPECT_EQ(unit._TargetPlayers[0]._MonsterId, "M_BAT");
    EXPECT_EQ(unit._TargetPlayers[0]._BuffMap.count(BuffId::Power), 1u);
    // The nested unit sent no slot key, so it gets the same five-slot default as a top-level one.
    EXPECT_EQ(unit._TargetPlayers[0]._EquipemtSlotList.size(), 5u);

    const nlohmann::ordered_json written = engine::ToJson(unit);
    EXPECT_EQ(written["_BuffMap"]["Weak"]["BuffId"], "Weak");

    Qorvel::BuffInfo described;
    // An enum text that matches no member name does not fail the read; the field is simply None
    // afterwards.
    ASSERT_TRUE(engine::ReadJson(R"({"BuffId": "약점"})", described));
    EXPECT_EQ(described.BuffId, BuffId::None) << "the description text is not the wire form";
}

class IngamePlayerSnackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder.Write("InstanceBuff.json", R"([
            {"Id": "atk_down", "InstanceBuffType": 1, "Value": "3"},
            {"Id": "atk_down_big", "InstanceBuffType": 1, "Value": "7"},
            {"Id": "win_heal", "InstanceBuffType": 3, "Value": "x"}])");
        // The row file must be written before this load. A fatal failure in SetUp makes GoogleTest
        // skip the test body, so no test runs against a table that did not load.
        ASSERT_NE(Table::Load(*TableRegistry::Find<TableInstanceBuff>()), nullptr);
        // The larger decrease comes first here but second in the table, which lets the tests tell
        // the unit's list order from the table's row order.
        for (auto [index, id] : {std::pair{1, "atk_down_big"}, {2, "win_heal"}, {3, "atk_down"}}) {
            Qorvel::UserInstanceBuffInfo snack;
            snack.index = index;
            snack.InstanceBuffId = id;
            Unit._UserInstanceBuffList.push_back(snack);
        }
    }

    testsupport::LogCapture Log;
    testsupport::TempTableFolder Folder;
    // Built from Folder's path, so Folder has to stay declared above it: members are constructed
    // in declaration order and destroyed in reverse.
    testsupport::TableFixture Tables{Folder.Path()};
    IngamePlayer Unit;
};

TEST_F(IngamePlayerSnackTest, SnacksOfAKindAreListedInOrderAndSummed) {
    const std::vector<Qorvel::UserInstanceBuffInfo> found =
        Unit.GetUserInstanceBuffList(InstanceBuffType::INSTANCE_BUFF_ENEMY_ATTACK_DECREASE);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].index, 1);
    EXPECT_EQ(found[1].index, 3);
    // Entries 1 and 3 have the table texts "7" and "3", which add up to 10.
    EXPECT_EQ(Unit.GetInstanceBuffValue(InstanceBuffType::INSTANCE_BUFF_ENEMY_ATTACK_DECREASE), 10);
    // The one matching row has the value "x", which is no number and adds 0.
    EXPECT_EQ(Unit.GetInstanceBuffValue(InstanceBuffType::INSTANCE_BUFF_BATTLE_WIN_HEAL), 0);
}

// Covers both ways to an empty result: a filled list with no entry of the wanted kind, and a new
// unit with no entries at all.
TEST_F(IngamePlayerSnackTest, NoMatchingSnackGivesAnEmptyList) {
    EXPECT_TRUE(Unit.GetUserInstanceBuffList(InstanceBuffType::INSTANCE_BUFF_ENEMY_ATTACK_INCREASE).empty());
    const IngamePlayer monster;
    EXPECT_TRUE(monster.GetUserInstanceBuffList(InstanceBuffType::INSTANCE_BUFF_ENEMY_ATTACK_DECREASE).empty());
}

} // namespace
