/*
 * Exercises the InGameInfo run record: its defaults, its JSON form, its hit point and badge
 * arithmetic, and its look-ups of held snacks. The JSON tests read text into a fresh run, check
 * typed fields and, where the form matters, write the run out again. The arithmetic tests set
 * fields directly and then call the methods that clamp. The snack tests load a small buff table
 * first, because a held snack stores just an id while its kind and value come from the table row.
 */
#include "state/records/InGameInfo.h"

#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"
#include "support/RecordChecks.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

using testsupport::ReadsCleanly;

using Qorvel::InGameInfo;
using Qorvel::InstanceBuffType;

// Binary mode keeps the bytes as stored, without newline translation. A file that cannot be opened
// gives an empty string and no error, so the caller has to check for that.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(QORVEL_SOURCE_DIR) + "/tests/state/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The two lists start with their slots in place, 5 and 11 of them, while the optional parts start
// without a value.
TEST(InGameInfoTest, ANewRunHasTheDefaultsOfTheWire) {
    const InGameInfo run;
    EXPECT_EQ(run.EquipmentCardGet.size(), 5u);
    EXPECT_EQ(run.ScoreInfo, std::vector<int>(11, 0));
    EXPECT_TRUE(run.GetSPEquipmentCard);
    EXPECT_EQ(run.selectEventButtonIndex, -1);
    EXPECT_FALSE(run.ChapterInfo.has_value());
    EXPECT_FALSE(run.finishEvent.has_value());
    EXPECT_FALSE(run.StageSettingOption.has_value());
    EXPECT_EQ(run.ChapterStartTime, engine::DateTime::MinValue());
    EXPECT_EQ(run.GameType, Define::GameType::None);
}

// The default is -1 because 0 is a real durability: the second card sends 0 and keeps it, and the
// first sends neither key and stays at -1.
TEST(InGameInfoTest, ADeckCardHasNoDurabilityUnlessTheServerSendsOne) {
    testsupport::LogCapture log;
    const Qorvel::Skill_UserInfo fresh;
    EXPECT_EQ(fresh.Durability, -1);
    EXPECT_EQ(fresh.MaxDurability, -1);
    EXPECT_EQ(fresh.InstanceId, 0);
    InGameInfo run;
    ASSERT_TRUE(ReadsCleanly(R"({"UserDeckList": [{"InstanceId": 3, "SkillId": "C1_ATK_1", "Cost": 1},
        {"InstanceId": 4, "SkillId": "C1_DEF_1", "Durability": 0, "MaxDurability": 2}]})",
                             run));
    ASSERT_EQ(run.UserDeckList.size(), 2u);
    EXPECT_EQ(run.UserDeckList[0].Durability, -1);
    EXPECT_EQ(run.UserDeckList[0].MaxDurability, -1);
    EXPECT_EQ(run.UserDeckList[1].Durability, 0);
    EXPECT_EQ(run.UserDeckList[1].MaxDurability, 2);
}

TEST(InGameInfoTest, ReadsTheWireFormAndWritesTheSameDocumentBack) {
    testsupport::LogCapture log;
    const std::string text = ReadFixture("InGameInfo.json");
    // Stops here if the fixture file was not found, instead of reporting a confusing parse
    // failure.
    ASSERT_FALSE(text.empty());
    InGameInfo run;
    ASSERT_TRUE(ReadsCleanly(text, run));

    // 64-bit ids beyond a double's 53 bits keep every digit.
    EXPECT_EQ(run.UserId, INT64_C(9007199254740993));
    EXPECT_EQ(run.GameId, INT64_C(4611686018427387904));
    EXPECT_EQ(run.IngameBadge, INT64_C(5000000000));
    EXPECT_EQ(run.PlayTime, INT64_C(3000000000));
    EXPECT_EQ(run.GameType, Define::GameType::Multi);
    EXPECT_EQ(run.GameStateType, Define::GameStateType::Playing);
    ASSERT_EQ(run.UserDeckList.size(), 2u);
    EXPECT_EQ(run.UserDeckList[1].SkillId, "C1_DEF_2");
    EXPECT_EQ(run.UserDeckList[1].Durability, 2);
    ASSERT_TRUE(run.ChapterInfo.has_value());
    ASSERT_EQ(run.ChapterInfo->StageList.size(), 3u);
    EXPECT_EQ(run.ChapterInfo->StageList[1].Type, Qorvel::StageType::EnemyBoss);
    EXPECT_EQ(run.ChapterInfo->StageList[1].Monsters.at(3), "M_BAT");
    // Comparing an optional with a plain value is false when the optional is empty, so this needs
    // no separate has_value check; the same holds for finishEvent below.
    EXPECT_EQ(run.ChapterInfo->RandomBlockList, std::vector<int>{103});
    EXPECT_EQ(run.EquipmentCardGet[1], "EQC_SHIELD");
    EXPECT_EQ(run.Character.Level, 7);
    EXPECT_EQ(run.ChapterStartTime, *engine::DateTime::FromParts(2026, 12, 26, 9, 30, 15));
    EXPECT_EQ(run.StageClearSecs.at(102), 340);
    EXPECT_EQ(run.ChapterOptionInfo.at(Qorvel::ChapterOptionInfoType::LimitAttack), 35);
    // Counted and not read with [], which would insert the key and so change the document written
    // at the end.
    EXPECT_EQ(run.ChapterOptionInfo.count(Qorvel::ChapterOptionInfoType::DecreasePlayerHP), 0u);
    ASSERT_EQ(run.EventParams.count(Qorvel::StageEventType::GainCard), 1u);
    // The parameters of one event mix types: the first entry is a number, the third a text.
    EXPECT_EQ(run.EventParams.at(Qorvel::StageEventType::GainCard)[0], 1);
    EXPECT_EQ(run.EventParams.at(Qorvel::StageEventType::GainCard)[2], "C1_ATK_2");
    ASSERT_TRUE(run.StageSettingOption.has_value());
    EXPECT_EQ(run.StageSettingOption->RandomBlockCount, 1);
    EXPECT_EQ(run.StageSettingOption->EliteProbInitNumber, 10);
    EXPECT_EQ(run.finishEvent, (std::vector<bool>{true, false}));

    // Every key, value and form (enumeration numbers, names and texts, ISO times) goes back as it came.
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(run)), nlohmann::json::parse(text));
}

// Three enumeration forms occur in one document: GameType as the number 3, the stage type as its
// Korean text, and the EventParams key as the name RecoveryHp. Each must be written in the form it
// was read. A null leaves the default just as an absent key does.
TEST(InGameInfoTest, AbsentAndNullKeysKeepTheDefaultsAndEnumerationsTravelInTheirForms) {
    testsupport::LogCapture log;
    InGameInfo run;
    ASSERT_TRUE(ReadsCleanly(R"({"GameType": 3, "ChapterInfo": {"Id": 4, "StageList": [{"Id": 1, "Type": "쉼터"}]},
        "RewInstanceBuffId": null, "finishEvent": null, "EventParams": {"RecoveryHp": [33]}})",
                             run));
    EXPECT_EQ(run.GameType, Define::GameType::Friendly);
    ASSERT_TRUE(run.ChapterInfo.has_value());
    EXPECT_FALSE(run.ChapterInfo->RandomBlockList.has_value()) << "absent until the server sends it";
    EXPECT_EQ(run.ChapterInfo->StageList[0].Type, Qorvel::StageType::Shelter);
    EXPECT_TRUE(run.RewInstanceBuffId.empty());
    EXPECT_FALSE(run.finishEvent.has_value());
    EXPECT_EQ(run.EquipmentCardGet.size(), 5u);
    EXPECT_TRUE(run.GetSPEquipmentCard);
    EXPECT_EQ(run.selectEventButtonIndex, -1);

    const nlohmann::ordered_json written = engine::ToJson(run);
    EXPECT_EQ(written["ChapterInfo"]["StageList"][0]["Type"], "쉼터");
    EXPECT_EQ(written["EventParams"].begin().key(), "RecoveryHp");
    EXPECT_EQ(written["GameType"], 3);
    // An absent RandomBlockList is written as an explicit null, so reading and writing can add a
    // key that the input did not have.
    EXPECT_TRUE(written["ChapterInfo"]["RandomBlockList"].is_null());
}

TEST(InGameInfoTest, HitPointsAreClampedBetweenZeroAndTheMaximum) {
    struct Case {
        const char* Name;
        int CurHP;
        bool Add;
        int Argument;
        int Expected;
    };
    // Set replaces the value and add is relative, but both end between 0 and 50: 40 + 30 = 70
    // becomes 50, and 40 - 100 = -60 becomes 0. The last case adds the largest int to 40, a sum
    // that does not fit an int, and still expects 50.
    const Case cases[] = {
        {"set below zero", 40, false, -5, 0},
        {"set above the maximum", 40, false, 80, 50},
        {"set within", 40, false, 17, 17},
        {"add over the maximum", 40, true, 30, 50},
        {"add below zero", 40, true, -100, 0},
        {"add within", 40, true, -15, 25},
        {"add near the int limit", 40, true, std::numeric_limits<int>::max(), 50},
    };
    for (const Case& c : cases) {
        InGameInfo run;
        // Plain stores, which do not clamp. MaxHP has to be set before the call because the upper
        // bound is taken from it.
        run.MaxHP = 50;
        run.CurHP = c.CurHP;
        if (c.Add) {
            run.AddHp(c.Argument);
        } else {
            run.SetHp(c.Argument);
        }
        EXPECT_EQ(run.CurHP, c.Expected) << c.Name;
    }
}

// After SetMaxHp the current value may exceed the maximum, here 40 of 30, so code that reads both
// cannot rely on CurHP <= MaxHP until the next change. Even AddHp(0) is enough to bring it down.
TEST(InGameInfoTest, ALowerMaximumLeavesTheCurrentHitPointsAsTheyStand) {
    InGameInfo run;
    run.MaxHP = 50;
    run.CurHP = 40;
    run.SetMaxHp(30);
    EXPECT_EQ(run.MaxHP, 30);
    EXPECT_EQ(run.CurHP, 40);
    run.AddHp(0);
    EXPECT_EQ(run.CurHP, 30) << "the next change clamps";
}

// The methods floor at zero, so 4 - 10 gives 0 and the shortfall is forgotten: adding 7 and then
// -2 ends at 5. At the upper end the sum stays at the 64-bit maximum. Assigning the field directly
// bypasses both limits.
TEST(InGameInfoTest, BadgeOperationsNeverStoreANegativeCount) {
    InGameInfo run;
    run.SetIngameBadge(-3);
    EXPECT_EQ(run.IngameBadge, 0);
    run.SetIngameBadge(INT64_C(6000000000));
    EXPECT_EQ(run.IngameBadge, INT64_C(6000000000)) << "64-bit counts";
    run.IngameBadge = 4;
    run.AddIngameBadge(-10);
    EXPECT_EQ(run.IngameBadge, 0);
    run.AddIngameBadge(7);
    run.AddIngameBadge(-2);
    EXPECT_EQ(run.IngameBadge, 5);
    run.IngameBadge = -3; // a plain store keeps what the server sent
    EXPECT_EQ(run.IngameBadge, -3);
    run.IngameBadge = std::numeric_limits<std::int64_t>::max();
    run.AddIngameBadge(1);
    EXPECT_EQ(run.IngameBadge, std::numeric_limits<std::int64_t>::max()) << "no wrap to a negative count";
}

// Snack rows of the look-ups: two of kind 31, one of kind 3 whose value is no whole number.
class InGameInfoSnackTest : public ::testing::Test {
protected:
    // Loading happens here and not in a constructor because ASSERT_NE returns from the function,
    // which a constructor does not allow. The file must be written before the load.
    void SetUp() override {
        Folder.Write("InstanceBuff.json", R"([
            {"Id": "heal_a", "InstanceBuffType": 31, "Value": "10", "Count": 2},
            {"Id": "heal_b", "InstanceBuffType": 31, "Value": "5", "Count": 0},
            {"Id": "win_heal", "InstanceBuffType": 3, "Value": "10,5", "Count": 0},
            {"Id": "fraction", "InstanceBuffType": 3, "Value": "1.5", "Count": 0}])");
        ASSERT_NE(Table::Load(*TableRegistry::Find<TableInstanceBuff>()), nullptr);
    }
    // The index is a label for telling snacks apart and is one higher than the list position in
    // these tests.
    static Qorvel::UserInstanceBuffInfo Snack(int index, const char* id) {
        Qorvel::UserInstanceBuffInfo snack;
        snack.index = index;
        snack.InstanceBuffId = id;
        return snack;
    }

    testsupport::LogCapture Log;
    testsupport::TempTableFolder Folder;
    // Declared after Folder because its initializer uses the folder's path.
    testsupport::TableFixture Tables{Folder.Path()};
};

// The order of the held list decides, not the table's: heal_b is found although heal_a has the
// earlier row, and win_heal is passed over as another kind.
TEST_F(InGameInfoSnackTest, TheFirstHeldSnackOfTheKindIsFound) {
    InGameInfo run;
    run.UserInstanceBuffList = {Snack(1, "win_heal"), Snack(2, "heal_b"), Snack(3, "heal_a")};
    const Qorvel::UserInstanceBuffInfo* found =
        run.GetUserInstanceBuff(InstanceBuffType::INSTANCE_BUFF_SHELTER_HEAL_INCREASE);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->index, 2);
    // The pointer leads into UserInstanceBuffList, so it is valid only until that list is
    // reassigned or reallocated. A kind that is not held gives null.
    EXPECT_EQ(found, &run.UserInstanceBuffList[1]) << "the held record itself, not a copy";
    EXPECT_EQ(run.GetUserInstanceBuff(InstanceBuffType::SEASON_INSTANCE_BUFF_SHELTER_HEAL_DECREASE_MAXHP), nullptr);
}

// heal_a and heal_b give 10 + 5 = 15; the Count of 2 on heal_a does not multiply its value. "10,5"
// and "1.5" are not cut down to 10 or 1 but add 0, so a result of 0 does not tell unreadable
// values from a kind that is not held.
TEST_F(InGameInfoSnackTest, ValuesOfTheKindAreSummedAndNonIntegersAddNothing) {
    InGameInfo run;
    run.UserInstanceBuffList = {Snack(1, "heal_a"), Snack(2, "win_heal"), Snack(3, "heal_b"), Snack(4, "fraction")};
    EXPECT_EQ(run.GetInstanceBuffValue(InstanceBuffType::INSTANCE_BUFF_SHELTER_HEAL_INCREASE), 15);
    EXPECT_EQ(run.GetInstanceBuffValue(InstanceBuffType::INSTANCE_BUFF_BATTLE_WIN_HEAL), 0);
    EXPECT_EQ(run.GetInstanceBuffValue(InstanceBuffType::INSTANCE_BUFF_ENEMY_ATTACK_DECREASE), 0);
}

// The snack without a row stands first, so both look-ups have to carry on past it to reach heal_a.
TEST_F(InGameInfoSnackTest, ASnackWithoutARowIsSkippedAfterTheTableWarns) {
    InGameInfo run;
    run.UserInstanceBuffList = {Snack(1, "gone"), Snack(2, "heal_a")};
    EXPECT_EQ(run.GetInstanceBuffValue(InstanceBuffType::INSTANCE_BUFF_SHELTER_HEAL_INCREASE), 10);
    const Qorvel::UserInstanceBuffInfo* found =
        run.GetUserInstanceBuff(InstanceBuffType::INSTANCE_BUFF_SHELTER_HEAL_INCREASE);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->index, 2);
    EXPECT_TRUE(Log.HasWarning("데이터 없음: gone"));
}

} // namespace
