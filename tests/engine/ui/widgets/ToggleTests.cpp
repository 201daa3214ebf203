/*
 * Checks single Toggles and how a ToggleGroup keeps them exclusive through taps, calls from code,
 * joining, leaving and copying. MakeToggle() places a 100 wide toggle at a given x, optionally in
 * a group, and logs its reports in Changes as its name with + or -. Tests then compare the states
 * of several toggles at once through States(), and in places the order of the log, since a group
 * switches the old toggle off before the new one reports.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/input/UiTestScene.h"
#include "engine/ui/widgets/ToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Rect;
using engine::SceneObject;
using engine::Toggle;
using engine::ToggleGroup;

namespace {

class ToggleTest : public ::testing::Test {
protected:
    Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group = nullptr, bool on = false) {
        auto* node = uitest::MakeBox(name, Ui.Root, Rect{x, 0, 100, 100});
        auto* toggle = node->AddComponent<Toggle>();
        // The state is set before joining, so that a toggle can enter its group already on. The
        // listener is added last, which keeps this set-up out of the log for the toggle itself.
        toggle->SetIsOnWithoutNotify(on);
        toggle->SetGroup(group);
        // The name is captured by value because the listener outlives the parameter it came from.
        toggle->OnValueChanged.AddListener([this, name](bool v) { Changes.push_back(name + (v ? "+" : "-")); });
        return toggle;
    }
    std::vector<bool> States(const std::vector<Toggle*>& toggles) {
        std::vector<bool> s;
        for (Toggle* t : toggles) {
            s.push_back(t->IsOn());
        }
        return s;
    }
    std::vector<std::string> Changes;
    uitest::UiTestScene Ui;
};

TEST_F(ToggleTest, ClickFlipsAndReportsOnlyChanges) {
    Toggle* t = MakeToggle("T", 0);
    Ui.Tap({50, 50});
    EXPECT_TRUE(t->IsOn());
    Ui.Tap({50, 50});
    EXPECT_FALSE(t->IsOn());
    // Already off after the second tap, so this adds no entry; the silent call below does change
    // the state but is not reported either.
    t->SetIsOn(false);
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(Changes, (std::vector<std::string>{"T+", "T-"}));
}

TEST_F(ToggleTest, CheckMarkShowsExactlyWhileOn) {
    Toggle* t = MakeToggle("T", 0);
    auto* mark = uitest::MakeBox("Check", t->Owner(), Rect{0, 0, 10, 10})->GetComponent<engine::Image>();
    // The mark takes on the toggle's state as soon as it is attached, without waiting for a change
    // or a frame.
    t->SetCheckMark(mark);
    EXPECT_FALSE(mark->Enabled());
    t->SetIsOn(true);
    EXPECT_TRUE(mark->Enabled());
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    auto* group = Ui.Root->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, group, true);
    Toggle* b = MakeToggle("B", 200, group);
    Toggle* c = MakeToggle("C", 400, group);
    // B covers x 200 to 300. This tap switches A off first, which gives "A-" and then "B+"; the
    // second tap on B changes nothing and logs nothing.
    Ui.Tap({250, 50});
    EXPECT_EQ(States({a, b, c}), (std::vector<bool>{false, true, false}));
    Ui.Tap({250, 50}); // the one that is on cannot be switched off by itself
    EXPECT_EQ(States({a, b, c}), (std::vector<bool>{false, true, false}));
    c->SetIsOn(true);
    EXPECT_EQ(States({a, b, c}), (std::vector<bool>{false, false, true}));
    // The others are switched off (and report it) before the new one reports.
    EXPECT_EQ(Changes, (std::vector<std::string>{"A-", "B+", "B-", "C+"}));
    EXPECT_EQ(group->GetFirstActiveToggle(), c);
}

TEST_F(ToggleTest, GroupThatAllowsSwitchOffCanBeEmpty) {
    auto* group = Ui.Root->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(true);
    Toggle* a = MakeToggle("A", 0, group, true);
    Toggle* b = MakeToggle("B", 200, group);
    Ui.Tap({50, 50});
    EXPECT_EQ(States({a, b}), (std::vector<bool>{false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // Allowing an empty group does not allow two at once: switching A on afterwards still turns B
    // off.
    b->SetIsOn(true);
    a->SetIsOn(true);
    EXPECT_EQ(States({a, b}), (std::vector<bool>{true, false}));
    group->SetAllTogglesOff(false);
    EXPECT_EQ(States({a, b}), (std::vector<bool>{false, false}));
}

TEST_F(ToggleTest, StartingGroupSwitchesTheFirstOnWhenNoneIs) {
    auto* holder = SceneObject::Create("Holder", Ui.Root);
    // Keeps the group from starting until both toggles have joined. The toggles hang under the
    // root, not under the holder, so only the group is inactive. Once it starts with none on, it
    // picks the first that joined.
    holder->SetActive(false);
    auto* group = holder->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, group);
    Toggle* b = MakeToggle("B", 200, group);
    holder->SetActive(true);
    Ui.Frame();
    EXPECT_EQ(States({a, b}), (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, TwoOnWhenJoiningLeaveOnlyTheLastJoinedOn) {
    auto* group = Ui.Root->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, group, true);
    Toggle* b = MakeToggle("B", 200, group, true); // joins on, so the earlier one goes off
    EXPECT_EQ(States({a, b}), (std::vector<bool>{false, true}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));
}

TEST_F(ToggleTest, InactiveToggleLeavesItsGroup) {
    auto* group = Ui.Root->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, group, true);
    Toggle* b = MakeToggle("B", 200, group);
    // Deactivating the node takes A out of the group's list but leaves its state alone, so
    // switching B on has no hold over it.
    a->Owner()->SetActive(false);
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{b}));
    b->SetIsOn(true);
    EXPECT_TRUE(a->IsOn()) << "a toggle outside the group is not switched off";
}

TEST_F(ToggleTest, TemplateHandlerGetsTheConstantOrTheState) {
    struct View : engine::Component, engine::IHandlerTarget {
        engine::HandlerRegistry& Handlers() override { return Registry; }
        engine::HandlerRegistry Registry;
    };
    auto* view = Ui.Root->AddComponent<View>();
    std::vector<int> args;
    view->Registry.Register("OnTab", [&](int v) { args.push_back(v); });
    Toggle* plain = MakeToggle("Plain", 0);
    // With only a name set, the handler receives the state as a number: 1 for the first tap, 0 for
    // the second.
    plain->ChangeHandler.Name = "OnTab";
    Toggle* tab = MakeToggle("Tab", 200);
    // With the flag set, the handler receives the constant 4 in place of the state, so one handler
    // can tell several tabs apart.
    tab->ChangeHandler = {"OnTab", 4, true};
    Ui.Tap({50, 50});
    Ui.Tap({50, 50});
    Ui.Tap({250, 50});
    EXPECT_EQ(args, (std::vector<int>{1, 0, 4}));
}

TEST_F(ToggleTest, InstantiatedTabsJoinTheCopiedGroup) {
    auto* tabs = uitest::MakeNode("Tabs", Ui.Root, Rect{0, 0, 600, 100});
    auto* group = tabs->AddComponent<ToggleGroup>();
    for (int i = 0; i < 2; ++i) {
        auto* node = uitest::MakeBox("Tab" + std::to_string(i), tabs, Rect{200.0f * i, 0, 100, 100});
        auto* toggle = node->AddComponent<Toggle>();
        // Only the first tab starts on; it is set before joining so the group finds it that way.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
    }
    SceneObject* copy = SceneObject::Instantiate(*tabs, Ui.Root);
    auto* copyGroup = copy->GetComponent<ToggleGroup>();
    auto* copy0 = copy->Find("Tab0")->GetComponent<Toggle>();
    auto* copy1 = copy->Find("Tab1")->GetComponent<Toggle>();
    // The reference must lead to the group inside the copy. If it still led to the original,
    // switching the copied tab on would turn off the original's first tab.
    EXPECT_EQ(copy1->Group(), copyGroup);
    copy1->SetIsOn(true);
    EXPECT_FALSE(copy0->IsOn());
    EXPECT_TRUE(tabs->Find("Tab0")->GetComponent<Toggle>()->IsOn()) << "the original group is untouched";
    // Two and not four: the copied tabs have not joined the original group as well.
    EXPECT_EQ(group->Toggles().size(), 2u);
}

} // namespace
