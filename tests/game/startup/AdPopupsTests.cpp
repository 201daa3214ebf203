// The advert popups: the ad bonus confirmation's reward icons and buttons, and the daily advert popup's reward.

#include "game/startup/platform/AdPopups.h"

#include "app/views/MessageBoxTestSupport.h"
#include "game/items/ItemSlot.h"
#include "support/ViewTemplateCheck.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Registers both advert popups and preloads their view files before each test. One AdData is
// shared by all steps of a test: SetUp gives it an Id, the test fills in the rewards, and a field
// set for one Setup call stays set for the next.
class AdPopupsTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterAdPopups();
        PreloadFile("Common_ADBonusConfirm_Popup");
        PreloadFile("Common_DailyAD_Popup");
        data.Id = "AD_BONUS";
    }
    // Lists visibility in _rewards order, so one matcher checks how many slots are on and also
    // that the filled ones come first.
    std::vector<bool> Shown(const AdMessageBoxConfirm& popup) const {
        std::vector<bool> shown;
        for (ItemSlot* slot : popup._rewards) {
            shown.push_back(slot->Owner()->ActiveSelf());
        }
        return shown;
    }
    Qorvel::AdData data;
};

TEST_F(AdPopupsTest, TemplatesBindAndCoverPhoneScreens) {
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views",
                                                {"Common_ADBonusConfirm_Popup", "Common_DailyAD_Popup"}),
                ::testing::IsEmpty());
    std::vector<UIViewController*> views = {ui->PushPopup<AdMessageBoxConfirm>(), ui->PushPopup<DailyAdPopup>()};
    // The first two sizes are 16:9, the third is wider at about 2.17:1. Both popups stay open
    // throughout and no frame runs between the resize and the measurement, so their rectangles
    // must follow the screen at once.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        for (UIViewController* view : views) {
            ASSERT_NE(view, nullptr);
            const engine::Rect rect = view->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_NEAR(rect.width, width, 0.5f);
            EXPECT_NEAR(rect.height, height, 0.5f);
        }
    }
    engine::Screen::Reset();
}

TEST_F(AdPopupsTest, TheBonusShowsTheItemsThenTheBattlePassExperience) {
    // Entries are separated by semicolons and hold comma-separated key:value fields for type, id
    // and count: 100 gold with id 0, then 2 of token T_1.
    data.RewardInfo = "타입:골드,아이디:0,수량:100;타입:토큰,아이디:T_1,수량:2";
    data.MultiModeExp = 0;
    data.BattlePassExp = 50;
    auto* popup = ui->PushPopup<AdMessageBoxConfirm>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(data, nullptr, nullptr, nullptr);
    // Two items plus the 50 battle-pass experience fill three of the five slots. The zero
    // MultiModeExp adds no slot.
    EXPECT_THAT(Shown(*popup), ::testing::ElementsAre(true, true, true, false, false));
    EXPECT_EQ(popup->_rewards[0]->Type(), Define::ITEM_TYPE::ITEM_TYPE_GOLD);
    EXPECT_EQ(popup->_rewards[1]->Type(), Define::ITEM_TYPE::ITEM_TYPE_TOKEN);
    EXPECT_EQ(popup->_rewards[2]->Type(), Define::ITEM_TYPE::ITEM_TYPE_BATTLE_PASS_EXP);
    EXPECT_EQ(popup->_rewards[2]->_count->GetText(), "50");
    EXPECT_FALSE(popup->TokenTaskCompletion.has_value());

    // BattlePassExp is still 50 from above, so with no items left the 30 and the 50 give one entry
    // each.
    data.RewardInfo.clear();
    data.MultiModeExp = 30;
    const std::vector<Qorvel::ItemForm> rewards = AdMessageBoxConfirm::Rewards(data);
    ASSERT_EQ(rewards.size(), 2u) << "season experience before battle-pass experience";
    EXPECT_EQ(rewards[0].itemType, Define::ITEM_TYPE::ITEM_TYPE_SEASON_EXP);
    EXPECT_EQ(rewards[0].itemId, "0");
    EXPECT_EQ(rewards[1].itemType, Define::ITEM_TYPE::ITEM_TYPE_BATTLE_PASS_EXP);
}

TEST_F(AdPopupsTest, EachButtonCallsItsCallbackThenCloses) {
    std::vector<std::string> calls;
    // Each tap closes its popup, so each round pushes a new one. The shared list would show a
    // button that ran a second callback.
    for (const char* button : {"Frame/OK", "Frame/Ad", "Frame/Close"}) {
        auto* popup = ui->PushPopup<AdMessageBoxConfirm>();
        ASSERT_NE(popup, nullptr);
        popup->Setup(
            data, [&] { calls.push_back("ok"); }, [&] { calls.push_back("ad"); }, [&] { calls.push_back("close"); });
        Tap(popup, button);
        Run(30);
        EXPECT_EQ(ui->FindPopup<AdMessageBoxConfirm>(), nullptr) << button;
    }
    EXPECT_THAT(calls, ::testing::ElementsAre("ok", "ad", "close"));
}

TEST_F(AdPopupsTest, TheDailyPopupShowsTheFirstRewardOrHidesAnEmptyCell) {
    auto* popup = ui->PushPopup<DailyAdPopup>();
    ASSERT_NE(popup, nullptr);
    // The token comes first here and gold second, the reverse of the bonus test, so the single
    // cell must go by position, not by type.
    data.RewardInfo = "타입:토큰,아이디:T_1,수량:3;타입:골드,아이디:0,수량:100";
    popup->Setup(data);
    EXPECT_TRUE(popup->_reward->Owner()->ActiveSelf());
    EXPECT_EQ(popup->_reward->Type(), Define::ITEM_TYPE::ITEM_TYPE_TOKEN);
    EXPECT_EQ(popup->_reward->_count->GetText(), "3");

    // Reusing the popup matters: Setup has to switch off a cell that the previous call left on.
    data.RewardInfo = "-1";
    popup->Setup(data);
    EXPECT_FALSE(popup->_reward->Owner()->ActiveSelf());
}

} // namespace
