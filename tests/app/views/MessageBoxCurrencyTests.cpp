/*
 * Checks the box that shows a price or a shortage: which icon and amount it displays, which
 * buttons its purpose brings up, and which of them close it. The fixture fills icon tables that
 * the box reads through the installed sources, then pushes one box that the tests fill again and
 * again. Icons take three routes: a currency row, a gem row, or a row matched by item id.
 * Refilling matters because some inputs replace the icon, some clear it and some leave the old
 * one.
 */
#include "app/views/MessageBoxCurrency.h"

#include "MessageBoxTestSupport.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace uitest;
using Type = MessageBoxCurrency::MessageBoxType;
using Purpose = MessageBoxCurrency::MessageBoxPurpose;

// Item kinds as the data layer numbers them.
enum class Kind : std::int32_t { Cash = 0, PaidCash = 1, Gold = 2, Equipment = 3, Gem = 4, Stamina = 5, Token = 9 };

// A cost item stack as the data layer spells it.
struct Cost {
    // Setup cannot know this test-local type, so it picks up these three members by their names.
    Kind itemType = Kind::Cash;
    std::string itemId;
    std::int64_t itemValue = 0;
};

class MessageBoxCurrencyTest : public MessageBoxTest {
protected:
    void SetUp() override {
        MessageBoxTest::SetUp();
        // The "*" id is the row returned when the box asks for a kind without an item id.
        itemIcons[{0, "*"}] = "Icon_Cash";
        itemIcons[{1, "*"}] = "Icon_PaidCash";
        itemIcons[{2, "*"}] = "Icon_Gold";
        itemIcons[{9, "*"}] = "Icon_Token_First";
        // The token kind has a general row and one with an id, so a test can tell which of the two
        // was used.
        itemIcons[{9, "T_02"}] = "Icon_Token_02";
        gemIcons["GEM_RED_1"] = "Icon_Gem_Red";
        box = ui->PushPopup<MessageBoxCurrency>();
        ASSERT_NE(box, nullptr);
    }
    bool Open() const { return ui->FindPopup<MessageBoxCurrency>() != nullptr; }
    std::string IconName() const { return box->icon->GetSprite().Name; }

    // Valid only while the box is open. A test that closes it and needs another must push again.
    MessageBoxCurrency* box = nullptr;
};

TEST_F(MessageBoxCurrencyTest, ShortageOfCashShowsTheSmallCashIconTheAmountAndAShopButtonThatKeepsTheBoxOpen) {
    int shop = 0;
    box->Setup(
        Type::OkCancel, "다이아가 부족합니다", Kind::Cash, Purpose::NotEnough, "", 1500, {}, {}, [&] { ++shop; },
        "부족");
    // The row holds "Icon_Cash"; the box adds "_Small" for a currency before it asks for the
    // sprite.
    EXPECT_EQ(IconName(), "Icon_Cash_Small");
    EXPECT_EQ(box->icon->GetSprite().Atlas, "Assets/Bundles/Sprite/Atlas_Item.spriteatlas");
    EXPECT_EQ(box->value->GetText(), "1500");
    EXPECT_EQ(box->textMessage->GetText(), "다이아가 부족합니다");
    EXPECT_EQ(box->titleMessage->GetText(), "부족");
    EXPECT_TRUE(Shown(box, "Frame/BtnClose"));
    EXPECT_TRUE(Shown(box, "Frame/BtnShop"));
    EXPECT_FALSE(Shown(box, "Frame/BtnConfirm"));

    // The shop button runs its callback without closing, so the shortage is still shown
    // afterwards.
    Tap(box, "Frame/BtnShop");
    EXPECT_EQ(shop, 1);
    EXPECT_TRUE(Open());
}

TEST_F(MessageBoxCurrencyTest, PriceToConfirmShowsConfirmAndCloseWhateverTheType) {
    for (Type type : {Type::OkCancel, Type::Ok}) {
        // The purpose picks the buttons and the type has no say: Ok, which hides close in the
        // confirm box, keeps it here.
        box->Setup(type, "구매", Kind::Gold, Purpose::Buy, "", 300);
        EXPECT_TRUE(Shown(box, "Frame/BtnConfirm"));
        EXPECT_TRUE(Shown(box, "Frame/BtnClose"));
        EXPECT_FALSE(Shown(box, "Frame/BtnShop"));
    }
}

TEST_F(MessageBoxCurrencyTest, IconComesFromTheRowOfTheItemKind) {
    struct Case {
        Kind kind;
        const char* itemId;
        const char* icon;
    };
    // Gold ignores its id "0" and uses the general row plus "_Small". The gem is found by id in
    // its own table, and the token by kind and id, both without the suffix.
    for (const Case& c : {Case{Kind::Cash, "", "Icon_Cash_Small"}, Case{Kind::PaidCash, "", "Icon_PaidCash_Small"},
                          Case{Kind::Gold, "0", "Icon_Gold_Small"}, Case{Kind::Gem, "GEM_RED_1", "Icon_Gem_Red"},
                          Case{Kind::Token, "T_02", "Icon_Token_02"}}) {
        box->Setup(Type::OkCancel, "m", c.kind, Purpose::Buy, c.itemId, 10);
        EXPECT_EQ(IconName(), c.icon) << static_cast<int>(c.kind);
    }
}

TEST_F(MessageBoxCurrencyTest, KindWithoutAnIconLeavesTheIconAsItWas) {
    box->Setup(Type::OkCancel, "m", Kind::Gold, Purpose::Buy, "", 10);
    // The box has no icon route for this kind, so only the amount changes, from 10 to 20.
    box->Setup(Type::OkCancel, "m", Kind::Stamina, Purpose::Buy, "", 20);
    EXPECT_EQ(IconName(), "Icon_Gold_Small");
    EXPECT_EQ(box->value->GetText(), "20");
}

TEST_F(MessageBoxCurrencyTest, MissingRowShowsNoIconOfAnEarlierFill) {
    box->Setup(Type::OkCancel, "m", Kind::Gold, Purpose::Buy, "", 10);
    // This kind does have a route, but no row matches the id and the general token row is not used
    // instead. The icon is cleared, because the gold one would be misleading.
    box->Setup(Type::OkCancel, "m", Kind::Token, Purpose::Buy, "T_UNKNOWN", 10);
    EXPECT_EQ(IconName(), "");
}

TEST_F(MessageBoxCurrencyTest, CostStackFillsTheBoxOnlyForTheThreeCurrencies) {
    box->Setup(Type::OkCancel, Purpose::Buy, Cost{Kind::PaidCash, "0", 250}, "구매할까요?");
    EXPECT_EQ(IconName(), "Icon_PaidCash_Small");
    EXPECT_EQ(box->value->GetText(), "250");
    EXPECT_EQ(box->textMessage->GetText(), "구매할까요?");

    // A gem is not one of the three currencies, so the whole fill is skipped: even the confirm
    // button stays, although NotEnough would have hidden it.
    box->Setup(Type::OkCancel, Purpose::NotEnough, Cost{Kind::Gem, "GEM_RED_1", 7}, "other");
    EXPECT_EQ(IconName(), "Icon_PaidCash_Small");
    EXPECT_EQ(box->value->GetText(), "250");
    EXPECT_EQ(box->textMessage->GetText(), "구매할까요?");
    EXPECT_TRUE(Shown(box, "Frame/BtnConfirm"));
}

TEST_F(MessageBoxCurrencyTest, ConfirmAndCloseRunTheirCallbackAndClose) {
    struct Case {
        const char* button;
        const char* expected;
    };
    for (const Case& c : {Case{"Frame/BtnConfirm", "ok"}, Case{"Frame/BtnClose", "cancel"}}) {
        // The first turn uses the box from SetUp; later turns need a new one because the tap
        // closed it.
        if (!box) {
            box = ui->PushPopup<MessageBoxCurrency>();
            ASSERT_NE(box, nullptr);
        }
        std::vector<std::string> calls;
        // The shop callback is passed as well, so the exact comparison below also proves that
        // neither button triggers it.
        box->Setup(
            Type::OkCancel, "m", Kind::Gold, Purpose::Buy, "", 5, [&] { calls.push_back("ok"); },
            [&] { calls.push_back("cancel"); }, [&] { calls.push_back("shop"); });
        Tap(box, c.button);
        EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << c.button;
        EXPECT_FALSE(Open()) << c.button;
        // The closed box must not be reused through this pointer, and null is what makes the next
        // turn push.
        box = nullptr;
    }
}

TEST_F(MessageBoxCurrencyTest, ButtonsWithoutCallbacksStillClose) {
    box->Setup(Type::OkCancel, "m", Kind::Gold, Purpose::NotEnough, "", 5);
    // With no callback the shop button does nothing at all, and the box stays open just as it does
    // with one.
    box->Click_Shop();
    EXPECT_TRUE(Open());
    box->Click_Cancel();
    EXPECT_FALSE(Open());
}

TEST_F(MessageBoxCurrencyTest, CopyOfABoxIsBoundToItsOwnNodesAndKeepsItsAtlas) {
    box->Setup(Type::OkCancel, "m", Kind::Gold, Purpose::Buy, "", 10);
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*box->Owner());
    auto* twin = copy->GetComponent<MessageBoxCurrency>();
    ASSERT_NE(twin, nullptr);
    // The atlas is a setting, not a node of the box, so the copy shares its value while icon and
    // text are bound anew.
    EXPECT_EQ(twin->atlas, box->atlas);
    EXPECT_EQ(twin->icon, copy->Find("Frame/Price/Icon")->GetComponent<engine::Image>());
    EXPECT_EQ(twin->value, copy->Find("Frame/Price/Value")->GetComponent<engine::Text>());
    // The copy gets another purpose and amount, so a binding left on the original would change its
    // 10 or show its shop button.
    twin->Setup(Type::OkCancel, "m", Kind::Cash, Purpose::NotEnough, "", 99);
    EXPECT_EQ(twin->value->GetText(), "99");
    EXPECT_EQ(box->value->GetText(), "10");
    EXPECT_TRUE(copy->Find("Frame/BtnShop")->ActiveSelf());
    EXPECT_FALSE(Shown(box, "Frame/BtnShop"));
    engine::DestroyImmediate(copy);
}

} // namespace
