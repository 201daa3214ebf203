/*
 * Drives the stage nodes of the chapter map through a running UI and checks how they look, how a
 * stage is entered and how a question-mark stage is rerolled. A test feeds a move-chapter reply to
 * the game, edited first where a case needs it, and waits until the map has faded in. It then sets
 * up or clicks one node and reads back the node's state, the open popups, locks and toasts, and
 * the requests that reached the test server. Stage ids count from 1 while nodes and stage lists
 * are indexed from 0, so stage 9 is node 8. The clear count picks the current stage: with 8
 * cleared, stage 9 is current.
 */
#include "RunScenario.h"

#include "app/locks/CommonLockPopup.h"
#include "app/views/MessageBoxSources.h"
#include "app/views/MessageBoxToast.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableString.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/run/SingleModeStageItem.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/tutorials/Tutorials.h"
#include "net/messages/Paths.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include "support/ParamName.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// Shared base of the plain tests and of the parameterised suites below. It keeps the tables loaded
// for the length of one test and holds the helpers that show a map and read the UI.
class StageNodeTest : public runtest::RunScenarioTest {
protected:
    // The base set-up has to run first, because the tables, the player state and the server
    // answers are put on top of it. A failed table load ends this method at once, and gtest then
    // skips the test body but still calls TearDown.
    void SetUp() override {
        RunScenarioTest::SetUp();
        ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
        PreloadFile("Common_System_Popup");
        // Tutorial 17 counts as seen here, so it does not open over the question-mark stages. The
        // tutorial test at the end replaces this list to make it open.
        State().UserInfo->TutorialList = {{"3"}, {"17"}};
        // Battle and reroll requests are answered with a Fail envelope, so the tests judge what
        // was sent, not what a success would do. The test of a successful reroll delivers its
        // reply by hand.
        Answer(Qorvel::Paths::BattleStart, Envelope("BattleStart", {}, "Fail"));
        Answer(Qorvel::Paths::StageReroll, Envelope("StageReroll", {}, "Fail"));
    }

    // Undoes SetUp in reverse order. Without the reset the tables would live until the fixture's
    // destructor, which runs after the base tear-down. The reset is harmless when the load failed
    // and the pointer is still null.
    void TearDown() override {
        tables.reset();
        RunScenarioTest::TearDown();
    }

    UIManager& Ui() const { return *UIManager::Instance(); }
    // Gives null as long as no chapter page is open, so ShowMap can ask again on every step while
    // the page is still being built.
    ChapterView* Map() const {
        Chapter_Root* page = Ui().Find<Chapter_Root>();
        return page ? page->SelectedChapterInfo() : nullptr;
    }
    // The map of a move-chapter reply at clearCount, shown and settled.
    ChapterView* ShowMap(int clearCount, const std::function<void(ordered_json&)>& edit = {}) {
        // The edit changes the reply before it is delivered, so the map is built from the edited
        // values from the start.
        ordered_json reply = scenario.MoveChapter(clearCount);
        if (edit) {
            edit(reply);
        }
        Deliver("MoveChapter", reply);
        // Waits at most 200 steps for the group's alpha to reach exactly 1, then runs 30 more so
        // that what starts with the fade can settle. Nodes read earlier could still be in the
        // middle of their opening.
        for (int i = 0; i < 200; ++i) {
            ChapterView* map = Map();
            if (map && map->Group() && map->Group()->Alpha() == 1.0f) {
                Run(30);
                return map;
            }
            Run(1);
        }
        // ADD_FAILURE does not stop the test, so the caller has to check for null before it uses
        // the map.
        ADD_FAILURE() << "the map did not show";
        return nullptr;
    }
    // Returns a copy of the stage from the held run, so a test can hand it to Setup without
    // touching that run. The id must be at least 1, since 0 would turn into a huge index.
    Qorvel::UserStage StageOf(int id) const {
        return HeldRun()->ChapterInfo->StageList[static_cast<std::size_t>(id - 1)];
    }
    // Gives an empty string when there is no toast or it has no text field, so a missing toast
    // shows up as a failed comparison and not as a crash.
    std::string ToastText() const {
        MessageBoxToast* toast = Ui().FindOverlay<MessageBoxToast>();
        return toast && toast->textMessage ? toast->textMessage->GetText() : std::string{};
    }

    std::unique_ptr<testsupport::TableFixture> tables;
};

// ---- the look of a node --------------------------------------------------------------------------------------

struct LookCase {
    // Becomes part of the test's name, so it must differ between the rows of one suite.
    std::string Name;
    int StageId;
    bool Cleared;
    // Id of the stage the node is told is current; it need not match the map's own current stage.
    int Current;
    bool ClearState;
    std::string State;
    // Whether the question-mark cover is expected to be active, which is separate from the slot
    // state: two rows share Slot_QuestionMark_idle and differ here.
    bool Cover;
    bool Reroll;
};

class StageNodeLook : public StageNodeTest, public testing::WithParamInterface<LookCase> {};

TEST_P(StageNodeLook, FollowsTheStateTable) {
    const LookCase& c = GetParam();
    ChapterView* map = ShowMap(3);
    ASSERT_NE(map, nullptr);
    SingleModeStageItem* node = map->Node(c.StageId - 1);
    ASSERT_NE(node, nullptr);
    // Overrides what the map gave this node, so one map with 3 stages cleared serves all the rows.
    // The pair holds the stage's id and its list index, for example 9 and 8.
    node->Setup(StageOf(c.StageId), c.Cleared, c.Current, {c.StageId, c.StageId - 1}, c.ClearState);
    EXPECT_EQ(node->State(), c.State);
    EXPECT_EQ(node->_goQuestionMark->ActiveSelf(), c.Cover);
    EXPECT_EQ(node->_goRerollButton->ActiveSelf(), c.Reroll);
    // Stage 10 is the boss in these rows, and its slot is drawn 1.4 times as large as the others.
    const bool boss = c.StageId == 10;
    EXPECT_FLOAT_EQ(node->Slot()->GetComponent<engine::Transform>()->LocalScale().x, boss ? 1.4f : 1.0f);
}

// The rows fix which input wins. Cleared beats current: stage 4, cleared and current, is
// Slot_Clear_Safe. With the clear state on and stage 4 current, stage 3 still looks selected while
// stage 2 is already drawn as cleared, and stage 4 itself waits in its unselected look. A question
// mark is covered while it lies ahead, loses the cover once it is current, and offers the reroll
// only when it is current outside the clear state.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageNodeLook,
    testing::Values(LookCase{"BossCleared", 10, true, 10, false, "Slot_Boss_Clear_Safe", false, false},
                    LookCase{"BossCurrent", 10, false, 10, false, "Slot_Boss_Select_idle", false, false},
                    LookCase{"BossAhead", 10, false, 4, false, "Slot_Boss_Safe", false, false},
                    LookCase{"ClearedJustNow", 3, true, 4, true, "Slot_Select_idle", false, false},
                    LookCase{"ClearedBefore", 2, true, 4, true, "Slot_Clear_Safe", false, false},
                    LookCase{"ClearedNoClearState", 3, true, 4, false, "Slot_Clear_Safe", false, false},
                    LookCase{"QuestionAhead", 9, false, 4, false, "Slot_QuestionMark_idle", true, false},
                    LookCase{"NormalAhead", 5, false, 4, false, "Slot_Normal_Safe", false, false},
                    LookCase{"CurrentCleared", 4, true, 4, false, "Slot_Clear_Safe", false, false},
                    LookCase{"CurrentDuringClear", 4, false, 4, true, "Slot_Normal_Safe", false, false},
                    LookCase{"CurrentQuestionDuringClear", 9, false, 9, true, "Slot_QuestionMark_idle", false, false},
                    LookCase{"CurrentQuestion", 9, false, 9, false, "Slot_Select_idle", false, true},
                    LookCase{"CurrentNormal", 4, false, 4, false, "Slot_Select_idle", false, false}),
    [](const auto& info) { return testsupport::ParamName(info.param.Name); });

struct EliteCase {
    std::string Name;
    // Second number of the pair passed to Setup. It decides the side of the label: 6 puts it on
    // top, 5 and 0 put it below.
    int Index;
    int Current;
    bool Question;
    bool Shown;
    bool Top;
};

class StageNodeElite : public StageNodeTest, public testing::WithParamInterface<EliteCase> {};

TEST_P(StageNodeElite, LabelsTheEliteAboveOrBelow) {
    const EliteCase& c = GetParam();
    ChapterView* map = ShowMap(3, [&](ordered_json& reply) {
        if (c.Question) {
            // Listing stage 5 as a random block makes it a question mark, and its elite must then
            // stay unnamed. Stage 9 stays in the list as well.
            reply["ChapterInfo"]["RandomBlockList"] = ordered_json::array({5, 9});
        }
    });
    ASSERT_NE(map, nullptr);
    SingleModeStageItem* node = map->Node(4);
    node->Setup(StageOf(5), false, c.Current, {5, c.Index}, false);
    ChapterStageListElite* elite = node->_goElitMonster;
    ASSERT_NE(elite, nullptr);
    EXPECT_EQ(elite->Owner()->ActiveSelf(), c.Shown);
    // The label's placements are this node's own, so the one it hides is not drawn as an empty bar.
    ASSERT_EQ(elite->_goTop, elite->Owner()->Find("Top"));
    ASSERT_EQ(elite->_goBottom, elite->Owner()->Find("Bottom"));
    ASSERT_EQ(elite->_textTop, elite->Owner()->Find("Top/Name")->GetComponent<engine::Text>());
    if (c.Shown) {
        EXPECT_EQ(elite->IsTop(), c.Top);
        EXPECT_EQ(elite->_goTop->ActiveSelf(), c.Top);
        EXPECT_EQ(elite->_goBottom->ActiveSelf(), !c.Top);
        // The expected name is looked up from the scenario's elite through the tables, so the test
        // does not depend on the wording of the string.
        const Qorvel::MonsterData* monster = util::GetMonster(scenario.EliteMonster);
        ASSERT_NE(monster, nullptr);
        ASSERT_NE(elite->MonsterText(), nullptr);
        EXPECT_EQ(elite->MonsterText()->GetText(), StringHelper::GetString(monster->Name));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StageNodeElite,
                         testing::Values(EliteCase{"Anchor6OnTop", 6, 4, false, true, true},
                                         EliteCase{"Anchor5Below", 5, 4, false, true, false},
                                         EliteCase{"Anchor0Below", 0, 4, false, true, false},
                                         EliteCase{"CurrentHasNone", 6, 5, false, false, false},
                                         EliteCase{"QuestionMarkHasNone", 6, 4, true, false, false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// With 3 stages cleared, node 3 is the current one, and its thumbnail has to show the player as
// active, neither retired nor finished.
TEST_F(StageNodeTest, NodeShowsThePlayersOwnFace) {
    ChapterView* map = ShowMap(3);
    ASSERT_NE(map, nullptr);
    MultiModePlayerThumbnail* face = map->Node(3)->_thumb;
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Nickname(), "tester");
    EXPECT_TRUE(face->IsMe());
    EXPECT_FALSE(face->IsRetire());
    EXPECT_FALSE(face->IsClear());
    // A search from the back that starts at position 0 can only match at the very beginning, so a
    // result of 0 means the sprite name starts with C_.
    EXPECT_EQ(face->Face()->GetSprite().Name.rfind("C_", 0), 0u);
    EXPECT_NE(face->Face()->GetSprite().Name.find("_Face"), std::string::npos);
}

// ---- entering ----------------------------------------------------------------------------------------------------

struct EnterCase {
    std::string Name;
    int StageId;
    // Tells whether the station's popup is open. It is a function because each station has its own
    // popup type, while the test body stays the same.
    std::function<bool(UIManager&)> Opened;
};

class StageNodeEnterStation : public StageNodeTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(StageNodeEnterStation, RaisesTheLockBeforeTheOutClipAndTheStationLowersIt) {
    const EnterCase& c = GetParam();
    ChapterView* map = ShowMap(c.StageId - 1);
    ASSERT_NE(map, nullptr);
    SingleModeStageItem* node = map->Node(c.StageId - 1);
    ASSERT_TRUE(node->IsCurrent());
    node->OnClickStageStart();
    EXPECT_NE(Ui().FindOverlay<CommonLockPopup>(), nullptr);
    EXPECT_TRUE(map->_animation->IsPlaying("Chapter_Stage_out"));
    // Checked right after the click, with no step run in between: the lock and the out clip come
    // first, and the station may open only later.
    EXPECT_FALSE(c.Opened(Ui()));
    // Stops as soon as the popup appears, within 60 steps. The two steps that follow leave the
    // station time to lower the lock.
    for (int i = 0; i < 60 && !c.Opened(Ui()); ++i) {
        Run(1);
    }
    EXPECT_TRUE(c.Opened(Ui()));
    Run(2);
    EXPECT_EQ(Ui().FindOverlay<CommonLockPopup>(), nullptr);
    EXPECT_EQ(server.Count(Qorvel::Paths::BattleStart), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageNodeEnterStation,
    testing::Values(EnterCase{"Shelter", 6, [](UIManager& ui) { return ui.Find<RestPopup>() != nullptr; }},
                    EnterCase{"Event", 4, [](UIManager& ui) { return ui.Find<EventPopup>() != nullptr; }},
                    EnterCase{"Cook", 8, [](UIManager& ui) { return ui.Find<CookPopup>() != nullptr; }}),
    [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(StageNodeTest, EnteringABattleLowersTheLockAndSendsOnceForADoubleTap) {
    ChapterView* map = ShowMap(1);
    ASSERT_NE(map, nullptr);
    SingleModeStageItem* node = map->Node(1);
    node->OnClickStageStart();
    node->OnClickStageStart();
    EXPECT_EQ(node->_animator->GetLayerWeight(1), 1.0f);
    // No step has run since the taps, so the layer may not have entered its clip yet, and an empty
    // or idle state is accepted too. What this rules out is Button_Fail, the answer to a refused
    // tap.
    EXPECT_TRUE(node->_animator->GetCurrentAnimatorStateInfo(1).IsName("Button_Success") ||
                node->_animator->GetCurrentAnimatorStateInfo(1).Name.empty() ||
                node->_animator->GetCurrentAnimatorStateInfo(1).IsName("Button_Idle"));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::BattleStart) >= 1; }));
    EXPECT_EQ(Ui().FindOverlay<CommonLockPopup>(), nullptr);
    // The wait above ends at the first request. These extra frames give a second one, caused by
    // the double tap, time to arrive before the count must be exactly 1.
    PumpFrames(30);
    ASSERT_EQ(server.Count(Qorvel::Paths::BattleStart), 1);
    const auto body = server.Requests(Qorvel::Paths::BattleStart)[0].Json;
    EXPECT_EQ(body["StageID"], 2);
    EXPECT_EQ(body["ChapterID"], scenario.ChapterId);
}

TEST_F(StageNodeTest, TappingANodeThatIsNotCurrentOnlyPlaysTheFailFeedback) {
    ChapterView* map = ShowMap(1);
    ASSERT_NE(map, nullptr);
    // With 1 stage cleared, stage 2 is current, so node 4, which is stage 5, must refuse the tap.
    SingleModeStageItem* node = map->Node(4);
    node->OnClickStageStart();
    Run(1);
    EXPECT_TRUE(node->_animator->GetCurrentAnimatorStateInfo(1).IsName("Button_Fail"));
    EXPECT_EQ(Ui().FindOverlay<CommonLockPopup>(), nullptr);
    // A request or popup that came late would be missed without these frames.
    PumpFrames(30);
    EXPECT_EQ(server.Count(Qorvel::Paths::BattleStart), 0);
    EXPECT_EQ(Ui().Find<EventPopup>(), nullptr);
}

// ---- reroll -----------------------------------------------------------------------------------------------------

TEST_F(StageNodeTest, NoRerollsLeftShowsZeroOfTheTotalInGreyAndOnlyAToast) {
    // The count of 0 shows as 0/3, since only the left number follows the reply. The click must
    // end in the toast before any price is asked.
    ChapterView* map = ShowMap(8, [](ordered_json& reply) { reply["RandomBlockChangeCount"] = 0; });
    ASSERT_NE(map, nullptr);
    SingleModeStageItem* node = map->Node(8);
    ASSERT_TRUE(node->IsCurrent());
    EXPECT_EQ(node->_textRerollCount->GetText(), "0/3");
    ASSERT_NE(node->_imgReroll->GetMaterial(), nullptr);
    EXPECT_TRUE(node->_imgReroll->GetMaterial()->Greyscale());
    node->OnClickStageReroll();
    EXPECT_EQ(ToastText(), MessageBoxSources::GetString("토스트_믈음표블록리롤횟수없음"));
    EXPECT_EQ(Ui().FindPopup<CommonConsumeBadgePopup>(), nullptr);
}

struct PriceCase {
    std::string Name;
    int Badges;
    bool Sent;
};

// Runs the two sides of the price limit of 30: 29 badges are refused and exactly 30 are enough.
class StageNodeRerollPrice : public StageNodeTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(StageNodeRerollPrice, ChecksTheBadgesAtOk) {
    const PriceCase& c = GetParam();
    ChapterView* map = ShowMap(8, [&](ordered_json& reply) { reply["IngameBadge"] = c.Badges; });
    ASSERT_NE(map, nullptr);
    SingleModeStageItem* node = map->Node(8);
    EXPECT_EQ(node->_textRerollCount->GetText(), "3/3");
    EXPECT_EQ(node->_imgReroll->GetMaterial(), nullptr);
    node->OnClickStageReroll();
    // The popup opens in both rows, even with too few badges, because the balance is checked only
    // when OK is pressed. OK closes it in both rows too.
    CommonConsumeBadgePopup* popup = Ui().FindPopup<CommonConsumeBadgePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Price(), 30);
    EXPECT_EQ(popup->textPrice->GetText(), "30");
    EXPECT_EQ(popup->textMessage->GetText(), StringHelper::GetString("구매팝업_인게임_리롤_뱃지소모"));
    popup->Click_OK();
    EXPECT_EQ(Ui().FindPopup<CommonConsumeBadgePopup>(), nullptr);
    if (c.Sent) {
        ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::StageReroll) == 1; }));
        // The request carries the stage id 9, not the node index 8. Its key is spelled StageId,
        // while the battle request uses StageID, and JSON keys are case-sensitive.
        EXPECT_EQ(server.Requests(Qorvel::Paths::StageReroll)[0].Json["StageId"], 9);
    } else {
        EXPECT_EQ(ToastText(), MessageBoxSources::GetString("토스트_믈음표블록뱃지부족"));
        PumpFrames(30);
        EXPECT_EQ(server.Count(Qorvel::Paths::StageReroll), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StageNodeRerollPrice,
                         testing::Values(PriceCase{"Badges29", 29, false}, PriceCase{"Badges30", 30, true}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(StageNodeTest, BadgePopupTitleIsShownAsWrittenAndCancelRunsItsCallback) {
    ChapterView* map = ShowMap(3);
    ASSERT_NE(map, nullptr);
    CommonConsumeBadgePopup* popup = Ui().PushPopup<CommonConsumeBadgePopup>();
    ASSERT_NE(popup, nullptr);
    const std::string before = popup->titleMessage->GetText();
    popup->Setup(
        "구매팝업_인게임_리롤_뱃지소모", 5, "", [] {}, nullptr);
    EXPECT_EQ(popup->titleMessage->GetText(), before);
    int cancelled = 0;
    popup->Setup(
        "구매팝업_인게임_리롤_뱃지소모", 5, "토스트_믈음표블록뱃지부족", [] {}, [&] { ++cancelled; });
    // The title is shown exactly as passed, although it looks like a string key. The message, in
    // contrast, goes through the string table, as the price test shows.
    EXPECT_EQ(popup->titleMessage->GetText(), "토스트_믈음표블록뱃지부족");
    popup->Click_Cancel();
    // The second click must not run the callback again.
    popup->Click_Cancel();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Ui().FindPopup<CommonConsumeBadgePopup>(), nullptr);
}

TEST_F(StageNodeTest, WithoutARerollPriceNoRerollIsOffered) {
    // Rerolls and their count are left as they were, so the missing option entry is the only
    // reason why no popup opens. The click leaves a warning in the log and sends nothing.
    ChapterView* map = ShowMap(8, [](ordered_json& reply) { reply["ChapterOptionInfo"].erase("23"); });
    ASSERT_NE(map, nullptr);
    map->Node(8)->OnClickStageReroll();
    EXPECT_EQ(Ui().FindPopup<CommonConsumeBadgePopup>(), nullptr);
    EXPECT_TRUE(log.HasWarning("no reroll price"));
    PumpFrames(20);
    EXPECT_EQ(server.Count(Qorvel::Paths::StageReroll), 0);
}

TEST_F(StageNodeTest, RerollReplyRedrawsTheNodeAndPlaysItsRoulette) {
    ChapterView* map = ShowMap(8);
    ASSERT_NE(map, nullptr);
    SingleModeStageItem* node = map->Node(8);
    ordered_json rolled = {{"Id", 9}, {"Type", "일반전투"}, {"Monsters", {{"1", scenario.NormalMonster}}}};
    // Delivered directly, without a click, so the Fail answer from SetUp plays no part. The rolled
    // stage has id 9 and thus replaces the one at node 8.
    Deliver("StageReroll", {{"userStage", rolled}, {"RandomBlockChangeCount", 2}, {"RemainBadge", 90}});
    EXPECT_EQ(node->Stage().Type, Qorvel::StageType::EnemyNormal);
    // While the roulette plays, neither the stage nor another reroll can be chosen. The new type
    // and the count of 2/3 are in place at once, before the animation ends.
    EXPECT_EQ(node->State(), "Slot_Select_Roulette");
    EXPECT_FALSE(node->_goRerollButton->ActiveSelf());
    EXPECT_FALSE(node->_buttonSelect->Interactable());
    EXPECT_EQ(node->_textRerollCount->GetText(), "2/3");
    // The map's own list has to change along with the node, or the two would disagree about stage
    // 9.
    EXPECT_EQ(map->StageList()[8].Type, Qorvel::StageType::EnemyNormal);
    // Waits up to 120 steps for the button to come back, which marks the end of the roulette. The
    // reroll button must return with it, as 2 rerolls are left.
    for (int i = 0; i < 120 && !node->_buttonSelect->Interactable(); ++i) {
        Run(1);
    }
    EXPECT_TRUE(node->_buttonSelect->Interactable());
    EXPECT_TRUE(node->_goRerollButton->ActiveSelf());
    EXPECT_EQ(node->State(), "Slot_Select");
}

// An id that matches no node must leave the current node in its idle state and log one error, not
// one for each node looked at.
TEST_F(StageNodeTest, RerollOfAStageNotOnTheMapRedrawsNothingAndLogsOnce) {
    ChapterView* map = ShowMap(8);
    ASSERT_NE(map, nullptr);
    Qorvel::UserStage stranger;
    stranger.Id = 99;
    map->RerollUserStage(stranger);
    EXPECT_EQ(log.CountErrors("Not Exist UserStage : 99"), 1);
    EXPECT_EQ(map->Node(8)->State(), "Slot_Select_idle");
}

TEST_F(StageNodeTest, QuestionStageTutorialOpensOnceOnTheCurrentQuestionMark) {
    // Has to be set before the map is shown, since showing the current question mark is what opens
    // the tutorial.
    State().UserInfo->TutorialList = {{"3"}};
    ChapterView* map = ShowMap(8);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(Ui().FindTutorial<Tutorial_17_Question_Stage>(), nullptr);
    // Sets up the same current question mark a second time, which must not open another tutorial.
    map->Node(8)->Setup(StageOf(9), false, 9, {9, 8}, false);
    engine::SceneObject* stack = Ui().FindTutorial<Tutorial_17_Question_Stage>()->Owner()->Parent();
    int open = 0;
    // Counts the tutorials under the common parent and leaves out those already marked to be
    // hidden, so a copy on its way out does not count as open.
    for (Tutorial_17_Question_Stage* t : stack->GetComponentsInChildren<Tutorial_17_Question_Stage>(false)) {
        open += t->WillBeHide ? 0 : 1;
    }
    EXPECT_EQ(open, 1);
}

} // namespace
