/*
 * Checks the one-button box: it shows title and message untranslated, its button closes it with or
 * without a callback, and the back action closes it without running the callback.
 */
#include "app/views/MessageBoxSimple.h"

#include "MessageBoxTestSupport.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

using MessageBoxSimpleTest = MessageBoxTest;

TEST_F(MessageBoxSimpleTest, ShowsBothTextsAsGivenAndItsButtonRunsTheCallbackAndCloses) {
    // A trap entry: a title that went through the string table would read "looked up".
    strings["점검_제목"] = "looked up";
    MessageBoxSimple* box = ui->PushPopup<MessageBoxSimple>();
    ASSERT_NE(box, nullptr);
    int clicks = 0;
    box->Setup("점검_제목", "서버 점검 중입니다", [&] { ++clicks; });
    EXPECT_EQ(box->textTitle->GetText(), "점검_제목");
    EXPECT_EQ(box->textMessage->GetText(), "서버 점검 중입니다");
    Tap(box, "Frame/BtnOK");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui->FindPopup<MessageBoxSimple>(), nullptr);
}

TEST_F(MessageBoxSimpleTest, ClosesWithoutACallbackAndAcceptsTheBackAction) {
    MessageBoxSimple* box = ui->PushPopup<MessageBoxSimple>();
    ASSERT_NE(box, nullptr);
    box->Setup("t", "m");
    // Called directly without a frame, so the box must leave the stack within the call.
    box->Click_OK();
    EXPECT_EQ(ui->FindPopup<MessageBoxSimple>(), nullptr);

    int clicks = 0;
    box = ui->PushPopup<MessageBoxSimple>();
    box->Setup("t", "m", [&] { ++clicks; });
    // Backing out is not a confirmation, so the counter must stay at 0.
    EXPECT_TRUE(ui->Back());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui->FindPopup<MessageBoxSimple>(), nullptr);
}

} // namespace
