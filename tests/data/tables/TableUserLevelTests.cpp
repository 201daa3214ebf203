/*
 * Checks how player level is read from an experience curve and how unlock, room and tutorial rows
 * are found by id. The fixture tests first write small JSON files into a temporary folder, then
 * load the tables from it and query them. The last test loads the design folder instead and checks
 * rules that hold across its tables.
 */
#include "data/enums/DefineEnums.h"
#include "data/tables/TableUserLevel.h"

#include "data/tables/TableContentsUnlockLevel.h"
#include "data/tables/TableLobbyInfo.h"
#include "data/tables/TableTutorial.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableUserLevelTest : public testing::Test {
protected:
    // Members are built in this order: the capture is in place before the tables exist, and
    // _tables needs _folder to be complete because it takes its path.
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

// A row's Exp is the first value that no longer belongs to its level. With 100, 300 and 600, level
// 1 covers up to 99, level 2 covers 100 to 299 and level 3 takes the rest, even from 600 on.
// Negative experience stays at level 1.
TEST_F(TableUserLevelTest, ReachingABandsExpBelongsToTheNextLevel) {
    _folder.Write("UserLevel.json", R"([{"Level":1,"Exp":100},{"Level":2,"Exp":300},{"Level":3,"Exp":600}])");
    const TableUserLevel* levels = _tables.Load<TableUserLevel>();

    struct Case {
        int Experience;
        int Level;
    };
    for (const Case& test : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{299, 2}, Case{300, 3}, Case{599, 3},
                             Case{600, 3}, Case{10000, 3}, Case{-5, 1}}) {
        EXPECT_EQ(levels->GetUserLevel(test.Experience), test.Level) << test.Experience;
    }
    ASSERT_NE(levels->GetUserLevelData(2), nullptr);
    EXPECT_EQ(levels->GetUserLevelData(2)->Exp, 300);
    // The row lookup does not clamp as GetUserLevel does: a level without a row gives null.
    EXPECT_EQ(levels->GetUserLevelData(4), nullptr);
}

// An empty array still loads, so callers can meet level 0, which no row stands for.
TEST_F(TableUserLevelTest, AnEmptyCurveGivesLevelZeroWithAWarning) {
    _folder.Write("UserLevel.json", "[]");
    const TableUserLevel* levels = _tables.Load<TableUserLevel>();

    EXPECT_EQ(levels->GetUserLevel(50), 0);
    EXPECT_TRUE(_log.HasWarning("UserLevel : no row"));
}

TEST_F(TableUserLevelTest, UnlocksRoomsAndTutorialsAreFoundById) {
    _folder.Write("ContentsUnlockLevel.json", R"([{"Id":7,"UnlockLevel":4},{"Id":15,"UnlockLevel":12}])");
    _folder.Write("Lobby_Info.json", R"([{"Id":2,"NameString":"room2","UnlockLevel":3}])");
    _folder.Write("Tutorial.json", R"([{"Id":1,"Prefab":"Tutorial_Battle"}])");

    const TableContentsUnlockLevel* unlocks = _tables.Load<TableContentsUnlockLevel>();
    const TableLobbyInfo* rooms = _tables.Load<TableLobbyInfo>();
    const TableTutorial* tutorials = _tables.Load<TableTutorial>();

    // Only row 15 has UnlockLevel 12, so this also pins the enum member's number to 15. Mail below
    // must have a number other than 7 and 15.
    const Qorvel::ContentsUnlockData* gemSocket =
        unlocks->GetContentsUnlockData(static_cast<int>(Define::ContentsUnlockType::Workshop_GemSocket));
    ASSERT_NE(gemSocket, nullptr);
    EXPECT_EQ(gemSocket->UnlockLevel, 12);
    EXPECT_EQ(unlocks->GetContentsUnlockData(static_cast<int>(Define::ContentsUnlockType::Mail)), nullptr);
    ASSERT_NE(rooms->GetLobbyInfo(2), nullptr);
    EXPECT_EQ(rooms->GetLobbyInfo(2)->NameString, "room2");
    EXPECT_EQ(rooms->GetLobbyInfo(1), nullptr);
    ASSERT_NE(tutorials->GetTutorialData(1), nullptr);
    EXPECT_EQ(tutorials->GetTutorialData(1)->Prefab, "Tutorial_Battle");
    EXPECT_EQ(tutorials->GetTutorialData(2), nullptr);
}

TEST(TableUserLevelDesign, TheCurveRisesAndEveryFeatureAndRoomOpensOnIt) {
    // Locals are destroyed in reverse order, so the engine outlives the tables.
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableUserLevel* levels = Table::Get<TableUserLevel>();
    const TableContentsUnlockLevel* unlocks = Table::Get<TableContentsUnlockLevel>();
    const TableLobbyInfo* rooms = Table::Get<TableLobbyInfo>();
    ASSERT_TRUE(levels && unlocks && rooms);
    const std::vector<Qorvel::UserLevelData>& curve = levels->GetRows();
    // With fewer than two rows the loop below would compare nothing and pass.
    ASSERT_GE(curve.size(), 2u);
    for (std::size_t i = 1; i < curve.size(); ++i) {
        // Equal Exp values in neighbouring rows would leave the later level with no experience
        // range at all.
        EXPECT_LT(curve[i - 1].Exp, curve[i].Exp);
        EXPECT_EQ(curve[i].Level, curve[i - 1].Level + 1);
    }
    // The walk goes by number and includes both ends, so every id between the two members needs a
    // row.
    for (int id = static_cast<int>(Define::ContentsUnlockType::Character);
         id <= static_cast<int>(Define::ContentsUnlockType::Workshop_GemSocket); ++id) {
        ASSERT_NE(unlocks->GetContentsUnlockData(id), nullptr) << id;
        EXPECT_GE(unlocks->GetContentsUnlockData(id)->UnlockLevel, 1) << id;
    }
    ASSERT_FALSE(rooms->GetRows().empty());
    EXPECT_EQ(rooms->GetRows().front().UnlockLevel, 1) << "the first room is open from the start";
}

} // namespace
