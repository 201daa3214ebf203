/*
 * Drives the fading text popup frame by frame. It opens on the HUD stack, fades and rises while
 * its clip plays, then leaves the stack; showing it again while open restarts the same view.
 * Progress is read from the alpha and height of its Frame child.
 */
#include "app/views/PopupMessage.h"

#include "MessageBoxTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

// The clip lasts 1.5 s: 96 frames of 1/64 s.
constexpr int kClipFrames = 96;

class PopupMessageTest : public MessageBoxTest {
protected:
    static float Alpha(const PopupMessage* popup) {
        return popup->Owner()->Find("Frame")->GetComponent<engine::CanvasGroup>()->Alpha();
    }
    static float Rise(const PopupMessage* popup) {
        return popup->Owner()->Find("Frame")->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    }
};

TEST_F(PopupMessageTest, ShowsTheTextAsGivenOnTheHudStackThenFadesRisesAndCloses) {
    // A text is registered under this very string, so a popup that looked its argument up would
    // show "looked up" and fail.
    strings["ErrorId : X"] = "looked up";
    PopupMessage* popup = PopupMessage::Show("ErrorId : X");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ui->FindHud<PopupMessage>(), popup);
    EXPECT_EQ(popup->textMessage->GetText(), "ErrorId : X");
    EXPECT_FLOAT_EQ(Alpha(popup), 1);
    EXPECT_FLOAT_EQ(Rise(popup), 0);

    // 88 of 96 frames leave the popup open but partly faded. The ten that follow reach frame 98,
    // two past the end of the clip.
    Run(kClipFrames - 8);
    EXPECT_EQ(ui->FindHud<PopupMessage>(), popup);
    EXPECT_LT(Alpha(popup), 1);
    EXPECT_GT(Rise(popup), 0);
    Run(10);
    EXPECT_EQ(ui->FindHud<PopupMessage>(), nullptr);
}

TEST_F(PopupMessageTest, ShowingAgainReusesTheOpenViewAndRestartsItsFade) {
    PopupMessage* first = PopupMessage::Show("one");
    ASSERT_NE(first, nullptr);
    Run(kClipFrames - 8);
    PopupMessage* second = PopupMessage::Show("two");
    EXPECT_EQ(second, first);
    EXPECT_EQ(ui->stackHud->FindAll<PopupMessage>().size(), 1u);
    EXPECT_EQ(second->textMessage->GetText(), "two");
    EXPECT_FLOAT_EQ(Alpha(second), 1);
    EXPECT_FLOAT_EQ(Rise(second), 0);
    // It floats its whole length again from the second show.
    Run(kClipFrames - 8);
    // This is frame 176 since the first show, so without a restart the popup would be long gone.
    EXPECT_EQ(ui->FindHud<PopupMessage>(), second);
    Run(10);
    EXPECT_EQ(ui->FindHud<PopupMessage>(), nullptr);
}

TEST_F(PopupMessageTest, RefusesTheBackAction) {
    // Pushed by hand on the overlay stack, not through Show, so Setup has to supply the text.
    PopupMessage* popup = ui->PushOverlay<PopupMessage>();
    ASSERT_NE(popup, nullptr);
    popup->Setup("text");
    EXPECT_FALSE(ui->Back());
    EXPECT_EQ(ui->FindOverlay<PopupMessage>(), popup);
}

} // namespace
