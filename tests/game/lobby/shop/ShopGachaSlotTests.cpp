// The draw slot: its button looks for the kinds of groups (two rows, one row, season, adverts with and without
// views left, priced and unpriced, token prices), what a press does, the paid draw through the fake server and
// its reply, and the frozen countdown.

#include "game/lobby/shop/ShopGachaSlot.h"
#include "game/lobby/shop/ShopRoot.h"

#include "game/lobby/shop/ShopMailTestWorld.h"
#include "game/startup/platform/AD.h"
#include "net/messages/SignInMessages.h"
#include "platform/RewardedVideo.h"
#include "ui/ButtonController.h"
#include "ui/InfiniteScroll.h"

#include "engine/anim/Animation.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"

#include <gmock/gmock.h>

namespace {

using State = ShopGachaSlot::GachaButtonState;
using testsupport::FakeGameServer;

// The defaults describe a plain paid row: no advert, no season, and "-1" for both times, which
// means no time limit and no countdown. Name and Desc are text keys, which the fixture fills in.
Qorvel::ShopGachaData Row(std::string id, std::string currency, int count, std::string adId = "", int season = 0) {
    Qorvel::ShopGachaData row;
    row.Id = std::move(id);
    row.Category = Qorvel::ShopCategory::EquipmentGacha;
    row.Group = 1;
    row.Name = "가챠이름";
    row.Desc = "가챠설명";
    row.Currency = std::move(currency);
    row.Resource = "Gacha_1";
    row.StartTime = "-1";
    row.EndTime = "-1";
    row.Count = count;
    row.Season = season;
    row.AdId = std::move(adId);
    return row;
}

// Price cells as the table holds them: type, id and amount. The amount is shown with a thousands
// separator, so 2700 appears as "2,700". A currency of "-1" in a row means it has no price.
const char* Cash300 = "타입:캐시,아이디:0,수량:300";
const char* Cash2700 = "타입:캐시,아이디:0,수량:2700";
const char* Token1 = "타입:토큰,아이디:TOKEN_X,수량:1";

class ShopGachaSlotTest : public shopmailtest::ShopMailTest {
protected:
    // The texts are set before any row is shown, as the slot looks up names by key. The slot comes
    // from the real view file, so these tests also depend on the parts that view holds.
    void SetUp() override {
        ShopMailTest::SetUp();
        texts.Set("가챠이름", "장비 뽑기");
        texts.Set("가챠설명", "장비를 뽑습니다");
        auto loaded = engine::ViewTemplate::Load(QORVEL_SOURCE_DIR "/assets/views/Shop_GachaSlot.json", "Shop_GachaSlot");
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* node = loaded.Value()->Instantiate(root->Find("StackPopup"));
        // The slot's parts are checked with ActiveInHierarchy, which needs the slot itself to be
        // active.
        node->SetActive(true);
        slot = node->GetComponent<ShopGachaSlot>();
        ASSERT_NE(slot, nullptr);
        Run(1);
    }

    // Adds a record without looking for an older one, so call it once per advert and before the
    // rows are set up. An advert with no record counts as not watched yet.
    void SetViews(const std::string& adId, int count) {
        Qorvel::UserAdInfo record;
        record.AdId = adId;
        record.Count = count;
        data->AdList->push_back(record);
    }
    // An overload beside the fixture's own SetUp(). It hands the rows to the slot as group 1 and
    // may be called again in a test to fill the same slot anew.
    void SetUp(std::vector<Qorvel::ShopGachaData> rows) { slot->Setup({1, std::move(rows)}); }

    ButtonController* Button(State state) const { return slot->ShownButton(state); }
    bool Shown(State state) const { return Button(state)->Owner()->ActiveInHierarchy(); }
    // The grey look is a material on the button's image; a normal button has none.
    bool Grey(State state) const { return Button(state)->_btn->GetComponent<engine::Image>()->GetMaterial() != nullptr; }
    // Tells whether the price text is switched on by itself, whatever its parents are.
    bool PriceShown(State state) const { return Button(state)->_currencyText->Owner()->ActiveSelf(); }
    std::string Price(State state) const { return Button(state)->_currencyText->GetText(); }
    std::string Label(State state) const { return Button(state)->_btnText->GetText(); }
    // Goes through the button's click event, so the wiring made by Setup is tested too. The two
    // steps let a box or popup appear.
    void Press(State state) {
        Button(state)->_btn->OnClick.Invoke();
        Run(2);
    }

    ShopGachaSlot* slot = nullptr;
};

// ---- looks and presses, one table ---------------------------------------------------------------------------

enum class Press { Shortage, Confirm, Advert, Nothing };

// Finds the advert of a group: the first row's if it has one, otherwise the last row's. With a
// single row both are the same. The list must not be empty.
std::string AdOf(const std::vector<Qorvel::ShopGachaData>& rows) {
    return rows[0].AdId.empty() ? rows.back().AdId : rows[0].AdId;
}

// One group of rows with the player's state, the look expected from it and the outcome of a press.
struct DrawCase {
    const char* name;
    std::vector<Qorvel::ShopGachaData> rows;
    // Pairs of advert id and views already used. An empty list leaves the player without any watch
    // record.
    std::vector<std::pair<std::string, int>> views;
    std::int64_t cash;
    int tokens;
    // The button to check and press. Two paid rows use OneBtn and FiveBtn and a single paid row
    // uses LongBtn. In a pair, the row with the advert uses AdBtn; a single advert row uses
    // AdLongBtn.
    State button;
    bool priceShown;
    // Compared only when priceShown is set, so cases without a price leave it empty.
    const char* price;
    bool grey;
    const char* label; // "keep" for a label left as it was
    Press press;
    // The full text of the confirmation box, needed for Press::Confirm and ignored otherwise.
    const char* confirm = "";
    bool cellError = false; // the price cell is malformed: the cell reader's error line is expected
};

class DrawSlotCaseTest : public ShopGachaSlotTest, public testing::WithParamInterface<DrawCase> {
protected:
    // The advert state is reset before the base tears the world down, so that the next case starts
    // without a load record or request from this one.
    void TearDown() override {
        // An advert press leaves the advert service's load record and a video request behind.
        AD::ResetForTest();
        platform::RewardedVideo::ResetForTest();
        ShopGachaSlotTest::TearDown();
    }
    // The advert's exchanges answered as the server would: the start, then the claim (no video is loaded).
    void AnswerAdvert(const std::string& adId) {
        ReceivePacketHandler::Register_RecvHandlers(
            {&ReceivePacketHandler::RegisterShopMailHandlers, &ReceivePacketHandler::RegisterAdHandlers});
        server.Answer("ad/start/" + adId, FakeGameServer::Envelope("Qorvel.LocalResponse.StartAd", {{"AdId", adId}}));
        server.Answer("ad/reward/" + adId, FakeGameServer::Envelope("Qorvel.LocalResponse.AdReward", {{"AdId", adId}}));
    }
};

TEST_P(DrawSlotCaseTest, LookAndPress) {
    const DrawCase& c = GetParam();
    // Views, cash and tokens are all in place before the rows are set up, because the slot settles
    // its look during Setup.
    for (const auto& [adId, count] : c.views) {
        SetViews(adId, count);
    }
    data->UserInfo->Cash = c.cash;
    // Zero tokens means no item record at all, not a record with count zero. This is what a player
    // who never had the token looks like.
    if (c.tokens > 0) {
        Qorvel::UserItem token;
        token.ItemType = Define::ITEM_TYPE::ITEM_TYPE_TOKEN;
        token.ItemId = "TOKEN_X";
        token.Count = c.tokens;
        data->UserInfo->UserItemList.push_back(token);
    }
    // A marker put on the button before Setup. If it is still there afterwards, Setup left the
    // label alone, which is what "keep" expects.
    Button(c.button)->_btnText->SetText("이전 라벨");
    SetUp(c.rows);
    if (c.press == Press::Advert) {
        AnswerAdvert(AdOf(c.rows));
    }

    for (State state : {State::OneBtn, State::FiveBtn, State::LongBtn, State::AdBtn, State::AdLongBtn}) {
        if (state == c.button) {
            EXPECT_TRUE(Shown(state));
        }
    }
    EXPECT_EQ(PriceShown(c.button), c.priceShown);
    if (c.priceShown) {
        EXPECT_EQ(Price(c.button), c.price);
    }
    EXPECT_EQ(Grey(c.button), c.grey);
    EXPECT_EQ(Label(c.button), std::string(c.label) == "keep" ? "이전 라벨" : c.label);

    Press(c.button);
    // Press is both the helper method and the enum. In front of "::" the language looks only for
    // types and namespaces, so Press::Shortage means the enum, while Press(c.button) above calls
    // the method.
    switch (c.press) {
    case Press::Shortage:
        // Being short of the price leads to one shortage notice and skips the confirmation.
        EXPECT_EQ(shortages.size(), 1u);
        EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
        break;
    case Press::Confirm:
        EXPECT_TRUE(shortages.empty());
        EXPECT_EQ(BoxText(), c.confirm);
        // The box is cancelled, so the draw itself is not sent and the count at the end can be
        // zero for this outcome too.
        AnswerBox(false);
        break;
    case Press::Advert:
        EXPECT_TRUE(shortages.empty());
        EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
        // Either advert request is enough, since the point is that the press went to the advert
        // and not to a purchase.
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] {
                return server.Count("ad/start/" + AdOf(c.rows)) > 0 || server.Count("ad/reward/" + AdOf(c.rows)) > 0;
            },
            "the advert's request", uitest::kStep));
        AwaitIdle();
        break;
    case Press::Nothing:
        EXPECT_TRUE(shortages.empty());
        // An inert button gives no sign at all: no notice, no box and no request.
        EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
        break;
    }
    AwaitIdle();
    // Holds for each outcome: shortage and inert presses stop early, the box was cancelled, and
    // adverts use their own routes.
    EXPECT_EQ(server.Count("shop/gacha"), 0);
    if (c.cellError) {
        // A malformed price must not pass silently, even though the player sees just a dead
        // button.
        EXPECT_GT(log.CountErrors("보상정보"), 0);
        EXPECT_TRUE(log.HasWarning("holds no stack"));
    }
}

// Shows how views and balance decide. AD_3 allows three views: at 2 the button is still an advert,
// at 3 it shows the price 2,700, which 100 cash cannot pay and 5000 can. AD_ANY stays an advert
// even after 99 views. Greying differs by kind: 100 cash against a price of 300 greys a plain cash
// button, but a spent advert button or a token price keeps its normal look and reports the
// shortage on the press.
INSTANTIATE_TEST_SUITE_P(
    Shop, DrawSlotCaseTest,
    testing::Values(
        // The third view of a three-a-day advert: a Normal price button even when the player cannot pay.
        DrawCase{"ThirdAdvertViewShortOfCash", {Row("d1", Cash300, 1), Row("d5", Cash2700, 5, "AD_3")},
                 {{"AD_3", 3}}, 100, 0, State::AdBtn, true, "2,700", false, "5회 뽑기", Press::Shortage},
        DrawCase{"ThirdAdvertViewWithCash", {Row("d1", Cash300, 1), Row("d5", Cash2700, 5, "AD_3")},
                 {{"AD_3", 3}}, 5000, 0, State::AdBtn, true, "2,700", false, "5회 뽑기", Press::Confirm,
                 "장비 뽑기 뽑으시겠습니까?"},
        DrawCase{"SecondAdvertViewStillFree", {Row("d1", Cash300, 1), Row("d5", Cash2700, 5, "AD_3")},
                 {{"AD_3", 2}}, 0, 0, State::AdBtn, false, "", false, "5회 뽑기", Press::Advert},
        DrawCase{"UnlimitedAdvertStaysAnAdvert", {Row("d1", Cash300, 1, "AD_ANY"), Row("d5", Cash2700, 5)},
                 {{"AD_ANY", 99}}, 0, 0, State::AdBtn, false, "", false, "1회 뽑기", Press::Advert},
        DrawCase{"NoWatchRecordCountsNoViews", {Row("d1", "-1", 1, "AD_1")}, {}, 0, 0, State::AdLongBtn, false, "",
                 false, "1회 뽑기", Press::Advert},
        DrawCase{"TokenPriceStaysNormalWithoutTheToken", {Row("t1", Token1, 1)}, {}, 0, 0, State::LongBtn, true, "1",
                 false, "1회 뽑기", Press::Shortage},
        DrawCase{"TokenPriceWithTheToken", {Row("t1", Token1, 1)}, {}, 0, 1, State::LongBtn, true, "1", false,
                 "1회 뽑기", Press::Confirm, "장비 뽑기을(를) 뽑으시겠습니까?"},
        DrawCase{"CashShortLooksNotEnough", {Row("d1", Cash300, 1), Row("d5", Cash2700, 5)}, {}, 100, 0,
                 State::OneBtn, true, "300", true, "1회 뽑기", Press::Shortage},
        DrawCase{"CashEnoughLooksNormal", {Row("d1", Cash300, 1), Row("d5", Cash2700, 5)}, {}, 3000, 0,
                 State::FiveBtn, true, "2,700", false, "5회 뽑기", Press::Confirm, "장비 뽑기을(를) 뽑으시겠습니까?"},
        // A one-row advert without a price, views spent: grey, label kept, inert.
        DrawCase{"OneRowAdvertSpentWithoutPrice", {Row("a1", "-1", 1, "AD_1")}, {{"AD_1", 1}}, 5000, 0,
                 State::AdLongBtn, false, "", true, "keep", Press::Nothing},
        // A price cell that yields no stack: the button does nothing (logged).
        DrawCase{"PriceCellWithoutAStack", {Row("b1", "타입:캐시,수량:많이", 1)}, {}, 5000, 0, State::LongBtn, false, "",
                 true, "1회 뽑기", Press::Nothing, "", true}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// Season rows use a second set of buttons, box and title at index 1, while the normal set must be
// hidden.
TEST_F(ShopGachaSlotTest, ASeasonGroupShowsOnlyTheSeasonSetAndBox) {
    SetUp({Row("s1", Cash300, 1, "", 1), Row("s5", Cash2700, 5, "", 1)});
    // Two season rows fill the buttons at index 0 and 1. The loop accepts either state for those
    // at 2, 3 and 4, which this group does not use.
    for (ButtonController* button : slot->_goSeasonButton) {
        EXPECT_TRUE(button->Owner()->ActiveSelf() || button == slot->_goSeasonButton[2] ||
                    button == slot->_goSeasonButton[3] || button == slot->_goSeasonButton[4]);
    }
    // Checked through the hierarchy, so it does not matter whether the buttons themselves or a
    // parent is switched off.
    for (ButtonController* button : slot->_goNormalButton) {
        EXPECT_FALSE(button->Owner()->ActiveInHierarchy());
    }
    EXPECT_TRUE(slot->_goSeasonButton[0]->Owner()->ActiveInHierarchy());
    EXPECT_TRUE(slot->_goSeasonButton[1]->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(slot->_goBox[0]->ActiveSelf());
    EXPECT_TRUE(slot->_goBox[1]->ActiveSelf());
    EXPECT_TRUE(slot->_goTitle[1]->ActiveSelf());
    EXPECT_EQ(slot->_textName[1]->GetText(), "장비 뽑기");

    // The same slot is now filled with a normal group. What the season group switched on has to be
    // switched off again, since a scroll can reuse a slot for another group.
    SetUp({Row("n1", Cash300, 1), Row("n5", Cash2700, 5)});
    EXPECT_TRUE(slot->_goNormalButton[0]->Owner()->ActiveInHierarchy());
    for (ButtonController* button : slot->_goSeasonButton) {
        EXPECT_FALSE(button->Owner()->ActiveInHierarchy());
    }
    EXPECT_TRUE(slot->_goBox[0]->ActiveSelf());
    EXPECT_FALSE(slot->_goBox[1]->ActiveSelf());
}

// Starts without a watch record and feeds replies straight into the slot. The limit is three
// views, so a count of 2 changes nothing and a count of 3 swaps the advert for the price of 2,700.
TEST_F(ShopGachaSlotTest, TheRewardOfTheLastAllowedViewTurnsTheAdvertButtonsIntoPriceButtons) {
    SetUp({Row("d1", Cash300, 1), Row("d5", Cash2700, 5, "AD_3")});
    ASSERT_FALSE(PriceShown(State::AdBtn));
    Qorvel::LocalResponse::AdReward reply;
    reply.ChangeAdInfo.AdId = "AD_3";
    reply.ChangeAdInfo.Count = 2; // below the limit: the button stays an advert button
    // One default item is enough to make the reward popup open.
    reply.Reward.RewardList = {Qorvel::ItemForm{}};
    slot->OnAdReward(reply, "d5");
    Run(2);
    EXPECT_NE(ui->FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_FALSE(PriceShown(State::AdBtn));
    reply.ChangeAdInfo.Count = 3;
    slot->OnAdReward(reply, "d5");
    EXPECT_TRUE(PriceShown(State::AdBtn));
    EXPECT_EQ(Price(State::AdBtn), "2,700");
    EXPECT_FALSE(Grey(State::AdBtn));
    EXPECT_EQ(Label(State::AdBtn), "5회 뽑기");

    // A refused reward changes nothing; a one-row advert without a price greys and keeps its label.
    SetUp({Row("a1", "-1", 1, "AD_1")});
    // Set after Setup, so the later check shows that the reward handling did not rewrite the
    // label.
    Button(State::AdLongBtn)->_btnText->SetText("광고 보기");
    // The same count is sent twice, first with a failed result and then with a successful one, so
    // the result code alone makes the difference. One view spends this advert, and with no price
    // to fall back on the button turns grey.
    reply.ResultCode = Qorvel::ProtocolEnum::ResultCode::Fail;
    reply.ChangeAdInfo.Count = 1;
    slot->OnAdReward(reply, "a1");
    EXPECT_FALSE(Grey(State::AdLongBtn));
    reply.ResultCode = Qorvel::ProtocolEnum::ResultCode::Success;
    slot->OnAdReward(reply, "a1");
    EXPECT_TRUE(Grey(State::AdLongBtn));
    EXPECT_EQ(Label(State::AdLongBtn), "광고 보기");
}

// A group should have an advert on one row at most. With two, the slot logs both ids and goes on
// with the later row's advert, AD_3.
TEST_F(ShopGachaSlotTest, BothRowsWithAnAdvertIsLoggedAndTheSlotGoesOn) {
    SetUp({Row("x1", Cash300, 1, "AD_1"), Row("x5", Cash2700, 5, "AD_3")});
    EXPECT_TRUE(log.HasInfo("check data setting error ! AD_1 - AD_3"));
    EXPECT_TRUE(Shown(State::AdBtn));
    EXPECT_EQ(slot->_targetAdData.Id, "AD_3");
}

TEST_F(ShopGachaSlotTest, TheCountdownFollowsTheServerClockAndFreezesAtItsLastText) {
    Qorvel::ShopGachaData row = Row("c1", Cash300, 1);
    // Two seconds after Now, written in the date format the table uses, so the countdown starts at
    // 00:00:02.
    row.EndTime = shopmailtest::ShopMailTest::DateText(shopmailtest::Now + 2);
    SetUp({row});
    EXPECT_TRUE(slot->_goTime->ActiveSelf());
    EXPECT_EQ(slot->_textTime->GetText(), "00:00:02");
    Run(70);
    EXPECT_EQ(slot->_textTime->GetText(), "00:00:01");
    // The end time passes during these steps. The text stays at 00:00:01, never reaching 00:00:00,
    // and the time panel is not hidden.
    Run(200);
    EXPECT_EQ(slot->_textTime->GetText(), "00:00:01");
    EXPECT_TRUE(slot->_goTime->ActiveSelf());

    // The value "-1" stands for no end, and setting the slot up with it removes the panel left by
    // the earlier row.
    row.EndTime = "-1";
    SetUp({row});
    EXPECT_FALSE(slot->_goTime->ActiveSelf());
}

// ---- through the fake server ------------------------------------------------------------------------------

class ShopDrawFlowTest : public shopmailtest::ShopMailTest {
protected:
    // Builds the whole shop page instead of a lone slot. The order matters: the table file is
    // written before it is loaded, and the cash is set before the page draws its buttons.
    void SetUp() override {
        ShopMailTest::SetUp();
        texts.Set("가챠_1", "장비 뽑기");
        folder.Write("ShopGacha.json", R"([
  {"Id": "g_1", "Category": "장비가챠", "Group": 1, "Name": "가챠_1", "Currency": "타입:캐시,아이디:0,수량:300",
   "StartTime": "-1", "EndTime": "-1", "Count": 1},
  {"Id": "g_5", "Category": "장비가챠", "Group": 1, "Name": "가챠_1", "Currency": "타입:캐시,아이디:0,수량:1200",
   "StartTime": "-1", "EndTime": "-1", "Count": 5}])");
        tables.Load<TableShopGacha>();
        // Enough for either draw, 300 or 1200, but not for a second large one: 1500 - 1200 leaves
        // 300.
        data->UserInfo->Cash = 1500;
        page = ui->Push<ShopRoot>();
        ASSERT_NE(page, nullptr);
        page->Setup(Qorvel::ShopCategory::EquipmentGacha);
        AwaitIdle();
        Run(30); // the entry clip has ended
        // Opening the page may already have redrawn the HUD. Clearing the counters here lets a
        // test count only what its own draw causes.
        hudShown = hudCurrency = 0;
        // Both table rows belong to group 1, so the page shows them as one slot at index 0.
        slot = dynamic_cast<ShopGachaSlot*>(page->_gachaShopScroll->View(0));
        ASSERT_NE(slot, nullptr);
    }
    ShopRoot* page = nullptr;
    ShopGachaSlot* slot = nullptr;
};

// The reply carries the new balance, not the cost: 1500 cash less 1200 for g_5 is 300, and that is
// the value the account must hold.
TEST_F(ShopDrawFlowTest, APaidDrawConfirmsSendsItsIdAndTheReplyRedrawsEverything) {
    server.Answer("shop/gacha",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.ShopGacha",
                                           {{"ItemResult",
                                             {{"RewardList", {{{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 50}}}},
                                              {"Currency", Currency(0, 300)}}}}));
    ButtonController* five = slot->ShownButton(State::FiveBtn);
    EXPECT_EQ(five->_btn->GetComponent<engine::Image>()->GetMaterial(), nullptr);
    five->_btn->OnClick.Invoke();
    Run(2);
    EXPECT_EQ(BoxText(), "장비 뽑기을(를) 뽑으시겠습니까?");
    // Nothing may be sent while the box is still waiting for an answer.
    EXPECT_EQ(server.Count("shop/gacha"), 0);
    AnswerBox(true);
    ASSERT_TRUE(AwaitRequests("shop/gacha", 1));
    AwaitIdle();
    EXPECT_EQ(server.Requests("shop/gacha")[0].Json["GachaId"], "g_5");
    EXPECT_EQ(data->UserInfo->Cash, 300);
    EXPECT_EQ(hudCurrency, 1);
    EXPECT_NE(ui->FindPopup<CommonRewardPopup>(), nullptr);
    // Set up again for the new balance: the large draw is now out of reach; no entry clip.
    EXPECT_NE(slot->ShownButton(State::FiveBtn)->_btn->GetComponent<engine::Image>()->GetMaterial(), nullptr);
    // The clip had ended in SetUp, so if it were playing now the redraw would have started it
    // again.
    EXPECT_FALSE(page->_gachaAni->IsPlaying());
}

// The refusal comes with balances of zero. Had they been applied, the cash would be 0, so the
// unchanged 1500 proves that a refused reply is not used. The box must be gone as well.
TEST_F(ShopDrawFlowTest, ARefusedDrawChangesNothing) {
    server.Answer("shop/gacha", FakeGameServer::Envelope("Qorvel.LocalResponse.ShopGacha",
                                                         {{"ItemResult", {{"Currency", Currency(0, 0)}}}},
                                                         "NotEnoughCash"));
    slot->ShownButton(State::OneBtn)->_btn->OnClick.Invoke();
    Run(2);
    AnswerBox(true);
    ASSERT_TRUE(AwaitRequests("shop/gacha", 1));
    AwaitIdle();
    EXPECT_EQ(data->UserInfo->Cash, 1500);
    EXPECT_EQ(hudCurrency, 0);
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
}

// The draw is affordable, so the cancelled box is the one thing that stops the request. AwaitIdle
// comes first, so that a request sent by mistake would be counted.
TEST_F(ShopDrawFlowTest, CancellingTheConfirmationSendsNothing) {
    slot->ShownButton(State::OneBtn)->_btn->OnClick.Invoke();
    Run(2);
    AnswerBox(false);
    AwaitIdle();
    EXPECT_EQ(server.Count("shop/gacha"), 0);
}

} // namespace
