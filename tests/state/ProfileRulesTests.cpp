/*
 * Checks the rule that decides whether a player can pay a list of costs. The fixture fills a
 * profile with known currencies, item stacks and equipment on top of the shared test tables, and
 * its tests compare util::EnoughItems with the expected answer for hand-built costs and for a cost
 * cell parsed from text. The last test runs without the fixture and uses the overloads that take
 * no profile and read it from ClientGlobalData, so it sets up that shared state itself.
 */
#include "state/rules/ProfileRules.h"

#include "ProfileTestTables.h"
#include "engine/Engine.h"
#include "state/ClientGlobalData.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Define::ITEM_TYPE;
using profiletest::Piece;
using profiletest::Stack;
using Qorvel::ItemForm;

// The default levels fit a piece as Piece makes it by default: one with 0 reinforcement experience
// counts as level 1, so a cost with reinforce 2 finds no match.
ItemForm Cost(ITEM_TYPE type, std::string id, std::int64_t amount, int reinforce = 1, int transcendence = 0) {
    ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = amount;
    form.ReinforceValue = reinforce;
    form.TranscendenceValue = transcendence;
    return form;
}

class EnoughItemsTest : public testing::Test {
protected:
    void SetUp() override {
        // Free and paid cash add up to 50 for an ordinary cash cost, but a paid cash cost can draw
        // on the 20 alone.
        _profile.Gold = 150;
        _profile.Cash = 30;
        _profile.PaidCash = 20;
        // Token T1 is split over two stacks, 3 + 2 = 5, so a cost of 5 passes only if stacks are
        // summed. Of the three G1 gems two can be spent.
        _profile.UserItemList = {
            Stack(1, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 3), Stack(2, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 2),
            Stack(3, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1), Stack(4, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1),
            Stack(5, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 10)}; // mounted on piece 10
        _profile.UserEquipmentList = {Piece(10, "W1"), Piece(11, "W1")};
        // The slots hold the Seq of a piece, so piece 10 is worn and only piece 11 can be spent.
        _profile.UserEquipmentSlotList = {10, 0, 0, 0, 0};
    }

    testsupport::LogCapture _log;
    profiletest::ProfileTables _tables;
    Qorvel::UserInfo _profile;
};

TEST_F(EnoughItemsTest, CostsAreSummedPerKindAndComparedWithWhatIsHeld) {
    struct Case {
        const char* Name;
        std::vector<ItemForm> Costs;
        bool Enough;
    };
    // Costs of one kind are added before the comparison: 100 + 100 gold is 200 against 150,
    // although each cost alone would pass. Cash and paid cash share the paid part, so 31 + 20 = 51
    // exceeds 50 while 30 + 20 just fits.
    const Case cases[] = {
        {"empty list", {}, true},
        {"gold within", {Cost(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 150)}, true},
        {"two gold stacks of 100 against 150",
         {Cost(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100), Cost(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100)},
         false},
        {"cash from free and paid", {Cost(ITEM_TYPE::ITEM_TYPE_CASH, "0", 50)}, true},
        {"cash beyond both", {Cost(ITEM_TYPE::ITEM_TYPE_CASH, "0", 51)}, false},
        {"paid cash only from paid", {Cost(ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 21)}, false},
        {"cash and paid cash together fit",
         {Cost(ITEM_TYPE::ITEM_TYPE_CASH, "0", 30), Cost(ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 20)},
         true},
        {"cash and paid cash together exceed the total",
         {Cost(ITEM_TYPE::ITEM_TYPE_CASH, "0", 31), Cost(ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 20)},
         false},
        {"tokens over both stacks", {Cost(ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 5)}, true},
        {"tokens beyond the stacks", {Cost(ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 6)}, false},
        {"two token costs summed",
         {Cost(ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 3), Cost(ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 3)},
         false},
        {"a token the player lacks", {Cost(ITEM_TYPE::ITEM_TYPE_TOKEN, "T2", 1)}, false},
        {"unmounted gems", {Cost(ITEM_TYPE::ITEM_TYPE_GEM, "G1", 2)}, true},
        {"a mounted gem is not spendable", {Cost(ITEM_TYPE::ITEM_TYPE_GEM, "G1", 3)}, false},
        {"equipment apart from the slotted piece", {Cost(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "W1", 1)}, true},
        {"the slotted piece is not spendable", {Cost(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "W1", 2)}, false},
        {"equipment of another level", {Cost(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "W1", 1, 2)}, false},
        {"gold fine but a material short",
         {Cost(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 10), Cost(ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 9)},
         false},
        {"a negative amount asks for nothing",
         {Cost(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 150), Cost(ITEM_TYPE::ITEM_TYPE_GOLD, "0", -100)},
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util::EnoughItems(_profile, c.Costs), c.Enough) << c.Name;
    }
    // Being short of something is an ordinary answer and must not log an error.
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(EnoughItemsTest, KindsWithoutAHeldCountAreLoggedAndSkipped) {
    // Both experience amounts are far beyond anything held, so the true result shows that they are
    // skipped; the 100 gold behind them fits in the 150.
    const std::vector<ItemForm> costs{Cost(ITEM_TYPE::ITEM_TYPE_USER_EXP, "0", 999),
                                      Cost(ITEM_TYPE::ITEM_TYPE_BATTLE_PASS_EXP, "0", 999),
                                      Cost(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100)};
    EXPECT_TRUE(util::EnoughItems(_profile, costs));
    EXPECT_TRUE(_log.HasError("Check ItemType ITEM_TYPE_USER_EXP"));
    EXPECT_TRUE(_log.HasError("Check ItemType ITEM_TYPE_BATTLE_PASS_EXP"));
    EXPECT_EQ(_log.CountErrors("Check ItemType"), 2);
}

TEST_F(EnoughItemsTest, AParsedCostCell) {
    const std::vector<ItemForm> costs =
        Qorvel::DslUtil::ParseItemForm("타입:골드,아이디:0,수량:100\n타입:토큰,아이디:T1,수량:5");
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_TRUE(util::EnoughItems(_profile, costs));
    // Removing the stack of 3 leaves 2 of the 5 tokens needed, while the gold cost alone still
    // passes.
    _profile.UserItemList.erase(_profile.UserItemList.begin());
    EXPECT_FALSE(util::EnoughItems(_profile, costs));
    EXPECT_TRUE(util::EnoughItems(_profile, costs[0])) << "the one-stack form";
}

TEST(EnoughItemsGlobalTest, ReadsTheSignedInProfile) {
    testsupport::LogCapture log;
    engine::Engine eng;
    const ItemForm gold = Cost(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 10);
    // An empty list asks for nothing and passes even without a profile, while a real cost is
    // refused.
    EXPECT_TRUE(util::EnoughItems(std::vector<ItemForm>{}));
    EXPECT_FALSE(util::EnoughItems(gold)) << "no profile before a game start";
    EXPECT_TRUE(log.HasError("EnoughItems"));

    ClientGlobalData::Instance()->UserInfo = std::make_shared<Qorvel::UserInfo>();
    // A new profile holds less than 10 gold; holding exactly the cost is enough.
    EXPECT_FALSE(util::EnoughItems(gold));
    ClientGlobalData::Instance()->UserInfo->Gold = 10;
    EXPECT_TRUE(util::EnoughItems(gold));
    // GetUserInfo hands out the stored profile itself, not a copy.
    EXPECT_EQ(util::GetUserInfo(), ClientGlobalData::Instance()->UserInfo.get());
}

} // namespace
