/*
 * Feeds server replies to the client's run handlers and checks what they change in the held run,
 * the player's profile and the open views. Before each test the fixture holds a run with three
 * cleared stages; a test opens the views or the battle controller it needs, delivers a reply and
 * reads the result. That order matters, because the handlers act on what they find open at that
 * moment. Run ends go to a battle controller when one exists and open a result popup otherwise.
 * The last tests call the handlers that return a task and run it to its end, as these load a
 * scene.
 */
#include "RunScenario.h"

#include "game/battle/Battle2.h"
#include "game/battle/Ingame_Root.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/InstanceBuffItem_Hud.h"
#include "game/cards/RunOptionPopups.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/run/LobbyChapterTitle.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/RunResultPopups.h"
#include "game/run/SingleMode_Root.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationLeave.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using Define::UserState;

// Calls `Hidden` when its object goes from shown to hidden.
class HideProbe : public engine::Component {
public:
    // May be empty, in which case hiding does nothing. Whoever sets it to a function that refers
    // to locals has to clear it before they go out of scope.
    std::function<void()> Hidden;

protected:
    void OnDisable() override {
        if (Hidden) {
            Hidden();
        }
    }
};

// Base of the tests in this file: a held run, helpers that open the views and the battle a handler
// may meet, and the removal of that battle afterwards.
class StageFlowTest : public runtest::RunScenarioTest {
protected:
    void SetUp() override {
        RunScenarioTest::SetUp();
        // Three stages cleared is the starting point for the counts below: a reply with four is
        // one more clear.
        HoldRun(3);
    }

    void TearDown() override {
        if (battleObject) {
            // Destroyed at once and ahead of the base class, so the controller does not outlive
            // the world it was made in or reach the next test. Tests without a battle skip this.
            engine::Object::DestroyImmediate(battleObject.Get());
        }
        RunScenarioTest::TearDown();
    }

    // The run's top bar on the HUD, set up from the held run.
    Hud_Battle* OpenBar() {
        Hud_Battle* bar = Ui().PushHud<Hud_Battle>();
        EXPECT_NE(bar, nullptr);
        if (bar) {
            bar->Setup();
        }
        return bar;
    }
    // A clock running on the bar, as a race's bar runs one: a run's end stops it.
    static void RunBarClock(Hud_Battle& bar) {
        // The wait is far longer than a test runs, so when the clock is found stopped, something
        // stopped it.
        bar._timerRoutine = bar.StartRoutine([]() -> engine::Routine { co_await engine::WaitSeconds(1000); }());
        ASSERT_TRUE(bar._timerRoutine.IsRunning());
    }
    // A battle controller that exists, without its page or event loop: what it is handed stays for the test.
    Battle2* OpenBattle() {
        // Kept in the fixture so TearDown can remove it. Its mere existence already changes where
        // a run's end goes, so a test opens it before delivering the reply.
        battleObject = engine::SceneObject::Create("Battle");
        return battleObject->AddComponent<Battle2>();
    }
    // Names the queued events in order, so one comparison checks their kinds, their number and
    // their sequence.
    static std::vector<std::string> QueuedKinds(const Battle2& battle) {
        std::vector<std::string> kinds;
        for (const auto& event : battle.QueuedEvents()) {
            kinds.emplace_back(Battle2::EventKind(event->Id));
        }
        return kinds;
    }
    // A held snack of the scenario's kind and its reply form.
    Qorvel::UserInstanceBuffInfo SnackOf(int index, int turns) const {
        // The index ties the two forms together: a notice for index 3 means the held snack with
        // index 3, whatever its kind.
        Qorvel::UserInstanceBuffInfo snack;
        snack.index = index;
        snack.InstanceBuffId = scenario.SnackId;
        snack.RemainTurnCount = turns;
        return snack;
    }
    ordered_json Snack(int index, int turns) const {
        return {{"index", index}, {"InstanceBuffId", scenario.SnackId}, {"RemainTurnCount", turns}};
    }
    // The turns the bar's first snack slot shows, or -1 without one.
    static int SlotTurns(const Hud_Battle& bar) {
        // The -1 covers both a bar without slots and a slot without a snack. It cannot be mistaken
        // for a snack with 0 turns left.
        const std::vector<InstanceBuffItem_Hud*> items = bar.InstanceBuffItems();
        return items.empty() || !items.front()->UserInstanceBuff() ? -1
                                                                   : items.front()->UserInstanceBuff()->RemainTurnCount;
    }
    // The in-run options popup, open.
    CommonOptionPopup* OpenOptions() {
        // The popup has to be registered and its file loaded before the push, which otherwise has
        // nothing to create it from.
        RegisterRunOptionPopups();
        PreloadFile("Common_Option_Popup");
        CommonOptionPopup* options = Ui().PushPopup<CommonOptionPopup>();
        EXPECT_NE(options, nullptr);
        return options;
    }

    // Follows the instance pointer without a check, so it can be used only while the world from
    // SetUp stands.
    UIManager& Ui() const { return *UIManager::Instance(); }
    RestPopup* OpenRest() {
        RestPopup* rest = Ui().Push<RestPopup>();
        EXPECT_NE(rest, nullptr);
        if (rest) {
            // Positions count from 0, so this is the map's sixth node.
            rest->Setup(HeldRun()->ChapterInfo->StageList[5], HeldRun()->UserDeckList);
        }
        return rest;
    }

    // Empty until OpenBattle is called.
    engine::Ref<engine::SceneObject> battleObject;
};

// ---- ClearStageOutgame ----------------------------------------------------------------------------------------

struct GrowthCase {
    // What the reply lists as cleared, to be read against the three stages already held, and
    // whether the page should play the clear.
    std::string name;
    int replyCleared;
    bool isClearState;
};

class StageLeaveGrowth : public StageFlowTest, public testing::WithParamInterface<GrowthCase> {};

TEST_P(StageLeaveGrowth, SetsTheChapterPageUpWithTheClearAnimationOnlyForOneMoreClear) {
    const GrowthCase& c = GetParam();
    ordered_json reply = scenario.ClearStageOutgame(3);
    ordered_json cleared = ordered_json::array();
    // Lists the stages 1 to n. The list is a full one and not an addition, so n = 4 means one new
    // clear and n = 3 none.
    for (int id = 1; id <= c.replyCleared; ++id) {
        cleared.push_back(id);
    }
    reply["ClearStageIdList"] = cleared;
    Deliver("ClearStageOutgame", reply);
    // The test opened no page: the handler has to put it up itself.
    Chapter_Root* page = Ui().Find<Chapter_Root>();
    ASSERT_NE(page, nullptr);
    // Only a growth of exactly one plays the animation: 3 to 4 does, while a repeated 3 and a jump
    // to 5 set the page up without it.
    EXPECT_EQ(page->IsClearState(), c.isClearState);
    // The list is taken over in each case, also where no animation plays.
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), static_cast<std::size_t>(c.replyCleared));
}

INSTANTIATE_TEST_SUITE_P(Cases, StageLeaveGrowth,
                         testing::Values(GrowthCase{"PlusOne", 4, true}, GrowthCase{"PlusZero", 3, false},
                                         GrowthCase{"PlusTwo", 5, false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(StageFlowTest, StageLeaveWritesTheNextStageResetsThePerStageFieldsAndDropsTheAdvertFlag) {
    Qorvel::InGameInfo& run = *HeldRun();
    // Each field that has to be reset starts with a value other than its empty one, so a field the
    // reset misses keeps that value and fails below.
    run.RewCardList = {"C1_HEAL", "C1_RALLY"};
    run.ReceiveRewCard = true;
    run.RewBadge = 20;
    run.ReceiveRewBadge = true;
    run.RewInstanceBuffId = scenario.SnackId;
    run.ReceiveRewInstanceBuff = true;
    run.FoodGachaCount = 2;
    run.UseRestingPlace = true;
    run.ShowAd = true;
    run.ShopCardList.resize(3);
    // The counterpart to the fields above: it is set as well, but has to survive the leave.
    run.RestAreaRemoveCookCount = 1;
    ordered_json reply = scenario.ClearStageOutgame(3);
    // One card against the three held. The list must end with 1 entry; if the reply were appended
    // it would have 4.
    reply["ShopList"] = ordered_json::array({{{"CardId", "C1_HEAL"}}});
    reply["selectEventButtonIndex"] = 1;
    reply["finishEvent"] = {true, false};
    Deliver("ClearStageOutgame", reply);

    EXPECT_EQ(run.ChapterInfo->ClearList, (std::vector<int>{1, 2, 3, 4}));
    // The stage to go to next is taken from the reply, together with the longer clear list.
    EXPECT_EQ(run.ChapterInfo->CurrentStageID, 5);
    EXPECT_EQ(run.ShopCardList.size(), 1u);
    EXPECT_TRUE(run.RewCardList.empty());
    EXPECT_FALSE(run.ReceiveRewCard);
    EXPECT_EQ(run.RewBadge, 0);
    EXPECT_FALSE(run.ReceiveRewBadge);
    EXPECT_FALSE(run.RewInstanceBuffId.has_value());
    EXPECT_FALSE(run.ReceiveRewInstanceBuff);
    EXPECT_EQ(run.FoodGachaCount, 0);
    EXPECT_FALSE(run.UseRestingPlace);
    EXPECT_FALSE(run.ShowAd) << "the reply's ShowAd is not taken";
    EXPECT_EQ(run.selectEventButtonIndex, 1);
    EXPECT_EQ(run.finishEvent, (std::vector<bool>{true, false}));
    EXPECT_EQ(run.StageClearSecs, (std::map<int, int>{{1, 3}, {4, 400}}));
    EXPECT_EQ(run.StartPointAdBadge, 1);
    EXPECT_EQ(run.VendingMachineFreeCookCount, 2);
    EXPECT_EQ(run.RestAreaRecoveryHpCount, 1);
    EXPECT_EQ(run.EventSkipCount, 1);
    EXPECT_EQ(run.RestartAdCount, 1);
    EXPECT_EQ(run.RestAreaRemoveCookCount, 1) << "not a per-stage field";
}

TEST_F(StageFlowTest, StageLeaveRefreshesTheRestPlaceBeforeClosingItAndClosesTheOtherStations) {
    // The place is opened as already used, so the change to available can be seen at all.
    HeldRun()->UseRestingPlace = true;
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(rest->ShowsUsed());
    EventPopup* event = Ui().Push<EventPopup>();
    ASSERT_NE(event, nullptr);
    CookPopup* cook = Ui().Push<CookPopup>();
    ASSERT_NE(cook, nullptr);
    std::vector<std::string> closing;
    // The reward list is reached through a seam, so a recorder can take its place and show that it
    // was closed once.
    RunSeams::Current().CloseStageRewardList = [&] { closing.push_back("rewards"); };
    Deliver("ClearStageOutgame", scenario.ClearStageOutgame(3));
    // Refreshed after the per-stage reset, before the close: the closed view shows the place available again.
    EXPECT_TRUE(rest->ShowsAvailable());
    EXPECT_FALSE(rest->ShowsUsed());
    EXPECT_EQ(Ui().Find<RestPopup>(), nullptr);
    EXPECT_EQ(Ui().Find<EventPopup>(), nullptr);
    EXPECT_EQ(Ui().Find<CookPopup>(), nullptr);
    EXPECT_EQ(closing, std::vector<std::string>{"rewards"});
    EXPECT_NE(Ui().Find<Chapter_Root>(), nullptr);
}

TEST_F(StageFlowTest, StageLeaveMakesAHiddenChapterPageActiveAgain) {
    Chapter_Root* page = Ui().Push<Chapter_Root>();
    ASSERT_NE(page, nullptr);
    // The page stays on the UI stack and is merely switched off. The handler has to find and show
    // this one; a second page would fail the pointer comparison below.
    page->Owner()->SetActive(false);
    Deliver("ClearStageOutgame", scenario.ClearStageOutgame(3));
    EXPECT_EQ(Ui().Find<Chapter_Root>(), page);
    EXPECT_TRUE(page->Owner()->ActiveSelf());
    EXPECT_TRUE(page->IsClearState());
    ASSERT_NE(page->SelectedChapterInfo(), nullptr) << "the page is set up with the run's map";
    EXPECT_TRUE(page->SelectedChapterInfo()->IsClearState()) << "which plays the clear";
}

TEST_F(StageFlowTest, StageLeaveInAFriendlyGameWritesAndClosesButOpensNoChapterView) {
    // A game type without a chapter page of its own. The choice of the page comes after the run is
    // written and the stations are closed, so those two steps still happen and the error concerns
    // the page alone.
    HeldRun()->GameType = Define::GameType::Friendly;
    ASSERT_NE(OpenRest(), nullptr);
    Deliver("ClearStageOutgame", scenario.ClearStageOutgame(3));
    EXPECT_TRUE(log.HasError("Wrong State"));
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 4u);
    EXPECT_EQ(Ui().Find<RestPopup>(), nullptr);
    EXPECT_EQ(Ui().Find<Chapter_Root>(), nullptr);
    EXPECT_EQ(Ui().Find<MultiModeChapter>(), nullptr);
}

TEST_F(StageFlowTest, StageLeaveOfARaceSetsTheRacePageUp) {
    HeldRun()->GameType = Define::GameType::Multi;
    Deliver("ClearStageOutgame", scenario.ClearStageOutgame(3));
    MultiModeChapter* page = Ui().Find<MultiModeChapter>();
    ASSERT_NE(page, nullptr);
    // The rule of exactly one more clear holds for a race as well: 3 held, 4 in the reply.
    EXPECT_TRUE(page->IsClearState());
    EXPECT_EQ(Ui().Find<Chapter_Root>(), nullptr);
}

// The station's leave control is disabled when it sends; a refusal makes it work again, and nothing is resent.
TEST_F(StageFlowTest, RefusedStageLeaveReArmsTheStationsLeaveControl) {
    HeldRun()->UseRestingPlace = true; // the leave control shows once the visit's choice is used
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    // The one-time refusal is met by the first request, the accepting answer by the second.
    AnswerOnce(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", ordered_json::object(), "Fail"));
    Answer(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", scenario.ClearStageOutgame(3)));
    rest->_leave->_btnLeave->Press();
    // Checked before any frame runs, so the press itself disables the control and no reply is
    // needed for it.
    EXPECT_FALSE(rest->_leave->_btnLeave->Interactable());
    rest->_leave->_btnLeave->Press(); // ignored while the request is out
    // The count tells just that the request reached the server. The idle queue tells that the
    // refusal has been handled too, which is what makes the control work again.
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 1 && QueueIdle(); }));
    EXPECT_TRUE(rest->_leave->_btnLeave->Interactable());
    EXPECT_FALSE(rest->_leave->IsLeaveSent());
    EXPECT_EQ(Ui().Find<RestPopup>(), rest) << "the station stays open";
    // A refused leave writes nothing: the run still has its three clears.
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 3u);
    // Time for a resend to show itself, if the refusal had caused one.
    PumpFrames(10);
    EXPECT_EQ(server.Count(Qorvel::Paths::ClearStageOutgame), 1) << "nothing is sent by the refusal";

    rest->_leave->_btnLeave->Press();
    ASSERT_TRUE(Pump([&] { return Ui().Find<RestPopup>() == nullptr && QueueIdle(); }));
    // Three presses, two requests: the one made while the control was disabled sent nothing.
    EXPECT_EQ(server.Count(Qorvel::Paths::ClearStageOutgame), 2);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 4u);
}

// ---- StageReroll ----------------------------------------------------------------------------------------------

TEST_F(StageFlowTest, RerollReplacesTheNodeAtItsPositionAndRedrawsTheOpenMaps) {
    Chapter_Root* page = Ui().Push<Chapter_Root>();
    ASSERT_NE(page, nullptr);
    page->Setup(false);
    // The map is built over some frames, so the test waits for the node it is about to replace.
    ASSERT_TRUE(Pump([&] { return page->SelectedChapterInfo() && page->SelectedChapterInfo()->Node(8); }));
    ChapterView* map = page->SelectedChapterInfo();
    Hud_Battle* bar = Ui().FindHud<Hud_Battle>();
    ASSERT_NE(bar, nullptr) << "the chapter page puts the bar up";
    // A second map is opened over the first. A handler that redrew the top page alone would leave
    // the other with the old node.
    MultiModeChapter* race = Ui().Push<MultiModeChapter>();
    ASSERT_NE(race, nullptr);
    race->Setup(false);
    // Ids count from 1 and positions from 0, so stage 9 is the node at position 8. The monster's
    // key is text in the reply and a number in the run.
    ordered_json stage = {{"Id", 9}, {"Type", "엘리트전투"}, {"Monsters", {{"2", scenario.EliteMonster}}}};
    Deliver("StageReroll", {{"userStage", stage}, {"RandomBlockChangeCount", 2}, {"RemainBadge", 85}});

    const std::vector<Qorvel::UserStage>& stages = HeldRun()->ChapterInfo->StageList;
    ASSERT_EQ(stages.size(), 10u);
    EXPECT_EQ(stages[8].Id, 9);
    EXPECT_EQ(stages[8].Type, Qorvel::StageType::EnemyElite);
    EXPECT_EQ(stages[8].Monsters.at(2), scenario.EliteMonster);
    // The neighbour keeps its type and the size stays 10, so the node was replaced and not
    // inserted.
    EXPECT_EQ(stages[9].Type, Qorvel::StageType::EnemyBoss);
    EXPECT_EQ(HeldRun()->RandomBlockChangeCount, 2);
    EXPECT_EQ(HeldRun()->IngameBadge, 85);
    EXPECT_EQ(map->StageList()[8].Type, Qorvel::StageType::EnemyElite) << "the open map redrew the node";
    EXPECT_EQ(race->Stages()[8].Type, Qorvel::StageType::EnemyElite);
    // Waited for and not read at once, since the bar's number takes some frames to arrive at its
    // value.
    EXPECT_TRUE(Pump([&] { return bar->TextGold()->GetText() == "85"; }));
}

TEST_F(StageFlowTest, RerollOfAnUnknownStageChangesNoNodeAndWithoutTheBarCallsNoBar) {
    // A copy taken before the reply, to compare the map node by node.
    const std::vector<Qorvel::UserStage> before = HeldRun()->ChapterInfo->StageList;
    // The map has ten stages, so 42 matches none. The counter and the badges in the same reply
    // still have to be taken.
    Deliver("StageReroll", {{"userStage", {{"Id", 42}, {"Type", "쉼터"}}}, {"RandomBlockChangeCount", 1}, {"RemainBadge", 5}});
    EXPECT_TRUE(log.HasWarning("StageReroll: stage 42 is not on the map"));
    ASSERT_EQ(HeldRun()->ChapterInfo->StageList.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(HeldRun()->ChapterInfo->StageList[i].Type, before[i].Type) << i;
    }
    EXPECT_EQ(HeldRun()->RandomBlockChangeCount, 1);
    EXPECT_EQ(HeldRun()->IngameBadge, 5);
    EXPECT_EQ(Ui().FindHud<Hud_Battle>(), nullptr);
}

// ---- RecoveryHP, AddCook, NoticeInstanceBuffActive -------------------------------------------------------------

TEST_F(StageFlowTest, RecoveryAboveTheOldMaximumIsKeptAndShownOnTheBar) {
    Hud_Battle* hud = Ui().PushHud<Hud_Battle>();
    ASSERT_NE(hud, nullptr);
    HeldRun()->CurHP = 90;
    HeldRun()->MaxHP = 100;
    ASSERT_NE(hud->_goEffHeal, nullptr);
    // Switched off first; otherwise an effect that was already showing would pass the check.
    hud->_goEffHeal->SetActive(false);
    // Above the old maximum of 100 but within the new 120. Limiting the health by the old maximum
    // would give 100/120.
    Deliver("RecoveryHP", {{"CurrentHP", 110}, {"MaxHP", 120}});
    EXPECT_EQ(HeldRun()->CurHP, 110);
    EXPECT_EQ(HeldRun()->MaxHP, 120);
    EXPECT_EQ(hud->TextHp()->GetText(), "110/120");
    EXPECT_TRUE(hud->_goEffHeal->ActiveSelf()) << "the heal effect plays";
}

TEST_F(StageFlowTest, AddCookAppendsTheSnackAndResyncsTheBar) {
    Hud_Battle* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    const std::size_t before = HeldRun()->UserInstanceBuffList.size();
    // The bar and the run have to agree before the reply, or the growth by one below would prove
    // nothing.
    ASSERT_EQ(bar->InstanceBuffItems().size(), before);
    Deliver("AddCook", {{"userInstanceBuff", {{"index", 7}, {"InstanceBuffId", scenario.SnackId}}}});
    ASSERT_EQ(HeldRun()->UserInstanceBuffList.size(), before + 1);
    EXPECT_EQ(HeldRun()->UserInstanceBuffList.back().index, 7);
    EXPECT_EQ(bar->InstanceBuffItems().size(), before + 1) << "the bar took the new snack";
}

TEST_F(StageFlowTest, SnackNoticeInABattleIsQueuedThoughTheBarIsOpen) {
    HeldRun()->UserInstanceBuffList = {SnackOf(3, 2)};
    Hud_Battle* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    Battle2* battle = OpenBattle();
    // The profile's state is what makes this a battle for the notice; the next test has the same
    // controller without it.
    SetProfile(UserState::IsBattle);
    Deliver("NoticeInstanceBuffActive", {{"InstanceBuffInfo", Snack(3, 1)}, {"triggerPlayerIndex", 0}});
    ASSERT_EQ(QueuedKinds(*battle), std::vector<std::string>{"NoticeInstanceBuffActive"});
    // The queue holds its events by a common base, so the cast shows that the whole reply was kept
    // with its snack data and not just its name.
    const auto* queued =
        dynamic_cast<const Qorvel::LocalResponse::NoticeInstanceBuffActive*>(battle->QueuedEvents().front().get());
    ASSERT_TRUE(queued && queued->InstanceBuffInfo);
    EXPECT_EQ(queued->InstanceBuffInfo->index, 3);
    EXPECT_EQ(SlotTurns(*bar), 2) << "the bar waits for the battle to play it";
}

TEST_F(StageFlowTest, SnackNoticeOutsideABattleFlashesTheBarSlot) {
    HeldRun()->UserInstanceBuffList = {SnackOf(3, 2)};
    Hud_Battle* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    // A controller exists here too, but the profile is not in a battle. The notice therefore goes
    // straight to the bar, and the slot falls from 2 turns to 1.
    Battle2* battle = OpenBattle();
    Deliver("NoticeInstanceBuffActive", {{"InstanceBuffInfo", Snack(3, 1)}, {"triggerPlayerIndex", 0}});
    EXPECT_EQ(SlotTurns(*bar), 1) << "the slot shows the notice";
    EXPECT_TRUE(battle->QueuedEvents().empty());
    Ui().CloseHud<Hud_Battle>();
    Run(2);
    ASSERT_EQ(Ui().FindHud<Hud_Battle>(), nullptr);
    // With neither a battle nor a bar there is nobody to show the notice. It must not end up in
    // the queue of the controller that happens to exist.
    Deliver("NoticeInstanceBuffActive", {{"InstanceBuffInfo", Snack(3, 0)}, {"triggerPlayerIndex", 0}});
    EXPECT_TRUE(battle->QueuedEvents().empty());
}

// A reply by its name, with a payload that would leave a visible trace if it were applied.
struct NoRunCase {
    std::string name;
    std::string id;
    ordered_json payload;
};

class WithoutARun : public StageFlowTest, public testing::WithParamInterface<NoRunCase> {};

TEST_P(WithoutARun, TheReplyIsIgnored) {
    // Opened while the run is still held, because the bar's setup reads it.
    Hud_Battle* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    Run(70); // the bar's own counts settle first
    const std::string hp = bar->TextHp()->GetText();
    const std::string badge = bar->TextGold()->GetText();
    // Drops the run and leaves the views open, so a handler still finds a bar it could write to.
    State().InGameInfo.reset();
    Deliver(GetParam().id, GetParam().payload);
    // As long as the first wait: a change of the numbers that the reply had started would have
    // reached the texts by then.
    Run(70);
    EXPECT_EQ(HeldRun(), nullptr);
    EXPECT_EQ(bar->TextHp()->GetText(), hp);
    EXPECT_EQ(bar->TextGold()->GetText(), badge);
    EXPECT_EQ(Ui().Find<Chapter_Root>(), nullptr);
    EXPECT_TRUE(log.HasWarning("no run held"));
}

// The values differ from what a fresh bar is likely to show, such as 1 of 2 health.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutARun,
    testing::Values(NoRunCase{"ClearStageOutgame", "ClearStageOutgame", {{"ClearStageIdList", {1, 2, 3, 4}}, {"nextStageID", 5}}},
                    NoRunCase{"StageReroll", "StageReroll", {{"userStage", {{"Id", 2}}}, {"RemainBadge", 1}}},
                    NoRunCase{"RecoveryHP", "RecoveryHP", {{"CurrentHP", 1}, {"MaxHP", 2}}},
                    NoRunCase{"AddCook", "AddCook", {{"userInstanceBuff", {{"index", 1}}}}}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- ClearChapter ---------------------------------------------------------------------------------------------

ordered_json ClearReply(bool cheat) {
    // The flag chooses between a plain return to the selection and a real end with a result. The
    // scores differ from those of GameOverReply, so a result filled from the wrong reply would be
    // noticed.
    return {{"Cheat", cheat},
            {"ScoreInfo", {0, 10, 20, 30, 0, 0, 0, 0, 0, 0, 0}},
            {"UserState", static_cast<int>(UserState::IsLobby)},
            {"MultiplayEndSec", 61}};
}

TEST_F(StageFlowTest, CheatClearRefreshesOnlyTheChapterSelection) {
    // A clock that is not zero, so the 0 at the end comes from the reply.
    engine::Settings::Current().SetInt(SingleTimerKey(), 125);
    // The selection's cards, for a player past the first tutorial and its chapter.
    std::unique_ptr<testsupport::TableFixture> tables;
    ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
    RegisterRunStartViews();
    PreloadFile(SingleMode_Root::CardGroup);
    State().UserInfo->TutorialList.push_back({"1"});
    const auto cards = [](const SingleMode_Root& page) {
        std::vector<int> ids;
        for (const LobbyChapterTitle* card : page.ChapterList()) {
            ids.push_back(card->ChapterCommonInfo().Id);
        }
        return ids;
    };
    SingleMode_Root* selection = Ui().Push<SingleMode_Root>();
    ASSERT_NE(selection, nullptr);
    selection->Setup();
    ASSERT_EQ(cards(*selection), std::vector<int>{1001}) << "the second tutorial chapter";
    // The selection brings up the lobby HUD, which this run scenario does not hold.
    EXPECT_GT(log.CountErrors("Hud_Lobby"), 0);
    Qorvel::ChapterClearInfo cleared;
    cleared.Id = 1001;
    cleared.isClear = true;
    // Written to the profile with no call to Setup. The page still holds the card 1001, so the
    // three new cards can come only from the handler.
    State().UserInfo->ClearChapterList->push_back(cleared);
    Deliver("ClearChapter", ClearReply(true));
    EXPECT_EQ(cards(*selection), (std::vector<int>{101, 301, 401})) << "the open selection is set up again";
    // A cheat clear opens no result, but it resets the clock and returns the player to the lobby
    // state like a real one.
    EXPECT_EQ(Ui().FindPopup<DungeonClearPopup>(), nullptr);
    EXPECT_EQ(StoredClock(), 0);
    EXPECT_EQ(State().UserInfo->State, UserState::IsLobby);
}

TEST_F(StageFlowTest, ClearWithoutABattleClosesTheBarAndTimeOverHidesTheBattlePageAndOpensTheResult) {
    ASSERT_NE(OpenBar(), nullptr);
    ASSERT_NE(Ui().PushPopup<MultiModeTimeOverEffectPopup>(), nullptr);
    // The battle page is open but no controller exists, so the reply is handled here and now and
    // not queued.
    Ingame_Root* battlePage = Ui().Push<Ingame_Root>();
    ASSERT_NE(battlePage, nullptr);
    ASSERT_FALSE(battlePage->_invisibleObj.empty());
    // The probe reacts to going from shown to hidden. On a node that was already hidden it would
    // stay silent and the order could not be checked.
    ASSERT_TRUE(battlePage->_invisibleObj.front()->ActiveInHierarchy());
    std::vector<bool> resultOpenWhenHidden;
    HideProbe* probe = battlePage->_invisibleObj.front()->AddComponent<HideProbe>();
    // Notes at each hide whether the result was already open. One `false` in the end means one
    // hide that came first; an empty list would mean that the node was never hidden.
    probe->Hidden = [&] { resultOpenWhenHidden.push_back(Ui().FindPopup<DungeonClearPopup>() != nullptr); };
    Deliver("ClearChapter", ClearReply(false));
    Run(2);
    // The function refers to locals of this test, and the page may be hidden again while the world
    // is taken down.
    probe->Hidden = nullptr;
    EXPECT_EQ(resultOpenWhenHidden, std::vector<bool>{false}) << "the battle page hides before the result opens";
    EXPECT_EQ(Ui().FindHud<Hud_Battle>(), nullptr) << "the bar closed";
    for (engine::SceneObject* node : battlePage->_invisibleObj) {
        EXPECT_FALSE(node->ActiveSelf()) << node->Name();
    }
    EXPECT_EQ(Ui().FindPopup<MultiModeTimeOverEffectPopup>(), nullptr);
    DungeonClearPopup* result = Ui().FindPopup<DungeonClearPopup>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->Reply().has_value());
    EXPECT_EQ(result->ScoreInfo, (std::vector<int>{0, 10, 20, 30, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StageFlowTest, ClearInABattleGoesToTheBattleQueue) {
    Hud_Battle* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    RunBarClock(*bar);
    // The profile is left in the chapter state: for a run's end the existence of the controller is
    // enough, unlike for the snack notice.
    Battle2* battle = OpenBattle();
    Deliver("ClearChapter", ClearReply(false));
    EXPECT_EQ(QueuedKinds(*battle), std::vector<std::string>{"ClearChapter"});
    EXPECT_EQ(Ui().FindPopup<DungeonClearPopup>(), nullptr);
    ASSERT_EQ(Ui().FindHud<Hud_Battle>(), bar) << "the battle closes the bar when it plays the clear";
    // The clear itself waits in the queue, but the time must not run on until it is played.
    EXPECT_FALSE(bar->_timerRoutine.IsRunning()) << "the bar's clock stops at once";
}

// ---- GameOver -------------------------------------------------------------------------------------------------

ordered_json GameOverReply(bool giveUp) {
    // The flag separates a player who gave up from a lost run, which a battle treats differently.
    // The reply names no user state.
    return {{"GiveUp", giveUp}, {"ScoreInfo", {0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 1}}, {"MultiplayEndSec", 30}};
}

TEST_F(StageFlowTest, GiveUpOutsideABattleClosesOptionsAndEventThenOpensTheResult) {
    ASSERT_NE(OpenBar(), nullptr);
    ASSERT_NE(OpenOptions(), nullptr);
    ASSERT_NE(Ui().Push<EventPopup>(), nullptr);
    Deliver("GameOver", GameOverReply(true));
    Run(2);
    EXPECT_EQ(Ui().FindPopup<CommonOptionPopup>(), nullptr);
    EXPECT_EQ(Ui().FindHud<Hud_Battle>(), nullptr);
    EXPECT_EQ(Ui().Find<EventPopup>(), nullptr);
    GameOverPopup* result = Ui().FindPopup<GameOverPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ScoreInfo, (std::vector<int>{0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 1}));
    // Nothing in the reply says so: the handler sets the lobby state on its own.
    EXPECT_EQ(State().UserInfo->State, UserState::IsLobby);
}

TEST_F(StageFlowTest, GiveUpInABattleHandsTheReplyToTheBattle) {
    ASSERT_NE(OpenBar(), nullptr);
    Battle2* battle = OpenBattle();
    // Stands in for the battle's own work. It would wait far beyond the test, so it ends only if
    // the battle stops it.
    engine::RoutineHandle running =
        battle->StartRoutine([]() -> engine::Routine { co_await engine::WaitSeconds(1000); }());
    Deliver("GameOver", GameOverReply(true));
    EXPECT_FALSE(running.IsRunning()) << "the battle's game over stops its routines";
    // Giving up is carried out at once: it is neither queued as an event nor kept for later, and
    // the result is open when the delivery returns.
    EXPECT_TRUE(battle->QueuedEvents().empty());
    EXPECT_FALSE(battle->PendingGameOver().has_value());
    EXPECT_EQ(Ui().FindAllPopup<GameOverPopup>().size(), 1u) << "the battle pushed the result";
}

TEST_F(StageFlowTest, GameOverInABattleIsKeptForTheBattleAndOpensNothingYet) {
    Hud_Battle* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    RunBarClock(*bar);
    Battle2* battle = OpenBattle();
    Deliver("GameOver", GameOverReply(false));
    // Without the give-up flag the reply is put aside in a place of its own, so the battle can
    // finish what it is showing before the result opens.
    ASSERT_TRUE(battle->PendingGameOver().has_value());
    EXPECT_EQ(battle->PendingGameOver()->ScoreInfo, (std::vector<int>{0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Ui().FindPopup<GameOverPopup>(), nullptr);
    ASSERT_EQ(Ui().FindHud<Hud_Battle>(), bar);
    EXPECT_FALSE(bar->_timerRoutine.IsRunning()) << "the bar's clock stops at once";
}

// The server pushes the game over that a request also answers, and the race clock sends its own: one result.
TEST_F(StageFlowTest, ASecondEndWhileAResultIsOpenIsDroppedButTheClockStaysReset) {
    ASSERT_NE(OpenBar(), nullptr);
    Deliver("GameOver", GameOverReply(false));
    ASSERT_EQ(Ui().GetPopupCount(), 1);
    // The clock and the state are set back to values of a running game, so what the second reply
    // still does can be told from what the first one did.
    engine::Settings::Current().SetInt(SingleTimerKey(), 9);
    SetProfile(UserState::IsChapter);
    Deliver("GameOver", GameOverReply(true));
    // The reset comes before the check for an open result, so a dropped reply still clears the
    // clock.
    EXPECT_EQ(StoredClock(), 0);
    EXPECT_EQ(Ui().FindAllPopup<GameOverPopup>().size(), 1u);
    EXPECT_EQ(State().UserInfo->State, UserState::IsChapter) << "nothing past the clock reset";
    // The check covers both kinds of end: an open game over also keeps a clear result away.
    Deliver("ClearChapter", ClearReply(false));
    EXPECT_EQ(Ui().FindPopup<DungeonClearPopup>(), nullptr);
    EXPECT_TRUE(log.HasWarning("GameOver: a run result is already open"));
    EXPECT_TRUE(log.HasWarning("ClearChapter: a run result is already open"));
}

// A reply that ends the run, to be delivered while the clock still has time on it.
struct ClockResetCase {
    std::string name;
    std::string id;
    ordered_json payload;
};

class RunEndClock : public StageFlowTest, public testing::WithParamInterface<ClockResetCase> {};

TEST_P(RunEndClock, IsZeroAfterTheEndAcrossASettingsStoreRestart) {
    engine::Settings::Current().SetInt(SingleTimerKey(), 125);
    Deliver(GetParam().id, GetParam().payload);
    const std::string key = SingleTimerKey();
    // Closed and opened again from the same file, so the value is read from what was stored and
    // not from memory.
    engine::Settings::CloseCurrent();
    engine::Settings::OpenCurrent(temp.Path() / "settings.db");
    // The default of -1 tells a stored 0 from a missing key: the clock has to be written as zero,
    // not removed.
    EXPECT_EQ(engine::Settings::Current().GetInt(key, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunEndClock,
                         testing::Values(ClockResetCase{"ClearChapter", "ClearChapter", ClearReply(false)},
                                         ClockResetCase{"GameOver", "GameOver", GameOverReply(false)}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- Tasks: battle start, stage clear in a battle, retry ------------------------------------------------------

TEST_F(StageFlowTest, BattleStartTakesTheStateAndLoadsTheBattleScene) {
    Qorvel::LocalResponse::BattleStart reply;
    reply.State = UserState::IsBattle;
    engine::Task<void> task = ReceivePacketHandler::BattleStart(reply, Qorvel::ProtocolEnum::ResultCode::Success);
    // Checked before the task is run on, so the state is in place while the scene is still
    // loading.
    EXPECT_EQ(State().UserInfo->State, UserState::IsBattle);
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(ActiveSceneName(), "BattleNormal");
}

TEST_F(StageFlowTest, StageClearInABattleTakesTheStateAndGoesBackToTheLobbyScene) {
    Qorvel::LocalResponse::ClearStageComplete reply;
    reply.State = UserState::IsChapter;
    // Starts from the battle state, so the chapter state below has to come from the reply.
    SetProfile(UserState::IsBattle);
    engine::Task<void> task =
        ReceivePacketHandler::ClearStageComplete(reply, Qorvel::ProtocolEnum::ResultCode::Success);
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(State().UserInfo->State, UserState::IsChapter);
    EXPECT_EQ(ActiveSceneName(), "Lobby");
}

TEST_F(StageFlowTest, RefusedTasksCompleteAtOnceAndChangeNothing) {
    Qorvel::LocalResponse::BattleStart start;
    start.State = UserState::IsBattle;
    engine::Task<void> task = ReceivePacketHandler::BattleStart(start, Qorvel::ProtocolEnum::ResultCode::Fail);
    // Complete on return: a refusal does not wait for a scene or a frame, so a caller waiting for
    // it goes on at once.
    EXPECT_TRUE(task.IsCompleted());
    Qorvel::LocalResponse::RetryBattle retry;
    // Differs from the 2 the run holds, so a counter taken from a refused reply would be seen.
    retry.RestartCount = 0;
    engine::Task<void> again = ReceivePacketHandler::RetryBattle(retry, Qorvel::ProtocolEnum::ResultCode::Fail);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(State().UserInfo->State, UserState::IsChapter);
    EXPECT_EQ(HeldRun()->RestartCount, 2);
    // A few frames in which a scene load begun by mistake could still come through; the scene from
    // the start of the test has to remain.
    Run(5);
    EXPECT_EQ(ActiveSceneName(), "Intro");
}

TEST_F(StageFlowTest, RetryWithoutABundleStillUpdatesTheCountersClosesTheOptionsAndReloads) {
    ASSERT_NE(OpenOptions(), nullptr);
    // Remembered because the reply carries no item result: the counters change, the gold must not.
    const std::int64_t gold = State().UserInfo->Gold;
    Qorvel::LocalResponse::RetryBattle reply;
    reply.RestartCount = 1;
    reply.AdShowCount = 2;
    engine::Task<void> task = ReceivePacketHandler::RetryBattle(reply, Qorvel::ProtocolEnum::ResultCode::Success);
    // The counters and the options popup are checked before the task runs on. The popup has to be
    // gone by then, as the battle scene is loaded anew.
    EXPECT_EQ(HeldRun()->RestartCount, 1);
    EXPECT_EQ(HeldRun()->RestartAdCount, 2);
    EXPECT_EQ(Ui().FindPopup<CommonOptionPopup>(), nullptr) << "closed before the reload";
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(ActiveSceneName(), "BattleNormal");
    EXPECT_EQ(State().UserInfo->Gold, gold);
}

TEST_F(StageFlowTest, RetryWithABundleAppliesItToThePlayer) {
    Qorvel::LocalResponse::RetryBattle reply;
    // The bundle and the currency in it are both optional, so each has to be created before the
    // gold can be set.
    reply.ItemResult.emplace();
    reply.ItemResult->Currency.emplace();
    reply.ItemResult->Currency->Gold = 4321;
    reply.RestartCount = 0;
    engine::Task<void> task = ReceivePacketHandler::RetryBattle(reply, Qorvel::ProtocolEnum::ResultCode::Success);
    // Applied before the scene loads, and as a new total: the gold is 4321 afterwards, not 4321
    // more.
    EXPECT_EQ(State().UserInfo->Gold, 4321);
    ASSERT_TRUE(RunUntilDone(task));
}

} // namespace
