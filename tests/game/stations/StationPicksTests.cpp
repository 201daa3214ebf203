// The station pick lists and their confirmations, through the fake game server: the card list's eight uses, its
// boxes, the reward removal's skip, the enchant, remove and change confirmations.

#include "StationScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/cards/CardSlot.h"
#include "game/cards/SkillCardInfo.h"
#include "game/run/StageRewardHandlers.h"
#include "game/stations/StationResults.h"
#include "game/stations/ChangeCardPopup.h"
#include "game/stations/EnchantCardPopup.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/RemoveCardPopup.h"
#include "net/messages/Paths.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;

// A null widget becomes a marker string, so a missing text shows up as a readable mismatch instead
// of a crash.
std::string Text(const engine::Text* text) {
    return text ? text->GetText() : std::string("<no text>");
}

class PicksTest : public stationtest::StationScenarioTest {
protected:
    void SetUp() override {
        // The base set-up registers the run and station handlers itself, so the longer list is
        // registered after it and names those two again beside the reward handlers.
        StationScenarioTest::SetUp();
        // The reward removal's reply is the stage rewards' own.
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterRunHandlers,
                                                     &ReceivePacketHandler::RegisterStationHandlers,
                                                     &ReceivePacketHandler::RegisterStageRewardHandlers});
    }
    // Reuses a list that is already open, so a second call sets the same popup up again in place
    // rather than stacking another. Two frames run before it returns. A null return has already
    // been recorded as a failure, and callers still assert on it because a function with a return
    // value can't use ASSERT itself.
    EventCardListPopup* OpenCardList(EventCardPopupType type, const std::vector<Qorvel::Skill_UserInfo>& cards,
                                     int count) {
        EventCardListPopup* list = Ui().FindPopup<EventCardListPopup>();
        if (!list) {
            list = Ui().PushPopup<EventCardListPopup>();
        }
        EXPECT_NE(list, nullptr);
        if (list) {
            list->Setup(type, cards, count);
            Run(2);
        }
        return list;
    }
    // Matches on the data index a slot currently shows, not on its place in Slots(), and skips
    // slots that are inactive in the scene. Slots are recycled, so look a slot up again after each
    // Setup instead of keeping the pointer.
    static CardSlot* SlotOf(EventCardListPopup& list, int index) {
        for (CardSlot* slot : list.Slots()) {
            if (slot->_index == index && slot->Owner()->ActiveInHierarchy()) {
                return slot;
            }
        }
        return nullptr;
    }
    // A tap on the card face of the slot showing that data index.
    static bool TapCard(EventCardListPopup& list, int index) {
        CardSlot* slot = SlotOf(list, index);
        // A missing slot, card face or callback gives false, so the caller's ASSERT_TRUE ends the
        // test at the tap.
        if (!slot || !slot->skillCardInfo || !slot->skillCardInfo->_cbSelect) {
            return false;
        }
        // Calls the face's select callback directly with the data index; no pointer input is
        // simulated.
        slot->skillCardInfo->_cbSelect(index);
        return true;
    }
    // A missing slot or cover object counts as not shown, so a true result also proves that the
    // slot is there.
    static bool CoverShown(const CardSlot* slot) { return slot && slot->_goCoverObj && slot->_goCoverObj->ActiveSelf(); }
    // Returns a copy: tests change ids in it without touching the held run.
    std::vector<Qorvel::Skill_UserInfo> Deck() const { return HeldRun()->UserDeckList; }
    MessageBoxConfirm* Box() const { return Ui().FindPopup<MessageBoxConfirm>(); }
    std::string BoxText() const {
        MessageBoxConfirm* box = Box();
        return box ? Text(box->textMessage) : std::string("<no box>");
    }
    // The OK of the lowest open box, then frames.
    void OkBox() {
        MessageBoxConfirm* box = Box();
        // Inside a helper, a failed ASSERT leaves just the helper; the calling test goes on to its
        // next line.
        ASSERT_NE(box, nullptr);
        box->Click_OK();
        Run(3);
    }
    bool ListOpen() const {
        EventCardListPopup* list = Ui().FindPopup<EventCardListPopup>();
        return list != nullptr;
    }
    // Frames until that many requests reached the path and the queue is idle.
    bool Sent(std::string_view path, std::size_t count) {
        // The count has to match exactly. With a count of 1, a second request that arrives before
        // the queue goes idle keeps the condition false, so a double send isn't mistaken for a
        // single one.
        return Pump([&] { return static_cast<std::size_t>(server.Count(path)) == count && QueueIdle(); });
    }
};

// ---- the eight uses

enum class Confirm { None, Remove, Enchant, Change };

// One way of using the card list, with what it should show and send. The row drives both the
// set-up and the expectations of the parameterized test below.
struct CardUse {
    std::string Name;
    EventCardPopupType Type;
    const char* TitleKey;
    // Expected state of the close button: shown for the reward and rest uses, hidden for the five
    // event uses.
    bool CloseButton;
    Confirm Confirmation;
    std::string_view Path;
    // Message name written into the reply's envelope. It can differ from the path's name, as in
    // the EventChange row.
    const char* Reply;
    // Expected RequestLockUp() straight after the press. RewardRemove is the one row that expects
    // no lock.
    bool Locked;
};

// gtest prints a failing parameter through this operator; without it the report would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const CardUse& use) {
    return os << use.Name;
}

// Both event removals share one path and one reply name, so the StageEventType in the request body
// is what tells them apart.
const CardUse CardUses[] = {
    {"Gain", EventCardPopupType::EventGainCard, "인게임팝업_카드받기_타이틀", false, Confirm::None, Qorvel::Paths::EventGainCard, "EventGainCard", true},
    {"EventRemove", EventCardPopupType::EventRemoveCard, "인게임팝업_카드제거_타이틀", false, Confirm::Remove, Qorvel::Paths::EventRemoveCard, "EventRemoveCard", true},
    {"EventRemoveByType", EventCardPopupType::EventRemoveCard_TypeSelect, "인게임팝업_카드제거_타이틀", false, Confirm::Remove, Qorvel::Paths::EventRemoveCard, "EventRemoveCard", true},
    {"EventReinforce", EventCardPopupType::EventReinforceCard, "인게임팝업_카드강화_타이틀", false, Confirm::Enchant, Qorvel::Paths::EventReinforceCard, "EventReinforceCard", true},
    {"EventChange", EventCardPopupType::EventChangeCard, "인게임팝업_카드변경_타이틀", false, Confirm::Change, Qorvel::Paths::EventChangeCard, "EventCardChangeRandom", true},
    {"RewardRemove", EventCardPopupType::RemoveCard, "인게임팝업_카드제거_타이틀", true, Confirm::Remove, Qorvel::Paths::RewardRemoveCard, "RewardRemoveCard", false},
    {"RestRemove", EventCardPopupType::RestRemoveCard, "인게임팝업_카드제거_타이틀", true, Confirm::Remove, Qorvel::Paths::ShopRemoveCard, "ShopRemoveCard", true},
    {"RestReinforce", EventCardPopupType::ReinforceCard, "인게임팝업_카드강화_타이틀", true, Confirm::Enchant, Qorvel::Paths::ShopEnchantCard, "ShopEnchantCard", true},
};

class CardListUses : public PicksTest, public testing::WithParamInterface<CardUse> {};

// Follows one pick from the list to the request body: set up with two picks left, tap the card at
// data index 2, go through the confirmation the row names, then read what reached the server. The
// body is compared with the card's instance id, which is taken before the list opens.
TEST_P(CardListUses, TextsCloseButtonAndTheTapsRoadToItsRequest) {
    const CardUse& use = GetParam();
    // A request that the server refuses leaves the list and its confirmation as they are.
    Answer(use.Path, Envelope(use.Reply, ordered_json::object(), "Fail"));
    std::vector<Qorvel::Skill_UserInfo> cards = Deck();
    ASSERT_GE(cards.size(), 3u);
    // Changes the local copy; the run's own deck keeps its card.
    cards[2].SkillId = "C1_STRIKE"; // a card with a reinforced row, at data index 2
    const int instanceId = cards[2].InstanceId;
    EventCardListPopup* list = OpenCardList(use.Type, cards, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Text(list->TitleText), StringHelper::GetString(use.TitleKey));
    EXPECT_EQ(Text(list->SelectCountText), "남은 횟수 2");
    EXPECT_EQ(list->_goClose->ActiveSelf(), use.CloseButton);
    EXPECT_EQ(Box(), nullptr);

    ASSERT_TRUE(TapCard(*list, 2));
    EXPECT_TRUE(CoverShown(SlotOf(*list, 2))) << "the tapped card is highlighted";
    // Card 0 is the control: the highlight must follow the tapped index and not cover the whole
    // list.
    EXPECT_FALSE(CoverShown(SlotOf(*list, 0)));
    switch (use.Confirmation) {
    // Without a confirmation popup, the tap merely reveals the slot's receive button, and that
    // button sends. The two frames give a wrongly sent request time to arrive before the count is
    // checked.
    case Confirm::None: {
        Run(2);
        EXPECT_EQ(server.Count(use.Path), 0) << "a tap only highlights";
        CardSlot* slot = SlotOf(*list, 2);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->_receiveButton && slot->_receiveButton->Owner()->ActiveSelf());
        slot->OnClickReceive();
        // The second press comes before any frame has run, so the popup itself has to swallow it;
        // the request count further down must still be 1.
        slot->OnClickReceive();
        break;
    }
    case Confirm::Remove: {
        RemoveCardPopup* confirm = Ui().FindPopup<RemoveCardPopup>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->Card().InstanceId, instanceId);
        confirm->OnClickRemove();
        // Pressed twice in the same frame for the same reason as the receive button: one removal
        // must go out, not two.
        confirm->OnClickRemove();
        break;
    }
    case Confirm::Enchant: {
        EnchantCardPopup* confirm = Ui().FindPopup<EnchantCardPopup>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(confirm->_cancelBtn->ActiveSelf());
        confirm->OnClickEnchant();
        break;
    }
    case Confirm::Change: {
        ChangeCardPopup* confirm = Ui().FindPopup<ChangeCardPopup>();
        ASSERT_NE(confirm, nullptr);
        confirm->OnClickOk();
        break;
    }
    }
    // Read before Sent() steps any frames, so the value is the one the press itself left behind.
    EXPECT_EQ(RequestLockUp(), use.Locked);
    ASSERT_TRUE(Sent(use.Path, 1));
    // Sent() returns as soon as the first request is in and the queue is idle. The extra frames
    // give a late duplicate the chance to be counted.
    Run(5);
    EXPECT_EQ(server.Count(use.Path), 1) << "one request";
    const ordered_json body = server.Requests(use.Path)[0].Json;
    // Each path has its own key for the picked card, and the spelling matters: the rest removal
    // sends instanceID while the rest reinforce sends instanceId.
    switch (use.Type) {
    case EventCardPopupType::EventGainCard:
        // Despite its key, selectIndex is compared with the card's instance id, not with the data
        // index 2 that was tapped.
        EXPECT_EQ(body["selectIndex"], instanceId);
        break;
    case EventCardPopupType::EventRemoveCard:
        EXPECT_EQ(body["selectInstanceID"], instanceId);
        EXPECT_EQ(body["StageEventType"], static_cast<int>(Qorvel::StageEventType::RemoveCard));
        break;
    case EventCardPopupType::EventRemoveCard_TypeSelect:
        EXPECT_EQ(body["StageEventType"], static_cast<int>(Qorvel::StageEventType::RemoveCard_SelectType));
        break;
    case EventCardPopupType::EventReinforceCard:
    case EventCardPopupType::EventChangeCard:
        EXPECT_EQ(body["selectInstanceID"], instanceId);
        break;
    case EventCardPopupType::RemoveCard:
        EXPECT_EQ(body["selectSkillCardInstanceID"], instanceId);
        break;
    case EventCardPopupType::RestRemoveCard:
        EXPECT_EQ(body["instanceID"], instanceId);
        // The rest removal also names the stage it happens at, and it must be the held run's
        // current one.
        EXPECT_EQ(body["Stage"]["Id"], HeldRun()->ChapterInfo->GetCurrentStage()->Id);
        break;
    case EventCardPopupType::ReinforceCard:
        EXPECT_EQ(body["instanceId"], instanceId);
        break;
    }
    // The reply was a refusal, so no result arrives that could close the list or set it up again.
    EXPECT_TRUE(ListOpen()) << "the list waits for the reply";
}

// The Name field becomes part of the test name. Keep it unique, since gtest rejects duplicate
// parameter names.
INSTANTIATE_TEST_SUITE_P(Types, CardListUses, testing::ValuesIn(CardUses),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// The two offered cards have instance ids 0 and 1, equal to their positions, as an offer built by
// the server's result has. The second card is received first and the first card after a new Setup,
// so the two request bodies must read 1 and then 0.
TEST_F(PicksTest, TheGainOfferShowsEachCardAtTheCharactersGradeAndTheReceiveButtonPicksOncePerSetup) {
    // The replies are refusals, so the Setup that lets the slot pick again is the test's own call
    // below.
    Answer(Qorvel::Paths::EventGainCard, Envelope("EventGainCard", ordered_json::object(), "Fail"));
    std::vector<Qorvel::Skill_UserInfo> offer(2);
    offer[0].InstanceId = 0;
    offer[0].SkillId = "C1_GUARD";
    offer[1].InstanceId = 1;
    offer[1].SkillId = "C1_STRIKE";
    EventCardListPopup* list = OpenCardList(EventCardPopupType::EventGainCard, offer, 1);
    ASSERT_NE(list, nullptr);
    CardSlot* slot = SlotOf(*list, 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->skillCardInfo->_Skillcard.Id, "C1_STRIKE");
    slot->OnClickReceive();
    ASSERT_TRUE(Sent(Qorvel::Paths::EventGainCard, 1));
    EXPECT_EQ(server.Requests(Qorvel::Paths::EventGainCard)[0].Json["selectIndex"], 1);
    // Set up again in place (the sequencer after the result): the slot may pick again.
    list->Setup(EventCardPopupType::EventGainCard, offer, 1);
    Run(2);
    // Looked up again because Setup may have given the slot objects other cards.
    slot = SlotOf(*list, 0);
    ASSERT_NE(slot, nullptr);
    slot->OnClickReceive();
    ASSERT_TRUE(Sent(Qorvel::Paths::EventGainCard, 2));
    EXPECT_EQ(server.Requests(Qorvel::Paths::EventGainCard)[1].Json["selectIndex"], 0);
}

// A highlight belongs to the confirmation that is open above the list. Cancelling returns to the
// list, which must then show no card as picked.
TEST_F(PicksTest, ComingBackOnTopClearsTheHighlight) {
    EventCardListPopup* list = OpenCardList(EventCardPopupType::RestRemoveCard, Deck(), 1);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TapCard(*list, 1));
    EXPECT_TRUE(CoverShown(SlotOf(*list, 1)));
    RemoveCardPopup* confirm = Ui().FindPopup<RemoveCardPopup>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnClickCancel();
    // Leaves time for the confirmation to close and the list to be on top again.
    Run(30);
    // Goes over the slot objects themselves, inactive ones included, so a cover left on a recycled
    // slot is caught too.
    for (CardSlot* slot : list->Slots()) {
        EXPECT_FALSE(CoverShown(slot)) << slot->_index;
    }
}

// The run's deck can change while a list is open, so the list must not point into it.
TEST_F(PicksTest, AListHoldsCopiesOfTheRunsCards) {
    EventCardListPopup* list = OpenCardList(EventCardPopupType::RestRemoveCard, Deck(), 1);
    ASSERT_NE(list, nullptr);
    const std::string before = list->Cards()[0].SkillId.value_or("");
    HeldRun()->UserDeckList.clear();
    // clear() destroys the cards but keeps the buffer. Asking for the memory back as well makes a
    // list that still refers to the old storage far more likely to fail here.
    HeldRun()->UserDeckList.shrink_to_fit();
    ASSERT_EQ(list->Cards().size(), std::size_t(DeckSize));
    EXPECT_EQ(list->Cards()[0].SkillId.value_or(""), before);
}

// The list is first set up with the real deck so that slot 0 has drawn a proper card. The second
// Setup then gives the same position an id without a design row, which must leave the front
// hidden, log the id and keep the tap working.
TEST_F(PicksTest, ACardWithoutARowIsLoggedAndDrawnEmptyAndStillPicks) {
    std::vector<Qorvel::Skill_UserInfo> cards = Deck();
    EventCardListPopup* list = OpenCardList(EventCardPopupType::RestRemoveCard, cards, 1);
    ASSERT_NE(list, nullptr);
    cards[0].SkillId = "NO_SUCH_CARD";
    list->Setup(EventCardPopupType::RestRemoveCard, cards, 1);
    Run(2);
    EXPECT_TRUE(log.HasWarning("NO_SUCH_CARD"));
    CardSlot* slot = SlotOf(*list, 0);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->skillCardInfo->_goFront, nullptr);
    EXPECT_FALSE(slot->skillCardInfo->_goFront->ActiveSelf()) << "not the card the recycled slot showed before";
    ASSERT_TRUE(TapCard(*list, 0));
    // The confirmation opens although the card has no row: picking needs the card's data, not its
    // drawing.
    EXPECT_NE(Ui().FindPopup<RemoveCardPopup>(), nullptr);
}

// ---- boxes

struct BoxCase {
    std::string Name;
    EventCardPopupType Type;
    // True passes an empty list, false the held deck.
    bool Empty;
    // Picks left. Zero brings up the used-up box even when there are cards to show.
    int Count;
    std::vector<std::string> Texts; // lowest first
    // Expected isNext once the boxes are confirmed, which is whether the sequencer may take the
    // next result.
    bool Rearms;
    // Whether an EventPopup must exist afterwards although the test opened none.
    bool EventBack;
};

std::ostream& operator<<(std::ostream& os, const BoxCase& c) {
    return os << c.Name;
}

// Box texts are compared in full, so the space before the line break counts. This one names the
// event page, the three below the previous page.
const std::string RemoveBackToEvent = "더 제거할 카드가 없습니다. \n이벤트페이지로 돌아갑니다";
const std::string ReinforceBack = "더 강화할 카드가 없습니다. \n이전 페이지로 돌아갑니다";
const std::string ChangeBack = "더 변경할 카드가 없습니다. \n이전 페이지로 돌아갑니다";
const std::string RemoveBack = "더 제거할 카드가 없습니다. \n이전 페이지로 돌아갑니다";

class CardListBoxes : public PicksTest, public testing::WithParamInterface<BoxCase> {};

// Confirms each expected box in turn, then checks what the last OK left: no box, no list, the
// sequencer flag and, for the event removals, the event stage.
TEST_P(CardListBoxes, OkClosesTheListAndLetsTheNextResultShow) {
    const BoxCase& c = GetParam();
    // Looked up inside the test because SetUp loads the design tables, long after the static rows
    // were built; the rows carry a marker in its place.
    const std::string usedUp = StringHelper::GetString("토스트_사용횟수전부소모");
    // Starts from false, so a true value at the end can come only from confirming the boxes.
    Network().isNext = false;
    std::vector<Qorvel::Skill_UserInfo> cards = c.Empty ? std::vector<Qorvel::Skill_UserInfo>{} : Deck();
    EventCardListPopup* list = OpenCardList(c.Type, cards, c.Count);
    ASSERT_NE(list, nullptr);
    for (const std::string& text : c.Texts) {
        // With an empty list and a count of 0, two boxes are stacked: the reinforce text is read
        // and confirmed first, the used-up text second.
        ASSERT_EQ(BoxText(), text == "<used up>" ? usedUp : text);
        OkBox();
    }
    EXPECT_EQ(Box(), nullptr);
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Network().isNext, c.Rearms);
    EventPopup* event = Ui().Find<EventPopup>();
    if (c.EventBack) {
        ASSERT_NE(event, nullptr) << "the event stage comes back";
        Run(3);
        // The event comes back already finished: it belongs to the current stage but offers no
        // choice again, and no request goes out.
        EXPECT_TRUE(event->IsFinished());
        EXPECT_EQ(event->Stage().Id, HeldRun()->ChapterInfo->GetCurrentStage()->Id);
        EXPECT_EQ(server.Requests().size(), 0u) << "it sends nothing";
    } else {
        EXPECT_EQ(event, nullptr);
    }
}

// Just the two event removals bring the event stage back. The empty rest removal is the row that
// leaves isNext false, so its OK closes the list without releasing the next result.
const BoxCase BoxCases[] = {
    {"EmptyEventRemoval", EventCardPopupType::EventRemoveCard, true, 1, {RemoveBackToEvent}, true, true},
    {"EmptyEventRemovalByType", EventCardPopupType::EventRemoveCard_TypeSelect, true, 1, {RemoveBackToEvent}, true, true},
    {"EmptyEventReinforce", EventCardPopupType::EventReinforceCard, true, 1, {ReinforceBack}, true, false},
    {"EmptyRestReinforce", EventCardPopupType::ReinforceCard, true, 1, {ReinforceBack}, true, false},
    {"EmptyEventChange", EventCardPopupType::EventChangeCard, true, 1, {ChangeBack}, true, false},
    {"EmptyRestRemoval", EventCardPopupType::RestRemoveCard, true, 1, {RemoveBack}, false, false},
    {"CountUsedUp", EventCardPopupType::EventGainCard, false, 0, {"<used up>"}, true, false},
    {"EmptyAndUsedUpCountBoxLast", EventCardPopupType::EventReinforceCard, true, 0, {ReinforceBack, "<used up>"}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Boxes, CardListBoxes, testing::ValuesIn(BoxCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// The counterpart of the empty event removal rows, with an event already open: the OK must find
// that popup and leave it as the one event, which the pointer comparison checks.
TEST_F(PicksTest, TheEmptyRemovalBoxFinishesNoOpenEventTwiceAndPushesNoSecond) {
    EventPopup* event = OpenEvent(scenario.EventId);
    ASSERT_NE(event, nullptr);
    EventCardListPopup* list = OpenCardList(EventCardPopupType::EventRemoveCard, {}, 1);
    ASSERT_NE(list, nullptr);
    OkBox();
    EXPECT_EQ(Ui().Find<EventPopup>(), event);
    EXPECT_FALSE(ListOpen());
}

// The other six uses open a box for an empty list, as the box rows show. These two don't, and a
// count of 1 keeps the used-up box out of the picture.
TEST_F(PicksTest, TheOfferListsMakeNoEmptyCheck) {
    for (EventCardPopupType type : {EventCardPopupType::EventGainCard, EventCardPopupType::RemoveCard}) {
        EventCardListPopup* list = OpenCardList(type, {}, 1);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Box(), nullptr) << static_cast<int>(type);
    }
}

} // namespace
