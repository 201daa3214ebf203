// The race clock on the run's top bar: the countdown with its warnings and the time-over overlay, the give-up at the
// end (sent again after a lost exchange), the opponents' end notices and their pool, and the due timetable entries
// on the race map. Frames are 1/60 s; the server clock is set for every tick.

#include "game/multi/MultiModeRoomTestWorld.h"

#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiModeCommonCRT.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/RunHandlers.h"
#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"

#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/sdl/Backend.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using H = Define::HistoryStateType;

// In seconds. The warning limits used below follow from it: 30 percent is 180 s left and 10
// percent is 60 s left.
constexpr int kRaceLength = 600;

// A history entry reads as race second, stage and kind, so {125.7, 20, H::ChapterClear} is the
// chapter cleared on stage 20 after 125.7 s. Skin and play time are the same for all racers, as
// the tests tell them apart by nickname.
Qorvel::MultiplayUser Racer(const std::string& name, std::vector<Qorvel::PlayHistory> history) {
    Qorvel::MultiplayUser user;
    user.Nickname = name;
    user.CharacterSkinId = "스킨_1_02";
    user.PlayTime = 10000;
    user.PlayHistories = std::move(history);
    return user;
}

// The run's handlers are added on top of the lobby's, since the game-over reply must be handled
// for the overlay to close.
void BindRaceHandlers(ReceivePacketHandler::HandlerTable& table) {
    lobbytest::BindLobbyHandlers(table);
    ReceivePacketHandler::RegisterRunHandlers(table);
}

class RaceClockTest : public multitest::RoomTest {
protected:
    // Views are registered before their templates are preloaded. The game-over answer set here
    // stands for the whole test unless the test scripts another.
    void SetUp() override {
        multitest::RoomTest::SetUp();
        RegisterHudBattleViews();
        RegisterRunViews();
        for (const char* key :
             {"Hud_Battle", "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol", "Common_CRT", "MultiMode_Timeover",
              "MultiMode_Chapter", "Common_GameOverReward_Popup", "Icon_Items"}) {
            PreloadFile(key);
        }
        // Binds the combined table after the base fixture has done its own setup.
        ReceivePacketHandler::Register_RecvHandlers({&BindRaceHandlers});
        server.Answer("outgame/game-over",
                      multitest::FakeGameServer::Envelope("Qorvel.LocalResponse.GameOver", {{"GiveUp", true}}));
        // Drops what the setup logged, so that a test looking for an error finds only its own.
        log.Clear();
    }
    void TearDown() override {
        // The map's queued refreshes must not outlive the race records the base clears.
        ui->Clear();
        multitest::RoomTest::TearDown();
    }

    // The player's race in slot 1 (game 61), `elapsed` seconds into a 600 s race, with these opponents and a run of
    // 20 stages on its fourth.
    std::shared_ptr<Qorvel::MultiplayGameInfo> StartRace(int elapsed, std::vector<Qorvel::MultiplayUser> opponents) {
        // The slot is given the time left and the start is set back by the time gone: with elapsed
        // 124, 476 s remain and the server clock stands at race second 124.
        auto game = AddSlot(1, Define::GameStateType::Playing, kRaceLength - elapsed, 61);
        start = Now() - elapsed;
        game->InGameInfo->StartTime = TimeManager::ToDateValue(start);
        Qorvel::ChapterInfo& chapter = *game->InGameInfo->ChapterInfo;
        for (int id = 1; id <= 20; ++id) {
            Qorvel::UserStage stage;
            stage.Id = id;
            chapter.StageList.push_back(stage);
        }
        chapter.ClearList = {1, 2, 3};
        chapter.CurrentStageID = 4;
        game->Players = std::move(opponents);
        race->CurrentMultiGameInfo = game;
        data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
        data->InGameInfo->GameType = Define::GameType::Multi;
        // Assigned only after the stage list, clear list and current stage are filled, so the run
        // starts with the complete chapter.
        data->InGameInfo->ChapterInfo = chapter;
        data->InGameInfo->MultiplaySlotIndex = 1;
        return game;
    }
    Hud_Battle* PushBar() {
        bar = ui->PushHud<Hud_Battle>();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    // Needs StartRace for the start time and PushBar for the bar. The first tick is drawn within
    // this call, so tests read the clock text right after it without running a frame.
    void StartClock() { bar->SetMultiModeRemainTime(start, start + kRaceLength); }
    // Half a second on from the last tick, then the server clock at race second `second` and frames until the
    // clock's next tick has drawn: the set falls between two ticks, so the clock's real-time part reads 0 there.
    void TickAt(std::int64_t second) {
        Run(30);
        TimeManager::SetUTCStandard(start + second);
        // The dash marks the text as not yet redrawn. Waiting for it to go catches the next tick
        // even if that tick draws the same time as before.
        bar->_textTime->SetText("-");
        ASSERT_TRUE(testsupport::RunUntil([&] { return bar->_textTime->GetText() != "-"; }, 400));
    }
    std::string Clock() const { return bar->_textTime->GetText(); }
    MultiModeTimeOverEffectPopup* Overlay() const { return ui->FindPopup<MultiModeTimeOverEffectPopup>(); }
    // Counts the tiles hanging on the bar, while NoticesInUse counts what the pool has handed out.
    // A notice given back properly lowers both.
    int Notices() const { return bar->_goMultiCRTPivot->ChildCount(); }
    MultiModeCommonCRT* Notice(int i) const {
        return bar->_goMultiCRTPivot->Child(i)->GetComponent<MultiModeCommonCRT>();
    }
    static int NoticesInUse() { return GlobalPoolManager::Get()->GetUseCount(MultiModeCommonCRT::PoolGroup); }

    // Race second 0 on the server clock. TickAt adds its argument to it, so TickAt(600) is the end
    // of the race.
    std::int64_t start = 0;
    Hud_Battle* bar = nullptr;
};

// ---- templates ------------------------------------------------------------------------------------------------

TEST(RaceClockTemplates, TheNoticeAndTheOverlayReadBindAndCarryTheirClips) {
    // There is no fixture here, so the test makes its own engine and registers the views before it
    // reads a template.
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterHudBattleViews();
    RegisterRunViews();
    // The check returns a list of problems, and an empty list means that both templates passed.
    EXPECT_THAT(
        testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"Common_CRT", "MultiMode_Timeover"}),
        ::testing::IsEmpty());
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    // EXPECT lets the lambda return a value. On failure it reports the error text and returns
    // null, and the ASSERT_NE after each call then ends the test.
    auto load = [](const char* key) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        EXPECT_TRUE(loaded) << loaded.ErrorText();
        return loaded ? loaded.Value() : nullptr;
    };
    auto timeOver = load("MultiMode_Timeover");
    ASSERT_NE(timeOver, nullptr);
    engine::SceneObject* popup = timeOver->Instantiate(overlay);
    auto* view = popup->GetComponent<MultiModeTimeOverEffectPopup>();
    ASSERT_NE(view, nullptr);
    // The clips are looked up by the names the popup's class holds, so renaming a clip on one side
    // only fails here.
    for (const char* clip : {MultiModeTimeOverEffectPopup::IdleClip, MultiModeTimeOverEffectPopup::FinalClip}) {
        EXPECT_NE(view->_animation->GetClip(clip), nullptr) << clip;
    }
    EXPECT_FALSE(view->_screenOffObjs.empty());
    testsupport::ExpectFitsPhoneScreens(popup, "MultiMode_Timeover");

    auto tile = load("Common_CRT");
    ASSERT_NE(tile, nullptr);
    engine::SceneObject* notice = tile->Instantiate(overlay);
    auto* crt = notice->GetComponent<MultiModeCommonCRT>();
    ASSERT_NE(crt, nullptr);
    for (const char* clip : {MultiModeCommonCRT::ClearClip, MultiModeCommonCRT::DeadClip}) {
        EXPECT_NE(crt->_animation->GetClip(clip), nullptr) << clip;
    }
    // The rect is read again after each size change; the notice must have a width and must not be
    // wider than the screen.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        const engine::Rect rect = notice->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GT(rect.width, 0) << width;
        EXPECT_LE(rect.width, width) << width;
    }
    // The screen size is static and would otherwise stay at 2436 by 1125 for the tests that
    // follow.
    engine::Screen::Reset();
}

// ---- the countdown --------------------------------------------------------------------------------------------

struct ClockCase {
    std::string Name;
    // Seconds left at the first tick, turned into elapsed time by the test: 181 left means 419 s
    // gone.
    int Remaining;
    std::string Text;
    // Goes with yellow only: in the red case the pulse is off and the overlay is up instead.
    bool Pulse;
    bool Overlay;
};

class RaceClockTableTest : public RaceClockTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(RaceClockTableTest, TheFirstTickDrawsTheCountdownWithItsWarning) {
    const ClockCase& c = GetParam();
    StartRace(kRaceLength - c.Remaining, {});
    PushBar();
    StartClock();
    EXPECT_TRUE(bar->RaceClockRunning());
    EXPECT_EQ(Clock(), c.Text);
    EXPECT_EQ(bar->TimePulse(), c.Pulse);
    EXPECT_EQ(Overlay() != nullptr, c.Overlay);
    if (c.Overlay) {
        EXPECT_FALSE(Overlay()->_screenOffObjs.front()->ActiveSelf()) << "set up: its screen-off objects hidden";
    }
    // Showing a warning must not give the race up; that waits for zero.
    EXPECT_EQ(server.Count("outgame/game-over"), 0);
}

// The rows sit on both sides of each limit. 181 is still plain and 180 is yellow, 61 is still
// yellow and 60 is red, so both limits include their exact value.
INSTANTIATE_TEST_SUITE_P(
    Warnings, RaceClockTableTest,
    ::testing::Values(ClockCase{"Plain181", 181, "00:03:01", false, false},
                      ClockCase{"YellowAtExactly30Percent", 180, "<color=#FFF833>00:03:00</color>", true, false},
                      ClockCase{"Yellow61", 61, "<color=#FFF833>00:01:01</color>", true, false},
                      ClockCase{"RedWithTheOverlayAt10Percent", 60, "<color=#FF3B3B>00:01:00</color>", false, true}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(RaceClockTest, AColourOnceSetStaysForTheFollowingTicks) {
    StartRace(kRaceLength - 181, {});
    PushBar();
    StartClock();
    // TickAt counts up from the start while the text counts down: race second 420 leaves 180 s,
    // drawn as 00:03:00.
    TickAt(kRaceLength - 180);
    EXPECT_EQ(Clock(), "<color=#FFF833>00:03:00</color>");
    TickAt(kRaceLength - 179);
    EXPECT_EQ(Clock(), "<color=#FFF833>00:02:59</color>");
    EXPECT_TRUE(bar->TimePulse());
}

TEST_F(RaceClockTest, AtZeroTheOverlayPlaysItsTwoClipsThenOneGiveUpIsSentWhoseReplyClosesTheOverlay) {
    StartRace(kRaceLength - 1, {});
    PushBar();
    StartClock();
    // One second left is already under 10 percent, so the overlay stands before the clock reaches
    // zero.
    ASSERT_NE(Overlay(), nullptr);
    TickAt(kRaceLength);
    MultiModeTimeOverEffectPopup* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->_animation->IsPlaying(MultiModeTimeOverEffectPopup::IdleClip));
    EXPECT_EQ(server.Count("outgame/game-over"), 0) << "the clips come first";
    // The idle clip has to hand over to the final clip, and the request may leave only after that,
    // hence the count of 0 checked on both sides of this wait.
    ASSERT_TRUE(testsupport::RunUntil(
        [&] { return overlay->_animation->IsPlaying(MultiModeTimeOverEffectPopup::FinalClip); }, 120));
    EXPECT_EQ(server.Count("outgame/game-over"), 0);
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/game-over") == 1; }));
    // The false default makes a body without the GiveUp field fail as well.
    EXPECT_EQ(nlohmann::json::parse(server.Requests("outgame/game-over").front().Body).value("GiveUp", false), true);
    ASSERT_TRUE(Pump([&] { return Overlay() == nullptr; })) << "the game-over reply closes the overlay";
    // Four seconds of further frames, enough for several ticks to show that nothing is sent again.
    Run(240);
    EXPECT_EQ(server.Count("outgame/game-over"), 1) << "sent once";
}

TEST_F(RaceClockTest, AGiveUpLostOnTheWayIsSentAgainOnceOnTheNextTick) {
    // Only the first exchange is dropped. The second gets the GameOver reply from SetUp, which
    // closes the overlay.
    server.AnswerOnce("outgame/game-over", multitest::FakeGameServer::Dropped());
    // Starting at the full 600 s means the first tick already finds no time left.
    StartRace(kRaceLength, {});
    PushBar();
    StartClock();
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/game-over") == 1; }));
    // The loss has to be noticed by the client before the next tick, otherwise the give-up would
    // still count as on its way.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.HasError("Request Fail: (")) << "the lost exchange";
    EXPECT_NE(Overlay(), nullptr) << "the race is over and the overlay stands";
    EXPECT_TRUE(bar->RaceClockRunning()) << "the clock keeps ticking after a lost give-up";
    TickAt(kRaceLength + 5);
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/game-over") == 2; }));
    ASSERT_TRUE(Pump([&] { return Overlay() == nullptr; }));
    Run(180);
    EXPECT_EQ(server.Count("outgame/game-over"), 2) << "nothing after the reply";
}

TEST_F(RaceClockTest, AGiveUpStillOnItsWayIsNotSentAgain) {
    // The server keeps the reply back until Release. The request is therefore neither answered nor
    // lost, which is the state in which a tick must not send another.
    server.Answer("outgame/game-over", multitest::FakeGameServer::Held(multitest::FakeGameServer::Envelope(
                                           "Qorvel.LocalResponse.GameOver", {{"GiveUp", true}})));
    StartRace(kRaceLength, {});
    PushBar();
    StartClock();
    // Waits until the request has reached the server, so that the two ticks below fall while it is
    // open.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    TickAt(kRaceLength + 5);
    TickAt(kRaceLength + 6);
    EXPECT_EQ(server.Count("outgame/game-over"), 1);
    // The late reply still closes the overlay, as a prompt one does.
    server.Release();
    ASSERT_TRUE(Pump([&] { return Overlay() == nullptr; }));
}

// ---- end notices ----------------------------------------------------------------------------------------------

struct NoticeCase {
    std::string Name;
    std::vector<std::int64_t> Ticks; // race seconds of the ticks after the first at 124
    int ShownAt;                     // index of the tick that shows the notice
};

class RaceNoticeTest : public RaceClockTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(RaceNoticeTest, AClearAt125_7IsNoticedOnceOnTheFirstTickAtOrAfter126) {
    const NoticeCase& c = GetParam();
    // Only the chapter clear counts as an end. The stage clear at 60 s is long past on the first
    // tick and must show nothing.
    StartRace(124, {Racer("Ari", {{60, 2, H::StageClear}, {125.7, 20, H::ChapterClear}})});
    PushBar();
    StartClock();
    EXPECT_EQ(Notices(), 0);
    for (std::size_t i = 0; i < c.Ticks.size(); ++i) {
        TickAt(c.Ticks[i]);
        // From ShownAt on exactly one notice stands. With ticks 126 and 127 it is there on both,
        // and the second tick must not add another; with 125 and 127 it comes on 127 although 126
        // was skipped.
        const bool standing = static_cast<int>(i) >= c.ShownAt;
        ASSERT_EQ(Notices(), standing ? 1 : 0) << "tick at " << c.Ticks[i];
    }
    MultiModeCommonCRT* notice = Notice(0);
    EXPECT_EQ(notice->_textNickName->GetText(), "Ari");
    EXPECT_EQ(notice->_textStage->GetText(), "20");
    ASSERT_TRUE(testsupport::RunUntil([&] { return Notices() == 0; }, 200)) << "back to its pool after its clip";
    EXPECT_EQ(NoticesInUse(), 0);
    // One more tick after the notice has gone proves that the same end is not announced a second
    // time.
    TickAt(c.Ticks.back() + 1);
    EXPECT_EQ(Notices(), 0) << "once";
}

INSTANTIATE_TEST_SUITE_P(Seconds, RaceNoticeTest,
                         ::testing::Values(NoticeCase{"On126NeverOn125", {125, 126}, 1},
                                           NoticeCase{"OnceWhenTheTicksSkip126", {125, 127}, 1},
                                           NoticeCase{"NotAgainOn127", {126, 127}, 0}),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) {
                             return testsupport::ParamName(info.param.Name);
                         });

TEST_F(RaceClockTest, EachEndPlaysItsClipAndAnOpponentWithoutAnEndShowsNothing) {
    // Both ends, at 129.2 s and 129.9 s, are due at second 130 and so appear on the same first
    // tick, in the order of the opponents. Bo has only cleared a stage and is passed over.
    StartRace(130, {Racer("Ari", {{129.2, 20, H::ChapterClear}}), Racer("Bo", {{60, 2, H::StageClear}}),
                    Racer("Cy", {{129.9, 3, H::GameOver}})});
    PushBar();
    StartClock();
    ASSERT_EQ(Notices(), 2);
    EXPECT_EQ(Notice(0)->ClearData().Nickname, "Ari");
    EXPECT_TRUE(Notice(0)->_animation->IsPlaying(MultiModeCommonCRT::ClearClip));
    EXPECT_EQ(Notice(1)->ClearData().Nickname, "Cy");
    // A game over is told with the dead clip, a chapter clear with the other one.
    EXPECT_TRUE(Notice(1)->_animation->IsPlaying(MultiModeCommonCRT::DeadClip));
    EXPECT_EQ(NoticesInUse(), 2);
}

TEST_F(RaceClockTest, ABarSetUpAgainGivesItsStandingNoticesBackToThePool) {
    StartRace(126, {Racer("Ari", {{125.7, 20, H::ChapterClear}})});
    PushBar();
    StartClock();
    ASSERT_EQ(Notices(), 1);
    // Taken before the bar is set up again, so that the same tile can be examined after it has
    // left the pivot.
    engine::Ref<engine::SceneObject> notice(bar->_goMultiCRTPivot->Child(0));
    bar->Setup(false);
    EXPECT_EQ(Notices(), 0);
    EXPECT_EQ(NoticesInUse(), 0) << "released, not destroyed behind the pool's back";
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->ActiveSelf());
    // Being handed the very tile that stood on the bar shows that it went back to the pool instead
    // of being replaced by a new copy.
    engine::Ref<engine::SceneObject> again = GlobalPoolManager::Get()->Acquire(MultiModeCommonCRT::PoolGroup);
    EXPECT_EQ(again.Get(), notice.Get()) << "the same copy is handed out again";
    // Given back so that the pool does not count it as in use after the test.
    GlobalPoolManager::Get()->Release(again);
}

// ---- due timetable entries on the race map --------------------------------------------------------------------

// Ari reaches stage 2 at 100 s and stage 3 at 150.2 s, Bo stage 2 at 150.5 s: at 140 s the entry of 100 s is the
// latest past one and two entries fall due in second 151.
std::vector<Qorvel::MultiplayUser> MapRacers() {
    // Of the five entries, 100 s is used on the first tick at 140 s. The tests then count three
    // left: 150.2, 150.5 and a single one for the two at 400 s.
    return {Racer("Ari", {{100, 2, H::StageClear}, {150.2, 3, H::StageClear}, {400, 4, H::StageClear}}),
            Racer("Bo", {{150.5, 2, H::StageClear}, {400, 3, H::StageClear}})};
}

TEST_F(RaceClockTest, DueEntriesApplyOnePerTickToTheOpenMapOfTheSameGame) {
    auto game = StartRace(140, MapRacers());
    PushBar();
    auto* map = ui->Push<MultiModeChapter>();
    ASSERT_NE(map, nullptr);
    // The map must be open and set up with the running game before the clock starts, because the
    // first tick already applies the entry of 100 s to it.
    map->SetupView(*game);
    Run(2);
    StartClock();
    EXPECT_EQ(bar->_rankInfo.size(), 3u) << "the past entry of 100 s applied at once";
    EXPECT_EQ(map->QueuedRefreshes(), 1u) << "one marker refresh queued";
    TickAt(150);
    EXPECT_EQ(bar->_rankInfo.size(), 3u) << "150.2 is not below 150";
    // Both 150.2 and 150.5 are below 151, yet only the earlier one is taken on this tick.
    TickAt(151);
    EXPECT_EQ(bar->_rankInfo.size(), 2u);
    TickAt(152);
    EXPECT_EQ(bar->_rankInfo.size(), 1u) << "the second entry of that second on the next tick";
    EXPECT_EQ(bar->_rankInfo.front().AlertTime, 400);
}

// The open map shows game 99 while the race is game 61. The due entry still leaves the list, as in
// the test above, but no refresh is queued, so it is not kept for a later map.
TEST_F(RaceClockTest, AMapOfAnotherGameIsLeftAloneAndTheEntryIsDropped) {
    auto game = StartRace(140, MapRacers());
    Qorvel::MultiplayGameInfo other = *game;
    other.GameId = 99;
    other.InGameInfo->GameId = 99;
    PushBar();
    auto* map = ui->Push<MultiModeChapter>();
    ASSERT_NE(map, nullptr);
    map->SetupView(other);
    Run(2);
    StartClock();
    EXPECT_EQ(bar->_rankInfo.size(), 3u) << "the due entry is used up";
    EXPECT_EQ(map->QueuedRefreshes(), 0u);
    EXPECT_FALSE(map->IsPlayingRefresh());
}

// ---- drawn headless ------------------------------------------------------------------------------------------

// The race map in play mode with the bar's clock yellow at 2:59 left, written to <build>/race-clock.png
// (docs/screenshots/ holds a copy).
class RaceClockScreenshotTest : public RaceClockTest {
protected:
    // The base fixture comes first, then the catalog, then the backend that draws. If the backend
    // cannot be made, the ASSERT keeps the test body from running, and TearDown is still called.
    void SetUp() override {
        RaceClockTest::SetUp();
        catalog.emplace();
        catalog->SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        // The cache goes to the test's temporary folder, so a run writes nothing into the source
        // assets.
        catalog->SetCacheFolder(temp.Path() / "cache");
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The base teardown clears the UI while the backend and the catalog are still alive; after
        // that they go in the reverse order of their creation.
        RaceClockTest::TearDown();
        backend.reset();
        catalog.reset();
    }

    // Held as an optional so that it can be created in SetUp and destroyed at a chosen point in
    // TearDown.
    std::optional<engine::AssetCatalog> catalog;
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(RaceClockScreenshotTest, TheMapsBarTurnsYellowWithThreeMinutesLeft) {
    // 600 minus 179 puts the race at second 421, one second past the yellow limit.
    StartRace(kRaceLength - 179, MapRacers());
    // In a run the bar takes the lobby HUD's place.
    ui->CloseHud<Hud_Lobby>();
    PushBar();
    auto* map = ui->Push<MultiModeChapter>();
    ASSERT_NE(map, nullptr);
    map->Setup(false);
    // The bar is set up before the clock starts, because a setup clears the notices standing on
    // it.
    bar->Setup(false);
    StartClock();
    // Five frames are far less than a second, so the text still reads 2:59 when the frame is
    // saved.
    backend->Run(5);
    EXPECT_EQ(Clock(), "<color=#FFF833>00:02:59</color>");
    EXPECT_TRUE(bar->TimePulse());
    ASSERT_NE(backend->LastFrame(), nullptr);
    auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / "race-clock.png");
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
}

} // namespace
