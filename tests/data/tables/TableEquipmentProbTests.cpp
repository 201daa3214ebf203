/*
 * Checks the weighted draw of an equipment row from a numbered group. A draw r, at least 0 and
 * below the sum of the weights, selects the first row whose running sum is greater than r, so a
 * row of weight 0 is never selected. The tests go from the bare rule in PickByDraw to
 * GetEquipmentPrb with a seeded generator, then to the overload without one, and last to groups
 * that have nothing to give.
 */
#include "data/tables/TableEquipmentProb.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableEquipmentProbTest : public testing::Test {
protected:
    // Call this after the test has written its files; the 7 in Equipment_Prob_7.json is the group
    // number the lookups take.
    const TableEquipmentProb* Load() {
        Table::Load(*TableRegistry::Find<TableEquipmentProb>());
        return Table::Get<TableEquipmentProb>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

// Weights 0, 3, 1: a total of 4; r 0..2 fall in the second row's share, r 3 in the third's.
constexpr const char* weights031 = R"([{"Id":1,"EquipmentID":"EQ_A","Prob":0},
                                       {"Id":2,"EquipmentID":"EQ_B","Prob":3},
                                       {"Id":3,"EquipmentID":"EQ_C","Prob":1}])";

TEST_F(TableEquipmentProbTest, EachDrawFallsInTheRowWhoseRunningSumItIsBelow) {
    _folder.Write("Equipment_Prob_7.json", weights031);
    const std::vector<Qorvel::EquipmentProbData>* rows = Load()->GetEquipmentProbList(7);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 3u);

    struct Case {
        long long R;
        int Id;
    };
    // The running sums are 0, 3 and 4. For r 0 the first row fails because 0 is not below 0, and r
    // 2 is still below 3; r 3 is not below 3 but is below 4, so it gives Id 3.
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 3}}) {
        const Qorvel::EquipmentProbData* row = TableEquipmentProb::PickByDraw(*rows, c.R);
        ASSERT_NE(row, nullptr) << "r " << c.R;
        EXPECT_EQ(row->Id, c.Id) << "r " << c.R;
    }
    EXPECT_EQ(TableEquipmentProb::PickByDraw(*rows, 4), nullptr) << "r past the total picks nothing";
}

TEST_F(TableEquipmentProbTest, ASeededGeneratorGivesTheRowsOfItsDraws) {
    _folder.Write("Equipment_Prob_7.json", weights031);
    const TableEquipmentProb* table = Load();

    // PCG32 seed 42, stream 54 (the generator's reference sequence) outputs 0xa15c02b7, 0x7b47f409,
    // 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e; below 4 these are r = 3, 1, 0, 3, 3, 2.
    engine::Rng rng(42, 54);
    std::vector<std::string> drawn;
    // One generator output is used per pick, so the order of the list matters: 3, 1, 0, 3, 3, 2
    // become C, B, B, C, C, B. Using a different number of outputs per pick would shift every
    // later name.
    for (int i = 0; i < 6; ++i) {
        const Qorvel::EquipmentProbData* row = table->GetEquipmentPrb(7, rng);
        ASSERT_NE(row, nullptr);
        drawn.push_back(row->EquipmentID);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"EQ_C", "EQ_B", "EQ_B", "EQ_C", "EQ_C", "EQ_B"}));
    EXPECT_FALSE(_log.HasWarning("데이터 없음"));
}

TEST_F(TableEquipmentProbTest, TheUnseededDrawNeverGivesAWeightZeroRow) {
    _folder.Write("Equipment_Prob_7.json", weights031);
    const TableEquipmentProb* table = Load();
    // Without a seed the rows can't be predicted, so each draw is only checked for giving some row
    // other than the one with weight 0.
    for (int i = 0; i < 50; ++i) {
        const Qorvel::EquipmentProbData* row = table->GetEquipmentPrb(7);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->Id, 1);
    }
}

TEST_F(TableEquipmentProbTest, AllWeightsZeroOrNoGroupGivesNothingWithAWarning) {
    _folder.Write("Equipment_Prob_3.json", R"([{"Id":1,"EquipmentID":"EQ_A","Prob":0},
                                               {"Id":2,"EquipmentID":"EQ_B","Prob":0}])");
    _folder.Write("Equipment_Prob_4.json", "[]");
    const TableEquipmentProb* table = Load();
    engine::Rng rng(1);

    // Group 3 has rows but a total of 0, group 4 has a file without rows, and group 9 has no file.
    // All three end in null and a warning with the group number.
    EXPECT_EQ(table->GetEquipmentPrb(3, rng), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 3"));
    EXPECT_EQ(table->GetEquipmentPrb(4, rng), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 4"));
    EXPECT_EQ(table->GetEquipmentPrb(9, rng), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 9"));
    EXPECT_EQ(table->GetEquipmentProbList(9), nullptr);
}

} // namespace
