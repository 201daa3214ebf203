/*
 * Checks the manager's stacks by driving pushes, closes, back and clear, then comparing hook
 * traces, stack contents, alpha values and log lines. Views without clips finish inside the call,
 * so those tests compare at once; views with clips need frames to be run first. Many tests clear
 * the trace after arranging their views, so that only the step under test is compared. Views stay
 * readable after closing because they return to a pool instead of being destroyed.
 */
#include "app/UIManager.h"

#include "UIFrameTestSupport.h"

#include "app/GlobalPoolManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace uitest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using UIManagerTest = UIFrameTest;

// ---- push and pop hook traces ---------------------------------------------------------------------------

TEST_F(UIManagerTest, PushWithoutClipRunsOnPushBeforeOnTopAndStoresTheOldTop) {
    // Opened first so that the second push has an old top to store. Clearing the trace then leaves
    // only the hooks of the second push.
    ui->PushPopup<TestPopup>();
    Trace().clear();
    TestPopup* b = ui->PushPopup<TestPopup>("PopupB");
    ASSERT_NE(b, nullptr);
    EXPECT_THAT(Trace(),
                ElementsAre("PopupB.AcquireFromPool", "TestPopup.OnStore(PopupB)", "PopupB.OnPush", "PopupB.OnTop"));
    EXPECT_EQ(b->Owner()->Parent(), ui->stackPopup->root.Get());
    EXPECT_TRUE(b->Owner()->ActiveSelf());
    EXPECT_EQ(ui->stackPopup->Top(), b);
}

// With an open clip the order flips: OnTop comes at once and OnPush waits for the clip. After 15
// frames only 0.234375 s of the 0.25 s have passed, so the trace must be unchanged; frame 16 ends
// the clip.
TEST_F(UIManagerTest, PushWithOpenClipRunsOnTopFirstAndOnPushWhenTheClipEnds) {
    TestPopup* view = ui->PushPopup<TestPopup>("ClipPopup");
    ASSERT_NE(view, nullptr);
    EXPECT_THAT(Trace(), ElementsAre("ClipPopup.AcquireFromPool", "ClipPopup.OnTop"));
    Run(kClipFrames - 1);
    EXPECT_THAT(Trace(), ElementsAre("ClipPopup.AcquireFromPool", "ClipPopup.OnTop"));
    Run(1);
    EXPECT_THAT(Trace(), ElementsAre("ClipPopup.AcquireFromPool", "ClipPopup.OnTop", "ClipPopup.OnPush"));
}

// No frames are run here, so the full sequence from OnPop to the lower view's OnTop has to happen
// inside Close. The closed view is back in its pool before the view below is restored.
TEST_F(UIManagerTest, CloseWithoutClipFinishesBeforeCloseReturns) {
    ui->PushPopup<TestPopup>();
    TestPopup* b = ui->PushPopup<TestPopup>("PopupB");
    Trace().clear();
    b->Close();
    EXPECT_THAT(Trace(), ElementsAre("PopupB.OnPop", "PopupB.OnClear", "PopupB.ReleaseToPool",
                                     "TestPopup.OnRestore(PopupB)", "TestPopup.OnTop"));
    EXPECT_FALSE(b->Owner()->ActiveSelf());
    EXPECT_EQ(b->Owner()->Parent(), GlobalPoolManager::PoolRoot());
    EXPECT_FALSE(b->WillBeHide);
    EXPECT_EQ(ui->stackPopup->GetRemovedViewCount(), 0);
    EXPECT_FALSE(GeneralLockOpen());
}

// Closing with a clip has two phases. OnPop and the removal from the stack come at once, while the
// view stays active, marked WillBeHide and counted as removed. Clearing, pooling and restoring the
// view below wait for the clip's last frame.
TEST_F(UIManagerTest, CloseWithClipLeavesTheStackAtOnceAndFinishesWhenTheClipEnds) {
    TestPopup* below = ui->PushPopup<TestPopup>();
    TestPopup* view = ui->PushPopup<TestPopup>("CloseClipPopup");
    Trace().clear();
    view->Close();
    EXPECT_THAT(Trace(), ElementsAre("CloseClipPopup.OnPop"));
    EXPECT_TRUE(view->WillBeHide);
    EXPECT_EQ(ui->stackPopup->Top(), below);
    // The closing view is no longer on the stack but is still tracked until its clip ends, so this
    // count shows whether closes are pending.
    EXPECT_EQ(ui->stackPopup->GetRemovedViewCount(), 1);
    EXPECT_TRUE(view->Owner()->ActiveSelf());

    Run(kClipFrames - 1);
    EXPECT_THAT(Trace(), ElementsAre("CloseClipPopup.OnPop"));
    Run(1);
    EXPECT_THAT(Trace(), ElementsAre("CloseClipPopup.OnPop", "CloseClipPopup.OnClear", "CloseClipPopup.ReleaseToPool",
                                     "TestPopup.OnRestore(CloseClipPopup)", "TestPopup.OnTop"));
    EXPECT_EQ(ui->stackPopup->GetRemovedViewCount(), 0);
    EXPECT_FALSE(view->WillBeHide);
}

// PopupB is pushed while the close clip still plays, so it did not exist on the stack when Close
// was called. It still receives OnRestore, which shows that the target is looked up at the end of
// the close.
TEST_F(UIManagerTest, RestoreGoesToTheViewThatIsTopWhenTheCloseEnds) {
    TestPopup* closing = ui->PushPopup<TestPopup>("CloseClipPopup");
    closing->Close();
    ui->PushPopup<TestPopup>("PopupB");
    Trace().clear();
    Run(kClipFrames);
    EXPECT_THAT(Trace(), ElementsAre("CloseClipPopup.OnClear", "CloseClipPopup.ReleaseToPool",
                                     "PopupB.OnRestore(CloseClipPopup)", "PopupB.OnTop"));
}

// Without a player the view takes the no-clip path, so OnPush comes before OnTop and both run
// during the push.
TEST_F(UIManagerTest, ViewWithoutPlayerWarnsAndOpensWithoutClip) {
    TestPopup* view = ui->PushPopup<TestPopup>("NoPlayerPopup");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.HasWarning("animation component 없음 - NoPlayerPopup"));
    EXPECT_THAT(Trace(), ElementsAre("NoPlayerPopup.AcquireFromPool", "NoPlayerPopup.OnPush", "NoPlayerPopup.OnTop"));
}

// HUD views get no OnTop, and a class that is already open is reused. TestHud starts at sibling
// index 0 and OtherHud at 1; pushing TestHud again moves it to 1 without any hook, and the count
// stays 2.
TEST_F(UIManagerTest, HudPushRunsOnPushOnlyAndAnOpenHudIsBroughtToTheFront) {
    TestHud* hud = ui->PushHud<TestHud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_THAT(Trace(), ElementsAre("TestHud.AcquireFromPool", "TestHud.OnPush"));
    OtherHud* other = ui->PushHud<OtherHud>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Owner()->SiblingIndex(), 1);
    Trace().clear();

    EXPECT_EQ(ui->PushHud<TestHud>(), hud);
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_EQ(hud->Owner()->SiblingIndex(), 1);
    EXPECT_EQ(ui->stackHud->GetStackCount(), 2);
}

// ---- open-clip waits are held per view -------------------------------------------------------------------

TEST_F(UIManagerTest, UnloadingOneOpeningViewDoesNotCancelAnotherViewsOpen) {
    // Both open clips start in the same frame and would end together. Only the second may report
    // OnPush, so closing the first must end its own wait and no other.
    TestPopup* first = ui->PushPopup<TestPopup>("OpenClipPopup");
    TestPopup* second = ui->PushPopup<TestPopup>("ClipPopup");
    first->Close(); // no close clip: unloaded at once, while both are still opening
    Trace().clear();
    Run(kClipFrames);
    EXPECT_THAT(Trace(), ElementsAre("ClipPopup.OnPush"));
    EXPECT_TRUE(second->Owner()->ActiveSelf());
}

// One view is dropped by a clear and the other by a close that has its own clip. Running 32 frames
// covers the open clip's 16 and the close clip's 16, so a late OnPush would show up in the trace.
TEST_F(UIManagerTest, ViewClearedOrClosedWhileOpeningNeverHearsOnPush) {
    TestPopup* cleared = ui->PushPopup<TestPopup>("OpenClipPopup");
    ui->ClearPopup();
    TestPopup* closed = ui->PushPopup<TestPopup>("ClipPopup");
    closed->Close();
    Trace().clear();
    Run(2 * kClipFrames);
    for (const std::string& line : Trace()) {
        EXPECT_EQ(line.find("OnPush"), std::string::npos) << line;
    }
    EXPECT_FALSE(cleared->Owner()->ActiveSelf());
    EXPECT_FALSE(closed->Owner()->ActiveSelf());
}

// ---- covering ----------------------------------------------------------------------------------------------

TEST_F(UIManagerTest, PopupOnThePopupStackLeavesThePageVisible) {
    // Push goes to the page stack and PushPopup to the popup stack. A popup on the separate stack
    // must not change the page's alpha.
    TestPage* page = ui->Push<TestPage>();
    ui->PushPopup<TestPopup>();
    EXPECT_EQ(Alpha(page), 1.0f);
}

// The page stack reads TestPage, PageB, TestPopup, PopupB from the bottom. PageC fades PopupB,
// TestPopup and PageB, then stops at PageB as the nearest page; closing PageC restores the same
// three. TestPage stays at 0 because PageB still covers it.
TEST_F(UIManagerTest, PageFadesEveryViewDownToTheNearestPageAndBringsThemBack) {
    TestPage* bottom = ui->Push<TestPage>();
    TestPage* page = ui->Push<TestPage>("PageB");
    TestPopup* first = ui->Push<TestPopup>();
    TestPopup* second = ui->Push<TestPopup>("PopupB");
    EXPECT_EQ(Alpha(bottom), 0.0f); // faded by PageB already

    TestPage* cover = ui->Push<TestPage>("PageC");
    EXPECT_EQ(Alpha(page), 0.0f);
    EXPECT_EQ(Alpha(first), 0.0f);
    EXPECT_EQ(Alpha(second), 0.0f);
    EXPECT_EQ(Alpha(cover), 1.0f);
    EXPECT_TRUE(first->Owner()->ActiveSelf()); // faded, not deactivated

    cover->Close();
    EXPECT_EQ(Alpha(page), 1.0f);
    EXPECT_EQ(Alpha(first), 1.0f);
    EXPECT_EQ(Alpha(second), 1.0f);
    EXPECT_EQ(Alpha(bottom), 0.0f); // below the nearest page: untouched
}

// Here the popups are on the page stack itself, above the page. Covering depends on the pushed
// view being a page, so neither the page nor the lower popup fades.
TEST_F(UIManagerTest, PopupPushedOverAPageFadesNothing) {
    TestPage* page = ui->Push<TestPage>();
    TestPopup* popup = ui->Push<TestPopup>();
    ui->Push<TestPopup>("PopupB");
    EXPECT_EQ(Alpha(page), 1.0f);
    EXPECT_EQ(Alpha(popup), 1.0f);
}

// Clear sends the page back without closing PageB first, so no close brings its alpha back. The
// pointer check shows that the same object is reused, so the 0 from its first use must not survive
// into the second.
TEST_F(UIManagerTest, ViewFadedBeforeItWentBackToThePoolShowsAtFullAlpha) {
    TestPage* page = ui->Push<TestPage>();
    ui->Push<TestPage>("PageB");
    ASSERT_EQ(Alpha(page), 0.0f);
    ui->Clear();
    TestPage* again = ui->Push<TestPage>();
    ASSERT_EQ(again, page); // the same pooled copy
    EXPECT_EQ(Alpha(again), 1.0f);
}

// ---- back ----------------------------------------------------------------------------------------------------

TEST_F(UIManagerTest, BackPopsTheOverlayThenThePopupsThenThePages) {
    // One view is placed on each of the three stacks that Back looks at. Each call removes one
    // view, and the finds in between show that the stacks not yet reached are untouched.
    TestPage* page = ui->Push<TestPage>();
    TestPopup* popup = ui->PushPopup<TestPopup>();
    TestPopup* overlay = ui->PushOverlay<TestPopup>("PopupB");
    EXPECT_TRUE(ui->Back());
    EXPECT_EQ(ui->FindOverlay<TestPopup>(), nullptr);
    EXPECT_EQ(ui->FindPopup<TestPopup>(), popup);
    EXPECT_TRUE(ui->Back());
    EXPECT_EQ(ui->FindPopup<TestPopup>(), nullptr);
    EXPECT_EQ(ui->Find<TestPage>(), page);
    EXPECT_TRUE(ui->Back());
    EXPECT_EQ(ui->Find<TestPage>(), nullptr);
    EXPECT_TRUE(log.HasInfo("Top : PopupB, Back Function"));
    (void)overlay;
}

// RefusingPopup has exitOnBack set to false in its template. Back asks it through OnPreBack, gets
// a refusal and stops there, so the popup below is neither asked nor closed.
TEST_F(UIManagerTest, RefusalOnTheOverlayDoesNotFallThroughToThePopups) {
    TestPopup* popup = ui->PushPopup<TestPopup>();
    TestPopup* curtain = ui->PushOverlay<TestPopup>("RefusingPopup");
    ASSERT_NE(curtain, nullptr);
    // Confirms that the template field reached the view; otherwise the refusal below would not be
    // tested.
    EXPECT_FALSE(curtain->ExitOnBack);
    Trace().clear();
    EXPECT_FALSE(ui->Back());
    EXPECT_THAT(Trace(), ElementsAre("RefusingPopup.OnPreBack"));
    EXPECT_EQ(ui->FindOverlay<TestPopup>(), curtain);
    EXPECT_EQ(ui->FindPopup<TestPopup>(), popup);
}

// With views only on the HUD and tutorial stacks, Back finds nothing to pop, logs an error and
// answers false.
TEST_F(UIManagerTest, BackNeverPopsHudOrTutorialViews) {
    TestHud* hud = ui->PushHud<TestHud>();
    TestPopup* tutorial = ui->PushTutorial<TestPopup>();
    EXPECT_FALSE(ui->Back());
    EXPECT_TRUE(log.HasError("Stack is NULL"));
    EXPECT_EQ(ui->FindHud<TestHud>(), hud);
    EXPECT_EQ(ui->FindTutorial<TestPopup>(), tutorial);
}

// ---- overlay toast rule ------------------------------------------------------------------------------------

TEST_F(UIManagerTest, ToastPushClosesTheOpenToastFirst) {
    ui->PushOverlay<TestToast>();
    Trace().clear();
    TestToast* newer = ui->PushOverlay<TestToast>();
    ASSERT_NE(newer, nullptr);
    // The old one is closed (and, without a close clip, back in its pool) before the new one is taken out.
    const auto popped = std::find(Trace().begin(), Trace().end(), "TestToast.OnPop");
    // Both searches return the first match, and the trace holds only the second push, so comparing
    // the positions compares the order of the two events.
    const auto acquired = std::find(Trace().begin(), Trace().end(), "TestToast.AcquireFromPool");
    ASSERT_NE(popped, Trace().end());
    EXPECT_LT(popped, acquired);
    EXPECT_THAT(ui->stackOverlay->FindAll<TestToast>(), ElementsAre(newer));
    EXPECT_EQ(ui->stackOverlay->GetStackCount(), 1);
}

// TestPopup does not declare OneOpenOnOverlay, so a second push leaves the first open.
// FindOrPushOverlay then returns the lowest existing match instead of pushing a third view.
TEST_F(UIManagerTest, OtherOverlayViewsStack) {
    TestPopup* first = ui->PushOverlay<TestPopup>();
    TestPopup* second = ui->PushOverlay<TestPopup>("PopupB");
    EXPECT_THAT(ui->stackOverlay->FindAll<TestPopup>(), ElementsAre(first, second));
    EXPECT_EQ(ui->FindOrPushOverlay<TestPopup>(), first);
}

// ---- finds, counts, refresh, clear ---------------------------------------------------------------------------

TEST_F(UIManagerTest, FindReturnsTheLowestViewThatIsNotClosing) {
    // The lower view has a close clip, so after Close it is still active and playing. Finds must
    // skip it from that moment, not only once the clip has ended.
    TestPopup* lower = ui->PushPopup<TestPopup>("CloseClipPopup");
    TestPopup* upper = ui->PushPopup<TestPopup>("PopupB");
    EXPECT_EQ(ui->FindPopup<TestPopup>(), lower);
    EXPECT_THAT(ui->FindAllPopup<TestPopup>(), ElementsAre(lower, upper));
    lower->Close();
    EXPECT_EQ(ui->FindPopup<TestPopup>(), upper);
    EXPECT_THAT(ui->FindAllPopup<TestPopup>(), ElementsAre(upper));
}

// A close marks the view as closing, and finds skip such views. The mark must be gone when the
// same pooled object is pushed again, or the find would miss it.
TEST_F(UIManagerTest, ViewBackFromThePoolIsFoundAfterItsNextPush) {
    TestPopup* view = ui->PushPopup<TestPopup>("CloseClipPopup");
    view->Close();
    Run(kClipFrames);
    TestPopup* again = ui->PushPopup<TestPopup>("CloseClipPopup");
    ASSERT_EQ(again, view);
    EXPECT_EQ(ui->FindPopup<TestPopup>(), again);
}

// GetStackNormalCount leaves out the page: one page with two popups above it gives 2.
// GetRemainStackCount adds the overlay, page and popup stacks, 1 + 3 + 1 = 5, and ignores the HUD
// and tutorial views.
TEST_F(UIManagerTest, CountsFollowThePopupsAboveTheTopPage) {
    ui->Push<TestPage>();
    EXPECT_EQ(ui->GetStackNormalCount(), 0);
    ui->Push<TestPopup>();
    ui->Push<TestPopup>("PopupB");
    EXPECT_EQ(ui->GetStackNormalCount(), 2);
    ui->PushPopup<TestPopup>("PopupC");
    ui->PushOverlay<TestToast>();
    ui->PushHud<TestHud>();
    ui->PushTutorial<TestPopup>("RefusingPopup");
    EXPECT_EQ(ui->GetPopupCount(), 1);
    EXPECT_EQ(ui->GetTutorialCount(), 1);
    EXPECT_EQ(ui->GetRemainStackCount(), 5); // overlay 1 + page 3 + popup 1
    EXPECT_EQ(ui->GetTop()->Owner()->Name(), "TestToast");
    EXPECT_EQ(ui->GetTop_StackNormal()->Owner()->Name(), "PopupB");
}

// The stacks are filled roughly in reverse, overlay first, so the expected order cannot come from
// the order of pushes. Within the page stack the page is visited before the popup above it.
TEST_F(UIManagerTest, RefreshVisitsTheStacksInOrderBottomFirst) {
    ui->PushOverlay<TestToast>();
    ui->PushTutorial<TestPopup>("RefusingPopup");
    ui->PushPopup<TestPopup>("PopupB");
    ui->PushHud<TestHud>();
    ui->Push<TestPage>();
    ui->Push<TestPopup>();
    Trace().clear();
    ui->Refresh();
    EXPECT_THAT(Trace(), ElementsAre("TestPage.OnRefresh", "TestPopup.OnRefresh", "TestHud.OnRefresh",
                                     "PopupB.OnRefresh", "RefusingPopup.OnRefresh", "TestToast.OnRefresh"));
}

// Clear visits HUD, page, popup and tutorial. CloseClipPopup is released at once although it has a
// close clip, and no view hears OnPop, so clearing is not the same as closing each view.
TEST_F(UIManagerTest, ClearUnloadsFourStacksWithoutOnPopAndKeepsTheOverlay) {
    ui->Push<TestPage>();
    ui->PushHud<TestHud>();
    ui->PushPopup<TestPopup>("CloseClipPopup");
    ui->PushTutorial<TestPopup>("PopupB");
    TestToast* toast = ui->PushOverlay<TestToast>();
    Trace().clear();
    ui->Clear();
    EXPECT_THAT(Trace(), ElementsAre("TestHud.OnClear", "TestHud.ReleaseToPool", "TestPage.OnClear",
                                     "TestPage.ReleaseToPool", "CloseClipPopup.OnClear", "CloseClipPopup.ReleaseToPool",
                                     "PopupB.OnClear", "PopupB.ReleaseToPool"));
    EXPECT_EQ(ui->GetRemainStackCount(), 1);
    EXPECT_EQ(ui->FindOverlay<TestToast>(), toast);
    EXPECT_FALSE(GeneralLockOpen()); // a clear raises no lock
}

// ---- failures ------------------------------------------------------------------------------------------------

TEST_F(UIManagerTest, PushOfATemplateThatWasNotPreloadedAnswersNoneAndChangesNothing) {
    // Two failures are covered: MissingPopup has a key but no pool, while KeylessPopup has no key
    // at all. The view already open must not hear OnStore, so the empty trace matters as much as
    // the null results.
    ui->PushPopup<TestPopup>();
    Trace().clear();
    EXPECT_EQ(ui->PushPopup<MissingPopup>(), nullptr);
    EXPECT_TRUE(log.HasError("PoolContainer:: NotFound MissingPopup"));
    EXPECT_TRUE(log.HasError("go is not exist. : MissingPopup"));
    EXPECT_EQ(ui->Push<KeylessPopup>(), nullptr);
    EXPECT_TRUE(log.HasError("view template key is empty"));
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_EQ(ui->stackPopup->GetStackCount(), 1);
    EXPECT_EQ(ui->stackNormal->GetStackCount(), 0);
}

// The copy has already left the pool when the class is found not to match. The use count of 0 and
// the empty stack root show that it was handed back and not left under the popup stack.
TEST_F(UIManagerTest, TemplateWithoutTheClassAnswersNoneAndItsCopyGoesBack) {
    EXPECT_EQ(ui->PushPopup<TestPage>("TestPopup"), nullptr);
    EXPECT_TRUE(log.HasError("the view of template 'TestPopup' is not a uitest::TestPage"));
    EXPECT_EQ(ui->stackPopup->root->ChildCount(), 0);
    EXPECT_EQ(GlobalPoolManager::Get()->GetUseCount("TestPopup"), 0);
}

// CreateTemplate places the view under the popup stack's root without pushing it. Being a child of
// that root does not make it a stack member, so Close must leave it alone.
TEST_F(UIManagerTest, CloseOfAViewThatIsOnNoStackDoesNothing) {
    TestPopup* loose = UIManager::CreateTemplate<TestPopup>("TestPopup", ui->stackPopup->root.Get());
    ASSERT_NE(loose, nullptr);
    Trace().clear();
    loose->Close();
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_FALSE(GeneralLockOpen());
}

// The first close takes the view off the stack, so the second finds nothing to pop and only warns.
// A second release could put the same object in the pool twice and hand it to two later pushes.
TEST_F(UIManagerTest, SecondCloseDuringTheCloseClipIsIgnored) {
    TestPopup* view = ui->PushPopup<TestPopup>("CloseClipPopup");
    view->Close();
    view->Close();
    EXPECT_TRUE(log.HasWarning("is not on the stack"));
    Run(kClipFrames);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "CloseClipPopup.ReleaseToPool"), 1);
    EXPECT_FALSE(GeneralLockOpen());
    // Given back once: two pushes get two copies.
    TestPopup* a = ui->PushPopup<TestPopup>("CloseClipPopup");
    TestPopup* b = ui->PushPopup<TestPopup>("CloseClipPopup");
    EXPECT_NE(a, b);
}

// ---- the rest ------------------------------------------------------------------------------------------------

TEST_F(UIManagerTest, CloseHudAndFindAndPopCloseTheLowestMatch) {
    // CloseHud and FindAndPop select by class, not by position. TestPopup is below PopupB, so the
    // lower one closes even though it is not the top.
    ui->PushHud<TestHud>();
    ui->CloseHud<TestHud>();
    EXPECT_EQ(ui->FindHud<TestHud>(), nullptr);
    TestPopup* lower = ui->PushPopup<TestPopup>();
    TestPopup* upper = ui->PushPopup<TestPopup>("PopupB");
    ui->stackPopup->FindAndPop<TestPopup>();
    EXPECT_THAT(ui->FindAllPopup<TestPopup>(), ElementsAre(upper));
    (void)lower;
}

// Pops PopupB and TestPopup from the top down and stops when TestPage is reached, leaving it as
// the top.
TEST_F(UIManagerTest, PopPopupsStopsAtTheFirstPage) {
    TestPage* page = ui->Push<TestPage>();
    ui->Push<TestPopup>();
    ui->Push<TestPopup>("PopupB");
    ui->stackNormal->PopPopups();
    EXPECT_EQ(ui->GetTop_StackNormal(), page);
}

// The time scale is 0, so a wait on scaled time would never end. The object is still active after
// 15 frames, or 0.234375 s, and is back under the pool root after frame 16.
TEST_F(UIManagerTest, CoDelayedDestroyGivesTheObjectBackAfterRealSeconds) {
    TestPopup* view = UIManager::CreateTemplate<TestPopup>("TestPopup", ui->stackPopup->root.Get());
    ASSERT_NE(view, nullptr);
    engine::Time::SetTimeScale(0); // real time goes on regardless
    eng.StartRoutine(UIManager::CoDelayedDestroy(view->Owner(), 0.25f));
    Run(kClipFrames - 1);
    EXPECT_TRUE(view->Owner()->ActiveSelf());
    Run(1);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    EXPECT_EQ(view->Owner()->Parent(), GlobalPoolManager::PoolRoot());
}

} // namespace
