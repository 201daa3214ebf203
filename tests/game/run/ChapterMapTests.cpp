/*
 * Checks the chapter map page of a run from the server reply that opens it to the animation that
 * ends a stage. A test delivers a MoveChapter or ClearStageOutgame reply, runs frames until the
 * map has faded in, and then reads nodes, lines, scroll position or requests sent. Map() is looked
 * up anew after each reply, since setting the page up again destroys the earlier map view. The
 * fixture marks the map's tutorials as done, so a test that wants one changes the list before it
 * delivers the reply.
 */
#include "RunScenario.h"

#include "app/locks/CommonLockPopup.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "app/views/PopupMessage.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableString.h"
#include "game/cards/CardSlot.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/run/ChapterStageStart.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/run/SingleModeStageItem.h"
#include "game/run/UIEventManager.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/tutorials/Tutorials.h"
#include "net/messages/Paths.h"
#include "ui/InfiniteScroll.h"
#include "ui/SoundManager.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/VectorLine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/record/RecordJson.h"

#include "support/FrameDriver.h"
#include "support/ParamName.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using scenetest::kStep;

class ChapterMapTest : public runtest::RunScenarioTest {
protected:
    void SetUp() override {
        RunScenarioTest::SetUp();
        ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
        // Loaded ahead because the back and card list tests look for their popup right after the
        // tap, with no frame in between.
        for (const char* key : {"Common_System_Popup", "Chapter_DeckList_Popup"}) {
            PreloadFile(key);
        }
        // The tutorials of the map are done unless a test clears them.
        SetTutorials({"3", "17"});
        if (UIEventManager* events = UIEventManager::Instance()) {
            // Queued UI events are dropped so that none of them acts on the page during a test.
            events->UIEventDatas.clear();
        }
        // A battle start request sent during a test is answered with a Fail envelope.
        Answer(Qorvel::Paths::BattleStart, Envelope("BattleStart", {}, "Fail"));
    }

    void TearDown() override {
        tables.reset();
        RunScenarioTest::TearDown();
    }

    // Replaces the whole list of cleared tutorials. An id left out counts as not yet seen, so its
    // tutorial can open.
    void SetTutorials(const std::vector<std::string>& ids) {
        State().UserInfo->TutorialList.clear();
        for (const std::string& id : ids) {
            State().UserInfo->TutorialList.push_back({id});
        }
    }

    UIManager& Ui() const { return *UIManager::Instance(); }
    Chapter_Root* Page() const { return Ui().Find<Chapter_Root>(); }
    // Null while there is no page, and also while the page exists but has no map yet, as when the
    // start point of a new run is showing.
    ChapterView* Map() const {
        Chapter_Root* page = Page();
        return page ? page->SelectedChapterInfo() : nullptr;
    }
    bool MapShown() const {
        ChapterView* map = Map();
        // The map counts as shown only at full alpha, not while it is still fading in.
        return map && map->Group() && map->Group()->Alpha() == 1.0f;
    }
    // Frames of the test step until the map is shown.
    bool RunUntilMap(int maxFrames = 200) {
        // A map already at full alpha costs no frame here, so after replacing a map a test may
        // need to run one frame first to avoid seeing the old one. Giving up after maxFrames
        // returns false instead of hanging.
        for (int i = 0; i < maxFrames && !MapShown(); ++i) {
            Run(1);
        }
        return MapShown();
    }

    // A move-chapter reply with `clearCount` stages cleared and the start point as given.
    void MoveChapter(int clearCount, bool finishSP = true) {
        ordered_json reply = scenario.MoveChapter(clearCount);
        // With FinishSP false the page opens the start point before the map; with true it goes
        // straight to the map.
        reply["FinishSP"] = finishSP;
        Deliver("MoveChapter", reply);
    }
    // A map of `count` stages: a start, battles, the boss last.
    ordered_json LongMap(int count, int clearCount) const {
        // The scenario's own map supplies the remaining fields, and the lists that depend on the
        // stage count are replaced below.
        ordered_json map = scenario.Map(clearCount);
        ordered_json stages = ordered_json::array();
        ordered_json positions = ordered_json::array();
        ordered_json cleared = ordered_json::array();
        for (int id = 1; id <= count; ++id) {
            if (id == 1) {
                stages.push_back({{"Id", id}, {"Type", "시작점"}});
            } else if (id == count) {
                stages.push_back({{"Id", id}, {"Type", "보스전투"}, {"Monsters", {{"1", scenario.BossMonster}}}});
            } else {
                stages.push_back({{"Id", id}, {"Type", "일반전투"}, {"Monsters", {{"1", scenario.NormalMonster}}}});
            }
            // The position index repeats every ten stages: id 10 gets 9, id 11 gets 0 again and id
            // 20 gets 9.
            positions.push_back({{"Id", id}, {"Index", (id - 1) % 10}});
            if (id <= clearCount) {
                cleared.push_back(id);
            }
        }
        map["StageList"] = stages;
        map["StagePositionList"] = positions;
        map["ClearList"] = cleared;
        // When all stages are cleared the boss stays current, since there is no stage after it: 20
        // cleared of 20 gives 20, not 21.
        map["CurrentStageID"] = std::min(clearCount + 1, count);
        // The random blocks go together with the stages they came with.
        map["RandomBlockList"] = ordered_json::array();
        return map;
    }

    std::unique_ptr<testsupport::TableFixture> tables;
};

// ---- layout ----------------------------------------------------------------------------------------------------

TEST_F(ChapterMapTest, TenStagesGiveTwelvePositionsWithTheBossBetweenTwoEmptySlots) {
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    ChapterView* map = Map();
    ASSERT_NE(map, nullptr);
    // Two positions more than stages. Empty positions have a node as well, only with its slot
    // switched off.
    for (int p = 0; p < 12; ++p) {
        ASSERT_NE(map->NodeAtPosition(p), nullptr) << p;
    }
    // Positions 0 to 8 hold stages 1 to 9. The boss, stage 10, sits at position 10 with an empty
    // slot on each side.
    for (int p = 0; p <= 8; ++p) {
        EXPECT_TRUE(map->NodeAtPosition(p)->Slot()->ActiveSelf()) << p;
        EXPECT_EQ(map->NodeAtPosition(p)->Stage().Id, p + 1) << p;
    }
    EXPECT_FALSE(map->NodeAtPosition(9)->Slot()->ActiveSelf());
    EXPECT_TRUE(map->NodeAtPosition(10)->Slot()->ActiveSelf());
    EXPECT_EQ(map->NodeAtPosition(10)->Stage().Id, 10);
    // Node counts stages and NodeAtPosition counts slots, so from the boss on the two indexes
    // differ by one.
    EXPECT_EQ(map->NodeAtPosition(10), map->Node(9));
    EXPECT_FALSE(map->NodeAtPosition(11)->Slot()->ActiveSelf());
}

TEST_F(ChapterMapTest, EachNodeDrawsOneLineToTheNextAndTheLastNone) {
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    ChapterView* map = Map();
    for (int i = 0; i < 9; ++i) {
        SingleModeStageItem* node = map->Node(i);
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(node->_next, map->Node(i + 1)) << i;
        engine::VectorLine* line = node->_vectorLine;
        ASSERT_NE(line, nullptr);
        // Exactly one draw, although several frames have passed since the map was built.
        EXPECT_EQ(line->DrawCount(), 1) << i;
        EXPECT_EQ(line->Type(), engine::LineType::Discrete) << i;
        // The line ends on the next slot, seen from this one.
        engine::Transform* from = node->Slot()->GetComponent<engine::Transform>();
        engine::Transform* to = node->_next->Slot()->GetComponent<engine::Transform>();
        // Both slots have different parents' offsets, so the target is converted into this slot's
        // space before it is compared with the line's points.
        const engine::Vector3 local = from->InverseTransformPoint(to->Position());
        const float distance = std::sqrt(local.x * local.x + local.y * local.y);
        // One point for each full ten units plus the first: a distance of 200 gives 200 * 15 / 150
        // = 20, so 21 points. A remainder is cut off, yet the last point must still land on the
        // next slot.
        EXPECT_EQ(line->PointCount(), static_cast<int>(std::trunc(distance * 15.0f / 150.0f)) + 1) << i;
        EXPECT_NEAR(line->Points.back().x, local.x, 0.01f) << i;
        EXPECT_NEAR(line->Points.back().y, local.y, 0.01f) << i;
        const engine::Vector3 at = from->LocalPosition();
        // The line object itself sits 0.3 to the left of the slot.
        EXPECT_NEAR(line->Owner()->GetComponent<engine::Transform>()->LocalPosition().x, at.x - 0.3f, 0.001f) << i;
    }
    EXPECT_EQ(map->Node(9)->_next, nullptr);
    EXPECT_EQ(map->Node(9)->_vectorLine->DrawCount(), 0);
    // Cleared stages before the current one have the clear colour, the rest black.
    EXPECT_EQ(map->Node(1)->_vectorLine->SegmentColor(0).r, 1.0f);
    EXPECT_EQ(map->Node(5)->_vectorLine->SegmentColor(0).r, 0.0f);
}

// Cleared is the number of stages done, so the current stage is one more. X is the expected
// anchored position of the content, negative for a move to the left.
struct FocusCase {
    std::string Name;
    int Stages;
    int Cleared;
    float X;
};

class ChapterMapFocus : public ChapterMapTest, public testing::WithParamInterface<FocusCase> {};

TEST_P(ChapterMapFocus, MovesTheContentToTheCurrentStage) {
    const FocusCase& c = GetParam();
    // The reply's map is swapped for one of the wanted length; the other fields remain those of
    // the scenario.
    ordered_json reply = scenario.MoveChapter(c.Cleared);
    reply["ChapterInfo"] = LongMap(c.Stages, c.Cleared);
    Deliver("MoveChapter", reply);
    ASSERT_TRUE(RunUntilMap());
    EXPECT_FLOAT_EQ(Map()->Content()->AnchoredPosition().x, c.X);
}

// A slot is 190 wide. Stage 5 of 20 moves the content by 3 slots (-570), stage 4 of 10 by 2
// (-380), and stage 2 by none, so the current stage keeps two slots' distance. Near the end the
// shift stops growing: stages 16 and 17 of 20 both give 15 slots (-2850), where the distance rule
// alone would give 14 for stage 16.
INSTANTIATE_TEST_SUITE_P(Cases, ChapterMapFocus,
                         testing::Values(FocusCase{"Current2Stays", 20, 1, 0.0f},
                                         FocusCase{"Current5Of20", 20, 4, -570.0f},
                                         FocusCase{"Current16Of20", 20, 15, -190.0f * 15},
                                         FocusCase{"Current17Of20", 20, 16, -2850.0f},
                                         FocusCase{"Current4Of10", 10, 3, -380.0f}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// The limit lies between 0.79 and 0.81 here, while the marker of the overview popup stays up to
// 0.9.
TEST_F(ChapterMapTest, BossPreviewHidesPastFourFifthsAndItsTapScrollsToTheEnd) {
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    ChapterView* map = Map();
    AlertBoss* boss = map->BossPreview();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->Owner()->ActiveSelf());
    engine::ScrollRect* scroll = map->_rect;
    scroll->SetHorizontalNormalizedPosition(0.79f);
    Run(1);
    EXPECT_TRUE(boss->Owner()->ActiveSelf());
    scroll->SetHorizontalNormalizedPosition(0.81f);
    Run(1);
    EXPECT_FALSE(boss->Owner()->ActiveSelf());
    // The marker has to be back before it can be tapped, so this also shows that hiding is not
    // final.
    scroll->SetHorizontalNormalizedPosition(0.2f);
    Run(1);
    ASSERT_TRUE(boss->Owner()->ActiveSelf());
    boss->OnClick();
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 0.001f);
    // The scroll has moved at once, but the marker needs a frame to notice that it is past the
    // limit.
    Run(1);
    EXPECT_FALSE(boss->Owner()->ActiveSelf());
}

TEST_F(ChapterMapTest, BackgroundHalvesAndIconsComeFromTheAssets) {
    // Set before the reply is delivered, because the map asks for its sprites while it is being
    // built.
    catalog.SetAssetRoot(std::string(QORVEL_SOURCE_DIR) + "/assets");
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    ChapterView* map = Map();
    EXPECT_NE(map->BG_R->GetSprite().Name, "");
    EXPECT_NE(map->BG_L->GetSprite().Name, "");
    SingleModeStageItem* boss = map->Node(9);
    EXPECT_EQ(boss->_stageImage[0]->GetSprite().Name, "Icon_Stage_Boss");
    EXPECT_EQ(boss->_bossImg->GetSprite().Name, "m_slime_king_Thumbnail");
    EXPECT_EQ(boss->_stageText[0]->GetText(), "10");
}

// A failed load must not hold back the fade-in: the map has to reach full alpha even though
// neither half of the background exists.
TEST_F(ChapterMapTest, AMissingBackgroundLeavesTheImageEmptyAndTheMapStillShows) {
    // An asset folder without the chapter backgrounds.
    catalog.SetAssetRoot(temp.Path() / "assets");
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    EXPECT_EQ(Map()->BG_R->GetSprite().Name, "");
    EXPECT_EQ(Map()->BG_L->GetSprite().Name, "");
    EXPECT_TRUE(log.HasWarning("no background Assets/Bundles/Sprite/BG/chapter_01/chapter_01_Chapter_R.png"));
    EXPECT_TRUE(log.HasError("chapter_01_Chapter_L.png' not found"));
    EXPECT_TRUE(log.HasError("chapter_01_Chapter_R.png' not found"));
}

// ---- page ------------------------------------------------------------------------------------------------------

TEST_F(ChapterMapTest, NewRunShowsTheStartPointFirstThenTheMapWithNodesAppearingInTurn) {
    MoveChapter(0, false);
    Run(3);
    ChapterStageStart* start = Ui().Find<ChapterStageStart>();
    ASSERT_NE(start, nullptr);
    // The page holds no map until the start point is left.
    EXPECT_EQ(Map(), nullptr);
    EXPECT_EQ(start->ChapterId(), scenario.ChapterId);
    // Next works once the start point is complete.
    HeldRun()->FinishSP = true;
    start->OnClickNext();
    ASSERT_TRUE(RunUntilMap());
    ChapterView* map = Map();
    // Each normal node starts its appear sequence one stagger after the one before.
    std::vector<int> started(10, -1);
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < 10; ++i) {
            // Only the first frame in this state is kept; -1 means that the sequence has not been
            // seen yet.
            if (started[i] < 0 && map->Node(i)->State() == "Slot_First_in") {
                started[i] = frame;
            }
        }
        Run(1);
    }
    // Starts fall on whole frames, so neighbours are gap or gap - 1 frames apart. A stagger of 2.5
    // steps would give a gap of 3 and starts at frames 0, 3 and 5.
    const int gap = static_cast<int>(std::ceil(ChapterView::NodeStagger / kStep));
    // Stops at index 7, because the question mark at 8 and the boss at 9 end in states of their
    // own, checked below.
    for (int i = 1; i < 8; ++i) {
        ASSERT_GE(started[i - 1], 0) << i;
        ASSERT_GE(started[i], 0) << i;
        EXPECT_GE(started[i] - started[i - 1], gap - 1) << i;
        EXPECT_LE(started[i] - started[i - 1], gap) << i;
    }
    EXPECT_EQ(map->Node(0)->State(), "Slot_Select");
    EXPECT_EQ(map->Node(8)->State(), "Slot_QuestionMark_idle");
    EXPECT_EQ(map->Node(9)->State(), "Slot_Boss_Safe");
}

// No stage is cleared here either, but the start point is done. The current node is then idle from
// the beginning instead of playing its appear sequence.
TEST_F(ChapterMapTest, FinishedStartPointWithoutAClearShowsTheMapAtOnce) {
    MoveChapter(0, true);
    Run(1);
    EXPECT_EQ(Ui().Find<ChapterStageStart>(), nullptr);
    ASSERT_TRUE(RunUntilMap());
    EXPECT_EQ(Map()->Node(0)->State(), "Slot_Select_idle");
}

TEST_F(ChapterMapTest, SetupTwiceDestroysTheFirstMapView) {
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<ChapterView> first(Map());
    // A second set-up while the first map is up must replace it, not add another one.
    Page()->Setup(false);
    Run(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(RunUntilMap());
    EXPECT_NE(Map(), nullptr);
}

TEST_F(ChapterMapTest, PushEmptiesTheHudAndPutsTheTopBarOnIt) {
    // A floating message the screen before left on the HUD.
    ASSERT_NO_FATAL_FAILURE(PreloadFile("PopupMessage"));
    ASSERT_NE(PopupMessage::Show("left over"), nullptr);
    MoveChapter(3);
    Run(2);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Ui().FindHud<PopupMessage>(), nullptr);
    // The left-over message is gone and exactly one HUD remains, so the stack was emptied before
    // the top bar was put on it.
    const std::vector<UIViewController*> huds = Ui().stackHud->GetEnumerable();
    ASSERT_EQ(huds.size(), 1u);
    EXPECT_NE(dynamic_cast<Hud_Battle*>(huds[0]), nullptr) << "the run's top bar";
}

TEST_F(ChapterMapTest, BackAsksToRetireAndOkSendsTheGameOver) {
    Answer(Qorvel::Paths::GameOver, Envelope("GameOver", {}, "Fail"));
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    // False keeps the page open: going back is left to the answer given in the message box.
    EXPECT_FALSE(Page()->OnPreBack());
    MessageBoxConfirm* box = Ui().FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Page(), Ui().Find<Chapter_Root>());
    box->Click_OK();
    // The request travels over the test server, so frames are pumped until it has arrived. The
    // Fail reply set above does not matter for what is checked.
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::GameOver) == 1; }));
    EXPECT_EQ(server.Requests(Qorvel::Paths::GameOver)[0].Json["GiveUp"], true);
}

TEST_F(ChapterMapTest, CardListButtonShowsEveryCardOfTheGame) {
    // The card table, and the character, deck and equipment rows the card slots read.
    const TableSkill* skills = tables->Load<TableSkill>();
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(tables->Load<TableCharacterData>(), nullptr);
    ASSERT_NE(tables->Load<TableCharacterDeckList>(), nullptr);
    ASSERT_NE(tables->Load<TableEquipment>(), nullptr);
    const std::vector<Qorvel::SkillData>& rows = skills->GetRows();
    ASSERT_FALSE(rows.empty());
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    Page()->OnClick_Btn_CardList();
    DeckListPopup* list = Ui().FindPopup<DeckListPopup>();
    ASSERT_NE(list, nullptr);
    // One entry per row of the card table, in its order, none of them a card of the run's deck.
    ASSERT_EQ(list->_deckList.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(list->_deckList[i].SkillId.value_or(""), rows[i].Id) << i;
        EXPECT_EQ(list->_deckList[i].InstanceId, -1) << i;
    }
    EXPECT_EQ(list->deckListScroll->ItemCount(), static_cast<int>(rows.size()));
    EXPECT_FALSE(list->_goEmpty->ActiveSelf());
    Run(3);
    // The slots on screen draw the rows they stand for. The player's character has no deck row for another
    // character's card, which the grade rule logs once for each one drawn.
    ASSERT_FALSE(list->_cardSlot.empty());
    int foreign = 0;
    for (const CardSlot* slot : list->_cardSlot) {
        // The range is checked first because _index is used to look up the row below.
        ASSERT_GE(slot->_index, 0);
        ASSERT_LT(slot->_index, static_cast<int>(rows.size()));
        const Qorvel::SkillData& row = rows[static_cast<std::size_t>(slot->_index)];
        EXPECT_EQ(slot->skillCardInfo->_Skillcard.Id, row.Id) << slot->_index;
        // A CharacterId of 0 or less belongs to no character and logs nothing. The total after the
        // loop also catches errors for cards that were not expected to log one.
        if (row.CharacterId > 0 && row.CharacterId != scenario.CharacterId) {
            ++foreign;
            EXPECT_TRUE(log.HasError("not found character decklist : " + row.Id)) << row.Id;
        }
    }
    EXPECT_EQ(log.CountErrors("not found character decklist : "), foreign);
}

TEST_F(ChapterMapTest, MapTutorialShowsUntilItIsCleared) {
    // Tutorial 3 is taken off the list and 17 stays, so the map's own tutorial is the one that
    // opens.
    SetTutorials({"17"});
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    Run(2);
    Tutorial_03_ChapterMap* tutorial = Ui().FindTutorial<Tutorial_03_ChapterMap>();
    ASSERT_NE(tutorial, nullptr);
    // Its one screen has no set-up of its own to show: it is up once and shown.
    EXPECT_EQ(Ui().FindAllTutorial<Tutorial_03_ChapterMap>().size(), 1u);
    EXPECT_TRUE(tutorial->Owner()->ActiveInHierarchy());
    // The reply has to be in place before the close, which sends the request.
    Answer("outgame/tutorial-clear", Envelope("TutorialClear", {}, "Fail"));
    tutorial->OnClickClose();
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/tutorial-clear") == 1; }));
    EXPECT_EQ(server.Requests("outgame/tutorial-clear")[0].Json["TutorialId"], "3");
}

TEST_F(ChapterMapTest, MapTutorialStaysAwayOnceCleared) {
    // The counterpart of the test above: the fixture has already marked tutorial 3 as cleared.
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    Run(2);
    EXPECT_EQ(Ui().FindTutorial<Tutorial_03_ChapterMap>(), nullptr);
}

// ---- clear animation ---------------------------------------------------------------------------------------------

TEST_F(ChapterMapTest, StageOutReplyPlaysTheClearOfThePreviousNodeAfterTheStationCloses) {
    MoveChapter(4);
    ASSERT_TRUE(RunUntilMap());
    // Stage 5 was current and is now cleared, so the map is built again with stage 6 current.
    // Those are the nodes at index 4 and 5.
    Deliver("ClearStageOutgame", scenario.ClearStageOutgame(4));
    // A station stand-in still open keeps the node animations waiting.
    EventPopup* event = Ui().Push<EventPopup>();
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(RunUntilMap());
    ChapterView* map = Map();
    EXPECT_TRUE(map->IsClearState());
    EXPECT_EQ(map->CurrentID(), 6);
    SingleModeStageItem* previous = map->Node(4);
    SingleModeStageItem* current = map->Node(5);
    // The new map starts out looking as it did before the clear: the old node is still selected,
    // the new one is plain, and the line between them is black.
    EXPECT_EQ(previous->State(), "Slot_Select_idle");
    EXPECT_EQ(current->State(), "Slot_Normal_Safe");
    EXPECT_EQ(previous->_vectorLine->SegmentColor(0).r, 0.0f);
    // Sixty frames with the station open must change nothing; the sequence waits for the close.
    Run(60);
    EXPECT_EQ(previous->State(), "Slot_Select_idle");
    event->Close();
    std::vector<std::string> seen;
    // Records a state when it differs from the last one, which leaves the order of the states
    // without their length. The frame limit lets a sequence that never ends fail at the check
    // below.
    for (int frame = 0; frame < 200 && map->IsClearState(); ++frame) {
        if (seen.empty() || seen.back() != previous->State()) {
            seen.push_back(previous->State());
        }
        Run(1);
    }
    EXPECT_FALSE(map->IsClearState());
    EXPECT_EQ(seen, (std::vector<std::string>{"Slot_Select_idle", "Slot_Clear", "Slot_Clear_Safe"}));
    EXPECT_EQ(current->State(), "Slot_Select_idle");
    // The line is coloured after the clear state has ended, so it gets more frames.
    Run(60);
    const int segments = previous->_vectorLine->SegmentCount();
    // Without segments the loop below would check nothing and pass.
    ASSERT_GT(segments, 0);
    for (int s = 0; s < segments; ++s) {
        EXPECT_EQ(previous->_vectorLine->SegmentColor(s).r, 1.0f) << s;
    }
}

TEST_F(ChapterMapTest, CurrentQuestionMarkShowsItsRerollButtonOnlyAfterTheClear) {
    MoveChapter(7);
    ASSERT_TRUE(RunUntilMap());
    Deliver("ClearStageOutgame", scenario.ClearStageOutgame(7));
    // One frame lets the page take in the reply before the wait, so the old map is not mistaken
    // for the new one.
    Run(1);
    ASSERT_TRUE(RunUntilMap());
    ChapterView* map = Map();
    // Stage 8 was cleared, so the current stage is 9, the question mark at index 8.
    SingleModeStageItem* question = map->Node(8);
    ASSERT_TRUE(question->IsQuestion());
    ASSERT_TRUE(question->IsCurrent());
    // The button is held back while the clear plays, so a reroll cannot be started in the middle
    // of it.
    EXPECT_FALSE(question->_goRerollButton->ActiveSelf());
    EXPECT_EQ(question->State(), "Slot_QuestionMark_idle");
    for (int frame = 0; frame < 300 && map->IsClearState(); ++frame) {
        Run(1);
    }
    EXPECT_FALSE(map->IsClearState());
    EXPECT_TRUE(question->_goRerollButton->ActiveSelf());
    EXPECT_TRUE(question->_buttonSelect->IsInteractable());
    EXPECT_EQ(question->State(), "Slot_Select");
}

TEST_F(ChapterMapTest, ClearWithoutAPreviousNodeSkipsItAndEnds) {
    MoveChapter(3);
    ASSERT_TRUE(RunUntilMap());
    ChapterView* map = Map();
    // A map whose current id is outside the list: both look-ups miss.
    ordered_json reply = scenario.MoveChapter(3);
    reply["ChapterInfo"]["CurrentStageID"] = 40;
    Qorvel::ChapterInfo info;
    // The changed JSON goes through the same kind of text read as a record, giving the typed map
    // that Setup takes.
    ASSERT_TRUE(engine::ReadJson(reply["ChapterInfo"].dump(), info));
    // A clear routine left from the first set-up would otherwise run alongside the one started
    // next.
    map->StopRoutine("StageClearAni");
    map->StartRoutine(map->Setup(info, scenario.ChapterId, true, false));
    for (int frame = 0; frame < 100 && map->IsClearState(); ++frame) {
        Run(1);
    }
    // The clear state has to end even though neither node was found. The warnings below prove that
    // both look-ups were really tried.
    EXPECT_FALSE(map->IsClearState());
    EXPECT_TRUE(log.HasWarning("no node before the current stage 40"));
    EXPECT_TRUE(log.HasWarning("no node for the current stage 40"));
    EXPECT_TRUE(log.HasWarning("the current stage 40 is not on the map"));
}

} // namespace
