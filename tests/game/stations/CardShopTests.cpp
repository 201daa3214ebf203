/*
 * Drives the rest place's card shop from its opening to refresh and purchase, checking what the
 * player sees, what is sent and what the held run stores. Some replies are delivered straight to
 * the handlers, which tests their effect alone; others are set as the server's answer to a path
 * and arrive after a real request. The held run supplies badges, refresh price and refresh limit,
 * so a test changes those before it opens the shop. A refresh or purchase starts with a tap,
 * passes a confirm box if the checks allow it, and ends with a reply that updates the run, the
 * shop and the rest place's cached offer.
 */
#include "RestPlaceScenario.h"

#include "game/cards/SkillCardInfo.h"
#include "net/messages/Paths.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using Option = Qorvel::ChapterOptionInfoType;

class CardShopTest : public stationtest::RestPlaceTest {
protected:
    void SetUp() override {
        RestPlaceTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the lines below would go on to use a run that may not have been set up.
        if (HasFatalFailure()) {
            return;
        }
        // 500 badges cover both allowed refreshes at 50 each as well as any card of the default
        // offer, so a shortage has to be arranged by the test itself.
        HeldRun()->IngameBadge = 500;
        HeldRun()->ChapterOptionInfo = {{Option::RestAreaShopRefreshBadge, 50}, {Option::RestAreaShopRefreshCount, 2}};
        rest = OpenRest();
    }
    // The shop opened by the list's reply with that offer.
    CardShopPopup* OpenShop(const ordered_json& offer = Offer()) {
        Deliver("CardShopList", {{"StageID", RestStage().Id}, {"CardList", offer}});
        Run(2);
        return Ui().FindPopup<CardShopPopup>();
    }
    // Sold out means the two nodes have swapped: the buy button inactive and the mark active. If
    // either node is absent the answer is false.
    static bool SoldOut(const SkillCardInfo* slot) {
        engine::SceneObject* buy = slot->Owner()->Find("BuyButton");
        engine::SceneObject* mark = slot->Owner()->Find("SoldOut_0");
        return buy && mark && !buy->ActiveSelf() && mark->ActiveSelf();
    }
    static std::string BuyLabel(const SkillCardInfo* slot) {
        // A slot without the label or its text component gives an empty string, so a price
        // comparison fails with a readable message instead of following a null pointer.
        engine::SceneObject* text = slot->Owner()->Find("BuyButton/Text");
        return text && text->GetComponent<engine::Text>() ? text->GetComponent<engine::Text>()->GetText() : "";
    }
    std::string BoxText() const { return Box() ? Box()->textMessage->GetText() : std::string("<no box>"); }
    // Answers the open box with OK and lets the requests go out.
    void ConfirmBox() {
        // A failed assertion leaves this helper but not the calling test, which runs on to its own
        // checks.
        ASSERT_NE(Box(), nullptr);
        Box()->Click_OK();
        Run(2);
    }

    RestPopup* rest = nullptr;
};

TEST_F(CardShopTest, FillsTheSlotsWithTheOfferAndItsPrices) {
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->_ShopCardInfo.size(), 3u);
    // The default offer has C1_STRIKE, C1_GUARD and C1_SPECIAL at 30, 40 and 50, and slot i shows
    // entry i.
    const std::vector<std::string> prices = {"30", "40", "50"};
    for (std::size_t i = 0; i < 3; ++i) {
        SkillCardInfo* slot = shop->Slot(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(SoldOut(slot));
        EXPECT_EQ(BuyLabel(slot), prices[i]);
    }
    EXPECT_EQ(shop->Slot(1)->_Skillcard.Id, "C1_GUARD");
    EXPECT_TRUE(shop->_refresh->Interactable());
    EXPECT_EQ(shop->RefreshGold(), 50);
    EXPECT_EQ(shop->RefreshLimit(), 2);
    // The same list reply also fills the rest place's cache, which later lets the shop open again
    // from there.
    ASSERT_TRUE(rest->Cards().has_value());
    EXPECT_EQ((*rest->Cards())[2].CardId, "C1_SPECIAL");
}

// One offer that leaves a single slot without a card to sell. soldOutSlot counts from 0, while the
// entries' own ids count from 1: the empty entry 2 is slot 1.
struct SoldOutCase {
    std::string name;
    ordered_json offer;
    std::size_t soldOutSlot;
    bool logsMissingRow;
};

class CardShopSoldOut : public CardShopTest, public testing::WithParamInterface<SoldOutCase> {};

TEST_P(CardShopSoldOut, ShowsTheSlotSoldOutAndTurnsTheRefreshOff) {
    const SoldOutCase& c = GetParam();
    CardShopPopup* shop = OpenShop(c.offer);
    ASSERT_NE(shop, nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        // Checks both directions: the named slot must be sold out and the other two must still be
        // on sale.
        EXPECT_EQ(SoldOut(shop->Slot(i)), i == c.soldOutSlot) << i;
    }
    // The sold-out slot says so, and the refresh it turned off is drawn with the disabled tint.
    engine::SceneObject* label = shop->Slot(c.soldOutSlot)->Owner()->Find("SoldOut_1/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->ActiveInHierarchy());
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "매진");
    EXPECT_FALSE(shop->_refresh->Interactable());
    engine::Graphic* refreshLook = shop->_refresh->TargetGraphic();
    ASSERT_NE(refreshLook, nullptr);
    const engine::Color disabled = shop->_refresh->Colors().DisabledColor;
    // The disabled colour has to be translucent, or the tint comparison below could not tell a
    // disabled button from an opaque one.
    EXPECT_LT(disabled.a, 1.0f);
    EXPECT_FLOAT_EQ(refreshLook->StateTint().a, disabled.a);
    EXPECT_FLOAT_EQ(refreshLook->StateTint().r, disabled.r);
    if (c.logsMissingRow) {
        // Exactly one error is expected for the one card id that has no row in the tables.
        EXPECT_EQ(log.CountErrors("스킬카드 ID: NO_SUCH_CARD 확인 바람"), 1);
    }
}

// Three ways to the same look: an entry with an empty card id, a list of two entries for three
// slots, and a card id without a row. Only the last is expected to log an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardShopSoldOut,
    testing::Values(
        SoldOutCase{"EmptyCardId",
                    ordered_json::array({stationtest::RestPlaceTest::Entry(1, "C1_STRIKE", 30),
                                         stationtest::RestPlaceTest::Entry(2, "", 40),
                                         stationtest::RestPlaceTest::Entry(3, "C1_SPECIAL", 50)}),
                    1, false},
        SoldOutCase{"MissingEntry",
                    ordered_json::array({stationtest::RestPlaceTest::Entry(1, "C1_STRIKE", 30),
                                         stationtest::RestPlaceTest::Entry(2, "C1_GUARD", 40)}),
                    2, false},
        SoldOutCase{"CardWithoutARow",
                    ordered_json::array({stationtest::RestPlaceTest::Entry(1, "NO_SUCH_CARD", 30),
                                         stationtest::RestPlaceTest::Entry(2, "C1_GUARD", 40),
                                         stationtest::RestPlaceTest::Entry(3, "C1_SPECIAL", 50)}),
                    0, true}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(CardShopTest, RefreshAsksWithTheCountsUntilTheLimitThenTurnsOffSilently) {
    // The answer's 450 is the 500 held badges less one refresh at 50. Both refreshes get this same
    // answer, so the balance reads 450 after the second one too.
    Answer(Qorvel::Paths::CardShopRefresh, Envelope("CardShopRefresh", {{"CardList", Offer()}, {"IngameBadge", 450}}));
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->OnClickRefresh();
    EXPECT_EQ(BoxText(), "50골드를 사용하여 새로고침 합니다 (0/2)");
    ConfirmBox();
    EXPECT_EQ(shop->RefreshCount(), 1) << "counted before the reply";
    // Waits for the request to reach the server and for the queue to empty; the frames after it
    // let the shop take in the reply.
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::CardShopRefresh) == 1 && QueueIdle(); }));
    Run(2);
    EXPECT_EQ(HeldRun()->IngameBadge, 450);
    shop->OnClickRefresh();
    EXPECT_EQ(BoxText(), "50골드를 사용하여 새로고침 합니다 (1/2)");
    ConfirmBox();
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::CardShopRefresh) == 2 && QueueIdle(); }));
    Run(2);
    // Using up the limit does not disable the button by itself. It is the third tap, at 2 of 2,
    // that turns it off, without a box.
    ASSERT_TRUE(shop->_refresh->Interactable());
    shop->OnClickRefresh();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_FALSE(shop->_refresh->Interactable());
    // Extra frames give a wrongly sent third request time to arrive before the count is checked.
    PumpFrames(5);
    EXPECT_EQ(server.Count(Qorvel::Paths::CardShopRefresh), 2);
    for (const auto& request : server.Requests(Qorvel::Paths::CardShopRefresh)) {
        // Type 0 stands for a refresh from the card tab; the item tab sends 1.
        EXPECT_EQ(request.Json["Type"], 0);
    }
}

TEST_F(CardShopTest, WithoutARefreshCountTheFirstTapTurnsTheRefreshOff) {
    // A missing count acts as a limit of zero: the button starts usable, and the first tap finds
    // no refresh left.
    HeldRun()->ChapterOptionInfo.erase(Option::RestAreaShopRefreshCount);
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->_refresh->Interactable());
    shop->OnClickRefresh();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_FALSE(shop->_refresh->Interactable());
}

TEST_F(CardShopTest, TheItemTabRefreshesWithTypeItemAndTheReplyFillsTheCardSlots) {
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->_cardToggle, nullptr);
    // Turning the card toggle off is what brings up the item tab; the refresh then takes its type
    // from the tab on show.
    shop->_cardToggle->SetIsOn(false);
    EXPECT_FALSE(shop->_cardTab->ActiveSelf());
    EXPECT_TRUE(shop->_itemTab->ActiveSelf());
    const ordered_json next = ordered_json::array({Entry(4, "C1_GUARD", 11), Entry(5, "C1_STRIKE", 12), Entry(6, "C1_GUARD", 13)});
    // New ids and prices make the new offer distinguishable from the old one, and the negative
    // balance shows that a refresh stores the number without a clamp.
    Answer(Qorvel::Paths::CardShopRefresh, Envelope("CardShopRefresh", {{"CardList", next}, {"IngameBadge", -20}}));
    shop->OnClickRefresh();
    ConfirmBox();
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::CardShopRefresh) == 1 && QueueIdle(); }));
    Run(2);
    EXPECT_EQ(server.Requests(Qorvel::Paths::CardShopRefresh)[0].Json["Type"], 1);
    EXPECT_EQ(BuyLabel(shop->Slot(0)), "11");
    EXPECT_EQ(HeldRun()->IngameBadge, -20) << "the refresh stores the badges as sent";
    ASSERT_TRUE(rest->Cards().has_value());
    EXPECT_EQ((*rest->Cards())[0].Id, 4) << "the rest place caches the new offer";
}

TEST_F(CardShopTest, TooFewBadgesStopRefreshAndPurchaseWithTheShortageBox) {
    // 20 badges are below both the refresh price of 50 and the 30 asked for slot 0.
    HeldRun()->IngameBadge = 20;
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->OnClickRefresh();
    // The refresh checks the badges after the confirm: OK leads to the shortage box instead of a
    // request, and the refresh is not counted.
    ConfirmBox();
    EXPECT_EQ(shop->RefreshCount(), 0);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(BoxText(), StringHelper::GetString("토스트_뱃지부족"));
    Box()->Click_OK();
    Run(2);
    // A purchase checks the badges first, so the shortage box comes up at once with no confirm box
    // before it.
    shop->Slot(0)->OnclickBuy();
    EXPECT_EQ(BoxText(), StringHelper::GetString("토스트_뱃지부족"));
    Box()->Click_OK();
    PumpFrames(5);
    EXPECT_EQ(server.Count(Qorvel::Paths::CardShopRefresh), 0);
    EXPECT_EQ(server.Count(Qorvel::Paths::CardShopBuy), 0);
}

TEST_F(CardShopTest, BuyAsksWithTheCardNameAndSendsOnlyItsId) {
    // The refusal keeps the run unchanged, so the test can look at the request without the effects
    // of a purchase.
    Answer(Qorvel::Paths::CardShopBuy, Envelope("CardShopBuy", ordered_json::object(), "Fail"));
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->Slot(1)->OnclickBuy();
    EXPECT_EQ(BoxText(), StringHelper::GetString("스킬이름_C1_GUARD") + "\n정말 구매하시겠습니까?");
    ConfirmBox();
    EXPECT_FALSE(shop->_refresh->Interactable()) << "off before the request";
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::CardShopBuy) == 1 && QueueIdle(); }));
    const auto body = server.Requests(Qorvel::Paths::CardShopBuy)[0].Json;
    EXPECT_EQ(body["selectSkillId"], "C1_GUARD");
    EXPECT_EQ(body["selectReplaceSkillCardIndex"], 0);
    EXPECT_FALSE(HeldRun()->UseRestingPlace) << "a refused purchase changes nothing";
    EXPECT_TRUE(rest->ShowsAvailable());
}

TEST_F(CardShopTest, ThePurchaseReplyUpdatesTheRunTheShopAndTheRestPlaceInOrder) {
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ordered_json deck = ordered_json::array();
    // The reply carries the whole deck, not just the new card, so the held cards are copied first
    // and the bought one is added as instance 901.
    for (const Qorvel::Skill_UserInfo& card : HeldRun()->UserDeckList) {
        deck.push_back(Card(card.InstanceId, card.SkillId.value_or("")));
    }
    deck.push_back(Card(901, "C1_GUARD"));
    const ordered_json after = ordered_json::array({Entry(1, "C1_STRIKE", 30), Entry(2, "", 40), Entry(3, "C1_SPECIAL", 50)});
    // Delivered without a request, so every change below comes from the reply's handler. The -3
    // has to end up as 0, unlike the refresh reply, which keeps a negative balance.
    Deliver("CardShopBuy", {{"SkillUserList", deck}, {"CardShopProbList", after}, {"IngameBadge", -3}});
    Run(2);
    const Qorvel::InGameInfo& run = *HeldRun();
    EXPECT_EQ(run.UserDeckList.size(), std::size_t(DeckSize + 1));
    EXPECT_EQ(run.IngameBadge, 0) << "stored through the clamp";
    ASSERT_EQ(run.ShopCardList.size(), 3u);
    // The bought entry comes back with an empty card id, and that is what turns slot 1 to sold
    // out.
    EXPECT_TRUE(run.ShopCardList[1].CardId.empty());
    EXPECT_TRUE(run.UseRestingPlace);
    EXPECT_TRUE(SoldOut(shop->Slot(1)));
    EXPECT_FALSE(shop->_refresh->Interactable());
    EXPECT_TRUE(rest->ShowsUsed());
    // The rest place's redraw drops its cache, then takes the new offer: reopening shows it without a request.
    ASSERT_TRUE(rest->Cards().has_value());
    EXPECT_TRUE((*rest->Cards())[1].CardId.empty());
}

TEST_F(CardShopTest, ARefusedRefreshKeepsItsCountAndTheOffer) {
    Answer(Qorvel::Paths::CardShopRefresh, Envelope("CardShopRefresh", ordered_json::object(), "Fail"));
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->OnClickRefresh();
    ConfirmBox();
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::CardShopRefresh) == 1 && QueueIdle(); }));
    Run(2);
    // The count went up on confirming and is not given back on a refusal, so one of the two
    // refreshes is spent although the badges stay at 500.
    EXPECT_EQ(shop->RefreshCount(), 1);
    EXPECT_EQ(HeldRun()->IngameBadge, 500);
    EXPECT_EQ(shop->Offer()[0].CardId, "C1_STRIKE");
}

TEST_F(CardShopTest, ReopeningTheShopAllowsTheFullNumberOfRefreshesAgain) {
    Answer(Qorvel::Paths::CardShopRefresh, Envelope("CardShopRefresh", {{"CardList", Offer()}, {"IngameBadge", 450}}));
    CardShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->OnClickRefresh();
    ConfirmBox();
    ASSERT_TRUE(Pump([&] { return QueueIdle() && server.Count(Qorvel::Paths::CardShopRefresh) == 1; }));
    EXPECT_EQ(shop->RefreshCount(), 1);
    CloseShop();
    // The shop comes back through the rest place's own choice this time, not through a delivered
    // list reply.
    ASSERT_TRUE(PressChoice(*rest, 3));
    Run(2);
    CardShopPopup* again = Ui().FindPopup<CardShopPopup>();
    ASSERT_NE(again, nullptr);
    // The count belongs to one showing of the shop: it was 1 before closing and starts at 0 in the
    // reopened one.
    EXPECT_EQ(again->RefreshCount(), 0);
    again->OnClickRefresh();
    EXPECT_EQ(BoxText(), "50골드를 사용하여 새로고침 합니다 (0/2)");
}

} // namespace
