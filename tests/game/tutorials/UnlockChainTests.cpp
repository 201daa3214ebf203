// The lobby's unlock chain: the first reached content, in the table's row order, whose tutorial is absent gets
// its tutorial; nothing while another tutorial is open.

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/tutorials/Tutorials.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lobbytest::FakeGameServer;

// Every tutorial the chain or the first lobby hands out.
const std::vector<std::string> kChainIds = {"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"};

// Seeds the player's cleared list so that just the chosen tutorials are missing, then reads back
// from the tutorial stack which one the lobby pushed.
class UnlockChainTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // From the race mode's level on, the lobby's set-up asks for the season equipment.
        server.Answer("outgame/provide-season-equipment",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.SeasonEquipmentProvide", {}, "Fail"));
    }

    // Appends the ids straight to the player's record, with no request to the server. With absent
    // {"14", "15"}, nine of the eleven ids in kChainIds are recorded. An absent id that is not in
    // kChainIds changes nothing.
    void RecordAllBut(const std::vector<std::string>& absent) {
        for (const std::string& id : kChainIds) {
            if (std::find(absent.begin(), absent.end(), id) == absent.end()) {
                data->UserInfo->TutorialList.push_back({id});
            }
        }
    }
    // The id of the one tutorial on the stack, "" for none.
    std::string OpenId() const {
        // With several open, the first match below would hide the others, so the count is checked
        // first; "<several>" equals no tutorial id and fails the caller's comparison.
        if (ui->GetTutorialCount() != 1) {
            return ui->GetTutorialCount() == 0 ? "" : "<several>";
        }
        // One look-up for each id in kChainIds, in the same order. An id added there needs its
        // class here too, or OpenId reports "<other>" for it.
        const std::vector<TutorialView*> open = {
            ui->FindTutorial<Tutorial_01>(),
            ui->FindTutorial<Tutorial_21_Character>(),
            ui->FindTutorial<Tutorial_06_NickName>(),
            ui->FindTutorial<Tutorial_13_Workshop_Reinforce>(),
            ui->FindTutorial<Tutorial_10_Shop>(),
            ui->FindTutorial<Tutorial_09_BattlePass>(),
            ui->FindTutorial<Tutorial_12_Multi_Guide>(),
            ui->FindTutorial<Tutorial_14_Workshop_Transcendence>(),
            ui->FindTutorial<Tutorial_15_Workshop_Decomposition>(),
            ui->FindTutorial<Tutorial_11_Craft>(),
            ui->FindTutorial<Tutorial_16_Workshop_GemSocket>(),
        };
        for (const TutorialView* view : open) {
            if (view) {
                return std::string(view->TutorialId());
            }
        }
        return "<other>";
    }
};

struct ChainCase {
    const char* name;
    int level;
    // Ids left out of the cleared list; the rest of kChainIds counts as cleared.
    std::vector<std::string> absent;
    bool pushed;
    const char* id; // the tutorial it pushes
};

class UnlockChain : public UnlockChainTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(UnlockChain, TheFirstReachedRowWithAnAbsentTutorialWins) {
    const ChainCase& c = GetParam();
    RecordAllBut(c.absent);
    SetLevel(c.level);
    Lobby_Root* home = OpenHome(c.level);
    ASSERT_NE(home, nullptr);
    // Opening the lobby must leave the stack empty: with a tutorial already open, CheckTutorial
    // returns true without consulting the chain.
    ASSERT_EQ(ui->GetTutorialCount(), 0);
    EXPECT_EQ(home->CheckTutorial(), c.pushed);
    EXPECT_EQ(OpenId(), c.id);
}

// In FileOrderNotLevelOrder both "9" and "10" are absent at level 8, and "10" wins because its row
// comes first. An absent "11" at level 9 gives false, as does an absent "1" even at level 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockChain,
    ::testing::Values(ChainCase{"LevelEightTranscendenceBeforeRecycle", 8, {"14", "15"}, true, "14"},
                      ChainCase{"FileOrderNotLevelOrder", 8, {"9", "10"}, true, "10"},
                      ChainCase{"UnmappedRowsArePassedOver", 9, {"14"}, true, "14"},
                      ChainCase{"ARowAboveTheLevelIsSkipped", 9, {"11"}, false, ""},
                      ChainCase{"TheFirstTutorialIsNotTheChains", 15, {"1"}, false, ""},
                      ChainCase{"AllClearedGivesFalse", 15, {}, false, ""}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(UnlockChainTest, EachRunHandsOutTheNextTutorialOnceTheLastIsRecorded) {
    RecordAllBut({"14", "15"});
    SetLevel(8);
    Lobby_Root* home = OpenHome(8);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->CheckTutorial());
    ASSERT_EQ(OpenId(), "14");
    // The answer is set before the close, whose clear request it serves; the reply is what puts
    // "14" on the cleared list.
    server.Answer("outgame/tutorial-clear",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.TutorialClear", {{"TutorialId", "14"}}));
    ui->FindTutorial<Tutorial_14_Workshop_Transcendence>()->OnClickClose();
    ASSERT_TRUE(Settle());
    Run(30);
    ASSERT_TRUE(IsTutorialCleared("14")) << "the reply records it";
    EXPECT_TRUE(home->CheckTutorial());
    // The true result alone would also fit "14" still being open, so the id is what shows that the
    // chain moved on.
    EXPECT_EQ(OpenId(), "15");
}

TEST_F(UnlockChainTest, WithATutorialOpenItPushesNothingAndSaysItOpenedOne) {
    RecordAllBut({"14"});
    SetLevel(8);
    Lobby_Root* home = OpenHome(8);
    ASSERT_NE(home, nullptr);
    // "10" is already recorded and is pushed by hand, while "14" is the one the chain would hand
    // out at level 8.
    ASSERT_NE(ui->PushTutorial<Tutorial_10_Shop>(), nullptr);
    EXPECT_TRUE(home->CheckTutorial());
    EXPECT_EQ(ui->FindTutorial<Tutorial_14_Workshop_Transcendence>(), nullptr);
    EXPECT_EQ(ui->GetTutorialCount(), 1);

    // A level-up over the first tutorial pushes nothing either.
    ui->ClearTutorial();
    ASSERT_NE(ui->PushTutorial<Tutorial_01>(), nullptr);
    // "14" is still absent here, so just the open first tutorial holds the chain back.
    home->Setup(8, true);
    Run(2);
    EXPECT_EQ(ui->FindTutorial<Tutorial_14_Workshop_Transcendence>(), nullptr);
    EXPECT_EQ(ui->GetTutorialCount(), 1);
}

} // namespace
