/*
 * Checks that mission files are kept apart by the number in their name, while a search by mission
 * id runs across the files and returns the first match in load order. Group look-ups keep the row
 * order of the file.
 */
#include "data/tables/TableCharacterMission.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

TEST(TableCharacterMissionTest, EachGroupReadsItsOwnFileAndIdsAreSearchedInLoadOrder) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables(folder.Path());
    folder.Write("CharacterMission_7.json", R"([{"Id":"lv1","GoalCount":1},{"Id":"lv2","GoalCount":2}])");
    // "lv2" is in both files with different goals, 2 and 12, so GoalCount shows which file a
    // search by id stopped in.
    folder.Write("CharacterMission_12.json", R"([{"Id":"lv2","GoalCount":12},{"Id":"x","GoalCount":3}])");
    Table::Load(*TableRegistry::Find<TableCharacterMission>());
    const TableCharacterMission* missions = Table::Get<TableCharacterMission>();
    ASSERT_NE(missions, nullptr);

    const std::vector<Qorvel::MissionData>* track = missions->GetCharacterMission(7);
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->size(), 2u);
    EXPECT_EQ((*track)[0].Id, "lv1");
    EXPECT_EQ((*track)[1].Id, "lv2");
    ASSERT_NE(missions->GetCharacterMission(12), nullptr);
    // 1 is only the first digit of 12, so the whole number has to match.
    EXPECT_EQ(missions->GetCharacterMission(1), nullptr);

    // Files load in name order: CharacterMission_12 before CharacterMission_7.
    ASSERT_NE(missions->Get("lv2"), nullptr);
    EXPECT_EQ(missions->Get("lv2")->GoalCount, 12);
    EXPECT_EQ(missions->Get("lv1")->GoalCount, 1);
    EXPECT_EQ(missions->Get("LV1"), nullptr);
}

} // namespace
