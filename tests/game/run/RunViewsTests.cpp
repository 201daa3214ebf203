/*
 * Checks the run's views from the outside: their templates load and fit several screen sizes, the
 * stations' leave button sends its request properly, and the rest place and race chapter show what
 * the run holds. The station tests share one flow: a run is held, the station is opened, its leave
 * is pressed and the fake server's answer decides whether it closes or can be left again. The last
 * test covers handing the run's handlers and templates to the start-up lists.
 */
#include "RunScenario.h"

#include "app/locks/CommonLockPopup.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/RunResultPopups.h"
#include "game/run/SingleMode_Root.h"
#include "game/startup/StartupWiring.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationLeave.h"
#include "net/messages/Paths.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Button.h"

#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::ordered_json;

// Also called while the parameterised suite is being registered, before any fixture exists, so it
// must not rely on a running UI. Each key doubles as the name of a JSON file in the views folder.
std::vector<std::string> Templates() {
    std::vector<std::string> keys = RunTemplateKeys();
    keys.push_back("Chapter_Root");
    return keys;
}


class RunViewsTest : public runtest::RunScenarioTest {
protected:
    UIManager& Ui() const { return *UIManager::Instance(); }
};

TEST_F(RunViewsTest, TemplatesReadAndBind) {
    // The check returns a list of problems, so a failure prints what it found.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", Templates()), ::testing::IsEmpty());
}

class RunTemplateFits : public RunViewsTest, public testing::WithParamInterface<std::string> {};

TEST_P(RunTemplateFits, CoversThePhoneScreens) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + GetParam() + ".json",
                                             GetParam());
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    // The view is placed under the overlay, as its size is measured against the screen through its
    // parent.
    engine::SceneObject* overlay = Ui().Owner()->Find("StackOverlay");
    ASSERT_NE(overlay, nullptr);
    engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
    ASSERT_NE(view, nullptr);
    // Two 16:9 screens and a wider one of about 2.17:1, where a layout tied to one aspect ratio
    // would leave gaps or run over the edge.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        // The same instance is resized each time, so the layout has to follow a change of screen
        // and not just fit once.
        engine::Screen::SetSize(width, height);
        const engine::Rect rect = view->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_NEAR(rect.width, width, 0.5f) << width;
        EXPECT_NEAR(rect.height, height, 0.5f) << width;
        // Every child stays on the screen.
        for (engine::RectTransform* child : view->GetComponentsInChildren<engine::RectTransform>(true)) {
            const engine::Rect inner = child->WorldRect();
            // Half a unit of tolerance on every edge absorbs rounding in the layout arithmetic.
            EXPECT_GE(inner.x, rect.x - 0.5f) << child->Owner()->Name() << " at " << width;
            EXPECT_LE(inner.x + inner.width, rect.x + rect.width + 0.5f) << child->Owner()->Name() << " at " << width;
            EXPECT_GE(inner.y, rect.y - 0.5f) << child->Owner()->Name() << " at " << width;
            EXPECT_LE(inner.y + inner.height, rect.y + rect.height + 0.5f) << child->Owner()->Name() << " at " << width;
        }
    }
    // The screen size is global, so the last size tried would otherwise carry over into later
    // tests.
    engine::Screen::Reset();
    engine::Object::DestroyImmediate(view);
}

INSTANTIATE_TEST_SUITE_P(Templates, RunTemplateFits, testing::ValuesIn(Templates()),
                         [](const auto& info) { return testsupport::ParamName(info.param); });

// ---- the stations' leave control ------------------------------------------------------------------------------

enum class Station { Rest, Event, Cook };

// Runs the same leave tests against each station. Open() returns null when the station could not
// be pushed, so callers assert on the result before using it.
class StationLeaveTest : public RunViewsTest, public testing::WithParamInterface<Station> {
protected:
    // Pushes the station and sets it up the way its opener does; its leave control.
    StationLeave* Open() {
        // Five stages are cleared, so index 5 of the stage list is the next one, with id 6.
        HoldRun(5);
        const Qorvel::UserStage stage = HeldRun()->ChapterInfo->StageList[5];
        UIViewController* station = nullptr;
        switch (GetParam()) {
        case Station::Rest:
            HeldRun()->UseRestingPlace = true; // the leave control shows once the visit's choice is used
            if (RestPopup* rest = Ui().Push<RestPopup>()) {
                rest->Setup(stage, HeldRun()->UserDeckList);
                station = rest;
            }
            break;
        case Station::Event:
            if (EventPopup* event = Ui().Push<EventPopup>()) {
                // The event's Setup returns a routine that has to be started; the rest place needs
                // only the plain call.
                event->StartRoutine(event->Setup(stage));
                station = event;
            }
            break;
        case Station::Cook:
            HeldRun()->FoodGachaCount = 1; // the leave shows once a snack was accepted
            station = Ui().Push<CookPopup>();
            break;
        }
        // Set even when the push failed, so the tests look at this attempt and never at an earlier
        // station.
        opened = station;
        if (GetParam() == Station::Cook && station) {
            // The truck's leave comes up at the end of its arrival.
            StationLeave* leave = station->Owner()->GetComponent<StationLeave>();
            // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns
            // a value. The lambda checks for null, so a missing control ends in a failed wait.
            EXPECT_TRUE(Pump([&] {
                return leave && leave->_btnLeave && leave->_btnLeave->Owner()->ActiveSelf() && leave->_btnLeave->Interactable();
            }));
        }
        return station ? station->Owner()->GetComponent<StationLeave>() : nullptr;
    }

    UIViewController* opened = nullptr;
};

TEST_P(StationLeaveTest, SetupLowersTheInputLockAndTheLeaveSendsOnceWithTheRunClock) {
    // The input lock is put up by hand before the station opens; it must be gone once the setup is
    // done.
    util::PushLockPopup(true);
    ASSERT_NE(Ui().FindOverlay<CommonLockPopup>(), nullptr);
    Hud_Battle* bar = Ui().PushHud<Hud_Battle>();
    ASSERT_NE(bar, nullptr);
    // The leave request has to report this very value as its play time.
    bar->SetTimer(432);
    server.Answer(Qorvel::Paths::ClearStageOutgame,
                  testsupport::FakeGameServer::Held(testsupport::FakeGameServer::Json(
                      Envelope("ClearStageOutgame", scenario.ClearStageOutgame(5)).dump())));
    StationLeave* station = Open();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(Ui().FindOverlay<CommonLockPopup>(), nullptr);
    ASSERT_TRUE(station->_btnLeave->Interactable());

    station->_btnLeave->Press();
    // The second press comes before any frame is pumped, so the guard must act within the first
    // press and not wait for the reply.
    station->_btnLeave->Press();
    EXPECT_FALSE(station->_btnLeave->Interactable());
    // The truck plays its way out before it sends.
    EXPECT_TRUE(Pump([&] { return RequestLockUp(); }));
    // Holding the reply keeps the request in flight while its body and the number of requests are
    // checked.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    const std::vector<testsupport::FakeGameServer::Request> sent = server.Requests(Qorvel::Paths::ClearStageOutgame);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Json["Id"], "Qorvel.ClearStageOutgame");
    EXPECT_EQ(sent[0].Json["PlayTime"], 432);
    server.Release();
    ASSERT_TRUE(Pump([&] { return QueueIdle(); }));
    // Counted again after the reply, in case the second press was only delayed.
    EXPECT_EQ(server.Count(Qorvel::Paths::ClearStageOutgame), 1);
    EXPECT_FALSE(RequestLockUp());
    EXPECT_FALSE(opened->Owner()->ActiveSelf()) << "the reply closed the station";
}

TEST_P(StationLeaveTest, WithoutTheBarTheClockIsZeroAndANewShowingIsArmedAgain) {
    // A stored clock of 432 but no bar: the request must send 0, which shows that the play time is
    // read from the bar and not from the settings.
    engine::Settings::Current().SetInt(SingleTimerKey(), 432);
    // A refusal does not close the station, so the test closes it itself further down.
    Answer(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", ordered_json::object(), "Fail"));
    StationLeave* station = Open();
    ASSERT_NE(station, nullptr);
    station->_btnLeave->Press();
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 1 && QueueIdle(); }));
    EXPECT_EQ(server.Requests(Qorvel::Paths::ClearStageOutgame)[0].Json["PlayTime"], 0);
    // A new showing starts armed, whatever the last one left.
    station->_isClickStageClear = true;
    // The flag and the button are both forced into their spent state, since either one alone could
    // block the next leave.
    station->_btnLeave->SetInteractable(false);
    opened->Close();
    ASSERT_FALSE(opened->Owner()->ActiveSelf());
    StationLeave* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->_btnLeave->Interactable());
    EXPECT_FALSE(again->IsLeaveSent());
}

TEST_P(StationLeaveTest, ALeaveLostOnItsWayCanBeSentAgain) {
    // A server error instead of a refusal: no envelope comes back, so the control has to recover
    // from the failed request itself.
    server.Answer(Qorvel::Paths::ClearStageOutgame, testsupport::FakeGameServer::Status(500));
    StationLeave* station = Open();
    ASSERT_NE(station, nullptr);
    station->_btnLeave->Press();
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 1 && QueueIdle(); }));
    EXPECT_GE(log.CountErrors("Request Fail"), 1);
    // The button may need some frames to come back, so the test waits for it to be both visible
    // and pressable.
    ASSERT_TRUE(Pump([&] { return station->_btnLeave->Owner()->ActiveSelf() && station->_btnLeave->Interactable(); }));
    EXPECT_FALSE(station->IsLeaveSent());
    Answer(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", scenario.ClearStageOutgame(5)));
    station->_btnLeave->Press();
    // The count covers both attempts: the lost one and the one that got through.
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 2 && QueueIdle(); }));
    EXPECT_FALSE(opened->Owner()->ActiveSelf()) << "the second leave closed the station";
}

// The event stage leaves through its own finish button (tests/game/stations).
INSTANTIATE_TEST_SUITE_P(Stations, StationLeaveTest, testing::Values(Station::Rest, Station::Cook),
                         [](const auto& info) {
                             switch (info.param) {
                             case Station::Rest:
                                 return std::string("Rest");
                             case Station::Event:
                                 return std::string("Event");
                             case Station::Cook:
                                 return std::string("Cook");
                             }
                             // Reached only by a value outside the enumerators; the lambda must
                             // return a string on every path.
                             return std::string("Unknown");
                         });

TEST_F(RunViewsTest, RestPlaceShowsTheUsedLookFromTheRun) {
    HoldRun(5);
    RestPopup* rest = Ui().Push<RestPopup>();
    ASSERT_NE(rest, nullptr);
    rest->Setup(HeldRun()->ChapterInfo->StageList[5], HeldRun()->UserDeckList);
    EXPECT_EQ(rest->Stage().Id, 6);
    EXPECT_EQ(rest->DeckList().size(), scenario.DeckCards.size());
    EXPECT_TRUE(rest->ShowsAvailable());
    EXPECT_FALSE(rest->ShowsUsed());
    // The look follows this flag of the held run, and RefreshUI() reads it again without another
    // Setup.
    HeldRun()->UseRestingPlace = true;
    rest->RefreshUI();
    EXPECT_FALSE(rest->ShowsAvailable());
    EXPECT_TRUE(rest->ShowsUsed());
}

TEST_F(RunViewsTest, RaceChapterRerollOfAnUnknownStageIsLoggedAndChangesNothing) {
    HoldRun(2);
    MultiModeChapter* page = Ui().Push<MultiModeChapter>();
    ASSERT_NE(page, nullptr);
    // The argument is the clear state, which the page hands back through IsClearState().
    page->Setup(true);
    EXPECT_TRUE(page->IsClearState());
    Qorvel::UserStage stage;
    // The page's ten stages do not include an id of 77. The shelter type is there to be noticed if
    // the reroll were written to the last entry anyway.
    stage.Id = 77;
    stage.Type = Qorvel::StageType::Shelter;
    page->RerollUserStage(stage);
    EXPECT_TRUE(log.HasError("Not Exist UserStage : 77"));
    ASSERT_EQ(page->Stages().size(), 10u);
    EXPECT_NE(page->Stages()[9].Type, Qorvel::StageType::Shelter);
    page->PlayStageSetting();
    EXPECT_TRUE(page->IsStageSettingPlayed());
}

TEST_F(RunViewsTest, InstallHandsTheHandlersAndTemplatesToTheStartUpOnce) {
    // The key list outlives a single test, so a copy is taken here and put back at the end.
    const std::vector<std::string> before = Startup::ExtraLobbyTemplateKeys();
    InstallRun();
    // The second call must add nothing: the handler set and each template key may be listed only
    // once.
    InstallRun();
    const auto& registrations = Startup::HandlerRegistrations();
    EXPECT_EQ(std::count(registrations.begin(), registrations.end(), &ReceivePacketHandler::RegisterRunHandlers), 1);
    const std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    for (const std::string& key : RunTemplateKeys()) {
        EXPECT_EQ(std::count(preload.begin(), preload.end(), key), 1) << key;
    }
    Startup::ExtraLobbyTemplateKeys() = before;
}

} // namespace
