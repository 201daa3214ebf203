/*
 * Checks where a shortage message goes: by default to a confirm box with no cancel button, to a
 * hook instead while one is set, and just to the log when there is no UI. The text is first tried
 * as a string key and shown as it stands if no entry matches. The hook is global state, so the
 * fixture clears it around each test.
 */
#include "app/views/ShortageBox.h"

#include "MessageBoxTestSupport.h"

#include "app/views/MessageBoxConfirm.h"

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShortageBoxTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        strings["토스트_뱃지부족"] = "뱃지가 부족합니다.";
        util::SetShortageMessageHook(nullptr); // the built-in box
    }

    void TearDown() override {
        // A hook may capture a test's locals by reference, as the one below does, so it must not
        // stay set for the next test.
        util::SetShortageMessageHook(nullptr);
        uitest::MessageBoxTest::TearDown();
    }
};

TEST_F(ShortageBoxTest, AShortageOpensOneOkBoxWithTheTextLookedUpAsAKeyFirst) {
    struct Case {
        std::string Text;
        std::string Shown;
    };
    // The first text is a key registered in SetUp; the second has no entry, so it is shown
    // unchanged and leaves the warning checked after the loop.
    for (const Case& c :
         {Case{"토스트_뱃지부족", "뱃지가 부족합니다."}, Case{"골드가 부족합니다.", "골드가 부족합니다."}}) {
        SCOPED_TRACE(c.Text);
        util::ShowShortage(c.Text);
        Run(2);
        MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textMessage->GetText(), c.Shown);
        EXPECT_FALSE(box->CancelShown());
        EXPECT_EQ(ui->FindAllPopup<MessageBoxConfirm>().size(), 1u);
        EXPECT_TRUE(log.HasInfo("shortage: " + c.Text));
        // The box is closed before the next round, otherwise the count of one box would not hold
        // there.
        box->Click_OK();
        Run(2);
        ASSERT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    }
    EXPECT_TRUE(log.HasWarning("[골드가 부족합니다.]대한 Key가 연결되어 있지 않음")) << "a text that is no key";
}

TEST_F(ShortageBoxTest, NothingToTellOpensAndLogsNothing) {
    util::ShowShortage("");
    Run(2);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    EXPECT_FALSE(log.HasInfo("shortage:"));
}

TEST_F(ShortageBoxTest, AHookTakesTheBoxsPlaceUntilNullPutsTheBoxBack) {
    std::vector<std::string> told;
    util::SetShortageMessageHook([&](const std::string& text) { told.push_back(text); });
    util::ShowShortage("토스트_뱃지부족");
    Run(2);
    EXPECT_EQ(told, (std::vector<std::string>{"토스트_뱃지부족"}));
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);

    util::SetShortageMessageHook(nullptr);
    util::ShowShortage("토스트_뱃지부족");
    Run(2);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_NE(ui->FindPopup<MessageBoxConfirm>(), nullptr);
}

// Uses no fixture, so an engine exists here but no UI root was created.
TEST(ShortageBoxWithoutUi, TheShortageIsOnlyLogged) {
    testsupport::LogCapture log;
    engine::Engine engine;
    util::SetShortageMessageHook(nullptr);
    util::ShowShortage("골드가 부족합니다.");
    EXPECT_TRUE(log.HasInfo("shortage: 골드가 부족합니다."));
}

} // namespace
