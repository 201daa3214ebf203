/*
 * Drives buttons with simulated taps and direct presses, and checks what gets called and how the
 * button is tinted. A click first calls the handler named in ClickHandler, looked up on a view
 * above the button, and then the OnClick listeners. The button's own flag, its enabled state and
 * canvas groups above it can each stop that. The later tests follow the tint from the selection
 * state to the target graphic, including in instantiated copies.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/assets/ViewTemplate.h"
#include "engine/input/UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Button;
using engine::CanvasGroup;
using engine::Rect;
using engine::SceneObject;

namespace {

// A component that owns a handler registry, so a button below it in the tree can reach its
// handlers by name.
class View : public engine::Component, public engine::IHandlerTarget {
public:
    engine::HandlerRegistry& Handlers() override { return _handlers; }

private:
    engine::HandlerRegistry _handlers;
};

class ButtonTest : public ::testing::Test {
protected:
    // The listener keeps the raw pointer, so the caller's counter must outlive any click on the
    // button.
    Button* MakeButton(const char* name, SceneObject* parent, Rect area, int* clicks) {
        auto* button = uitest::MakeBox(name, parent, area)->AddComponent<Button>();
        button->OnClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    uitest::UiTestScene Ui;
};

TEST_F(ButtonTest, TapClicksAndTemplateHandlerRunsFirst) {
    auto* view = Ui.Root->AddComponent<View>();
    std::vector<std::string> calls;
    view->Handlers().Register("OnClickBuy", [&](int arg) { calls.push_back("handler " + std::to_string(arg)); });
    auto* button = uitest::MakeBox("Buy", Ui.Root, Rect{0, 0, 100, 100})->AddComponent<Button>();
    // The name is resolved when the click happens, and 7 is the argument the handler receives.
    button->ClickHandler = {"OnClickBuy", 7, true};
    button->OnClick.AddListener([&] { calls.push_back("listener"); });
    Ui.Tap({50, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"handler 7", "listener"}));
}

TEST_F(ButtonTest, RemoveAllListenersLeavesNothingToCall) {
    int clicks = 0;
    Button* button = MakeButton("B", Ui.Root, Rect{0, 0, 100, 100}, &clicks);
    // Also removes the counting listener that MakeButton added, so the tap finds nothing to call
    // and the count stays 0.
    button->OnClick.RemoveAllListeners();
    Ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TransparentGroupThatBlocksStopsAClickOnTheButtonBelow) {
    int clicks = 0;
    MakeButton("Button", Ui.Root, Rect{0, 0, 100, 100}, &clicks);
    // A full-screen lock above the button, fully transparent.
    auto* lock = uitest::MakeBox("Lock", Ui.Root, Rect{0, 0, 1000, 800});
    auto* group = lock->AddComponent<CanvasGroup>();
    // Alpha 0 hides the lock but does not let pointers through. Blocking is governed by
    // SetBlocksRaycasts alone, so the same tap reaches the button once that is off.
    group->SetAlpha(0);
    Ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    group->SetBlocksRaycasts(false);
    Ui.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NonInteractableGroupStopsClicksButNotRays) {
    int below = 0;
    int inside = 0;
    MakeButton("Below", Ui.Root, Rect{0, 0, 100, 100}, &below);
    // Created after "Below" under the same root, so its contents lie on top and take the hit
    // first.
    auto* panel = uitest::MakeNode("Panel", Ui.Root, Rect{0, 0, 100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Button* button = MakeButton("Inside", panel, Rect{0, 0, 100, 100}, &inside);
    Ui.Tap({50, 50});
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(below, 0) << "the disabled button still hides the one below";
    // The ray still ends at the disabled button. Were it skipped, the tap would fall through and
    // click the button underneath.
    EXPECT_EQ(Ui.TopHit({50, 50}), button->Owner());
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Disabled);
    group->SetInteractable(true);
    Ui.Tap({50, 50});
    EXPECT_EQ(inside, 1);
}

TEST_F(ButtonTest, OwnInteractableFlagAndDisabledComponentStopClicks) {
    int clicks = 0;
    Button* button = MakeButton("B", Ui.Root, Rect{0, 0, 100, 100}, &clicks);
    button->SetInteractable(false);
    Ui.Tap({50, 50});
    // Press needs no pointer, yet it obeys the interactable flag too. The zero below therefore
    // covers both the tap and this call.
    button->Press();
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    // The interactable flag is on again here, so the disabled component alone has to stop the tap.
    button->SetEnabled(false);
    Ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressStateFollowsThePointer) {
    int clicks = 0;
    Button* button = MakeButton("B", Ui.Root, Rect{0, 0, 100, 100}, &clicks);
    Ui.Down({50, 50});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Pressed);
    // Selection moves to the button on pointer down, before the click, which comes with the
    // release.
    EXPECT_EQ(Ui.Events.CurrentSelected(), button->Owner());
    Ui.Up({50, 50});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HandlerThatDestroysTheButtonEndsTheClick) {
    auto* view = Ui.Root->AddComponent<View>();
    int clicks = 0;
    Button* button = MakeButton("Close", Ui.Root, Rect{0, 0, 100, 100}, &clicks);
    // Destroys the button in the middle of its own click. Since the template handler runs before
    // OnClick, the click has to stop there without touching the button again; going on to the
    // listeners would make the count 1.
    view->Handlers().Register("OnClickClose", [button] { engine::DestroyImmediate(button->Owner()); });
    button->ClickHandler.Name = "OnClickClose";
    Ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Ui.TopHit({50, 50}), nullptr);
}

TEST_F(ButtonTest, CopiesGetTheirOwnListenersAndKeepTheHandler) {
    auto* view = Ui.Root->AddComponent<View>();
    int handled = 0;
    view->Handlers().Register("OnClickItem", [&](int arg) { handled += arg; });
    int clicks = 0;
    Button* original = MakeButton("Item", Ui.Root, Rect{0, 0, 100, 100}, &clicks);
    original->ClickHandler = {"OnClickItem", 5, true};
    original->SetInteractable(false);
    // The copy takes over the handler name, its argument and the interactable flag, but no
    // listeners, because those are callbacks bound to whoever added them to the original.
    SceneObject* copy = SceneObject::Instantiate(*original->Owner(), Ui.Root);
    auto* button = copy->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->OnClick.ListenerCount(), 0);
    button->SetInteractable(true);
    button->Press();
    // The copy sits under the same root, so the name leads to the same view and adds 5 once, while
    // the original's click counter stays at 0.
    EXPECT_EQ(handled, 5);
    EXPECT_EQ(clicks, 0);
}

// The label names the step in a failure message, since the reported line is the one in this
// helper.
void ExpectColor(const engine::Color& actual, const engine::Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// The button's own image is drawn times the tint of each state it passes through, the disabled one whether the
// button or a canvas group above stops it; the image's own colour is never changed.
TEST_F(ButtonTest, ItsImageTakesTheTintOfEachState) {
    auto* panel = uitest::MakeNode("Panel", Ui.Root, Rect{0, 0, 1000, 800});
    auto* group = panel->AddComponent<CanvasGroup>();
    int clicks = 0;
    Button* button = MakeButton("Buy", panel, Rect{0, 0, 100, 100}, &clicks);
    auto* image = button->Owner()->GetComponent<engine::Image>();
    // Unequal red, green and blue make a tint that replaces the colour, or mixes up channels, show
    // in the comparison.
    const engine::Color own(0.5f, 1.0f, 0.25f, 1.0f);
    image->SetColor(own);
    const Button::ColorBlock colors = button->Colors();
    // The expected result is a product per channel, alpha included: a tint red of 0.8 would give
    // 0.5 * 0.8 = 0.4.
    const auto times = [&](const engine::Color& tint) {
        return engine::Color(own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a);
    };
    ExpectColor(image->DrawColor(), own, "normal");

    button->SetInteractable(false);
    ExpectColor(image->DrawColor(), times(colors.DisabledColor), "not interactable");
    // The image's own alpha is 1, so this shows that the disabled tint really fades it and the
    // comparison before did not pass on a plain white tint.
    EXPECT_LT(image->DrawColor().a, 1.0f);
    button->SetInteractable(true);
    ExpectColor(image->DrawColor(), own, "interactable again");

    Ui.Down({50, 50});
    ExpectColor(image->DrawColor(), times(colors.PressedColor), "pressed");
    Ui.Up({50, 50});
    EXPECT_EQ(clicks, 1);
    // The button stays selected after the release, so its tint is the selected one and not the
    // normal one.
    ExpectColor(image->DrawColor(), times(colors.SelectedColor), "selected after the click");

    group->SetInteractable(false);
    ExpectColor(image->DrawColor(), times(colors.DisabledColor), "group not interactable");
    group->SetInteractable(true);
    // Being disabled by the group does not drop the selection, so the button returns to the
    // selected tint.
    ExpectColor(image->DrawColor(), times(colors.SelectedColor), "group interactable again");

    // Without the transition nothing is tinted, in any state.
    button->SetTransition(Button::Transition::None);
    button->SetInteractable(false);
    ExpectColor(image->DrawColor(), own, "no transition");
    ExpectColor(image->GetColor(), own, "own colour");
}

// A template's colours and target: the tint goes to the named graphic only, and a copy of the view tints its
// own copy of that graphic.
TEST_F(ButtonTest, TheTemplatesDisabledTintGoesToItsTargetAlsoInACopy) {
    auto loaded = engine::ViewTemplate::Parse(R"({"name": "Slot", "components": {"RectTransform": {},
        "Image": {"color": "#336699"},
        "Button": {"interactable": false, "disabledColor": "#80808040", "targetGraphic": "Icon"}},
        "children": [{"name": "Icon", "components": {"RectTransform": {}, "Image": {}}}]})",
                                              "Slot", "slot.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    SceneObject* slot = loaded.Value()->Instantiate(Ui.Root);
    // Copied while the button is still disabled, so the copy has to show the disabled tint on its
    // own icon without a further state change.
    SceneObject* copy = SceneObject::Instantiate(*slot, Ui.Root);
    const engine::Color disabled = engine::Color::FromBytes(0x80, 0x80, 0x80, 0x40);
    for (SceneObject* view : {slot, copy}) {
        auto* button = view->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        // The target is given by name in the template. In the copy it must point to the copy's
        // icon, not to the one it was copied from.
        EXPECT_EQ(button->TargetGraphic(), view->Find("Icon")->GetComponent<engine::Image>());
        ExpectColor(view->Find("Icon")->GetComponent<engine::Image>()->StateTint(), disabled, "the target");
        // The slot's background image belongs to the button's own node, but naming another target
        // leaves it untinted.
        ExpectColor(view->GetComponent<engine::Image>()->StateTint(), engine::Color::White(), "not the target");
        button->SetInteractable(true);
        ExpectColor(view->Find("Icon")->GetComponent<engine::Image>()->StateTint(), engine::Color::White(),
                    "interactable");
    }
    // The original's target was not tinted by the copy.
    slot->GetComponent<Button>()->SetInteractable(false);
    // Both buttons were made interactable in the loop, so disabling the original again must leave
    // the copy's icon white.
    ExpectColor(copy->Find("Icon")->GetComponent<engine::Image>()->StateTint(), engine::Color::White(), "copy");
}

} // namespace
