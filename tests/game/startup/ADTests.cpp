// The rewarded-advert service against the fake game server on loopback and the scripted rewarded-video
// stand-in: subscriptions, the load throttle, the unit choice, the flows of one show, and the reply handlers.

#include "game/startup/platform/AD.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxTestSupport.h"
#include "app/views/MessageBoxToast.h"
#include "data/tables/TableAdmobId.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/ReceivePacketHandler.h"
#include "platform/RewardedVideo.h"
#include "state/ClientGlobalData.h"
#include "support/FakeGameServer.h"
#include "support/ParamName.h"
#include "support/TableFixture.h"
#include "support/Wait.h"
#include "ui/TimeManager.h"

#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::RewardedVideo;
using platform::RewardedVideoEvent;
using testsupport::FakeGameServer;

constexpr const char* StartAdId = "Qorvel.LocalResponse.StartAd";
constexpr const char* AdRewardId = "Qorvel.LocalResponse.AdReward";
// A fixed server time, so the load throttle is measured from a known moment and not from the
// machine's clock.
constexpr std::int64_t Now = 1'750'000'000;

// Names the cases of both parameter suites; a case type has to have a member called Name to be
// used with it.
template <class T> std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return testsupport::ParamName(info.param.Name);
}

// Joins the advert service to a fake server for its requests and to a scripted video for its
// events. Both the service and the client state are shared by the whole process, so SetUp brings
// them to a known start and TearDown clears them again.
class ADTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterHudLobbyView();
        PreloadFile("Hud_Lobby");
        RewardedVideo::ResetForTest();
        AD::ResetForTest();
        // The lambda reads the review field each time it is called, so a test can still change the
        // field after SetUp.
        AD::SetEnvironment("Local", [this] { return review; });
        TimeManager::SetUTCStandard(Now);
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterAdHandlers});
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        ASSERT_NE(NetworkManager::Instance(), nullptr);
        state = ClientGlobalData::Instance();
        state->UserInfo = std::make_shared<Qorvel::UserInfo>();
        // A small starting balance that differs from the 500 in the rewards, so a changed balance
        // can be told from an untouched one.
        state->UserInfo->Gold = 10;
        strings["EMERGENCY_AD"] = "광고 오류";
        strings["토스트_로드할광고없음"] = "광고 없음";
        data.Id = "AD_1";
    }

    void TearDown() override {
        // The URL source set in SetUp captures this fixture and its server, so it is replaced
        // before they are destroyed.
        ServerDefine::BindWebUrlSource();
        ReceivePacketHandler::Register_RecvHandlers({});
        RewardedVideo::ResetForTest();
        AD::ResetForTest();
        // The tests move the clock through a static offset, which would shift the time of the next
        // test if it stayed.
        TimeManager::ResetestAddTime();
        state->UserInfo.reset();
        state->InGameInfo.reset();
        state->AdList.reset();
        uitest::MessageBoxTest::TearDown();
    }

    // Writes and loads a one-row advert table in which only the Android unit changes. The value is
    // pasted into the JSON as it is, so it must not hold quotes. "-1" stands for a show without a
    // video.
    void Units(const std::string& android) {
        folder.Write("AdmobIDs.json", R"([{"AdmobTestId":"TEST_UNIT","AdmobAndroidId":"app","AdmobiOSId":"ios",
                                          "AdmobAndroidUnitId":")" + android + R"(","AdmobiOSUnitId":"IOS_UNIT"}])");
        tables.Load<TableAdmobId>();
    }

    // Frames, yielding to the transfers on their threads, until the condition holds.
    template <class F> static testing::AssertionResult Pump(F condition) {
        return testsupport::WaitUntil(condition, "the ad flow", uitest::kStep);
    }
    // Both conditions are needed: a request that has left the queue may still be under way. A
    // missing manager counts as not idle.
    static bool NetworkIdle() {
        NetworkManager* network = NetworkManager::Instance();
        return network && network->QueuedCount() == 0 && !network->IsProgress();
    }

    // Keeps the order in which the server lists its requests, so comparing with an expected list
    // also checks that start comes before reward.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const FakeGameServer::Request& request : server.Requests()) {
            paths.push_back(request.Path);
        }
        return paths;
    }

    // The gold is the new balance and not an amount to add: a player with 10 ends at 500, not 510.
    // The watch count of 3 is likewise the new total for AD_1.
    static FakeGameServer::Reply Reward(std::int64_t gold, std::string_view code = "Success") {
        return FakeGameServer::Envelope(AdRewardId,
                                        {{"AdId", "AD_1"},
                                         {"Reward", {{"Currency", {{"Gold", gold}, {"Cash", 0}, {"PaidCash", 0}}}}},
                                         {"Remained", 2},
                                         {"ChangeAdInfo", {{"UserId", 7}, {"AdId", "AD_1"}, {"Count", 3}}}},
                                        code);
    }

    testsupport::TempTableFolder folder;
    testsupport::TableFixture tables{folder.Path()};
    FakeGameServer server;
    ClientGlobalData* state = nullptr;
    Qorvel::AdData data;
    bool review = false;
};

TEST_F(ADTest, RepeatedLoadsLeaveOneSubscriptionPerEvent) {
    Units("ANDROID_UNIT");
    AD::Load();
    AD::Load();
    AD::Load();
    for (RewardedVideoEvent event :
         {RewardedVideoEvent::Loaded, RewardedVideoEvent::FailedToLoad, RewardedVideoEvent::Opening,
          RewardedVideoEvent::Started, RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed,
          RewardedVideoEvent::LeftApplication}) {
        // Each call of Load subscribes to the events. If the earlier subscription stayed, three
        // loads would leave three handlers and a single reward event would be handled three times.
        EXPECT_EQ(RewardedVideo::HandlerCount(event), 1) << static_cast<int>(event);
    }
    EXPECT_EQ(RewardedVideo::Book().Count("LoadAd"), 1) << "the second and third loads fall in the 10 s throttle";
}

TEST_F(ADTest, LoadsAreThrottledForTenSecondsOfServerTimeInclusive) {
    Units("ANDROID_UNIT");
    AD::RequestRewardVideo();
    EXPECT_EQ(RewardedVideo::Book().Count("LoadAd"), 1);
    // The throttle counts from this stamp, taken when a load really goes out.
    EXPECT_EQ(AD::AdLoadTime(), TimeManager::GetCurrentDateTime());
    for (int seconds : {9, 10}) {
        TimeManager::testAddTime = seconds;
        AD::RequestRewardVideo();
        EXPECT_EQ(RewardedVideo::Book().Count("LoadAd"), 1) << seconds << " s later";
    }
    // The offset is counted from the fixed start, so this is 11 s after the first load but only 1
    // s after the last refused try. The load goes through, which shows that refused tries do not
    // restart the wait.
    TimeManager::testAddTime = 11;
    AD::RequestRewardVideo();
    EXPECT_EQ(RewardedVideo::Book().Count("LoadAd"), 2) << "11 s later";
}

// A build name and review state, with the advert unit that should be loaded for them. Only a live
// build outside review gets the real unit.
struct UnitCase {
    const char* Name;
    const char* Build;
    bool Review;
    const char* Unit;
};

class ADUnitTest : public ADTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(ADUnitTest, LoadsUseTheTestUnitUnlessLiveWithoutReview) {
    const UnitCase& c = GetParam();
    Units("ANDROID_UNIT");
    review = c.Review;
    // Replaces the "Local" environment from SetUp before anything is loaded.
    AD::SetEnvironment(c.Build, [this] { return review; });
    AD::Load();
    // Looks at the unit that reached the video service; the next line asks the choosing function
    // directly. Together they show that Load passes the chosen unit on unchanged.
    EXPECT_THAT(RewardedVideo::Book().LastArguments("LoadAd"), ::testing::ElementsAre(c.Unit));
    EXPECT_EQ(AD::UnitFor(c.Build, c.Review), c.Unit);
}

INSTANTIATE_TEST_SUITE_P(Units, ADUnitTest,
                         ::testing::Values(UnitCase{"LiveUsesTheAndroidUnit", "Live", false, "ANDROID_UNIT"},
                                           UnitCase{"LiveReviewUsesTheTestUnit", "Live", true, "TEST_UNIT"},
                                           UnitCase{"LocalUsesTheTestUnit", "Local", false, "TEST_UNIT"},
                                           UnitCase{"QAUsesTheTestUnit", "QA", false, "TEST_UNIT"}),
                         CaseName<UnitCase>);

// One show from AD::Show to its end.
struct FlowCase {
    // The defaults describe a video that is ready, watched to the end and accepted by the server,
    // so each case states only what differs. Designated initializers must follow the order of
    // these fields, so moving a field breaks the table below.
    const char* Name;
    const char* AndroidUnit = "ANDROID_UNIT";
    bool Review = false;
    bool VideoReady = true;
    platform::Outcome Watch = platform::Outcome::Succeed; // Cancel: closed before the rewarded event
    const char* StartCode = "Success";
    const char* RewardCode = "Success";
    bool StartDropped = false;
    // The requests expected at the server, in order; a request too many fails the case as well.
    std::vector<std::string> Paths;
    // Whether the action given to AD::Show is called at all. It also runs for a refused reward, so
    // this does not mean success.
    bool ActionRuns = true;
    bool VideoShown = false;
    // Whether the lock overlay is up at some moment of the flow; it has to be down at the end in
    // each case.
    bool LockEverRaised = true;
    bool ErrorBox = false;
    const char* Logged = ""; // a part of every error line the flow logs
    int LoggedLines = 0;
};

class ADFlowTest : public ADTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ADFlowTest, OneShow) {
    const FlowCase& c = GetParam();
    Units(c.AndroidUnit);
    review = c.Review;
    if (!c.VideoReady) {
        // The failure has to be scripted before AD::Load, because it is that load which uses it
        // up.
        RewardedVideo::Book().Push("LoadAd", platform::Script(platform::Outcome::Fail, 3, "No fill"));
    }
    AD::Load();
    Run(3);
    // Makes sure the case starts from the video state it describes, since that state decides
    // whether a video is shown or the reward is claimed directly.
    ASSERT_EQ(RewardedVideo::IsLoaded(), c.VideoReady);
    // Scripted for each case, including those that show no video. Whether it is used is checked
    // through the count of "Show" calls.
    RewardedVideo::Book().Push("Show", platform::Script(c.Watch));
    server.Answer("ad/start/AD_1", c.StartDropped ? FakeGameServer::Dropped()
                                                  : FakeGameServer::Envelope(StartAdId, {{"AdId", "AD_1"}},
                                                                             c.StartCode));
    server.Answer("ad/reward/AD_1", Reward(500, c.RewardCode));

    std::optional<Qorvel::LocalResponse::AdReward> received;
    bool lockSeen = false;
    AD::Show(&data, [&](const Qorvel::LocalResponse::AdReward& reply) { received = reply; });
    // The overlay can go up and down again within the flow, so it is sampled right after Show and
    // again at each check of the wait. Looking only at the end would miss it.
    lockSeen = GeneralLockOpen();
    ASSERT_TRUE(Pump([&] {
        lockSeen = lockSeen || GeneralLockOpen();
        // Waits for at least the expected requests, for the action where one is expected, and for
        // an idle network. The comparison is not for equality, so that an extra request shows up
        // as a wrong path list below and not as a timeout.
        return server.Requests().size() >= c.Paths.size() && (received.has_value() || !c.ActionRuns) && NetworkIdle();
    }));
    Run(40); // every reply is in: what is left of the flow runs on frames alone
    EXPECT_EQ(log.CountErrors(c.Logged), c.LoggedLines);

    EXPECT_EQ(Paths(), c.Paths);
    EXPECT_EQ(received.has_value(), c.ActionRuns);
    if (received) {
        EXPECT_EQ(received->AdId, "AD_1");
        // A refused reward still reaches the caller's action, which therefore has to look at the
        // result code before it grants anything.
        EXPECT_EQ(std::string(Qorvel::ResultCodeName(received->ResultCode)), c.RewardCode)
            << "the action sees the reply's own code";
    }
    EXPECT_EQ(RewardedVideo::Book().Count("Show") > 0, c.VideoShown);
    EXPECT_EQ(lockSeen, c.LockEverRaised);
    EXPECT_FALSE(GeneralLockOpen()) << "the overlay is down after every flow";
    EXPECT_TRUE(AD::QueueRequest().empty());
    // A dropped start opens the confirm box too, so that case does not need to set ErrorBox.
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>() != nullptr, c.ErrorBox || c.StartDropped);
}

const std::vector<std::string> StartThenReward = {"ad/start/AD_1", "ad/reward/AD_1"};

// With the unit "-1" the start request, the video and the overlay are all left out. In review, or
// with no video ready, the start request still goes out and the reward is claimed without a show.
// A video closed early or a refused start ends the flow before the reward request.
INSTANTIATE_TEST_SUITE_P(
    Flows, ADFlowTest,
    ::testing::Values(
        FlowCase{.Name = "WatchedToTheEnd", .Paths = StartThenReward, .VideoShown = true},
        FlowCase{.Name = "AndroidUnitMinusOneSendsOnlyTheReward", .AndroidUnit = "-1", .Paths = {"ad/reward/AD_1"},
                 .LockEverRaised = false},
        FlowCase{.Name = "ReviewClaimsWithoutAVideo", .Review = true, .Paths = StartThenReward},
        FlowCase{.Name = "NoVideoReadyClaimsAtOnce", .VideoReady = false, .Paths = StartThenReward},
        FlowCase{.Name = "FailedRewardCodeStillReachesTheAction", .RewardCode = "Fail", .Paths = StartThenReward,
                 .VideoShown = true, .Logged = "보상 관련 처리 확인", .LoggedLines = 1},
        FlowCase{.Name = "ClosedBeforeTheRewardClaimsNothing", .Watch = platform::Outcome::Cancel,
                 .Paths = {"ad/start/AD_1"}, .ActionRuns = false, .VideoShown = true},
        // The refusal names its code: the reply carries no message.
        FlowCase{.Name = "RefusedStartShowsTheBox", .StartCode = "Fail", .Paths = {"ad/start/AD_1"},
                 .ActionRuns = false, .ErrorBox = true, .Logged = "Fail", .LoggedLines = 1},
        // The queue's line and the service's own.
        FlowCase{.Name = "TransportFailureOfTheStartCallsNothing", .StartDropped = true, .Paths = {"ad/start/AD_1"},
                 .ActionRuns = false, .Logged = "/ad/start/AD_1):", .LoggedLines = 2}),
    CaseName<FlowCase>);

TEST_F(ADTest, ShowWithoutDataLogsAndSendsNothing) {
    Units("ANDROID_UNIT");
    bool called = false;
    AD::Show(nullptr, [&](const Qorvel::LocalResponse::AdReward&) { called = true; });
    Run(5);
    EXPECT_TRUE(log.HasError("no ad data"));
    EXPECT_TRUE(NetworkIdle());
    // This compares with the text of the network log, spelling included. If that log line is
    // reworded, the check passes without proving anything.
    EXPECT_FALSE(log.HasInfo("Request URl")) << "a request went out";
    EXPECT_FALSE(called);
    EXPECT_FALSE(GeneralLockOpen());
}

TEST_F(ADTest, AFailedLoadDuringAShowWithoutFailureCallbackShowsTheToast) {
    Units("ANDROID_UNIT");
    AD::Load();
    Run(3);
    ASSERT_TRUE(RewardedVideo::IsLoaded());
    // The overlay is raised by hand because the low-level show below is called without the flow
    // that would raise it.
    util::PushLockPopup(true);
    // A record queued as the low-level show leaves it while the video is up; the service then reports a failure.
    AD::Show(nullptr, nullptr, nullptr, nullptr);
    // The record has to be waiting before the failure is raised, or the empty queue checked
    // afterwards would prove nothing.
    ASSERT_EQ(AD::QueueRequest().size(), 1u);
    // No frame runs between this and the next three checks, so the queue, the overlay and the
    // toast are all dealt with inside the event itself.
    RewardedVideo::Raise({RewardedVideoEvent::FailedToLoad, "No fill", {}});
    EXPECT_TRUE(AD::QueueRequest().empty());
    EXPECT_FALSE(GeneralLockOpen());
    EXPECT_NE(ui->FindOverlay<MessageBoxToast>(), nullptr);
    Run(10);
}

TEST_F(ADTest, TheRewardReplyUpdatesRunPlayerLobbyAndWatchRecords) {
    // Without a video or a start request, the reward reply is the only thing here that can change
    // the state.
    Units("-1");
    state->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    state->AdList = std::make_shared<std::vector<Qorvel::UserAdInfo>>();
    Qorvel::UserAdInfo old;
    old.AdId = "AD_1";
    // One less than the count in the reply, so the test can tell an updated record from an
    // untouched one.
    old.Count = 2;
    state->AdList->push_back(old);
    // The HUD is open before the reply arrives, because the test is about the reply refreshing a
    // lobby already on screen.
    Hud_Lobby* hud = ui->PushHud<Hud_Lobby>();
    ASSERT_NE(hud, nullptr);
    server.Answer("ad/reward/AD_1", Reward(500));
    bool done = false;
    AD::Show(&data, [&](const Qorvel::LocalResponse::AdReward&) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(state->InGameInfo->ShowAd);
    EXPECT_EQ(state->UserInfo->Gold, 500);
    // The HUD counts its gold up over a second.
    ASSERT_NE(hud->GoldText(), nullptr);
    EXPECT_TRUE(Pump([&] { return hud->GoldText()->GetText() == "500"; }));
    // The list still holds one entry, now with 3 in place of 2: the reply updates the record with
    // the same advert id and does not append a second one.
    ASSERT_EQ(state->AdList->size(), 1u);
    EXPECT_EQ((*state->AdList)[0].Count, 3);
}

TEST_F(ADTest, AFailedRewardReplyChangesNothing) {
    Units("-1");
    state->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    server.Answer("ad/reward/AD_1", Reward(500, "Fail"));
    bool done = false;
    AD::Show(&data, [&](const Qorvel::LocalResponse::AdReward&) { done = true; });
    // The action runs for a refusal too, so waiting for it shows that the reply was handled before
    // the state is checked.
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(log.HasError("보상 관련 처리 확인"));
    EXPECT_FALSE(state->InGameInfo->ShowAd);
    // The refused reply still carries a balance of 500, so the untouched 10 shows that the handler
    // looks at the result code before it takes any values over.
    EXPECT_EQ(state->UserInfo->Gold, 10);
}

} // namespace
