/*
 * Builds equipment and item records through the util helpers and compares the resulting fields
 * with hand-computed values. The equipment tests draw their rows from the shared profile tables
 * held by the fixture, which also captures the log for the missing-row case. Setup is tested with
 * a row made in the test itself, and the item and gem helpers run without the fixture.
 */
#include "state/rules/EquipmentRules.h"

#include "ProfileTestTables.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Qorvel::UserEquipment;

// The defaulted comparison covers all four fields, so a stat written to the wrong field fails too.
struct Stats {
    int Atk, Defence, HPStat, Luck;
    friend bool operator==(const Stats&, const Stats&) = default;
};

Stats StatsOf(const UserEquipment& piece) {
    return {piece.Atk, piece.Defence, piece.HPStat, piece.Luck};
}

class EquipmentRulesTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    profiletest::ProfileTables _tables;
};

TEST_F(EquipmentRulesTest, DisplayPieceStats) {
    struct Case {
        const char* Name;
        const char* Id;
        int Exp;
        int Steps;
        Stats Expected;
        const char* Card; // null: no step taken, so no card decided
    };
    // Sums are written as base, steps, reinforcement. W1 with a fourth step has 7 + 5 + 1 = 13
    // attack, 1 defence, 1 HP and 2 + 1 = 3 luck. S1 reaches 14 as its base 3 plus 1 + 10.
    const Case cases[] = {
        {"base stat only", "W1", 0, 0, {7, 0, 0, 0}, nullptr},
        // step 1 adds 5 attack, step 3 two luck; level 3 adds the attack of the first two rows (2 + 5)
        {"steps and reinforce", "W1", 300, 3, {7 + 5 + 7, 0, 0, 2}, "CARD_B"},
        {"an all-stat step", "W1", 0, 4, {7 + 5 + 1, 1, 1, 2 + 1}, "CARD_B"},
        {"steps without a card", "W2", 100, 2, {4 + 2, 6, 0, 0}, ""},
        {"armour at level 2", "A1", 150, 0, {0, 20 + 3, 0, 0}, nullptr},
        // season: the luck column of the first two rows (1 + 10) goes to all four
        {"season at level 3", "S1", 300, 0, {14, 14, 14, 14}, nullptr},
        {"no reinforce group", "L1", 700, 0, {0, 0, 0, 40}, nullptr},
    };
    for (const Case& c : cases) {
        const UserEquipment piece = util::SetUserEquipmentInfo(42, c.Id, c.Exp, c.Steps, 2);
        EXPECT_EQ(StatsOf(piece), c.Expected) << c.Name;
        // No card decided (nullopt) differs from decided but without a card (an empty string): W2
        // has taken two steps and expects the latter.
        EXPECT_EQ(piece.EquipmentCardId, c.Card ? std::optional<std::string>(c.Card) : std::nullopt) << c.Name;
        EXPECT_EQ(piece.Seq, 42);
        EXPECT_EQ(piece.EquipmentId, c.Id);
        EXPECT_EQ(piece.ReinforceExp, c.Exp);
        EXPECT_EQ(piece.TranscendenceValue, c.Steps);
        EXPECT_EQ(piece.Socket, 2);
        EXPECT_FALSE(piece.IsNew);
    }
}

// The id and step count are still copied from the arguments, so the record names the piece that
// had no row.
TEST_F(EquipmentRulesTest, AMissingRowIsLoggedAndGivesNoStats) {
    const UserEquipment piece = util::SetUserEquipmentInfo(3, "GONE", 300, 2, 1);
    EXPECT_TRUE(_log.HasError("해당 EquipmentID가 존재하지 않음 : GONE"));
    EXPECT_EQ(StatsOf(piece), (Stats{0, 0, 0, 0}));
    EXPECT_EQ(piece.EquipmentId, "GONE");
    EXPECT_EQ(piece.TranscendenceValue, 2);
}

// Setup replaces the field and does not add to it: with DefaultStat 9, the season row turns attack
// 1 and luck 2 into 9, not 10 and 11.
TEST_F(EquipmentRulesTest, SetupWritesTheMainStatField) {
    Qorvel::EquipmentData row;
    row.DefaultStat = 9;
    UserEquipment piece;
    piece.Atk = 1;
    piece.Luck = 2;
    row.Type = EquipmentType::Armor;
    EXPECT_TRUE(util::Setup(piece, row));
    EXPECT_EQ(StatsOf(piece), (Stats{1, 9, 0, 2}));
    row.Type = EquipmentType::None;
    EXPECT_TRUE(util::Setup(piece, row));
    EXPECT_EQ(StatsOf(piece), (Stats{1, 9, 0, 2})) << "other types are left unchanged";
    row.Type = EquipmentType::Season;
    util::Setup(piece, row);
    EXPECT_EQ(StatsOf(piece), (Stats{9, 9, 9, 9}));
}

// The count of six billion does not fit 32 bits, so it shows that the stack size stays 64-bit.
// GemCount counts the entries above zero and does not sum them: {5, 0, 9} gives 2, and -1 counts
// as none.
TEST(EquipmentRulesPlainTest, DisplayStackAndGemCount) {
    const Qorvel::UserItem item = util::SetUserItemInfo(4, Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 6'000'000'000);
    EXPECT_EQ(item.Seq, 4);
    EXPECT_EQ(item.ItemType, Define::ITEM_TYPE::ITEM_TYPE_TOKEN);
    EXPECT_EQ(item.ItemId, "T1");
    EXPECT_EQ(item.Count, 6'000'000'000);
    EXPECT_EQ(item.CreateTime, -1);
    EXPECT_EQ(item.EquipmentIndex, 0);

    EXPECT_EQ(util::GemCount(std::vector<std::int64_t>{}), 0);
    EXPECT_EQ(util::GemCount(std::vector<std::int64_t>{5, 0, 9}), 2);
    EXPECT_EQ(util::GemCount(std::vector<std::int64_t>{-1, 0, 0}), 0);
}

} // namespace
