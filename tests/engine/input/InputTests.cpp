/*
 * Checks the static Input queries from inside a component's Update, with an engine that has no
 * event system, and for key names. The first test raises events on UiTestScene's EventSystem and
 * then runs a frame, so Poller holds what Update saw, not what is true afterwards.
 */
#include "engine/input/Input.h"

#include "engine/input/UiTestScene.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::KeyCode;

namespace {

// Polls the way a per-frame step does.
class Poller : public engine::Component {
public:
    bool SawDown = false;
    bool SawHeld = false;
    engine::Vector2 Position;

protected:
    void Update() override {
        SawDown = Input::GetKeyDown(KeyCode::Escape);
        SawHeld = Input::IsPointerHeld();
        Position = Input::PointerPosition();
    }
};

TEST(InputTest, UpdateSeesTheInputOfItsFrame) {
    uitest::UiTestScene ui;
    auto* poller = engine::SceneObject::Create("Poller")->AddComponent<Poller>();
    ui.Events.KeyDown(KeyCode::Escape);
    ui.Events.PointerDown({12, 34});
    ui.Frame();
    EXPECT_TRUE(poller->SawDown);
    EXPECT_TRUE(poller->SawHeld);
    EXPECT_EQ(poller->Position, (engine::Vector2{12, 34}));
    EXPECT_EQ(Input::TouchCount(), 1);
    // Nothing was released, so in this second frame the key still counts as held, while its down
    // edge has passed.
    ui.Frame();
    EXPECT_FALSE(poller->SawDown);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(ui.Events.MultiTouchEnabled());
}

TEST(InputTest, WithoutAnEventSystemEverythingReadsIdle) {
    testsupport::LogCapture log;
    // A bare engine, because UiTestScene would bring an EventSystem with it.
    engine::Engine eng;
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::IsPointerHeld());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::PointerPosition(), engine::Vector2{});
}

TEST(InputTest, KeyNames) {
    EXPECT_EQ(engine::KeyName(KeyCode::Return), "Return");
    EXPECT_EQ(engine::KeyName(KeyCode::Alpha0), "Alpha0");
    EXPECT_EQ(engine::KeyName(KeyCode::Z), "Z");
    EXPECT_EQ(engine::KeyName(KeyCode::F12), "F12");
    // Count is not a key, so it gets the fallback name.
    EXPECT_EQ(engine::KeyName(KeyCode::Count), "None");
}

} // namespace
