/*
 * Checks how long a toast stays open and what may end it early. Show pushes one on the overlay
 * stack and fills it, and filling starts its 1.5 second clock; tests then run frames to just
 * before and just after that limit. The clock follows scaled game time, and a new overlay toast
 * replaces the open one.
 */
#include "app/views/MessageBoxToast.h"

#include "MessageBoxTestSupport.h"

#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

// 1.5 s of 1/64 s frames.
constexpr int kShowFrames = 96;

class MessageBoxToastTest : public MessageBoxTest {
protected:
    void TearDown() override {
        // The time scale is global, so a test that fails while paused would otherwise freeze the
        // tests after it.
        engine::Time::SetTimeScale(1);
        MessageBoxTest::TearDown();
    }
    MessageBoxToast* Show(const char* message) {
        MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>();
        EXPECT_NE(toast, nullptr);
        // A failed EXPECT does not leave the function, so null has to be kept away from Setup.
        if (toast) {
            toast->Setup(message);
        }
        return toast;
    }
    size_t OpenToasts() const { return ui->stackOverlay->FindAll<MessageBoxToast>().size(); }
};

TEST_F(MessageBoxToastTest, ShowsTheTextOfItsKeyAndClosesItselfAfterOneAndAHalfSeconds) {
    strings["토스트_마나부족"] = "마나가 부족합니다";
    MessageBoxToast* toast = Show("토스트_마나부족");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->textMessage->GetText(), "마나가 부족합니다");
    // Brackets the limit of 96 frames: still open after 92, closed after 100.
    Run(kShowFrames - 4);
    EXPECT_EQ(OpenToasts(), 1u);
    Run(8);
    EXPECT_EQ(OpenToasts(), 0u);
}

TEST_F(MessageBoxToastTest, PausedGameTimeKeepsTheToastOpen) {
    Show("text");
    engine::Time::SetTimeScale(0);
    // 288 frames would be 4.5 seconds of unscaled time, three times the toast's life.
    Run(3 * kShowFrames);
    EXPECT_EQ(OpenToasts(), 1u);
    engine::Time::SetTimeScale(1);
    Run(kShowFrames + 4);
    EXPECT_EQ(OpenToasts(), 0u);
}

TEST_F(MessageBoxToastTest, NewToastReplacesTheOpenOneAndKeepsItsOwnTime) {
    strings["first"] = "첫 번째";
    strings["second"] = "두 번째";
    Show("first");
    Run(kShowFrames * 2 / 3); // 1 s
    MessageBoxToast* second = Show("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(OpenToasts(), 1u);
    EXPECT_EQ(ui->FindOverlay<MessageBoxToast>(), second);
    EXPECT_EQ(second->textMessage->GetText(), "두 번째");
    // Past the first toast's end: the second one stays.
    Run(kShowFrames / 3 + 8);
    EXPECT_EQ(OpenToasts(), 1u);
    // 1.5 s after its own fill.
    Run(kShowFrames * 2 / 3);
    EXPECT_EQ(OpenToasts(), 0u);
}

TEST_F(MessageBoxToastTest, ToastsOnThePopupStackDoNotReplaceEachOther) {
    MessageBoxToast* a = ui->PushPopup<MessageBoxToast>();
    MessageBoxToast* b = ui->PushPopup<MessageBoxToast>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->Setup("a");
    b->Setup("b");
    // Replacement applies to the overlay stack only; here both stay and each runs out on its own.
    EXPECT_EQ(ui->FindAllPopup<MessageBoxToast>().size(), 2u);
    Run(kShowFrames + 4);
    EXPECT_TRUE(ui->FindAllPopup<MessageBoxToast>().empty());
}

TEST_F(MessageBoxToastTest, BackActionClosesItAndItsScheduledCloseTouchesNothingLater) {
    Show("text");
    EXPECT_TRUE(ui->Back());
    EXPECT_EQ(OpenToasts(), 0u);
    // A popup opened meanwhile is not closed by the dropped schedule.
    TestPopup* popup = ui->PushOverlay<TestPopup>();
    ASSERT_NE(popup, nullptr);
    Run(kShowFrames + 4);
    EXPECT_EQ(ui->FindOverlay<TestPopup>(), popup);
    // A late close aimed at the toast already removed would have logged this warning.
    EXPECT_FALSE(log.HasWarning("is not on the stack"));
}

} // namespace
