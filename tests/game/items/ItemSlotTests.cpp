// The item icon: stacks of items and equipment, the reset between uses, the grade frames and the click rules.

#include "game/items/ItemSlot.h"

#include "app/views/MessageBoxTestSupport.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "support/TableFixture.h"
#include "support/ViewTemplateCheck.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Define::ITEM_TYPE;

Qorvel::ItemForm Stack(ITEM_TYPE type, std::string id, std::int64_t value, int reinforce = 1, int transcendence = 0) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = value;
    form.ReinforceValue = reinforce;
    form.TranscendenceValue = transcendence;
    return form;
}

class ItemSlotTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterItemSlotView();
        folder.Write("Common_Item.json", R"([{"Type":2,"ID":"0","NameKey":"골드","Resource":"icon_gold"},
                                             {"Type":9,"ID":"T_1","NameKey":"토큰","Resource":"icon_token"}])");
        folder.Write("Equipment.json", R"j([{"Id":"EQ_R","Grade":"2","ReinforceSettingNumber":1,"Sprite":"eq_rare"},
                                             {"Id":"EQ_S","Grade":"1000","ReinforceSettingNumber":1,"Sprite":"eq_season"}])j");
        folder.Write("EquipmentSetting_1.json", R"([{"EnchantLevel":1,"NeedExp":10},{"EnchantLevel":2,"NeedExp":30},
                                                    {"EnchantLevel":3,"NeedExp":60}])");
        folder.Write("EquipmentGem.json", R"([{"Id":"GEM_1","Resource":"gem_red"}])");
        tables.Load<TableCommonItemInfo>();
        tables.Load<TableEquipment>();
        tables.Load<TableEquipmentReinforceLvSet>();
        tables.Load<TableEquipmentGem>();
        auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/ItemSlot.json",
                                                 "ItemSlot");
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* node = loaded.Value()->Instantiate(root->Find("StackOverlay"));
        ASSERT_NE(node, nullptr);
        slot = node->GetComponent<ItemSlot>();
        ASSERT_NE(slot, nullptr);
        slot->_iconAtlas = "Atlas_Item";
        slot->_equipmentAtlas = "Atlas_Equipment";
    }

    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveSelf(); }

    testsupport::TempTableFolder folder;
    testsupport::TableFixture tables{folder.Path()};
    ItemSlot* slot = nullptr;
};

TEST_F(ItemSlotTest, TemplateBindsAtPhoneResolutions) {
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"ItemSlot"}), ::testing::IsEmpty());
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        const engine::Rect rect = slot->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GT(rect.width, 0) << width;
        EXPECT_LE(rect.width, width) << width;
        EXPECT_LE(rect.height, height) << width;
    }
    engine::Screen::Reset();
}

TEST_F(ItemSlotTest, ACurrencyStackShowsItsIconAndAmountOnlyWhenAsked) {
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 150), true);
    EXPECT_TRUE(Shown(slot->_item));
    EXPECT_FALSE(Shown(slot->_equipment));
    EXPECT_EQ(slot->_itemIcon->GetSprite().Name, "icon_gold");
    EXPECT_TRUE(Shown(slot->_count->Owner()));
    EXPECT_EQ(slot->_count->GetText(), "150");
    ASSERT_TRUE(slot->ShownItem());
    EXPECT_EQ(slot->ShownItem()->Seq, -1) << "a display stack";

    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "T_1", 3), false);
    EXPECT_EQ(slot->_itemIcon->GetSprite().Name, "icon_token");
    EXPECT_FALSE(Shown(slot->_count->Owner()));
}

TEST_F(ItemSlotTest, AGemNeverShowsAnAmountAndAnUnknownItemIsLoggedWithoutIcon) {
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 4), true);
    EXPECT_EQ(slot->_itemIcon->GetSprite().Name, "gem_red");
    EXPECT_EQ(slot->_count->GetText(), "");

    slot->_itemIcon->SetSprite("", "");
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "T_MISSING", 1), true);
    EXPECT_FALSE(slot->_itemIcon->HasSprite());
    EXPECT_TRUE(log.HasWarning("item.ItemId:T_MISSING item.ItemTyp:9"));
}

TEST_F(ItemSlotTest, AnEquipmentStackDrawsItsKindWithLevelStarsAndGradeColours) {
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1, 30, 2), true);
    EXPECT_TRUE(Shown(slot->_equipment));
    EXPECT_FALSE(Shown(slot->_item));
    EXPECT_EQ(slot->Type(), ITEM_TYPE::ITEM_TYPE_EQUIPMENT);
    EXPECT_EQ(slot->_equipmentImage->GetSprite().Name, "eq_rare");
    EXPECT_EQ(slot->_enchant->GetText(), "Lv.3");
    EXPECT_TRUE(Shown(slot->_maxCheck)) << "level 3 of three rows";
    EXPECT_EQ(slot->_transcendenceCount->GetText(), "+2");
    EXPECT_TRUE(Shown(slot->_transcendenceStars[1]));
    EXPECT_FALSE(Shown(slot->_transcendenceStars[2]));
    EXPECT_EQ(slot->_box->GetColor(), slot->_rare._boxColor);
    ASSERT_TRUE(slot->ShownEquipment()) << "kept as a display piece";
    EXPECT_EQ(slot->ShownEquipment()->EquipmentId.value_or(""), "EQ_R");

    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_S", 1), true);
    EXPECT_EQ(slot->_box->GetColor(), slot->_season._boxColor);
    EXPECT_FALSE(Shown(slot->_maxCheck)) << "the reset hides the mark of the earlier piece";
    EXPECT_FALSE(Shown(slot->_transcendenceStars[0]));
}

TEST_F(ItemSlotTest, DropItemsHideTheRewardBoxOnlyForItems) {
    slot->SetItem_DropItem(Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 20));
    EXPECT_FALSE(Shown(slot->_goItemRewardBox));
    EXPECT_FALSE(Shown(slot->_goItemRewardTextNum));
    EXPECT_TRUE(Shown(slot->_count->Owner())) << "drops always show their amount";

    slot->SetItem_DropItem(Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1));
    EXPECT_TRUE(Shown(slot->_goItemRewardBox));
    EXPECT_TRUE(Shown(slot->_goItemRewardTextNum));
    EXPECT_FALSE(slot->ShownEquipment()) << "a drop keeps no display piece";
}

TEST_F(ItemSlotTest, TheResetClearsMarksAndBonusButKeepsClickCallbacks) {
    slot->_bonus->SetActive(true);
    slot->_newMark->SetActive(true);
    int byIndex = 0;
    slot->_cbEquipment = [&](int index) { byIndex = index == -1 ? byIndex + 1 : -100; };
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 5), true);
    EXPECT_FALSE(Shown(slot->_bonus));
    EXPECT_FALSE(Shown(slot->_newMark));
    slot->OnClickItem();
    EXPECT_EQ(byIndex, 1) << "an earlier index callback still answers, with index -1";
}

TEST_F(ItemSlotTest, ClickRulesFollowTheShownThingAndTheLock) {
    std::vector<std::string> calls;
    slot->_cbItemClick = [&](const Qorvel::UserItem&) { calls.push_back("cleared"); };
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "T_1", 2), true);
    slot->OnClickItem();
    EXPECT_TRUE(calls.empty()) << "a stack is drawn without an item callback";
    slot->_cbItemClick = [&](const Qorvel::UserItem& item) { calls.push_back("item:" + item.ItemId); };
    slot->OnClickItem();
    slot->_clickLock = true;
    slot->OnClickItem();
    EXPECT_THAT(calls, ::testing::ElementsAre("item:T_1"));

    slot->_cbEquipmentClick = [&](const Qorvel::UserEquipment& piece, int index) {
        calls.push_back("equipment:" + piece.EquipmentId.value_or("") + ":" + std::to_string(index));
    };
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1), true);
    slot->OnClickItem();
    EXPECT_THAT(calls, ::testing::ElementsAre("item:T_1", "equipment:EQ_R:-1"));
}

} // namespace
