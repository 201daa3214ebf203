// The mailbox, its rows and the mail view: listing order and expiry, looks, language fallback, time-left texts,
// receive-all and single receive (one request per claim until answered), "mail/read", the expiry calls, and
// the mail reward reply through the fake server.

#include "game/lobby/shop/MailContentViewPopup.h"
#include "game/lobby/shop/MailListItem.h"
#include "game/lobby/shop/MailPopup.h"

#include "game/lobby/shop/ShopMailTestWorld.h"
#include "state/rules/RewardRules.h"
#include "game/lobby/shop/MailViews.h"
#include "net/MqttClient.h"
#include "net/MqttPush.h"
#include "net/MqttTestSupport.h"
#include "net/messages/NoticesMessages.h"
#include "support/MosquittoBroker.h"
#include "ui/InfiniteScroll.h"

#include "engine/Transform.h"
#include "engine/ui/widgets/Button.h"

#include <gmock/gmock.h>

namespace {

using shopmailtest::Now;
using testsupport::FakeGameServer;

// Gold needs no id of its own, so itemId stays "0" and the amount travels in itemValue. MailJson
// writes the same form for the wire.
Qorvel::ItemForm Gold(std::int64_t amount) {
    Qorvel::ItemForm stack;
    stack.itemType = Define::ITEM_TYPE::ITEM_TYPE_GOLD;
    stack.itemId = "0";
    stack.itemValue = amount;
    return stack;
}

// The expiry is counted from Now: 600 leaves ten minutes, 0 ends exactly at Now and -1 is already
// past. State 0 is a new mail, 1 a read one and 2 a received one.
Qorvel::UserMail Mail(std::int64_t seq, int state, std::int64_t secondsLeft, int rewards = 1) {
    Qorvel::UserMail mail;
    mail.Seq = seq;
    mail.State = state;
    mail.Expires = engine::DateTime::FromUnixSeconds(Now + secondsLeft);
    // Each text holds the seq and differs by language, so a title check proves both which mail the
    // row took and which message it picked.
    mail.Messages = {{"kr", "제목 " + std::to_string(seq), "본문 " + std::to_string(seq)},
                     {"en", "Subject " + std::to_string(seq), "Body " + std::to_string(seq)}};
    for (int i = 0; i < rewards; ++i) {
        // The amounts grow with the index: rewards = 3 gives stacks of 100, 200 and 300, while
        // rewards = 0 leaves the list empty.
        mail.Rewards.push_back(Gold(100 * (i + 1)));
    }
    return mail;
}

// Each reward goes out as gold with id "0" and just its amount is copied, so this fits the gold
// mails built by Mail(). A reward of another type, or one with a reinforce value, would lose that
// on the way.
nlohmann::ordered_json MailJson(const Qorvel::UserMail& mail) {
    nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
    for (const Qorvel::ItemForm& r : mail.Rewards) {
        rewards.push_back({{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", r.itemValue}});
    }
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    for (const Qorvel::MailMessage& m : mail.Messages) {
        messages.push_back({{"Lang", m.Lang}, {"Subject", m.Subject}, {"Content", m.Content}});
    }
    return {{"Seq", mail.Seq}, {"MailType", 0}, {"Messages", messages}, {"Rewards", rewards},
            {"State", mail.State}, {"Expires", mail.Expires.ToIsoString()}};
}

// What the lobby's own mail-list handler does with a reply, standing in for it here: merge, redraw an open mailbox.
void BindMailListStandIn(ReceivePacketHandler::HandlerTable& table) {
    // The popup is given the reply's own list, not the merged one. A mailbox opened with mail 1
    // and answered with mails 8 and 9 therefore lists 9 and 8, without mail 1.
    table.Add([](Qorvel::LocalResponse::UserMailList& reply) {
        util::UpdateMailList(reply.MailList);
        MailPopup::RedrawOpen(reply.MailList);
    });
}

// The lobby's mail push handler, standing in for it: fetch the list again.
void BindNtfMailStandIn(ReceivePacketHandler::HandlerTable& table) {
    // The push message itself is not read. It is a signal to fetch, and the mails arrive with the
    // mail/get reply.
    table.Add([](Qorvel::LocalResponse::NtfMail&) { mail::RequestMailList(); });
}

class MailTest : public shopmailtest::ShopMailTest {
protected:
    // The base world must exist before handlers are registered and answers are set on its server.
    void SetUp() override {
        ShopMailTest::SetUp();
        ReceivePacketHandler::Register_RecvHandlers(
            {&ReceivePacketHandler::RegisterShopMailHandlers, &BindMailListStandIn});
        // An empty list is the default answer for both routes, so a test that sets off a fetch or
        // a read as a side effect still gets a well-formed reply. Tests that need mails in the
        // reply set their own answer for the route.
        const auto emptyList = FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList",
                                                        {{"MailList", nlohmann::ordered_json::array()}});
        server.Answer("mail/get", emptyList);
        server.Answer("mail/read", emptyList);
    }

    // Uses EXPECT and a null check because the ASSERT macros cannot be used in a function that
    // returns a value. On failure the caller gets null. The three steps after Setup let the popup
    // advance before a test reads its rows.
    MailPopup* Open(const std::vector<Qorvel::UserMail>& mails) {
        auto* popup = ui->PushPopup<MailPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup(mails);
            Run(3);
        }
        return popup;
    }
    // The slot is the position in the sorted list, not the seq and not the position in the input.
    // The cast gives null when the scroll has no MailListItem there.
    static MailListItem* Row(MailPopup* popup, int slot) {
        return dynamic_cast<MailListItem*>(popup->_scroll->View(slot));
    }
    // Keeps the order of the list, so comparing with ElementsAre checks the sorting as well as the
    // content.
    static std::vector<std::int64_t> Seqs(const std::vector<Qorvel::UserMail>& mails) {
        std::vector<std::int64_t> seqs;
        for (const Qorvel::UserMail& mail : mails) {
            seqs.push_back(mail.Seq);
        }
        return seqs;
    }
    // Works for mail/read and mail/reward alike, since both send their seqs under "MailIds". The
    // order sent is kept.
    static std::vector<std::int64_t> SentSeqs(const FakeGameServer::Request& request) {
        return request.Json["MailIds"].get<std::vector<std::int64_t>>();
    }
    // Counts a mark only when its parents are active too, so a mark that is switched on below a
    // hidden parent counts as not shown.
    static int MarksShown(const MailListItem* row) {
        int shown = 0;
        for (const engine::SceneObject* mark : row->_goCheckItem) {
            shown += mark->ActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    }
    // Looks at each icon's own flag, unlike MarksShown, so hidden parents do not matter here.
    static int IconsShown(const MailListItem* row) {
        int shown = 0;
        for (const ItemSlot* icon : row->_rewardItems) {
            shown += icon->Owner()->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

// Mail 5 expired a second ago and is dropped. The rest sort by state 0, 1, 2: mails 2 and 4 are
// new and keep their input order, then comes mail 3 (read) and last mail 1 (received), although
// mail 1 was first in the input.
TEST_F(MailTest, NewMailsComeFirstInServerOrderAndExpiredMailsAreDropped) {
    MailPopup* popup = Open({Mail(1, 2, 600), Mail(2, 0, 600), Mail(3, 1, 600), Mail(4, 0, 600), Mail(5, 0, -1)});
    EXPECT_THAT(Seqs(popup->_mails), testing::ElementsAre(2, 4, 3, 1));
    EXPECT_FALSE(popup->_goEmpty->ActiveSelf());
    EXPECT_EQ(Row(popup, 0)->_title->GetText(), "제목 2");

    // The boundary case: a mail with zero seconds left counts as expired. Setting up the same
    // popup again must also replace the old list and bring up the empty notice.
    popup->Setup({Mail(9, 0, 0)});
    EXPECT_TRUE(popup->_mails.empty());
    EXPECT_TRUE(popup->_goEmpty->ActiveSelf());
}

// One lifetime in seconds and the text the row must show for it. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct RemainCase {
    const char* name;
    std::int64_t seconds;
    const char* text;
};

class MailRemainTest : public MailTest, public testing::WithParamInterface<RemainCase> {};

// The mail is new and has time left in each case, so it is listed and sits in slot 0.
TEST_P(MailRemainTest, TheRowShowsTheTimeLeft) {
    MailPopup* popup = Open({Mail(1, 0, GetParam().seconds)});
    EXPECT_EQ(Row(popup, 0)->_expire->GetText(), GetParam().text);
}

// The text holds one unit, the largest that fits. 1800 seconds give "30분" and 10800 give "3시간";
// 172860 seconds are two days and one minute, and the odd minute is not shown.
INSTANTIATE_TEST_SUITE_P(Mail, MailRemainTest,
                         testing::Values(RemainCase{"ThirtyMinutes", 30 * 60, "30분"},
                                         RemainCase{"ThreeHours", 3 * 3600, "3시간"},
                                         RemainCase{"TwoDays", 2 * 86400 + 60, "2일"}),
                         [](const testing::TestParamInfo<RemainCase>& info) { return std::string(info.param.name); });

TEST_F(MailTest, ReceivedAndReadMailsAreGreyWithMarksOnlyOnReceivedRewards) {
    // Sorting by state puts the mails in the order 1, 3, 2, so slot 1 holds the read mail without
    // rewards and slot 2 the received one with three.
    MailPopup* popup = Open({Mail(1, 0, 600, 2), Mail(2, 2, 600, 3), Mail(3, 1, 600, 0)});
    MailListItem* fresh = Row(popup, 0);
    EXPECT_TRUE(fresh->_goDefault->ActiveSelf());
    EXPECT_FALSE(fresh->_gray->ActiveSelf());
    EXPECT_EQ(IconsShown(fresh), 2);
    EXPECT_EQ(MarksShown(fresh), 0);

    MailListItem* read = Row(popup, 1); // state 1, no rewards
    EXPECT_EQ(read->_mailInfo.Seq, 3);
    EXPECT_TRUE(read->_gray->ActiveSelf());
    // The row's general check sign is on for a read mail, while the marks on the reward icons stay
    // off. The two are separate objects and must not be confused.
    EXPECT_TRUE(read->_goCheck->ActiveSelf());
    EXPECT_FALSE(read->_goDefault->ActiveSelf());
    EXPECT_EQ(IconsShown(read), 0);
    EXPECT_EQ(MarksShown(read), 0);

    MailListItem* received = Row(popup, 2);
    EXPECT_EQ(received->_mailInfo.Seq, 2);
    EXPECT_TRUE(received->_gray->ActiveSelf());
    EXPECT_EQ(IconsShown(received), 3);
    // One mark for each of the three rewards; icons without a reward must not carry a visible
    // mark.
    EXPECT_EQ(MarksShown(received), 3);
}

TEST_F(MailTest, AMailWithMoreRewardsThanIconsShowsTheFirstOnesAndOneWithoutMessagesShowsEmptyTexts) {
    // Six rewards are more than the row has icons. The expected count is read from the row itself,
    // so the test does not depend on how many icons the view has.
    Qorvel::UserMail many = Mail(1, 0, 600, 6);
    Qorvel::UserMail silent = Mail(2, 0, 600, 1);
    // With no message at all there is not even a first one to fall back on, so the title must come
    // out empty instead of reading past the list.
    silent.Messages.clear();
    MailPopup* popup = Open({many, silent});
    EXPECT_EQ(IconsShown(Row(popup, 0)), static_cast<int>(Row(popup, 0)->_rewardItems.size()));
    EXPECT_EQ(Row(popup, 1)->_title->GetText(), "");
}

// Mail 2 has both languages and shows its English subject. The other mail has only "kr", so with
// the client set to EN its row falls back to the first message in the list. Both are new, so they
// keep their input order.
TEST_F(MailTest, AMailWithoutTheClientsLanguageShowsItsFirstMessage) {
    data->_langType = Define::LangType::EN;
    Qorvel::UserMail korean = Mail(1, 0, 600);
    korean.Messages = {{"kr", "한국어 제목", "본문"}};
    MailPopup* popup = Open({Mail(2, 0, 600), korean});
    EXPECT_EQ(Row(popup, 0)->_title->GetText(), "Subject 2");
    EXPECT_EQ(Row(popup, 1)->_title->GetText(), "한국어 제목");
}

TEST_F(MailTest, ReceiveAllSendsEveryListedSeqOnceUntilAnswered) {
    // The held answer keeps the claim open until Release, which gives the test time to press again
    // while the first request is still unanswered.
    server.Answer("mail/reward", FakeGameServer::Held(FakeGameServer::Envelope(
                                     "Qorvel.LocalResponse.MailReward",
                                     {{"MailList", nlohmann::ordered_json::array()}, {"Reward", nlohmann::ordered_json::object()}})));
    data->MailList = std::make_shared<std::vector<Qorvel::UserMail>>(std::vector<Qorvel::UserMail>{
        Mail(1, 2, 600), Mail(2, 1, 600), Mail(3, 0, 600, 0), Mail(4, 2, 600), Mail(5, 1, 600, 0)});
    MailPopup* popup = Open(*data->MailList);
    // The stable sort by state turns the input 1, 2, 3, 4, 5 into 3 (new), 2 and 5 (read), 1 and 4
    // (received).
    ASSERT_THAT(Seqs(popup->_mails), testing::ElementsAre(3, 2, 5, 1, 4));
    popup->_receiveBtn->OnClick.Invoke();
    popup->_receiveBtn->OnClick.Invoke();
    ASSERT_TRUE(AwaitRequests("mail/reward", 1));
    EXPECT_TRUE(popup->IsReceiving());
    // The request names the whole list in shown order, including the received mails 1 and 4 and
    // the mails 3 and 5 that have no rewards.
    EXPECT_THAT(SentSeqs(server.Requests("mail/reward")[0]), testing::ElementsAre(3, 2, 5, 1, 4));
    Run(20);
    // A third press, now with the request already at the server, is swallowed as well. The steps
    // before and after give a wrongly sent second claim time to arrive before the count is
    // checked.
    popup->OnClickReceive();
    Run(20);
    EXPECT_EQ(server.Count("mail/reward"), 1);

    server.Release();
    AwaitIdle();
    // The flag falls once the reply has been handled, not at Release itself, so the test waits for
    // it. Without the wait the next press could still be ignored.
    EXPECT_TRUE(testsupport::RunUntil([&] { return !popup->IsReceiving(); }, 100));
    popup->OnClickReceive();
    ASSERT_TRUE(AwaitRequests("mail/reward", 2));
    // The second claim is held like the first and has to be released too, or AwaitIdle would wait
    // for an answer that never comes.
    server.Release();
    AwaitIdle();
}

// Mail 1 has a reward but was received, and mail 2 is not received but has no reward, so neither
// gives a reason to claim. The popup must not enter its receiving state either, as no reply would
// come to end it.
TEST_F(MailTest, ReceiveAllWithNothingToTakeSendsNothing) {
    MailPopup* popup = Open({Mail(1, 2, 600), Mail(2, 1, 600, 0)});
    popup->OnClickReceive();
    AwaitIdle();
    EXPECT_EQ(server.Count("mail/reward"), 0);
    EXPECT_FALSE(popup->IsReceiving());
}

// No reply ever arrives here, so the receiving state must also end when the request is lost.
// Otherwise the button would stay dead for as long as the mailbox is open.
TEST_F(MailTest, ADroppedClaimFreesTheButtonAgain) {
    server.Answer("mail/reward", FakeGameServer::Dropped());
    MailPopup* popup = Open({Mail(1, 0, 600)});
    popup->OnClickReceive();
    ASSERT_TRUE(AwaitRequests("mail/reward", 1));
    AwaitIdle();
    EXPECT_TRUE(testsupport::RunUntil([&] { return !popup->IsReceiving(); }, 100));
    EXPECT_TRUE(log.HasError("/mail/reward):")) << "the queue reports the lost claim";
}

TEST_F(MailTest, OpeningANewMailSendsReadEachTimeAndOpensTheView) {
    // Mail 7 is new and mail 8 already read, so opening 7 sends its seq and opening 8 sends
    // nothing.
    MailPopup* popup = Open({Mail(7, 0, 600), Mail(8, 1, 600)});
    Row(popup, 0)->_viewBtn->OnClick.Invoke();
    Run(2);
    auto* view = ui->FindPopup<MailContentViewPopup>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_title->GetText(), "제목 7");
    EXPECT_EQ(view->_content->GetText(), "본문 7");
    view->Close();
    Run(5);
    Row(popup, 0)->OnClickViewBtn();
    Run(2);
    Row(popup, 1)->OnClickViewBtn();
    // Three views were opened but two requests are expected: two for mail 7, none for mail 8. The
    // exact count is checked after AwaitIdle, when a late third one would have arrived.
    ASSERT_TRUE(AwaitRequests("mail/read", 2));
    AwaitIdle();
    EXPECT_EQ(server.Count("mail/read"), 2);
    EXPECT_THAT(SentSeqs(server.Requests("mail/read")[1]), testing::ElementsAre(7));
}

// The mail expires two seconds after Now. Refilling the row must not stack up calls, because each
// one would fetch the list when it fires.
TEST_F(MailTest, ARowKeepsOnePendingExpiryCallAndItsExpiryRefetchesTheList) {
    MailPopup* popup = Open({Mail(1, 0, 2)});
    MailListItem* row = Row(popup, 0);
    EXPECT_TRUE(row->IsExpiryPending());
    // Refilled three times: still one call.
    for (int i = 0; i < 3; ++i) {
        popup->Setup({Mail(1, 0, 2)});
        Run(1);
    }
    ASSERT_TRUE(AwaitRequests("mail/get", 1));
    AwaitIdle();
    // Keeps running after the first fetch, so that a leftover call from one of the refills would
    // show up as a second request.
    Run(120);
    EXPECT_EQ(server.Count("mail/get"), 1);
    EXPECT_EQ(server.Requests("mail/get")[0].Method, "GET");
    EXPECT_FALSE(row->IsExpiryPending());
}

TEST_F(MailTest, TheViewShowsEveryRewardScaledAndClosesAtItsOwnExpiry) {
    // Six rewards, the last changed into a reinforced equipment item, show that the view makes an
    // icon for each reward and keeps their order, where a row stops at its fixed icons.
    Qorvel::UserMail mail = Mail(3, 0, 2, 6);
    mail.Rewards[5].itemType = Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT;
    mail.Rewards[5].itemId = "EQ_1";
    mail.Rewards[5].ReinforceValue = 4;
    auto* view = ui->PushPopup<MailContentViewPopup>();
    ASSERT_NE(view, nullptr);
    view->Setup(mail);
    Run(2);
    ASSERT_EQ(view->_rewardItems.size(), 6u);
    EXPECT_FLOAT_EQ(view->_rewardItems[0]->GetComponent<engine::Transform>()->LocalScale().x, 0.8f);
    EXPECT_EQ(view->_rewardItems[5]->Type(), Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT);
    EXPECT_TRUE(view->_receiveBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(view->_goReceived->ActiveSelf());
    // Set up again with fewer rewards: surplus icons go, one expiry call stays.
    view->Setup(Mail(3, 2, 2, 2));
    EXPECT_EQ(view->_rewardItems.size(), 2u);
    EXPECT_FALSE(view->_receiveBtn->Owner()->ActiveSelf());
    EXPECT_TRUE(view->_goReceived->ActiveSelf());
    EXPECT_TRUE(view->IsExpiryPending());
    // No mailbox is open in this test, so the view has to close through its own expiry call.
    EXPECT_TRUE(testsupport::RunUntil([&] { return ui->FindPopup<MailContentViewPopup>() == nullptr; }, 400));
}

// The ten minutes left rule out that the call simply fired. The pending flag must fall with Close
// itself, before another step runs.
TEST_F(MailTest, ClosingTheViewCancelsItsExpiryCall) {
    auto* view = ui->PushPopup<MailContentViewPopup>();
    view->Setup(Mail(3, 0, 600));
    EXPECT_TRUE(view->IsExpiryPending());
    view->Close();
    EXPECT_FALSE(view->IsExpiryPending());
}

TEST_F(MailTest, TheViewReceivesOnceUntilAnsweredAndTheReplyRedrawsViewAndMailbox) {
    // The server's version of mail 5 after the claim: same seq, now state 2. The merge finds the
    // stored mail by that seq.
    Qorvel::UserMail taken = Mail(5, 2, 600);
    server.Answer("mail/reward",
                  FakeGameServer::Held(FakeGameServer::Envelope(
                      "Qorvel.LocalResponse.MailReward",
                      {{"MailList", {MailJson(taken)}},
                       {"Reward",
                        {{"RewardList", {{{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 100}}}},
                         {"Currency", Currency(100, 0)}}}})));
    data->MailList = std::make_shared<std::vector<Qorvel::UserMail>>(
        std::vector<Qorvel::UserMail>{Mail(5, 1, 600), Mail(6, 0, 600)});
    MailPopup* popup = Open(*data->MailList);
    // Mail 6 is new and sorts first, so the read mail 5 sits in slot 1.
    Row(popup, 1)->OnClickViewBtn(); // state 1: no read request
    Run(2);
    auto* view = ui->FindPopup<MailContentViewPopup>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->_mailInfo.Seq, 5);
    view->OnClickReceive();
    view->OnClickReceive();
    ASSERT_TRUE(AwaitRequests("mail/reward", 1));
    Run(20);
    EXPECT_EQ(server.Count("mail/reward"), 1);
    EXPECT_THAT(SentSeqs(server.Requests("mail/reward")[0]), testing::ElementsAre(5));

    server.Release();
    AwaitIdle();
    EXPECT_EQ(view->_mailInfo.State, 2);
    EXPECT_FALSE(view->_receiveBtn->Owner()->ActiveSelf());
    EXPECT_TRUE(view->_goReceived->ActiveSelf());
    EXPECT_EQ((*data->MailList)[0].State, 2);
    // The reply names mail 5 alone, yet the mailbox still lists mail 6.
    EXPECT_THAT(Seqs(popup->_mails), testing::ElementsAre(6, 5));
    // The first value of Currency is gold and the second is cash, so the account ends at 100 gold.
    EXPECT_EQ(data->UserInfo->Gold, 100);
    EXPECT_NE(ui->FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(hudCurrency, 1);
    EXPECT_EQ(server.Count("mail/read"), 0);
    // A received mail is checked again before sending.
    view->OnClickReceive();
    AwaitIdle();
    EXPECT_EQ(server.Count("mail/reward"), 1);
}

// The view starts from a copy in state 0 while the stored mail 5 is in state 1. The reply brings
// only mail 9, so the state 1 seen afterwards must come from the stored list, which has grown to
// two mails.
TEST_F(MailTest, AReplyWithoutTheShownMailSetsTheViewUpFromTheMergedCopy) {
    data->MailList = std::make_shared<std::vector<Qorvel::UserMail>>(std::vector<Qorvel::UserMail>{Mail(5, 1, 600)});
    auto* view = ui->PushPopup<MailContentViewPopup>();
    view->Setup(Mail(5, 0, 600));
    Qorvel::LocalResponse::MailReward reply;
    reply.MailList = {Mail(9, 2, 600)};
    ReceivePacketHandler::MailReward(reply, Qorvel::ProtocolEnum::ResultCode::Success);
    EXPECT_EQ(view->_mailInfo.State, 1);
    EXPECT_EQ(data->MailList->size(), 2u);
}

TEST_F(MailTest, ClosingTheMailboxRedrawsTheHudMarks) {
    MailPopup* popup = Open({Mail(1, 0, 600)});
    popup->OnClickClose();
    Run(5);
    EXPECT_EQ(hudAlert, 1);
    EXPECT_EQ(ui->FindPopup<MailPopup>(), nullptr);
}

// The first call runs before a mailbox exists and must neither fail nor open one. The second
// replaces mail 1 with mails 2 and 3.
TEST_F(MailTest, RedrawOpenSetsUpOnlyAnOpenMailbox) {
    MailPopup::RedrawOpen({Mail(1, 0, 600)}); // nothing open: nothing happens
    MailPopup* popup = Open({Mail(1, 0, 600)});
    MailPopup::RedrawOpen({Mail(2, 0, 600), Mail(3, 0, 600)});
    EXPECT_THAT(Seqs(popup->_mails), testing::ElementsAre(2, 3));
}

TEST_F(MailTest, AMailPushThroughTheBrokerRefetchesAndRedrawsTheOpenMailbox) {
    testsupport::MosquittoBroker broker;
    ReceivePacketHandler::Register_RecvHandlers(
        {&ReceivePacketHandler::RegisterShopMailHandlers, &BindMailListStandIn, &BindNtfMailStandIn});
    server.Answer("mail/get", FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList",
                                                       {{"MailList", {MailJson(Mail(8, 1, 600)), MailJson(Mail(9, 0, 600))}}}));
    MailPopup* popup = Open({Mail(1, 0, 600)});
    MqttClient* client = nettest::MakeMqttClient(broker.Port());
    // The number 77 is the user the client listens for and must match the end of the topic
    // published below.
    ReceivePacketHandler::Register_Mqtt(*client, 77);
    client->Connect();
    ASSERT_TRUE(nettest::PumpUntil([&] { return client->mqttClientConnected.load(); })) << broker.LogText();
    // Published until the subscription is active at the broker and the push has been dispatched.
    bool fetched = false;
    // Being connected does not mean being subscribed, and a message published before the
    // subscription is lost. Up to 50 tries of 0.2 seconds give it about ten seconds. Several
    // pushes may get through, so the test asks for at least one fetch, not exactly one.
    for (int i = 0; i < 50 && !fetched; ++i) {
        broker.Publish("kt/user/77", R"({"Id":"Qorvel.LocalResponse.NtfMail"})");
        fetched = nettest::PumpUntil([&] { return server.Count("mail/get") > 0; }, 0.2);
    }
    ASSERT_TRUE(fetched) << broker.LogText();
    EXPECT_EQ(server.Requests("mail/get")[0].Method, "GET");
    // The count rises when the request reaches the server, which is before the reply is handled,
    // so the redraw needs its own wait.
    ASSERT_TRUE(nettest::PumpUntil([&] { return popup->_mails.size() == 2; }));
    EXPECT_THAT(Seqs(popup->_mails), testing::ElementsAre(9, 8));
}

} // namespace
