// A failed currency check with the message asked for opens the Ok box on the popup stack.

#include "../app/views/MessageBoxTestSupport.h"

#include "app/views/MessageBoxConfirm.h"
#include "engine/ui/Text.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CurrencyRules.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds the shortage text and a run with 30 badges to the message box fixture, whose own SetUp has
// to run first.
class ShortageBoxTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        strings["토스트_뱃지부족"] = "뱃지가 부족합니다.";
        util::SetShortageMessageHook(nullptr); // the built-in box
        ClientGlobalData* data = ClientGlobalData::Instance();
        data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
        data->InGameInfo->IngameBadge = 30;
    }

    void TearDown() override {
        // Cleared before the base tears down, the reverse of the order in SetUp.
        ClientGlobalData::Instance()->InGameInfo.reset();
        uitest::MessageBoxTest::TearDown();
    }
};

TEST_F(ShortageBoxTest, FailedCheckWithMessageOpensOneOkBoxWithTheShortageText) {
    // Having exactly the 30 badges asked for is enough; 31 is the first amount that fails.
    EXPECT_TRUE(util::CheckIngameBadge(30, true));
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);

    EXPECT_FALSE(util::CheckIngameBadge(31, true));
    Run(2);
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textMessage->GetText(), "뱃지가 부족합니다.");
    // The box only informs, so it shows no cancel button.
    EXPECT_FALSE(box->CancelShown());
    EXPECT_EQ(ui->FindAllPopup<MessageBoxConfirm>().size(), 1u);
}

TEST_F(ShortageBoxTest, FailedCheckWithoutMessageOpensNothing) {
    EXPECT_FALSE(util::CheckIngameBadge(31, false));
    // Run(2) is called here as well, so that a box opening with a delay would still be found.
    Run(2);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
}

} // namespace
