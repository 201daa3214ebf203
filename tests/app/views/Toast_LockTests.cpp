/*
 * Checks how a toast on the overlay stack ends: by itself once its clip has stopped, or at once
 * when its background is tapped. The back action does not close it.
 */
#include "app/views/Toast_Lock.h"

#include "MessageBoxTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

// The template's clip lasts 2 s: 128 frames of 1/64 s.
constexpr int kClipFrames = 128;

using Toast_LockTest = MessageBoxTest;

TEST_F(Toast_LockTest, StaysWhileItsClipPlaysAndClosesOnceItHasStopped) {
    Toast_Lock* toast = ui->PushOverlay<Toast_Lock>();
    ASSERT_NE(toast, nullptr);
    // Frame 124 of 128 is still inside the clip; six more reach frame 130, two past its end.
    Run(kClipFrames - 4);
    EXPECT_EQ(ui->FindOverlay<Toast_Lock>(), toast);
    Run(6);
    EXPECT_EQ(ui->FindOverlay<Toast_Lock>(), nullptr);
}

TEST_F(Toast_LockTest, TapClosesItAtOnce) {
    Toast_Lock* toast = ui->PushOverlay<Toast_Lock>();
    ASSERT_NE(toast, nullptr);
    Run(2);
    Tap(toast, "BG");
    EXPECT_EQ(ui->FindOverlay<Toast_Lock>(), nullptr);
    // Its watch ended with it: nothing closes twice.
    Run(kClipFrames);
    // 130 frames have passed since the push, so the clip's end is behind us and a second close
    // would have logged this.
    EXPECT_FALSE(log.HasWarning("is not on the stack"));
}

TEST_F(Toast_LockTest, RefusesTheBackAction) {
    Toast_Lock* toast = ui->PushOverlay<Toast_Lock>();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(ui->Back());
    EXPECT_EQ(ui->FindOverlay<Toast_Lock>(), toast);
}

} // namespace
