/*
 * Plays the snack truck from its arrival through draw, redraw and accept to the stage clear,
 * including refused and lost requests, the advert draw and the draw tutorial. The pending draw
 * lives in the held run as FoodGachaId: a draw reply fills it, arriving with it set shows the
 * result again, and accepting empties it. Tests therefore prepare the held run and the server's
 * answers first, open the truck and wait until it idles, then press buttons and pump frames until
 * the requests are through. Clips matter to the order, since the result waits for the cooking and
 * the stage clear for the truck driving out.
 */
#include "StationScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "data/AppFrameSourceBinding.h"
#include "game/stations/CookPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "game/stations/StationLeave.h"
#include "game/stations/StationResults.h"
#include "game/run/RunHandlers.h"
#include "game/tutorials/TutorialHandlers.h"
#include "game/tutorials/Tutorials.h"
#include "net/messages/Paths.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/widgets/Button.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using Option = Qorvel::ChapterOptionInfoType;

// Sets up a run in a chapter without an advert draw, with one paid draw at 100 badges and two
// retries. Tests adjust the run before OpenTruck.
class CookTruckTest : public stationtest::StationScenarioTest {
protected:
    void SetUp() override {
        StationScenarioTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        BindAppFrameSources();
        // Lists both tutorials as done. The tutorial test takes 19 out again, and with that the
        // tutorial opens on arrival.
        for (const char* id : {"19", "20"}) {
            State().UserInfo->TutorialList.push_back({id});
        }
        Qorvel::InGameInfo& run = *HeldRun();
        run.ChapterInfo->Id = 301;
        run.IngameBadge = 500;
        run.ChapterOptionInfo = {{Option::VendingMachineGachaCount, 1},
                                 {Option::VendingMachineGachaPrice, 100},
                                 {Option::VendingMachineGachaRetry, 2}};
        UseStandInAdverts();
    }

    // The truck pushed as its openers do; frames until its arrival has ended.
    CookPopup* OpenTruck() {
        CookPopup* truck = Ui().Push<CookPopup>();
        // Fatal assertions need a function returning void, so this one reports and goes on.
        // Callers assert on the returned pointer themselves.
        EXPECT_NE(truck, nullptr);
        if (truck) {
            EXPECT_TRUE(Pump([&] { return Idle(*truck); }));
        }
        return truck;
    }
    // The arrival has ended once the truck idles: its buttons start usable in the template, before the arrival.
    static bool Idle(const CookPopup& truck) {
        // Usable is not the same as shown: before a snack is drawn the leave button is hidden, yet
        // it has to be interactable for the truck to count as idle.
        return truck._animation && truck._animation->IsPlaying("SnackTruck_idle") &&
               truck._gachaButton->Interactable() && truck._clearButton->Interactable();
    }
    // Looks at the node's own flag, so a hidden parent does not make its child count as hidden.
    static bool Shown(const engine::Component* c) { return c && c->Owner()->ActiveSelf(); }
    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveSelf(); }
    SnackResultPopup* Result() const { return Ui().FindPopup<SnackResultPopup>(); }
    bool WaitResult() {
        // A result that is already closing does not count. After a refused redraw or accept this
        // waits for the fresh showing rather than finding the old one.
        return Pump([&] { return Result() != nullptr && !Result()->WillBeHide; });
    }
    static ordered_json Draw(const std::string& id, int retries = 1, int badge = 450) {
        // The reply names the new balance outright. The default 450 is deliberately not 500 less
        // the price of 100, which would be 400, so a stored 450 must have come from the reply.
        return {{"InstanceBuffId", id}, {"TotalIngameBadge", badge}, {"RetryCount", retries}};
    }
    static ordered_json Accept(const std::string& id, int total = 1) {
        return {{"UserInstanceBuffInfo", Snack(9, id)}, {"TotalGachaCount", total}};
    }
    std::string TopBoxText() const {
        MessageBoxConfirm* box = Ui().FindPopup<MessageBoxConfirm>();
        // Looks among the popups first and falls back to the wider search; without any box the
        // marker text makes a failed comparison readable.
        if (!box) {
            box = Ui().Find<MessageBoxConfirm>();
        }
        return box ? box->textMessage->GetText() : std::string("<no box>");
    }
};

// ---- the redraw price the result charges

struct PriceCase {
    // One price option, or none, with the snacks held in their list order, and the price the
    // result should then charge.
    std::string name;
    std::optional<int> price;
    std::vector<std::string> snacks;
    int expected;
    // GoogleTest finds this function by argument lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }
};

class RedrawPrice : public CookTruckTest, public testing::WithParamInterface<PriceCase> {};

// The discount is worked out in integers and then taken off: 33 percent of 50 is 16.5, cut to 16,
// which leaves 34. Cutting the remaining 33.5 instead would give 33. With two sale snacks the
// first in the list counts, so 100 becomes 67 and not 37.
TEST_P(RedrawPrice, TakesTheFirstSaleSnacksShareInIntegers) {
    const PriceCase& c = GetParam();
    Qorvel::InGameInfo& run = *HeldRun();
    // Clears the fixture's options as well, so a case without a price really has no price entry.
    run.ChapterOptionInfo.clear();
    if (c.price) {
        run.ChapterOptionInfo[Option::VendingMachineGachaPrice] = *c.price;
    }
    run.UserInstanceBuffList.clear();
    int index = 1;
    for (const std::string& id : c.snacks) {
        run.UserInstanceBuffList.push_back(Qorvel::UserInstanceBuffInfo{});
        run.UserInstanceBuffList.back().index = index++;
        run.UserInstanceBuffList.back().InstanceBuffId = id;
    }
    // The price a redraw of the truck's pending draw charges.
    run.FoodGachaId = "snack_power_1";
    // The pending draw set above makes the arrival show the result, so no draw request is needed
    // to read the price.
    ASSERT_NE(OpenTruck(), nullptr);
    ASSERT_TRUE(WaitResult());
    EXPECT_EQ(Result()->Price(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedrawPrice,
    testing::Values(PriceCase{"ThirtyOffAHundred", 100, {"snack_heal_1", "snack_truck_sale_9504"}, 70},
                    PriceCase{"ThirtyThreeOffFiftyTruncates", 50, {"snack_truck_sale_9505"}, 34},
                    PriceCase{
                        "OnlyTheFirstSaleSnackCounts", 100, {"snack_truck_sale_9505", "snack_truck_sale_9504"}, 67},
                    PriceCase{"NoSaleSnack", 100, {"snack_heal_1"}, 100},
                    PriceCase{"NoPriceOption", std::nullopt, {"snack_truck_sale_9504"}, 0}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- drawing and accepting

TEST_F(CookTruckTest, ArrivalShowsTheDrawGroupAndNoLeaveBeforeASnack) {
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    // With no pending draw the truck offers the draw, and the leave button stays hidden until
    // there is a snack.
    EXPECT_TRUE(Shown(truck->_goGacha));
    EXPECT_FALSE(Shown(truck->_clearButton));
    // Chapter 301 offers no advert draw.
    EXPECT_FALSE(Shown(truck->_adBtns));
    EXPECT_FALSE(Shown(truck->_goRare));
    EXPECT_EQ(Result(), nullptr);
}

// The stage clear is answered with a refusal so that the truck stays open, which lets the end of
// the test check that leaving can be tried again.
TEST_F(CookTruckTest, ADrawCooksThenShowsTheResultAndAcceptingLeavesAfterTheTruckDrivesOut) {
    Answer(Qorvel::Paths::GachaCook, Envelope("GachaCook", Draw("snack_heal_2")));
    Answer(Qorvel::Paths::GachaGetCook, Envelope("GachaGetCook", Accept("snack_heal_2")));
    Answer(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", ordered_json::object(), "Fail"));
    // A known starting value for the bar's clock, from which the play time in the clear request is
    // checked.
    Bar()->SetTimer(77);
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    const std::size_t owned = HeldRun()->UserInstanceBuffList.size();
    ASSERT_TRUE(Press(truck, "Gacha/BtnGacha"));
    // The button goes off with the press itself, before any reply, so a second tap cannot send
    // another draw.
    EXPECT_FALSE(truck->_gachaButton->Interactable());
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::GachaCook) == 1 && QueueIdle(); }));
    EXPECT_EQ(server.Requests(Qorvel::Paths::GachaCook)[0].Json["isRetry"], false);
    EXPECT_EQ(HeldRun()->FoodGachaId, "snack_heal_2");
    EXPECT_EQ(HeldRun()->FoodRetryCount, 1);
    EXPECT_EQ(HeldRun()->IngameBadge, 450);
    EXPECT_FALSE(Shown(truck->_goGacha));
    ASSERT_TRUE(WaitResult());
    EXPECT_EQ(Result()->BuffInfo().Id, "snack_heal_2");

    Result()->OnClickOk();
    // Stops at the moment the accept reply is stored. The clear must not have gone out yet,
    // because the drive-out clip is just playing.
    ASSERT_TRUE(Pump([&] { return HeldRun()->FoodGachaCount == 1; }));
    EXPECT_EQ(server.Count(Qorvel::Paths::ClearStageOutgame), 0) << "the truck drives out first";
    EXPECT_TRUE(truck->_animation->IsPlaying("SnackTruck_cook_out"));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 1 && QueueIdle(); }));
    EXPECT_EQ(server.Count(Qorvel::Paths::GachaGetCook), 1);
    EXPECT_EQ(HeldRun()->UserInstanceBuffList.size(), owned + 1);
    EXPECT_EQ(HeldRun()->FoodGachaCount, 1);
    // Accepting empties the pending draw, so the snack would not be offered again on the next
    // arrival.
    EXPECT_EQ(HeldRun()->FoodGachaId, "");
    // The bar's clock ran on from 77 while the draw's reply was awaited (frames pass at their fixed step for as long
    // as the transfer takes): the clear carries the running time, as stored.
    const int playTime = server.Requests(Qorvel::Paths::ClearStageOutgame)[0].Json["PlayTime"];
    EXPECT_GE(playTime, 77);
    EXPECT_EQ(playTime, StoredClock());
    // The stage clear came after the accept.
    const auto all = server.Requests();
    std::vector<std::string> order;
    // Other requests may lie between the two, so only these two paths are kept before their order
    // is compared.
    for (const auto& request : all) {
        if (request.Path == Qorvel::Paths::GachaGetCook || request.Path == Qorvel::Paths::ClearStageOutgame) {
            order.push_back(request.Path);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{std::string(Qorvel::Paths::GachaGetCook),
                                               std::string(Qorvel::Paths::ClearStageOutgame)}));
    // Refused: the leave works again and is sent once per press.
    ASSERT_TRUE(Pump([&] { return truck->_clearButton->Interactable(); }));
    // Two presses in a row may add one request: the count goes from 1 to 2, and the extra frames
    // give a third one time to show up.
    truck->_clearButton->Press();
    truck->_clearButton->Press();
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 2 && QueueIdle(); }));
    PumpFrames(20);
    EXPECT_EQ(server.Count(Qorvel::Paths::ClearStageOutgame), 2);
}

TEST_F(CookTruckTest, TheResultWaitsForTheCookClip) {
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    // Delivering the reply directly leaves out the transfer, so the single frame that follows
    // falls within the cook clip.
    Deliver("GachaCook", Draw("snack_heal_1"));
    Run(1);
    EXPECT_EQ(Result(), nullptr) << "still cooking";
    ASSERT_TRUE(WaitResult());
}

TEST_F(CookTruckTest, AFirstDrawPastTheCountIsRefusedAndARedrawIsNot) {
    // One draw used with a limit of one: a first draw is now refused with a box and sends nothing.
    HeldRun()->FoodGachaCount = 1;
    Answer(Qorvel::Paths::GachaCook, Envelope("GachaCook", Draw("snack_heal_1")));
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    truck->OnClickGachaCook(false);
    EXPECT_EQ(TopBoxText(), "구매횟수를 모두 사용했습니다.");
    PumpFrames(5);
    EXPECT_EQ(server.Count(Qorvel::Paths::GachaCook), 0);
    // A redraw replaces the pending snack instead of using another draw, so the same count does
    // not stop it.
    truck->OnClickGachaCook(true);
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::GachaCook) == 1 && QueueIdle(); }));
    EXPECT_EQ(server.Requests(Qorvel::Paths::GachaCook)[0].Json["isRetry"], true);
}

TEST_F(CookTruckTest, APendingDrawIsShownAgainOnArrivalWithTheLeave) {
    // A draw that was paid for but not yet accepted. The truck shows its result without asking the
    // server, and the draw group stays hidden.
    HeldRun()->FoodGachaId = "snack_power_1";
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(WaitResult());
    EXPECT_EQ(Result()->BuffInfo().Id, "snack_power_1");
    EXPECT_TRUE(Shown(truck->_clearButton));
    EXPECT_FALSE(Shown(truck->_goGacha));
}

TEST_F(CookTruckTest, AResultSetUpAgainWithoutAPriceOptionChargesNothing) {
    HeldRun()->FoodGachaId = "snack_power_1";
    ASSERT_NE(OpenTruck(), nullptr);
    ASSERT_TRUE(WaitResult());
    SnackResultPopup* result = Result();
    EXPECT_EQ(result->Price(), 100);
    // Removes the option while the popup lives, so the second Setup finds no price and has to
    // write 0 over the 100 it holds.
    HeldRun()->ChapterOptionInfo.erase(Option::VendingMachineGachaPrice);
    const Qorvel::InstanceBuffData row = result->BuffInfo();
    result->Setup(SnackPopupType::GainCook, row, {}, true, false);
    EXPECT_EQ(result->Price(), 0) << "the earlier showing's price is not kept";
}

// ---- the truck stays usable

enum class Trouble { RefusedDraw, RefusedRedraw, DrawWithoutARow, RefusedAccept, DrawLostOnItsWay, AcceptLostOnItsWay };

// Names one way for a draw, redraw or accept to go wrong; the test derives the starting state, the
// answers and the action from it.
struct TroubleCase {
    std::string name;
    Trouble trouble;
    friend void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }
};

// Each case causes a single failure and then expects a usable truck: back at the draw group if
// nothing was pending, or with the pending snack shown again.
class TruckRecovers : public CookTruckTest, public testing::WithParamInterface<TroubleCase> {};

TEST_P(TruckRecovers, ToItsArrivalState) {
    const Trouble trouble = GetParam().trouble;
    // A redraw and an accept need a snack to act on, so these cases arrive with a draw pending;
    // the others start with an empty truck.
    const bool pending = trouble == Trouble::RefusedRedraw || trouble == Trouble::RefusedAccept ||
                         trouble == Trouble::AcceptLostOnItsWay;
    if (pending) {
        HeldRun()->FoodGachaId = "snack_heal_1";
    }
    // A refusal is the default for both paths. The draw without a row instead succeeds with an id
    // that the tables do not have.
    Answer(Qorvel::Paths::GachaCook, trouble == Trouble::DrawWithoutARow
                                         ? Envelope("GachaCook", Draw("NO_SUCH_SNACK"))
                                         : Envelope("GachaCook", ordered_json::object(), "Fail"));
    Answer(Qorvel::Paths::GachaGetCook, Envelope("GachaGetCook", ordered_json::object(), "Fail"));
    // Lost on the way: the failure box, and no reply to dispatch.
    const bool lost = trouble == Trouble::DrawLostOnItsWay || trouble == Trouble::AcceptLostOnItsWay;
    // Set after the general answers, so that the failed status is what the draw gets instead of
    // the refusal.
    if (trouble == Trouble::DrawLostOnItsWay) {
        server.Answer(Qorvel::Paths::GachaCook, testsupport::FakeGameServer::Status(500));
    }
    if (trouble == Trouble::AcceptLostOnItsWay) {
        server.Answer(Qorvel::Paths::GachaGetCook, testsupport::FakeGameServer::Status(500));
    }
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    // Stays null in the cases without a pending draw. The two accept cases that use it both have
    // one.
    SnackResultPopup* first = nullptr;
    if (pending) {
        ASSERT_TRUE(WaitResult());
        first = Result();
    }
    switch (trouble) {
    case Trouble::RefusedDraw:
    case Trouble::DrawWithoutARow:
    case Trouble::DrawLostOnItsWay:
        ASSERT_TRUE(Press(truck, "Gacha/BtnGacha"));
        break;
    case Trouble::RefusedRedraw:
        truck->OnClickGachaCook(true);
        break;
    case Trouble::RefusedAccept:
    case Trouble::AcceptLostOnItsWay:
        first->OnClickOk();
        break;
    }
    ASSERT_TRUE(Pump([&] {
        // Every case sends exactly one request to one of the two paths, so the sum serves them
        // all.
        return (server.Count(Qorvel::Paths::GachaCook) + server.Count(Qorvel::Paths::GachaGetCook)) == 1 && QueueIdle();
    }));
    ASSERT_TRUE(Pump([&] { return Idle(*truck); })) << "the truck's buttons answer again";
    if (lost) {
        EXPECT_GE(log.CountErrors("Request Fail"), 1);
    }
    // Here the request itself went well, but the id cannot be shown. A box says so and the draw
    // group comes back, with no result to check further.
    if (trouble == Trouble::DrawWithoutARow) {
        EXPECT_EQ(TopBoxText(), "버프 당첨 안됨");
        EXPECT_TRUE(Shown(truck->_goGacha));
        return;
    }
    if (!pending) {
        EXPECT_TRUE(Shown(truck->_goGacha));
        EXPECT_FALSE(Shown(truck->_clearButton));
        return;
    }
    // The pending draw is shown afresh: its OK answers again.
    EXPECT_TRUE(Shown(truck->_clearButton));
    ASSERT_TRUE(WaitResult());
    // Takes the place of the refusal or the failed status, so the second try can succeed.
    Answer(Qorvel::Paths::GachaGetCook, Envelope("GachaGetCook", Accept("snack_heal_1")));
    Answer(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", ordered_json::object(), "Fail"));
    // The count differs by case: 0 after a failed redraw, 1 after a failed accept. Comparing with
    // the earlier count covers both.
    const int accepts = server.Count(Qorvel::Paths::GachaGetCook);
    Result()->OnClickOk();
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::GachaGetCook) == accepts + 1 && QueueIdle(); }));
    // The reply's total of 1 is stored, which shows that the accept went through after the
    // failure.
    EXPECT_EQ(HeldRun()->FoodGachaCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TruckRecovers,
                         testing::Values(TroubleCase{"RefusedDraw", Trouble::RefusedDraw},
                                         TroubleCase{"RefusedRedraw", Trouble::RefusedRedraw},
                                         TroubleCase{"DrawWithoutARow", Trouble::DrawWithoutARow},
                                         TroubleCase{"RefusedAccept", Trouble::RefusedAccept},
                                         TroubleCase{"DrawLostOnItsWay", Trouble::DrawLostOnItsWay},
                                         TroubleCase{"AcceptLostOnItsWay", Trouble::AcceptLostOnItsWay}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- the advert draw

class AdvertTruckTest : public CookTruckTest {
protected:
    void SetUp() override {
        CookTruckTest::SetUp();
        // The base SetUp stops early on a fatal failure, and the run must not be touched then.
        if (!HasFatalFailure()) {
            HeldRun()->ChapterInfo->Id = 9501; // its truck offers "AD_VENDING_9500"
        }
    }
};

// The free draw takes two steps: the advert's reward is confirmed by the server, and after that
// the normal draw request goes out.
TEST_F(AdvertTruckTest, AnAdvertDrawIsFreeOnceAndStaysSoldOutInTheStage) {
    Answer("ad/reward/AD_VENDING_9500", Envelope("AdReward", {{"AdId", "AD_VENDING_9500"}, {"Remained", 0}}));
    Answer(Qorvel::Paths::GachaCook, Envelope("GachaCook", Draw("snack_heal_1")));
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(truck->AdData().has_value());
    EXPECT_TRUE(Shown(truck->_adBtns));
    EXPECT_TRUE(Shown(truck->_adBtn));
    EXPECT_TRUE(Shown(truck->_goRare));
    EXPECT_FALSE(Shown(truck->_goAdSoldOut));
    // The advert draw skips the count check.
    HeldRun()->FoodGachaCount = 1;
    // With the count at its limit of one a paid first draw would be refused, so a request arriving
    // here proves that the advert draw passes the check.
    ASSERT_TRUE(Press(truck, "AdBtns/BtnAd"));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::GachaCook) == 1 && QueueIdle(); }));
    EXPECT_EQ(server.Requests(Qorvel::Paths::GachaCook)[0].Json["isRetry"], false);
    // The advert's mark stays on the run after the draw, which is why the redraw below raises the
    // free count from 1 to 2.
    EXPECT_TRUE(HeldRun()->ShowAd);
    EXPECT_EQ(HeldRun()->VendingMachineFreeCookCount, 1);
    EXPECT_FALSE(Shown(truck->_adBtn));
    EXPECT_TRUE(Shown(truck->_goAdSoldOut));
    ASSERT_TRUE(WaitResult());

    // Every draw reply while the advert stands raises the count again.
    truck->OnClickGachaCook(true);
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::GachaCook) == 2 && QueueIdle(); }));
    EXPECT_EQ(HeldRun()->VendingMachineFreeCookCount, 2);

    // Reopened in the same stage: sold out.
    truck->Close();
    // Gives the closed truck time to leave before another one is pushed.
    PumpFrames(30);
    CookPopup* again = OpenTruck();
    ASSERT_NE(again, nullptr);
    // A newly opened truck still shows the advert as used, so this does not depend on the popup
    // that played it.
    EXPECT_TRUE(Shown(again->_goAdSoldOut));
    EXPECT_FALSE(Shown(again->_adBtn));
}

TEST_F(AdvertTruckTest, ARefusedAdvertRewardDrawsNothing) {
    // The reward reply names the right advert but is a refusal, so the draw that would follow it
    // must not be sent.
    Answer("ad/reward/AD_VENDING_9500", Envelope("AdReward", {{"AdId", "AD_VENDING_9500"}, {"Remained", 0}}, "Fail"));
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(Press(truck, "AdBtns/BtnAd"));
    ASSERT_TRUE(Pump([&] { return server.Count("ad/reward/AD_VENDING_9500") == 1 && QueueIdle(); }));
    // A draw would go out after the reward's reply, so some frames pass before its absence is
    // checked.
    PumpFrames(10);
    EXPECT_TRUE(log.HasError("보상 관련 처리 확인"));
    EXPECT_EQ(server.Count(Qorvel::Paths::GachaCook), 0);
    EXPECT_EQ(HeldRun()->VendingMachineFreeCookCount, 0);
    // The advert was not used up: the free count stays 0 and the button can be tapped again.
    EXPECT_TRUE(Shown(truck->_adBtn));
}

// ---- the draw tutorial

TEST_F(CookTruckTest, TheDrawTutorialHidesTheDrawAndDrawsWhenItCloses) {
    // The tutorial handlers are registered along with the run and station ones, because the
    // clear's reply needs a handler to record the id.
    ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterRunHandlers,
                                                 &ReceivePacketHandler::RegisterStationHandlers,
                                                 &ReceivePacketHandler::RegisterTutorialHandlers});
    auto& list = State().UserInfo->TutorialList;
    // Takes out 19 alone; 20 stays listed as done.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Qorvel::UserTutorial& t) { return t.Id == "19"; }),
               list.end());
    Answer(Qorvel::Paths::GachaCook, Envelope("GachaCook", Draw("snack_heal_1")));
    Answer("outgame/tutorial-clear", Envelope("TutorialClear", {{"TutorialId", "19"}}));
    CookPopup* truck = OpenTruck();
    ASSERT_NE(truck, nullptr);
    Tutorial_19_Food_Truck_Gacha* tutorial = Ui().FindTutorial<Tutorial_19_Food_Truck_Gacha>();
    ASSERT_NE(tutorial, nullptr);
    // While the tutorial is open it offers the draw itself, so the truck's own draw group is
    // hidden. Closing it brings the group back at once and sends the draw.
    EXPECT_FALSE(Shown(truck->_goGacha));
    tutorial->OnClickClose();
    EXPECT_TRUE(Shown(truck->_goGacha));
    // The idle queue matters as much as the count: the clear follows the draw, and both must have
    // arrived before the order is read.
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::GachaCook) == 1 && QueueIdle(); }));
    std::vector<std::string> order;
    for (const auto& request : server.Requests()) {
        order.push_back(request.Path);
    }
    // Compares the complete list of requests, so anything sent besides these two would fail the
    // test as well.
    EXPECT_EQ(order, (std::vector<std::string>{std::string(Qorvel::Paths::GachaCook), "outgame/tutorial-clear"}))
        << "the first draw goes out before the clear";
    EXPECT_EQ(server.Requests(Qorvel::Paths::GachaCook)[0].Json["isRetry"], false);
    EXPECT_EQ(server.Requests("outgame/tutorial-clear")[0].Json["TutorialId"], "19");
    EXPECT_EQ(log.CountErrors("Not Found Protocol Handler"), 0) << "the clear's reply has its handler";
    EXPECT_TRUE(IsTutorialCleared("19")) << "the reply records the id";
    ASSERT_TRUE(WaitResult());
}

} // namespace
