/*
 * Checks the equipment record against small fixture tables: experience and levels, main stat and
 * slot, transcendence steps, mounted gems, the Enable checks and the JSON form. Pieces and item
 * stacks are built by helpers, so a test states just the fields it depends on. The base fixture
 * keeps a log capture and the loaded tables alive for a whole test, and the derived one adds an
 * owner whose gold, cash, items and pieces the checks read. Most checks get that owner as an
 * argument; one test goes through the overloads that read the profile held by ClientGlobalData
 * instead.
 */
#include "state/records/UserEquipment.h"

#include "ProfileTestTables.h"
#include "engine/Engine.h"
#include "engine/record/RecordJson.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Define::ITEM_TYPE;
using profiletest::Piece;
using profiletest::Stack;
using Qorvel::EquipmentBasicStatusType;
using Qorvel::UserEquipment;
using Qorvel::UserInfo;

class UserEquipmentTest : public testing::Test {
protected:
    // Declared before the tables, so it is constructed first and destroyed last, and covers their
    // whole lifetime.
    testsupport::LogCapture _log;
    profiletest::ProfileTables _tables;
};

TEST_F(UserEquipmentTest, ReinforceLevelFromExperience) {
    struct Case {
        int Exp;
        int Level;
        int Remain;
    };
    const UserEquipment piece = Piece(1, "W1");
    // Level 2 starts at a total of 100 and level 3 at 300. At the top level the remainder still
    // restarts at 600: 599 leaves 299, 600 leaves 0 and 700 leaves 100, while the level stays 3.
    for (const Case& c : {Case{0, 1, 0}, Case{50, 1, 50}, Case{99, 1, 99}, Case{100, 2, 0}, Case{150, 2, 50},
                          Case{300, 3, 0}, Case{599, 3, 299}, Case{600, 3, 0}, Case{700, 3, 100}}) {
        // No case expects -1, so a call that leaves the out parameter unset fails.
        int remain = -1;
        EXPECT_EQ(piece.GetReinforceLevel(c.Exp, remain), c.Level) << "exp " << c.Exp;
        EXPECT_EQ(remain, c.Remain) << "exp " << c.Exp;
        // The piece's own experience and the static form on bare settings must agree with the call
        // that is given the experience.
        EXPECT_EQ(Piece(1, "W1", c.Exp).GetReinforceLevel(), c.Level) << "exp " << c.Exp;
        EXPECT_EQ(UserEquipment::GetReinforceLevel(piece.GetReinforceSettings(), c.Exp), c.Level);
    }
    EXPECT_EQ(piece.GetMaxReinforceLv(), 3);
    EXPECT_EQ(piece.GetMaxReinforceLvExp(), 300);
    // ASSERT ends the test on null, which keeps the dereference on the next line from running.
    ASSERT_NE(Piece(1, "W1", 150).GetCurrentReinforceLevelSetting(), nullptr);
    EXPECT_EQ(Piece(1, "W1", 150).GetCurrentReinforceLevelSetting()->EnchantLevel, 2);
    // One past the top level has no row and gives null, not the row of level 3.
    EXPECT_EQ(piece.GetReinforceLevelSetting(4), nullptr);
}

TEST_F(UserEquipmentTest, WithoutSettingGroupsTheNeutralValues) {
    // Experience and a transcendence step are both set, so the neutral answers below come from the
    // missing groups and not from an empty piece.
    const UserEquipment piece = Piece(1, "L1", 700, 1); // groups 9 do not exist
    int remain = 0;
    EXPECT_EQ(piece.GetReinforceLevel(700, remain), 1);
    // Without level rows nothing is consumed, so all 700 comes back as the remainder.
    EXPECT_EQ(remain, 700);
    EXPECT_EQ(piece.GetReinforceLevel(), 1);
    EXPECT_EQ(piece.GetMaxReinforceLv(), 1);
    EXPECT_EQ(piece.GetMaxReinforceLvExp(), 0);
    EXPECT_EQ(piece.GetCurrentReinforceLevelSetting(), nullptr);
    EXPECT_EQ(piece.GetCurrentTranscendenceSetting(), nullptr);
    EXPECT_EQ(piece.GetNextTranscendenceSetting(), nullptr);
    EXPECT_EQ(piece.GetMaxTranscendenceCount(), 0);
}

TEST_F(UserEquipmentTest, MainStatAndSlotOfEachType) {
    struct Case {
        const char* Id;
        EquipmentType Slot;
        EquipmentBasicStatusType Stat;
        int Value;
    };
    for (const Case& c : {Case{"W1", EquipmentType::Weapon, EquipmentBasicStatusType::Attack, 1},
                          Case{"A1", EquipmentType::Armor, EquipmentBasicStatusType::Defence, 2},
                          Case{"B1", EquipmentType::BookMark, EquipmentBasicStatusType::Health, 3},
                          Case{"L1", EquipmentType::Accessory, EquipmentBasicStatusType::Luck, 4},
                          Case{"S1", EquipmentType::Season, EquipmentBasicStatusType::ALL, 1}}) {
        UserEquipment piece = Piece(1, c.Id);
        // Four different values show which field was read. The S1 row, whose type is ALL, gives 1,
        // the value of Atk.
        piece.Atk = 1;
        piece.Defence = 2;
        piece.HPStat = 3;
        piece.Luck = 4;
        EXPECT_EQ(piece.GetEquipmentSlotType(), c.Slot) << c.Id;
        EXPECT_EQ(piece.GetBasicStatusType(), c.Stat) << c.Id;
        EXPECT_EQ(piece.GetBasicStatusValue(), c.Value) << c.Id;
    }
    UserEquipment unknown = Piece(1, "NOPE");
    // A non-zero stat, so the value 0 below shows that no field is read for an unknown id.
    unknown.Atk = 9;
    EXPECT_EQ(unknown.GetEquipmentSlotType(), EquipmentType::Max);
    EXPECT_EQ(unknown.GetBasicStatusType(), EquipmentBasicStatusType::None);
    // Two look-ups have run but one error is logged: the status type reports the missing id and
    // the slot type stays silent.
    EXPECT_EQ(_log.CountErrors("NOPE없음"), 1);
    EXPECT_EQ(unknown.GetBasicStatusValue(), 0);
    EXPECT_EQ(_log.CountErrors("NOPE없음"), 2) << "the value looks the type up again";
}

TEST_F(UserEquipmentTest, TranscendenceSteps) {
    // The fourth argument is the transcendence step, the third the experience. Step 1 makes the
    // current row 1 and the next row 2, of 3 in all.
    const UserEquipment piece = Piece(1, "W1", 0, 1);
    ASSERT_NE(piece.GetCurrentTranscendenceSetting(), nullptr);
    EXPECT_EQ(piece.GetCurrentTranscendenceSetting()->TranscendenceLevel, 1);
    ASSERT_NE(piece.GetNextTranscendenceSetting(), nullptr);
    EXPECT_EQ(piece.GetNextTranscendenceSetting()->TranscendenceLevel, 2);
    EXPECT_EQ(piece.GetMaxTranscendenceCount(), 3);
    // Step 0 has no current row, although it does have a next one.
    EXPECT_EQ(Piece(1, "W1").GetCurrentTranscendenceSetting(), nullptr);

    const std::optional<TranscendenceData> next = piece.GetNextTranscendenceData(); // the cell of step 2
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->SkillCard, "CARD_A");
    const std::optional<TranscendenceData> first = Piece(1, "W1").GetNextTranscendenceData();
    // The && tests the optional before Stat is reached through it.
    ASSERT_TRUE(first && first->Stat);
    EXPECT_EQ(first->Stat->Stat, EquipmentBasicStatusType::Attack);
    EXPECT_EQ(first->Stat->Value, 5);

    // Step 5 has nothing after it: the result is empty and an error is logged, not the last cell
    // again.
    EXPECT_FALSE(Piece(1, "W1", 0, 5).GetNextTranscendenceData().has_value());
    EXPECT_TRUE(_log.HasError("초월 단계는 5단계까지"));

    ASSERT_NE(piece.GetLimitLvData(), nullptr);
    EXPECT_EQ(piece.GetLimitLvData()->LimitCharacterLevel, 10);
}

TEST_F(UserEquipmentTest, MountedGemsAreTheThreeLowestSeqs) {
    UserInfo owner;
    // The last Stack argument is the Seq of the piece that holds the gem. Piece 7 has stacks 40,
    // 12, 25 and 18, listed out of order, so the result 12, 18, 25 needs sorting before the cut to
    // three.
    owner.UserItemList = {
        Stack(40, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 7), Stack(12, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 7),
        Stack(30, ITEM_TYPE::ITEM_TYPE_GEM, "G2", 1, 8), Stack(25, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 7),
        Stack(18, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 7)};
    const UserEquipment piece = Piece(7, "W1");
    // GetGems does not cut the list, so the fourth stack is still counted here.
    EXPECT_EQ(piece.GetGems(owner).size(), 4u);
    EXPECT_EQ(piece.Gems(owner), (std::array<std::int64_t, 3>{12, 18, 25}));
    EXPECT_TRUE(piece.ContainGem(owner, 18));
    EXPECT_FALSE(piece.ContainGem(owner, 40)) << "the fourth stack is not among the three";
    EXPECT_FALSE(piece.ContainGem(owner, 0)) << "all three places taken";

    const UserEquipment other = Piece(8, "A1");
    // Places without a gem hold 0, which is why ContainGem answers true for 0 as long as one is
    // free.
    EXPECT_EQ(other.Gems(owner), (std::array<std::int64_t, 3>{30, 0, 0}));
    EXPECT_TRUE(other.ContainGem(owner, 0)) << "0 while a place is free";
    EXPECT_FALSE(other.ContainGem(owner, -1));
    EXPECT_FALSE(Piece(9, "B1").ContainGem(owner, -1));
    // Stack 30 names piece 8, but the search goes through the owner's pieces, and that list is
    // still empty.
    EXPECT_EQ(owner.ContainEquipmentSlotGem(30), nullptr) << "no owned piece";
    owner.UserEquipmentList = {piece, other};
    ASSERT_NE(owner.ContainEquipmentSlotGem(30), nullptr);
    EXPECT_EQ(owner.ContainEquipmentSlotGem(30)->Seq, 8);
    EXPECT_EQ(owner.ContainEquipmentSlotGem(99), nullptr);
}

// ---- action checks

class EquipmentActionTest : public UserEquipmentTest {
protected:
    // Built anew for every test, so gold, items and pieces never carry over from another one.
    UserInfo _owner;
};

TEST_F(EquipmentActionTest, Reinforce) {
    // Exactly the price of level 1: 100 passes and 99 does not.
    _owner.Gold = 100;
    EXPECT_TRUE(Piece(1, "W1").EnableReinforce(_owner));
    _owner.Gold = 99;
    EXPECT_FALSE(Piece(1, "W1").EnableReinforce(_owner));
    // More gold than needed, so the refusal can only come from the missing tokens.
    _owner.Gold = 1000;
    EXPECT_FALSE(Piece(1, "W1", 150).EnableReinforce(_owner)) << "level 2 also costs three tokens";
    _owner.UserItemList = {Stack(1, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 3)};
    EXPECT_TRUE(Piece(1, "W1", 150).EnableReinforce(_owner));
    EXPECT_FALSE(Piece(1, "W1", 600).EnableReinforce(_owner)) << "at the maximum level";
    EXPECT_FALSE(Piece(1, "L1").EnableReinforce(_owner)) << "no settings";
}

TEST_F(EquipmentActionTest, TranscendenceNeedsASecondPieceOfTheKind) {
    // Plenty of gold, so the refusals before it is set to 0 have other causes.
    _owner.Gold = 5000;
    _owner.UserEquipmentList = {Piece(1, "W1"), Piece(2, "W2")};
    EXPECT_FALSE(_owner.UserEquipmentList[0].EnableTranscendence(_owner, nullptr)) << "the only piece of its kind";
    // The list may move its elements when it grows, so pieces are reached by index each time and
    // no reference is kept across this call.
    _owner.UserEquipmentList.push_back(Piece(3, "W1", 0, 1));
    // The null material row does not block transcendence, unlike EnableAddSocket, which refuses
    // it.
    EXPECT_TRUE(_owner.UserEquipmentList[0].EnableTranscendence(_owner, nullptr));
    EXPECT_FALSE(_owner.UserEquipmentList[2].EnableTranscendence(_owner, nullptr)) << "step 2 costs five tokens";
    _owner.UserItemList = {Stack(1, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 5)};
    EXPECT_TRUE(_owner.UserEquipmentList[2].EnableTranscendence(_owner, nullptr));
    EXPECT_FALSE(Piece(4, "W1", 0, 3).EnableTranscendence(_owner, nullptr)) << "at the last step";
    _owner.Gold = 0;
    EXPECT_FALSE(_owner.UserEquipmentList[0].EnableTranscendence(_owner, nullptr));
}

TEST_F(EquipmentActionTest, GemMountReleaseAndSockets) {
    const Qorvel::UpgradeMaterialInfoData* info = _tables.Materials();
    ASSERT_NE(info, nullptr);
    // The exact prices: 50 gold to mount a gem and 10 cash to release one. Below, 49 and 9 are
    // refused.
    _owner.Gold = 50;
    _owner.Cash = 10;
    UserEquipment piece = Piece(7, "W1");
    EXPECT_FALSE(piece.EnableMountGem(_owner, info)) << "no socket opened";
    EXPECT_FALSE(piece.EnableReleaseGem(_owner, info)) << "nothing mounted";
    piece.Socket = 2;
    EXPECT_TRUE(piece.EnableMountGem(_owner, info));
    _owner.UserItemList = {Stack(1, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 7)};
    EXPECT_TRUE(piece.EnableMountGem(_owner, info));
    EXPECT_TRUE(piece.EnableReleaseGem(_owner, info));
    _owner.UserItemList.push_back(Stack(2, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 7));
    EXPECT_FALSE(piece.EnableMountGem(_owner, info)) << "every opened socket is taken";
    _owner.Gold = 49;
    // Opens a third socket for two gems, so the refusal comes from the gold and not from a lack of
    // room.
    piece.Socket = 3;
    EXPECT_FALSE(piece.EnableMountGem(_owner, info));
    _owner.Cash = 9;
    EXPECT_FALSE(piece.EnableReleaseGem(_owner, info));

    EXPECT_FALSE(piece.EnableAddSocket(_owner, info)) << "at the row's maximum of 3";
    piece.Socket = 2;
    EXPECT_FALSE(piece.EnableAddSocket(_owner, info)) << "two tokens needed";
    _owner.UserItemList.push_back(Stack(3, ITEM_TYPE::ITEM_TYPE_TOKEN, "T1", 2));
    EXPECT_TRUE(piece.EnableAddSocket(_owner, info));
    // Tokens and a free step are present here, so the null row alone causes the refusal.
    EXPECT_FALSE(piece.EnableAddSocket(_owner, nullptr));
}

TEST_F(EquipmentActionTest, ChecksReadTheSignedInProfile) {
    engine::Engine eng;
    const Qorvel::UpgradeMaterialInfoData* info = _tables.Materials();
    UserEquipment piece = Piece(7, "W1");
    // One socket is open, so the missing profile is what refuses the mount.
    piece.Socket = 1;
    EXPECT_FALSE(piece.EnableMountGem(info)) << "no profile";
    EXPECT_EQ(piece.Gems(), (std::array<std::int64_t, 3>{}));

    auto profile = std::make_shared<UserInfo>();
    profile->Gold = 100;
    profile->UserItemList = {Stack(5, ITEM_TYPE::ITEM_TYPE_GEM, "G1", 1, 7)};
    ClientGlobalData::Instance()->UserInfo = profile;
    EXPECT_EQ(piece.Gems(), (std::array<std::int64_t, 3>{5, 0, 0}));
    EXPECT_TRUE(piece.ContainGem(5));
    // Gold covers the price, but stack 5 already takes the single open socket.
    EXPECT_FALSE(piece.EnableMountGem(info));
    EXPECT_TRUE(piece.EnableReinforce());
    // The profile is shared with ClientGlobalData, so the next check sees this change without a
    // new assignment.
    profile->Cash = 10;
    EXPECT_TRUE(piece.EnableReleaseGem(info));
    EXPECT_FALSE(piece.EnableAddSocket(info));
    // The profile owns no pieces, so there is no second one of the kind.
    EXPECT_FALSE(piece.EnableTranscendence(info));
}

TEST(UserEquipmentJsonTest, RoundTripInTheWireFormat) {
    testsupport::LogCapture log;
    constexpr const char* text = R"({"Seq":9007199254740993,"EquipmentId":"S1","ReinforceExp":600,
        "TranscendenceValue":5,"Socket":3,"TranscendenceOptionId":201,"Lock":false,"Atk":3,"Defence":3,"HPStat":3,
        "Luck":3,"EquipmentCardId":"","SpecialEffectCount":2,"IsNew":true,"Removed":false})";
    UserEquipment piece;
    ASSERT_TRUE(engine::ReadJson(text, piece).Ok());
    // This is 2^53 + 1, which a double cannot hold: a reader going through floating point would
    // give 9007199254740992.
    EXPECT_EQ(piece.Seq, 9007199254740993);
    EXPECT_TRUE(piece.IsNew);
    // An ordered_json object compares its keys in order, so the writer must keep the order of the
    // text as well as the values.
    EXPECT_EQ(engine::ToJson(piece), nlohmann::ordered_json::parse(text));
}

} // namespace
