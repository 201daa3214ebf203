/*
 * Puts handmade SDL events into SDL's own queue and checks what the engine makes of them. Nothing
 * happens when an event is pushed: the next RunFrame takes the queue in order and passes it on as
 * pointer, key and text input, scrolling, or application focus, pause and quit. Tests therefore
 * push first, run one frame, and then look at the event system, the sample view or a recording
 * component. The last two tests leave the queue alone and check the sample view's template files.
 */
#include "engine/sdl/InputPump.h"

#include "SdlTestSupport.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/sdl/SampleView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <cstring>

namespace {

class InputPumpTest : public ::testing::Test {
protected:
    // A constructor cannot use fatal assertions, so a backend that could not be made stays null
    // and each test asserts on it first. The flush drops events queued while the window was
    // created, which would otherwise mix with the ones a test pushes.
    InputPumpTest() {
        _backend = sdltest::MakeBackend(_engine, 960, 540);
        if (_backend) {
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
    }

    // SDL_PushEvent returns 1 only when the event was queued: 0 means it was filtered out and a
    // negative value is an error. SDL copies the event, so passing a local is fine. A failure here
    // ends Push but not the test that called it.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Any type other than motion is filled in as a left button event, so this helper suits only
    // motion, button down and button up. SDL_Event is a union, so just the member belonging to the
    // type may be filled.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = _backend->GetWindow().Id();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = _backend->GetWindow().Id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }

    void PushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = _backend->GetWindow().Id();
        e.window.event = what;
        Push(e);
    }

    // Where a node's centre is in window coordinates (y down).
    SDL_Point WindowCentre(engine::SceneObject* node) {
        // World rectangles count y from the bottom and SDL from the top, so a centre at y 100 in a
        // window 540 high becomes 440. The node must have been laid out by an earlier frame.
        const engine::Rect r = node->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Vector2 c = r.Center();
        return {static_cast<int>(c.x), _backend->GetWindow().PixelHeight() - static_cast<int>(c.y)};
    }

    testsupport::LogCapture _log;
    engine::Engine _engine;
    // Declared last and so destroyed first, while the engine it was made with still exists.
    std::unique_ptr<engine::sdl::Backend> _backend;
};

TEST_F(InputPumpTest, ClickThroughSdlsQueueReachesTheSampleButtonOnTheNextFrame) {
    ASSERT_NE(_backend, nullptr);
    auto opened = engine::sdl::SampleView::Open(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
    ASSERT_TRUE(opened.Ok()) << opened.ErrorText();
    engine::sdl::SampleView& sample = *opened.Value();
    _engine.RunFrame(1.0f / 60); // lays out and draws once
    ASSERT_EQ(sample.Label()->GetText(), engine::sdl::SampleView::LabelText(0));

    const SDL_Point at = WindowCentre(sample.PressButton()->Owner());
    PushMouse(SDL_MOUSEMOTION, at.x, at.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
    PushMouse(SDL_MOUSEBUTTONUP, at.x, at.y);
    // The move, press and release are all handled in this one frame, and the press must not get
    // lost because its release is already waiting.
    _engine.RunFrame(1.0f / 60);
    EXPECT_EQ(sample.Clicks(), 1);
    EXPECT_EQ(sample.Label()->GetText(), engine::sdl::SampleView::LabelText(1));

    // A press on the button released elsewhere is no click.
    PushMouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
    PushMouse(SDL_MOUSEBUTTONUP, 5, 5);
    _engine.RunFrame(1.0f / 60);
    EXPECT_EQ(sample.Clicks(), 1);
}

TEST_F(InputPumpTest, OneFingerTapsTheButtonAndASecondFingerIsIgnored) {
    ASSERT_NE(_backend, nullptr);
    auto opened = engine::sdl::SampleView::Open(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
    ASSERT_TRUE(opened.Ok()) << opened.ErrorText();
    engine::sdl::SampleView& sample = *opened.Value();
    _engine.RunFrame(1.0f / 60);
    const SDL_Point at = WindowCentre(sample.PressButton()->Owner());
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = _backend->GetWindow().Id();
        Push(e);
    };
    // SDL gives touch positions as fractions of the window. Half a pixel is added to aim at the
    // middle of the pixel: 480.5 / 960 scales back to 480.5, so rounding errors cannot push it
    // into the next pixel.
    const float fx = (at.x + 0.5f) / 960.0f, fy = (at.y + 0.5f) / 540.0f;
    finger(SDL_FINGERDOWN, 7, fx, fy);
    finger(SDL_FINGERDOWN, 8, 0.05f, 0.05f); // a second finger while the first is down
    // Lifting the ignored finger must not end or cancel the first finger's press, which is still
    // down.
    finger(SDL_FINGERUP, 8, 0.05f, 0.05f);
    finger(SDL_FINGERUP, 7, fx, fy);
    _engine.RunFrame(1.0f / 60);
    EXPECT_EQ(sample.Clicks(), 1);
    EXPECT_EQ(engine::EventSystem::Current()->PressedPointerCount(), 0);
}

TEST_F(InputPumpTest, MouseBecomesScreenPixelsWithTheOriginAtTheBottomLeft) {
    ASSERT_NE(_backend, nullptr);
    PushMouse(SDL_MOUSEMOTION, 100, 40);
    _engine.RunFrame(1.0f / 60);
    const engine::Vector2 p = engine::EventSystem::Current()->PointerPosition();
    // A mouse position stands for the middle of its pixel: 100 becomes 100.5, and 40 from the top
    // becomes 540 - 40.5 = 499.5 from the bottom.
    EXPECT_FLOAT_EQ(p.x, 100.5f);
    EXPECT_FLOAT_EQ(p.y, 540 - 40.5f);
}

TEST_F(InputPumpTest, KeysTextAndCompositionReachTheEventSystem) {
    ASSERT_NE(_backend, nullptr);
    engine::EventSystem* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = _backend->GetWindow().Id();
    key.key.keysym.sym = SDLK_BACKSPACE;
    key.key.keysym.mod = KMOD_LCTRL;
    Push(key);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    // The event holds a small fixed buffer, which the three UTF-8 bytes of this syllable and the
    // terminator fit easily.
    std::strcpy(editing.edit.text, "하");
    Push(editing);
    _engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(events->GetKeyDown(engine::KeyCode::Backspace));
    // The unfinished composition is kept apart from the key events, so only the backspace is
    // listed.
    ASSERT_EQ(events->KeyEvents().size(), 1u);
    EXPECT_TRUE(events->KeyEvents()[0].Action());
    EXPECT_EQ(events->CompositionString(), "하");

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "한");
    Push(text);
    _engine.RunFrame(1.0f / 60);
    // GetKeyDown holds only for the frame of the press, while GetKey lasts until a release, and
    // none was pushed. KeyEvents also starts afresh each frame, so it now lists only the text.
    EXPECT_FALSE(events->GetKeyDown(engine::KeyCode::Backspace));
    EXPECT_TRUE(events->GetKey(engine::KeyCode::Backspace)); // still held
    ASSERT_EQ(events->KeyEvents().size(), 1u);
    EXPECT_EQ(events->KeyEvents()[0].Text, "한");
    // Committed text ends the composition even though no empty editing event came first.
    EXPECT_EQ(events->CompositionString(), "");
}

TEST_F(InputPumpTest, TextInputFollowsTheEventSystemsRequest) {
    ASSERT_NE(_backend, nullptr);
    _engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(_backend->Input().TextInputOn());
    engine::EventSystem::Current()->SetTextInputActive(true);
    // A request is only noted until a frame runs, so each change is followed by one before SDL's
    // state is checked.
    _engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(_backend->Input().TextInputOn());
    EXPECT_TRUE(SDL_IsTextInputActive());
    engine::EventSystem::Current()->SetTextInputActive(false);
    _engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

class ApplicationEvents : public engine::Component {
public:
    std::vector<std::string> Seen;
    void OnApplicationFocus(bool focused) override { Seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { Seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Seen.push_back("quit"); }
};

TEST_F(InputPumpTest, WindowEventsBecomeApplicationFocusPauseAndQuit) {
    ASSERT_NE(_backend, nullptr);
    auto* listener = engine::SceneObject::Create("App")->AddComponent<ApplicationEvents>();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED); // repeated: no second pause
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    _engine.RunFrame(1.0f / 60);
    // Five events arrive in one frame and give four notifications in the order they were pushed.
    // Comparing the whole list also rules out any extra one.
    EXPECT_EQ(listener->Seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    _engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(_engine.QuitRequested());
    EXPECT_EQ(listener->Seen.back(), "quit");
    // The frame loop stops at once.
    EXPECT_EQ(_backend->Run(10), 0);
}

// Keeps each delta as its own entry, so two wheel events in one frame can be told apart from one
// summed event.
class ScrollCatcher : public engine::Component, public engine::IScrollHandler {
public:
    std::vector<engine::Vector2> Deltas;
    void OnScroll(engine::PointerEventData& data) override { Deltas.push_back(data.ScrollDelta); }
};

TEST_F(InputPumpTest, WheelScrollsWhatIsUnderThePointer) {
    ASSERT_NE(_backend, nullptr);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject* area = engine::SceneObject::Create("Area", canvas);
    auto* rect = area->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with no extra size stretch the area over the whole canvas, so
    // the pointer at 300, 200 is on it.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // The raycaster finds graphics, so without an image the area would not be hit and its scroll
    // handler would not be called.
    area->AddComponent<engine::Image>();
    auto* catcher = area->AddComponent<ScrollCatcher>();

    // Queued before the wheel events, because scrolling goes to whatever lies under the last known
    // pointer position.
    PushMouse(SDL_MOUSEMOTION, 300, 200);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = _backend->GetWindow().Id();
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    Push(wheel);
    // The first event was pushed as a copy, so changing the struct does not touch it. The amount
    // is still 2, and the flipped direction alone must turn it into -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // "natural" scrolling reports the other way round
    Push(wheel);
    _engine.RunFrame(1.0f / 60);
    ASSERT_EQ(catcher->Deltas.size(), 2u);
    EXPECT_EQ(catcher->Deltas[0], engine::Vector2(0, 2));
    EXPECT_EQ(catcher->Deltas[1], engine::Vector2(0, -2));
}

TEST(SampleViewTemplate, ReadsWithEngineComponentsAlone) {
    testsupport::LogCapture log;
    // The check returns a list of problems, so a failure prints each one instead of just a false
    // result.
    EXPECT_THAT(
        testsupport::CheckViewTemplates(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets" / "views" / "Sample"),
        ::testing::IsEmpty());
}

TEST(SampleViewTemplate, ATemplateWithoutTheLabelIsAnErrorAndLeavesNothing) {
    testsupport::LogCapture log;
    engine::Engine engine;
    testsupport::TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "views" / "Sample");
    // The template is valid JSON with a "Panel" but no "Label" inside it, so opening fails on the
    // lookup and not on reading. The temporary stream has closed the file by the time Open reads
    // it.
    std::ofstream(assets.Path() / "views" / "Sample" / "SampleView.json")
        << R"({"name": "SampleView", "components": {"RectTransform": {}}, "children": [{"name": "Panel"}]})";
    auto opened = engine::sdl::SampleView::Open(assets.Path());
    ASSERT_FALSE(opened.Ok());
    EXPECT_NE(opened.ErrorText().find("Panel/Label"), std::string::npos);
    // Whatever was built from the template before the failure must be gone from the scene again.
    EXPECT_EQ(engine.ActiveScene()->RootCount(), 0);
}

} // namespace
