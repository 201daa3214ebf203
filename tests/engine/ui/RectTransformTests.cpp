/*
 * Checks how anchors, pivot, position and size turn into local and world rectangles, and how these
 * follow changes higher up the hierarchy. Most expectations can be worked out by hand from one
 * parent, 200 x 100 and centred on the world origin, so that parent space and world space coincide
 * until a test moves it. Other tests go the opposite way, from world points back into a node, and
 * compare the packed hit area with the node's own answer.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using uitest::ExpectRectNear;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen is reached through static calls and not through the fixture, so it is reset
        // before each test builds its nodes.
        engine::Screen::Reset();
        // Parent 200 x 100, pivot at its centre, at the world origin.
        Parent = uitest::MakeBox("Parent", nullptr, {200, 100});
    }
    testsupport::LogCapture Log;
    engine::Engine Eng;
    RectTransform* Parent = nullptr;
};

// LocalRect is measured from the child's pivot, WorldRect from the world origin. The two are equal
// when the pivot lands on the origin, as in the inset case.
struct PlacementCase {
    const char* Name;
    Vector2 AnchorMin, AnchorMax, Pivot, Position, Size;
    Rect LocalRect;
    Rect WorldRect;
};

// Size is added to the span between the anchors, and Position moves the pivot away from its anchor
// point. For "stretched across, pivot at top" the width is 200 - 40 = 160 and the height 0 + 30.
// The pivot sits at (0, 10), so the rectangle runs from x -80 and from y 10 - 30 = -20.
const PlacementCase PlacementCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {-25, -20, 50, 40}, {-15, 0, 50, 40}},
    {"stretched with inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -10},
     {-90, -45, 180, 90},
     {-90, -45, 180, 90}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 20}, {0, -20, 30, 20}, {-95, 25, 30, 20}},
    {"stretched across, pivot at top",
     {0, 0.5f},
     {1, 0.5f},
     {0.5f, 1},
     {0, 10},
     {-40, 30},
     {-80, -30, 160, 30},
     {-80, -20, 160, 30}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {40, 20}, {-40, 0, 40, 20}, {50, -40, 40, 20}},
    {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {10, 5}, {-20, -10}, {0, 0, 180, 90}, {-90, -45, 180, 90}},
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndWorldRect) {
    for (const PlacementCase& c : PlacementCases) {
        SCOPED_TRACE(c.Name);
        auto* child = uitest::AddRect(SceneObject::Create("Child", Parent->Owner()), c.AnchorMin, c.AnchorMax, c.Pivot,
                                      c.Position, c.Size);
        ExpectRectNear(child->GetRect(), c.LocalRect);
        ExpectRectNear(child->WorldRect(), c.WorldRect);
        engine::DestroyImmediate(child->Owner());
    }
}

// For a turned node the world rectangle is the upright box around its corners, while the corners
// themselves keep the node's own order.
TEST_F(RectTransformTest, WorldCornersFollowParentRotationAndScale) {
    Parent->SetAnchoredPosition({100, 50});
    Parent->SetLocalEulerAngles({0, 0, 90});
    auto* child = uitest::MakeBox("Child", Parent->Owner(), {50, 40}, {10, 0});
    // In the parent the child spans x -15..35, y -20..20; turned a quarter left that is x -20..20, y -15..35.
    ExpectRectNear(child->WorldRect(), {80, 35, 40, 50});
    // The child's offset (10, 0) is turned to (0, 10) before the parent's (100, 50) is added.
    EXPECT_NEAR(child->Position().x, 100, 1e-3f);
    EXPECT_NEAR(child->Position().y, 60, 1e-3f);
    const auto corners = child->GetWorldCorners();
    // Bottom-left of the child (-25, -20 local) lands at (100 + 20, 50 - 15).
    EXPECT_NEAR(corners[0].x, 120, 1e-3f);
    // Corner 0 stays the child's own bottom-left even though the turn puts it at the lower right
    // of the world rectangle.
    EXPECT_NEAR(corners[0].y, 35, 1e-3f);

    Parent->SetLocalEulerAngles({0, 0, 0});
    Parent->SetLocalScale({2, 2, 1});
    // The offset is scaled as well as the size: the centre is at 100 + 2 x 10 = 120 and half the
    // width is 50, so the left edge is at 70.
    ExpectRectNear(child->WorldRect(), {100 - 30, 50 - 40, 100, 80});
    EXPECT_NEAR(child->LossyScale().x, 2, 1e-5f);
}

TEST_F(RectTransformTest, OffsetsMoveEdgesIndependently) {
    auto* child = uitest::AddRect(SceneObject::Create("Child", Parent->Owner()), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->OffsetMax(), Vector2(-30, -40));
    // The size delta is the max offset minus the min offset: -30 - 10 = -40 and -40 - 20 = -60.
    EXPECT_EQ(child->SizeDelta(), Vector2(-40, -60));
    // Left edge 10 in from the parent's (-100), bottom 20 up from -50; right 30 in, top 40 down.
    ExpectRectNear(child->WorldRect(), {-90, -30, 160, 40});
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndInsetFromEdges) {
    auto* stretched = uitest::AddRect(SceneObject::Create("S", Parent->Owner()), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    // The anchors already span the parent's 200 units, so a width of 50 needs a delta of 50 - 200.
    EXPECT_FLOAT_EQ(stretched->SizeDelta().x, -150);
    EXPECT_FLOAT_EQ(stretched->GetRect().width, 50);
    EXPECT_EQ(stretched->AnchorMin(), Vector2(0, 0)); // anchors kept

    auto* placed = uitest::MakeBox("P", Parent->Owner(), {10, 10});
    // Each call sets one axis, so a side and a top or bottom edge combine. The left edge is -100 +
    // 10 = -90 and the bottom is 50 - 5 - 20 = 25.
    placed->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 30);
    placed->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    ExpectRectNear(placed->WorldRect(), {-90, 25, 30, 20});
    // Replaces the horizontal placement made from the left edge: the right edge touches the
    // parent's at 100, so the rectangle starts at 60.
    placed->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 40);
    placed->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 10, 10);
    ExpectRectNear(placed->WorldRect(), {60, -40, 40, 10});
}

TEST_F(RectTransformTest, ChildFollowsParentResizeAndReparenting) {
    auto* child = uitest::AddRect(SceneObject::Create("Child", Parent->Owner()), {1, 1}, {1, 1}, {1, 1}, {}, {20, 20});
    ExpectRectNear(child->WorldRect(), {80, 30, 20, 20});
    Parent->SetSizeDelta({400, 100}); // the top-right anchor moves with the parent's edge
    ExpectRectNear(child->WorldRect(), {180, 30, 20, 20});

    auto* other = uitest::MakeBox("Other", nullptr, {100, 100}, {1000, 0});
    child->Owner()->SetParent(other->Owner());
    // Reparenting keeps the anchored values, not the world position. The new parent's top-right
    // corner is (1050, 50), and the 20 x 20 child hangs inside it.
    ExpectRectNear(child->WorldRect(), {1030, 30, 20, 20});

    // An object without a transform in between counts as the identity, and moving it is noticed too.
    auto* plain = SceneObject::Create("Plain", nullptr);
    auto* deep = uitest::MakeBox("Deep", plain, {10, 10}, {5, 5});
    plain->SetParent(other->Owner());
    EXPECT_NEAR(deep->Position().x, 1005, 1e-3f);
    plain->SetParent(Parent->Owner());
    // The move happens on the plain object, two steps away from any change to deep itself, yet the
    // next read has to reflect it.
    EXPECT_NEAR(deep->Position().x, 5, 1e-3f);
}

TEST_F(RectTransformTest, StretchedChainFollowsReparentingHigherUp) {
    auto* mid = uitest::AddRect(SceneObject::Create("Mid"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* leaf = uitest::AddRect(SceneObject::Create("Leaf", mid->Owner()), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-10, 0});
    // Without a parent the stretched mid has width 0, so the leaf's delta of -10 is its whole
    // width. Negative widths are not clamped.
    EXPECT_FLOAT_EQ(leaf->GetRect().width, -10); // no parent rectangle yet
    mid->Owner()->SetParent(Parent->Owner());
    EXPECT_FLOAT_EQ(leaf->GetRect().width, 190);
    auto* wide = uitest::MakeBox("Wide", nullptr, {1000, 10});
    mid->Owner()->SetParent(wide->Owner());
    // Nothing was set on the leaf. Its width follows the new grandparent through mid: 1000 - 10.
    EXPECT_FLOAT_EQ(leaf->GetRect().width, 990);
    engine::DestroyImmediate(wide); // takes mid and leaf with it
    EXPECT_FLOAT_EQ(Parent->GetRect().width, 200);
}

TEST_F(RectTransformTest, LocalPositionIncludesAnchorOffset) {
    auto* child = uitest::AddRect(SceneObject::Create("Child", Parent->Owner()), {1, 1}, {1, 1}, {0.5f, 0.5f},
                                  {-10, -10}, {20, 20});
    // The local position is measured from the parent's pivot: the top-right anchor at (100, 50)
    // plus the anchored (-10, -10).
    EXPECT_EQ(child->LocalPosition(), Vector3(90, 40, 0));
    child->SetLocalPosition({0, 0, 3});
    // Setting the local position solves for the anchored one: 0 - 100 and 0 - 50. The z value
    // passes through unchanged.
    EXPECT_EQ(child->AnchoredPosition(), Vector2(-100, -50));
    EXPECT_FLOAT_EQ(child->AnchoredPosition3D().z, 3);

    child->SetPosition({50, 25, 0});
    // The parent is unrotated at the origin, so world (50, 25) is also the local position, and
    // taking off the anchor's (100, 50) leaves (-50, -25).
    EXPECT_NEAR(child->AnchoredPosition().x, -50, 1e-4f);
    EXPECT_NEAR(child->AnchoredPosition().y, -25, 1e-4f);
}

TEST_F(RectTransformTest, ContainsWorldPointRespectsRotation) {
    auto* box = uitest::MakeBox("Box", Parent->Owner(), {100, 20});
    EXPECT_TRUE(box->ContainsWorldPoint({45, 5}));
    box->SetLocalEulerAngles({0, 0, 90}); // now 20 wide and 100 tall
    EXPECT_FALSE(box->ContainsWorldPoint({45, 5}));
    EXPECT_TRUE(box->ContainsWorldPoint({5, 45}));
    const auto local = box->WorldToLocalPoint({5, 45});
    ASSERT_TRUE(local.has_value());
    // Undoing the quarter turn maps (x, y) to (y, -x), so (5, 45) becomes (45, -5).
    EXPECT_NEAR(local->x, 45, 1e-3f);
    EXPECT_NEAR(local->y, -5, 1e-3f);

    // A zero scale cannot be undone, so there is no local point to return, and even the box's own
    // centre counts as not contained.
    box->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(box->WorldToLocalPoint({0, 0}).has_value());
    EXPECT_FALSE(box->ContainsWorldPoint({0, 0}));
}

TEST_F(RectTransformTest, PointInsideCardTurnedAboutYProjectsOntoItsPlane) {
    auto* card = uitest::MakeBox("Card", Parent->Owner(), {100, 100});
    card->SetLocalEulerAngles({0, 60, 0}); // seen edge-on it narrows to half its width
    ExpectRectNear(card->WorldRect(), {-25, -50, 50, 100});
    // The projected card reaches x 25, half of its unrotated 50, so 24 and 26 test either side of
    // the edge.
    EXPECT_TRUE(card->ContainsWorldPoint({24, 0}));
    EXPECT_FALSE(card->ContainsWorldPoint({26, 0}));
}

TEST_F(RectTransformTest, CopiesKeepLayout) {
    auto* child =
        uitest::AddRect(SceneObject::Create("Child", Parent->Owner()), {0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 20});
    // Copying the parent object copies its children too, and the copied child must follow the
    // copied parent, not the original.
    SceneObject* copy = SceneObject::Instantiate(*Parent->Owner());
    auto* copiedChild = copy->Child(0)->GetComponent<RectTransform>();
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, child);
    EXPECT_EQ(copiedChild->AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(copiedChild->Pivot(), Vector2(0, 1));
    ExpectRectNear(copiedChild->WorldRect(), child->WorldRect());
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({100, 0});
    // Moving the copy by 100 takes its child from -95 to 5, while the original child stays where
    // it was.
    EXPECT_NEAR(copiedChild->WorldRect().x, 5, 1e-3f);
    EXPECT_NEAR(child->WorldRect().x, -95, 1e-3f);
}

// A pose for one 60 x 40 box. Name also becomes part of the generated test's name, so it has to
// differ from case to case.
struct HitAreaCase {
    const char* Name;
    Vector3 Euler;
    Vector3 Scale;
    Vector2 Position;
};

// The last two cases flatten the box to a line when seen along z, so a point cannot be mapped back
// onto its plane.
const HitAreaCase HitAreaCases[] = {
    {"plain", {0, 0, 0}, {1, 1, 1}, {0, 0}},
    {"offset by a fraction", {0, 0, 0}, {1, 1, 1}, {0.3f, -12.7f}},
    {"turned about z", {0, 0, 37}, {1, 1, 1}, {3, 4}},
    {"turned about y", {0, 60, 0}, {1, 1, 1}, {0, 0}},
    {"tilted on two axes", {25, -40, 10}, {1, 1, 1}, {5, 0}},
    {"scaled and mirrored", {0, 0, 0}, {-1.5f, 0.25f, 1}, {0, 0}},
    {"edge-on", {0, 90, 0}, {1, 1, 1}, {0, 0}},
    {"zero scale", {0, 0, 0}, {0, 1, 1}, {0, 0}},
};

class HitAreaTest : public RectTransformTest, public ::testing::WithParamInterface<HitAreaCase> {};

// Raycasts test the packed area in place of ContainsWorldPoint: both must agree on every point,
// edges included, or a cached ray would hit what the node itself says it does not contain.
TEST_P(HitAreaTest, PackedAreaAnswersAsContainsWorldPoint) {
    const HitAreaCase& c = GetParam();
    auto* box = uitest::MakeBox("Box", Parent->Owner(), {60, 40}, c.Position);
    box->SetLocalEulerAngles(c.Euler);
    box->SetLocalScale(c.Scale);
    // Taken after the pose is final, since the comparison is with the box as it stands now.
    const RectTransform::HitArea area = box->GetHitArea();
    int inside = 0;
    // A step of 0.5 is exact in floating point, so the 241 positions per axis do not drift. For
    // the plain case they land right on the edges at x 30 and y 20.
    for (float y = -60; y <= 60; y += 0.5f) {
        for (float x = -60; x <= 60; x += 0.5f) {
            const bool expected = box->ContainsWorldPoint({x, y});
            ASSERT_EQ(area.Contains({x, y}), expected) << "at " << x << ", " << y;
            inside += expected ? 1 : 0;
        }
    }
    // Without this the comparison could pass with every point outside both. The flattened cases
    // are exempt, as they may contain no point at all.
    if (c.Scale.x != 0 && c.Euler.y != 90) {
        EXPECT_GT(inside, 0) << "the grid must reach the box";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HitAreaTest, ::testing::ValuesIn(HitAreaCases), [](const auto& info) {
    // googletest accepts letters, digits and underscores in these names, so "edge-on" becomes
    // "edge_on" and spaces are replaced too.
    std::string name = info.param.Name;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
