// What every tutorial shares: the clear request and its reply, the clear rules of the closes, the steps, the
// delayed controls, and the one-at-a-time push.

#include "game/tutorials/TutorialTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "net/messages/Paths.h"
#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::FakeGameServer;
using tutorialtest::TutorialTest;

// Frames of the 0.5 s delay of the stepped template at 1/60 s.
constexpr int kDelayFrames = 30;

// A missing node or button also gives false. The delay test therefore follows its false checks
// with a true one on the same path, which a wrong path would fail.
bool Enabled(const UIViewController* view, const std::string& path) {
    const engine::SceneObject* node = view->Owner()->Find(path);
    const engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Enabled();
}

// ---- the clear road

struct ClearRoadCase {
    // Becomes the test's name suffix through ParamName.
    const char* name;
    const char* id;
    const char* code;                       // the reply's result code
    // Called twice by the test: once to open the tutorial and once at the end to see whether it
    // would come back.
    std::function<TutorialView*()> trigger; // the push the screen's trigger makes
    bool recorded;                          // the reply adds the id to the cleared list
};

class ClearRoad : public TutorialTest, public ::testing::WithParamInterface<ClearRoadCase> {};

TEST_P(ClearRoad, TheCloseSendsTheIdAndTheReplyDecidesWhetherTheTriggerComesBack) {
    const ClearRoadCase& c = GetParam();
    TutorialView* view = c.trigger();
    ASSERT_NE(view, nullptr);
    // One frame starts the delay and 30 more at 1/60 s use up its 0.5 s, which makes 31.
    testsupport::RunFrames(kDelayFrames + 1); // past the stepped template's delayed close
    // The server holds this reply until Release, which opens a window in which the request is out
    // but unanswered. It has to be set before the click that sends the request.
    server.AnswerOnce("outgame/tutorial-clear", FakeGameServer::Held(FakeGameServer::Envelope(
                                                    "Qorvel.LocalResponse.TutorialClear", ClearReply(c.id), c.code)));
    Click(view, "Close");
    EXPECT_TRUE(RequestLockOpen()) << "the lock stands from the send";
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    testsupport::RunFrames(5);
    EXPECT_TRUE(RequestLockOpen()) << "and while the reply is awaited";
    // The close by itself records nothing; the id is added when the reply is handled.
    EXPECT_THAT(Recorded(), IsEmpty());

    const std::vector<FakeGameServer::Request> sent = server.Requests("outgame/tutorial-clear");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    EXPECT_EQ(sent[0].Json["Id"], "Qorvel.TutorialClear");
    EXPECT_EQ(sent[0].Json["TutorialId"], c.id);

    server.Release();
    // The view's own close must be over as well by the last check, since a view that is still open
    // would also make the trigger give null.
    ASSERT_TRUE(Settle());
    testsupport::RunFrames(2);
    EXPECT_FALSE(RequestLockOpen()) << "lowered once the reply has been handled";
    EXPECT_EQ(IsTutorialCleared(c.id), c.recorded);
    EXPECT_EQ(Recorded().size(), c.recorded ? 1u : 0u);
    // With "Fail" for 13 the id stays off the list and the trigger pushes a view again. With
    // "Success" or "AlreadyClearTutorial" it is on the list and the trigger gives null.
    EXPECT_EQ(c.trigger() != nullptr, !c.recorded) << "the trigger fires again only for an unrecorded id";
}

// Wraps the push in a function because the cases are built at registration, when no UI exists yet;
// the push itself runs inside the test.
template <class T> std::function<TutorialView*()> Trigger() {
    return [] { return PushTutorialOnce<T>(); };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearRoad,
    ::testing::Values(
        ClearRoadCase{"ReinforceRecorded", "13", "Success", Trigger<Tutorial_13_Workshop_Reinforce>(), true},
        ClearRoadCase{"ReinforceRefused", "13", "Fail", Trigger<Tutorial_13_Workshop_Reinforce>(), false},
        ClearRoadCase{"ReinforceAlreadyClearedCountsAsRecorded", "13", "AlreadyClearTutorial",
                      Trigger<Tutorial_13_Workshop_Reinforce>(), true},
        ClearRoadCase{"BattleCardRecorded", "5", "Success", Trigger<Tutorial_05_BattleCard>(), true},
        ClearRoadCase{"BattleCardRefused", "5", "Fail", Trigger<Tutorial_05_BattleCard>(), false},
        ClearRoadCase{"CharacterRecorded", "21", "Success", Trigger<Tutorial_21_Character>(), true},
        ClearRoadCase{"CharacterAlreadyCleared", "21", "AlreadyClearTutorial", Trigger<Tutorial_21_Character>(), true}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(TutorialTest, AnAlreadyClearedReplyForARecordedIdAddsNoSecondRecord) {
    Record({"21"});
    AnswerClear("21", "AlreadyClearTutorial");
    // Pushed directly, because PushTutorialOnce gives null for a recorded id. The direct push
    // leaves the set-up to the caller, hence the Setup call below.
    Tutorial_21_Character* view = ui->PushTutorial<Tutorial_21_Character>();
    ASSERT_NE(view, nullptr);
    view->Setup();
    Click(view, "Close");
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Recorded(), ElementsAre("21"));
}

// A "Success" reply appends its id without looking for it in the list, so "6" ends up there twice.
// "AlreadyClearTutorial" in the test above leaves a list that holds the id as it was.
TEST_F(TutorialTest, ASuccessForARecordedIdAddsASecondRecordAndNothingElse) {
    Record({"6"});
    AnswerClear("6");
    Tutorial_06_NickName* view = ui->PushTutorial<Tutorial_06_NickName>();
    ASSERT_NE(view, nullptr);
    view->Setup();
    Click(view, "Close");
    ASSERT_TRUE(Settle());
    EXPECT_THAT(SentIds(), ElementsAre("6")) << "the nickname tutorial sends at every close";
    EXPECT_THAT(Recorded(), ElementsAre("6", "6"));
    EXPECT_EQ(ui->GetTutorialCount(), 0);
}

TEST_F(TutorialTest, AnyRecordedReplyClosesAnOpenFirstTutorialAndARefusalLeavesItOpen) {
    Tutorial_01* first = ui->PushTutorial<Tutorial_01>();
    ASSERT_NE(first, nullptr);
    Tutorial_21_Character* character = ui->PushTutorial<Tutorial_21_Character>();
    ASSERT_NE(character, nullptr);

    AnswerClear("21", "Fail");
    Click(character, "Close");
    ASSERT_TRUE(Settle());
    // Gives a closing view time to leave the stack, so that finding the first tutorial afterwards
    // means it was not closed at all.
    testsupport::RunFrames(30);
    EXPECT_NE(ui->FindTutorial<Tutorial_01>(), nullptr) << "a refused clear closes nothing";

    // This push works only if the id is unrecorded and the earlier character view has gone, so it
    // also shows that a refused clear still closes the tutorial that sent it.
    character = PushTutorialOnce<Tutorial_21_Character>();
    ASSERT_NE(character, nullptr) << "refused: the trigger fires again";
    AnswerClear("21");
    Click(character, "Close");
    ASSERT_TRUE(Settle());
    testsupport::RunFrames(30);
    // The reply carries "21", yet the first tutorial goes too: a recorded reply closes it without
    // comparing ids.
    EXPECT_EQ(ui->FindTutorial<Tutorial_01>(), nullptr) << "closed whatever the reply's id";
    EXPECT_EQ(ui->GetTutorialCount(), 0);
    EXPECT_THAT(Recorded(), ElementsAre("21"));
}

TEST_F(TutorialTest, TheFirstTutorialClosesOnlyWithAClearReply) {
    Tutorial_01* first = ui->PushTutorial<Tutorial_01>();
    ASSERT_NE(first, nullptr);
    // Its close sends no request and leaves the view up; the reply requested further down is what
    // takes it away.
    first->OnClickClose();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 0) << "only the first chapter's start sends \"1\"";

    // What the start's reply brings.
    AnswerClear("1");
    Qorvel::TutorialClear body;
    body.TutorialId = "1";
    // The test sends the request itself, since no view does so for "1". The reply then takes the
    // usual road: it records the id and closes the first tutorial.
    network->Request(Qorvel::Paths::TutorialClear, body);
    ASSERT_TRUE(Settle());
    testsupport::RunFrames(30);
    EXPECT_EQ(ui->FindTutorial<Tutorial_01>(), nullptr);
    EXPECT_THAT(Recorded(), ElementsAre("1"));
}

TEST_F(TutorialTest, ATransportFailureShowsItsBoxLowersTheLockAndRecordsNothing) {
    // Replaces one answer with an HTTP 500, so the failure comes from the transport and not from a
    // result code in a reply.
    server.AnswerOnce("outgame/tutorial-clear", FakeGameServer::Status(500));
    Tutorial_21_Character* view = PushTutorialOnce<Tutorial_21_Character>();
    ASSERT_NE(view, nullptr);
    Click(view, "Close");
    EXPECT_TRUE(RequestLockOpen());
    ASSERT_TRUE(Settle());
    testsupport::RunFrames(2);
    EXPECT_FALSE(RequestLockOpen());
    EXPECT_NE(ui->FindPopup<MessageBoxConfirm>(), nullptr) << "the failure's box";
    EXPECT_THAT(Recorded(), IsEmpty());
    // A view comes back because the failed request left no record and the old view has closed.
    EXPECT_NE(PushTutorialOnce<Tutorial_21_Character>(), nullptr) << "shown again at its next trigger";
    // Exactly one line, so the failure is neither lost nor reported twice.
    EXPECT_EQ(log.CountErrors("Request Fail: (" + server.BaseUrl() + "outgame/tutorial-clear)"), 1);
}

// ---- the clear rules of the closes

struct ClearRuleCase {
    const char* name;
    // Takes the manager so that the case can push directly, past the check that would refuse a
    // cleared id.
    std::function<TutorialView*(UIManager&)> push;
    const char* id;
    // Puts the id on the cleared list before the push.
    bool clearedBefore;
    // Whether the close is expected to send a clear request.
    bool sends;
};

class ClearRule : public TutorialTest, public ::testing::WithParamInterface<ClearRuleCase> {};

TEST_P(ClearRule, TheCloseSendsAsTheIdsRuleSaysAndAlwaysCloses) {
    const ClearRuleCase& c = GetParam();
    if (c.clearedBefore) {
        Record({c.id});
    }
    // Set for the cases that send nothing as well; the count below is what tells the two kinds
    // apart.
    AnswerClear(c.id);
    TutorialView* view = c.push(*ui);
    ASSERT_NE(view, nullptr);
    view->Setup();
    // Calls the handler directly, so the rule is tested apart from steps or a delay that could
    // keep the button out of reach.
    view->OnClickClose();
    ASSERT_TRUE(Settle());
    testsupport::RunFrames(30);
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), c.sends ? 1 : 0);
    if (c.sends) {
        EXPECT_THAT(SentIds(), ElementsAre(c.id));
    }
    EXPECT_EQ(ui->GetTutorialCount(), 0) << "every close closes";
}

// Unlike Trigger, this pushes whether or not the id is cleared, and the test has to call Setup
// afterwards.
template <class T> std::function<TutorialView*(UIManager&)> Push() {
    return [](UIManager& ui) -> TutorialView* { return ui.PushTutorial<T>(); };
}

// The cases cover three rules. "2" sends while absent and stays silent once recorded, as "4" does;
// "6" and "18" send even when recorded; "1" sends nothing although it is absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearRule,
    ::testing::Values(ClearRuleCase{"StageStartWhileAbsent", Push<Tutorial_02_StageStart>(), "2", false, true},
                      ClearRuleCase{"StageStartNotOnceCleared", Push<Tutorial_02_StageStart>(), "2", true, false},
                      ClearRuleCase{"ChapterMapNotOnceCleared", Push<Tutorial_03_ChapterMap>(), "3", true, false},
                      ClearRuleCase{"BattleWhileAbsent", Push<Tutorial_04_Battle>(), "4", false, true},
                      ClearRuleCase{"BattleNotOnceCleared", Push<Tutorial_04_Battle>(), "4", true, false},
                      ClearRuleCase{"BattleCardNotOnceCleared", Push<Tutorial_05_BattleCard>(), "5", true, false},
                      ClearRuleCase{"NickNameEvenOnceCleared", Push<Tutorial_06_NickName>(), "6", true, true},
                      ClearRuleCase{"RestPlaceEvenOnceCleared", Push<Tutorial_18_Rest_Stage>(), "18", true, true},
                      ClearRuleCase{"FirstNeverByItsClose", Push<Tutorial_01>(), "1", false, false}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(TutorialTest, TheCardTutorialSendsOnePerPushHoweverOftenItIsTapped) {
    // A refusal keeps "5" off the list; after a success the second push would give null.
    AnswerClear("5", "Fail");
    for (int push = 1; push <= 2; ++push) {
        Tutorial_05_BattleCard* view = PushTutorialOnce<Tutorial_05_BattleCard>();
        ASSERT_NE(view, nullptr) << "push " << push;
        EXPECT_FALSE(view->isClick) << "the set-up arms the close again";
        Click(view, "Close");
        EXPECT_TRUE(view->isClick);
        // isClick is already true, so this tap sends nothing. The count is 1 after the first push
        // and 2 after the second; without the flag it could reach 2 and 4.
        view->OnClickClose();
        ASSERT_TRUE(Settle());
        testsupport::RunFrames(30);
        EXPECT_EQ(server.Count("outgame/tutorial-clear"), push);
    }
}

// ---- the one-at-a-time push

TEST_F(TutorialTest, APushSkipsAClearedTutorialAndOneAlreadyOpen) {
    Tutorial_21_Character* first = PushTutorialOnce<Tutorial_21_Character>();
    ASSERT_NE(first, nullptr);
    // Null here because the first view is still open, not because of a record: nothing has been
    // cleared yet.
    EXPECT_EQ(PushTutorialOnce<Tutorial_21_Character>(), nullptr);
    EXPECT_EQ(ui->GetTutorialCount(), 1);
    EXPECT_NE(PushTutorialOnce<Tutorial_06_NickName>(), nullptr) << "another class is not held back";
    Record({"18"});
    EXPECT_EQ(PushTutorialOnce<Tutorial_18_Rest_Stage>(), nullptr);
    // The two are the character and nickname tutorials; neither refused push added to the stack.
    EXPECT_EQ(ui->GetTutorialCount(), 2);
}

TEST_F(TutorialTest, TheStageStartTutorialIsSetUpWithTheSnackRowAndAFailedPushGivesNothing) {
    Qorvel::InstanceBuffData snack;
    snack.Id = "snack_heal_1";
    // The extra argument is passed on to the view's set-up, which keeps the row that Snack()
    // returns.
    Tutorial_02_StageStart* view = PushTutorialOnce<Tutorial_02_StageStart>(snack);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Snack().Id, "snack_heal_1");

    // Without its pool the view cannot be made, so the push logs an error and gives null, and the
    // stage-start view stays alone on the stack.
    GlobalPoolManager::Get()->Destroy("Tutorial_21_Character");
    EXPECT_EQ(PushTutorialOnce<Tutorial_21_Character>(), nullptr);
    EXPECT_TRUE(log.HasError("Tutorial_21_Character"));
    EXPECT_EQ(ui->GetTutorialCount(), 1);
}

// ---- steps

TEST_F(TutorialTest, StepsShowOneAtATimeAndTheLastLeavesTheViewOpen) {
    Tutorial_13_Workshop_Reinforce* view = PushTutorialOnce<Tutorial_13_Workshop_Reinforce>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Steps().size(), 3u);
    // Reads the steps' own active flags in order, so one comparison shows both which step is up
    // and that the others are down.
    auto shown = [&] {
        std::vector<bool> steps;
        for (const engine::SceneObject* step : view->Steps()) {
            steps.push_back(step->ActiveSelf());
        }
        return steps;
    };
    EXPECT_THAT(shown(), ElementsAre(true, false, false));
    Click(view, "Steps/Step0/Next");
    EXPECT_THAT(shown(), ElementsAre(false, true, false));
    Click(view, "Steps/Step1/Next");
    EXPECT_THAT(shown(), ElementsAre(false, false, true));
    Click(view, "Steps/Step2/Next");
    // The last next hides its step without moving to another. Steps do not end the tutorial: no
    // request goes out until the close is used.
    EXPECT_THAT(shown(), ElementsAre(false, false, false));
    EXPECT_EQ(ui->FindTutorial<Tutorial_13_Workshop_Reinforce>(), view) << "it waits for its close";
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 0);

    // A pooled view set up again starts over.
    view->Setup();
    EXPECT_THAT(shown(), ElementsAre(true, false, false));
}

TEST_F(TutorialTest, AStepTheViewDoesNotHaveIsLoggedAndIgnored) {
    Tutorial_13_Workshop_Reinforce* view = PushTutorialOnce<Tutorial_13_Workshop_Reinforce>();
    ASSERT_NE(view, nullptr);
    // The view has steps 0 to 2, so 3 and -1 lie just outside either end. Both must leave the
    // first step showing.
    for (int step : {3, -1}) {
        view->OnClick_NextStep(step);
        EXPECT_TRUE(log.HasWarning("13: no step " + std::to_string(step) + " of 3")) << step;
        EXPECT_TRUE(view->Steps()[0]->ActiveSelf()) << step;
    }
    // A view without steps logs the same way.
    Tutorial_21_Character* plain = PushTutorialOnce<Tutorial_21_Character>();
    ASSERT_NE(plain, nullptr);
    // With no steps at all, even 0 is out of range.
    plain->OnClick_NextStep(0);
    EXPECT_TRUE(log.HasWarning("21: no step 0 of 0"));
}

// ---- delayed controls

TEST_F(TutorialTest, TheDelayedControlsComeBackAfterTheirTimeNotBefore) {
    Tutorial_13_Workshop_Reinforce* view = PushTutorialOnce<Tutorial_13_Workshop_Reinforce>();
    ASSERT_NE(view, nullptr);
    testsupport::RunFrames(1); // its first active frame starts the delay
    // Checks before running each frame, so 29 of the delay's 30 frames have passed when the loop
    // ends. The click after it takes up the last one, which is why the controls are back right
    // after that click with no further frames run.
    for (int frame = 1; frame < kDelayFrames; ++frame) {
        ASSERT_FALSE(Shown(view, "Arrow")) << "frame " << frame;
        ASSERT_FALSE(Enabled(view, "Close")) << "frame " << frame;
        testsupport::RunFrames(1);
    }
    Click(view, "Close"); // lands before the delay's last frame ends: the close is still disabled
    EXPECT_TRUE(Shown(view, "Arrow"));
    EXPECT_TRUE(Enabled(view, "Close"));
    EXPECT_EQ(ui->FindTutorial<Tutorial_13_Workshop_Reinforce>(), view) << "the tap during the delay did nothing";
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 0);
    // Set after the early tap, which must not have sent anything, so the single request counted
    // below belongs to this second click.
    AnswerClear("13");
    Click(view, "Close");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 1);
}

TEST_F(TutorialTest, AViewPooledMidDelayIsUsableAtItsNextShowing) {
    Tutorial_13_Workshop_Reinforce* view = PushTutorialOnce<Tutorial_13_Workshop_Reinforce>();
    ASSERT_NE(view, nullptr);
    // Ten of the delay's 30 frames, so the view is pooled with the arrow still hidden and the
    // close still disabled.
    testsupport::RunFrames(10);
    // Kept across ClearTutorial: the view goes back to its pool instead of being destroyed, so the
    // pointer can still be read afterwards.
    const TutorialUtil* delay = view->Owner()->GetComponent<TutorialUtil>();
    ASSERT_NE(delay, nullptr);
    EXPECT_TRUE(delay->Delaying());
    ui->ClearTutorial(); // a scene change
    testsupport::RunFrames(1);
    // The delay is dropped, not paused, and the controls it held come back; otherwise the pooled
    // view would keep a hidden arrow and a dead close.
    EXPECT_FALSE(delay->Delaying());
    EXPECT_TRUE(Shown(view, "Arrow")) << "given back at once";

    Tutorial_13_Workshop_Reinforce* again = PushTutorialOnce<Tutorial_13_Workshop_Reinforce>();
    ASSERT_EQ(again, view) << "the pool's one copy";
    // A first showing starts its delay on this frame, so one frame is enough to see that none
    // starts here.
    testsupport::RunFrames(1);
    EXPECT_FALSE(again->Owner()->GetComponent<TutorialUtil>()->Delaying()) << "no second delay";
    EXPECT_TRUE(Shown(again, "Arrow"));
    EXPECT_TRUE(Enabled(again, "Close"));
    AnswerClear("13");
    Click(again, "Close");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 1);
}

TEST_F(TutorialTest, ASecondShowingAfterAFullDelayDoesNotDelay) {
    // Refused, so "13" stays unrecorded and the tutorial can be pushed a second time.
    AnswerClear("13", "Fail");
    Tutorial_13_Workshop_Reinforce* view = PushTutorialOnce<Tutorial_13_Workshop_Reinforce>();
    ASSERT_NE(view, nullptr);
    testsupport::RunFrames(kDelayFrames + 1);
    Click(view, "Close");
    ASSERT_TRUE(Settle());
    testsupport::RunFrames(30);
    // The old view has to be off the stack first, or the push below would be refused as a copy.
    ASSERT_EQ(ui->GetTutorialCount(), 0);

    Tutorial_13_Workshop_Reinforce* again = PushTutorialOnce<Tutorial_13_Workshop_Reinforce>();
    ASSERT_NE(again, nullptr);
    testsupport::RunFrames(1);
    // The delay test finds the arrow hidden and the close disabled at this same point of a first
    // showing; here both are ready at once.
    EXPECT_TRUE(Shown(again, "Arrow"));
    EXPECT_TRUE(Enabled(again, "Close"));
}

} // namespace
