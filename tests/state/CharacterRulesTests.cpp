/*
 * Checks the character rules that turn table rows and user records into what a screen shows:
 * display items, the current mission, and the cards unlocked or upgraded at a level. The fixture
 * writes small Skill and CharacterMission tables to a temporary folder and loads them before each
 * test. The tests then pass deck rows or mission records to the util functions, which combine them
 * with the loaded tables. Captured log messages show which inputs count as errors.
 */
#include "state/rules/CharacterRules.h"

#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableCharacterMission.h"
#include "data/tables/TableSkill.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

// BASE enchants into BASE_E; LONE's enchanted form LONE_E is never listed with it.
constexpr const char* SkillRows = R"j([
  {"Id":"BASE","CharacterId":1,"EnchantID":"BASE_E"},
  {"Id":"BASE_E","CharacterId":1},
  {"Id":"LONE","CharacterId":1,"EnchantID":"LONE_E"},
  {"Id":"OTHER","CharacterId":1},
  {"Id":"UP_A","CharacterId":1},
  {"Id":"UP_B","CharacterId":1,"EnchantID":"UP_B_E"},
  {"Id":"UP_B_E","CharacterId":1},
  {"Id":"THIRD","CharacterId":1}
])j";

// Row order within the group carries meaning: level 1 belongs to M1 and level 2 to M2.
constexpr const char* MissionRows = R"j([
  {"Id":"M1","GoalCount":3,"GroupId":1},
  {"Id":"M2","GoalCount":1,"GroupId":1},
  {"Id":"M3","GoalCount":5,"GroupId":1}
])j";

// The level is passed as text, as the row stores it, so a test can also hand in a malformed one
// such as "04x".
Qorvel::CharacterDeckListData Unlock(const char* id, const char* level) {
    Qorvel::CharacterDeckListData row;
    row.CardId = id;
    row.UnlockConditionType = ::UnlockCardCondition::Level;
    row.UnlockConditionTarget = level;
    return row;
}

// Sets only the grade-change text, in the form "레벨(2):레벨(5)", and leaves the unlock fields at
// their defaults.
Qorvel::CharacterDeckListData Grades(const char* id, const char* gradeChange) {
    Qorvel::CharacterDeckListData row;
    row.CardId = id;
    row.GradeChangeLevel = gradeChange;
    return row;
}

Qorvel::UserMission Mission(const char* id, std::int64_t progress = 0) {
    Qorvel::UserMission mission;
    mission.Case = id;
    mission.Progress = progress;
    return mission;
}

class CharacterRulesTest : public testing::Test {
protected:
    // The files must exist before Table::Load reads them. The log is cleared last so that messages
    // from loading cannot disturb the error counts in the tests.
    CharacterRulesTest() {
        _folder.Write("Skill.json", SkillRows);
        _folder.Write("CharacterMission_1.json", MissionRows);
        Table::Load(*TableRegistry::Find<TableSkill>());
        Table::Load(*TableRegistry::Find<TableCharacterMission>());
        _log.Clear();
    }

    // Members are built in this order: the capture comes first so it hears the others being set
    // up, and _folder must precede _tables, which takes its path.
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(CharacterRulesTest, ToItemInfoCopiesTypeIdAndAmountOnly) {
    Qorvel::ItemForm form;
    form.itemType = Define::ITEM_TYPE::ITEM_TYPE_TOKEN;
    form.itemId = "TOKEN_7";
    form.itemValue = 12;
    // Set only to show that it is not carried over: the item's Seq must stay 0, not become 99.
    form.SeqId = 99;
    const Qorvel::UserItem item = util::ToItemInfo(form);
    EXPECT_EQ(item.ItemType, Define::ITEM_TYPE::ITEM_TYPE_TOKEN);
    EXPECT_EQ(item.ItemId, "TOKEN_7");
    EXPECT_EQ(item.Count, 12);
    EXPECT_EQ(item.Seq, 0) << "a display record stands for no owned stack";
}

struct MissionCase {
    // Becomes the suffix of the test name, so it may hold only letters and digits.
    const char* Name;
    int Group;
    int Level;
    const char* Expected; // the Case of the record found; null for none
};

class CurrentMissionTest : public CharacterRulesTest, public testing::WithParamInterface<MissionCase> {};

TEST_P(CurrentMissionTest, TakesTheRecordOfTheLevelsRow) {
    const MissionCase& c = GetParam();
    // A duplicate Case: the first in list order wins.
    Qorvel::UserMission m1 = Mission("M1", 1), m1Late = Mission("M1", 9), m2 = Mission("M2");
    // M2 stands first, so picking by list position would give the wrong record for level 1. The
    // level has to go through the table row to its id, and from there to the record.
    const std::vector<const Qorvel::UserMission*> missions = {&m2, &m1, &m1Late};
    const Qorvel::UserMission* found = util::GetCurrentCharacterMission(missions, c.Group, c.Level);
    // Has to come before the std::string below, which must not be built from a null pointer.
    if (!c.Expected) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Case, c.Expected);
    if (std::string(c.Expected) == "M1") {
        // Both M1 records have the same Case, so only the address tells the first from the later
        // one.
        EXPECT_EQ(found, &m1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentMissionTest,
                         testing::Values(MissionCase{"LevelOneTakesTheFirstRow", 1, 1, "M1"},
                                         MissionCase{"LevelTwoTakesTheSecondRow", 1, 2, "M2"},
                                         MissionCase{"LevelZeroHasNone", 1, 0, nullptr},
                                         MissionCase{"TheLastLevelHasNone", 1, 3, nullptr},
                                         MissionCase{"PastTheLastLevel", 1, 7, nullptr},
                                         MissionCase{"AGroupWithoutRows", 5, 1, nullptr}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CharacterRulesTest, ARecordMissingFromTheListGivesNone) {
    Qorvel::UserMission m1 = Mission("M1");
    // Level 2 leads to row M2, but the list holds only M1: a row without a record gives null.
    EXPECT_EQ(util::GetCurrentCharacterMission({&m1}, 1, 2), nullptr);
}

TEST_F(CharacterRulesTest, UnlockedCardsOfALevelLeaveOutEnchantedForms) {
    const std::vector<Qorvel::CharacterDeckListData> deck = {Unlock("BASE_E", "4"),  Unlock("OTHER", "3"),
                                                             Unlock("BASE", "4"),    Unlock("LONE", "4"),
                                                             Unlock("THIRD", "04x"), Grades("UP_A", "레벨(4)")};
    // BASE_E also unlocks at 4 but is dropped, because it is the EnchantID of BASE; it even stands
    // before BASE in the deck. LONE stays, and "04x" does not match 4. The result keeps deck
    // order.
    EXPECT_THAT(util::GetUnLockSkills(4, deck), ElementsAreArray({"BASE", "LONE"}));
    EXPECT_THAT(util::GetUnLockSkills(3, deck), ElementsAreArray({"OTHER"}));
    EXPECT_TRUE(util::GetUnLockSkills(5, deck).empty());
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(CharacterRulesTest, UpgradedCardsReadOnlyTheFirstTwoGradeChangeLevels) {
    const std::vector<Qorvel::CharacterDeckListData> deck = {
        Grades("UP_A", "레벨(2):레벨(5)"),          Grades("UP_B", "레벨(5)"), Grades("UP_B_E", "레벨(5)"),
        Grades("THIRD", "레벨(1):레벨(2):레벨(7)"), Unlock("OTHER", "5"),      Grades("BASE", "")};
    // UP_A matches through its second level and UP_B through its only one, while UP_B_E is left
    // out as the enchanted form of UP_B. The empty text of BASE matches nothing and logs no error.
    EXPECT_THAT(util::GetUpgradeSkills(5, deck), ElementsAreArray({"UP_A", "UP_B"}));
    EXPECT_THAT(util::GetUpgradeSkills(2, deck), ElementsAreArray({"UP_A", "THIRD"}));
    // THIRD lists 1, 2 and 7, so 7 is its third entry.
    EXPECT_TRUE(util::GetUpgradeSkills(7, deck).empty()) << "a third grade-change level is not read";
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(CharacterRulesTest, MoreThanThreeCardsAreLoggedAndAllReturned) {
    const std::vector<Qorvel::CharacterDeckListData> unlocks = {Unlock("BASE", "6"), Unlock("LONE", "6"),
                                                                Unlock("OTHER", "6"), Unlock("THIRD", "6")};
    // The limit only triggers a log message; the list is not cut, so callers must cope with four
    // or more cards.
    EXPECT_EQ(util::GetUnLockSkills(6, unlocks).size(), 4u);
    EXPECT_TRUE(_log.HasError("언락 카드가 3장 이상임"));
    const std::vector<Qorvel::CharacterDeckListData> upgrades = {
        Grades("BASE", "레벨(6)"), Grades("LONE", "레벨(6)"), Grades("OTHER", "레벨(6)"), Grades("THIRD", "레벨(6)")};
    EXPECT_EQ(util::GetUpgradeSkills(6, upgrades).size(), 4u);
    EXPECT_TRUE(_log.HasError("업그레이드 카드가 3장 이상임"));
    const std::vector<Qorvel::CharacterDeckListData> three = {Unlock("BASE", "2"), Unlock("LONE", "2"),
                                                              Unlock("OTHER", "2")};
    EXPECT_EQ(util::GetUnLockSkills(2, three).size(), 3u);
    // The count of 1 comes from the level 6 call above; the call with three cards must not add a
    // second.
    EXPECT_EQ(_log.CountErrors("언락 카드가 3장 이상임"), 1) << "three cards are no error";
}

} // namespace
