/*
 * Checks the profile record: change records applied by Seq, counts of what the player holds, slot
 * queries, currency bounds, lobby stats, gem and transcendence options, and the JSON form. Tests
 * whose answers depend on table rows run on a fixture that loads the tables, and the others use a
 * bare profile. The stat fixture builds on it with one current character and three slotted pieces,
 * from which its tests change single fields. Gem expiry is measured against a time set through
 * TimeManager::SetUTCStandard, so a test must set that time before it asks for options.
 */
#include "state/records/UserInfo.h"

#include "ProfileTestTables.h"
#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Define::ITEM_TYPE;
using profiletest::Piece;
using profiletest::Stack;
using Qorvel::EquipmentBasicStatusType;
using Qorvel::UserEquipment;
using Qorvel::UserInfo;
using Qorvel::UserItem;

// Keeps the order of the list, so comparing the result checks positions as well as membership.
std::vector<std::int64_t> Seqs(const std::vector<UserItem>& items) {
    std::vector<std::int64_t> seqs;
    for (const UserItem& item : items) {
        seqs.push_back(item.Seq);
    }
    return seqs;
}

// ---- change lists by Seq

TEST(UserInfoChangeListTest, ItemRecordsAreAppliedBySeq) {
    UserInfo profile;
    profile.UserItemList = {Stack(1, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 5), Stack(2, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1)};

    profile.UpdateItem(Stack(3, ITEM_TYPE::ITEM_TYPE_TOKEN, "T2", 7)); // unknown: appended
    UserItem changed = Stack(1, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 9);
    // A field the stored stack does not share, to show that the whole record is replaced and not
    // just the count.
    changed.CreateTime = 55;
    profile.UpdateItem(changed); // known: replaced whole
    UserItem gone = Stack(2, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1);
    gone.Removed = true;
    profile.UpdateItem(gone); // known and removed: deleted

    // The replaced stack keeps its place, the deleted one leaves no gap and the unknown one stands
    // at the end.
    EXPECT_EQ(Seqs(profile.UserItemList), (std::vector<std::int64_t>{1, 3}));
    ASSERT_NE(profile.GetItem(1), nullptr);
    EXPECT_EQ(profile.GetItem(1)->Count, 9);
    EXPECT_EQ(profile.GetItem(1)->CreateTime, 55);
    EXPECT_EQ(profile.GetItem(3)->ItemId, "T2");
    EXPECT_EQ(profile.GetItem(2), nullptr);
}

TEST(UserInfoChangeListTest, ARemovalOfAnUnknownSeqAddsNoGhost) {
    UserInfo profile;
    profile.UserItemList = {Stack(1, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 5)};
    // Unknown and removed at once: appending it, as for other unknown records, would show the
    // player a stack that no longer exists.
    UserItem ghost = Stack(40, ITEM_TYPE::ITEM_TYPE_TOKEN, "T9", 3);
    ghost.Removed = true;
    profile.UpdateItem(ghost);
    EXPECT_EQ(Seqs(profile.UserItemList), (std::vector<std::int64_t>{1}));

    // The equipment list follows the same rule through its own update method.
    UserEquipment ghostPiece = Piece(40, "W1");
    ghostPiece.Removed = true;
    profile.UpdateEquipment(ghostPiece);
    EXPECT_TRUE(profile.UserEquipmentList.empty());
}

TEST(UserInfoChangeListTest, OnlyNewlyAppendedEquipmentIsMarkedNew) {
    UserInfo profile;
    profile.UserEquipmentList = {Piece(1, "W1"), Piece(2, "A1")};
    // Set on the stored piece so that the replacement below can be seen to clear it: the old flag
    // is not carried over.
    profile.UserEquipmentList[0].IsNew = true;

    profile.UpdateEquipment(Piece(3, "B1"));      // appended: new
    profile.UpdateEquipment(Piece(1, "W1", 150)); // replaced: keeps what the record says (false)
    UserEquipment gone = Piece(2, "A1");
    gone.Removed = true;
    profile.UpdateEquipment(gone);

    // Piece 1 keeps its place, piece 2 is gone and piece 3 moves up to index 1.
    ASSERT_EQ(profile.UserEquipmentList.size(), 2u);
    EXPECT_EQ(profile.UserEquipmentList[0].Seq, 1);
    EXPECT_FALSE(profile.UserEquipmentList[0].IsNew);
    EXPECT_EQ(profile.UserEquipmentList[0].ReinforceExp, 150);
    EXPECT_EQ(profile.UserEquipmentList[1].Seq, 3);
    // Piece builds records with IsNew false, so the flag was set while appending.
    EXPECT_TRUE(profile.UserEquipmentList[1].IsNew);
}

// ---- item counts, slots and currencies

class UserInfoTablesTest : public testing::Test {
protected:
    // Outlives the tables, since members are destroyed in reverse order of declaration.
    testsupport::LogCapture _log;
    profiletest::ProfileTables _tables;
};

TEST_F(UserInfoTablesTest, ItemCountsByKind) {
    UserInfo profile;
    profile.Gold = 500;
    profile.Cash = 30;
    profile.PaidCash = 12;
    profile.UserItemList = {Stack(1, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 5),
                            Stack(2, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 8), Stack(3, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1)};
    struct Case {
        ITEM_TYPE Type;
        const char* Id;
        std::int64_t Count;
    };
    // CASH counts free and paid cash together, 30 + 12 = 42, while PAID_CASH gives the 12 alone.
    // T1 lies in stacks of 5 and 8, and the answer is 5: the first matching stack, not the sum of
    // 13. Type and id must both match, so a RANDOMBOX with the id T1 counts 0.
    for (const Case& c : {Case{ITEM_TYPE::ITEM_TYPE_CASH, "0", 42}, Case{ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 12},
                          Case{ITEM_TYPE::ITEM_TYPE_GOLD, "0", 500}, Case{ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 5},
                          Case{ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1}, Case{ITEM_TYPE::ITEM_TYPE_TOKEN, "T7", 0},
                          Case{ITEM_TYPE::ITEM_TYPE_RANDOMBOX, "T1", 0}}) {
        EXPECT_EQ(profile.GetItemCount(c.Type, c.Id, 1, 0), c.Count) << static_cast<int>(c.Type) << " " << c.Id;
    }
}

TEST_F(UserInfoTablesTest, EquipmentCountLeavesOutOneSlottedPiece) {
    UserInfo profile;
    // Three identical level-1 pieces, one level-2 piece and one transcended piece of the same id.
    profile.UserEquipmentList = {Piece(1, "W1"), Piece(2, "W1"), Piece(3, "W1"), Piece(4, "W1", 100),
                                 Piece(5, "W1", 0, 1)};
    // The last two arguments are the reinforce level and the transcendence step, and both must
    // match exactly. Piece 4 has 100 experience, which is level 2, and piece 5 is at step 1, so
    // three of the five remain.
    EXPECT_EQ(profile.GetItemCount(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "W1", 1, 0), 3);
    // Puts piece 2 in the first slot: 3 matching pieces become 2, as a worn piece is not counted
    // as available.
    profile.UserEquipmentSlotList = {2, 0, 0, 0, 0};
    EXPECT_EQ(profile.GetItemCount(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "W1", 1, 0), 2);
    // Neither piece 4 nor piece 5 is slotted, so the counts for their level and step lose nothing.
    EXPECT_EQ(profile.GetItemCount(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "W1", 2, 0), 1);
    EXPECT_EQ(profile.GetItemCount(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "W1", 1, 1), 1);
    EXPECT_EQ(profile.GetItemCount(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "A1", 1, 0), 0);
}

TEST(UserInfoSlotTest, SlotQueries) {
    UserInfo profile;
    // A new profile has five slots, each 0, and 0 stands for an empty slot.
    EXPECT_EQ(profile.UserEquipmentSlotList.size(), 5u);
    EXPECT_TRUE(profile.ContainUserSlot(0)) << "0 while a slot is empty";
    EXPECT_FALSE(profile.GameStartEquipmentState());

    profile.UserEquipmentList = {Piece(11, "W1"), Piece(15, "S1")};
    profile.UserEquipmentSlotList = {0, 0, 0, 0, 15};
    EXPECT_FALSE(profile.GameStartEquipmentState()) << "the season slot does not count";
    // Every slot is filled, but only 11 and 15 are owned. The start check passes all the same, so
    // it does not require an owned piece in each slot.
    profile.UserEquipmentSlotList = {11, 12, 13, 14, 15}; // 12 to 14 are not owned
    EXPECT_TRUE(profile.GameStartEquipmentState());
    EXPECT_FALSE(profile.ContainUserSlot(0));
    EXPECT_TRUE(profile.ContainUserSlot(14));
    // Indexes start at 0, so the third slot is 2; a Seq in no slot gives -1.
    EXPECT_EQ(profile.GetEquipmentSlotIndex(13), 2);
    EXPECT_EQ(profile.GetEquipmentSlotIndex(99), -1);

    const auto slots = profile.GetUserSlotEquipment();
    ASSERT_NE(slots[0], nullptr);
    EXPECT_EQ(slots[0]->Seq, 11);
    EXPECT_EQ(slots[1], nullptr) << "a slot naming a piece the player does not own";
    // Compares addresses: the look-up by status type must return the same piece as the slot array,
    // with ALL standing for the fifth slot. Count names no slot and gives null.
    EXPECT_EQ(profile.GetUserEquipment(EquipmentBasicStatusType::ALL), slots[4]);
    EXPECT_EQ(profile.GetUserEquipment(EquipmentBasicStatusType::Count), nullptr);

    // The answer has one entry per asked Seq in the order asked, and null for 3, which is not
    // owned. Callers can match the two lists by index.
    const std::vector<std::int64_t> asked{15, 3, 11};
    const std::vector<const UserEquipment*> pieces = profile.GetEquipment(asked);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->Seq, 15);
    EXPECT_EQ(pieces[1], nullptr);
    EXPECT_EQ(pieces[2]->Seq, 11);

    profile.UserEquipmentSlotList = {11, 12}; // a short list leaves the rest empty
    // Only two entries are stored, so the first empty slot is index 2, just past the end of the
    // list.
    EXPECT_EQ(profile.GetEquipmentSlotIndex(0), 2);
    // The array still has a fifth entry, null, although the stored list is shorter.
    EXPECT_EQ(profile.GetUserSlotEquipment()[4], nullptr);
}

TEST_F(UserInfoTablesTest, CurrencySettersKeepTheirBounds) {
    UserInfo profile;
    // Negative amounts end at 0 and are not stored.
    profile.SetGold(-5);
    profile.SetCash(-1);
    profile.SetPaidCash(7);
    EXPECT_EQ(profile.Gold, 0);
    EXPECT_EQ(profile.Cash, 0);
    // Free cash was held at 0, so the total of 7 is the paid part alone.
    EXPECT_EQ(profile.GetTotalCash(), 7);
    // Above the table's maximum, so the value is cut to 120; the 80 further down lies between the
    // bounds and is kept.
    profile.SetStamina(500);
    EXPECT_EQ(profile.Stamina, 120) << "MAX_STAMINA_VALUE";
    profile.SetStamina(-3);
    EXPECT_EQ(profile.Stamina, 0);
    profile.SetStamina(80);
    EXPECT_EQ(profile.Stamina, 80);
}

TEST(UserInfoStaminaTest, WithoutTheMaximumRowOnlyTheBottomBoundHolds) {
    testsupport::LogCapture log;
    // Declared before the table fixture that is given its path, so the folder is still there when
    // that fixture is destroyed.
    testsupport::TempTableFolder folder;
    testsupport::TableFixture tables{folder.Path()};
    // The only row has Id 5, so the maximum is not found. Its 300 must not be used as a limit
    // either: 500 is stored unchanged below.
    folder.Write("GlobalData.json", R"([{"Id":5,"Value":300}])");
    // The table is read from the file written just above, so the order of the two matters.
    Table::Load(*TableRegistry::Find<TableGlobalData>());
    UserInfo profile;
    profile.SetStamina(500);
    EXPECT_EQ(profile.Stamina, 500);
    profile.SetStamina(-1);
    EXPECT_EQ(profile.Stamina, 0);
}

TEST_F(UserInfoTablesTest, UserLevelAndGemList) {
    UserInfo profile;
    // 300 lies exactly on the threshold of level 3.
    profile.Exp = 300;
    EXPECT_EQ(profile.GetUserLevel(), 3);
    profile.UserItemList = {Stack(1, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1), Stack(2, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 1),
                            Stack(3, ITEM_TYPE::ITEM_TYPE_GEM, "G2", 1)};
    // Gems come in list order with the token between them left out.
    const std::vector<const UserItem*> gems = profile.GetGemList();
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0]->Seq, 1);
    EXPECT_EQ(gems[1]->Seq, 3);
    // The address is compared, so the result must point into the profile's own list and not at a
    // copy. It is good only while that list is not changed.
    EXPECT_EQ(profile.GetUserItem(ITEM_TYPE::ITEM_TYPE_GEM, "G2"), &profile.UserItemList[2]);
    EXPECT_EQ(profile.GetUserItem(ITEM_TYPE::ITEM_TYPE_TOKEN, "G2"), nullptr);
}

// ---- current character and lobby stats

class UserInfoStatTest : public UserInfoTablesTest {
protected:
    void SetUp() override {
        _profile.CurrentCharacterId = 1;
        // The values are level, id and skin. The current character, id 1 at level 5, stands
        // second, so code that took the first entry would fail.
        _profile.CharacterList = std::vector<Qorvel::UserCharacter>{{10, 2, "S2"}, {5, 1, "SKIN_A"}};
        _profile.CharacterSkinList = std::vector<Qorvel::UserCharacterSkin>{{"SKIN_A"}, {"OTHER"}};
        UserEquipment weapon = Piece(1, "W1"); // grade 1: limited below character level 10, penalty 30
        weapon.Atk = 7;
        UserEquipment armour = Piece(2, "A1");
        armour.Defence = 20;
        UserEquipment season = Piece(5, "S1");
        // The same 3 in all four fields, so the season piece adds 3 whichever stat is asked for.
        season.Atk = season.Defence = season.HPStat = season.Luck = 3;
        _profile.UserEquipmentList = {weapon, armour, season};
        // Slots hold the Seq of a piece, not its index; the bookmark and accessory slots stay
        // empty.
        _profile.UserEquipmentSlotList = {1, 2, 0, 0, 5};
    }
    UserInfo _profile;
};

TEST_F(UserInfoStatTest, CurrentCharacterAndItsRows) {
    ASSERT_NE(_profile.GetCurrentCharacter(), nullptr);
    EXPECT_EQ(_profile.GetCurrentCharacter()->Level, 5);
    const CharacterSkinData* skin = _profile.GetCurrentSkinData();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Id, "SKIN_A");
    const Qorvel::CharacterLevelSettingData* level = _profile.GetCurrentCharacterLevelSetting();
    ASSERT_NE(level, nullptr);
    // The row of level 5, the current character's level; the next check asks for level 10 of the
    // same character.
    EXPECT_EQ(level->Attack, 11);
    EXPECT_EQ(_profile.GetCharacterLevelSetting(10)->Luck, 24);
    EXPECT_EQ(_profile.GetCharacterBasicStatusStat(EquipmentBasicStatusType::Health), 13);
    // The level row has no column for ALL, so the answer is 0.
    EXPECT_EQ(_profile.GetCharacterBasicStatusStat(EquipmentBasicStatusType::ALL), 0);
}

TEST_F(UserInfoStatTest, MissesAreLoggedWithTheCharacterId) {
    // The character exists but has no row for level 7. The logged number is the character's id, 1,
    // and not the level.
    EXPECT_EQ(_profile.GetCharacterLevelSetting(7), nullptr);
    EXPECT_TRUE(_log.HasError("캐릭터 레벨 셋팅 데이터 확인 요망 : 1"));
    // No entry in the character list has this id, so the look-ups through the character fail from
    // here on.
    _profile.CurrentCharacterId = 9;
    EXPECT_EQ(_profile.GetCurrentCharacter(), nullptr);
    EXPECT_EQ(_log.CountErrors("캐릭터 리스트에 캐릭터가 없음 : 9"), 1);
    EXPECT_EQ(_profile.GetCurrentSkinData(), nullptr);
    EXPECT_EQ(_log.CountErrors("캐릭터 리스트에 캐릭터가 없음 : 9"), 2)
        << "the skin look-up goes through the character";
}

TEST_F(UserInfoStatTest, LobbyStatAppliesTheGradeLimitBelowItsLevel) {
    // Below level 10 the weapon gives 70 * 7 / 100 = 4 (4.9 truncated); the season piece adds its Atk 3 to
    // every type; the owned skin and the level row add their columns.
    EXPECT_EQ(_profile.GetBasicStatusStat(EquipmentBasicStatusType::Attack), 4 + 3 + 1 + 11);
    // The armour counts in full, 20, although the character is below level 10; no reduction
    // applies to it.
    EXPECT_EQ(_profile.GetBasicStatusStat(EquipmentBasicStatusType::Defence), 20 + 3 + 2 + 12);
    // No accessory is slotted, so the sum is the season piece, the skin and the level row: 3 + 4 +
    // 14 = 21.
    EXPECT_EQ(_profile.GetBasicStatusStat(EquipmentBasicStatusType::Luck), 3 + 4 + 14);
    EXPECT_EQ(_profile.GetBasicStatusStat(EquipmentBasicStatusType::ALL), 3) << "season pieces only";

    // At the limit level itself the reduction no longer applies, so the weapon gives its full 7.
    // The level row changes too, from 11 to 21, and the sum goes from 19 to 32.
    _profile.GetCurrentCharacter()->Level = 10;
    EXPECT_EQ(_profile.GetBasicStatusStat(EquipmentBasicStatusType::Attack), 7 + 3 + 1 + 21);
}

TEST_F(UserInfoStatTest, GemOptionInForce) {
    TimeManager::SetUTCStandard(1'000'000);
    struct Case {
        const char* Gem;
        std::int64_t SpecialUntil;
        std::int64_t Durability;
        int Option;
    };
    // G2 gives its special option 102 while its time lies ahead of 1'000'000 and falls back to 101
    // afterwards, even with durability 0. G1 has no special option: it gives 101 as long as
    // durability is left, and a future time does not help it at 0. An id without a row gives -1.
    for (const Case& c : {Case{"G2", 1'003'600, 0, 102}, Case{"G2", 999'000, 0, 101}, Case{"G2", 999'000, 4, 101},
                          Case{"G1", 0, 3, 101}, Case{"G1", 1'003'600, 0, -1}, Case{"NOPE", 0, 5, -1}}) {
        UserItem gem = Stack(70, ITEM_TYPE::ITEM_TYPE_GEM, c.Gem, 1, 1);
        gem.SpecialAbilityTime = c.SpecialUntil;
        gem.Durability = c.Durability;
        _profile.UserItemList = {gem};
        EXPECT_EQ(_profile.GetActiveOptionId(70), c.Option) << c.Gem << " until " << c.SpecialUntil;
    }
    EXPECT_EQ(_profile.GetActiveOptionId(71), -1) << "no such stack";
}

TEST_F(UserInfoStatTest, OptionsInForceSumGemsAndTranscendence) {
    TimeManager::SetUTCStandard(1'000'000);
    UserItem ordinary = Stack(70, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 1);
    ordinary.Durability = 2;
    UserItem special = Stack(71, ITEM_TYPE::ITEM_TYPE_GEM, "G2", 1, 1);
    special.SpecialAbilityTime = 1'003'600;
    UserItem broken = Stack(72, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 1); // durability 0: nothing
    UserItem onArmour = Stack(73, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 2);
    onArmour.Durability = 1;
    // Mounted on piece 9, which is in no slot, so its remaining durability must not count.
    UserItem unslotted = Stack(74, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 9);
    unslotted.Durability = 1;
    _profile.UserItemList = {ordinary, special, broken, onArmour, unslotted};
    // Set on the slotted weapon, so this option joins those of the gems.
    _profile.UserEquipmentList[0].TranscendenceOptionId = 201;
    _profile.UserEquipmentList[0].TranscendenceValue = 3;

    const std::map<int, int> options = _profile.GetCurrentOptions();
    // Option 101 sums stacks 70 and 73, 5 + 5 = 10, across two pieces. Stack 71 gives 20 for 102,
    // and the weapon's transcendence at value 3 gives 3 + 2 * 3 = 9 for 201. Stacks 72 and 74 add
    // nothing.
    EXPECT_EQ(options, (std::map<int, int>{{101, 5 + 5}, {102, 20}, {201, 3 + 2 * 3}}));
}

// ---- JSON in the wire format

constexpr const char* ProfileJson = R"({
 "UserId": 9007199254740993, "CurrentCharacterId": 1, "Exp": 1234, "NickName": "모험가",
 "ClearChapterList": [{"Id": 101, "isClear": true, "Score": 77}],
 "CharacterList": [{"Level": 5, "Id": 1, "CurrentSkinId": "SKIN_A"}],
 "CharacterSkinList": [{"SkinId": "SKIN_A"}],
 "Gold": 5000000000, "PaidCash": 12, "Cash": 30, "Stamina": 88,
 "StaminaLastChargeTime": "2026-03-01T12:30:05",
 "State": 20,
 "UserEquipmentSlotList": [4294967297, 0, 0, 0, 0],
 "UserEquipmentList": [{"Seq": 4294967297, "EquipmentId": "W1", "ReinforceExp": 150, "TranscendenceValue": 1,
   "Socket": 2, "TranscendenceOptionId": 201, "Lock": true, "Atk": 12, "Defence": 0, "HPStat": 0, "Luck": 0,
   "EquipmentCardId": "CARD_A", "SpecialEffectCount": 0, "IsNew": false, "Removed": false}],
 "LastEquipmentIndex": 3,
 "UserItemList": [{"Seq": 8589934593, "ItemType": 4, "ItemId": "G1", "Count": 1, "Removed": false,
   "CreateTime": 1767225600, "EquipmentIndex": 4294967297, "SpecialAbilityTime": 1767229200, "Durability": 5}],
 "InventoryUpgadeCount": 2,
 "CraftList": [{"CraftId": "CR_1", "Count": 4}],
 "BattlePass": {"BattlePassId": 3, "Level": 7, "Exp": 12000000000, "IsPaid": true, "FreeRewardedList": [1, 2],
   "PaidRewardedList": [1]},
 "TutorialList": [{"Id": "TUTO_1"}],
 "NicknameChangeCount": 1
})";

TEST(UserInfoJsonTest, ReadsAndWritesTheWireFormat) {
    testsupport::LogCapture log;
    UserInfo profile;
    auto report = engine::ReadJson(ProfileJson, profile);
    ASSERT_TRUE(report.Ok());
    EXPECT_TRUE(report.Value().Fits());
    EXPECT_EQ(profile.UserId, 9007199254740993);
    // Too large for 32 bits, as are the Seq values: 4294967297 is 2^32 + 1 and would turn into 1
    // if cut to 32 bits.
    EXPECT_EQ(profile.Gold, 5000000000);
    // The text holds the number 20; the next test gives the state by its name.
    EXPECT_EQ(profile.State, Define::UserState::IsChapter);
    EXPECT_EQ(profile.StaminaLastChargeTime, engine::DateTime::FromParts(2026, 3, 1, 12, 30, 5));
    ASSERT_EQ(profile.UserItemList.size(), 1u);
    EXPECT_EQ(profile.UserItemList[0].ItemType, ITEM_TYPE::ITEM_TYPE_GEM);
    EXPECT_EQ(profile.UserItemList[0].EquipmentIndex, 4294967297);
    ASSERT_TRUE(profile.BattlePass.has_value());
    EXPECT_EQ(profile.BattlePass->Exp, 12000000000);
    ASSERT_TRUE(profile.ClearChapterList.has_value());
    EXPECT_TRUE((*profile.ClearChapterList)[0].isClear);
    EXPECT_TRUE(profile.ContainUserSlot(4294967297));

    // Writing must give back each key in the same order with the same value, so a field added to
    // the record also needs a place in this text.
    EXPECT_EQ(engine::ToJson(profile), nlohmann::ordered_json::parse(ProfileJson));
}

TEST(UserInfoJsonTest, AbsentKeysKeepTheDefaults) {
    testsupport::LogCapture log;
    UserInfo profile;
    // The unknown key is skipped without making the read fail.
    ASSERT_TRUE(engine::ReadJson(R"({"UserId": 5, "State": "IsLobby", "Unknown": [1]})", profile).Ok());
    EXPECT_EQ(profile.UserId, 5);
    EXPECT_EQ(profile.State, Define::UserState::IsLobby) << "a member name is read too";
    // The key is absent, so the five empty slots of a new profile stay.
    EXPECT_EQ(profile.UserEquipmentSlotList, (std::vector<std::int64_t>(5, 0)));
    EXPECT_FALSE(profile.CharacterList.has_value());
    EXPECT_FALSE(profile.BattlePass.has_value());
    EXPECT_EQ(profile.StaminaLastChargeTime, engine::DateTime::MinValue());
    const nlohmann::ordered_json written = engine::ToJson(profile);
    // Optional members without a value are still written, as null, whereas an empty list is
    // written as an empty array.
    EXPECT_TRUE(written["CharacterList"].is_null());
    EXPECT_TRUE(written["BattlePass"].is_null());
    EXPECT_EQ(written["UserItemList"], nlohmann::ordered_json::array());
    // The minimum date is written out as a normal date, not as null.
    EXPECT_EQ(written["StaminaLastChargeTime"], "0001-01-01T00:00:00");
}

} // namespace
