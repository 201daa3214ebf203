/*
 * Checks how canvas groups on a node and its ancestors combine into the alpha, interaction and ray
 * blocking that hold for that node. A table drives the same three-level chain through many
 * combinations, with the expected result written beside each. The remaining tests cover what the
 * table cannot express: clamping, a sorting canvas between the groups, and several groups on one
 * node. The effective values are asked for straight after the setters, with no frame run in
 * between.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::CanvasGroup;
using engine::SceneObject;

namespace {

// Describes one group as plain data, so a table row can hold three of them. The defaults are the
// neutral values: full alpha, interactive, blocking rays.
struct GroupSetup {
    // False means that the node gets no group component at all, which is a different case from a
    // group that is present but disabled.
    bool Present = false;
    float Alpha = 1;
    bool Interactable = true;
    bool Blocks = true;
    bool IgnoreParents = false;
    bool Enabled = true;
};

// One row: the three groups from the root down, then the values expected at the leaf.
struct GroupCase {
    const char* Name;
    GroupSetup Top, Middle, Leaf; // groups on a three-level chain; the leaf is asked
    float Alpha;
    bool Interactable;
    bool Blocks;
};

constexpr GroupSetup None{};
// Fills the fields by position, so the parameters must keep the order of the GroupSetup members
// after Present.
constexpr GroupSetup Group(float alpha, bool interactable = true, bool blocks = true, bool ignoreParents = false,
                          bool enabled = true) {
    return {true, alpha, interactable, blocks, ignoreParents, enabled};
}

const GroupCase GroupCases[] = {
    {"no groups", None, None, None, 1, true, true},
    {"one group above", Group(0.5f), None, None, 0.5f, true, true},
    {"alphas multiply", Group(0.5f), Group(0.5f), Group(0.8f), 0.2f, true, true},
    {"any group stops interaction", Group(1, false), None, Group(1), 1, false, true},
    {"any group stops rays", Group(1), Group(1, true, false), None, 1, true, false},
    {"transparent group still blocks rays", Group(0), None, None, 0, true, true},
    {"ignore parents cuts the chain", Group(0.5f, false, false), Group(0.5f, true, true, true), None, 0.5f, true, true},
    {"ignore parents on the leaf itself", Group(0.1f, false, false), None, Group(1, true, true, true), 1, true, true},
    {"groups below an ignoring one still count", Group(0.5f), Group(0.5f, true, true, true), Group(0.5f, false), 0.25f,
     false, true},
    {"disabled group is skipped", Group(0.5f, false, false, false, false), None, None, 1, true, true},
};

class CanvasGroupTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// Turns a setup into a real component, or leaves the node bare when the setup is not present.
void Apply(SceneObject* node, const GroupSetup& setup) {
    if (!setup.Present) {
        return;
    }
    auto* g = node->AddComponent<CanvasGroup>();
    g->SetAlpha(setup.Alpha);
    g->SetInteractable(setup.Interactable);
    g->SetBlocksRaycasts(setup.Blocks);
    g->SetIgnoreParentGroups(setup.IgnoreParents);
    g->SetEnabled(setup.Enabled);
}

TEST_F(CanvasGroupTest, EffectiveValuesThroughNesting) {
    for (const GroupCase& c : GroupCases) {
        // Names the table row in any failure of this round.
        SCOPED_TRACE(c.Name);
        SceneObject* top = SceneObject::Create("Top");
        SceneObject* middle = SceneObject::Create("Middle", top);
        SceneObject* leaf = SceneObject::Create("Leaf", middle);
        Apply(top, c.Top);
        Apply(middle, c.Middle);
        Apply(leaf, c.Leaf);
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf), c.Alpha, 1e-6f);
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(leaf), c.Interactable);
        EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(leaf), c.Blocks);
        // Each row builds its own chain, so the old one is removed before the next begins.
        engine::DestroyImmediate(top);
    }
}

// The group stands alone here, without a node, since clamping to 0..1 happens in the setter.
TEST_F(CanvasGroupTest, AlphaIsClamped) {
    CanvasGroup g;
    g.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(g.Alpha(), 1);
    g.SetAlpha(-1);
    EXPECT_FLOAT_EQ(g.Alpha(), 0);
}

// A canvas that overrides sorting ends the upward search for ray blocking only. The popup's button
// therefore catches rays again although the group above refuses them, yet it stays half
// transparent and not interactive.
TEST_F(CanvasGroupTest, RaysInsideSortingCanvasIgnoreGroupsAboveItButAlphaDoesNot) {
    SceneObject* top = SceneObject::Create("Top");
    auto* group = top->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    SceneObject* popup = SceneObject::Create("Popup", top);
    auto* canvas = popup->AddComponent<engine::Canvas>();
    SceneObject* button = SceneObject::Create("Button", popup);

    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(button)); // a plain nested canvas is no barrier
    canvas->SetOverrideSorting(true);
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(button));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button), 0.5f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(button));
}

// Groups share their nodes with other components, in any order, and a node may hold more than one.
TEST_F(CanvasGroupTest, GroupsAmongOtherComponentsAllCount) {
    // The two groups are separated by a canvas and preceded by other components, so a search that
    // stops at the first component, or at the first group, gives a wrong result.
    SceneObject* top = SceneObject::Create("Top");
    top->AddComponent<engine::RectTransform>();
    top->AddComponent<engine::Image>();
    auto* first = top->AddComponent<CanvasGroup>();
    first->SetAlpha(0.5f);
    top->AddComponent<engine::Canvas>();
    auto* second = top->AddComponent<CanvasGroup>();
    second->SetAlpha(0.5f);
    second->SetInteractable(false);
    SceneObject* leaf = SceneObject::Create("Leaf", top);
    leaf->AddComponent<engine::Image>();

    // Both groups on the one node multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
    // Disabling the second group removes its alpha and its interaction flag together, leaving just
    // the 0.5 of the first.
    second->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    engine::DestroyImmediate(first);
    // The only group left is the disabled one, so the node counts as having none.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 1);
    engine::DestroyImmediate(top);
}

} // namespace
