/*
 * Runs util::GetCharacterSkillCard and util::GetConditionCard against two small JSON tables that
 * the fixture writes to a temporary folder and loads before a test body starts. Both functions
 * join the same data: the skill rows supply the cards, and the deck rows supply the Dictionary
 * flag and the unlock condition. Results are reduced to id lists and compared in order, so a
 * changed order fails just like a missing card. Two parameterized suites run one body over named
 * cases, while the plain tests cover a group that has no deck list and targets that do not parse.
 */
#include "state/rules/DictionaryRules.h"

#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableSkill.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Skill-table order differs from the deck's on purpose.
constexpr const char* SkillRows = R"j([
  {"Id":"LATE","CharacterId":1,"skillType":"방어"},
  {"Id":"BASE","CharacterId":1,"skillType":"공격"},
  {"Id":"HIDDEN","CharacterId":1,"skillType":"공격"},
  {"Id":"CURSE","CharacterId":0,"skillType":"저주"},
  {"Id":"INJURY","CharacterId":0,"skillType":"상태이상"},
  {"Id":"LV3","CharacterId":1,"skillType":"유틸"},
  {"Id":"LV5","CharacterId":1,"skillType":"축복"},
  {"Id":"SKIN","CharacterId":1,"skillType":"공격"},
  {"Id":"EMPTY_TARGET","CharacterId":1,"skillType":"공격"},
  {"Id":"TEXT_TARGET","CharacterId":1,"skillType":"공격"},
  {"Id":"DUPLICATE","CharacterId":1,"skillType":"공격"},
  {"Id":"OTHER","CharacterId":2,"skillType":"공격"}
])j";

// Deck rows of group 1. HIDDEN is the one row with Dictionary 0, and the skill OTHER has no row at
// all. DUPLICATE appears twice with the targets 1 and 9, so at level 1 or 3 the result shows which
// of its entries was used.
constexpr const char* DeckRows = R"j([
  {"CardId":"BASE","Dictionary":1},
  {"CardId":"HIDDEN","Dictionary":0},
  {"CardId":"LATE","Dictionary":1},
  {"CardId":"CURSE","Dictionary":1},
  {"CardId":"INJURY","Dictionary":1},
  {"CardId":"LV3","UnlockConditionType":"레벨달성","UnlockConditionTarget":"3","Dictionary":1},
  {"CardId":"LV5","UnlockConditionType":"레벨달성","UnlockConditionTarget":"5","Dictionary":1},
  {"CardId":"SKIN","UnlockConditionType":"스킨구매","UnlockConditionTarget":"스킨_1_02","Dictionary":1},
  {"CardId":"EMPTY_TARGET","UnlockConditionType":"레벨달성","UnlockConditionTarget":"","Dictionary":1},
  {"CardId":"TEXT_TARGET","UnlockConditionType":"레벨달성","UnlockConditionTarget":"lv2","Dictionary":1},
  {"CardId":"DUPLICATE","UnlockConditionType":"레벨달성","UnlockConditionTarget":"1","Dictionary":1},
  {"CardId":"DUPLICATE","UnlockConditionType":"레벨달성","UnlockConditionTarget":"9","Dictionary":1}
])j";

// Keeps order and repeats, so a card returned twice shows up as two equal ids and fails the list
// comparison.
std::vector<std::string> Ids(const std::vector<Qorvel::SkillData>& skills) {
    std::vector<std::string> ids;
    for (const Qorvel::SkillData& skill : skills) {
        ids.push_back(skill.Id);
    }
    return ids;
}

// Sets just the two fields shown. The id stays 1 even where a test asks for group 7, because the
// group is a separate argument of GetConditionCard.
Qorvel::UserCharacter Character(int level) {
    Qorvel::UserCharacter character;
    character.Id = 1;
    character.Level = level;
    return character;
}

class DictionaryRulesTest : public testing::Test {
protected:
    // The files have to be written before Table::Load reads them. The log is cleared last, so the
    // error counts in a test body cover that body's look-ups and nothing logged while loading.
    DictionaryRulesTest() {
        _folder.Write("Skill.json", SkillRows);
        _folder.Write("CharacterDeckList_1.json", DeckRows);
        Table::Load(*TableRegistry::Find<TableSkill>());
        Table::Load(*TableRegistry::Find<TableCharacterDeckList>());
        _log.Clear();
    }

    // Copies rows out of the loaded table in the order of the given ids, not in table order. The
    // look-up result is dereferenced unchecked, so pass ids that exist in SkillRows.
    std::vector<Qorvel::SkillData> Skills(std::initializer_list<const char*> ids) const {
        std::vector<Qorvel::SkillData> skills;
        for (const char* id : ids) {
            skills.push_back(*Table::Get<TableSkill>()->GetSkill(id));
        }
        return skills;
    }

    // Declaration order matters: members are built from top to bottom, and _tables needs the path
    // of a _folder that already exists. Destruction runs the other way, so the folder and the log
    // capture outlive the tables.
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

// Name becomes part of the generated test name, so it must be unique in its suite and hold no
// spaces or punctuation. Ids is the expected result in its exact order.
struct SkillCardCase {
    const char* Name;
    bool ContainHarmful;
    bool IsDictionary;
    std::vector<std::string> Ids;
};

class GetCharacterSkillCardTest : public DictionaryRulesTest, public testing::WithParamInterface<SkillCardCase> {};

TEST_P(GetCharacterSkillCardTest, KeepsSkillTableOrderAndFiltersByDictionaryAndHarm) {
    const SkillCardCase& c = GetParam();
    EXPECT_THAT(Ids(util::GetCharacterSkillCard(1, c.ContainHarmful, c.IsDictionary)), ElementsAreArray(c.Ids));
}

// LATE comes before BASE because SkillRows has it first, although the deck starts with BASE.
// DUPLICATE is expected once despite its two deck rows. Unlock conditions do not filter here: LV5
// and SKIN stay in every case. HIDDEN appears only when IsDictionary is false, and CURSE and
// INJURY only when ContainHarmful is true.
INSTANTIATE_TEST_SUITE_P(Cases, GetCharacterSkillCardTest,
                         testing::Values(SkillCardCase{"BookCardsWithoutHarm",
                                                       false,
                                                       true,
                                                       {"LATE", "BASE", "LV3", "LV5", "SKIN", "EMPTY_TARGET",
                                                        "TEXT_TARGET", "DUPLICATE"}},
                                         SkillCardCase{"BookCardsWithHarm",
                                                       true,
                                                       true,
                                                       {"LATE", "BASE", "CURSE", "INJURY", "LV3", "LV5", "SKIN",
                                                        "EMPTY_TARGET", "TEXT_TARGET", "DUPLICATE"}},
                                         SkillCardCase{"WholeDeckWithoutHarm",
                                                       false,
                                                       false,
                                                       {"LATE", "BASE", "HIDDEN", "LV3", "LV5", "SKIN", "EMPTY_TARGET",
                                                        "TEXT_TARGET", "DUPLICATE"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Only the file for group 1 is written, so group 7 has no deck to join. Level 9 would meet the
// target 3 of LV3, which means the second empty result comes from the absent deck and not from the
// level.
TEST_F(DictionaryRulesTest, AGroupWithoutADeckListGivesNothing) {
    EXPECT_THAT(util::GetCharacterSkillCard(7, true, false), IsEmpty());
    EXPECT_THAT(util::GetConditionCard(Character(9), 7, Skills({"LV3"}), true), IsEmpty());
}

// Unlocked and Locked together hold the three level cards, each in exactly one of the lists.
struct ConditionCase {
    const char* Name;
    int Level;
    std::vector<std::string> Unlocked;
    std::vector<std::string> Locked;
};

class GetConditionCardTest : public DictionaryRulesTest, public testing::WithParamInterface<ConditionCase> {};

// Only Level conditions count, judged by the first deck entry of a card; None and Skin never go in.
TEST_P(GetConditionCardTest, SplitsLevelCardsByTheCharactersLevel) {
    const ConditionCase& c = GetParam();
    // LV5 stands before LV3 here, the reverse of both tables, so the expected lists prove that the
    // result follows the order of this argument.
    const auto skills = Skills({"BASE", "LV5", "SKIN", "LV3", "DUPLICATE"});
    EXPECT_THAT(Ids(util::GetConditionCard(Character(c.Level), 1, skills, true)), ElementsAreArray(c.Unlocked));
    EXPECT_THAT(Ids(util::GetConditionCard(Character(c.Level), 1, skills, false)), ElementsAreArray(c.Locked));
}

// The target itself is enough: level 3 unlocks LV3 with target 3, while LV5 stays locked.
// DUPLICATE is unlocked from level 1, which fits its first entry (1) and not its second (9).
INSTANTIATE_TEST_SUITE_P(Cases, GetConditionCardTest,
                         testing::Values(ConditionCase{"NotOwnedLevelZero", 0, {}, {"LV5", "LV3", "DUPLICATE"}},
                                         ConditionCase{"LevelOne", 1, {"DUPLICATE"}, {"LV5", "LV3"}},
                                         ConditionCase{"ExactlyTheTarget", 3, {"LV3", "DUPLICATE"}, {"LV5"}},
                                         ConditionCase{"AboveEveryTarget", 9, {"LV5", "LV3", "DUPLICATE"}, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DictionaryRulesTest, ATargetThatIsNoWholeNumberIsLoggedAndCountsAsLocked) {
    const auto skills = Skills({"EMPTY_TARGET", "TEXT_TARGET"});
    // Level 50 exceeds every numeric target in the deck, so a low level cannot be the cause of the
    // empty result. The two counts of 1 below must be checked before the second look-up, which
    // raises the total to 2 targets times 2 look-ups.
    EXPECT_THAT(util::GetConditionCard(Character(50), 1, skills, true), IsEmpty());
    EXPECT_EQ(_log.CountErrors("[UnlockConditionTarget 입력오류] <EMPTY_TARGET>"), 1);
    EXPECT_EQ(_log.CountErrors("[UnlockConditionTarget 입력오류] <TEXT_TARGET>, 값:[lv2]"), 1);
    EXPECT_THAT(Ids(util::GetConditionCard(Character(50), 1, skills, false)),
                ElementsAre("EMPTY_TARGET", "TEXT_TARGET"));
    // Each look-up logs its bad targets again.
    EXPECT_EQ(_log.CountErrors("[UnlockConditionTarget 입력오류]"), 4);
}

} // namespace
