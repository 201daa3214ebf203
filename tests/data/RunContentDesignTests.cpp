// The design tables of cards, markers and monsters: they load with no error, every cell parses and
// every cross-reference between them names a row that exists.
#include "data/dsl/CellText.h"
#include "data/tables/TableBuff.h"
#include "data/tables/TableDictionaryBuffString.h"
#include "data/tables/TableDictionarySkillString.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableIntention.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableMonsterDetail.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSpecies.h"
#include "data/tables/TableSymbol.h"
#include "data/terms/EnemyBehaviourParser.h"
#include "data/terms/SkillExpr.h"

#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

// The member order matters: the log capture is built before the tables, so it is already listening
// when SetUp loads them, and it is destroyed after them. GoogleTest builds a new fixture object
// for each test, so every test starts from its own load.
class RunContentDesignTest : public testing::Test {
protected:
    void SetUp() override {
        _tables.LoadAll();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads tables
        // that did not finish loading.
        ASSERT_TRUE(_tables.Finished());
        ASSERT_EQ(_log.CountErrors(), 0) << "the design folder loads with no error";
    }

    engine::Engine _engine;
    testsupport::LogCapture _log;
    testsupport::TableFixture _tables{testsupport::TableFixture::DesignFolder()};
};

TEST_F(RunContentDesignTest, EveryCardHasItsDetailsAndValidReferences) {
    const TableSkill* skills = Table::Get<TableSkill>();
    const TableSymbol* symbols = Table::Get<TableSymbol>();
    const TableDictionarySkillString* names = Table::Get<TableDictionarySkillString>();
    // These must be fatal, because the pointers are dereferenced right below.
    ASSERT_TRUE(skills && symbols && names);
    ASSERT_GE(skills->GetRows().size(), 8u);
    for (const Qorvel::SkillData& row : skills->GetRows()) {
        // The number of filled texts serves as the highest grade, which relies on the filled cells
        // coming first. With the texts "a", "b" and "" the count is 2, and the details of grades 1
        // and 2 are looked up.
        int grades = 0;
        for (const std::string& text : row.SkillExprList()) {
            grades += text.empty() ? 0 : 1;
        }
        ASSERT_GT(grades, 0) << row.Id;
        for (int grade = 1; grade <= grades; ++grade) {
            EXPECT_NE(skills->GetDetail(row.Id, grade), nullptr) << row.Id << "," << grade;
        }
        // A text passes in two ways: an effect is read out of it, or it does not contain the word
        // "효과" at all. Only a text that has the word but yields no effect fails.
        EXPECT_TRUE(Qorvel::DslUtil::GetSkillExprEffect(row.SkillExprGrade_1).has_value() ||
                    row.SkillExprGrade_1.find("효과") == std::string::npos)
            << row.Id << ": card texts read the effect as written";
        // An empty cell is allowed and means there is no row to look up. A filled one is the id of
        // another row of this same table.
        if (!row.EnchantID.empty()) {
            EXPECT_NE(skills->GetSkill(row.EnchantID), nullptr) << row.Id;
        }
        // The cell may list several ids: "A;B" leads to two lookups, one for A and one for B.
        if (!row.Symbol.empty()) {
            for (std::string_view symbol : Qorvel::DslUtil::Split(row.Symbol, ';')) {
                EXPECT_NE(symbols->GetSymbol(symbol), nullptr) << row.Id;
            }
        }
        EXPECT_FALSE(names->GetDictionarySkillString(row.Id).empty()) << row.Id;
    }
    // SetUp already found no errors after the load, so this catches those logged by the lookups
    // above.
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(RunContentDesignTest, EverySnackNamesAnExistingSymbol) {
    const TableInstanceBuff* snacks = Table::Get<TableInstanceBuff>();
    const TableSymbol* symbols = Table::Get<TableSymbol>();
    ASSERT_TRUE(snacks && symbols && Table::Get<TableBuff>());
    ASSERT_FALSE(snacks->GetRows().empty());
    for (const Qorvel::InstanceBuffData& snack : snacks->GetRows()) {
        // A snack's Symbol lists symbol ids separated by ';', as a card's does.
        if (!snack.Symbol.empty()) {
            for (std::string_view symbol : Qorvel::DslUtil::Split(snack.Symbol, ';')) {
                EXPECT_NE(symbols->GetSymbol(symbol), nullptr) << snack.Id << ": " << symbol;
            }
        }
        EXPECT_FALSE(Table::Get<TableDictionaryBuffString>()->GetDictionaryBuffString(snack.Id).empty()) << snack.Id;
    }
    // This id is fixed in code and not read from a cell, so the loop over the snacks would not
    // notice its row going missing.
    EXPECT_NE(Table::Get<TableBuff>()->GetBuff(Qorvel::BuffId::Weak), nullptr);
}

TEST_F(RunContentDesignTest, EveryMonsterBehaviourParsesAndNamesKnownIntentionsAndSpecies) {
    const TableMonster* monsters = Table::Get<TableMonster>();
    const TableIntention* intentions = Table::Get<TableIntention>();
    const TableSpecies* species = Table::Get<TableSpecies>();
    ASSERT_TRUE(monsters && intentions && species);
    // Stays true once one row of the boss type is seen, so the check after the loop asks for at
    // least one boss in the whole table.
    bool boss = false;
    for (const Qorvel::MonsterData& monster : monsters->GetRows()) {
        boss = boss || monster.Type == Qorvel::MonsterType::Boss;
        EXPECT_TRUE(species->IsContainSpecies(monster.Species)) << monster.Id;
        // All three cells hold the same behaviour format and may be empty. The list holds
        // pointers, so the texts are not copied.
        for (const std::string* text : {&monster.Prepare, &monster.Behavior, &monster.Special}) {
            if (text->empty()) {
                continue;
            }
            std::optional<std::vector<Qorvel::Enemy_Behaviour>> behaviours =
                Qorvel::DslUtil::ParseYamlEnemyBehaviour(*text);
            // Fatal because the optional is dereferenced in the next loop; one cell that does not
            // parse ends the test at that monster.
            ASSERT_TRUE(behaviours.has_value()) << monster.Id;
            for (const Qorvel::Enemy_Behaviour& behaviour : *behaviours) {
                EXPECT_FALSE(behaviour.Effects.empty()) << monster.Id;
                // One behaviour can show up to two intentions joined by '&'. "A&B" gives two ids,
                // and each needs a row; "A&B&C" gives three and fails the limit.
                std::vector<std::string_view> ids = Qorvel::DslUtil::Split(behaviour.Intention, '&');
                EXPECT_LE(ids.size(), 2u) << monster.Id;
                for (std::string_view id : ids) {
                    EXPECT_NE(intentions->GetIntention(id), nullptr) << monster.Id;
                }
            }
        }
    }
    EXPECT_TRUE(boss);
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(RunContentDesignTest, EveryGroupPositionNamesAMonster) {
    const TableMonsterDetail* groups = Table::Get<TableMonsterDetail>();
    const TableMonster* monsters = Table::Get<TableMonster>();
    ASSERT_TRUE(groups && monsters);
    // Each of the three stage types needs a list of its own with at least one group.
    for (int stageType : {1, 2, 3}) {
        const std::vector<Qorvel::MonsterDetailData>* list = groups->GetMonsterDetail(stageType);
        ASSERT_NE(list, nullptr) << stageType;
        ASSERT_FALSE(list->empty());
        for (const Qorvel::MonsterDetailData& group : *list) {
            for (const std::string* pivot : {&group.Pivot1, &group.Pivot2, &group.Pivot3}) {
                // An empty pivot is a position without a monster, so it is skipped; a group may
                // fill fewer than three.
                if (!pivot->empty()) {
                    EXPECT_NE(monsters->GetMonster(*pivot), nullptr) << group.Id;
                }
            }
        }
    }
}

} // namespace
