// Monsters, their groups per stage kind, and species.
#include "data/tables/TableMonster.h"
#include "data/tables/TableMonsterDetail.h"
#include "data/tables/TableSpecies.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Supplies the monster tests with captured log output and an empty folder for their JSON files.
// _folder must stay above _tables, whose initializer reads its path.
class MonsterTablesTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

// Monster.json and Monster_2.json are merged into one table, while Monster_Detail_Normal.json,
// whose name also starts with "Monster_", must not add a row. That is why two rows are expected
// from three files.
TEST_F(MonsterTablesTest, MonsterFilesLoadTogetherAndGroupFilesStayApart) {
    _folder.Write("Monster.json", R"j([{"Id":"slime","MinHp":10,"MaxHp":12,"Name":"몬스터_슬라임","Sprite":"m_slime",
        "Behavior":"효과:일반공격(5);의도:공격","Species":"점액","Type":"일반"}])j");
    _folder.Write("Monster_2.json", R"j([{"Id":"king","Type":"보스"}])j");
    _folder.Write("Monster_Detail_Normal.json", R"j([{"Id":1,"Level":1,"Pivot1":"slime"}])j");
    const TableMonster* monsters = _tables.Load<TableMonster>();

    ASSERT_EQ(monsters->GetRows().size(), 2u);
    const Qorvel::MonsterData* slime = monsters->GetMonster("slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->Type, Qorvel::MonsterType::Normal);
    EXPECT_EQ(slime->Behavior, "효과:일반공격(5);의도:공격");
    EXPECT_EQ(slime->Species, "점액");
    EXPECT_EQ(monsters->GetMonster("king")->Type, Qorvel::MonsterType::Boss);
    EXPECT_EQ(monsters->GetMonster("queen"), nullptr);
    // A missed monster lookup returns null and also logs a warning that names the id.
    EXPECT_TRUE(_log.HasWarning("데이터 없음: queen"));
}

TEST_F(MonsterTablesTest, GroupsAreChosenByStageType) {
    _folder.Write("Monster_Detail_Normal.json", R"j([{"Id":1,"Level":1,"Pivot1":"slime","Pivot3":"bat"}])j");
    _folder.Write("Monster_Detail_Elite.json", R"j([{"Id":10,"Level":2,"Pivot2":"ogre"}])j");
    _folder.Write("Monster_Detail_Boss.json", R"j([{"Id":100,"Level":3,"Pivot2":"king"}])j");
    const TableMonsterDetail* groups = _tables.Load<TableMonsterDetail>();

    // Pairs of stage type and expected group id. Only 2 selects the elite file (id 10) and 3 the
    // boss file (id 100); the other values tried, including -1 and 99, fall back to the normal
    // file (id 1).
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 10}, {3, 100}, {4, 1}, {5, 1}, {-1, 1}, {99, 1}};
    for (auto [stageType, groupId] : cases) {
        const std::vector<Qorvel::MonsterDetailData>* list = groups->GetMonsterDetail(stageType);
        ASSERT_NE(list, nullptr) << stageType;
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->front().Id, groupId) << stageType;
    }
    const Qorvel::MonsterDetailData& normal = groups->GetMonsterDetail(1)->front();
    EXPECT_EQ(normal.Pivot1, "slime");
    // Pivot2 is absent from the JSON row and reads as an empty string, so an unused position does
    // not shift Pivot3.
    EXPECT_EQ(normal.Pivot2, "");
    EXPECT_EQ(normal.Pivot3, "bat");
}

// Stage types 2 and 3 give null when their own file was not loaded; they do not fall back to the
// normal group, even though it is present. The empty log covers the load as well as the lookups,
// so the absent files are not reported either.
TEST_F(MonsterTablesTest, AGroupFileNotLoadedGivesNothingQuietly) {
    _folder.Write("Monster_Detail_Normal.json", R"j([{"Id":1,"Level":1,"Pivot1":"slime"}])j");
    const TableMonsterDetail* groups = _tables.Load<TableMonsterDetail>();

    EXPECT_EQ(groups->GetMonsterDetail(3), nullptr);
    EXPECT_EQ(groups->GetMonsterDetail(2), nullptr);
    EXPECT_NE(groups->GetMonsterDetail(1), nullptr);
    EXPECT_EQ(_log.Lines().size(), 0u);
}

TEST_F(MonsterTablesTest, SpeciesAreFoundByTypeText) {
    // Two rows share the first Type, and the lookup is expected to return the earlier one, so
    // "second" must not appear.
    _folder.Write("Species.json", R"j([{"Id":"1","Type":"점액","NameString":"종족_점액"},
        {"Id":"2","Type":"점액","NameString":"second"},{"Id":"3","Type":"야수","NameString":"종족_야수"}])j");
    const TableSpecies* species = _tables.Load<TableSpecies>();

    ASSERT_NE(species->GetSpeciesData("점액"), nullptr);
    EXPECT_EQ(species->GetSpeciesData("점액")->NameString, "종족_점액");
    EXPECT_EQ(species->GetSpeciesData("1"), nullptr) << "found by Type, not by Id";
    EXPECT_TRUE(species->IsContainSpecies("야수"));
    EXPECT_FALSE(species->IsContainSpecies("언데드"));
    EXPECT_EQ(_log.Lines().size(), 0u);
}

} // namespace
