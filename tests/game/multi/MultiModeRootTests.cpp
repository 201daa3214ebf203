/*
 * Drives the season page against the fake game server: the slot doors and their taps, the
 * countdowns, the level bar and its stat lines, and the page's buttons and popups. A test sets up
 * the race and user data first and then opens the page, which draws from them; texts and
 * visibility are read back by node path. Clicks are pointer events, and the tests step the frames
 * themselves. Where a test must look at the page while a request is still out, the server holds
 * the reply until Release, which has to come before Settle can finish.
 */
#include "game/multi/MultiModeRoomTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/lobby/home/StaminaPopup.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiModeChapterInfoPopup.h"
#include "game/multi/SeasonLevelStatSlot.h"
#include "game/stations/SnackViewPopup.h"
#include "game/stations/StationPickViews.h"
#include "ui/StringHelper.h"

#include "engine/anim/Animation.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Scrollbar.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using multitest::FakeGameServer;
using multitest::ordered_json;

// Adds the snack popup and door helpers to the room fixture, whose starting point is season level
// 3 at 0.2 of the bar, rift grade 1 and one point.
class MultiModeRootTest : public multitest::RoomTest {
protected:
    void SetUp() override {
        multitest::RoomTest::SetUp();
        // Needed for the Cook button, which opens the snack popup.
        RegisterStationPickViews();
        PreloadFile("Dictionary_SnackView_Popup");
    }

    // A door's position in Doors() is its slot index; a slot out of range throws.
    static MultiModeDoor* Door(MultiModeRoot* page, int slot) {
        return page->Doors().at(static_cast<std::size_t>(slot));
    }
    // A door without a button counts as switched off.
    static bool ButtonOn(MultiModeDoor* door) { return door->_btn && door->_btn->Interactable(); }
    // Click asserts that the button is visible, not that it is enabled, and runs one frame after
    // the tap.
    void TapDoor(MultiModeRoot* page, int slot) { Click(Door(page, slot), "Button"); }
    // The bar is a scrollbar whose handle size is the fill, so 0.2 means a fifth and 1 means full.
    static float Bar(MultiModeRoot* page) { return page->_scrollBarSeasonLevel->Size(); }

    // The start reply of slot `slot`: a Ready record with two opponents and the stamina left.
    static ordered_json StartReply(int slot, std::int64_t gameId, std::int64_t staminaLeft) {
        // The game id is written both to the record and to its InGameInfo, just as AddSlot does
        // for records made in the test.
        return {{"MultiplayGameInfo",
                 {{"SlotIndex", slot},
                  {"GameId", gameId},
                  {"InGameInfo", {{"GameId", gameId}, {"SeasonId", 1}, {"GameStateType", 1}}},
                  {"Players", {{{"Nickname", "Ari"}, {"CharacterId", 1}}, {{"Nickname", "Bo"}, {"CharacterId", 2}}}}}},
                {"Stamina",
                 {{"Currency",
                   {{"Gold", 1200},
                    {"Cash", 30},
                    {"PaidCash", 12},
                    {"Stamina", staminaLeft},
                    {"StaminaLastChargeTime", "2026-12-26 12:00:00"}}}}}};
    }
    // Gives a marker text when there is no box, so a comparison fails with a readable message
    // instead of a null access.
    std::string BoxText() const {
        const MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        return box && box->textMessage ? box->textMessage->GetText() : std::string("<no box>");
    }
};

// ---- doors

struct DoorCase {
    const char* name;
    std::optional<Define::GameStateType> record; // none: no record for the slot
    // Seconds from now to the record's end time, negative once it has passed. Not used when there
    // is no record.
    std::int64_t endIn;
    DoorState state;
    const char* doorText;
    const char* buttonText;
    // Also decides the button's icons, which show only when the time doesn't, and which of the two
    // text colours the door uses.
    bool timeShown;
};
// googletest prints this name in its messages instead of the raw bytes of the struct.
void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiModeDoorStateTest : public MultiModeRootTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(MultiModeDoorStateTest, TheDoorDrawsItsState) {
    const DoorCase& c = GetParam();
    if (c.record) {
        // Added before the page opens, because the doors draw from the records during the page's
        // setup.
        AddSlot(0, *c.record, c.endIn);
    }
    MultiModeRoot* page = OpenSeasonPage();
    MultiModeDoor* door = Door(page, 0);
    EXPECT_EQ(door->state(), c.state);
    EXPECT_EQ(TextAt(door, "Door/State"), c.doorText);
    EXPECT_EQ(TextAt(door, "Button/Label"), c.buttonText);
    EXPECT_EQ(Shown(door, "Door/Time"), c.timeShown);
    EXPECT_EQ(Shown(door, "Button/Icons"), !c.timeShown);
    EXPECT_TRUE(ButtonOn(door));
    // TextAt reads hidden nodes too, so the price is also checked in the on-air cases, where the
    // icons are off.
    EXPECT_EQ(TextAt(door, "Button/Icons/Stamina"), "5") << "chapter 201's stamina";
    EXPECT_EQ(door->_doorText->GetColor(), door->_textColors.at(c.timeShown ? 1 : 0));
}

// Completed alone doesn't free a door, the end time does: with 60 s to go it is on air just like
// Playing, and 5 s past the end it is Finish, which looks the same as Ready.
INSTANTIATE_TEST_SUITE_P(
    Doors, MultiModeDoorStateTest,
    ::testing::Values(
        DoorCase{"NoRecord", std::nullopt, 0, DoorState::Ready, "READY", "START!", false},
        DoorCase{"Playing", Define::GameStateType::Playing, 599, DoorState::OnAir, "ON AIR", "살펴보기", true},
        DoorCase{"CompletedAndAhead", Define::GameStateType::Completed, 60, DoorState::OnAir, "ON AIR", "살펴보기",
                 true},
        DoorCase{"CompletedAndPast", Define::GameStateType::Completed, -5, DoorState::Finish, "READY", "START!", false},
        DoorCase{"Ready", Define::GameStateType::Ready, 600, DoorState::Ready, "READY", "START!", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiModeRootTest, APlayingDoorCountsDownEachSecond) {
    // 599 seconds are 9 minutes and 59 seconds. A second boundary may pass before the first read,
    // so 00:09:58 is accepted as well.
    AddSlot(1, Define::GameStateType::Playing, 599);
    MultiModeRoot* page = OpenSeasonPage();
    MultiModeDoor* door = Door(page, 1);
    const std::string first = TextAt(door, "Door/Time/Remain");
    ASSERT_TRUE(first == "00:09:59" || first == "00:09:58") << first;
    // From the moment the text changes, it changes again once every second.
    ASSERT_TRUE(testsupport::RunUntil([&] { return TextAt(door, "Door/Time/Remain") == "00:09:57"; }, 2 * 60 + 2));
    // 58 frames after the change is still short of the next full second, and the 3 frames below
    // bring it to 61, just past it.
    Run(58);
    EXPECT_EQ(TextAt(door, "Door/Time/Remain"), "00:09:57") << "redrawn once a second only";
    Run(3);
    EXPECT_EQ(TextAt(door, "Door/Time/Remain"), "00:09:56");
    EXPECT_TRUE(door->_ani->IsPlaying("MultiMode_Door_OnAir"));
}

// Neither a reply nor a new Setup reaches the page before the door turns; it has to notice the end
// time on its own.
TEST_F(MultiModeRootTest, ACompletedDoorTurnsReadyByItselfAtItsEndTimeAndATapThenStartsARace) {
    AddSlot(2, Define::GameStateType::Completed, 3);
    MultiModeRoot* page = OpenSeasonPage();
    MultiModeDoor* door = Door(page, 2);
    ASSERT_EQ(TextAt(door, "Door/State"), "ON AIR");
    // The end is 3 seconds away, about 180 frames, so the limit of 300 leaves room to spare.
    ASSERT_TRUE(testsupport::RunUntil([&] { return TextAt(door, "Door/State") == "READY"; }, 5 * 60));
    EXPECT_FALSE(Shown(door, "Door/Time"));
    EXPECT_TRUE(Shown(door, "Button/Icons"));
    EXPECT_TRUE(door->_ani->IsPlaying("MultiMode_Door_Ready"));
    Run(60);
    EXPECT_EQ(door->state(), DoorState::Finish) << "the end time has passed";

    server.Answer("Multi/multiplay-start",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayStart", StartReply(2, 902, 55)));
    TapDoor(page, 2);
    ASSERT_TRUE(Pump([&] { return ui->Find<MultiModeWaitingRoom>() != nullptr; }));
    ASSERT_EQ(server.Count("Multi/multiplay-start"), 1);
    // The request carries the slot of the tapped door, and the record from the reply, game 902,
    // becomes the current race.
    EXPECT_EQ(server.Requests("Multi/multiplay-start")[0].Json["SlotIndex"], 2);
    ASSERT_NE(race->CurrentMultiGameInfo, nullptr);
    EXPECT_EQ(race->CurrentMultiGameInfo->GameId, 902);
}

// ---- door taps that start nothing

struct RefusedTap {
    const char* name;
    // Both the stamina before the tap and the amount expected after it.
    std::int64_t stamina;
    const char* clock;                          // the server time of the tap
    std::optional<FakeGameServer::Reply> reply; // none: nothing may be sent
    const char* box;                            // string key of the box shown, or "" for none
    const char* error;                          // an error line the tap logs, or ""
    // False only for the tap in the season's last hour; the other refusals leave the door usable
    // for another try.
    bool buttonOn;                              // the door's button after the tap
};
void PrintTo(const RefusedTap& c, std::ostream* os) {
    *os << c.name;
}

class MultiModeDoorRefusedTapTest : public MultiModeRootTest, public ::testing::WithParamInterface<RefusedTap> {};

TEST_P(MultiModeDoorRefusedTapTest, TheTapChangesNothing) {
    const RefusedTap& c = GetParam();
    // The clock is set before AddSlot, which works out the record's times from the current server
    // time.
    TimeManager::SetUTCStandard(lobbytest::UnixAt(c.clock));
    data->UserInfo->Stamina = c.stamina;
    // The last charge is now, so no recharge has built up that could change the stamina compared
    // at the end.
    data->UserInfo->StaminaLastChargeTime = TimeManager::GetCurrentDateTime();
    // The pointer is kept so that the check below compares identity: a new record with the same
    // contents would fail it.
    const auto kept = AddSlot(1, Define::GameStateType::Completed, -50, 77);
    if (c.reply) {
        server.Answer("Multi/multiplay-start", *c.reply);
    }
    MultiModeRoot* page = OpenSeasonPage();
    TapDoor(page, 1);
    ASSERT_TRUE(Settle());
    // The start request goes out only after the door's clip, so the first Settle may find nothing
    // to wait for. These frames let the clip end, and the second Settle waits for the reply.
    Run(60);
    ASSERT_TRUE(Settle());

    EXPECT_EQ(server.Count("Multi/multiplay-start"), c.reply ? 1 : 0);
    EXPECT_EQ(ButtonOn(Door(page, 1)), c.buttonOn);
    EXPECT_FALSE(page->IsStarting());
    EXPECT_EQ(ui->Find<MultiModeWaitingRoom>(), nullptr);
    EXPECT_EQ(race->CurrentMultiGameInfo, nullptr);
    ASSERT_EQ(race->MultiplayGameInfo.size(), 1u);
    EXPECT_EQ(race->MultiplayGameInfo[0], kept) << "the slot keeps its record";
    // The SuccessWithoutRecord reply carries a stamina of 1, which must not be applied when the
    // start as a whole is refused.
    EXPECT_EQ(data->UserInfo->Stamina, c.stamina);
    // An empty key or error text skips its check.
    if (*c.box) {
        EXPECT_EQ(BoxText(), StringHelper::GetString(c.box));
    }
    if (*c.error) {
        EXPECT_TRUE(log.HasError(c.error));
    }
}

// The first two are stopped on the client and send nothing: stamina 2 is below the chapter's price
// of 5, and 23:01 on 28 February is 59 minutes before season 1 ends at midnight. The other three
// reach the server and fail on a result code, a dropped connection, and a success reply without a
// race record.
INSTANTIATE_TEST_SUITE_P(
    Taps, MultiModeDoorRefusedTapTest,
    ::testing::Values(RefusedTap{"LowStamina", 2, "2026-12-26 12:00:00", std::nullopt, "공용_스태미너부족", "", true},
                      RefusedTap{"FiftyNineMinutesLeft", 60, "2027-02-28 23:01:00", std::nullopt,
                                 "OK팝업_시즌초기화_1시간전", "", false},
                      RefusedTap{
                          "Refused", 60, "2026-12-26 12:00:00",
                          FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayStart", {}, "MultiplaySlotAlready"),
                          "", "MultiplaySlotAlready", true},
                      RefusedTap{"DroppedConnection", 60, "2026-12-26 12:00:00", FakeGameServer::Dropped(), "",
                                 "Multi/multiplay-start", true},
                      RefusedTap{"SuccessWithoutRecord", 60, "2026-12-26 12:00:00",
                                 FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayStart",
                                                          {{"Stamina", {{"Currency", {{"Stamina", 1}}}}}}),
                                 "", "refused for slot 1", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiModeRootTest, AStaminaShortTapOpensTheStaminaPopupOnceTheAdvertListArrives) {
    data->UserInfo->Stamina = 1;
    MultiModeRoot* page = OpenSeasonPage();
    ASSERT_TRUE(Settle());
    // Counted after the page has settled, so that a request made while opening it isn't taken for
    // the tap's.
    const int before = server.Count("ad/callback");
    TapDoor(page, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("ad/callback"), before + 1);
    EXPECT_NE(ui->FindPopup<StaminaPopup>(), nullptr);
    EXPECT_EQ(server.Count("Multi/multiplay-start"), 0);
}

TEST_F(MultiModeRootTest, AReadyTapPlaysTheClipThenStartsExactlyOneRaceEvenWithASecondDoorTapped) {
    // The reply is held so that the lock and a further tap can be checked while the request is
    // still out.
    server.Answer("Multi/multiplay-start", FakeGameServer::Held(FakeGameServer::Envelope(
                                               "Qorvel.LocalResponse.MultiplayStart", StartReply(1, 901, 55))));
    MultiModeRoot* page = OpenSeasonPage();
    Hud_Lobby* hud = Hud();
    ASSERT_NE(hud, nullptr);
    TapDoor(page, 1);
    EXPECT_TRUE(Door(page, 1)->_ani->IsPlaying("MultiMode_Door_Ready_action"));
    // Ten frames into the clip, before the request is sent; the next tap falls into this gap,
    // where no packet lock guards the page yet.
    Run(10);
    TapDoor(page, 0); // during the clip
    EXPECT_TRUE(ButtonOn(Door(page, 0))) << "a refused tap leaves its door as it was";
    EXPECT_EQ(server.Count("Multi/multiplay-start"), 0) << "the clip plays first";
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_GT(util::PendingLockPacketRequests(), 0) << "the start is locked";
    TapDoor(page, 2); // while the request is out
    // Gives a wrongly accepted third tap time to play its clip and send its own request before the
    // reply is let go.
    Run(30);
    server.Release();
    ASSERT_TRUE(Pump([&] { return ui->Find<MultiModeWaitingRoom>() != nullptr; }));
    ASSERT_TRUE(Settle());

    ASSERT_EQ(server.Count("Multi/multiplay-start"), 1);
    // The whole body is compared, so an extra or missing field fails as well.
    EXPECT_EQ(server.Requests("Multi/multiplay-start")[0].Json,
              ordered_json({{"Id", "Qorvel.MultiplayStart"}, {"SlotIndex", 1}}));
    // The new stamina is the amount in the reply, 55, and the HUD shows it without being reopened.
    EXPECT_EQ(data->UserInfo->Stamina, 55);
    EXPECT_EQ(TextAt(hud, "TopRight/Stamina/Text"), "55");
    ASSERT_NE(race->CurrentMultiGameInfo, nullptr);
    EXPECT_EQ(race->CurrentMultiGameInfo->GameId, 901);
    ASSERT_EQ(race->MultiplayGameInfo.size(), 1u);
    // These are pointer comparisons: the slot list, the current race and the waiting room must
    // share one record, or a later change to one wouldn't be seen by the others.
    EXPECT_EQ(race->MultiplayGameInfo[0], race->CurrentMultiGameInfo) << "the slot's record is the current one";
    MultiModeWaitingRoom* room = ui->Find<MultiModeWaitingRoom>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Race(), race->CurrentMultiGameInfo) << "set up with it";
    EXPECT_EQ(race->MatchingMultiModeSlotIndex, 1);
    EXPECT_TRUE(ButtonOn(Door(page, 1)));
    EXPECT_FALSE(page->IsStarting());
    // The waiting room has begun matching, so it is stopped before the fixture is torn down.
    room->StopMatching();
}

TEST_F(MultiModeRootTest, AStartReplaceTheSlotsEarlierRecord) {
    const auto old = AddSlot(0, Define::GameStateType::Completed, -10, 50);
    const auto other = AddSlot(2, Define::GameStateType::Playing, 300, 52);
    server.Answer("Multi/multiplay-start",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayStart", StartReply(0, 903, 40)));
    MultiModeRoot* page = OpenSeasonPage();
    TapDoor(page, 0);
    ASSERT_TRUE(Pump([&] { return ui->Find<MultiModeWaitingRoom>() != nullptr; }));
    ASSERT_EQ(race->MultiplayGameInfo.size(), 2u);
    // The old record of slot 0 is removed and the new one is appended, so slot 2's record moves up
    // to index 0 and game 903 comes last. A position in this list is therefore not a slot number.
    EXPECT_EQ(race->MultiplayGameInfo[0], other);
    EXPECT_EQ(race->MultiplayGameInfo[1]->GameId, 903);
    ui->Find<MultiModeWaitingRoom>()->StopMatching();
}

TEST_F(MultiModeRootTest, AnOnAirTapOpensTheRaceMapInWatchModeWithTheRecord) {
    // The race map isn't part of the room fixture, so its view class and prefab are made available
    // before the tap opens it.
    RegisterViewClass<MultiModeChapter>("MultiModeChapter");
    PreloadFile("MultiMode_Chapter");
    AddSlot(1, Define::GameStateType::Playing, 250, 61);
    MultiModeRoot* page = OpenSeasonPage();
    TapDoor(page, 1);
    Run(2);
    MultiModeChapter* map = ui->Find<MultiModeChapter>();
    ASSERT_NE(map, nullptr);
    // Watching needs no start request: the map gets the record the slot already has, game 61, and
    // the door stays usable.
    EXPECT_TRUE(map->IsView());
    ASSERT_NE(map->Race(), nullptr);
    EXPECT_EQ(map->Race()->GameId, 61);
    EXPECT_EQ(server.Count("Multi/multiplay-start"), 0);
    EXPECT_TRUE(ButtonOn(Door(page, 1)));
    EXPECT_EQ(TextAt(Hud(), "TopLeft/ButtonGroup/Title"),
              StringHelper::GetStringFormat("아웃게임_멀티모드_살표보기_타이틀", 0));
}

// ---- the page

TEST_F(MultiModeRootTest, StarsShowTheGradesPointsAndHideTheRest) {
    MultiModeRoot* page = OpenSeasonPage();
    ASSERT_EQ(page->_goRiftStarObj.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const std::string star = "Center/Stars/" + std::to_string(i);
        // Grade 1 needs three points, so stars 0 to 2 show and 3 to 5 are hidden. With one point
        // collected, star 0 is filled and stars 1 and 2 show as empty.
        EXPECT_EQ(Shown(page, star), i < 3) << "NextPoint 3";
        if (i < 3) {
            EXPECT_EQ(Shown(page, star + "/StarB"), i == 0) << "one point";
            EXPECT_EQ(Shown(page, star + "/Empty"), i != 0);
        }
    }
    EXPECT_EQ(TextAt(page, "Center/RiftGrade"), StringHelper::GetStringFormat("공용스트링_대균열_인자", 1));
    EXPECT_EQ(TextAt(page, "Center/ChapterName"), StringHelper::GetString("챕터_이름_201"));
    EXPECT_EQ(TextAt(page, "Season/CurrentSeason"), StringHelper::GetStringFormat("멀티모드_상단정보_남은시간", 1));
}

TEST_F(MultiModeRootTest, TheSeasonCountdownFollowsTheServerClockAndStopsAtZero) {
    // Three seconds before season 1 ends at 2027-03-01 00:00:00.
    TimeManager::SetUTCStandard(lobbytest::UnixAt("2027-02-28 23:59:57"));
    MultiModeRoot* page = OpenSeasonPage();
    EXPECT_EQ(TextAt(page, "Season/RemainTime"), StringHelper::FormattedTimeSpanDayPart(std::int64_t{3}));
    Run(60);
    EXPECT_EQ(TextAt(page, "Season/RemainTime"), StringHelper::FormattedTimeSpanDayPart(std::int64_t{2}));
    // Four more seconds run well past the end. The text stays at 1 because the countdown stops
    // without drawing a zero.
    Run(4 * 60);
    EXPECT_EQ(TextAt(page, "Season/RemainTime"), StringHelper::FormattedTimeSpanDayPart(std::int64_t{1}))
        << "keeps its last value";
}

TEST_F(MultiModeRootTest, ALevelGainFillsTheBarLevelByLevelAlongTheCurve) {
    // 300 exp lies 50 above level 3's start at 250, and level 4 starts at 500, so the bar stands
    // at 50/250 = 0.2.
    MultiModeRoot* page = OpenSeasonPage(true);
    ASSERT_EQ(TextAt(page, "Level/Level"), "LV 3");
    ASSERT_FLOAT_EQ(Bar(page), 0.2f);
    ASSERT_EQ(TextAt(page, "Level/Exp"), "50/250");
    const float duration = page->Curve().EndTime();
    ASSERT_GT(duration, 0.0f);

    race->MultiPlaySeasonExp = multitest::kExpLevel5At04;
    // With false the page animates from what it last drew to the new exp. 1400 is 400 above level
    // 5's start at 1000, and level 6 starts at 2000, so the last fill ends at 0.4.
    page->Setup(false);
    EXPECT_FALSE(Shown(page, "Level/LevelEff"));
    // Read right after Setup, so the list begins with the old level, which must still be on show.
    std::vector<std::string> levels{TextAt(page, "Level/Level")};
    std::vector<float> stepAt; // the frame times at which the level text stepped up
    std::vector<bool> effectAtStep;
    float time = 0;
    // The number of frames in a quarter of the curve; a curve of 1 second would give 15.
    const int quarter = static_cast<int>(std::lround(duration * 60.0f / 4.0f));
    // 300 frames are 5 seconds, meant to cover all three fills: 0.2 to full on level 3, empty to
    // full on level 4, and empty to 0.4 on level 5.
    for (int frame = 1; frame <= 60 * 5; ++frame) {
        Run(1);
        time += testsupport::kFrame;
        if (frame == quarter) {
            // A quarter into the first fill: the bar stands where the curve puts it between 0.2 and 1.
            const float expected = 0.2f + (1.0f - 0.2f) * page->Curve().Evaluate(quarter * testsupport::kFrame);
            EXPECT_NEAR(Bar(page), expected, 0.02f);
            EXPECT_FALSE(Shown(page, "Level/LevelEff")) << "no effect before the first full bar";
        }
        // Only changes are recorded, with the time and the effect's state in the frame where the
        // new level first shows.
        if (levels.back() != TextAt(page, "Level/Level")) {
            levels.push_back(TextAt(page, "Level/Level"));
            stepAt.push_back(time);
            effectAtStep.push_back(Shown(page, "Level/LevelEff"));
        }
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"LV 3", "LV 4", "LV 5"}));
    EXPECT_EQ(effectAtStep, (std::vector<bool>{true, true})) << "the effect after each full bar";
    ASSERT_EQ(stepAt.size(), 2u);
    // The first fill starts at 0.2 and still takes the full duration, so a fill's length doesn't
    // depend on its distance. Two frames of tolerance are allowed because a step is only noticed
    // after a whole frame.
    EXPECT_NEAR(stepAt[0], duration, 2 * testsupport::kFrame) << "one fill lasts the curve's last key";
    EXPECT_NEAR(stepAt[1] - stepAt[0], duration, 2 * testsupport::kFrame);
    EXPECT_FLOAT_EQ(Bar(page), 0.4f);
    EXPECT_EQ(TextAt(page, "Level/Exp"), "400/1000");
    EXPECT_FALSE(Shown(page, "Level/LevelEff")) << "hidden once the last fill reaches its end";
}

// Stops the running fill partway and jumps to the end state that the animation would have reached.
TEST_F(MultiModeRootTest, SetSliderValueStopsTheBarAndSwitchesTheDoorsOn) {
    MultiModeRoot* page = OpenSeasonPage(true);
    race->MultiPlaySeasonExp = multitest::kExpLevel5At04;
    page->Setup(false);
    Run(5);
    for (MultiModeDoor* door : page->Doors()) {
        // Switched off by hand, so that the check at the end can only pass if SetSliderValue
        // switches them on.
        door->SetButtonEnabled(false);
    }
    page->SetSliderValue();
    EXPECT_EQ(TextAt(page, "Level/Level"), "LV 5");
    EXPECT_FLOAT_EQ(Bar(page), 0.4f);
    EXPECT_EQ(TextAt(page, "Level/Exp"), "400/1000");
    // Two seconds in which a fill that was still running would move the bar or change the level.
    Run(120);
    EXPECT_FLOAT_EQ(Bar(page), 0.4f) << "the tween is gone";
    EXPECT_EQ(TextAt(page, "Level/Level"), "LV 5");
    for (MultiModeDoor* door : page->Doors()) {
        EXPECT_TRUE(ButtonOn(door));
    }
}

TEST_F(MultiModeRootTest, TheHighestLevelShowsMaxAndAFullBar) {
    // Beyond the last row, which starts at 2000. There is no next level to measure against, so the
    // bar is full and the text says MAX.
    race->MultiPlaySeasonExp = 5000;
    MultiModeRoot* page = OpenSeasonPage(false);
    EXPECT_EQ(TextAt(page, "Level/Level"), "LV 6");
    EXPECT_EQ(TextAt(page, "Level/Exp"), "MAX");
    EXPECT_FLOAT_EQ(Bar(page), 1.0f);
}

// A fresh page has no earlier level to animate from, so even Setup(false) draws the final values
// at once.
TEST_F(MultiModeRootTest, TheFirstDrawIsDirectEvenWhenNotFromTheLobby) {
    MultiModeRoot* page = OpenSeasonPage(false);
    EXPECT_EQ(TextAt(page, "Level/Level"), "LV 3");
    EXPECT_FLOAT_EQ(Bar(page), 0.2f);
    EXPECT_EQ(page->SetupCount(), 1);
}

struct StatCase {
    // The stat's number, which is also the suffix of its line's node name.
    int type;
    const char* name;
    const char* stat;
    const char* rate;
};
void PrintTo(const StatCase& c, std::ostream* os) {
    *os << c.name;
}

class SeasonLevelStatSlotTest : public MultiModeRootTest, public ::testing::WithParamInterface<StatCase> {};

// The stat is 157 times the level 3 rate, rounded to the nearest whole number with halves going
// up: 157 x 0.7 = 109.9 gives 110 and 157 x 0.5 = 78.5 gives 79, where cutting off the fraction
// would give 109 and 78.
TEST_P(SeasonLevelStatSlotTest, TheLineScalesTheLobbyStatByTheLevelsRate) {
    const StatCase& c = GetParam();
    MultiModeRoot* page = OpenSeasonPage();
    const std::string line = "Level/Panel/Stat" + std::to_string(c.type);
    EXPECT_EQ(TextAt(page, line + "/Name"), c.name);
    EXPECT_EQ(TextAt(page, line + "/Stat"), c.stat);
    EXPECT_EQ(TextAt(page, line + "/Rate"), c.rate);
}

INSTANTIATE_TEST_SUITE_P(Stats, SeasonLevelStatSlotTest,
                         ::testing::Values(StatCase{0, "공격력", "110", "70%"}, StatCase{1, "방어력", "79", "50%"},
                                           StatCase{2, "체력", "157", "100%"}, StatCase{3, "운", "0", "0%"}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// The panel starts closed. Each click flips it together with the two button faces, and Open shows
// exactly while the panel is hidden.
TEST_F(MultiModeRootTest, TheLevelButtonTogglesThePanelAndItsButtons) {
    MultiModeRoot* page = OpenSeasonPage();
    EXPECT_FALSE(Shown(page, "Level/Panel"));
    EXPECT_TRUE(Shown(page, "Level/Button/Open"));
    Click(page, "Level/Button");
    EXPECT_TRUE(Shown(page, "Level/Panel"));
    EXPECT_TRUE(Shown(page, "Level/Button/Close"));
    EXPECT_FALSE(Shown(page, "Level/Button/Open"));
    Click(page, "Level/Button");
    EXPECT_FALSE(Shown(page, "Level/Panel"));
    EXPECT_TRUE(Shown(page, "Level/Button/Open"));
}

TEST_F(MultiModeRootTest, TheRankingButtonSendsOneEmptyLockedRequest) {
    server.Answer("Multi/multiplay-ranking",
                  FakeGameServer::Held(FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayRanking",
                                                                {{"TopRankings", ordered_json::array()}})));
    MultiModeRoot* page = OpenSeasonPage();
    Click(page, "Buttons/Ranking");
    // With the reply held, the request is certain to be still out when the lock is checked.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_GT(util::PendingLockPacketRequests(), 0);
    server.Release();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("Multi/multiplay-ranking"), 1);
    EXPECT_TRUE(server.Requests("Multi/multiplay-ranking")[0].Body.empty());
}

TEST_F(MultiModeRootTest, TheCookAndInfoButtonsOpenTheirPopups) {
    MultiModeRoot* page = OpenSeasonPage();
    Click(page, "Season/Cook");
    EXPECT_NE(ui->FindPopup<SnackViewPopup>(), nullptr);
    // The snack popup is closed and given 30 frames to go away, so that the next click reaches the
    // page beneath it.
    ui->Back();
    Run(30);
    Click(page, "Center/InfoButton");
    MultiModeChapterInfoPopup* info = ui->FindPopup<MultiModeChapterInfoPopup>();
    ASSERT_NE(info, nullptr);
    // The info popup opens on the player's current rift grade, which the fixture sets to 1.
    EXPECT_EQ(info->CurrentGrade(), 1);
}

TEST_F(MultiModeRootTest, OnTopSetsTheLobbyStateAndClosesTheTimeOverPopup) {
    RegisterViewClass<MultiModeTimeOverEffectPopup>("MultiModeTimeOverEffectPopup");
    PreloadFile("MultiMode_Timeover");
    MultiModeRoot* page = OpenSeasonPage();
    ASSERT_NE(ui->PushPopup<MultiModeTimeOverEffectPopup>(), nullptr);
    // Set to another state first, so that the check below can only pass if OnTop changes it.
    data->LobbyState = Define::LobbyState::Lobby;
    page->OnTop();
    Run(30);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::MultiModeMain);
    EXPECT_EQ(ui->FindPopup<MultiModeTimeOverEffectPopup>(), nullptr);
}

TEST_F(MultiModeRootTest, MissingRowsDrawWhatThereIsAndLogTheMiss) {
    // The tables have no row for rift grade 99 or season 42. Both lookups miss, and the page must
    // still open and draw the parts that don't depend on them.
    race->MultiplayRiftGrade = 99;
    race->MultiplaySeasonId = 42;
    MultiModeRoot* page = OpenSeasonPage();
    EXPECT_TRUE(log.HasWarning("rift grade 99"));
    EXPECT_TRUE(log.HasWarning("42"));
    EXPECT_EQ(TextAt(page, "Level/Level"), "LV 3") << "the level still draws";
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Shown(page, "Center/Stars/" + std::to_string(i)));
    }
    // Without a season row there is no chapter to race, so the tap logs an error and sends no
    // request; the 30 frames give a wrongly started clip time to send one.
    TapDoor(page, 0);
    Run(30);
    EXPECT_EQ(server.Count("Multi/multiplay-start"), 0);
    EXPECT_TRUE(log.HasError("no chapter row"));
}

} // namespace
