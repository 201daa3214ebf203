/*
 * Runs the developer console's host, log view, snapping panel, debug toggle, frame rate display
 * and small commands inside a real engine loop. Tests feed keys, pointer moves or typed lines in,
 * step the engine frame by frame and then read the resulting objects, settings and log lines. The
 * console, settings, screen, shader limit and target frame rate are global, so the fixture or the
 * test itself puts back what it changed. Components that read their settings or object lists at
 * start-up need these in place before they are added or activated.
 */
#include "game/devconsole/DebugOverlays.h"
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/UIConsoleDisplay.h"
#include "game/devconsole/UIInitSceneObject.h"
#include "game/devconsole/UISnapWindow.h"

#include "net/NetworkManager.h"

#include "platform/RewardedVideo.h"

#include "engine/Engine.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/devconsole/ConsoleTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

constexpr float kStep = 1.0f / 60.0f;

// Gives each test a settings store in its own temporary folder, an engine with an event system,
// and a console in its initial state. Temp is declared first and so destroyed last, which keeps
// the folder there while the other members go.
class ConsoleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::OpenCurrent(Temp.Path() / "settings.db");
        // The console is a single shared instance, so it is reset before the test as well as after
        // it. A test elsewhere that left a host behind then cannot claim it first.
        consoletest::ResetConsole();
    }
    void TearDown() override {
        consoletest::ResetConsole();
        engine::Settings::CloseCurrent();
        // The screen size is global and DebugToggleTest changes it.
        engine::Screen::Reset();
    }

    testsupport::TempFolder Temp;
    testsupport::LogCapture Log;
    engine::Engine Eng;
    engine::EventSystem Events;
};

// ---- the host ------------------------------------------------------------------------------------------------

TEST_F(ConsoleWorld, OnlyTheClaimingHostBindsAndShutsTheConsoleDown) {
    DC::DevConsole& console = DC::DevConsole::Instance();
    // Creates the host object together with its log view and, being the first, claims the console.
    engine::SceneObject* first = DC::UIInitSceneObject::CreateConsoleCanvas();
    auto* view = first->GetComponent<DC::UIConsoleDisplay>();
    ASSERT_TRUE(console.IsListening());
    ASSERT_EQ(console.GetDisplay(), view);
    EXPECT_THAT(view->LogList(), ElementsAre("> "));

    // A second host in a later scene removes itself at the frame's end, leaving the console as it was.
    engine::SceneObject* second = DC::UIInitSceneObject::CreateConsoleCanvas();
    auto* duplicate = second->GetComponent<DC::UIInitSceneObject>();
    EXPECT_FALSE(duplicate->IsClaiming());
    duplicate->Refresh(); // the start-up chain may reach it before it goes: it binds nothing
    EXPECT_EQ(console.GetDisplay(), view);
    // The duplicate's removal waits for the end of a frame, so without this step the checks below
    // would run while it still exists.
    Eng.RunFrame(kStep);
    EXPECT_TRUE(console.IsListening()) << "a destroyed duplicate must not leave the console deaf";
    EXPECT_EQ(console.GetDisplay(), view);
    engine::Log::Warning("still heard");
    EXPECT_EQ(view->LogList().back(), "<color=#FFD933>Warning : still heard</color>");
    ASSERT_NE(NetworkManager::Instance(), nullptr);
    // The transport has no view of its own; the line shows up because the claiming host connected
    // it to the console.
    NetworkManager::Instance()->WriteLog("Request URl : http://example/");
    EXPECT_EQ(view->LogList().back(), "Request URl : http://example/") << "the transport writes to the console";

    // The claiming host going shuts the console down, and its view is forgotten.
    engine::DestroyImmediate(first);
    EXPECT_FALSE(console.IsListening());
    // A pointer kept here would refer to the destroyed view, and the WriteLog below would go
    // through it.
    EXPECT_EQ(console.GetDisplay(), nullptr);
    EXPECT_FALSE(DC::UIInitSceneObject::IsExist());
    NetworkManager::Instance()->WriteLog("after the host"); // goes nowhere, and nothing breaks
    EXPECT_EQ(Log.CountErrors(), 0);
}

TEST_F(ConsoleWorld, TheLogViewColoursItsLevelsAndIgnoresEmptyMessages) {
    consoletest::ConsoleWindow window;
    DC::UIConsoleDisplay* view = window.View();
    // Drops the prompt line that a new window starts with, so that the list below holds just what
    // this test writes.
    view->Clear();
    // Must be set before the first debug line, because the colour's tag is built then and kept.
    // The bytes appear in it as the hex digits 12ABFF.
    view->colorDebug = engine::Color::FromBytes(0x12, 0xAB, 0xFF);
    view->Write("");
    view->WriteDebug("d");
    view->WriteError("e");
    view->colorDebug = engine::Color::White(); // computed on first use and kept
    view->WriteDebug("again");
    // Four writes and an error leave three lines: the empty message is dropped. The last one keeps
    // 12ABFF although the colour is white by now.
    EXPECT_THAT(view->LogList(), ElementsAre("<color=#12ABFF>d</color>", "<color=#FF5959>Error : e</color>",
                                             "<color=#12ABFF>again</color>"));
    DC::DevConsole::Instance().ProcessCommand("clear");
    // The old lines go first, then the command's own OK and a new prompt are written. OK has the
    // kept debug colour here and not the default 9EDBFF.
    EXPECT_THAT(view->LogList(), ElementsAre("<color=#12ABFF>OK</color>", "> "));
}

// ---- snapping ------------------------------------------------------------------------------------------------

class SnapWindowTest : public ConsoleWorld {
protected:
    // A 1000 x 600 parent with the panel under it.
    DC::UISnapWindow* MakePanel() {
        engine::SceneObject* parent = engine::SceneObject::Create("Parent");
        auto* parentRect = parent->AddComponent<engine::RectTransform>();
        // The halves are 500 and 300, the numbers that the snapping checks expect.
        parentRect->SetSizeDelta({1000, 600});
        engine::SceneObject* panel = engine::SceneObject::Create("Panel");
        panel->SetParent(parent);
        panel->AddComponent<engine::RectTransform>();
        // Added last, when the parent, its size and the panel's rectangle exist. It also picks up
        // the stored alignment, so tests write their settings before calling this.
        return panel->AddComponent<DC::UISnapWindow>();
    }

    // Control goes down before the arrow, and a frame runs while both are held. The second frame
    // lets the release be noticed, so that the next call counts as a new press.
    void Press(engine::KeyCode key) {
        Events.KeyDown(engine::KeyCode::LeftControl);
        Events.KeyDown(key);
        Eng.RunFrame(kStep);
        Events.KeyUp(key);
        Events.KeyUp(engine::KeyCode::LeftControl);
        Eng.RunFrame(kStep);
    }

    // How far the panel's lower left corner is moved from its anchors: a positive x pushes the
    // left edge to the right.
    static engine::Vector2 Min(DC::UISnapWindow* window) {
        return window->Owner()->GetComponent<engine::RectTransform>()->OffsetMin();
    }
    // The same for the upper right corner: a negative x pulls the right edge to the left.
    static engine::Vector2 Max(DC::UISnapWindow* window) {
        return window->Owner()->GetComponent<engine::RectTransform>()->OffsetMax();
    }
};

TEST_F(SnapWindowTest, ControlLeftThreeTimesFromRightGoesCenterThenLeftAndIsKept) {
    // Written before the panel exists, because it takes its starting alignment from the store.
    engine::Settings::Current().SetString(DC::UISnapWindow::HorizontalKey, "Right");
    engine::Settings::Current().SetString(DC::UISnapWindow::VerticalKey, "Sideways"); // names no member: Center
    DC::UISnapWindow* window = MakePanel();
    EXPECT_EQ(window->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Right);
    EXPECT_EQ(window->AlignVertical(), DC::UISnapWindow::eAlignVertical::Center);
    EXPECT_FLOAT_EQ(Min(window).x, 500) << "Right leaves the left half free";

    Press(engine::KeyCode::LeftArrow);
    EXPECT_EQ(window->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Center);
    // Both offsets return to 0, so the centre position fills the whole parent and does not keep
    // the old half.
    EXPECT_FLOAT_EQ(Min(window).x, 0);
    EXPECT_FLOAT_EQ(Max(window).x, 0);
    Press(engine::KeyCode::LeftArrow);
    EXPECT_EQ(window->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Left);
    // Half of the width of 1000, taken from the right edge, leaves the left half covered.
    EXPECT_FLOAT_EQ(Max(window).x, -500);
    Press(engine::KeyCode::LeftArrow);
    // Already at the end: a third press stays on Left and does not wrap round to Right.
    EXPECT_EQ(window->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Left);

    // Without Control the arrows do nothing.
    Events.KeyDown(engine::KeyCode::RightArrow);
    Eng.RunFrame(kStep);
    Events.KeyUp(engine::KeyCode::RightArrow);
    EXPECT_EQ(window->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Left);

    Press(engine::KeyCode::DownArrow);
    EXPECT_FLOAT_EQ(Max(window).y, -300) << "Bottom leaves the top half free";

    // The choice survives a reload of the store, as after a restart of the client.
    engine::Settings::CloseCurrent();
    engine::Settings::OpenCurrent(Temp.Path() / "settings.db");
    EXPECT_EQ(engine::Settings::Current().GetString(DC::UISnapWindow::HorizontalKey), "Left");
    DC::UISnapWindow* again = MakePanel();
    EXPECT_EQ(again->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Left);
    EXPECT_EQ(again->AlignVertical(), DC::UISnapWindow::eAlignVertical::Bottom);
}

// ---- the debug toggle and the frame rate ---------------------------------------------------------------------

class DebugToggleTest : public ConsoleWorld {
protected:
    void SetUp() override {
        ConsoleWorld::SetUp();
        // A width of 1000 and a height of 500 turn pixels into fractions easily; corners are
        // judged by fraction, not by pixels.
        engine::Screen::SetSize(1000, 500);
        Shown = engine::SceneObject::Create("Shown");
        Hidden = engine::SceneObject::Create("Hidden");
        engine::SceneObject* layer = engine::SceneObject::Create("DebugLayer");
        // Kept inactive until its list is filled. When the layer is switched on below, the toggle
        // finds both objects and hides them; started earlier, it would find an empty list.
        layer->SetActive(false);
        Toggle = layer->AddComponent<DC::UIDebugObject>();
        Toggle->debugObjects = {Shown, Hidden};
        layer->SetActive(true);
    }

    // Runs one frame per point, because the toggle looks at the pointer once a frame and would
    // miss points moved over in between. With release set to false the pointer stays down and the
    // caller lifts it. The list must hold at least one point.
    void Drag(std::initializer_list<engine::Vector2> points, bool release = true) {
        auto it = points.begin();
        Events.PointerDown(*it);
        Eng.RunFrame(kStep);
        for (++it; it != points.end(); ++it) {
            Events.PointerMove(*it);
            Eng.RunFrame(kStep);
        }
        if (release) {
            Events.PointerUp(*(points.end() - 1));
            Eng.RunFrame(kStep);
        }
    }

    engine::SceneObject* Shown = nullptr;
    engine::SceneObject* Hidden = nullptr;
    DC::UIDebugObject* Toggle = nullptr;
};

TEST_F(DebugToggleTest, StartsHiddenAndF12SwapsEachObject) {
    EXPECT_FALSE(Shown->ActiveSelf());
    EXPECT_FALSE(Hidden->ActiveSelf());
    // Makes the two objects differ, so that flipping each one can be told from showing or hiding
    // both.
    Shown->SetActive(true);
    Events.KeyDown(engine::KeyCode::F12);
    Eng.RunFrame(kStep);
    Events.KeyUp(engine::KeyCode::F12);
    Eng.RunFrame(kStep);
    EXPECT_FALSE(Shown->ActiveSelf());
    EXPECT_TRUE(Hidden->ActiveSelf());
}

// As fractions of the screen the corner points are (0.15, 0.18), (0.19, 0.84), (0.85, 0.96) and
// (0.99, 0.02). The stop at the centre, (0.5, 0.5), shows that points between the corners do not
// break the sequence.
TEST_F(DebugToggleTest, OneDragThroughTheFourCornersToggles) {
    // Lower left, upper left, upper right, lower right, in pixels of the 1000 x 500 screen.
    Drag({{150, 90}, {500, 250}, {190, 420}, {850, 480}, {990, 10}});
    EXPECT_TRUE(Shown->ActiveSelf());
    EXPECT_TRUE(Hidden->ActiveSelf());
    // The count starts over after the fourth corner, so the next toggle needs the full round
    // again.
    EXPECT_EQ(Toggle->CompletedSteps(), 0);
}

TEST_F(DebugToggleTest, AReleaseHalfwayStartsTheSequenceOver) {
    // Three corners are reached, but lifting the pointer discards them.
    Drag({{10, 10}, {10, 490}, {990, 490}});
    EXPECT_EQ(Toggle->CompletedSteps(), 0);
    Drag({{990, 10}}, false); // the last corner alone is not the sequence
    EXPECT_EQ(Toggle->CompletedSteps(), 0);
    Events.PointerUp({990, 10});
    Eng.RunFrame(kStep);
    EXPECT_FALSE(Shown->ActiveSelf());
    Drag({{210, 10}, {10, 10}}, false); // 0.21 of the width is outside the corner
    // The first point misses the corner and the second one hits it, which makes one step. The
    // pointer is still down, otherwise the count would be back at 0.
    EXPECT_EQ(Toggle->CompletedSteps(), 1);
    Events.PointerUp({10, 10});
    Eng.RunFrame(kStep);
}

struct FpsCase {
    std::string Name;
    float Fps;
    std::string Text;
};

class FpsFormatTest : public ::testing::TestWithParam<FpsCase> {};

// Rounding comes first and a zero decimal is dropped after it: 59.96 becomes 60.0 and shows as 60,
// while 30.24 shows as 30.2.
TEST_P(FpsFormatTest, AtMostOneDecimal) {
    EXPECT_EQ(DC::ShowFPS::Format(GetParam().Fps), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Rates, FpsFormatTest,
                         ::testing::Values(FpsCase{"RoundsUpToWhole", 59.96f, "FPS: 60"},
                                           FpsCase{"OneDecimal", 30.24f, "FPS: 30.2"},
                                           FpsCase{"Whole", 30.0f, "FPS: 30"}, FpsCase{"Zero", 0.0f, "FPS: 0"}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(ConsoleWorld, TheFrameRateIsRecomputedEachIntervalAndItsCommandsWork) {
    consoletest::ConsoleWindow window;
    DC::UIConsoleDisplay* view = window.View();
    engine::SceneObject* layer = engine::SceneObject::Create("Fps");
    engine::SceneObject* label = engine::SceneObject::Create("Label");
    label->SetParent(layer);
    auto* fps = layer->AddComponent<DC::ShowFPS>();
    fps->text = label->AddComponent<engine::Text>();

    // The command reaches the component's field by name, so the interval is 2 seconds before the
    // first frame runs.
    DC::DevConsole::Instance().ProcessCommand("fps.refreshTime 2");
    EXPECT_FLOAT_EQ(fps->m_refreshTime, 2.0f);
    engine::Text* text = label->GetComponent<engine::Text>();
    // The limits 1.9 and 2.2 lie on either side of the 2 second interval, so the first loop ends
    // before an update and the second after exactly one. Frames of 0.04 seconds make 25 a second.
    while (engine::Time::RealtimeSinceStartupAsDouble() < 1.9) {
        Eng.RunFrame(0.04f);
    }
    EXPECT_EQ(text->GetText(), "") << "nothing before the first interval of 2 seconds";
    while (engine::Time::RealtimeSinceStartupAsDouble() < 2.2) {
        Eng.RunFrame(0.04f);
    }
    // The interval need not end exactly on a frame, hence the margin. Every value from 24.4 to
    // 25.6 still begins with a 2, as the text check below expects.
    EXPECT_NEAR(fps->Fps(), 25.0f, 0.6f) << "25 frames a second";
    EXPECT_EQ(text->GetText(), DC::ShowFPS::Format(fps->Fps()));
    EXPECT_THAT(text->GetText(), ::testing::StartsWith("FPS: 2"));

    DC::DevConsole::Instance().ProcessCommand("fps.show False");
    // Hides the label and not the object that carries the component, so the command still finds
    // its one instance afterwards.
    EXPECT_FALSE(label->ActiveSelf());
    view->Clear();
    // The internal call leaves out the OK line and the prompt, so the list holds just the
    // command's own output.
    DC::DevConsole::Instance().ProcessCommandInternal("fps.show");
    EXPECT_THAT(view->LogList(), ElementsAre("<color=#9EDBFF>1 instance(s) found.</color>", "False"));

    // The target rate applies to the whole process, so it is kept here and put back at the end.
    const int rate = engine::Time::TargetFrameRate();
    DC::DevConsole::Instance().ProcessCommand("fps.targetFrameRate 30");
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    engine::Time::SetTargetFrameRate(rate);
}

// ---- small commands ------------------------------------------------------------------------------------------

TEST_F(ConsoleWorld, ShaderLodReadsAndSetsTheGlobalLimit) {
    consoletest::ConsoleWindow window;
    DC::UIConsoleDisplay* view = window.View();
    const int before = engine::Shader::GlobalMaximumLOD();
    DC::DevConsole::Instance().ProcessCommand("shader.lod 300");
    EXPECT_EQ(engine::Shader::GlobalMaximumLOD(), 300);
    view->Clear();
    DC::DevConsole::Instance().ProcessCommandInternal("shader.lod");
    // The value alone, without an "instance(s) found" line as for fps.show.
    EXPECT_THAT(view->LogList(), ElementsAre("300"));
    engine::Shader::SetGlobalMaximumLOD(before);
}

TEST_F(ConsoleWorld, PostProcessFlipsEachActiveCamerasVolumeAndLayerAndTwiceRestoresThem) {
    consoletest::ConsoleWindow window;
    engine::SceneObject* main = engine::SceneObject::Create("Main");
    main->AddComponent<engine::Camera>();
    auto* volume = main->AddComponent<engine::PostProcessVolume>();
    auto* layer = main->AddComponent<engine::PostProcessLayer>();
    // Starts the pair in opposite states. A command that set both to the same value, and did not
    // flip each one, would fail the checks below.
    layer->SetEnabled(false); // the two flip on their own
    engine::SceneObject* bare = engine::SceneObject::Create("Bare");
    bare->AddComponent<engine::Camera>(); // a camera without post-processing is passed over
    engine::SceneObject* off = engine::SceneObject::Create("Off");
    off->AddComponent<engine::Camera>();
    auto* offVolume = off->AddComponent<engine::PostProcessVolume>();
    // Switched off after its volume was added, so the volume itself stays enabled and a wrong flip
    // would be visible.
    off->SetActive(false);

    DC::DevConsole::Instance().ProcessCommand("postprocess");
    EXPECT_FALSE(volume->Enabled());
    EXPECT_TRUE(layer->Enabled());
    EXPECT_TRUE(offVolume->Enabled()) << "an inactive camera is left alone";
    DC::DevConsole::Instance().ProcessCommand("postprocess");
    EXPECT_TRUE(volume->Enabled());
    EXPECT_FALSE(layer->Enabled());
    // The objects were made by this test and are not part of the console window, so it destroys
    // them itself.
    for (engine::SceneObject* object : {main, bare, off}) {
        engine::DestroyImmediate(object);
    }
}

TEST_F(ConsoleWorld, TsOpensTheMediationTestSuite) {
    // The shown count is kept statically, so it is cleared first for the 1 below to belong to this
    // command, and again at the end for later tests.
    platform::RewardedVideo::ResetForTest();
    consoletest::ConsoleWindow window;
    DC::DevConsole::Instance().ProcessCommand("ts");
    EXPECT_EQ(platform::RewardedVideo::MediationTestSuiteShownCount(), 1);
    EXPECT_TRUE(Log.HasInfo("test suite!"));
    DC::GoogleMobileAdTestSuite suite;
    // Subscribing by hand connects the dismissal to this object; the dismissal below then produces
    // the log line.
    suite.SubscribeMediationTestSuiteDismissed();
    platform::RewardedVideo::DismissMediationTestSuite();
    EXPECT_TRUE(Log.HasInfo("HandleMediationTestSuiteDismissed event received"));
    platform::RewardedVideo::ResetForTest();
}

} // namespace
