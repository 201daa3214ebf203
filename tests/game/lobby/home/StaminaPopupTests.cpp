// The stamina popup: both offers drawn from the Stamina rows, the advert record and the price; the stamina limit;
// the cash purchase with its shortage road to the shop; the advert with its reward.

#include "game/run/RunStartTestWorld.h"

#include "game/GameWiring.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/missions/MissionPassLinks.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/lobby/home/StaminaPopup.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxCurrency.h"
#include "net/MessageJson.h"
#include "support/ParamName.h"
#include "support/TempFolder.h"

#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using runstarttest::FakeGameServer;
using runstarttest::ordered_json;
using runstarttest::RunStartTest;

// The baseline player holds 10 stamina, 50 cash in all and no watched adverts, so both offers
// start open. A test changes the data it cares about first and calls Open afterwards, because the
// popup is drawn from the state it finds in Setup.
class StaminaPopupTest : public RunStartTest {
protected:
    void SetUp() override {
        // The base goes first, since the lines below already write through data.
        RunStartTest::SetUp();
        // The HUD redraws and the reward popup as the client wires them.
        Game::LinkFeatures();
        // 60 stamina is the automatic-fill value; 999 the cap.
        data->UserInfo->Stamina = 10;
        // Free and paid cash count together towards the price: 38 + 12 = 50. Taking one from
        // either makes 49 and greys the cash offer.
        data->UserInfo->Cash = 38;
        data->UserInfo->PaidCash = 12; // 50: the cash offer's price
        // The advert offer needs a watch record, even one with a count of 0. With an empty list
        // the popup has no advert offer at all.
        Watched(0);
    }
    void TearDown() override {
        // The hooks that LinkFeatures filled outlive a single test. They are emptied before the
        // base takes its world down, so that no later call reaches into it.
        lobbyhud::SetHooks({});
        MissionPassLinks::Set(MissionPassLinks::Calls{});
        RunStartTest::TearDown();
    }
    // Replaces the advert list with one record. The count is views already used, so against the
    // row's limit of 3 a count of 0 shows 3 remaining and a count of 3 shows 0.
    void Watched(int count) {
        Qorvel::UserAdInfo record;
        record.AdId = "AD_STAMINA";
        record.Count = count;
        data->RefreshAdList({record});
    }
    // Pushing does not fill the popup here, so Setup is called by hand, and 30 frames let it
    // settle. The null check is an EXPECT because ASSERT cannot be used in a function that returns
    // a value; a failed push therefore returns null to the test.
    StaminaPopup* Open() {
        StaminaPopup* popup = ui->PushPopup<StaminaPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup();
        }
        Run(30);
        return popup;
    }
    // A material set on the button image is what these tests take as grey; a button without one is
    // drawn normally.
    bool Grey(const engine::Image* button) const { return button->GetMaterial() != nullptr; }
    // An absent box or label gives an empty string, so a comparison fails with a readable message
    // instead of dereferencing null.
    std::string BoxText() const {
        MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        return box && box->textMessage ? box->textMessage->GetText() : std::string();
    }
    // The advert service as the popup sees it: each show answers with `reply`.
    void FakeAdvert(ordered_json reply, std::string code = "Success") {
        // The reply goes through the same JSON envelope and decoder as a server answer. The
        // callback runs inside the ShowAd call, so a test can check the result right after
        // OnClickAd without running frames. Reply and code are captured by value because the
        // parameters are gone by the time of the click.
        LobbyLinks::ShowAd = [this, reply, code](const Qorvel::AdData& ad, LobbyLinks::AdRewardCallback onReward,
                                                 bool inRun) {
            shownAds.push_back(ad.Id);
            EXPECT_FALSE(inRun);
            ordered_json envelope = FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.AdReward", reply, code);
            auto decoded = Qorvel::DecodeAs<Qorvel::LocalResponse::AdReward>(envelope.dump());
            // A reply that does not decode ends the lambda here, and the popup then never gets its
            // callback.
            ASSERT_TRUE(decoded);
            onReward(decoded.Value());
        };
    }
    // The parameter is the new watch total the reply reports, not an amount of stamina; the reward
    // itself stays at 20.
    static ordered_json StaminaReward(int count) {
        return {{"AdId", "AD_STAMINA"},
                {"Reward", {{"RewardList", {{{"itemType", "스태미너"}, {"itemId", "0"}, {"itemValue", 20}}}}}},
                {"ChangeAdInfo", {{"AdId", "AD_STAMINA"}, {"Count", count}}}};
    }

    // Advert ids in the order they were asked for. An empty list proves that the popup never
    // reached the advert service.
    std::vector<std::string> shownAds;
};

// ---- drawing ---------------------------------------------------------------------------------------------------

TEST_F(StaminaPopupTest, BothOffersAreDrawnFromTheirRows) {
    StaminaPopup* popup = Open();
    EXPECT_EQ(popup->_shopData.Id, "스태미너_01");
    EXPECT_EQ(popup->_shopAdData.Id, "스태미너_02");
    // Both labels use the same format string; the amounts, 60 for cash and 20 for the advert, come
    // from the two rows.
    EXPECT_EQ(popup->_saleStaminaText->GetText(), StringHelper::GetStringFormat("아웃게임_스테미너_재화구매획득", 60));
    EXPECT_EQ(popup->_adStaminaText->GetText(), StringHelper::GetStringFormat("아웃게임_스테미너_재화구매획득", 20));
    EXPECT_EQ(popup->_salePrice->GetText(), "50");
    EXPECT_FALSE(Grey(popup->_saleStaminaBtn)) << "cash exactly equal to the price is enough";
    EXPECT_EQ(popup->_salePrice->GetColor(), StaminaPopup::PriceColor);
    EXPECT_FALSE(Grey(popup->_adStaminaBtn));
    EXPECT_TRUE(popup->_timesObj->ActiveSelf());
    // Remaining views are the row's limit minus the watched count: 3 - 0 = 3.
    EXPECT_EQ(popup->_remainCountText->GetText(), "<color='#ff5252'>3</color>");
}

TEST_F(StaminaPopupTest, ShortCashGreysTheCashOffer) {
    // 37 + 12 paid makes 49, one short of the price of 50.
    data->UserInfo->Cash = 37;
    StaminaPopup* popup = Open();
    EXPECT_TRUE(Grey(popup->_saleStaminaBtn));
    EXPECT_EQ(popup->_salePrice->GetColor(), StaminaPopup::ShortPriceColor);
}

TEST_F(StaminaPopupTest, TheLastAdvertGreysTheButtonWhichStillAsks) {
    Watched(3);
    // With the code "Fail" the popup must not hand out the reward, although the body still carries
    // one.
    FakeAdvert(StaminaReward(3), "Fail");
    StaminaPopup* popup = Open();
    EXPECT_TRUE(Grey(popup->_adStaminaBtn));
    EXPECT_EQ(popup->_remainCountText->GetText(), "<color='#ff5252'>0</color>");
    // Grey is only a look here: the record exists, so the click still goes to the advert service.
    // Compare the next test, where a missing record stops the click.
    popup->OnClickAd();
    EXPECT_EQ(shownAds, std::vector<std::string>{"AD_STAMINA"}) << "the advert service asks the server";
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr) << "a refused reward shows nothing";
}

TEST_F(StaminaPopupTest, AMissingWatchRecordLeavesTheAdvertGreyAndSilent) {
    data->RefreshAdList({});
    // The fake is installed although no advert is expected, so that a wrong request would show up
    // in shownAds.
    FakeAdvert(StaminaReward(1));
    StaminaPopup* popup = Open();
    EXPECT_FALSE(popup->HasAdOffer());
    EXPECT_TRUE(Grey(popup->_adStaminaBtn));
    EXPECT_TRUE(log.HasWarning("check ad -> ad Id - check Id: AD_STAMINA"));
    popup->OnClickAd();
    EXPECT_TRUE(shownAds.empty());
    EXPECT_TRUE(popup->HasSaleOffer()) << "the cash offer is unaffected";
}

// ---- the limit -------------------------------------------------------------------------------------------------

struct LimitCase {
    std::string name;
    int stamina;
    // Whether StaminaCheck lets the player go on. It guards the advert and the cash offer alike.
    bool allowed;
    // Whether the refusal is also told in a toast; at the cap of 999 it is refused without one.
    bool toast;
};

class StaminaLimitTest : public StaminaPopupTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StaminaLimitTest, BothOffersFollowTheLimit) {
    data->UserInfo->Stamina = GetParam().stamina;
    FakeAdvert(StaminaReward(1));
    StaminaPopup* popup = Open();
    // StaminaCheck may raise the toast as a side effect, so the toast is read straight after it
    // and before the clicks below.
    EXPECT_EQ(popup->StaminaCheck(), GetParam().allowed);
    EXPECT_EQ(!ToastText().empty(), GetParam().toast);
    popup->OnClickAd();
    EXPECT_EQ(shownAds.size(), GetParam().allowed ? 1u : 0u);
    // An allowed advert leaves its reward popup open. It is closed, and given 30 frames to go,
    // before the buy is tried. The canned advert reply has no currency block, so it brings no new
    // stamina total that could turn the buy away.
    for (CommonRewardPopup* reward : ui->FindAllPopup<CommonRewardPopup>()) {
        reward->Close();
    }
    Run(30);
    popup->OnClickBuy();
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>() != nullptr, GetParam().allowed);
}

// 59 and 60 sit on either side of the full value. The limit looks at the stamina held now, not at
// the sum after the purchase: 59 may still buy 60 more.
INSTANTIATE_TEST_SUITE_P(Stamina, StaminaLimitTest,
                         ::testing::Values(LimitCase{"BelowFull", 59, true, false},
                                           LimitCase{"AtFull", 60, false, true},
                                           LimitCase{"AboveFull", 500, false, true},
                                           LimitCase{"AtMax", 999, false, false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- buying ----------------------------------------------------------------------------------------------------

TEST_F(StaminaPopupTest, ABuyAsksThenSendsTheOfferAndTheReplyShowsTheRewardAndTheStamina) {
    // The currency block holds new totals, not differences: 10 + 60 = 70 stamina, and the 50 cash
    // is spent down to 0.
    const ordered_json result = {
        {"RewardList", {{{"itemType", "스태미너"}, {"itemId", "0"}, {"itemValue", 60}}}},
        {"Currency", {{"Gold", 1200}, {"Cash", 0}, {"PaidCash", 0}, {"Stamina", 70},
                      {"StaminaLastChargeTime", TimeManager::GetCurrentDateTime().ToIsoString()}}}};
    server.Answer("shop/buy", FakeGameServer::Envelope("Qorvel.LocalResponse.ShopBuy", {{"ItemResult", result}}));
    // The home screen brings the HUD whose stamina text is read at the end. Settle lets its own
    // opening requests finish before the buy is sent.
    OpenHome(1);
    ASSERT_TRUE(Settle());
    StaminaPopup* popup = Open();
    popup->OnClickBuy();
    EXPECT_EQ(BoxText(), StringHelper::GetStringFormat("아웃게임_스테미너_구매안내", 60));
    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    // The reply arrives some frames after the click, so the test pumps until the reward popup
    // exists.
    ASSERT_TRUE(Pump([&] { return ui->FindPopup<CommonRewardPopup>() != nullptr; }));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("shop/buy"), 1);
    EXPECT_EQ(server.Requests("shop/buy")[0].Json["ShopId"], "스태미너_01");
    EXPECT_EQ(data->UserInfo->Stamina, 70);
    Run(120); // the HUD's count-up
    EXPECT_NE(Hud()->StaminaText()->GetText().find("70"), std::string::npos) << Hud()->StaminaText()->GetText();
}

TEST_F(StaminaPopupTest, ACancelledBuySendsNothing) {
    StaminaPopup* popup = Open();
    popup->OnClickBuy();
    ui->FindPopup<MessageBoxConfirm>()->Click_Cancel();
    // Settling gives a request sent by mistake the time to reach the server, so the count of 0
    // means something.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("shop/buy"), 0);
}

struct ShortCashCase {
    std::string name;
    int level;
    bool shop;
};

class ShortCashTest : public StaminaPopupTest, public ::testing::WithParamInterface<ShortCashCase> {};

TEST_P(ShortCashTest, ShortCashLeadsToTheShopByLevel) {
    // The 12 paid cash stay, so the player holds 12 against a price of 50.
    data->UserInfo->Cash = 0;
    SetLevel(GetParam().level);
    StaminaPopup* popup = Open();
    popup->OnClickBuy();
    MessageBoxCurrency* box = ui->FindPopup<MessageBoxCurrency>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textMessage->GetText(), Text("아웃게임_구매필요캐시부족"));
    // The box names the full price, not the 38 that are missing.
    EXPECT_EQ(box->value->GetText(), "50");
    // The shortage box comes at both levels; the unlock level is tested only when the player asks
    // for the shop.
    box->Click_Shop();
    Run(40);
    if (GetParam().shop) {
        ShopRoot* shop = ui->Find<ShopRoot>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->_currentCategory, Qorvel::ShopCategory::Currency);
        EXPECT_EQ(ui->GetPopupCount(), 0) << "the popups are cleared";
    } else {
        EXPECT_EQ(ui->Find<ShopRoot>(), nullptr);
        EXPECT_EQ(BoxText(), StringHelper::GetStringFormat("OK팝업_컨텐츠_오픈레벨", 7));
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("shop/buy"), 0);
}

// Level 7 opens the shop, so 6 and 7 are the two sides of that gate.
INSTANTIATE_TEST_SUITE_P(Levels, ShortCashTest,
                         ::testing::Values(ShortCashCase{"BelowTheShop", 6, false}, ShortCashCase{"AtTheShop", 7, true}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- the advert ------------------------------------------------------------------------------------------------

TEST_F(StaminaPopupTest, AGrantedAdvertShowsItsRewardAndCountsDownToGrey) {
    // One view is left. The reply then reports a count of 3, and 3 - 3 = 0 must both show and grey
    // the button without reopening the popup.
    Watched(2);
    FakeAdvert(StaminaReward(3));
    StaminaPopup* popup = Open();
    EXPECT_FALSE(Grey(popup->_adStaminaBtn));
    popup->OnClickAd();
    CommonRewardPopup* reward = ui->FindPopup<CommonRewardPopup>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(popup->_remainCountText->GetText(), "<color='#ff5252'>0</color>");
    EXPECT_TRUE(Grey(popup->_adStaminaBtn));
}

// An unlimited advert row: no count shown and never grey.
class UnlimitedAdvertTest : public StaminaPopupTest {
protected:
    // Gives the fixture a private copy of the design tables in which one advert row is altered, so
    // the shared design folder stays as it is.
    std::filesystem::path TableFolder() override {
        const std::filesystem::path design = testsupport::TableFixture::DesignFolder();
        for (const auto& entry : std::filesystem::directory_iterator(design)) {
            std::filesystem::copy_file(entry.path(), copy.Path() / entry.path().filename());
        }
        std::ifstream in(design / "Ad.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The match is on the exact text of the row, spacing included. If the design row is
        // edited, find returns npos and the expectation below fails; both strings then need the
        // same edit.
        const std::string limited = R"("Id": "AD_STAMINA", "RewardType": "아이템", "Reset": "일일", "AdvertisePickCount": 3)";
        const std::size_t at = text.find(limited);
        EXPECT_NE(at, std::string::npos);
        text.replace(at, limited.size(),
                     R"("Id": "AD_STAMINA", "RewardType": "아이템", "Reset": "일일", "AdvertisePickCount": -1)");
        copy.Write("Ad.json", text);
        return copy.Path();
    }
    // Held as a member so that the folder lives as long as the test that reads its tables.
    testsupport::TempFolder copy;
};

TEST_F(UnlimitedAdvertTest, HidesTheCountAndNeverGreys) {
    // 40 views are far beyond the usual limit of 3, so a count that was still applied would grey
    // the button.
    Watched(40);
    FakeAdvert(StaminaReward(41));
    StaminaPopup* popup = Open();
    EXPECT_EQ(popup->_adData.AdvertisePickCount, -1);
    EXPECT_FALSE(popup->_timesObj->ActiveSelf());
    EXPECT_FALSE(Grey(popup->_adStaminaBtn));
    popup->OnClickAd();
    EXPECT_NE(ui->FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_FALSE(Grey(popup->_adStaminaBtn));
}

} // namespace
