// The battle's card tutorial holds the battle's start: the battle goes on once the tutorial has left the stack,
// through its close (once however often it is tapped) or a cleared stack, and at once when it cannot be pushed.

#include "game/battle/BattleTestWorld.h"

#include "game/battle/BattleTutorials.h"
#include "game/tutorials/TutorialHandlers.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using battletest::BattleWorld;
using testsupport::FakeGameServer;

class BattleCardTutorialTest : public BattleWorld {
protected:
    void SetUp() override {
        // The base goes first, since the lines after it use the server and the user data.
        BattleWorld::SetUp();
        // The tutorial handlers are registered beside the battle ones so that the reply to the
        // close can record id 5.
        ReceivePacketHandler::Register_RecvHandlers(
            {&ReceivePacketHandler::RegisterBattleHandlers, &ReceivePacketHandler::RegisterTutorialHandlers});
        server.Answer("outgame/tutorial-clear",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.TutorialClear", {{"TutorialId", "5"}}));
        // Id 5 is taken off the cleared list so that the tutorial is due. If it stayed there, the
        // battle would start without the tutorial, as the last test shows.
        auto& list = ClientGlobalData::Instance()->UserInfo->TutorialList;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Qorvel::UserTutorial& t) { return t.Id == "5"; }),
                   list.end());
    }

    // A press and release on the centre of the shown node at `path`, then one frame.
    void Tap(const Tutorial_05_BattleCard* tutorial, const std::string& path) {
        const engine::SceneObject* node = tutorial->Owner()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }
    // The first step's next, then the last step's close.
    void TapClose(const Tutorial_05_BattleCard* tutorial) {
        // A failed ASSERT returns just from the helper it is in. The wrapper stops this function
        // too, so the close is not tapped after a failed next. The order matters as well: Tap
        // requires an active node, and the close belongs to the second step.
        ASSERT_NO_FATAL_FAILURE(Tap(tutorial, "Steps/Step0/Next"));
        ASSERT_NO_FATAL_FAILURE(Tap(tutorial, "Steps/Step1/Close"));
    }

    Tutorial_05_BattleCard* OpenTutorial() const {
        return UIManager::Instance()->FindTutorial<Tutorial_05_BattleCard>();
    }

    // Tap feeds this its pointer points, so a tap has to hit the node on screen instead of calling
    // the view's handler.
    engine::EventSystem events;
};

TEST_F(BattleCardTutorialTest, TheStartWaitsForTheCloseAndTwoTapsFinishItOnce) {
    StartDirect(BattleData());
    // The long run shows that the start is really held: after 120 frames there is still no
    // combatant.
    Run(120);
    Tutorial_05_BattleCard* tutorial = OpenTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(battle->Player(), nullptr) << "no combatant before the close";
    EXPECT_TRUE(battle->Enemies().empty());
    EXPECT_FALSE(battle->EventLoopRunning());

    ASSERT_NO_FATAL_FAILURE(TapClose(tutorial));
    EXPECT_TRUE(tutorial->isClick) << "the close was hit";
    tutorial->OnClickClose(); // a second tap before the close has ended
    ASSERT_TRUE(RunUntilLoop());
    // Waits for the clear request to be answered, so that the count and the record below are
    // final.
    ASSERT_TRUE(PumpUntilIdle());
    Run(30);
    EXPECT_EQ(battle->Enemies().size(), 2u) << "the combatants were set up once";
    EXPECT_NE(battle->Player(), nullptr);
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 1);
    EXPECT_TRUE(IsTutorialCleared("5"));
    EXPECT_EQ(OpenTutorial(), nullptr);
}

TEST_F(BattleCardTutorialTest, ACardTutorialClearedAwayStillLetsTheBattleStart) {
    StartDirect(BattleData());
    Run(120);
    ASSERT_NE(OpenTutorial(), nullptr);
    // Takes the view off the stack without going through its close, so no request is sent and id 5
    // stays unrecorded, yet the battle must still go on.
    UIManager::Instance()->ClearTutorial();
    ASSERT_TRUE(RunUntilLoop());
    Run(30);
    EXPECT_EQ(battle->Enemies().size(), 2u);
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 0) << "cleared away, not closed";
    EXPECT_FALSE(IsTutorialCleared("5"));
}

TEST_F(BattleCardTutorialTest, ACardTutorialThatCannotBePushedStartsTheBattleAtOnce) {
    // With its pool gone, the push has nothing to show. The error expected below proves that the
    // push was tried, which sets this case apart from a tutorial skipped as cleared.
    GlobalPoolManager::Get()->Destroy("Tutorial_05_BattleCard");
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    EXPECT_EQ(battle->Enemies().size(), 2u);
    EXPECT_EQ(OpenTutorial(), nullptr);
    EXPECT_TRUE(log.HasError("Tutorial_05_BattleCard"));
}

TEST_F(BattleCardTutorialTest, AClearedCardTutorialIsNotShownAndTheBattleStarts) {
    // Added after SetUp, which removes id 5, and before the start, which looks for it.
    ClientGlobalData::Instance()->UserInfo->TutorialList.push_back({"5"});
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    EXPECT_EQ(OpenTutorial(), nullptr);
    EXPECT_EQ(battle->Enemies().size(), 2u);
}

} // namespace
