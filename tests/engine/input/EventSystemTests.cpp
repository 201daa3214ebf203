/*
 * Feeds synthetic pointer, wheel, key and text input to an event system and checks which handlers
 * run and in what order. Small recording components append entries such as "Card.down" to a trace
 * owned by the running fixture; a test builds boxes, feeds input and compares the whole trace.
 * Pointer and key calls on Ui.Events queue input that the next Ui.Frame() delivers, while the
 * trace can be read straight after Ui.Down, Ui.Move, Ui.Up and Ui.Tap. The later tests read the
 * pointer, key and text state kept per frame.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/EventHandlers.h"
#include "engine/input/UiTestScene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::BaseEventData;
using engine::KeyCode;
using engine::KeyModifiers;
using engine::PointerEventData;
using engine::Rect;
using engine::SceneObject;
using engine::Vector2;
using Trace = std::vector<std::string>;

namespace {

Trace* trace = nullptr;

void Note(const engine::Component& c, const char* what) {
    if (trace) {
        trace->push_back(c.Owner()->Name() + "." + what);
    }
}

// Takes presses and clicks; hovering is recorded too.
class Clickable : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
};

// Takes drags only.
class Draggable : public engine::Component,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Note(*this, "init"); }
    // Copies both positions, because the event data goes on changing with the pointer after this
    // call.
    void OnBeginDrag(PointerEventData& e) override {
        Note(*this, "begin");
        BeginPress = e.PressPosition;
        BeginPosition = e.Position;
    }
    void OnDrag(PointerEventData& e) override {
        Note(*this, "drag");
        Deltas.push_back(e.Delta);
    }
    void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
    Vector2 BeginPress, BeginPosition;
    std::vector<Vector2> Deltas;
};

class Scrollable : public engine::Component, public engine::IScrollHandler {
public:
    void OnScroll(PointerEventData& e) override {
        Note(*this, "scroll");
        Delta = e.ScrollDelta;
    }
    Vector2 Delta;
};

// Select and deselect go into the trace, but updates are merely counted: they come with every
// frame and would clutter traces that are compared exactly.
class Selectee : public engine::Component,
                 public engine::ISelectHandler,
                 public engine::IDeselectHandler,
                 public engine::IUpdateSelectedHandler {
public:
    void OnSelect(BaseEventData&) override { Note(*this, "select"); }
    void OnDeselect(BaseEventData&) override { Note(*this, "deselect"); }
    void OnUpdateSelected(BaseEventData&) override { ++Updates; }
    int Updates = 0;
};

class Thrower : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { trace = &Trace_; }
    // Trace_ is declared after Ui and so is destroyed before it. Clearing the global pointer here,
    // before either goes, means that a handler called while the scene is taken down finds null and
    // not a dead vector.
    void TearDown() override { trace = nullptr; }
    // Hands over the entries so far and leaves the trace empty, so a test with several stages can
    // compare them one by one.
    Trace Take() { return std::exchange(Trace_, {}); }

    uitest::UiTestScene Ui;
    Trace Trace_;
};

// ---- order of one press ---------------------------------------------------------------------------

struct PressCase {
    const char* Name;
    std::vector<Vector2> Path; // press at the first point, move through the others, release at the last
    Trace Expected;
};

class PressOrderTest : public EventSystemTest, public ::testing::WithParamInterface<PressCase> {};

// Queues the whole gesture and runs one frame at the end, so the order within a single frame is
// tested. A path of one point skips the move loop and is a tap.
TEST_P(PressOrderTest, DeliversInOrder) {
    // A card that is pressed and dragged, like a hand card: it handles both kinds.
    auto* card = uitest::MakeBox("Card", Ui.Root, Rect{100, 100, 200, 200});
    card->AddComponent<Clickable>();
    card->AddComponent<Draggable>();
    const auto& path = GetParam().Path;
    Ui.Events.PointerDown(path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        Ui.Events.PointerMove(path[i]);
    }
    Ui.Events.PointerUp(path.back());
    Ui.Frame();
    EXPECT_EQ(Take(), GetParam().Expected);
}

// The distance from the press decides between click and drag: (155, 155) is about 7.1 pixels away
// and still ends in a click, while exactly 10 pixels start a drag. The move that begins a drag
// also delivers a drag step, so two moves give begin, drag, drag. A drag ends with up and end but
// no click. In DragOffTheCard, (250, 150) is still on the card, which spans 100 to 300; (500, 500)
// is off it, so exit comes before that drag step and none follows the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressOrderTest,
    ::testing::Values(
        PressCase{"Tap", {{150, 150}}, {"Card.enter", "Card.down", "Card.init", "Card.up", "Card.click", "Card.exit"}},
        PressCase{"MoveWithinThreshold",
                  {{150, 150}, {155, 155}, {152, 150}},
                  {"Card.enter", "Card.down", "Card.init", "Card.up", "Card.click", "Card.exit"}},
        PressCase{"Drag",
                  {{150, 150}, {170, 150}, {190, 150}},
                  {"Card.enter", "Card.down", "Card.init", "Card.begin", "Card.drag", "Card.drag", "Card.up",
                   "Card.end", "Card.exit"}},
        PressCase{"DragOffTheCard",
                  {{150, 150}, {250, 150}, {500, 500}},
                  {"Card.enter", "Card.down", "Card.init", "Card.begin", "Card.drag", "Card.exit", "Card.drag",
                   "Card.up", "Card.end"}},
        PressCase{
            "ReleaseAtThresholdExactly",
            {{150, 150}, {160, 150}},
            {"Card.enter", "Card.down", "Card.init", "Card.begin", "Card.drag", "Card.up", "Card.end", "Card.exit"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The first move starts the drag, and its delta covers the full way from the press, 165 - 150 =
// 15, so no distance is lost to the threshold. The second move gives 140 - 150 = -10 on y.
TEST_F(EventSystemTest, DragDataCarriesPressPositionAndDeltas) {
    auto* card = uitest::MakeBox("Card", Ui.Root, Rect{100, 100, 200, 200});
    auto* drag = card->AddComponent<Draggable>();
    Ui.Down({150, 150});
    Ui.Move({165, 150});
    Ui.Move({165, 140});
    const auto* data = Ui.Events.PointerData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Dragging);
    EXPECT_EQ(data->PointerDrag.Get(), card);
    EXPECT_EQ(data->PressPosition, (Vector2{150, 150}));
    EXPECT_EQ(data->PointerPressRaycast.GameObject.Get(), card);
    EXPECT_EQ(drag->BeginPress, (Vector2{150, 150}));
    EXPECT_EQ(drag->BeginPosition, (Vector2{165, 150}));
    EXPECT_EQ(drag->Deltas, (std::vector<Vector2>{{15, 0}, {0, -10}}));
    // The pointer taken before the release is read again after it: the data outlives the press,
    // with its drag fields cleared.
    Ui.Up({165, 140});
    EXPECT_FALSE(data->Dragging);
    EXPECT_EQ(data->PointerDrag.Get(), nullptr);
}

TEST_F(EventSystemTest, EachFrameHandlesOnlyItsInputButInFeedingOrder) {
    auto* card = uitest::MakeBox("Card", Ui.Root, Rect{100, 100, 200, 200});
    card->AddComponent<Clickable>();
    Ui.Events.PointerDown({150, 150});
    EXPECT_TRUE(Take().empty()) << "nothing is delivered before the input phase";
    Ui.Frame();
    EXPECT_EQ(Take(), (Trace{"Card.enter", "Card.down"}));
    Ui.Frame();
    EXPECT_TRUE(Take().empty());
    Ui.Up({150, 150});
    EXPECT_EQ(Take(), (Trace{"Card.up", "Card.click", "Card.exit"}));
}

// ---- press and click targets -------------------------------------------------------------------------

TEST_F(EventSystemTest, ReleaseOnAnotherObjectIsNoClick) {
    uitest::MakeBox("A", Ui.Root, Rect{0, 0, 100, 100})->AddComponent<Clickable>();
    uitest::MakeBox("B", Ui.Root, Rect{200, 0, 100, 100})->AddComponent<Clickable>();
    Ui.Down({50, 50});
    Ui.Up({250, 50});
    // The release first moves the hover from A to B, then the up goes to A, which took the press.
    // No click follows, because press and release hit different objects. B.exit comes from the
    // touch ending.
    EXPECT_EQ(Take(), (Trace{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));
}

// The move covers 450 pixels on each axis, far past the drag distance, but A has no drag handler,
// so the click survives. The release itself brings the pointer back, hence the second enter right
// before the up.
TEST_F(EventSystemTest, LeavingAndComingBackStillClicks) {
    uitest::MakeBox("A", Ui.Root, Rect{0, 0, 100, 100})->AddComponent<Clickable>();
    Ui.Down({50, 50});
    Ui.Move({500, 500});
    Ui.Up({60, 50});
    EXPECT_EQ(Take(), (Trace{"A.enter", "A.down", "A.exit", "A.enter", "A.up", "A.click", "A.exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
    auto* grand = uitest::MakeNode("Grand", Ui.Root, Rect{0, 0, 400, 400});
    grand->AddComponent<Clickable>();
    auto* parent = uitest::MakeNode("Parent", grand, Rect{0, 0, 400, 400});
    parent->AddComponent<Clickable>();
    uitest::MakeBox("Label", parent, Rect{10, 10, 50, 50}); // an image without handlers
    Ui.Tap({20, 20});
    // Down, up and click reach only the nearest handler; every handling ancestor hovers.
    EXPECT_EQ(Take(), (Trace{"Parent.enter", "Grand.enter", "Parent.down", "Parent.up", "Parent.click", "Parent.exit",
                             "Grand.exit"}));
}

// Child's image still takes the ray, but its disabled handler is passed over for hover, press and
// click alike, and Parent receives them instead.
TEST_F(EventSystemTest, DisabledHandlersAreSkippedWhileBubbling) {
    auto* parent = uitest::MakeNode("Parent", Ui.Root, Rect{0, 0, 400, 400});
    parent->AddComponent<Clickable>();
    auto* child = uitest::MakeBox("Child", parent, Rect{0, 0, 100, 100});
    child->AddComponent<Clickable>()->SetEnabled(false);
    Ui.Tap({50, 50});
    EXPECT_EQ(Take(), (Trace{"Parent.enter", "Parent.down", "Parent.up", "Parent.click", "Parent.exit"}));
}

TEST_F(EventSystemTest, DragTakenByAncestorCancelsThePressOfTheChild) {
    // A button inside a scroll view: the drag goes to the view, the button loses its press.
    auto* view = uitest::MakeBox("View", Ui.Root, Rect{0, 0, 500, 500});
    view->AddComponent<Draggable>();
    uitest::MakeBox("Button", view, Rect{100, 100, 100, 100})->AddComponent<Clickable>();
    Ui.Down({150, 150});
    Ui.Move({150, 180});
    Ui.Move({150, 190});
    // The release is 40 pixels away from the last move, so it adds a drag step of its own before
    // the end: the third View.drag below.
    Ui.Up({150, 150});
    // Button gets its up when View begins to drag, and no click although the release lies on it.
    // Its exit waits for the end of the touch, because the whole path stays inside the button.
    EXPECT_EQ(Take(), (Trace{"Button.enter", "Button.down", "View.init", "View.begin", "Button.up", "View.drag",
                             "View.drag", "View.drag", "View.end", "Button.exit"}));
}

TEST_F(EventSystemTest, PressOnNothingDeliversNothing) {
    uitest::MakeBox("A", Ui.Root, Rect{0, 0, 100, 100})->AddComponent<Clickable>();
    Ui.Tap({700, 700});
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Ui.Events.PointerReleasedThisFrame());
}

// ---- hovering -----------------------------------------------------------------------------------

TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonAncestor) {
    auto* parent = uitest::MakeNode("Parent", Ui.Root, Rect{0, 0, 400, 200});
    parent->AddComponent<Clickable>();
    uitest::MakeBox("A", parent, Rect{0, 0, 100, 100})->AddComponent<Clickable>();
    uitest::MakeBox("B", parent, Rect{200, 0, 100, 100})->AddComponent<Clickable>();
    const int mouse = engine::EventSystem::MousePointerId;
    Ui.Move({50, 50}, mouse);
    Ui.Move({250, 50}, mouse);
    Ui.Move({800, 50}, mouse);
    // Going from A to B leaves Parent hovered, as it holds both, so it gets neither exit nor
    // enter. Going to (800, 50) leaves B and Parent, the inner one first.
    EXPECT_EQ(Take(), (Trace{"A.enter", "Parent.enter", "A.exit", "B.enter", "B.exit", "Parent.exit"}));
}

TEST_F(EventSystemTest, MouseKeepsHoveringAfterReleaseButATouchLeaves) {
    uitest::MakeBox("A", Ui.Root, Rect{0, 0, 100, 100})->AddComponent<Clickable>();
    const int mouse = engine::EventSystem::MousePointerId;
    Ui.Tap({50, 50}, mouse);
    EXPECT_EQ(Take(), (Trace{"A.enter", "A.down", "A.up", "A.click"}));
    EXPECT_TRUE(Ui.Events.IsPointerOverUI(mouse));
    // The mouse is still on A when touch 3 arrives, yet A gets another enter: hovering is tracked
    // per pointer, and the exit belongs to the touch alone.
    Ui.Tap({50, 50}, 3);
    EXPECT_EQ(Take(), (Trace{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
    EXPECT_FALSE(Ui.Events.IsPointerOverUI(3));
}

// ---- scroll, selection ---------------------------------------------------------------------------

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandler) {
    auto* list = uitest::MakeNode("List", Ui.Root, Rect{0, 0, 400, 400});
    auto* scroll = list->AddComponent<Scrollable>();
    uitest::MakeBox("Row", list, Rect{0, 0, 400, 50})->AddComponent<Clickable>();
    // Row is hit but handles no scroll, so the event climbs to List. Row does handle enter, and
    // the trace has none: scrolling by itself does not start a hover.
    Ui.Events.Scroll({10, 10}, {0, 2});
    Ui.Frame();
    EXPECT_EQ(Take(), (Trace{"List.scroll"}));
    EXPECT_EQ(scroll->Delta, (Vector2{0, 2}));
}

TEST_F(EventSystemTest, PressElsewhereDeselectsAndSelectedObjectIsUpdatedEachFrame) {
    auto* field = uitest::MakeBox("Field", Ui.Root, Rect{0, 0, 100, 100});
    auto* selectee = field->AddComponent<Selectee>();
    uitest::MakeBox("Other", Ui.Root, Rect{200, 0, 100, 100});
    Ui.Events.SetSelected(field);
    // Read without a frame in between: SetSelected calls the select handler before it returns.
    EXPECT_EQ(Take(), (Trace{"Field.select"}));
    Ui.Frame();
    Ui.Frame();
    EXPECT_EQ(selectee->Updates, 2);
    Ui.Tap({50, 50}); // on the selected object: it stays selected
    EXPECT_EQ(Ui.Events.CurrentSelected(), field);
    Ui.Tap({250, 50});
    // One trace covers both taps. A single deselect shows that the tap on Field caused neither a
    // deselect nor a second select.
    EXPECT_EQ(Take(), (Trace{"Field.deselect"}));
    EXPECT_EQ(Ui.Events.CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto* box = uitest::MakeBox("Box", Ui.Root, Rect{0, 0, 100, 100});
    // Both components handle the press on the same object. Box.down in the trace shows that the
    // exception from this one does not keep the other from its turn.
    box->AddComponent<Thrower>();
    box->AddComponent<Clickable>();
    Ui.Tap({50, 50});
    EXPECT_TRUE(Ui.Log.HasError("PointerDown handler of 'Canvas/Box' failed: boom"));
    EXPECT_EQ(Take(), (Trace{"Box.enter", "Box.down", "Box.up", "Box.click", "Box.exit"}));
}

TEST_F(EventSystemTest, DestroyingTheTargetInsideAHandlerIsSafe) {
    class SelfDestroyer : public engine::Component, public engine::IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override { engine::DestroyImmediate(Owner()); }
    };
    auto* box = uitest::MakeBox("Box", Ui.Root, Rect{0, 0, 100, 100});
    box->AddComponent<SelfDestroyer>();
    // All three are queued before the frame, so the move and the release are handled after the box
    // is gone. The move is long enough to start a drag if a stale target were kept.
    Ui.Events.PointerDown({50, 50});
    Ui.Events.PointerMove({80, 80});
    Ui.Events.PointerUp({80, 80});
    Ui.Frame();
    EXPECT_FALSE(Ui.Events.PointerHeld());
    EXPECT_EQ(Ui.Events.PointerData(0)->PointerEnter.Get(), nullptr);
}

// ---- pointer and key state -------------------------------------------------------------------------

TEST_F(EventSystemTest, PointerStatePerFrame) {
    // The scene has no boxes, so these answers do not depend on a hit. The pressed and released
    // flags last one frame, while the held state stays until the release.
    Ui.Down({30, 40});
    EXPECT_TRUE(Ui.Events.PointerPressedThisFrame());
    EXPECT_TRUE(Ui.Events.PointerHeld());
    EXPECT_EQ(Ui.Events.PointerPosition(), (Vector2{30, 40}));
    Ui.Move({35, 45});
    EXPECT_FALSE(Ui.Events.PointerPressedThisFrame());
    EXPECT_TRUE(Ui.Events.PointerHeld());
    EXPECT_EQ(Ui.Events.PressedPointerCount(), 1);
    EXPECT_EQ(Ui.Events.PointerPosition(), (Vector2{35, 45}));
    Ui.Up({35, 45});
    EXPECT_TRUE(Ui.Events.PointerReleasedThisFrame());
    EXPECT_FALSE(Ui.Events.PointerHeld());
    Ui.Frame();
    EXPECT_FALSE(Ui.Events.PointerReleasedThisFrame());
}

TEST_F(EventSystemTest, WithoutMultiTouchASecondFingerIsIgnoredToItsEnd) {
    uitest::MakeBox("A", Ui.Root, Rect{0, 0, 100, 100})->AddComponent<Clickable>();
    uitest::MakeBox("B", Ui.Root, Rect{200, 0, 100, 100})->AddComponent<Clickable>();
    Ui.Events.SetMultiTouchEnabled(false);
    Ui.Down({50, 50}, 0);
    Ui.Down({250, 50}, 1);
    Ui.Up({50, 50}, 0);
    // Finger 0 is up by now, yet the move and release of finger 1 over B still deliver nothing: a
    // finger ignored at its press stays ignored until it lifts.
    Ui.Move({260, 50}, 1);
    Ui.Up({260, 50}, 1);
    EXPECT_EQ(Take(), (Trace{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
    Ui.Events.SetMultiTouchEnabled(true);
    Ui.Down({50, 50}, 0);
    Ui.Down({250, 50}, 1);
    EXPECT_EQ(Ui.Events.PressedPointerCount(), 2);
    EXPECT_EQ(Take(), (Trace{"A.enter", "A.down", "B.enter", "B.down"}));
}

TEST_F(EventSystemTest, KeysArePressedInOneFrameAndHeldUntilReleased) {
    Ui.Events.KeyDown(KeyCode::LeftControl);
    Ui.Events.KeyDown(KeyCode::UpArrow);
    Ui.Frame();
    EXPECT_TRUE(Ui.Events.GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Ui.Events.GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Ui.Events.AnyKeyDown());
    Ui.Events.KeyUp(KeyCode::UpArrow);
    Ui.Frame();
    EXPECT_FALSE(Ui.Events.GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Ui.Events.GetKeyUp(KeyCode::UpArrow));
    EXPECT_FALSE(Ui.Events.GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(Ui.Events.GetKey(KeyCode::LeftControl));
    Ui.Frame();
    EXPECT_FALSE(Ui.Events.GetKeyUp(KeyCode::UpArrow));
    // A held key repeating is still one press, but every repeat reaches the text editor.
    Ui.Events.KeyDown(KeyCode::Backspace);
    Ui.Frame();
    Ui.Events.KeyDown(KeyCode::Backspace, KeyModifiers::None, true);
    Ui.Events.KeyDown(KeyCode::Backspace, KeyModifiers::None, true);
    Ui.Frame();
    EXPECT_FALSE(Ui.Events.GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Ui.Events.GetKey(KeyCode::Backspace));
    // The list covers the latest frame: two repeats, without the press of the frame before.
    EXPECT_EQ(Ui.Events.KeyEvents().size(), 2u);
}

TEST_F(EventSystemTest, KeyAndTextEventsOfAFrameKeepTheirOrder) {
    Ui.Events.TextInput("가");
    Ui.Events.KeyDown(KeyCode::Backspace);
    Ui.Events.Composition("ㄴ");
    Ui.Frame();
    const auto& events = Ui.Events.KeyEvents();
    // Three calls give two events: the composition is kept as a state of its own. Text and keys
    // share one list so that an editor can apply them in the order typed.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Text, "가");
    EXPECT_EQ(events[1].Key, KeyCode::Backspace);
    EXPECT_EQ(Ui.Events.CompositionString(), "ㄴ");
    Ui.Events.TextInput("나");
    Ui.Frame();
    EXPECT_EQ(Ui.Events.CompositionString(), "") << "committed text ends the composition";
    ASSERT_EQ(Ui.Events.KeyEvents().size(), 1u);
}

TEST_F(EventSystemTest, CurrentIsTheLatestLivingSystem) {
    EXPECT_EQ(engine::EventSystem::Current(), &Ui.Events);
    {
        // Becomes current when it is made, and its end must hand the place back to the earlier
        // system, which is still alive.
        engine::EventSystem inner;
        EXPECT_EQ(engine::EventSystem::Current(), &inner);
    }
    EXPECT_EQ(engine::EventSystem::Current(), &Ui.Events);
}

} // namespace
