// Goods and package slots and the package popup: icons and plain amounts, countdowns, the price check before a
// purchase, the confirmations, "shop/buy" through the fake server and its reply over the open package popup.

#include "game/lobby/shop/ShopPackagePopup.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/lobby/shop/ShopSlot.h"

#include "game/lobby/shop/ShopMailTestWorld.h"
#include "ui/InfiniteScroll.h"
#include "ui/TimeTracker.h"

#include "engine/ui/Image.h"

#include <gmock/gmock.h>

namespace {

using testsupport::FakeGameServer;

// Fixture of a shop page over a four-row shop table: two payable goods, one row whose reward is
// "-1", and one package. Each test picks a slot, clicks it and follows the purchase as far as its
// row and the server's answer let it go.
class ShopGoodsTest : public shopmailtest::ShopMailTest {
protected:
    void SetUp() override {
        ShopMailTest::SetUp();
        texts.Set("재화_이름", "골드 주머니");
        texts.Set("패키지_이름", "초보자 패키지");
        // The end times are set from the test clock, so the countdowns are known: Now + 90 reads
        // as "00:01:30" on the goods slot, and Now + 3600 is the target time of the package popup.
        folder.Write("Shop.json", R"([
  {"Id": "gold_500", "Name": "재화_이름", "Category": "재화", "Resource": "Currency_01",
   "Currency": "타입:골드,아이디:0,수량:500", "StartTime": "-1", "EndTime": "-1", "Reward": "타입:캐시,아이디:0,수량:12000"},
  {"Id": "cash_100", "Name": "재화_이름", "Category": "재화", "Resource": "Currency_02",
   "Currency": "타입:캐시,아이디:0,수량:100", "StartTime": "-1", "EndTime": ")" + DateText(shopmailtest::Now + 90) + R"(",
   "Reward": "타입:골드,아이디:0,수량:5000"},
  {"Id": "broken", "Name": "재화_이름", "Category": "재화", "Resource": "Currency_03",
   "Currency": "타입:캐시,아이디:0,수량:100", "StartTime": "-1", "EndTime": "-1", "Reward": "-1"},
  {"Id": "pack_1", "Name": "패키지_이름", "Category": "패키지", "Resource": "Package_01",
   "Currency": "타입:캐시,아이디:0,수량:1200", "StartTime": "-1", "EndTime": ")" + DateText(shopmailtest::Now + 3600) + R"(",
   "Reward": "타입:캐시,아이디:0,수량:300"}])");
        tables.Load<TableShop>();
        // 300 gold is less than the 500 that "gold_500" costs, while 2000 cash covers both the 100
        // of the goods and the 1200 of the package. The row a test clicks therefore decides
        // between the shortage and the confirmation.
        data->UserInfo->Gold = 300;
        data->UserInfo->Cash = 2000;
        page = ui->Push<ShopRoot>();
        ASSERT_NE(page, nullptr);
        AwaitIdle();
        // Zeroed last, once the page has opened and gone idle, so that a test counts the refreshes
        // of its own purchase and not those of the opening.
        hudShown = hudCurrency = 0;
    }

    // The index follows the order of the currency rows in the table: 0 is "gold_500", 1 is
    // "cash_100", 2 is "broken". The result is null when the view is no ShopSlot, so callers check
    // it before use.
    ShopSlot* Goods(int index) {
        page->Setup(Qorvel::ShopCategory::Currency);
        Run(3);
        return dynamic_cast<ShopSlot*>(page->_currencyShopScroll->View(index));
    }

    ShopRoot* page = nullptr;
};

TEST_F(ShopGoodsTest, AGoodsSlotShowsSmallIconsPlainAmountsAndItsCountdown) {
    ShopSlot* first = Goods(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_rewardText->GetText(), "12000");
    EXPECT_EQ(first->_rewardIconImage->GetSprite().Name, "icon_cash_Small");
    EXPECT_EQ(first->_priceText->GetText(), "500");
    EXPECT_EQ(first->_priceIconImage->GetSprite().Name, "icon_gold_Small");
    EXPECT_EQ(first->_rewardImage->GetSprite().Name, "Currency_01");
    EXPECT_FALSE(first->_goButtonAD->ActiveSelf());
    EXPECT_TRUE(first->_goButtonCurrency->ActiveSelf());
    EXPECT_FALSE(first->_goTime->ActiveSelf());

    // Read straight from the scroll, because Goods() would set the category up again.
    auto* second = dynamic_cast<ShopSlot*>(page->_currencyShopScroll->View(1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->_goTime->ActiveSelf());
    EXPECT_EQ(second->_textTime->GetText(), "00:01:30");
}

TEST_F(ShopGoodsTest, GoodsOfFiveHundredGoldWithThreeHundredShowTheShortageAndSendNothing) {
    ShopSlot* slot = Goods(0);
    ASSERT_NE(slot, nullptr);
    slot->OnClickBuy();
    Run(2);
    EXPECT_EQ(shortages.size(), 1u);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    // Waiting for idle before counting gives a request that was sent late the time to show up.
    AwaitIdle();
    EXPECT_EQ(server.Count("shop/buy"), 0);
}

TEST_F(ShopGoodsTest, BuyingGoodsConfirmsSendsTheIdAndShowsTheRewardWithoutRebuildingTheList) {
    // The balances are those after the purchase: 300 + 5000 = 5300 gold and 2000 - 100 = 1900
    // cash. The wallet check below expects the reply's figure.
    server.Answer("shop/buy", FakeGameServer::Envelope(
                                  "Qorvel.LocalResponse.ShopBuy",
                                  {{"ItemResult",
                                    {{"RewardList", {{{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 5000}}}},
                                     {"Currency", Currency(5300, 1900)}}}}));
    ShopSlot* slot = Goods(1);
    ASSERT_NE(slot, nullptr);
    const int fills = page->_currencyShopScroll->ItemCount();
    slot->OnClickBuy();
    Run(2);
    EXPECT_EQ(BoxText(), "골드 주머니을(를) 구매하시겠습니까?");
    AnswerBox(true);
    ASSERT_TRUE(AwaitRequests("shop/buy", 1));
    AwaitIdle();
    EXPECT_EQ(server.Requests("shop/buy")[0].Json["ShopId"], "cash_100");
    EXPECT_EQ(data->UserInfo->Gold, 5300);
    EXPECT_EQ(hudCurrency, 1);
    EXPECT_NE(ui->FindPopup<CommonRewardPopup>(), nullptr);
    // The same item count and the same row in the slot show that the purchase left the list as it
    // was.
    EXPECT_EQ(page->_currencyShopScroll->ItemCount(), fills);
    EXPECT_EQ(slot->_shopData.Id, "cash_100");
}

TEST_F(ShopGoodsTest, GoodsWithoutAContentStackKeepTheirButtonInert) {
    // This row costs 100 cash, which the wallet covers, so the missing box comes from its "-1"
    // reward and not from the price.
    ShopSlot* slot = Goods(2);
    ASSERT_NE(slot, nullptr);
    slot->OnClickBuy();
    Run(2);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    EXPECT_TRUE(shortages.empty());
    EXPECT_TRUE(log.HasWarning("broken"));
}

TEST_F(ShopGoodsTest, APackageBoughtFromItsPopupLeavesThePopupUnderTheRewardPopup) {
    // 2000 - 1200 + 300 leaves 1100 cash.
    server.Answer("shop/buy", FakeGameServer::Envelope(
                                  "Qorvel.LocalResponse.ShopBuy",
                                  {{"ItemResult",
                                    {{"RewardList", {{{"itemType", "캐시"}, {"itemId", "0"}, {"itemValue", 300}}}},
                                     {"Currency", Currency(300, 1100)}}}}));
    page->Setup(Qorvel::ShopCategory::Package);
    Run(3);
    auto* slot = dynamic_cast<ShopPackageSlot*>(page->_packageShopScroll->View(0));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->_priceText->GetText(), "1200");
    EXPECT_TRUE(slot->_goTime->ActiveSelf());
    // A package takes one step more than goods: the slot's click opens the popup, and the popup's
    // own click brings the confirmation.
    slot->OnClickBuy();
    Run(2);
    auto* popup = ui->FindPopup<ShopPackagePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_price->GetText(), "1200");
    EXPECT_TRUE(popup->_time->IsSetTargetTime());
    EXPECT_EQ(popup->_time->GetTargetTimeUtc().ToUnixSeconds(), shopmailtest::Now + 3600);

    popup->OnClick();
    Run(2);
    EXPECT_EQ(BoxText(), "초보자 패키지 구입하시겠습니까?");
    AnswerBox(true);
    ASSERT_TRUE(AwaitRequests("shop/buy", 1));
    AwaitIdle();
    EXPECT_EQ(server.Requests("shop/buy")[0].Json["ShopId"], "pack_1");
    EXPECT_EQ(data->UserInfo->Cash, 1100);
    // Comparing pointers shows that the same popup stayed open, not that another one was opened in
    // its place.
    EXPECT_EQ(ui->FindPopup<ShopPackagePopup>(), popup);
    EXPECT_NE(ui->FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(hudCurrency, 1);
}

TEST_F(ShopGoodsTest, ARefusedPurchaseChangesNothing) {
    // The refused reply carries a balance of zero. Had it been applied, the cash would read 0
    // instead of 2000.
    server.Answer("shop/buy", FakeGameServer::Envelope("Qorvel.LocalResponse.ShopBuy",
                                                       {{"ItemResult", {{"Currency", Currency(0, 0)}}}}, "Fail"));
    ShopSlot* slot = Goods(1);
    slot->OnClickBuy();
    Run(2);
    AnswerBox(true);
    ASSERT_TRUE(AwaitRequests("shop/buy", 1));
    AwaitIdle();
    EXPECT_EQ(data->UserInfo->Cash, 2000);
    EXPECT_EQ(hudCurrency, 0);
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr);
}

} // namespace
