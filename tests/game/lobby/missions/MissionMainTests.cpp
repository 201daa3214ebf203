// The missions popup, its rows and gift boxes, and the spot popup, against the design tables, with claims
// through the fake game server on loopback and frames stepped by the test.

#include "game/lobby/missions/BezierObject.h"
#include "game/lobby/missions/GiftBox.h"
#include "game/lobby/missions/MissionListItem.h"
#include "game/lobby/missions/MissionMain.h"
#include "game/lobby/missions/MissionPassTestWorld.h"
#include "game/lobby/missions/SpecialMissionPopup.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/locks/CommonLockPopup.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/items/ItemSlot.h"
#include "support/ParamName.h"
#include "ui/InfiniteScroll.h"
#include "ui/TimeTracker.h"

#include "engine/anim/Animation.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using missiontest::MissionJson;
using Qorvel::MissionCategoryType;
using Qorvel::MissionStateType;
using testsupport::FakeGameServer;

// Shared by the helper that answers a simple claim and by the flight test, which builds its own
// reply with two missions.
constexpr const char* CompleteId = "Qorvel.LocalResponse.MissionComplete";

class MissionMainTest : public missiontest::MissionPassTest {
protected:
    // `update` is handed on to `Setup`. The null check cannot be an ASSERT in a function that
    // returns a value, so tests assert on the result where they need it.
    MissionMain* Open(bool update = false) {
        auto* popup = ui->PushPopup<MissionMain>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup(update);
        }
        testsupport::RunFrames(1);
        return popup;
    }
    // The list rows on screen, by the data index they show.
    static MissionListItem* Row(MissionMain* popup, int index) {
        // Goes through the views and matches on the owner's name, which holds the data index.
        // Views are recycled, so a slot number does not tell which data it shows. Returns null
        // when the index is not on screen.
        for (int slot = 0; slot < popup->_scroll->ViewCount(); ++slot) {
            ScrollItem* view = popup->_scroll->View(slot);
            if (view && view->Owner()->ActiveSelf() && view->Owner()->Name() == std::to_string(index)) {
                return dynamic_cast<MissionListItem*>(view);
            }
        }
        return nullptr;
    }
    // Reduces the missions to their ids and keeps their order, so one comparison covers both which
    // missions are listed and how they are sorted.
    static std::vector<std::string> Cases(const std::vector<Qorvel::UserMission>& missions) {
        std::vector<std::string> ids;
        for (const Qorvel::UserMission& mission : missions) {
            ids.push_back(mission.Case);
        }
        return ids;
    }
    // The lock popup is an overlay, so it is looked up among the overlays and not among the
    // popups.
    bool LockUp() const { return ui->FindOverlay<CommonLockPopup>() != nullptr; }
    // Answers "mission/complete" with the mission cleared and a gold reward.
    void AnswerClaim(const std::string& id, std::int64_t progress, const std::string& code = "Success") {
        // The body reports the mission as cleared whatever the code is. With "Fail" a test
        // therefore also shows that the client leaves the data of a refused reply alone.
        server.Answer(
            "mission/complete",
            FakeGameServer::Envelope(
                CompleteId,
                {{"Data", {MissionJson(id, progress, true)}},
                 {"Rewards", {{"RewardList", {{{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 200}}}}}}},
                code));
    }
};

// ---- rows --------------------------------------------------------------------------------------------------

struct LookCase {
    const char* name;
    const char* id; // 일일_로그인 is done-or-not, 일일_스테이지클리어 counts to 5
    MissionStateType state;
    std::int64_t progress;
    // Whether the receive button, the move button, the bar and the gray cover are active, in that
    // order.
    bool receive, move, slider, gray;
    const char* progressText;
    // The expected bar value, progress over goal: 2 of 5 gives 0.4. It is checked even for
    // completed rows, where the bar itself is hidden.
    float fill;
};

class MissionRowLook : public MissionMainTest, public testing::WithParamInterface<LookCase> {};

TEST_P(MissionRowLook, ShowsTheButtonsTheBarAndTheProgressOfItsState) {
    const LookCase& c = GetParam();
    // Completes all the other daily missions first. Lists put completed missions last, so an open
    // mission under test comes to the front of the list.
    for (Qorvel::UserMission& mission : Category(MissionCategoryType::Daily).CommonMissions) {
        mission.State = MissionStateType::Completed;
    }
    SetState(MissionCategoryType::Daily, c.id, c.state, c.progress);
    if (c.state == MissionStateType::Completed) {
        SetState(MissionCategoryType::Daily, c.id, MissionStateType::InProgress, c.progress);
        Mission(MissionCategoryType::Daily, c.id).State = MissionStateType::Completed;
    }
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The index comes from the same function that supplies the daily list, so the test does not
    // rely on a fixed position.
    const std::vector<Qorvel::UserMission> shown = MissionMain::_dailyMissions();
    int index = -1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].Case == c.id) {
            index = static_cast<int>(i);
        }
    }
    // Stops here if the mission is not listed; -1 would otherwise be used to look for a row.
    ASSERT_GE(index, 0);
    MissionListItem* row = Row(popup, index);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Active(row->_receiveBtn), c.receive);
    EXPECT_EQ(Active(row->_moveBtn), c.move);
    EXPECT_EQ(Active(row->_slider), c.slider);
    EXPECT_EQ(Active(row->_gray), c.gray);
    EXPECT_EQ(TextOf(row->_progress), c.progressText);
    EXPECT_FLOAT_EQ(row->_slider->Value(), c.fill);
}

// The counting mission shows its real progress. The done-or-not mission ignores it and follows the
// state: 7 while in progress still reads 0/1, and 0 while claimable reads 1/1. The receive button
// belongs to the claimable state, the move button to the one in progress, the gray cover to the
// completed one.
INSTANTIATE_TEST_SUITE_P(
    States, MissionRowLook,
    testing::Values(LookCase{"CountInProgress", "일일_스테이지클리어", MissionStateType::InProgress, 2, false, true,
                             true, false, "2/5", 0.4f},
                    LookCase{"CountCompleteable", "일일_스테이지클리어", MissionStateType::Completeable, 5, true, false,
                             true, false, "5/5", 1.0f},
                    LookCase{"CountCompleted", "일일_스테이지클리어", MissionStateType::Completed, 5, false, false,
                             false, true, "5/5", 1.0f},
                    LookCase{"DoneOrNotInProgress", "일일_로그인", MissionStateType::InProgress, 7, false, true, true,
                             false, "0/1", 0.0f},
                    LookCase{"DoneOrNotCompleteable", "일일_로그인", MissionStateType::Completeable, 0, true, false,
                             true, false, "1/1", 1.0f},
                    LookCase{"DoneOrNotCompleted", "일일_로그인", MissionStateType::Completed, 1, false, false, false,
                             true, "1/1", 1.0f}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(MissionMainTest, ListsFollowTheStateOrderAndTheUnlockLevelButTheTabMarkReadsEverything) {
    // 일일_처치 opens at level 30: the level-1 player does not see it, but its claimable state lights the mark.
    SetState(MissionCategoryType::Daily, "일일_처치", MissionStateType::Completeable, 30);
    SetState(MissionCategoryType::Daily, "일일_플레이", MissionStateType::Completeable, 3);
    SetState(MissionCategoryType::Daily, "일일_로그인", MissionStateType::Completed, 1);
    // The expected order is claimable, in progress, completed. The level 30 mission is absent
    // although it is claimable.
    EXPECT_EQ(Cases(MissionMain::_dailyMissions()),
              (std::vector<std::string>{"일일_플레이", "일일_스테이지클리어", "일일_로그인"}));

    // Takes away the claimable mission the player can see. The mark on the first tab can then come
    // only from the hidden one.
    SetState(MissionCategoryType::Daily, "일일_플레이", MissionStateType::InProgress, 0);
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active(popup->_alertNew[0]));
    EXPECT_FALSE(Active(popup->_alertNew[1]));
    EXPECT_EQ(popup->_scroll->ItemCount(), 3);
}

TEST_F(MissionMainTest, TheEmptyMarkerFollowsTheTabAndItsOnlyListedRowsCount) {
    // The weekly tab lists nothing at level 1 once its two open rows are gone; 주간_챕터클리어 needs level 9.
    auto& weekly = Category(MissionCategoryType::Weekly).CommonMissions;
    // Leaves one weekly mission that exists but is locked at level 1. The empty marker must
    // therefore count the listed rows, not the missions held in the data.
    std::erase_if(weekly, [](const Qorvel::UserMission& m) { return m.Case != "주간_챕터클리어"; });
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Active(popup->_empty));
    EXPECT_TRUE(Active(popup->_toggles[0]->Owner()->Find("On/Look")));

    // Goes through the toggle as a player would, so the tab state, the list, the marker and the
    // toggle's look all have to follow from one click.
    Click(popup->_toggles[1]->Owner());
    EXPECT_EQ(popup->_missionState, MissionMain::MissionState::Weekly);
    EXPECT_TRUE(Active(popup->_empty));
    EXPECT_EQ(popup->_scroll->ItemCount(), 0);
    EXPECT_FALSE(Active(popup->_toggles[0]->Owner()->Find("On/Look")));
    EXPECT_TRUE(Active(popup->_toggles[1]->Owner()->Find("On/Look")));

    // Going back must hide the marker and fill the list again, so nothing of the empty tab may
    // stick.
    Click(popup->_toggles[0]->Owner());
    EXPECT_FALSE(Active(popup->_empty));
    EXPECT_EQ(popup->_scroll->ItemCount(), 3);
}

// Views are reused, so a row can carry buttons and table data from its earlier mission. A mission
// without a table row must clear them, or the row could claim the wrong one.
TEST_F(MissionMainTest, ARecycledRowWhoseMissionHasNoRowOffersNoClaim) {
    SetState(MissionCategoryType::Daily, "일일_플레이", MissionStateType::Completeable, 3);
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    MissionListItem* row = Row(popup, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Active(row->_receiveBtn));

    Qorvel::UserMission ghost;
    ghost.Case = "없는_미션";
    // Claimable on purpose: the missing table row is then the one thing that can keep the receive
    // button hidden.
    ghost.State = MissionStateType::Completeable;
    row->Setup(ghost, [] {});
    EXPECT_TRUE(log.HasError("check mission table"));
    EXPECT_FALSE(Active(row->_receiveBtn));
    EXPECT_FALSE(Active(row->_moveBtn));
    EXPECT_FALSE(row->_missionTableData.has_value());
    // Calls the handler directly, past the hidden button. It must send nothing and raise no lock,
    // since no reply would come to lower it.
    row->OnClickComplete();
    PumpFrames(20);
    EXPECT_EQ(server.Count("mission/complete"), 0);
    EXPECT_FALSE(LockUp());
}

TEST_F(MissionMainTest, AFillBeyondTheListLogsAndLeavesTheRowAlone) {
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    MissionListItem* row = Row(popup, 0);
    ASSERT_NE(row, nullptr);
    const std::string before = TextOf(row->_desc);
    // The list has far fewer than 99 entries. The row's text was saved before the call to show
    // that the row is not partly redrawn.
    popup->OnFilledItem(99, row);
    EXPECT_TRUE(log.HasError("target Data is Null"));
    EXPECT_EQ(TextOf(row->_desc), before);
}

// ---- gift boxes --------------------------------------------------------------------------------------------

TEST_F(MissionMainTest, BoxesTakeTheMilestonesInGoalOrderAndTheBarTheTopGoal) {
    auto& weekly = Category(MissionCategoryType::Weekly).CategoryMissions;
    weekly.clear();
    // Added out of order, so the boxes come out as 100, 200, 300 only if they are sorted by goal.
    for (const char* id : {"주간_활약_3", "주간_활약_1", "주간_활약_2"}) { // goals 300, 100, 200
        Qorvel::UserMission mission;
        mission.Case = id;
        mission.State = MissionStateType::InProgress;
        // The same progress for each milestone. Against the top goal it gives the expected bar:
        // 150 / 300 = 0.5.
        mission.Progress = 150;
        weekly.push_back(mission);
    }
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    Click(popup->_toggles[1]->Owner());
    testsupport::RunFrames(3);
    // The popup has five boxes for three milestones here, so the last two have to be hidden.
    ASSERT_EQ(popup->_giftBoxes.size(), 5u);
    EXPECT_EQ(TextOf(popup->_giftBoxes[0]->_missionExp), "100");
    EXPECT_EQ(TextOf(popup->_giftBoxes[1]->_missionExp), "200");
    EXPECT_EQ(TextOf(popup->_giftBoxes[2]->_missionExp), "300");
    EXPECT_EQ(popup->_giftBoxes[0]->missionCase, "주간_활약_1");
    EXPECT_FALSE(popup->_giftBoxes[3]->Owner()->ActiveSelf()); // no milestone for these two
    EXPECT_FALSE(popup->_giftBoxes[4]->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->_slider->Value(), 0.5f);
    EXPECT_EQ(TextOf(popup->_missionExp), "150/300");
}

TEST_F(MissionMainTest, ABoxShowsItsRewardsInEachPanelAndHidesTheSpareIcons) {
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    testsupport::RunFrames(3);
    GiftBox* box = popup->_giftBoxes[3]; // 일일_활약_4: cash, gold and a ticket
    ASSERT_EQ(box->missionCase, "일일_활약_4");
    ASSERT_EQ(box->_left.size(), 4u);
    // A panel has four icons and this milestone gives three rewards, so icons 0 to 2 are on and
    // icon 3 is off. Both panels are filled alike, because the box opens one or the other.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Active(box->_left[i]), i < 3) << i;
        EXPECT_EQ(Active(box->_right[i]), i < 3) << i;
    }
    // Asserted before the item is dereferenced; an icon that shows nothing holds no item.
    ASSERT_TRUE(box->_left[1]->ShownItem().has_value());
    EXPECT_EQ(box->_left[1]->ShownItem()->ItemType, Define::ITEM_TYPE::ITEM_TYPE_GOLD);
    EXPECT_EQ(box->_right[1]->ShownItem()->Count, 800);
}

TEST_F(MissionMainTest, TappingBoxesSwitchesTheRewardPanelAndAClaimedBoxSendsNothing) {
    // Completed makes the second box a claimed one: drawn open, without the blur, and with taps
    // that only show its rewards.
    SetState(MissionCategoryType::Daily, "일일_활약_2", MissionStateType::Completed, 40);
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    testsupport::RunFrames(3);
    GiftBox* second = popup->_giftBoxes[1];
    GiftBox* third = popup->_giftBoxes[2];
    EXPECT_TRUE(Active(second->_open));
    EXPECT_FALSE(Active(second->_close));
    EXPECT_FALSE(Active(second->_blur[0]));

    // The second box opens its panel 0 and the third its panel 1, each leaving its other panel
    // closed. Opening the third also closes the second's, so one panel shows at a time.
    second->_btn->Press();
    EXPECT_TRUE(Active(second->rewardInfos[0]));
    EXPECT_FALSE(Active(second->rewardInfos[1]));
    third->_btn->Press();
    EXPECT_FALSE(Active(second->rewardInfos[0]));
    EXPECT_TRUE(Active(third->rewardInfos[1]));
    EXPECT_FALSE(Active(third->rewardInfos[0]));
    // Leaves time for a wrongly sent claim to arrive before the count is checked.
    PumpFrames(20);
    EXPECT_EQ(server.Count("mission/complete"), 0);
}

TEST_F(MissionMainTest, AClaimableBoxPulsesWithStaggeredDelaysAndShakes) {
    SetState(MissionCategoryType::Daily, "일일_활약_1", MissionStateType::Completeable, 20);
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    testsupport::RunFrames(3);
    GiftBox* box = popup->_giftBoxes[0];
    ASSERT_EQ(box->_tweenScales.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The delays step by 0.1: 0, 0.1, 0.2 and 0.3, so the four pulses follow one another
        // instead of moving together.
        EXPECT_FLOAT_EQ(box->_tweenScales[i]->StartDelay, 0.1f * static_cast<float>(i)) << i;
        EXPECT_TRUE(box->_tweenScales[i]->Enabled()) << i;
    }
    EXPECT_TRUE(Active(box->_blur[0]));
    EXPECT_TRUE(box->_ani->IsPlaying("mission_box_shaking"));
    EXPECT_TRUE(box->_ani->Enabled());
    // The neighbour is not claimable and must stay still, which shows that the effects follow each
    // box's own state.
    EXPECT_FALSE(popup->_giftBoxes[1]->_tweenScales[0]->Enabled());
    EXPECT_FALSE(popup->_giftBoxes[1]->_ani->IsPlaying("mission_box_shaking"));
}

TEST_F(MissionMainTest, ARefusedBoxClaimKeepsTheBoxOffUntilTheTabIsDrawnAgain) {
    SetState(MissionCategoryType::Daily, "일일_활약_1", MissionStateType::Completeable, 20);
    AnswerClaim("일일_활약_1", 20, "Fail");
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    testsupport::RunFrames(3);
    GiftBox* box = popup->_giftBoxes[0];
    box->_btn->Press();
    // The button goes off with the press itself, before a reply is there, so a second tap cannot
    // send the claim twice.
    EXPECT_FALSE(box->_btn->Interactable());
    ASSERT_TRUE(Pump([&] { return server.Count("mission/complete") == 1 && Idle(); }));
    PumpFrames(5);
    EXPECT_EQ(server.Requests("mission/complete")[0].Json["MissionId"], "일일_활약_1");
    // A refusal does not turn the button on again, although the mission is still claimable in the
    // data.
    EXPECT_FALSE(box->_btn->Interactable());
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(Mission(MissionCategoryType::Daily, "일일_활약_1").State, MissionStateType::Completeable);

    // Leaving the tab and coming back draws the boxes again from the data, and that makes the
    // button usable.
    Click(popup->_toggles[1]->Owner());
    Click(popup->_toggles[0]->Owner());
    EXPECT_TRUE(box->_btn->Interactable());
}

// After a successful claim the popup redraws by itself: the box is open and its button works again
// without a change of tab.
TEST_F(MissionMainTest, AClaimedBoxRedrawsThePopupAndShowsTheReward) {
    SetState(MissionCategoryType::Daily, "일일_활약_1", MissionStateType::Completeable, 20);
    AnswerClaim("일일_활약_1", 20);
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    testsupport::RunFrames(3);
    popup->_giftBoxes[0]->_btn->Press();
    ASSERT_TRUE(Pump([&] { return ui->FindPopup<CommonRewardPopup>() != nullptr; }));
    testsupport::RunFrames(3);
    EXPECT_EQ(Mission(MissionCategoryType::Daily, "일일_활약_1").State, MissionStateType::Completed);
    EXPECT_TRUE(Active(popup->_giftBoxes[0]->_open));
    EXPECT_TRUE(popup->_giftBoxes[0]->_btn->Interactable());
    // A box claim marks the alert before it updates the currency. The claim of a row, checked in
    // the flight test, records these two the other way round.
    EXPECT_EQ(LobbyCalls, (std::vector<std::string>{"SetAlert", "UpdateCurrency", "HomeMarks"}));
}

TEST_F(MissionMainTest, AWeekWithoutMilestonesLogsKeepsTheBarAndShowsNoBox) {
    Category(MissionCategoryType::Weekly).CategoryMissions.clear();
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    Click(popup->_toggles[1]->Owner());
    EXPECT_TRUE(log.HasError("주간 카테고리 미션이 없음"));
    EXPECT_FLOAT_EQ(popup->_slider->Value(), 0.0f);
    // Sets a value that no calculation here would give. If it is still there after the production
    // and 30 frames, the bar was not touched.
    popup->_slider->SetValue(0.7f);
    popup->MissionCompleteProduction();
    testsupport::RunFrames(30);
    EXPECT_FLOAT_EQ(popup->_slider->Value(), 0.7f);
    for (GiftBox* box : popup->_giftBoxes) {
        EXPECT_FALSE(box->Owner()->ActiveSelf());
    }
}

// ---- the claim of a row and the experience flight -------------------------------------------------------------

TEST_F(MissionMainTest, AClaimFliesTheIconAlongTheCurveThenMovesTheBarThenTheBoxes) {
    SetState(MissionCategoryType::Daily, "일일_플레이", MissionStateType::Completeable, 3);
    // The top daily milestone starts at 50 of 100, so the bar stands at 0.5 before the claim and
    // has a visible way to go to 0.6.
    SetState(MissionCategoryType::Daily, "일일_활약_5", MissionStateType::InProgress, 50);
    // The reply raises the top milestone's progress to 60 of 100.
    server.Answer(
        "mission/complete",
        FakeGameServer::Envelope(
            CompleteId, {{"Data", {MissionJson("일일_플레이", 3, true), MissionJson("일일_활약_5", 60, false)}},
                         {"Rewards", nlohmann::ordered_json::object()}}));
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->_slider->Value(), 0.5f);
    MissionListItem* row = Row(popup, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->_missionTableData->Id, "일일_플레이");
    row->_receiveBtn->Press();
    // Lock and button change at the press, before the request is answered, so no other claim can
    // start in between.
    EXPECT_TRUE(LockUp());
    EXPECT_FALSE(row->_receiveBtn->Interactable());

    BezierObject* flight = nullptr;
    // Looks for a flying object under the popup and keeps it in `flight`. Used as the pump's
    // condition, it stops the frames as soon as the flight is seen.
    auto flying = [&] {
        for (BezierObject* b : popup->Owner()->GetComponentsInChildren<BezierObject>()) {
            if (b->IsFlying()) {
                flight = b;
            }
        }
        return flight != nullptr;
    };
    ASSERT_TRUE(Pump(flying));
    EXPECT_EQ(server.Requests("mission/complete").at(0).Json["MissionId"], "일일_플레이");
    EXPECT_EQ(flight->endScale.x, 0.6f);
    const engine::Vector3 p0 = flight->p0, p1 = flight->p1, p2 = flight->p2;
    // The control point lies midway between start and end, moved 2 units towards negative x; y is
    // not moved. With ends at x 0 and 4 it would be at 0 instead of 2, which bends the path.
    EXPECT_NEAR(p1.x, (p0.x + p2.x) / 2 - 2, 1e-3);
    EXPECT_NEAR(p1.y, (p0.y + p2.y) / 2, 1e-3);

    // The flight started in the frame that handled the reply: 12 frames in it sits half-way.
    const int played = static_cast<int>(std::lround(flight->rate * 24));
    // `rate` runs from 0 to 1 over 24 frames, so `rate * 24`, rounded, is the number of frames
    // already played. At a rate of 1/24 one frame has gone and 11 more are run. This keeps the
    // later frame counts exact however the reply arrived.
    testsupport::RunFrames(12 - played);
    EXPECT_NEAR(flight->rate, 0.5f, 1e-4);
    const engine::Vector3 at = flight->Owner()->GetComponent<engine::Transform>()->Position();
    // The point of a quadratic Bezier curve at t = 0.5: the weights (1-t)², 2t(1-t) and t² come to
    // 0.25, 0.5 and 0.25.
    EXPECT_NEAR(at.x, 0.25f * p0.x + 0.5f * p1.x + 0.25f * p2.x, 1e-2);
    EXPECT_NEAR(at.y, 0.25f * p0.y + 0.5f * p1.y + 0.25f * p2.y, 1e-2);
    // Half-way between full scale 1 and the end scale 0.6 is 0.8.
    EXPECT_NEAR(flight->Owner()->GetComponent<engine::Transform>()->LocalScale().x, 0.8f, 1e-4);

    testsupport::RunFrames(11); // frame 23 of the flight
    // One frame before landing the button must still be off; it comes back together with the end
    // of the lock.
    EXPECT_TRUE(flight->IsFlying());
    EXPECT_FALSE(row->_receiveBtn->Interactable());
    testsupport::RunFrames(1); // frame 24: it lands, the lock goes and the bar starts moving
    EXPECT_FALSE(flight->IsFlying());
    EXPECT_FALSE(LockUp());
    EXPECT_TRUE(row->_receiveBtn->Interactable());
    EXPECT_TRUE(popup->_expAni->IsPlaying("common_scale_pingpong_roop"));

    // The bar starts to move only after the landing, and by now it has reached 60 of 100. The
    // pulse of the experience icon has to stop with it.
    testsupport::RunFrames(19);
    EXPECT_NEAR(popup->_slider->Value(), 0.6f, 1e-4);
    EXPECT_EQ(TextOf(popup->_missionExp), "60/100");
    EXPECT_FALSE(popup->_expAni->IsPlaying());
    EXPECT_EQ(LobbyCalls, (std::vector<std::string>{"UpdateCurrency", "SetAlert", "HomeMarks"}));
}

TEST_F(MissionMainTest, QueuedBarTargetsPlayOneAfterTheOtherBeforeTheBoxes) {
    SetState(MissionCategoryType::Daily, "일일_활약_5", MissionStateType::InProgress, 80);
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    testsupport::RunFrames(3);
    // Puts the bar at 0 so that both queued moves can be told apart.
    popup->_slider->SetValue(0);
    // A marker text: as long as it stays, the boxes have not been redrawn.
    popup->_giftBoxes[0]->_missionExp->SetText("stale");
    // Queued by hand ahead of the real target. The production then adds 80 / 100 = 0.8 behind it,
    // and the two must play in that order.
    popup->_addExpSliderValue.push_back(0.3f);
    popup->MissionCompleteProduction(); // queues 0.8
    // One bar move takes at most 18 frames. After the first the bar is at 0.3 and the box still
    // says "stale"; after the second it is at 0.8 and the box shows its goal of 20 again.
    // Redrawing between the moves would fail the check in the middle.
    testsupport::RunFrames(18);
    EXPECT_NEAR(popup->_slider->Value(), 0.3f, 1e-4);
    EXPECT_EQ(TextOf(popup->_giftBoxes[0]->_missionExp), "stale");
    testsupport::RunFrames(18);
    EXPECT_NEAR(popup->_slider->Value(), 0.8f, 1e-4);
    EXPECT_EQ(TextOf(popup->_giftBoxes[0]->_missionExp), "20");
    EXPECT_EQ(TextOf(popup->_missionExp), "80/100");
}

struct EndCase {
    const char* name;
    int kind;         // 0 refused, 1 transport failure, 2 spot popup with the missions popup closed
    int failureLines; // error lines naming the claim's address: the queue's and the mission's own
};

class MissionClaimEnd : public MissionMainTest, public testing::WithParamInterface<EndCase> {};

// A lock left up would block the lobby, so each way a claim can end is pressed, waited for and
// checked for the same result: lock down, button usable.
TEST_P(MissionClaimEnd, LeavesTheLockDown) {
    const EndCase& c = GetParam();
    MissionListItem* row = nullptr;
    SpecialMissionPopup* spot = nullptr;
    if (c.kind == 2) {
        SetState(MissionCategoryType::Spot, "스팟_상시_로그인", MissionStateType::Completeable, 1);
        AnswerClaim("스팟_상시_로그인", 1);
        spot = ui->PushPopup<SpecialMissionPopup>();
        ASSERT_NE(spot, nullptr);
        spot->Setup();
        testsupport::RunFrames(1);
        // The claimable mission is sorted to the front, so the first view shows it.
        row = dynamic_cast<MissionListItem*>(spot->_scroll->View(0));
    } else {
        SetState(MissionCategoryType::Daily, "일일_플레이", MissionStateType::Completeable, 3);
        if (c.kind == 0) {
            AnswerClaim("일일_플레이", 3, "Fail");
        } else {
            // Status 500 fails the request itself, unlike the refusal, which is a proper reply
            // with the code "Fail". That is why this case logs error lines and the refusal logs
            // none.
            server.Answer("mission/complete", FakeGameServer::Status(500));
        }
        MissionMain* popup = Open();
        ASSERT_NE(popup, nullptr);
        row = Row(popup, 0);
    }
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Active(row->_receiveBtn));
    row->_receiveBtn->Press();
    EXPECT_TRUE(LockUp());
    // Waits for the lock as well as for the reply, since the lock may come down some frames after
    // the network is idle.
    ASSERT_TRUE(Pump([&] { return server.Count("mission/complete") == 1 && Idle() && !LockUp(); }));
    EXPECT_TRUE(row->_receiveBtn->Interactable());
    EXPECT_EQ(log.CountErrors("/mission/complete):"), c.failureLines);
    if (c.kind == 2) {
        EXPECT_EQ(Mission(MissionCategoryType::Spot, "스팟_상시_로그인").State, MissionStateType::Completed);
        // Redrawn: the claimed mission now sits last, completed.
        ASSERT_FALSE(spot->_specialMission.empty());
        EXPECT_EQ(spot->_specialMission.back().Case, "스팟_상시_로그인");
        // Counts the active views named after the last index. Exactly one must exist, and it must
        // be gray; without the count, a list that never shows that row would pass unnoticed.
        int shown = 0;
        for (int slot = 0; slot < spot->_scroll->ViewCount(); ++slot) {
            auto* view = dynamic_cast<MissionListItem*>(spot->_scroll->View(slot));
            if (view && view->Owner()->ActiveSelf() &&
                view->Owner()->Name() == std::to_string(spot->_specialMission.size() - 1)) {
                EXPECT_TRUE(Active(view->_gray));
                ++shown;
            }
        }
        EXPECT_EQ(shown, 1);
        // `true` includes inactive children, so an icon object that was added and then switched
        // off would be found too.
        EXPECT_TRUE(spot->Owner()->GetComponentsInChildren<BezierObject>(true).empty()); // no icon flew
    } else {
        // After a refusal or a transport failure the mission can still be claimed, and the lobby
        // was told nothing.
        EXPECT_EQ(Mission(MissionCategoryType::Daily, "일일_플레이").State, MissionStateType::Completeable);
        EXPECT_TRUE(LobbyCalls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, MissionClaimEnd,
                         testing::Values(EndCase{"Refused", 0, 0}, EndCase{"TransportFailure", 1, 2},
                                         EndCase{"FromTheSpotPopup", 2, 0}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(MissionMainTest, AFlightThatCannotStartStillLowersTheLock) {
    // Removes the pool that supplies the icon, so the flight has nothing to move.
    GlobalPoolManager::Get()->Destroy("MissionExp");
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Raises the lock by hand, because `MoveMissionExp` is called here without the press that
    // normally raises it.
    util::PushLockPopup(false);
    testsupport::RunFrames(1);
    bool ran = false;
    popup->MoveMissionExp(Row(popup, 0)->_iconTransform, [&] { ran = true; });
    testsupport::RunFrames(1);
    // The callback must run even without a flight. Whatever waits for the landing would otherwise
    // never happen.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(LockUp());
    EXPECT_TRUE(log.HasError("PoolContainer:: NotFound MissionExp"));
    EXPECT_TRUE(log.HasError("MissionExp flight could not start"));
}

TEST_F(MissionMainTest, TheMoveButtonFliesTheIconAndSendsNothing) {
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    MissionListItem* row = Row(popup, 0);
    // The first daily row is in progress in the test world's default state, so it offers the move
    // button.
    ASSERT_TRUE(Active(row->_moveBtn));
    row->_moveBtn->Press();
    testsupport::RunFrames(1);
    int flying = 0;
    for (BezierObject* b : popup->Owner()->GetComponentsInChildren<BezierObject>()) {
        flying += b->IsFlying() ? 1 : 0;
    }
    EXPECT_EQ(flying, 1);
    // Longer than the 24 frames of a flight, so a claim sent at the landing would show up in the
    // count as well.
    testsupport::RunFrames(30);
    EXPECT_EQ(server.Count("mission/complete"), 0);
}

TEST_F(MissionMainTest, TheEndOfTheResetCountdownFetchesTheMissionsWithoutARedraw) {
    // An empty list is enough for the reply, since the test looks at the request and not at the
    // missions it brings.
    server.Answer("mission", FakeGameServer::Envelope("Qorvel.LocalResponse.Missions",
                                                      {{"Data", nlohmann::ordered_json::array()}}));
    MissionMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->_timer->GetTargetTimeUtc(), TimeManager::GetCurrentDateTime());
    // Brings the end of the countdown to one second from now, so the timer runs out while the
    // frames are pumped. The default target was checked to lie in the future first, so the request
    // cannot come from a countdown that had already ended.
    popup->_timer->SetTargetTimeUtc(engine::DateTime::FromUnixSeconds(TimeManager::GetCurrntUTCTime() + 1));
    ASSERT_TRUE(Pump([&] { return server.Count("mission") == 1; }));
    EXPECT_EQ(server.Requests("mission")[0].Method, "GET");
}

// ---- the spot popup ----------------------------------------------------------------------------------------------

TEST_F(MissionMainTest, TheSpotPopupListsTheOpenSpotMissionsInStateOrderWithoutALevelFilter) {
    // Makes one spot mission claimable, which must bring it to the front of the list.
    SetState(MissionCategoryType::Spot, "스팟_상시_스테이지", MissionStateType::Completeable, 10);
    auto* popup = ui->PushPopup<SpecialMissionPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup();
    std::vector<std::string> ids = Cases(popup->_specialMission);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "스팟_상시_스테이지");
    EXPECT_EQ(popup->_scroll->ItemCount(), static_cast<int>(ids.size()));
    EXPECT_FALSE(Active(popup->_goEmpty));

    // Calls `Setup` again on the open popup after clearing the missions, so the marker has to turn
    // on in a popup that was already drawn with rows.
    Category(MissionCategoryType::Spot).CommonMissions.clear();
    popup->Setup();
    EXPECT_TRUE(Active(popup->_goEmpty));
}

} // namespace
