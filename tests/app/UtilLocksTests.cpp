/*
 * Checks the two touch locks that util puts on the overlay stack. Closing a popup raises the
 * general lock for as long as its close clip runs, while the request lock follows a count of
 * locked requests. The tests push, close or hide views, move time on with Run, and then read
 * GeneralLockOpen, RequestLockOpen and the overlay stack count. The two locks are pushed and
 * hidden through separate calls, so both can be up at once.
 */
#include "app/UtilLocks.h"

#include "UIFrameTestSupport.h"

#include "app/GlobalPoolManager.h"
#include "app/locks/CommonLockPopup.h"
#include "app/locks/CommonPopupLockPacket.h"

#include "engine/SceneObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace uitest;

using UtilLocksTest = UIFrameTest;

// Nothing is checked on the way, so the lock must not be null and its template needs a "BG" object
// with an Image.
float LockAlpha(CommonLockPopup* lock) {
    return lock->Owner()->Find("BG")->GetComponent<engine::Image>()->GetColor().a;
}

// ---- the general lock --------------------------------------------------------------------------------------

TEST_F(UtilLocksTest, CloseClipKeepsTheLockUpForExactlyItsFrames) {
    TestPopup* view = ui->PushPopup<TestPopup>("CloseClipPopup");
    view->Close();
    int framesUp = 0;
    // The cap of four clip lengths ends the loop if the lock never goes down, so that case shows
    // up as a wrong count and not as a hang.
    while (GeneralLockOpen() && framesUp < 4 * kClipFrames) {
        Run(1);
        ++framesUp;
    }
    EXPECT_EQ(framesUp, kClipFrames);
    EXPECT_EQ(ui->stackOverlay->GetStackCount(), 0);
}

TEST_F(UtilLocksTest, ClosingWithoutClipRaisesAndLowersTheLockAtOnce) {
    // The default TestPopup has no close clip, so the whole close, lock included, is over before
    // Close returns.
    TestPopup* view = ui->PushPopup<TestPopup>();
    view->Close();
    EXPECT_FALSE(GeneralLockOpen());
    EXPECT_EQ(ui->stackOverlay->GetStackCount(), 0);
    // The lock was up during the close: it went back to its pool once.
    EXPECT_EQ(GlobalPoolManager::Get()->GetUseCount("Common_Lock_Popup"), 0);
}

// The lock is a view like the others and is closed the same way. If its own close raised the
// general lock, a new lock would be left on the stack.
TEST_F(UtilLocksTest, ClosingTheLockItselfRaisesNothing) {
    util::PushLockPopup(true);
    CommonLockPopup* lock = ui->FindOverlay<CommonLockPopup>();
    ASSERT_NE(lock, nullptr);
    lock->Close();
    EXPECT_FALSE(GeneralLockOpen());
    EXPECT_EQ(ui->stackOverlay->GetStackCount(), 0);
}

TEST_F(UtilLocksTest, BlackLockIsReplacedByATransparentOne) {
    util::PushLockPopup(true);
    CommonLockPopup* black = ui->FindOverlay<CommonLockPopup>();
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(LockAlpha(black), 1.0f);
    EXPECT_EQ(black->Owner()->Find("BG")->GetComponent<engine::Image>()->GetColor().r, 0.0f);

    // Pushed without a hide in between: the count of one below shows that the black lock was
    // closed and not covered by a second one.
    util::PushLockPopup(false);
    std::vector<CommonLockPopup*> open = ui->stackOverlay->FindAll<CommonLockPopup>();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(LockAlpha(open[0]), 0.0f);
    util::HideLockPopup();
    EXPECT_FALSE(GeneralLockOpen());
    util::HideLockPopup(); // nothing shown: nothing happens
}

TEST_F(UtilLocksTest, TransparentLockStillCatchesTouches) {
    engine::Screen::SetSize(1280, 720);
    TestPopup* popup = ui->PushPopup<TestPopup>();
    auto hit = engine::GraphicRaycaster::Raycast({640, 360});
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->GameObject->IsChildOf(popup->Owner()));

    util::PushLockPopup(false);
    // A point near a corner of the 1280 x 720 screen. The lock has alpha 0 here and must still be
    // what the raycast hits.
    hit = engine::GraphicRaycaster::Raycast({10, 700});
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->GameObject->IsChildOf(ui->FindOverlay<CommonLockPopup>()->Owner()));
}

TEST_F(UtilLocksTest, LockWithoutPreloadedTemplatePushesNothingAndTheCloseStillFinishes) {
    // With the pool group gone the push has no template to copy. It logs two errors and adds
    // nothing to the stack, and the closing popup must still run through its clip and end
    // inactive.
    GlobalPoolManager::Get()->Destroy("Common_Lock_Popup");
    TestPopup* view = ui->PushPopup<TestPopup>("CloseClipPopup");
    view->Close();
    EXPECT_TRUE(log.HasError("PoolContainer:: NotFound Common_Lock_Popup"));
    EXPECT_TRUE(log.HasError("go is not exist. : Common_Lock_Popup"));
    EXPECT_EQ(ui->stackOverlay->GetStackCount(), 0);
    Run(kClipFrames);
    EXPECT_EQ(ui->stackPopup->GetRemovedViewCount(), 0);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
}

// ---- the request lock --------------------------------------------------------------------------------------

TEST_F(UtilLocksTest, SecondPushReplacesTheRequestLockAndOneHideLowersIt) {
    util::PushLockPacketPopup();
    CommonPopupLockPacket* first = ui->FindOverlay<CommonPopupLockPacket>();
    util::PushLockPacketPopup();
    std::vector<CommonPopupLockPacket*> open = ui->stackOverlay->FindAll<CommonPopupLockPacket>();
    // Two pushes leave one lock, so a single hide is enough. Pushes are not counted, unlike the
    // Begin and End calls below.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], first); // the same pooled copy came back after the close
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "PushLockPacketPopup"), 2);
    util::HideLockPacketPopup();
    EXPECT_FALSE(RequestLockOpen());
    EXPECT_TRUE(log.HasInfo("HideLockPacketPopup"));
}

TEST_F(UtilLocksTest, LockStaysUpUntilEveryLockedRequestHasEnded) {
    util::BeginLockPacketRequest();
    util::BeginLockPacketRequest();
    EXPECT_EQ(util::PendingLockPacketRequests(), 2);
    util::EndLockPacketRequest();
    EXPECT_TRUE(RequestLockOpen());
    // One request is still pending at this point (2 - 1 = 1), so the hide has no effect. The lock
    // goes down with the End that brings the count to 0.
    util::HideLockPacketPopup(); // a handler lowering it early while the other request is in flight
    EXPECT_TRUE(RequestLockOpen());
    util::EndLockPacketRequest();
    EXPECT_FALSE(RequestLockOpen());
    // Were the count to drop to -1 here, the next Begin would bring it to 0 and not to the
    // expected 1.
    util::EndLockPacketRequest(); // never below 0
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    util::BeginLockPacketRequest();
    EXPECT_EQ(util::PendingLockPacketRequests(), 1);
    EXPECT_TRUE(RequestLockOpen());
}

TEST_F(UtilLocksTest, DroppingTheQueueLowersTheLock) {
    util::BeginLockPacketRequest();
    util::BeginLockPacketRequest();
    // One reset clears both pending requests, with no End call for either.
    util::ResetLockPacketRequests();
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    EXPECT_FALSE(RequestLockOpen());
}

TEST_F(UtilLocksTest, ClosingAClippedPopupUnderTheRequestLockAddsTheGeneralLockAboveIt) {
    util::PushLockPacketPopup();
    TestPopup* view = ui->PushPopup<TestPopup>("CloseClipPopup");
    view->Close();
    ASSERT_TRUE(RequestLockOpen());
    ASSERT_TRUE(GeneralLockOpen());
    // The general lock is pushed last and must get the higher sibling index. When the clip ends
    // only that lock goes down, and the request lock stays up until its own hide.
    EXPECT_GT(ui->FindOverlay<CommonLockPopup>()->Owner()->SiblingIndex(),
              ui->FindOverlay<CommonPopupLockPacket>()->Owner()->SiblingIndex());
    Run(kClipFrames);
    EXPECT_FALSE(GeneralLockOpen());
    EXPECT_TRUE(RequestLockOpen());
}

} // namespace
