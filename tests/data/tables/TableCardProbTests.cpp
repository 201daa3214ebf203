// The probability groups of stage rewards: one row list per file, found by a file key built from a
// prefix and numbers written in decimal without leading zeros.
#include "data/tables/TableCardProb.h"
#include "data/tables/TableEquipmentCardProb.h"
#include "data/tables/TableGoldRewardProb.h"
#include "data/tables/TableInstanceBuffProb.h"
#include "data/tables/TableItemRewardProb.h"
#include "data/tables/TableRewardRankProbData.h"

#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Gives each test a new folder and an empty log. _tables is built from the path of _folder, so
// their order must stay as it is.
class RewardProbGroupsTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

// The two numbers become the file key: character 101 and number 2 read CardProb_101_2.
TEST_F(RewardProbGroupsTest, CardGroupsAreKeyedByCharacterAndNumber) {
    // The Ids run 3, 1, 2 on purpose. The list must come back as C, A, B, in file order and not
    // sorted by Id.
    _folder.Write("CardProb_101_2.json", R"([
        {"Id":3,"CardId":"C","Price":10,"Default_Prob":5,"Max_Prob":9,"stage_value":2},
        {"Id":1,"CardId":"A","Price":0},
        {"Id":2,"CardId":"B","Price":7}])");
    // Joined without a separator, 1 with 12 and 11 with 2 would both read 112. Each file holds a
    // different card, so a mix-up shows in CardId.
    _folder.Write("CardProb_1_12.json", R"([{"Id":1,"CardId":"X"}])");
    _folder.Write("CardProb_11_2.json", R"([{"Id":1,"CardId":"Y"}])");
    const TableCardProb* table = _tables.Load<TableCardProb>();
    ASSERT_NE(table, nullptr);

    const std::vector<Qorvel::CardProbData>* rows = table->GetCharacterMission(101, 2);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].CardId, "C");
    EXPECT_EQ((*rows)[0].Default_Prob, 5);
    EXPECT_EQ((*rows)[0].Max_Prob, 9);
    EXPECT_EQ((*rows)[0].stage_value, 2) << "the lower-case key binds";
    EXPECT_EQ((*rows)[1].CardId, "A");
    EXPECT_EQ((*rows)[2].CardId, "B");
    // Asking twice must give the same address. Callers hold a pointer into the table and not a
    // list of their own.
    EXPECT_EQ(rows, table->GetCharacterMission(101, 2)) << "the table's own list, not a copy";

    // The separator keeps 1_12 and 11_2 apart.
    ASSERT_NE(table->GetCharacterMission(1, 12), nullptr);
    EXPECT_EQ(table->GetCharacterMission(1, 12)->front().CardId, "X");
    ASSERT_NE(table->GetCharacterMission(11, 2), nullptr);
    EXPECT_EQ(table->GetCharacterMission(11, 2)->front().CardId, "Y");

    // These keys are near misses: a known character with another number, an unknown character, and
    // 112, which is what the digits of the two files above would join to.
    EXPECT_EQ(table->GetCharacterMission(101, 3), nullptr);
    EXPECT_EQ(table->GetCharacterMission(102, 2), nullptr);
    EXPECT_EQ(table->GetCharacterMission(112, 0), nullptr);
    // This comes after the three misses, so it proves that a null answer leaves nothing in the log
    // and that the caller has to handle it.
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning), 0) << "a missing group is silent";
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(RewardProbGroupsTest, NumberedGroupsUseDecimalKeysWithoutLeadingZeros) {
    _folder.Write("Gold_Reward_PROB_0.json", R"([{"Id":1,"Min":5,"Max":9,"Prob":100}])");
    // A decoy for group 3: it has one row with Min 50, while the file without the zero has two
    // rows, so the size check below tells which file was read.
    _folder.Write("Gold_Reward_PROB_03.json", R"([{"Id":1,"Min":50,"Max":90,"Prob":100}])");
    _folder.Write("Gold_Reward_PROB_3.json",
                  R"([{"Id":1,"Min":1,"Max":2,"Prob":60},{"Id":2,"Min":3,"Max":4,"Prob":40}])");
    _folder.Write("Item_Reward_PROB_2.json", R"([{"Id":7,"Prob":30}])");
    _folder.Write("EquipmentCard_PROB_4.json", R"([{"Id":1,"SkillCardID":"EQ_CARD","Prob":5,"ActiveCondition":2}])");
    _folder.Write("InstanceBuff_Prob_5.json", R"([{"Id":"snack_a","Prob":70},{"Id":"snack_b","Prob":30}])");
    // This group's key is a word and not a number, and the look-up below takes it as text.
    _folder.Write("Reward_Rank_PROB_Multi.json", R"([{"Id":1,"Reward":"r","First":100,"Twelfth":1,"Retire":-5}])");

    const TableGoldRewardProb* gold = _tables.Load<TableGoldRewardProb>();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(gold->GetGoldRewardProb(0), nullptr) << "0 reads Gold_Reward_PROB_0";
    EXPECT_EQ(gold->GetGoldRewardProb(0)->front().Max, 9);
    ASSERT_NE(gold->GetGoldRewardProb(3), nullptr);
    ASSERT_EQ(gold->GetGoldRewardProb(3)->size(), 2u) << "3 reads Gold_Reward_PROB_3, never _03";
    EXPECT_EQ((*gold->GetGoldRewardProb(3))[1].Min, 3);
    EXPECT_EQ((*gold->GetGoldRewardProb(3))[1].Prob, 40);
    // A negative number is no error, just a key without a file, so it gives null like other
    // misses.
    EXPECT_EQ(gold->GetGoldRewardProb(-3), nullptr);

    const TableItemRewardProb* items = _tables.Load<TableItemRewardProb>();
    ASSERT_NE(items->GetStageProb(2), nullptr);
    EXPECT_EQ(items->GetStageProb(2)->front().Id, 7);
    EXPECT_EQ(items->GetStageProb(1), nullptr);

    const TableEquipmentCardProb* cards = _tables.Load<TableEquipmentCardProb>();
    ASSERT_NE(cards->GetEquipmentCardProb(4), nullptr);
    EXPECT_EQ(cards->GetEquipmentCardProb(4)->front().SkillCardID, "EQ_CARD");
    EXPECT_EQ(cards->GetEquipmentCardProb(4)->front().ActiveCondition, 2);
    // Group 4 exists and 40 does not. The whole key has to match, not just its beginning.
    EXPECT_EQ(cards->GetEquipmentCardProb(40), nullptr);

    const TableInstanceBuffProb* snacks = _tables.Load<TableInstanceBuffProb>();
    ASSERT_NE(snacks->GetInstanceBuffProbList(5), nullptr);
    ASSERT_EQ(snacks->GetInstanceBuffProbList(5)->size(), 2u);
    EXPECT_EQ((*snacks->GetInstanceBuffProbList(5))[1].Id, "snack_b");
    EXPECT_EQ(snacks->GetInstanceBuffProbList(0), nullptr);

    const TableRewardRankProbData* ranks = _tables.Load<TableRewardRankProbData>();
    ASSERT_NE(ranks->GetGoldRewardProb("Multi"), nullptr);
    // A reference into the table's own row, so it is good only as long as the loaded table keeps
    // that row.
    const RewardRankProbData& rank = ranks->GetGoldRewardProb("Multi")->front();
    EXPECT_EQ(rank.First, 100);
    EXPECT_EQ(rank.Second, 0) << "absent columns stay 0";
    EXPECT_EQ(rank.Twelfth, 1);
    EXPECT_EQ(rank.Retire, -5);
    // Keys are compared with their case, so "multi" does not find "Multi", and an empty key finds
    // nothing.
    EXPECT_EQ(ranks->GetGoldRewardProb("multi"), nullptr);
    EXPECT_EQ(ranks->GetGoldRewardProb(""), nullptr);
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(RewardProbGroupsTest, AGroupFileThatFailsIsLeftOutAndTheOthersStay) {
    _folder.Write("Gold_Reward_PROB_1.json", R"([{"Id":1,"Min":1,"Max":2,"Prob":100}])");
    // Fails on its content: the JSON is well formed, but Min holds a word where a number is
    // needed.
    _folder.Write("Gold_Reward_PROB_2.json", R"([{"Id":1,"Min":"many"}])");
    // Fails on its syntax: the closing brace is missing, so the text cannot be parsed at all.
    _folder.Write("Gold_Reward_PROB_4.json", R"({"not":"rows")");
    const TableGoldRewardProb* gold = _tables.Load<TableGoldRewardProb>();
    ASSERT_NE(gold, nullptr);
    // The file name in the error tells which group was dropped. The table itself still loads, as
    // the non-null pointer above shows.
    EXPECT_TRUE(_log.HasError("Gold_Reward_PROB_2"));
    EXPECT_TRUE(_log.HasError("Gold_Reward_PROB_4"));
    EXPECT_NE(gold->GetGoldRewardProb(1), nullptr);
    // A failed group looks to the caller just like one that has no file; the log alone tells them
    // apart.
    EXPECT_EQ(gold->GetGoldRewardProb(2), nullptr);
    EXPECT_EQ(gold->GetGoldRewardProb(4), nullptr);
}

// A card-shop offer is a list of these rows; the shop reads CardId (empty: a sold-out slot) and Price.
TEST(CardShopOfferTest, OfferSlotsReadWithTheRowKeys) {
    std::vector<Qorvel::CardProbData> offer;
    // Reads the list straight into the row type, without a table or a file. The second slot has
    // just a price and the third is an empty object.
    engine::Result<engine::ReadReport> read = engine::ReadJson(
        R"([{"Id":4,"CardId":"C1_STRIKE","Price":0,"Default_Prob":3,"Max_Prob":8,"stage_value":2},{"Price":30},{}])",
        offer);
    ASSERT_TRUE(read) << read.ErrorText();
    // Missing keys do not count against the fit, so a slot with few or no fields is still a good
    // read and keeps the default values.
    EXPECT_TRUE(read.Value().Fits());
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(offer[0].CardId, "C1_STRIKE");
    EXPECT_EQ(offer[0].Price, 0) << "a free card shows the price 0";
    EXPECT_EQ(offer[0].stage_value, 2);
    EXPECT_TRUE(offer[1].CardId.empty()) << "sold out";
    EXPECT_EQ(offer[1].Price, 30);
    EXPECT_TRUE(offer[2].CardId.empty());

    // Writes a row back and looks for each key in quotes, so the names must match in case too,
    // such as the lower-case stage_value. The search ignores the layout and the order of the text.
    const std::string text = engine::ToJsonText(offer[0]);
    for (const char* key :
         {"\"Id\"", "\"CardId\"", "\"Price\"", "\"Default_Prob\"", "\"Max_Prob\"", "\"stage_value\""}) {
        EXPECT_NE(text.find(key), std::string::npos) << key << " in " << text;
    }
}

} // namespace
