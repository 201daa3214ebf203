// The run's tutorial triggers through their screens: the chapter map's at the end of each set-up, and the
// equipment-card reward's when a won battle's reward list holds equipment cards. Each pushes once, never when
// cleared, and never a second copy over an open one.

#include "game/run/StageRewardScenario.h"

#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/run/UIEventManager.h"
#include "game/tutorials/TutorialHandlers.h"
#include "game/tutorials/Tutorials.h"
#include "net/messages/Paths.h"

#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// Replaces the whole list, so the given ids are the only ones that count as cleared afterwards.
void SetTutorials(const std::vector<std::string>& ids) {
    ClientGlobalData::Instance()->UserInfo->TutorialList.clear();
    for (const std::string& id : ids) {
        ClientGlobalData::Instance()->UserInfo->TutorialList.push_back({id});
    }
}

class ChapterMapTutorialTest : public runtest::RunScenarioTest {
protected:
    void SetUp() override {
        RunScenarioTest::SetUp();
        ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
        for (const char* key : {"Common_System_Popup", "Chapter_DeckList_Popup"}) {
            PreloadFile(key);
        }
        if (UIEventManager* events = UIEventManager::Instance()) {
            events->UIEventDatas.clear();
        }
        Answer(Qorvel::Paths::BattleStart, Envelope("BattleStart", {}, "Fail"));
        // Id 3, the map tutorial's, is left out, so that tutorial is still due when the map opens.
        SetTutorials({"17"});
    }
    void TearDown() override {
        // Released here because a fixture member would otherwise outlive the base's TearDown.
        tables.reset();
        RunScenarioTest::TearDown();
    }

    UIManager& Ui() const { return *UIManager::Instance(); }
    // A missing page, map or canvas group counts as not shown, and so does a map that is still
    // fading: an alpha of 0.5 gives false.
    bool MapShown() const {
        Chapter_Root* page = Ui().Find<Chapter_Root>();
        ChapterView* map = page ? page->SelectedChapterInfo() : nullptr;
        return map && map->Group() && map->Group()->Alpha() == 1.0f;
    }
    // Delivers the move-chapter reply and runs until its map is shown and set up.
    void OpenMap() {
        Deliver("MoveChapter", scenario.MoveChapter(3));
        // The wait is bounded, so a map that does not appear within 200 frames fails the assert
        // below instead of hanging the test. The two frames after it leave room for the end of the
        // set-up, where the tutorial is pushed.
        for (int i = 0; i < 200 && !MapShown(); ++i) {
            Run(1);
        }
        ASSERT_TRUE(MapShown());
        Run(2);
    }

    std::unique_ptr<testsupport::TableFixture> tables;
};

TEST_F(ChapterMapTutorialTest, EachMapSetUpPushesTheMapTutorialOnlyWhenNoneIsOpen) {
    OpenMap();
    ASSERT_EQ(Ui().FindAllTutorial<Tutorial_03_ChapterMap>().size(), 1u);
    // The first tutorial is still open here, so this set-up meets it. All copies are counted,
    // because a search for one view could not tell one from two.
    OpenMap();
    EXPECT_EQ(Ui().FindAllTutorial<Tutorial_03_ChapterMap>().size(), 1u) << "no copy over the open one";
}

TEST_F(ChapterMapTutorialTest, ARecordedClearKeepsTheMapTutorialAway) {
    // The run handlers are named again beside the tutorial ones: OpenMap needs the move-chapter
    // reply handled, and the close needs the clear reply handled.
    ReceivePacketHandler::Register_RecvHandlers(
        {&ReceivePacketHandler::RegisterRunHandlers, &ReceivePacketHandler::RegisterTutorialHandlers});
    Answer("outgame/tutorial-clear", Envelope("TutorialClear", {{"TutorialId", "3"}}));
    OpenMap();
    Tutorial_03_ChapterMap* tutorial = Ui().FindTutorial<Tutorial_03_ChapterMap>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->OnClickClose();
    // The count rises when the request reaches the server, which is before its reply has been
    // handled. Waiting for the idle queue as well makes the record below reliable.
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/tutorial-clear") == 1 && QueueIdle(); }));
    Run(30);
    EXPECT_TRUE(IsTutorialCleared("3"));
    EXPECT_EQ(Ui().GetTutorialCount(), 0);
    // Nothing is open now, so the recorded id alone must hold the tutorial back.
    OpenMap();
    EXPECT_EQ(Ui().FindTutorial<Tutorial_03_ChapterMap>(), nullptr);
}

class RewardTutorialTest : public runtest::StageRewardTest {};

TEST_F(RewardTutorialTest, AnEquipmentCardRewardPushesItsTutorialOnceOverRefills) {
    // Slots without a card are empty optionals. Two of the five hold cards, and the list must
    // still push one tutorial, not one per card.
    HeldRun()->EquipmentCardGet = {"EQ_W5_CARD", std::nullopt, "EQ_W5_CARD_T1", std::nullopt, std::nullopt};
    RewardListPopup* list = OpenList(ClearMessage({{"2", {0}}}));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Ui().FindAllTutorial<Tutorial_22_EquipmentCard>().size(), 1u);
    // Fills the same open list again while its tutorial is still up.
    list->Setup(ClearMessage({{"2", {0}}}));
    Run(3);
    EXPECT_EQ(Ui().FindAllTutorial<Tutorial_22_EquipmentCard>().size(), 1u) << "a refill pushes no copy";
}

TEST_F(RewardTutorialTest, NoEquipmentCardOrACleared22PushesNothing) {
    OpenList(ClearMessage({{"1", {scenario.SnackId}}}));
    EXPECT_EQ(Ui().GetTutorialCount(), 0) << "no equipment card in the list";
    // Takes the first list away, so that the second part starts from an empty popup stack.
    Ui().ClearPopup();
    SetTutorials({"22"});
    // A card is present this time, so the recorded 22 is the one reason left for no tutorial to
    // appear.
    HeldRun()->EquipmentCardGet = {"EQ_W5_CARD", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    OpenList(ClearMessage({{"2", {0}}}));
    EXPECT_EQ(Ui().GetTutorialCount(), 0);
}

} // namespace
