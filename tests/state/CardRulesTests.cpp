/*
 * Checks the card, stage and chapter lookups against small JSON tables written to a temporary
 * folder. The card fixture writes its files, loads the tables through the registry and clears the
 * log, after which tests call the util functions and compare both result and logged messages.
 * Skill rows hold up to three expressions, and deck rows hold the level thresholds that pick one
 * of them, so the two sets of rows have to be changed together. The later suites do without the
 * fixture: they cover unloaded tables, stage kinds, text parsing and localized chapter names.
 */
#include "state/rules/CardRules.h"

#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableString.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Character 2 (group 2) owns the graded cards; character 1 (group 1) the common ones.
constexpr const char* SkillRows = R"j([
  {"Id":"S_GRADE","CharacterId":2,"Grade":1,"Cost":2,"skillType":"공격",
   "SkillExprGrade_1":"효과: 일반공격(6)","SkillExprGrade_2":"효과: 일반공격(8)","SkillExprGrade_3":"효과: 일반공격(10)"},
  {"Id":"S_UNSORTED","CharacterId":2,"Grade":1,"Cost":1,"SkillExprGrade_1":"효과: 일반공격(1)"},
  {"Id":"S_COMMON","CharacterId":1,"Grade":1,"Cost":1,"SkillExprGrade_1":"효과: 일반공격(2)"},
  {"Id":"S_NOCHAR","CharacterId":0,"Grade":1,"Cost":1,"SkillExprGrade_1":"효과: 일반공격(2)"},
  {"Id":"S_NODECK","CharacterId":2,"Grade":1,"Cost":1,"SkillExprGrade_1":"효과: 일반공격(2)"},
  {"Id":"S_1000","CharacterId":2,"Grade":1000,"Cost":0,"SkillExprGrade_1":"효과: 일반공격(2)"},
  {"Id":"S_EQUIP","CharacterId":2,"Grade":1,"EquipmentID":"EQ_1","Cost":1,
   "SkillExprGrade_1":"효과: 일반공격(3)","SkillExprGrade_2":"효과: 일반공격(4)"},
  {"Id":"S_NOTEXT","CharacterId":2,"Grade":1,"Cost":1,"SkillExprGrade_1":"효과: 일반공격(2)"},
  {"Id":"S_BADLEVEL","CharacterId":2,"Grade":1,"Cost":1,"SkillExprGrade_1":"효과: 일반공격(2)"},
  {"Id":"S_DUR","CharacterId":2,"Grade":1,"Cost":3,
   "SkillExprGrade_1":"효과: 일반공격(6)\n옵션: 내구성(3)","SkillExprGrade_2":"효과: 일반공격(9)"},
  {"Id":"S_AND","CharacterId":2,"Grade":1,"Cost":1,
   "SkillExprGrade_1":"효과: 타겟의도(공격)?일반공격(5)&&내버프(파워,1)|회복(3)","SkillExprGrade_2":"대상: 자신"}
])j";

// Group names the deck list file that goes with the character: group 2 belongs to
// CharacterDeckList_2.json. Character 9, used further down, has no row here.
constexpr const char* CharacterRows = R"j([
  {"Id":1,"Group":1,"UnlockCondition":"-1"},
  {"Id":2,"Group":2,"UnlockCondition":"-1"}
])j";

// Level 50 passes this threshold, which would make grade 2 if it counted; the test for common
// cards expects grade 1.
constexpr const char* DeckRowsGroup1 = R"j([{"CardId":"S_COMMON","GradeChangeLevel":"레벨(1)"}])j";

// S_NOCHAR, S_NODECK, S_1000 and S_EQUIP have no row in either deck list. The tests for missing
// entries depend on that, so adding one here would defeat them.
constexpr const char* DeckRowsGroup2 = R"j([
  {"CardId":"S_GRADE","GradeChangeLevel":"레벨(5):레벨(10)"},
  {"CardId":"S_UNSORTED","GradeChangeLevel":"레벨(10):레벨(5)"},
  {"CardId":"S_NOTEXT","GradeChangeLevel":""},
  {"CardId":"S_BADLEVEL","GradeChangeLevel":"레벨(x):레벨(3)"},
  {"CardId":"S_DUR","GradeChangeLevel":""},
  {"CardId":"S_AND","GradeChangeLevel":""}
])j";

// Sets just the id and level; the other fields keep their defaults.
Qorvel::UserCharacter Character(int id, int level) {
    Qorvel::UserCharacter character;
    character.Id = id;
    character.Level = level;
    return character;
}

class CardRulesTest : public testing::Test {
protected:
    // The members are built before this body runs, so the table fixture already points at the
    // folder when the files appear. The files must be written before the Load calls that read
    // them.
    CardRulesTest() {
        _folder.Write("Skill.json", SkillRows);
        _folder.Write("CharacterData.json", CharacterRows);
        _folder.Write("CharacterDeckList_1.json", DeckRowsGroup1);
        _folder.Write("CharacterDeckList_2.json", DeckRowsGroup2);
        Table::Load(*TableRegistry::Find<TableSkill>());
        Table::Load(*TableRegistry::Find<TableCharacterData>());
        Table::Load(*TableRegistry::Find<TableCharacterDeckList>());
        // Drops whatever loading logged. Tests that expect an empty log or count errors rely on
        // seeing their own calls alone.
        _log.Clear();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // Must stay below the folder, since members are initialised in declaration order and this one
    // needs the folder's path.
    TableFixture _tables{_folder.Path()};
};

// The grade is 1 plus the number of thresholds at or below the level. At level 9, 5 is reached and
// 10 is not, giving 2; at level 10 both are, giving 3.
TEST_F(CardRulesTest, GradeGrowsWithEachThresholdTheLevelHasReached) {
    struct Case {
        int Level;
        int Grade;
    };
    // Thresholds 5 and 10.
    for (const Case& c : std::vector<Case>{{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {40, 3}}) {
        SCOPED_TRACE(c.Level);
        EXPECT_EQ(util::GetSkillGrade("S_GRADE", Character(2, c.Level)), c.Grade);
        // Each threshold is compared on its own: the order of the parts does not matter.
        EXPECT_EQ(util::GetSkillGrade("S_UNSORTED", Character(2, c.Level)), c.Grade);
    }
}

TEST_F(CardRulesTest, SettingLevelOverridesTheCharactersLevel) {
    // Level 7 replaces the character's 20 and passes only the threshold of 5, so the grade is 2.
    // With -1 the character's own level counts again, and 20 passes both. The override can also
    // raise the level, as 10 does over 3.
    EXPECT_EQ(util::GetSkillGrade("S_GRADE", Character(2, 20), 7), 2);
    EXPECT_EQ(util::GetSkillGrade("S_GRADE", Character(2, 20), -1), 3);
    EXPECT_EQ(util::GetSkillGrade("S_GRADE", Character(2, 3), 10), 3);
}

TEST_F(CardRulesTest, CardsOfNoCharacterAndCardsWithoutGradeTextAreGradeOne) {
    EXPECT_EQ(util::GetSkillGrade("S_COMMON", Character(1, 50)), 1); // CharacterId 1, grade text ignored
    // An empty threshold text is valid and passes nothing, so even level 50 stays at grade 1 with
    // nothing logged.
    EXPECT_EQ(util::GetSkillGrade("S_NOTEXT", Character(2, 50)), 1);
    EXPECT_TRUE(_log.Lines().empty());

    // CharacterId 0 and missing from the deck list: logged, still grade 1.
    EXPECT_EQ(util::GetSkillGrade("S_NOCHAR", Character(2, 50)), 1);
    EXPECT_TRUE(_log.HasError("not found character decklist : S_NOCHAR"));
}

TEST_F(CardRulesTest, Grade1000AndEquipmentCardsNeedNoDeckEntry) {
    // Grade 1000 exempts the first card and a filled EquipmentID the second. Both are missing from
    // the deck list, yet neither lookup logs an error.
    EXPECT_EQ(util::GetSkillGrade("S_1000", Character(2, 50)), 1);
    EXPECT_EQ(util::GetSkillGrade("S_EQUIP", Character(2, 50)), 1);
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(CardRulesTest, CharacterCardMissingFromTheDeckListHasNoGrade) {
    // The message is the one S_NOCHAR produces, but a card that belongs to character 2 gets no
    // grade at all instead of grade 1, so callers have to handle an empty result.
    EXPECT_EQ(util::GetSkillGrade("S_NODECK", Character(2, 50)), std::nullopt);
    EXPECT_TRUE(_log.HasError("not found character decklist : S_NODECK"));
    // A character without a row has no deck list either.
    EXPECT_EQ(util::GetSkillGrade("S_GRADE", Character(9, 50)), std::nullopt);
    EXPECT_TRUE(_log.HasError("not found character decklist : S_GRADE"));
}

TEST_F(CardRulesTest, MissingSkillHasNoGrade) {
    // An unknown skill id is logged as a warning, whereas a missing deck entry is an error.
    EXPECT_EQ(util::GetSkillGrade("NOPE", Character(2, 50)), std::nullopt);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: NOPE"));
}

TEST_F(CardRulesTest, ThresholdThatIsNoNumberIsLoggedAndNotCounted) {
    // The unreadable part is dropped and the 3 is passed at level 50, so the grade is 1 + 1 = 2.
    EXPECT_EQ(util::GetSkillGrade("S_BADLEVEL", Character(2, 50)), 2);
    EXPECT_TRUE(_log.HasError("레벨(x)"));
    // The thresholds come back in the order of the text, unsorted.
    EXPECT_EQ(util::GetGradeChangeLevel("레벨(10):레벨(5)"), (std::vector<int>{10, 5}));
    EXPECT_EQ(util::GetGradeChangeLevel("레벨(x):레벨(3)"), (std::vector<int>{3}));
    EXPECT_TRUE(_log.HasError("[GradeChangeLevel 입력오류] <레벨(x)>"));
    // Cleared so that the next two checks show that empty text yields no thresholds and no
    // message.
    _log.Clear();
    EXPECT_TRUE(util::GetGradeChangeLevel("").empty());
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(CardRulesTest, SkillExprPicksTheExpressionOfThePassedThresholds) {
    const Qorvel::SkillData* skill = util::GetSkill("S_GRADE");
    ASSERT_NE(skill, nullptr);
    // The threshold text is passed in directly here instead of coming from the deck list. Level 4
    // passes none and picks the first expression, 5 picks the second and 10 the third.
    EXPECT_EQ(util::GetSkillExpr("레벨(5):레벨(10)", *skill, Character(2, 4)), "효과: 일반공격(6)");
    EXPECT_EQ(util::GetSkillExpr("레벨(5):레벨(10)", *skill, Character(2, 5)), "효과: 일반공격(8)");
    EXPECT_EQ(util::GetSkillExpr("레벨(5):레벨(10)", *skill, Character(2, 10)), "효과: 일반공격(10)");
    // Three passed thresholds point past the three expressions.
    EXPECT_EQ(util::GetSkillExpr("레벨(1):레벨(2):레벨(3)", *skill, Character(2, 10)), std::nullopt);
    // Running past the last expression gives no value and a warning that names the card.
    EXPECT_TRUE(_log.HasWarning("S_GRADE"));
}

TEST_F(CardRulesTest, UserSkillTakesCostAndDurabilityFromTheGrade) {
    // The arguments are the skill id, the instance id and the grade. Cost is taken from the skill
    // row, durability from the option 내구성(3) in the grade 1 expression, which sets both the
    // current and the maximum value.
    std::optional<Qorvel::Skill_UserInfo> card = util::GetUserSkill("S_DUR", 17, 1);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->InstanceId, 17);
    EXPECT_EQ(card->SkillId, "S_DUR");
    EXPECT_EQ(card->Cost, 3);
    EXPECT_EQ(card->Durability, 3);
    EXPECT_EQ(card->MaxDurability, 3);
    // Stays 0 although grade 1 was asked for: the requested grade selects the expression but does
    // not show up in the new card.
    EXPECT_EQ(card->Grade, 0);
    EXPECT_EQ(card->C_AtkValue, 0);
    EXPECT_EQ(card->Stack, 0);

    std::optional<Qorvel::Skill_UserInfo> plain = util::GetUserSkill("S_DUR", 18, 2);
    ASSERT_TRUE(plain);
    // The grade 2 expression has no durability option, and -1 marks a card without durability, as
    // distinct from one worn down to 0.
    EXPECT_EQ(plain->Durability, -1);
    EXPECT_EQ(plain->MaxDurability, -1);

    EXPECT_EQ(util::GetUserSkill("NOPE", 1, 1), std::nullopt);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: NOPE"));
}

TEST_F(CardRulesTest, UserSkillOfAGradeWithoutExpressionKeepsNoDurability) {
    // Grade 3 has an expression but no durability option, so -1 is the normal result here.
    std::optional<Qorvel::Skill_UserInfo> card = util::GetUserSkill("S_GRADE", 1, 3);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Durability, -1);
    // S_COMMON has an expression for grade 1 only. Asking for grade 2 still returns a card, with
    // durability -1, and the gap shows up just as a logged error.
    std::optional<Qorvel::Skill_UserInfo> missing = util::GetUserSkill("S_COMMON", 1, 2);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Durability, -1);
    EXPECT_TRUE(_log.HasError("SkillId : S_COMMON, Grade : 2 is null"));
}

TEST_F(CardRulesTest, SkillEffectJoinsAlternativesWithSemicolons) {
    // The "효과: " label is removed and "&&" becomes ";", while "|" and the condition before "?"
    // stay as written.
    EXPECT_EQ(util::GetSkillEffect("S_AND", 1), "타겟의도(공격)?일반공격(5);내버프(파워,1)|회복(3)");
    EXPECT_EQ(util::GetSkillEffect("S_GRADE", 2), "일반공격(8)");
    // The grade's cell has no effect, or the grade has no cell.
    EXPECT_EQ(util::GetSkillEffect("S_AND", 2), std::nullopt);
    EXPECT_EQ(util::GetSkillEffect("S_AND", 3), std::nullopt);
    // Expressions exist for grades 1 to 3; 0 and 4 lie just outside and answer like an empty cell.
    EXPECT_EQ(util::GetSkillEffect("S_AND", 0), std::nullopt);
    EXPECT_EQ(util::GetSkillEffect("S_AND", 4), std::nullopt);
}

TEST_F(CardRulesTest, SkillEffectGradeUsesTheFirstExpressionForEquipmentCards) {
    // A card with an EquipmentID uses expression 1 whatever grade is asked for. Grade 2 would
    // otherwise give 일반공격(4), and grade 7 would give nothing.
    EXPECT_EQ(util::GetSkillEffectGrade("S_EQUIP", 2), "일반공격(3)");
    EXPECT_EQ(util::GetSkillEffectGrade("S_EQUIP", 7), "일반공격(3)");
    EXPECT_EQ(util::GetSkillEffectGrade("S_GRADE", 1), "일반공격(6)");
    EXPECT_EQ(util::GetSkillEffectGrade("S_GRADE", 3), "일반공격(10)");
    // Without an EquipmentID the grade does count, so one past the third expression has no effect.
    EXPECT_EQ(util::GetSkillEffectGrade("S_GRADE", 4), std::nullopt);
    EXPECT_EQ(util::GetSkillEffectGrade("NOPE", 1), std::nullopt);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: NOPE"));
}

TEST_F(CardRulesTest, AllCardListHasOneFreshCardPerRowInTableOrder) {
    const std::vector<Qorvel::Skill_UserInfo> cards = util::GetAllCardList();
    const std::vector<const Qorvel::SkillData*> rows = util::GetSkillIds();
    // Fatal on purpose of the loop below, which indexes both lists. The 11 is the number of rows
    // in SkillRows and has to follow when a row is added.
    ASSERT_EQ(cards.size(), 11u);
    ASSERT_EQ(rows.size(), cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i].SkillId, rows[i]->Id);
        EXPECT_EQ(cards[i].Cost, rows[i]->Cost);
        EXPECT_EQ(cards[i].InstanceId, -1);
        // Holds for S_DUR too, although its first expression grants durability 3: cards in this
        // list do not take on options from expressions. Instance id -1 likewise marks a card that
        // has not been given one.
        EXPECT_EQ(cards[i].Durability, -1);
        EXPECT_EQ(cards[i].MaxDurability, -1);
    }
    EXPECT_EQ(rows.front()->Id, "S_GRADE");
    EXPECT_EQ(rows.back()->Id, "S_AND");
}

// The files are never written and Load is never called. Lookups then return null, no value or an
// empty list, and the log names the table that is not loaded.
TEST(CardRulesNoTablesTest, LookUpsWithoutLoadedTablesAnswerNothing) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables{folder.Path()};
    EXPECT_EQ(util::GetSkill("S_GRADE"), nullptr);
    EXPECT_EQ(util::GetSkillGrade("S_GRADE", Character(2, 5)), std::nullopt);
    EXPECT_TRUE(util::GetAllCardList().empty());
    EXPECT_EQ(util::GetMonster("M1"), nullptr);
    EXPECT_TRUE(log.HasWarning("TableSkill is not loaded"));
    EXPECT_TRUE(log.HasWarning("TableMonster is not loaded"));
}

TEST(CardRulesStageTest, StageKindsHaveTheirIconAndErrorEffect) {
    struct Case {
        int Type;
        const char* Icon;
        std::optional<std::string> Effect;
    };
    // Kinds 1 to 7 have an icon, but only 1 to 4 have an error effect. The entries -1, 0 and 8
    // check the values just outside the range, which give an empty icon and no effect. Names are
    // compared exactly, spelling included.
    const std::vector<Case> cases{
        {-1, "", std::nullopt},
        {0, "", std::nullopt},
        {1, "Icon_Stage_GeneralBattle", "error_monster_nomal"},
        {2, "Icon_Stage_EliteBattle", "error_monster_elite"},
        {3, "Icon_Stage_Boss", "error_monster_boss"},
        {4, "Icon_Stage_Shelter", "error_monster_rest"},
        {5, "Icon_Stage_Event", std::nullopt},
        {6, "Icon_Stage_Start", std::nullopt},
        {7, "Icon_Stage_SnackTruck", std::nullopt},
        {8, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        EXPECT_EQ(util::GetStageTypeImage(c.Type), c.Icon);
        EXPECT_EQ(util::GetStageTypeErrorEffect(c.Type), c.Effect);
    }
}

TEST(CardRulesTextTest, MultiChapterIdMapReadsOneKeyValuePerLine) {
    testsupport::LogCapture log;
    // The newline at the end does not count as a broken line.
    EXPECT_EQ(util::GetMultiChapterIDMap("1:101\n2:102\n"), (std::map<int, int>{{1, 101}, {2, 102}}));
    // Spaces around key and value and a carriage return before the newline are ignored.
    EXPECT_EQ(util::GetMultiChapterIDMap(" 3 : 7 \r\n4:8"), (std::map<int, int>{{3, 7}, {4, 8}}));
    EXPECT_TRUE(util::GetMultiChapterIDMap("").empty());
    EXPECT_EQ(log.Lines().size(), 0u);

    // A key that is no number and a line without a colon are skipped with one error each; the good
    // line is kept.
    EXPECT_EQ(util::GetMultiChapterIDMap("1:101\nx:5\n2"), (std::map<int, int>{{1, 101}}));
    EXPECT_EQ(log.CountErrors("[MultiChapterID 입력오류]"), 2);
    // For a repeated key the first value wins, and the dropped pair is named in a warning.
    EXPECT_EQ(util::GetMultiChapterIDMap("1:101\n1:999"), (std::map<int, int>{{1, 101}}));
    EXPECT_TRUE(log.HasWarning("<1:999>"));
}

TEST(CardRulesTextTest, NextActiveCardIdFollowsTheStepList) {
    testsupport::LogCapture log;
    constexpr const char* steps = "1:CARD_A\n2:CARD_B\n3:CARD_C";
    // Finds the step that holds the given card and returns the card of the step after it.
    EXPECT_EQ(util::GetNextActiveCardId(steps, "CARD_A", "EQ_9"), "CARD_B");
    EXPECT_EQ(util::GetNextActiveCardId(steps, "CARD_B", "EQ_9"), "CARD_C");
    // The last step has no successor, which is a normal end and logs nothing.
    EXPECT_EQ(util::GetNextActiveCardId(steps, "CARD_C", "EQ_9"), "");
    EXPECT_EQ(log.Lines().size(), 0u);

    // An unknown card also returns an empty string, so only the logged error tells it from the end
    // of the list. The third argument appears in that error as the target.
    EXPECT_EQ(util::GetNextActiveCardId(steps, "CARD_Z", "EQ_9"), "");
    EXPECT_TRUE(log.HasError("[ActiveCardId 입력오류] <타겟:EQ_9>, 값:[1:CARD_A\n2:CARD_B\n3:CARD_C]"));
}

} // namespace

namespace {

TEST(CardRulesUnlockTest, UnlockChapterNamesAreTheLocalizedChapterNamesInOrder) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables{folder.Path()};
    folder.Write("Chapter_CommonSetting_1.json",
                 R"j([{"Id":101,"ChapterGroup":1,"Chapter_Name":"챕터_이름_101"},
                      {"Id":102,"ChapterGroup":1,"Chapter_Name":"챕터_이름_102"}])j");
    folder.Write("String_KR.json", R"j({"챕터":[{"Id":"챕터_이름_101","Value":"첫 숲"},
                                               {"Id":"챕터_이름_102","Value":"검은 늪"}]})j");
    // Chapter rows supply a string key and the string table its text. Both must be loaded and the
    // string source bound before names can be looked up.
    Table::Load(*TableRegistry::Find<TableChapterCommon>());
    Table::Load(*TableRegistry::Find<TableString>());
    BindStringSource();
    log.Clear();

    Qorvel::CharacterData character;
    character.Id = 3;
    character.UnlockCondition = "102;101";
    // Names follow the order of the condition, not of the table: 102 comes first here.
    EXPECT_EQ(util::GetUnlockChapterName(character), (std::vector<std::string>{"검은 늪", "첫 숲"}));

    character.UnlockCondition = "-1";
    // A condition of "-1" gives no value at all, which callers must tell apart from a list of
    // names.
    EXPECT_EQ(util::GetUnlockChapterName(character), std::nullopt);

    // A chapter without a row and an id that is no number are left out.
    character.UnlockCondition = "101;999;x";
    EXPECT_EQ(util::GetUnlockChapterName(character), (std::vector<std::string>{"첫 숲"}));
    // The two bad entries are reported differently: an unknown chapter is a warning with its id,
    // while text that is no number is an error with the character's id and the whole condition.
    EXPECT_TRUE(log.HasWarning("데이터 없음: 999"));
    EXPECT_TRUE(log.HasError("[UnlockCondition 입력오류] <3>, 값:[101;999;x]"));
}

} // namespace
