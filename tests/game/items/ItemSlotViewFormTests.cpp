// The item icon drawn from a reward-preview line: a fixed amount, a range, and equipment at its base level.

#include "game/items/ItemSlot.h"

#include "app/views/MessageBoxTestSupport.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "support/TableFixture.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Define::ITEM_TYPE;

// Minimum and maximum default to 0, which makes a fixed amount: Line(ITEM_TYPE_GOLD, "0", 150) is
// drawn as "150". With a maximum above 0 the slot prints the two bounds instead, as 100 and 200
// give "100 ~ 200".
Qorvel::ViewForm Line(ITEM_TYPE type, std::string id, std::int64_t value, std::int64_t min = 0, std::int64_t max = 0) {
    Qorvel::ViewForm line;
    line.itemType = type;
    line.itemId = std::move(id);
    line.itemValue = value;
    line.itemMin = min;
    line.itemMax = max;
    return line;
}

// Each test draws into one slot built from the real ItemSlot template, so the template's bindings
// are exercised along with SetItem.
class ItemSlotViewFormTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterItemSlotView();
        // The rows are written before the Load calls below; the ids "0" and "EQ_R" are the ones
        // the tests pass to Line.
        folder.Write("Common_Item.json", R"([{"Type":2,"ID":"0","NameKey":"골드","Resource":"icon_gold"}])");
        folder.Write("Equipment.json",
                     R"j([{"Id":"EQ_R","Grade":"2","ReinforceSettingNumber":1,"Sprite":"eq_rare"}])j");
        tables.Load<TableCommonItemInfo>();
        tables.Load<TableEquipment>();
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/ItemSlot.json", "ItemSlot");
        // A fatal failure here ends SetUp and gtest skips the test body, so no test runs with a
        // null slot.
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        slot = loaded.Value()->Instantiate(root->Find("StackOverlay"))->GetComponent<ItemSlot>();
        ASSERT_NE(slot, nullptr);
    }
    testsupport::TempTableFolder folder;
    // Takes its path from folder, so folder must stay declared above it: members are initialised
    // in declaration order.
    testsupport::TableFixture tables{folder.Path()};
    ItemSlot* slot = nullptr;
};

TEST_F(ItemSlotViewFormTest, AFixedAmountShowsTheAmount) {
    slot->SetItem(Line(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 150), true);
    ASSERT_TRUE(slot->ShownItem().has_value());
    EXPECT_EQ(slot->_count->GetText(), "150");
    EXPECT_TRUE(slot->_count->Owner()->ActiveSelf());
    EXPECT_TRUE(slot->_item->ActiveSelf());
}

TEST_F(ItemSlotViewFormTest, ALineWithAMaximumShowsTheRange) {
    slot->SetItem(Line(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 0, 100, 200), true);
    EXPECT_EQ(slot->_count->GetText(), "100 ~ 200");
    // The same line is drawn again on the same slot, so the count that was just visible has to be
    // switched off.
    slot->SetItem(Line(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 0, 100, 200), false);
    EXPECT_FALSE(slot->_count->Owner()->ActiveSelf()) << "the count hides when not asked for";
}

TEST_F(ItemSlotViewFormTest, EquipmentShowsItsKindAtTheBaseLevel) {
    slot->SetItem(Line(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1), true);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(slot->ShownEquipmentKind().has_value());
    EXPECT_EQ(slot->ShownEquipmentKind()->Id, "EQ_R");
    EXPECT_TRUE(slot->_equipment->ActiveSelf());
    // The equipment and item parts exclude each other; the fixed-amount test sees the item part
    // active instead.
    EXPECT_FALSE(slot->_item->ActiveSelf());
    EXPECT_EQ(slot->_transcendenceCount->GetText(), "");
}

} // namespace
