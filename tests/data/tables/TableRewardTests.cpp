/*
 * Checks that the reward table hands out its skill card ids as a shuffled copy, leaving its own
 * rows in file order. The shuffle draws from the generator shared in CommonExtensions, so tests
 * seed it before a draw they want to repeat, and the fixture resets it afterwards.
 */
#include "data/tables/TableReward.h"

#include "app/CommonExtensions.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableRewardTest : public testing::Test {
protected:
    const TableReward* Load(const char* rows) {
        _folder.Write("Reward_1.json", rows);
        Table::Load(*TableRegistry::Find<TableReward>());
        return Table::Get<TableReward>();
    }

    // The generator is shared by the whole program, so a seed set in one test would carry over
    // into later ones without this reset.
    void TearDown() override { CommonExtensions::rand = engine::Rng(); }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableRewardTest, RandomRewardListIsAShuffledCopyOfEveryCard) {
    const TableReward* table = Load(R"([{"Id":1,"SkillCardId":11},{"Id":2,"SkillCardId":12},{"Id":3,"SkillCardId":13},
                                        {"Id":4,"SkillCardId":14},{"Id":5,"SkillCardId":15},{"Id":6,"SkillCardId":16}])");
    ASSERT_NE(table, nullptr);
    const std::vector<int> fileOrder{11, 12, 13, 14, 15, 16};

    CommonExtensions::rand = engine::Rng(7);
    bool reordered = false;
    // One shuffle may happen to return the file order, so twenty are drawn and a single different
    // one is enough. Sorting each list then shows that no card is lost or doubled.
    for (int call = 0; call < 20; ++call) {
        std::vector<int> list = table->GetRandomRewardList();
        reordered = reordered || list != fileOrder;
        std::ranges::sort(list);
        EXPECT_EQ(list, fileOrder) << "every card once";
    }
    EXPECT_TRUE(reordered);
    ASSERT_EQ(table->GetRows().size(), 6u);
    EXPECT_EQ(table->GetRows()[0].SkillCardId, 11) << "the table's rows keep file order";

    CommonExtensions::rand = engine::Rng(99);
    const std::vector<int> first = table->GetRandomRewardList();
    // Seeding again with the same value rewinds the generator; without it the second draw would
    // continue from where the first one ended.
    CommonExtensions::rand = engine::Rng(99);
    EXPECT_EQ(table->GetRandomRewardList(), first) << "the shared generator replays the draw";
}

TEST_F(TableRewardTest, EmptyAndOneRowTables) {
    EXPECT_TRUE(Load("[]")->GetRandomRewardList().empty());
    EXPECT_EQ(Load(R"([{"Id":1,"SkillCardId":42}])")->GetRandomRewardList(), std::vector<int>{42});
}

// The key index keeps the first row of a repeated id and logs an error, but the random list is
// built from the rows, so both cards still appear in it.
TEST_F(TableRewardTest, ARepeatedIdFailsOnlyTheIndex) {
    const TableReward* table = Load(R"([{"Id":1,"SkillCardId":1},{"Id":1,"SkillCardId":2}])");
    EXPECT_TRUE(_log.HasError("Key: 1"));
    ASSERT_NE(table->GetRowByKey(1), nullptr);
    EXPECT_EQ(table->GetRowByKey(1)->SkillCardId, 1);
    std::vector<int> list = table->GetRandomRewardList();
    std::ranges::sort(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

} // namespace
