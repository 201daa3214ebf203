/*
 * Checks the skill table from JSON text to parsed details. Loading reads the columns, turning
 * Korean descriptions into enumerators, and parses each row's expression cells into detail entries
 * that GetDetail finds by skill id and grade. The tests follow this path through several files,
 * repeated ids and broken expressions, and read the log to see what was reported. One test also
 * calls InitDetailList directly to see what a second pass does to existing entries.
 */
#include "data/tables/TableSkill.h"

#include "data/terms/TermText.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using termtext::Terms;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableSkillTest : public testing::Test {
protected:
    // Expects the test to have written its skill files already; files written afterwards are not
    // part of this load.
    const TableSkill* Load() {
        Table::Load(*TableRegistry::Find<TableSkill>());
        return Table::Get<TableSkill>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // Needs the path of _folder, so it is declared below it.
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableSkillTest, ReadsEveryColumnWithDescriptionEnumerations) {
    // The raw strings use the delimiter j because the expressions contain parentheses, and a plain
    // raw string would end at the first )" in the text. The \n inside stays two characters here
    // and becomes a line break when the JSON is read.
    _folder.Write("Skill.json", R"j([{"Id":"1001","Type":1,"BG":"card_slash","CharacterId":1,"Command":"타겟선택",
        "skillType":"공격","EquipmentID":"","Grade":1,"EnchantID":"1001_E","Cost":1,
        "SkillExprGrade_1":"효과: 일반공격(6)\n대상: 선택적군","Symbol":"vanish;weak"},
        {"Id":"1002","Command":"오토","skillType":"저주","Cost":"2"}])j");
    const TableSkill* skills = Load();
    ASSERT_NE(skills, nullptr);

    const Qorvel::SkillData* row = skills->GetSkill("1001");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Command, CommandType::Targeting);
    EXPECT_EQ(row->skillType, Qorvel::SkillType::Attack);
    EXPECT_EQ(row->CharacterId, 1);
    EXPECT_EQ(row->EnchantID, "1001_E");
    EXPECT_EQ(row->Symbol, "vanish;weak");
    // The list has one entry for each of the three grade columns, and columns missing from the
    // JSON stay as empty strings in their place.
    EXPECT_EQ(row->SkillExprList(), (std::vector<std::string>{"효과: 일반공격(6)\n대상: 선택적군", "", ""}));
    const Qorvel::SkillData* curse = skills->GetSkill("1002");
    ASSERT_NE(curse, nullptr);
    EXPECT_EQ(curse->Command, CommandType::Auto);
    EXPECT_EQ(curse->skillType, Qorvel::SkillType::Curse);
    // The file gives this cost as the text "2", and it is still read as a number.
    EXPECT_EQ(curse->Cost, 2);
    EXPECT_EQ(skills->GetRowByKey("1002"), curse);
}

TEST_F(TableSkillTest, TheNthNonEmptyExpressionIsGradeN) {
    _folder.Write("Skill.json", R"j([
        {"Id":"A","SkillExprGrade_1":"효과: 일반공격(6)","SkillExprGrade_2":"효과: 일반공격(9)","SkillExprGrade_3":"효과: 일반공격(12)"},
        {"Id":"B","SkillExprGrade_2":"효과: 카드드로우(1)"},
        {"Id":"C"}])j");
    const TableSkill* skills = Load();

    struct Case {
        const char* Id;
        int Grade;
        const char* Effects; // nullptr: no detail
    };
    // Grades count the filled cells, not the column numbers. B has only SkillExprGrade_2 filled,
    // so that cell becomes grade 1 and grade 2 does not exist. A fills three cells, so 0 and 4 lie
    // just outside its range.
    const Case cases[] = {{"A", 1, "NormalAttack(6)"},
                          {"A", 2, "NormalAttack(9)"},
                          {"A", 3, "NormalAttack(12)"},
                          {"B", 1, "DrawCard(1)"},
                          {"B", 2, nullptr},
                          {"C", 1, nullptr},
                          {"A", 0, nullptr},
                          {"A", 4, nullptr}};
    for (const Case& c : cases) {
        const Qorvel::Skill_DetailInfo* detail = skills->GetDetail(c.Id, c.Grade);
        if (!c.Effects) {
            EXPECT_EQ(detail, nullptr) << c.Id << "," << c.Grade;
            EXPECT_TRUE(_log.HasError(fmt::format("SkillId : {}, Grade : {} is null", c.Id, c.Grade)));
            // A missing detail is null, so the checks below must not be reached for these cases.
            continue;
        }
        ASSERT_NE(detail, nullptr) << c.Id << "," << c.Grade;
        EXPECT_EQ(detail->SkillId, c.Id);
        EXPECT_EQ(Terms(detail->Effects), c.Effects);
    }
}

// A cell that cannot be parsed still counts as filled. Grade 1 of A stays empty and the second
// cell keeps grade 2 instead of moving up, so one bad cell does not shift the others.
TEST_F(TableSkillTest, AFailedExpressionUsesUpItsGrade) {
    _folder.Write("Skill.json",
                  R"j([{"Id":"A","SkillExprGrade_1":"효과: 없는효과(1)","SkillExprGrade_2":"효과: 에너지(1)"}])j");
    const TableSkill* skills = Load();

    // One bad cell gives two errors: the first names the unknown effect and its value, the second
    // quotes the source text of the expression.
    EXPECT_TRUE(_log.HasError("[스킬효과입력오류] <효과:없는효과>, 값:[1]"));
    EXPECT_TRUE(_log.HasError("[스킬 세팅 실패] 테이블에 입력된 스킬 원본 데이터\n효과: 없는효과(1)"));
    EXPECT_EQ(skills->GetDetail("A", 1), nullptr);
    EXPECT_TRUE(_log.HasError("SkillId : A, Grade : 1 is null"));
    ASSERT_NE(skills->GetDetail("A", 2), nullptr);
    EXPECT_EQ(Terms(skills->GetDetail("A", 2)->Effects), "Energy(1)");
}

// Each file's rows are parsed once, by that file's load: a later file neither parses them again
// (a broken cell is reported once) nor changes their details.
TEST_F(TableSkillTest, EachRowIsParsedOnceAcrossFiles) {
    _folder.Write("Skill.json", R"j([{"Id":"A","SkillExprGrade_1":"효과: 일반공격(6)"},
        {"Id":"Broken","SkillExprGrade_1":"효과: 헛방(1)"}])j");
    // The second row repeats the A of the first file with other values, and fills one more grade,
    // to show that neither reaches the details.
    _folder.Write("Skill_1.json", R"j([{"Id":"B","SkillExprGrade_1":"효과: 회복(2)"
},
        {"Id":"A","SkillExprGrade_1":"효과: 일반공격(99)","SkillExprGrade_2":"효과: 일반공격(100)"}])j");
    _folder.Write("Skill_2.json", R"j([{"Id":"C","SkillExprGrade_1":"효과: 에너지(1)"
}])j");
    const TableSkill* skills = Load();

    // Two more files load after the broken row, so a load that parsed all rows again would raise
    // this count above one.
    EXPECT_EQ(_log.CountErrors("[스킬 세팅 실패]"), 1);
    EXPECT_EQ(_log.CountErrors("[스킬효과입력오류] <효과:헛방>"), 1);
    EXPECT_EQ(_log.CountErrors("Key: A"), 1) << "the repeated id is reported by the index";
    // The repeated A is kept as a row, so the count is two, two and one; only look-ups by id
    // ignore it.
    EXPECT_EQ(skills->GetRows().size(), 5u);
    ASSERT_NE(skills->GetDetail("A", 1), nullptr);
    EXPECT_EQ(Terms(skills->GetDetail("A", 1)->Effects), "NormalAttack(6)") << "the first row with an id wins";
    EXPECT_EQ(skills->GetDetail("A", 2), nullptr) << "the repeated row adds no grade of its own";
    EXPECT_TRUE(_log.HasError("SkillId : A, Grade : 2 is null"));
    EXPECT_NE(skills->GetDetail("B", 1), nullptr);
    EXPECT_NE(skills->GetDetail("C", 1), nullptr);
    EXPECT_EQ(skills->GetSkill("A"), &skills->GetRows()[0]);
}

TEST_F(TableSkillTest, InitDetailListAddsNothingNewAndRebuildsTheSameOnReset) {
    _folder.Write("Skill.json", R"j([{"Id":"A","SkillExprGrade_1":"효과: 일반공격(6)&버프(약점,2)\n대상: 선택적군"},
        {"Id":"B","SkillExprGrade_1":"옵션: 소멸"}])j");
    const TableClass& tableClass = *TableRegistry::Find<TableSkill>();
    // This overload loads just the listed file and returns a table that the test owns, which gives
    // it a mutable pointer for calling InitDetailList. The shared Load() above returns a const
    // one.
    std::vector<std::string> keys{"Skill"};
    std::unique_ptr<IBaseTable> loaded = Table::Load(tableClass, keys);
    auto* skills = dynamic_cast<TableSkill*>(loaded.get());
    ASSERT_NE(skills, nullptr);
    const Qorvel::Skill_DetailInfo* before = skills->GetDetail("A", 1);
    ASSERT_NE(before, nullptr);

    // Without a reset the rows are gone through again, but entries already present keep their
    // address, so pointers handed out earlier stay usable.
    skills->InitDetailList(false);
    EXPECT_EQ(skills->GetDetail("A", 1), before) << "an existing entry is never replaced";

    // A reset builds the entries anew, so a pointer taken before it must not be used any more; the
    // detail is looked up again below.
    skills->InitDetailList(true);
    const Qorvel::Skill_DetailInfo* rebuilt = skills->GetDetail("A", 1);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(Terms(rebuilt->Effects), "NormalAttack(6) Buff(약점,2)");
    EXPECT_EQ(Terms(rebuilt->Targets), "EnemySelect()");
    // This row has only an option and no effect, which is still enough for a detail entry.
    ASSERT_NE(skills->GetDetail("B", 1), nullptr);
    EXPECT_EQ(Terms(skills->GetDetail("B", 1)->Options), "Vanish()");
}

TEST_F(TableSkillTest, LookUpsTakeTheFirstRowAndWarnOnAMiss) {
    _folder.Write("Skill.json",
                  R"j([{"Id":"A","Type":26,"Cost":1},{"Id":"B","Type":26,"Cost":2},{"Id":"c","Type":1}])j");
    const TableSkill* skills = Load();

    ASSERT_NE(skills->GetSkill_byType(26), nullptr);
    // A and B share type 26, and the earlier row is returned.
    EXPECT_EQ(skills->GetSkill_byType(26)->Id, "A");
    EXPECT_EQ(skills->GetSkill_byType(9), nullptr);
    // A miss by type and a miss by id use the same warning text, followed by the value that was
    // searched for.
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 9"));
    EXPECT_EQ(skills->GetSkill("C"), nullptr) << "ids are case-sensitive";
    EXPECT_TRUE(_log.HasWarning("데이터 없음: C"));
}

TEST_F(TableSkillTest, GetAllCardListMakesOneFreshCardPerRow) {
    // GetAllCardList is a template on the card type. The defaults here differ from the expected
    // values where it matters: InstanceId starts at 0, so the -1 found later must have been set by
    // the call.
    struct Card {
        std::string SkillId;
        int Cost = 0;
        long InstanceId = 0;
        int Durability = -1;
    };
    _folder.Write("Skill.json", R"j([{"Id":"A","Cost":1},{"Id":"B","Cost":3}])j");
    const TableSkill* skills = Load();

    std::vector<Card> cards = skills->GetAllCardList<Card>();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].SkillId, "B");
    EXPECT_EQ(cards[1].Cost, 3);
    EXPECT_EQ(cards[1].InstanceId, -1);
    EXPECT_EQ(cards[1].Durability, -1);
}

} // namespace
