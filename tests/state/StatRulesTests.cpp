/*
 * Checks the two stages that give the stat a run plays with. GetRunBaseStat adds up the level row,
 * the slotted equipment after its grade penalty and the owned skins to a total T;
 * ApplyRunStatRules then takes the chapter decrease and the race reduction off T and applies the
 * limit. InGameInfo::GetStatValue gives the result of both stages. The tests share one small
 * profile and six tables, and change the profile or the run between calls to see the next result
 * follow.
 */
#include "state/rules/StatRules.h"

#include "data/Table.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"
#include "data/tables/TableMultiPlaySeasonLevel.h"
#include "engine/Engine.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Qorvel::ChapterOptionInfoType;
using Qorvel::EquipmentBasicStatusType;
using Option = std::map<ChapterOptionInfoType, int>;

constexpr auto Attack = EquipmentBasicStatusType::Attack;
constexpr auto Defence = EquipmentBasicStatusType::Defence;
constexpr auto Health = EquipmentBasicStatusType::Health;
constexpr auto Luck = EquipmentBasicStatusType::Luck;

// Character 1 (group 1) at level 7: level row Attack 20; weapon grade 2 (full from level 10, 40 % penalty
// below); armour grade 1 (full from level 1); owned skin S1 with Attack 5, unowned S2. Season rows from
// exp 100 (keep 80 %), 500 (keep 100 %) and 900 (keep 0 %).
class RunStatTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder.Write("CharacterData.json", R"([{"Id": 1, "Group": 1}])");
        Folder.Write("CharacterLevelSetting_1.json", R"([
            {"Level": 7, "Hp": 999, "Attack": 20, "Defence": 11, "Health": 13, "Luck": 4},
            {"Level": 10, "Hp": 999, "Attack": 24, "Defence": 12, "Health": 14, "Luck": 5}])");
        // S2 has 100 in each stat and is not owned, so a sum that wrongly included it would be far
        // off.
        Folder.Write("CharacterSkin_1.json", R"([
            {"Id": "S1", "CharacterId": 1, "Attack": 5, "Defence": 1, "Luck": 2, "Health": 3},
            {"Id": "S2", "CharacterId": 1, "Attack": 100, "Defence": 100, "Luck": 100, "Health": 100}])");
        // EQ_X is not in the starting profile; the penalty test adds a piece of it.
        Folder.Write("Equipment.json", R"([
            {"Id": "EQ_W", "Grade": "2", "Type": "무기"},
            {"Id": "EQ_A", "Grade": "1", "Type": "방어구"},
            {"Id": "EQ_X", "Grade": "4", "Type": "무기"}])");
        Folder.Write("EquipmentSetLimitLevelSetting.json", R"([
            {"Id": 1, "Grade": 1, "LimitCharacterLevel": 1, "StatPenalty": 0},
            {"Id": 2, "Grade": 2, "LimitCharacterLevel": 10, "StatPenalty": 40},
            {"Id": 3, "Grade": 4, "LimitCharacterLevel": 50, "StatPenalty": 100}])");
        Folder.Write("MultiPlay_Season_Level.json", R"([
            {"Level": 1, "Exp": 100, "Attack": 80, "Defence": 80, "Health": 80, "Luck": 80},
            {"Level": 2, "Exp": 500, "Attack": 100, "Defence": 100, "Health": 100, "Luck": 100},
            {"Level": 3, "Exp": 900, "Attack": 0, "Defence": 0, "Health": 0, "Luck": 0}])");
        for (const TableClass* table :
             {TableRegistry::Find<TableCharacterData>(), TableRegistry::Find<TableCharacterLevelSetting>(),
              TableRegistry::Find<TableCharacterSkinData>(), TableRegistry::Find<TableEquipment>(),
              TableRegistry::Find<TableEquipmentSetLimitLevelSetting>(),
              TableRegistry::Find<TableMultiPlaySeasonLevel>()}) {
            // A missing table stops the setup and skips the test body, so no sum is checked
            // against tables that are not there.
            ASSERT_NE(table, nullptr);
            ASSERT_NE(Table::Load(*table), nullptr);
        }

        Profile.CurrentCharacterId = 1;
        // The values are level 7, character 1 and skin S1.
        Profile.CharacterList = std::vector<Qorvel::UserCharacter>{{7, 1, "S1"}};
        Profile.CharacterSkinList = std::vector<Qorvel::UserCharacterSkin>{{"S1"}};
        Profile.UserEquipmentList = {Piece(11, "EQ_W", 30, 0, 6, 1), Piece(12, "EQ_A", 0, 9, 2, 0)};
        // Slots hold the Seq of a piece, not its index in the equipment list, and 0 marks an empty
        // slot.
        Profile.UserEquipmentSlotList = {11, 12, 0, 0, 0};
    }

    // The numbers go in as attack, defence, health and luck. Health is stored in HPStat, so
    // Piece(11, "EQ_W", 30, 0, 6, 1) adds its 6 to the Health stat.
    static Qorvel::UserEquipment Piece(std::int64_t seq, const char* id, int atk, int def, int hp, int luck) {
        Qorvel::UserEquipment piece;
        piece.Seq = seq;
        piece.EquipmentId = id;
        piece.Atk = atk;
        piece.Defence = def;
        piece.HPStat = hp;
        piece.Luck = luck;
        return piece;
    }

    testsupport::LogCapture Log;
    testsupport::TempTableFolder Folder;
    // Takes the path of Folder, which therefore has to be declared above it.
    testsupport::TableFixture Tables{Folder.Path()};
    Qorvel::UserInfo Profile;
};

TEST_F(RunStatTest, TheWorkedExampleAsASingleRunAndAsARace) {
    Qorvel::InGameInfo run;
    run.GameType = Define::GameType::Single;
    run.ChapterOptionInfo = {{ChapterOptionInfoType::DecreasePlayerAttack, 10},
                             {ChapterOptionInfoType::LimitAttack, 35}};
    // T = 20 + (100 - 40) * 30 / 100 + 0 + 5 = 43; D = 4; A = 39, limited to 35.
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Attack), 43);
    EXPECT_EQ(run.GetStatValue(Attack, &Profile), 35);

    run.GameType = Define::GameType::Multi;
    run.SeasonExp = 260; // the 80 % row: R = 20 * 43 / 100 = 8; A = 43 - 4 - 8 = 31
    // 260 exp lies between the rows at 100 and 500, so the lower row counts. The 8.6 drops to 8,
    // and the remaining 31 is already under the limit of 35.
    EXPECT_EQ(run.GetStatValue(Attack, &Profile), 31);

    // SeasonExp is still 260, so only the game type keeps the season reduction out.
    run.GameType = Define::GameType::Friendly;
    EXPECT_EQ(run.GetStatValue(Attack, &Profile), 35) << "only races reduce";
}

TEST_F(RunStatTest, EachStatReadsItsOwnColumnsAndKeys) {
    // Defence: 11 + 0 + 9 + 1; Health: 13 + 6*60/100 + 2 + 3 (not the Hp column); Luck: 4 + 1*60/100 + 0 + 2.
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Defence), 21);
    // The weapon's 6 shrinks to 3.6 and counts as 3, so the sum is 13 + 3 + 2 + 3.
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Health), 21);
    // The weapon's single point of luck is lost: 60 % of it is 0.6, which becomes 0.
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Luck), 6);

    Qorvel::InGameInfo run;
    run.ChapterOptionInfo = {{ChapterOptionInfoType::DecreasePlayerHP, 50},
                             {ChapterOptionInfoType::LimitLuck, 5},
                             {ChapterOptionInfoType::LimitHP, 100},
                             {ChapterOptionInfoType::DecreasePlayerAttack, 100}};
    EXPECT_EQ(run.GetStatValue(Health, &Profile), 11); // 21 - 10
    EXPECT_EQ(run.GetStatValue(Luck, &Profile), 5);
    // No defence key is set, so the base of 21 comes through unchanged by the keys of the other
    // stats.
    EXPECT_EQ(run.GetStatValue(Defence, &Profile), 21);
    EXPECT_EQ(run.GetStatValue(Attack, &Profile), 0);
    for (EquipmentBasicStatusType other :
         {EquipmentBasicStatusType::None, EquipmentBasicStatusType::Count, EquipmentBasicStatusType::ALL}) {
        // Values that do not name a single stat answer -1, which callers must not take for a real
        // stat.
        EXPECT_EQ(run.GetStatValue(other, &Profile), -1);
    }
}

// At level 10 the weapon has reached its limit level and counts its full 30, and the level row
// changes to the one with Attack 24.
TEST_F(RunStatTest, TheGradePenaltyAppliesOnlyStrictlyBelowTheLimitLevel) {
    Profile.CharacterList->front().Level = 10;
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Attack), 24 + 30 + 5);

    Profile.CharacterList->front().Level = 7;
    Profile.UserEquipmentList.push_back(Piece(13, "EQ_X", 50, 0, 0, 0)); // 100 % penalty below level 50
    Profile.UserEquipmentSlotList[2] = 13;
    // The full penalty leaves nothing of the 50 attack, so the sum is the same 43 as without the
    // piece.
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Attack), 43);
}

TEST_F(RunStatTest, EmptyAndUnownedSlotsAndUnownedSkinsAddNothing) {
    // 0 is an empty slot and 99 matches no owned piece. The armour in the third slot has no
    // attack, and the weapon is no longer worn, so only level row and skin remain.
    Profile.UserEquipmentSlotList = {0, 99, 12, 0, 0};
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Attack), 20 + 5);
    // S9 has no row in the skin table and adds nothing, and the second S1 does not add its 5
    // again.
    Profile.CharacterSkinList->push_back({"S9"});
    Profile.CharacterSkinList->push_back({"S1"});
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Attack), 25) << "an owned row counts once";
}

// Nothing is remembered between calls: taking the weapon off removes its 18, and a limit added to
// the same run counts at once.
TEST_F(RunStatTest, EveryCallReadsTheProfileAfresh) {
    Qorvel::InGameInfo run;
    EXPECT_EQ(run.GetStatValue(Attack, &Profile), 43);
    Profile.UserEquipmentSlotList[0] = 0;
    EXPECT_EQ(run.GetStatValue(Attack, &Profile), 25);
    run.ChapterOptionInfo[ChapterOptionInfoType::LimitAttack] = 10;
    EXPECT_EQ(run.GetStatValue(Attack, &Profile), 10);
}

// Both cases give 0, but the character that is not in the list is also logged as an error.
TEST_F(RunStatTest, MissingProfileOrCharacterGivesABaseOfZero) {
    EXPECT_EQ(util::GetRunBaseStat(nullptr, Attack), 0);
    Profile.CurrentCharacterId = 5;
    EXPECT_EQ(util::GetRunBaseStat(&Profile, Attack), 0);
    EXPECT_TRUE(Log.HasError("캐릭터 리스트에 캐릭터가 없음 : 5"));
}

// Without a profile argument GetStatValue uses the one in ClientGlobalData. The fixture has no
// engine, so the test makes its own before asking for the instance.
TEST_F(RunStatTest, TheRunReadsTheProfileOfTheClientState) {
    engine::Engine eng;
    ClientGlobalData* data = ClientGlobalData::Instance();
    ASSERT_NE(data, nullptr);
    Qorvel::InGameInfo run;
    run.ChapterOptionInfo = {{ChapterOptionInfoType::DecreasePlayerAttack, 10}};
    EXPECT_EQ(run.GetStatValue(Attack), 0) << "no profile yet";
    // Stores a copy, so the client state does not share the fixture's profile.
    data->UserInfo = std::make_shared<Qorvel::UserInfo>(Profile);
    EXPECT_EQ(run.GetStatValue(Attack), 39);
}

// Calls the second stage directly with a chosen T, which allows totals the fixture's profile
// cannot produce, such as a negative one.
TEST_F(RunStatTest, ChapterRulesTruncateTowardZeroAndHaveNoLowerBound) {
    struct Case {
        const char* Name;
        int T;
        Option Options;
        bool Race;
        int SeasonExp;
        int Expected;
    };
    // For T = -7 the decrease is -0.7, which becomes 0 and leaves -7. A race that keeps 0 % takes
    // off all 43 on top of the 4, giving -4. With a decrease of 50, D is 21 and R is 8, both from
    // 43, so 14 remain; R taken from the 22 left after D would be 4 and give 18.
    const Case cases[] = {
        {"no rules", 43, {}, false, 0, 43},
        {"decrease drops the fraction", 43, {{ChapterOptionInfoType::DecreasePlayerAttack, 10}}, false, 0, 39},
        {"decrease of 100", 43, {{ChapterOptionInfoType::DecreasePlayerAttack, 100}}, false, 0, 0},
        {"decrease key of 0", 43, {{ChapterOptionInfoType::DecreasePlayerAttack, 0}}, false, 0, 43},
        {"negative T truncates toward zero", -7, {{ChapterOptionInfoType::DecreasePlayerAttack, 10}}, false, 0, -7},
        {"other stat's keys do not apply",
         43,
         {{ChapterOptionInfoType::DecreasePlayerDefence, 50}, {ChapterOptionInfoType::LimitDefence, 1}},
         false,
         0,
         43},
        {"limit above A", 39, {{ChapterOptionInfoType::LimitAttack, 40}}, false, 0, 39},
        {"limit equal to A", 39, {{ChapterOptionInfoType::LimitAttack, 39}}, false, 0, 39},
        {"race keeping 100 %", 43, {{ChapterOptionInfoType::DecreasePlayerAttack, 10}}, true, 500, 39},
        {"race keeping 0 % goes negative",
         43,
         {{ChapterOptionInfoType::DecreasePlayerAttack, 10}, {ChapterOptionInfoType::LimitAttack, 35}},
         true,
         900,
         -4},
        {"D and R both from T", 43, {{ChapterOptionInfoType::DecreasePlayerAttack, 50}}, true, 100, 14},
        {"race below the first season row", 43, {}, true, 99, 43},
    };
    for (const Case& c : cases) {
        // The name goes into the message because the loop carries on after a failure and several
        // cases may be reported.
        EXPECT_EQ(util::ApplyRunStatRules(c.T, Attack, c.Options, c.Race, c.SeasonExp), c.Expected) << c.Name;
    }
}

} // namespace
