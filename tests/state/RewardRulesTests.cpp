/*
 * Feeds JSON reward bundles, battle drops and mail lists to the util functions and checks what
 * they leave behind. The reward tests share one fixture that loads two tables and a level 2
 * profile; the one-argument UpdateReward finds that profile through ClientGlobalData, so the tests
 * read the outcome back from there. The drop merge tests need no fixture, as
 * ClassificationUserItem answers a new list from the one it is given. The mail tests start from a
 * fresh engine with no mail list and build it up by successive calls.
 */
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

#include "engine/Engine.h"
#include "engine/record/RecordJson.h"
#include "state/ClientGlobalData.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Levels: below 100 exp level 1, below 300 level 2, below 600 level 3, below 1000 level 4, then 5.
constexpr char Levels[] = R"([
    {"Level": 1, "Exp": 100}, {"Level": 2, "Exp": 300}, {"Level": 3, "Exp": 600}, {"Level": 4, "Exp": 1000},
    {"Level": 5, "Exp": 1500}
])";
// Row 3 supplies the stamina maximum: a snapshot that sends 250 is stored as 100.
constexpr char StaminaCap[] = R"([{"Id": 3, "Value": 100}])";

// The profile of a player at level 2 with a gem, a token stack and one equipment piece.
constexpr char Profile[] = R"({
    "UserId": 77, "Exp": 150, "Gold": 10, "Cash": 5, "PaidCash": 1, "Stamina": 3,
    "StaminaLastChargeTime": "2026-12-25T08:00:00",
    "UserItemList": [
        {"Seq": 1, "ItemType": 4, "ItemId": "GEM_A", "Count": 1},
        {"Seq": 2, "ItemType": 9, "ItemId": "TOKEN_CRAFT", "Count": 3}
    ],
    "UserEquipmentList": [{"Seq": 10, "EquipmentId": "EQ_1", "ReinforceExp": 5}],
    "BattlePass": {"BattlePassId": 1, "Level": 2, "Exp": 40}
})";

// A function that returns a value cannot use ASSERT, so unreadable JSON is reported together with
// its text and the test runs on with whatever was read.
Qorvel::ItemResult Bundle(std::string_view json) {
    Qorvel::ItemResult result;
    EXPECT_TRUE(engine::ReadJson(json, result).Ok()) << json;
    return result;
}

// Keeps the order of the profile's list, so a comparison checks the position of the items as well
// as which ones are there.
std::vector<std::int64_t> ItemSeqs(const Qorvel::UserInfo& profile) {
    std::vector<std::int64_t> seqs;
    for (const Qorvel::UserItem& item : profile.UserItemList) {
        seqs.push_back(item.Seq);
    }
    return seqs;
}

// Members are built in the order they are declared: the folder has to come before the table
// fixture that takes its path, and the engine is standing before SetUp asks for the client state.
class RewardRulesTest : public testing::Test {
protected:
    void SetUp() override {
        // Both files have to be written before LoadAll, or the level and stamina lookups would
        // have no rows to work on.
        _folder.Write("UserLevel.json", Levels);
        _folder.Write("GlobalData.json", StaminaCap);
        _tables.LoadAll();
        _data = ClientGlobalData::Instance();
        _data->isLevelUp = false;
        _data->UserInfo = std::make_shared<Qorvel::UserInfo>();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-read profile.
        ASSERT_TRUE(engine::ReadJson(Profile, *_data->UserInfo).Ok());
    }

    // Follows the shared pointer on each call, so it must not be used after a test has reset the
    // profile.
    Qorvel::UserInfo& Player() { return *_data->UserInfo; }

    testsupport::LogCapture _log;
    engine::Engine _engine;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
    ClientGlobalData* _data = nullptr;
};

// The bundle holds one change of each kind. 650 exp is no longer below 600 but still below 1000,
// which makes level 4.
TEST_F(RewardRulesTest, AFullBundleUpdatesBalancesProgressItemsAndEquipment) {
    util::UpdateReward(Bundle(R"({
        "RewardList": [{"itemType": "골드", "itemId": "0", "itemValue": 890}],
        "Currency": {"Gold": 900, "Cash": 40, "PaidCash": -5, "Stamina": 250,
                     "StaminaLastChargeTime": "2026-12-26T10:00:00"},
        "ItemList": [
            {"Seq": 2, "ItemType": 9, "ItemId": "TOKEN_CRAFT", "Count": 7},
            {"Seq": 1, "ItemType": 4, "ItemId": "GEM_A", "Removed": true},
            {"Seq": 3, "ItemType": 4, "ItemId": "GEM_B", "Count": 1}
        ],
        "EquipmentList": [
            {"Seq": 11, "EquipmentId": "EQ_2"},
            {"Seq": 10, "EquipmentId": "EQ_1", "ReinforceExp": 40}
        ],
        "BattlePass": {"BattlePassId": 1, "Level": 3, "Exp": 250, "IsPaid": true, "FreeRewardedList": [1, 2]},
        "UserExp": 650
    })"));

    const Qorvel::UserInfo& profile = Player();
    EXPECT_EQ(profile.Gold, 900);
    EXPECT_EQ(profile.Cash, 40);
    EXPECT_EQ(profile.PaidCash, 0);  // negative stored as 0
    EXPECT_EQ(profile.Stamina, 100); // capped at the maximum
    EXPECT_EQ(profile.StaminaLastChargeTime, *engine::DateTime::FromParts(2026, 12, 26, 10, 0, 0));
    ASSERT_TRUE(profile.BattlePass.has_value());
    EXPECT_EQ(profile.BattlePass->Level, 3);
    EXPECT_TRUE(profile.BattlePass->IsPaid);
    EXPECT_EQ(profile.Exp, 650);
    EXPECT_TRUE(_data->isLevelUp); // level 2 to 4 sets the one flag

    // Seq 2 was updated, Seq 1 was taken out by its Removed mark, and Seq 3 was added behind.
    EXPECT_EQ(ItemSeqs(profile), (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(profile.GetItem(2)->Count, 7);
    // Piece 10 is sent after the new piece 11 and is still matched, because pieces are found by
    // Seq and not by their place in the list.
    ASSERT_EQ(profile.UserEquipmentList.size(), 2u);
    EXPECT_EQ(profile.GetEquipment(10)->ReinforceExp, 40);
    EXPECT_FALSE(profile.GetEquipment(10)->IsNew); // replaced, not new
    EXPECT_TRUE(profile.GetEquipment(11)->IsNew);
    // The profile's 10 plus the reward's 890 are already the 900 of the snapshot; adding the
    // reward on top of it would give 1790.
    EXPECT_EQ(profile.Gold, 900); // the reward list itself adds nothing
}

// A missing UserExp means unchanged, not zero: the 150 exp stay, and with them level 2.
TEST_F(RewardRulesTest, ASnapshotWithoutExperienceKeepsThePreviousExperience) {
    util::UpdateReward(Bundle(R"({"Currency": {"Gold": 20, "Cash": 5, "PaidCash": 1, "Stamina": 3}})"));
    EXPECT_EQ(Player().Gold, 20);
    EXPECT_EQ(Player().Exp, 150);
    EXPECT_FALSE(_data->isLevelUp);
    ASSERT_TRUE(Player().BattlePass.has_value()); // no battle pass in the bundle: the profile's stays
    EXPECT_EQ(Player().BattlePass->Level, 2);
}

// 299 is still below 300 and so level 2, 300 is the first value of level 3, and 1200 is level 5.
// Dropping to 50 stores the lower experience but raises no flag.
TEST_F(RewardRulesTest, TheLevelUpFlagFollowsTheLevelOfTheNewExperience) {
    struct Case {
        int Exp;
        bool LevelUp;
    };
    const Case cases[] = {{150, false}, {299, false}, {300, true}, {1200, true}, {50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Exp);
        // Both values are set back for each case, since the call before has changed the experience
        // and may have raised the flag.
        Player().Exp = 150; // level 2
        _data->isLevelUp = false;
        // The Currency object has to be in the bundle, because UserExp is not applied without it.
        util::UpdateReward(Bundle(R"({"Currency": {"Stamina": 3}, "UserExp": )" + std::to_string(c.Exp) + "}"));
        EXPECT_EQ(Player().Exp, c.Exp);
        EXPECT_EQ(_data->isLevelUp, c.LevelUp);
    }
    // A raised flag stays raised until the lobby consumes it.
    util::UpdateReward(Bundle(R"({"Currency": {"Stamina": 3}, "UserExp": 1300})"));
    EXPECT_TRUE(_data->isLevelUp);
}

// Currency decides whether battle pass and experience are taken over. Pass 9 and 5000 exp are
// ignored here, while the item list is applied regardless and takes the token stack from 3 to 1.
TEST_F(RewardRulesTest, WithoutASnapshotBattlePassAndExperienceStayButChangeListsApply) {
    util::UpdateReward(Bundle(R"({
        "BattlePass": {"BattlePassId": 9, "Level": 9},
        "UserExp": 5000,
        "ItemList": [{"Seq": 2, "ItemType": 9, "ItemId": "TOKEN_CRAFT", "Count": 1}]
    })"));
    EXPECT_EQ(Player().BattlePass->BattlePassId, 1);
    EXPECT_EQ(Player().Exp, 150);
    EXPECT_FALSE(_data->isLevelUp);
    EXPECT_EQ(Player().Gold, 10);
    EXPECT_EQ(Player().GetItem(2)->Count, 1);
}

// A null list means no change; it must not empty the items or equipment the profile already has.
TEST_F(RewardRulesTest, NullListsAreSkipped) {
    util::UpdateReward(Bundle(R"({"RewardList": null, "ItemList": null, "EquipmentList": null})"));
    EXPECT_EQ(ItemSeqs(Player()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(Player().UserEquipmentList.size(), 1u);
    EXPECT_EQ(Player().Gold, 10);
}

// The form that takes a profile returns the level-up instead of setting the flag. Going from 50 to
// 120 exp passes the 100 that ends level 1, so it answers true, and the signed-in player keeps 10
// gold.
TEST_F(RewardRulesTest, TheProfileFormReportsTheLevelUpWithoutTouchingTheClientState) {
    Qorvel::UserInfo other;
    other.Exp = 50;
    EXPECT_TRUE(util::UpdateReward(other, Bundle(R"({"Currency": {"Gold": 1}, "UserExp": 120})")));
    EXPECT_EQ(other.Exp, 120);
    EXPECT_EQ(other.Gold, 1);
    EXPECT_FALSE(_data->isLevelUp);
    EXPECT_EQ(Player().Gold, 10);
}

// 5000 exp would be a level-up for a signed-in player. Without a profile the call logs an error,
// leaves the flag alone and does not create a profile to hold the values.
TEST_F(RewardRulesTest, WithoutAProfileNothingIsApplied) {
    _data->UserInfo.reset();
    util::UpdateReward(Bundle(R"({"Currency": {"Gold": 1}, "UserExp": 5000})"));
    EXPECT_TRUE(_log.HasError("UpdateReward: no signed-in profile"));
    EXPECT_FALSE(_data->isLevelUp);
    EXPECT_EQ(_data->UserInfo, nullptr);
}

// ---- battle drop merge

Qorvel::ItemForm Stack(Define::ITEM_TYPE type, std::string id, std::int64_t value) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = value;
    return form;
}

// Writes each stack as id=value in list order. The item type is left out, so the ids in a test
// have to tell the stacks apart.
std::vector<std::string> Describe(const std::vector<Qorvel::ItemForm>& stacks) {
    std::vector<std::string> out;
    for (const Qorvel::ItemForm& stack : stacks) {
        out.push_back(stack.itemId + "=" + std::to_string(stack.itemValue));
    }
    return out;
}

TEST(ClassificationUserItemTest, EquipmentAndGemsComeFirstThenMergedGroups) {
    const std::vector<Qorvel::ItemForm> drop{
        Stack(Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100), Stack(Define::ITEM_TYPE::ITEM_TYPE_GEM, "A", 1),
        Stack(Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 50), Stack(Define::ITEM_TYPE::ITEM_TYPE_GEM, "A", 1)};
    // The two gold stacks merge to 100 + 50 = 150, while two gems with the same id stay separate
    // entries.
    EXPECT_EQ(Describe(util::ClassificationUserItem(drop)), (std::vector<std::string>{"A=1", "A=1", "0=150"}));

    const std::vector<Qorvel::ItemForm> mixed{
        Stack(Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 3), Stack(Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E", 1),
        Stack(Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "T2", 4), Stack(Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 2),
        Stack(Define::ITEM_TYPE::ITEM_TYPE_GEM, "G", 1),    Stack(Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 1)};
    // T1 adds up to 3 + 2 + 1 = 6, and T2 stays apart because stacks merge only when the id
    // matches too. E and G move to the front from the middle of the drop.
    const std::vector<std::string> expected{"E=1", "G=1", "T1=6", "T2=4"};
    EXPECT_EQ(Describe(util::ClassificationUserItem(mixed)), expected);
    EXPECT_EQ(Describe(util::ClassificationUserItem(mixed)), expected); // the input was not added into
    EXPECT_EQ(mixed[0].itemValue, 3);
    EXPECT_TRUE(util::ClassificationUserItem({}).empty());
}

// ---- mail merge

Qorvel::UserMail Mail(std::int64_t seq, int state) {
    Qorvel::UserMail mail;
    mail.Seq = seq;
    mail.State = state;
    return mail;
}

// Writes each mail as seq:state, so one comparison covers order, identity and which version of a
// mail was kept.
std::vector<std::string> MailSeqsAndStates(const std::vector<Qorvel::UserMail>& mails) {
    std::vector<std::string> out;
    for (const Qorvel::UserMail& mail : mails) {
        out.push_back(std::to_string(mail.Seq) + ":" + std::to_string(mail.State));
    }
    return out;
}

// The data pointer is the last member, so Instance() is called with the engine already built.
class UpdateMailListTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    engine::Engine _engine;
    ClientGlobalData* _data = ClientGlobalData::Instance();
};

TEST_F(UpdateMailListTest, TheFirstListBecomesTheMailList) {
    // The list pointer is null until the first update, so code that reads it earlier has to check
    // for that.
    ASSERT_EQ(_data->MailList, nullptr);
    util::UpdateMailList({Mail(5, 0), Mail(3, 1)});
    ASSERT_NE(_data->MailList, nullptr);
    EXPECT_EQ(MailSeqsAndStates(*_data->MailList), (std::vector<std::string>{"5:0", "3:1"}));
}

TEST_F(UpdateMailListTest, KnownMailsAreReplacedInPlaceAndNewOnesAppended) {
    util::UpdateMailList({Mail(5, 0), Mail(3, 0), Mail(8, 0)});
    util::UpdateMailList({Mail(3, 3), Mail(9, 0), Mail(9, 1)});
    // Mail 3 keeps its second place with the new state. Mail 9 comes twice in one call: the first
    // is appended, the second finds it and replaces it, which leaves a single 9:1.
    EXPECT_EQ(MailSeqsAndStates(*_data->MailList), (std::vector<std::string>{"5:0", "3:3", "8:0", "9:1"}));

    util::UpdateMailList({}); // nothing is removed
    EXPECT_EQ(_data->MailList->size(), 4u);
}

// The list is set directly to hold Seq 4 twice. The update changes the first match and leaves the
// second as it was.
TEST_F(UpdateMailListTest, OnlyTheFirstOfRepeatedStoredMailsIsReplaced) {
    _data->MailList = std::make_shared<std::vector<Qorvel::UserMail>>(
        std::vector<Qorvel::UserMail>{Mail(4, 0), Mail(4, 0), Mail(6, 0)});
    util::UpdateMailList({Mail(4, 2)});
    EXPECT_EQ(MailSeqsAndStates(*_data->MailList), (std::vector<std::string>{"4:2", "4:0", "6:0"}));
}

} // namespace
