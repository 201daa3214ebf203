/*
 * Checks that an event trigger forwards pointer events to handlers named in its entries, found on
 * a component above it, and that it leaves dragging to a scroll view further up.
 */
#include "engine/ui/widgets/EventTrigger.h"

#include "engine/input/UiTestScene.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::EventTrigger;
using engine::Rect;

namespace {

// Exposes its registry publicly, so a test can register handlers on it directly.
class Hand : public engine::Component, public engine::IHandlerTarget {
public:
    engine::HandlerRegistry& Handlers() override { return Registry; }
    engine::HandlerRegistry Registry;
};

TEST(EventTriggerTest, PressAndReleaseCallTheirHandlers) {
    // Declared before the scene, so it outlives the handlers that hold a reference to it.
    std::vector<std::string> calls;
    uitest::UiTestScene ui;
    auto* hand = ui.Root->AddComponent<Hand>();
    hand->Registry.Register("BtnDown", [&](int a) { calls.push_back("down" + std::to_string(a)); });
    hand->Registry.Register("BtnUp", [&] { calls.push_back("up"); });
    auto* trigger = uitest::MakeBox("Lower", ui.Root, Rect{0, 0, 100, 100})->AddComponent<EventTrigger>();
    // Each entry pairs an event type with a handler name and argument; the 2 arrives as "down2",
    // while the release handler takes no argument.
    trigger->Entries = {{EventTrigger::EventType::PointerDown, {"BtnDown", 2, true}},
                        {EventTrigger::EventType::PointerUp, {"BtnUp", 0, false}}};
    ui.Down({50, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"down2"}));
    ui.Move({400, 400}); // released off the button: still its release
    ui.Up({400, 400});
    EXPECT_EQ(calls, (std::vector<std::string>{"down2", "up"}));
}

TEST(EventTriggerTest, DoesNotTakeDragsFromAScrollViewAbove) {
    uitest::UiTestScene ui;
    auto* view = uitest::MakeBox("View", ui.Root, Rect{0, 0, 400, 400});
    view->AddComponent<engine::ScrollRect>();
    auto* row = uitest::MakeBox("Row", view, Rect{0, 0, 400, 100});
    row->AddComponent<EventTrigger>();
    ui.Down({50, 50});
    // The press starts on the row, which lies inside the view. If the trigger claimed drags, the
    // row would be the drag target and the list could not be scrolled by its rows.
    EXPECT_EQ(ui.Events.PointerData(0)->PointerDrag.Get(), view);
    ui.Up({50, 50});
}

} // namespace
