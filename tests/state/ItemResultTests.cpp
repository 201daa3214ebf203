/*
 * Checks the ItemResult record, which carries rewards, currency and changed items, from JSON text
 * to fields and back, and the merging of its reward list into fewer stacks. The JSON tests share
 * one sample bundle, read into a record, compared field by field, then written and read again. The
 * merging tests skip JSON: they build the reward list by hand and compare the merged stacks as
 * short texts, so that both the order and the sums are visible in one expectation.
 */
#include "state/records/ItemResult.h"

#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A bundle as the server sends it: 64-bit sequence ids beyond double precision, ISO date-times, the item
// type of reward stacks by its description text and that of item stacks by number.
constexpr char WireBundle[] = R"({
    "RewardList": [
        {"itemType": "골드", "itemId": "0", "itemValue": 100},
        {"itemType": "장비", "itemId": "EQ_SWORD", "itemValue": 1, "ReinforceValue": 3, "TranscendenceValue": 1,
         "SeqId": 9007199254740993}
    ],
    "Currency": {"Gold": 5000000000, "Cash": 40, "PaidCash": 2, "Stamina": 55,
                 "StaminaLastChargeTime": "2026-12-26T10:15:30"},
    "ItemList": [
        {"Seq": 9007199254740995, "ItemType": 9, "ItemId": "TOKEN_CRAFT", "Count": 7, "CreateTime": 1766700000},
        {"Seq": 12, "Removed": true}
    ],
    "EquipmentList": [
        {"Seq": 9007199254740997, "EquipmentId": "EQ_SWORD", "ReinforceExp": 150, "TranscendenceValue": 1,
         "Atk": 17, "IsNew": false}
    ],
    "BattlePass": {"BattlePassId": 3, "Level": 4, "Exp": 8589934592, "IsPaid": true,
                   "FreeRewardedList": [1, 2, 3], "PaidRewardedList": [1]},
    "UserExp": 650,
    "SomethingNew": {"ignored": true}
})";

// Sets just the three fields that the merging tests look at; the rest of the form keeps its
// defaults.
Qorvel::ItemForm Stack(Define::ITEM_TYPE type, std::string id, std::int64_t value) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = value;
    return form;
}

// Turns each stack into "id=value", for example "T1=5", and keeps the list order. The item type is
// left out, so a test that cares about it has to check it on the stack itself.
std::vector<std::string> Describe(const std::vector<Qorvel::ItemForm>& stacks) {
    std::vector<std::string> out;
    for (const Qorvel::ItemForm& stack : stacks) {
        out.push_back(stack.itemId + "=" + std::to_string(stack.itemValue));
    }
    return out;
}

TEST(ItemResultTest, ReadsTheWireFormat) {
    testsupport::LogCapture log;
    Qorvel::ItemResult result;
    // The sample also holds the key SomethingNew, which the record does not know; the read has to
    // succeed in spite of it.
    ASSERT_TRUE(engine::ReadJson(WireBundle, result).Ok());

    ASSERT_EQ(result.RewardList.size(), 2u);
    // The reward entry sent its type as a text, and the item entry further down sends the number
    // 9; both have to end as values of the same enum.
    EXPECT_EQ(result.RewardList[0].itemType, Define::ITEM_TYPE::ITEM_TYPE_GOLD);
    EXPECT_EQ(result.RewardList[1].itemType, Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT);
    // This is 2^53 + 1. Passing through a double would turn it into 9007199254740992, so the check
    // fails if the number is not kept as an integer on the way.
    EXPECT_EQ(result.RewardList[1].SeqId, 9007199254740993);
    ASSERT_TRUE(result.Currency.has_value());
    EXPECT_EQ(result.Currency->Gold, 5000000000);
    EXPECT_EQ(result.Currency->StaminaLastChargeTime, *engine::DateTime::FromParts(2026, 12, 26, 10, 15, 30));
    ASSERT_EQ(result.ItemList.size(), 2u);
    EXPECT_EQ(result.ItemList[0].Seq, 9007199254740995);
    EXPECT_EQ(result.ItemList[0].ItemType, Define::ITEM_TYPE::ITEM_TYPE_TOKEN);
    // The second entry sent only its sequence id and this flag, so a removal needs none of the
    // other item keys.
    EXPECT_TRUE(result.ItemList[1].Removed);
    ASSERT_EQ(result.EquipmentList.size(), 1u);
    EXPECT_EQ(result.EquipmentList[0].Seq, 9007199254740997);
    EXPECT_EQ(result.EquipmentList[0].Atk, 17);
    ASSERT_TRUE(result.BattlePass.has_value());
    EXPECT_EQ(result.BattlePass->Exp, 8589934592);
    EXPECT_EQ(result.BattlePass->FreeRewardedList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(result.UserExp, 650);
}

TEST(ItemResultTest, WritesWhatItReadAndReadsBackTheSame) {
    Qorvel::ItemResult first;
    ASSERT_TRUE(engine::ReadJson(WireBundle, first).Ok());
    const nlohmann::ordered_json written = engine::ToJson(first);

    // Each list keeps its own form of the type when written: the reward list the text, the item
    // list the number 9 further down.
    EXPECT_EQ(written["RewardList"][0]["itemType"], "골드");
    EXPECT_EQ(written["RewardList"][1]["SeqId"].get<std::int64_t>(), 9007199254740993);
    EXPECT_EQ(written["Currency"]["StaminaLastChargeTime"], "2026-12-26T10:15:30");
    EXPECT_EQ(written["ItemList"][0]["ItemType"], 9);
    EXPECT_EQ(written["ItemList"][0]["Seq"].get<std::int64_t>(), 9007199254740995);
    EXPECT_EQ(written["BattlePass"]["Exp"].get<std::int64_t>(), 8589934592);
    EXPECT_EQ(written["UserExp"], 650);
    // Unknown keys are dropped on reading and not carried along, so the written document cannot
    // equal the sample.
    EXPECT_FALSE(written.contains("SomethingNew"));

    Qorvel::ItemResult second;
    ASSERT_TRUE(engine::ReadJson(written.dump(), second).Ok());
    // For that reason the comparison is between two written documents: whatever the first write
    // put out must survive another read and write unchanged.
    EXPECT_EQ(engine::ToJson(second), written);
}

// For the lists, null has the same effect as an empty list, and for the battle pass the same as no
// value. Currency and UserExp are not in the document at all and must stay without a value.
// UserExp in particular has to keep "not sent" apart from 0.
TEST(ItemResultTest, AbsentAndNullKeysLeaveNothingToApply) {
    Qorvel::ItemResult result;
    ASSERT_TRUE(
        engine::ReadJson(R"({"RewardList": null, "ItemList": null, "EquipmentList": null, "BattlePass": null})", result)
            .Ok());
    EXPECT_TRUE(result.RewardList.empty());
    EXPECT_FALSE(result.Currency.has_value());
    EXPECT_TRUE(result.ItemList.empty());
    EXPECT_TRUE(result.EquipmentList.empty());
    EXPECT_FALSE(result.BattlePass.has_value());
    EXPECT_FALSE(result.UserExp.has_value()); // no key: the previous experience is kept when applied

    Qorvel::ItemResult withZero;
    ASSERT_TRUE(engine::ReadJson(R"({"UserExp": 0})", withZero).Ok());
    EXPECT_EQ(withZero.UserExp, 0); // a sent 0 is a value
    EXPECT_EQ(engine::ToJson(result)["UserExp"], nullptr);
}

// The two gold stacks join into 100 + 50 = 150 at the place of the first one. The two gems share
// type and id but stay two entries of 1, so an equal id alone does not lead to merging.
TEST(ItemResultTest, ClassificationMergesLikeStacksInInputOrder) {
    Qorvel::ItemResult result;
    result.RewardList = {
        Stack(Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100), Stack(Define::ITEM_TYPE::ITEM_TYPE_GEM, "A", 1),
        Stack(Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 50), Stack(Define::ITEM_TYPE::ITEM_TYPE_GEM, "A", 1)};
    EXPECT_EQ(Describe(result.ClassificationUserItem()), (std::vector<std::string>{"0=150", "A=1", "A=1"}));
    EXPECT_EQ(result.ClassificationUserItem()[0].itemType, Define::ITEM_TYPE::ITEM_TYPE_GOLD);
}

TEST(ItemResultTest, ClassificationKeepsKindsApartAndTheInputUnchanged) {
    Qorvel::ItemResult result;
    result.RewardList = {
        Stack(Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 3), Stack(Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E", 1),
        Stack(Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "T2", 4), Stack(Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E", 1),
        Stack(Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 10),  Stack(Define::ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 5),
        Stack(Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 2), Stack(Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 1),
    };
    // Tokens merge by id: T1 gives 3 + 2 = 5 at its first place, while T2 stays 4. The two
    // equipment entries stay apart although both are "E". Cash gives 10 + 1 = 11, and paid cash
    // keeps its own 5 although its id is also "0".
    const std::vector<std::string> expected{"T1=5", "E=1", "T2=4", "E=1", "0=11", "0=5"};
    EXPECT_EQ(Describe(result.ClassificationUserItem()), expected);
    // A second call gives the same totals: the reward list was not added into.
    EXPECT_EQ(Describe(result.ClassificationUserItem()), expected);
    // Still the 3 it was given, not the merged 5.
    EXPECT_EQ(result.RewardList[0].itemValue, 3);
    EXPECT_EQ(result.RewardList.size(), 8u);
}

} // namespace
