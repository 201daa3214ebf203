// The reward popup: merged stacks, bonus icons, icon reuse across uses of the pooled popup, the reveal timing
// and the close control.

#include "game/lobby/home/CommonRewardPopup.h"

#include "app/views/MessageBoxTestSupport.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "game/items/ItemSlot.h"
#include "state/records/ItemResult.h"
#include "support/TableFixture.h"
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

using Define::ITEM_TYPE;

// Builds one reward stack. Type and id together identify what it holds, and the value is the
// amount that merging adds up.
Qorvel::ItemForm Stack(ITEM_TYPE type, std::string id, std::int64_t value) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = value;
    return form;
}

// Each stack gets its own id, T_0, T_1 and so on, so none of them merge and the number of stacks
// equals the number of icons. The table in SetUp has rows up to T_6, which covers at most seven
// stacks.
Qorvel::ItemResult Tokens(int stacks) {
    Qorvel::ItemResult result;
    for (int i = 0; i < stacks; ++i) {
        result.RewardList.push_back(Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "T_" + std::to_string(i), 1));
    }
    return result;
}

// SetUp pushes a single popup, and tests call Setup on it once or several times. Repeated calls
// stand for later uses of the pooled popup, so icons left by one call are what the next has to
// deal with.
class CommonRewardPopupTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterCommonRewardPopupView();
        PreloadFile("Common_RewardCompleted_Popup");
        // The tables are filled and loaded before the popup is pushed, ahead of any Setup that
        // draws icons from them.
        folder.Write("Common_Item.json", R"([{"Type":2,"ID":"0","NameKey":"골드","Resource":"icon_gold"},
            {"Type":9,"ID":"T_0","Resource":"t"},{"Type":9,"ID":"T_1","Resource":"t"},{"Type":9,"ID":"T_2","Resource":"t"},
            {"Type":9,"ID":"T_3","Resource":"t"},{"Type":9,"ID":"T_4","Resource":"t"},{"Type":9,"ID":"T_5","Resource":"t"},
            {"Type":9,"ID":"T_6","Resource":"t"}])");
        folder.Write("Equipment.json", R"j([{"Id":"EQ_R","Grade":"2","ReinforceSettingNumber":1,"Sprite":"eq_rare"}])j");
        tables.Load<TableCommonItemInfo>();
        tables.Load<TableEquipment>();
        popup = ui->PushPopup<CommonRewardPopup>();
        ASSERT_NE(popup, nullptr);
    }

    // Counts the icons that exist in the hierarchy, hidden ones included because of the true
    // argument. Comparing it with ItemSlots() exposes icons that stayed behind without being
    // listed.
    int IconsUnder() const {
        return static_cast<int>(popup->_parent->GetComponentsInChildren<ItemSlot>(true).size());
    }
    // Counts only the listed icons that are switched on, which is how the tests follow the reveal.
    int Visible() const {
        int shown = 0;
        for (ItemSlot* slot : popup->ItemSlots()) {
            shown += slot->Owner()->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    testsupport::TempTableFolder folder;
    // Built from folder's path, so it has to stay declared after folder.
    testsupport::TableFixture tables{folder.Path()};
    CommonRewardPopup* popup = nullptr;
};

TEST_F(CommonRewardPopupTest, TemplateBindsAndCoversPhoneScreens) {
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"Common_RewardCompleted_Popup"}),
                ::testing::IsEmpty());
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        const engine::Rect rect = popup->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_NEAR(rect.width, width, 0.5f);
        EXPECT_NEAR(rect.height, height, 0.5f);
        const engine::Rect frame = popup->Owner()->Find("Frame")->GetComponent<engine::RectTransform>()->WorldRect();
        // The root stretches with the screen, while the frame only has to be no taller than it;
        // 720 is the tightest case.
        EXPECT_LE(frame.height, height) << width;
    }
    // SetSize changes state outside the fixture, so the default is put back for whatever runs
    // next.
    engine::Screen::Reset();
}

TEST_F(CommonRewardPopupTest, LikeStacksMergeInPlaceEquipmentStaysApartAndBonusIconsFollow) {
    Qorvel::ItemResult result;
    // The gold stacks of 100 and 50 become one of 150 at the first one's position. The two
    // equipment stacks stay separate although their ids match, so four stacks become three.
    result.RewardList = {Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100), Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1),
                         Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 50), Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1)};
    Qorvel::ItemResult bonus;
    bonus.RewardList = {Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 30), Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 20)};
    popup->Setup(result, nullptr, &bonus);

    ASSERT_EQ(result.RewardList.size(), 3u) << "the caller's list holds the merged stacks";
    EXPECT_EQ(result.RewardList[0].itemValue, 150);
    // Three merged rewards plus two bonus stacks. The bonus golds of 30 and 20 keep an icon each,
    // neither merged together nor added to the 150.
    ASSERT_EQ(popup->ItemSlots().size(), 5u);
    EXPECT_EQ(popup->ItemSlots()[0]->_count->GetText(), "150");
    EXPECT_EQ(popup->ItemSlots()[1]->Type(), ITEM_TYPE::ITEM_TYPE_EQUIPMENT);
    EXPECT_EQ(popup->ItemSlots()[2]->Type(), ITEM_TYPE::ITEM_TYPE_EQUIPMENT);
    for (int i = 0; i < 5; ++i) {
        // Bonus icons come after the rewards, so indexes 3 and 4 carry the mark and 0 to 2 do not.
        const bool isBonus = i >= 3;
        EXPECT_EQ(popup->ItemSlots()[i]->_bonus->ActiveSelf(), isBonus) << i;
    }
    EXPECT_EQ(popup->ItemSlots()[3]->_count->GetText(), "30") << "bonus stacks are not merged";
}

TEST_F(CommonRewardPopupTest, IconsRevealOneAfterAnotherAtTheTemplateDelays) {
    popup->Setup(Tokens(3));
    EXPECT_EQ(Visible(), 0);
    // Frames last a sixtieth of a second, so 11 of them make 0.183 s, still short of the first
    // reveal.
    Run(11); // 0.183 s
    EXPECT_EQ(Visible(), 0);
    Run(3); // 0.233 s: the second is due 0.07 s after the first
    EXPECT_EQ(Visible(), 1);
    // Now 20 frames in. If the first icon appeared at 0.2 s, the others would follow at 0.27 s and
    // 0.34 s, so exactly two show at 0.333 s.
    Run(6); // 0.333 s
    EXPECT_EQ(Visible(), 2);
    Run(10);
    EXPECT_EQ(Visible(), 3);
}

TEST_F(CommonRewardPopupTest, AReusedPopupFitsItsIconsToTheNewCount) {
    popup->Setup(Tokens(5));
    // Lets the whole reveal finish, so every icon is visible when the next Setup looks for icons
    // to reuse.
    Run(60);
    EXPECT_EQ(IconsUnder(), 5);
    popup->Setup(Tokens(2));
    // Checked with no frame run since Setup, so the three surplus icons must already be out of the
    // hierarchy, not merely due for removal.
    EXPECT_EQ(IconsUnder(), 2);
    EXPECT_EQ(popup->ItemSlots().size(), 2u);
    Run(60);
    popup->Setup(Tokens(7));
    // Growing from two to seven means five icons are added to the two at hand.
    EXPECT_EQ(IconsUnder(), 7);

    // A reveal cut short leaves hidden icons that the next use does not collect.
    popup->Setup(Tokens(4));
    // Stops the reveal at the same point as the timing test, with one of four icons shown and
    // three still hidden.
    Run(14); // one icon shown
    popup->Setup(Tokens(2));
    EXPECT_EQ(popup->ItemSlots().size(), 2u) << "exactly the needed count";
    Run(60);
    // Both icons must still appear, so the interrupted reveal may not disturb the new one.
    EXPECT_EQ(Visible(), 2);
}

TEST_F(CommonRewardPopupTest, TheCloseControlCallsTheCallbackInsteadOfClosing) {
    int closes = 0;
    popup->Setup(Tokens(1), [&] { ++closes; });
    // With a callback set, the tap only runs it; closing the popup is then the callback's job.
    Tap(popup, "Frame/CloseButton");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), popup) << "stays until the callback closes it";

    popup->Setup(Tokens(1));
    Tap(popup, "Frame/CloseButton");
    EXPECT_EQ(closes, 1) << "a later setup without a callback drops the earlier one";
    // Closing is given 30 frames to finish before the popup is looked up.
    Run(30);
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr);
}

TEST_F(CommonRewardPopupTest, TheSameCountAgainReusesEveryIcon) {
    popup->Setup(Tokens(5));
    // Needed for reuse: icons still hidden from an unfinished reveal would not be collected.
    Run(60);
    // A copy, not a reference, so the second Setup cannot alter it. The comparison then matches
    // the icon pointers one by one, order included.
    const std::vector<ItemSlot*> first = popup->ItemSlots();
    popup->Setup(Tokens(5));
    EXPECT_EQ(popup->ItemSlots(), first) << "no icon created or destroyed";
    EXPECT_EQ(IconsUnder(), 5);
    EXPECT_EQ(Visible(), 0) << "hidden again until the reveal";
}

TEST_F(CommonRewardPopupTest, TheBackKeyClosesWithoutTheCallback) {
    int closes = 0;
    popup->Setup(Tokens(2), [&] { ++closes; });
    // Back takes a different path from the close control: the popup closes by itself even though a
    // callback is set, and the callback is not run.
    ui->Back();
    Run(30);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr);
}

} // namespace
