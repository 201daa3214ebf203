#include "engine/input/GraphicRaycaster.h"

#include "engine/Transform.h"
#include "engine/input/Camera.h"
#include "engine/input/UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::CanvasGroup;
using engine::GraphicRaycaster;
using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

namespace {

class GraphicRaycasterTest : public ::testing::Test {
protected:
    std::vector<std::string> HitNames(Vector2 p) {
        std::vector<std::string> names;
        for (const auto& hit : GraphicRaycaster::RaycastAll(p)) {
            names.push_back(hit.GameObject->Name());
        }
        return names;
    }
    uitest::UiTestScene Ui;
};

TEST_F(GraphicRaycasterTest, LaterSiblingsAndChildrenLieOnTop) {
    auto* a = uitest::MakeBox("A", Ui.Root, Rect{0, 0, 300, 300});
    uitest::MakeBox("AChild", a, Rect{50, 50, 100, 100});
    uitest::MakeBox("B", Ui.Root, Rect{100, 100, 300, 300});
    EXPECT_EQ(HitNames({120, 120}), (std::vector<std::string>{"B", "AChild", "A"}));
    EXPECT_EQ(HitNames({20, 20}), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(HitNames({900, 700}).empty());
    a->SetAsLastSibling();
    EXPECT_EQ(HitNames({120, 120}), (std::vector<std::string>{"AChild", "A", "B"}));
}

TEST_F(GraphicRaycasterTest, ResultsCarryOrderAndPosition) {
    uitest::MakeBox("A", Ui.Root, Rect{0, 0, 300, 300});
    uitest::MakeBox("B", Ui.Root, Rect{0, 0, 300, 300});
    auto hits = GraphicRaycaster::RaycastAll({10, 20});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Index, 0);
    EXPECT_EQ(hits[1].Index, 1);
    EXPECT_GT(hits[0].Depth, hits[1].Depth);
    EXPECT_EQ(hits[0].ScreenPosition, (Vector2{10, 20}));
    EXPECT_EQ(hits[0].WorldPosition.XY(), (Vector2{10, 20}));
    EXPECT_EQ(hits[0].SortingCanvas.Get(), Ui.Root->GetComponent<engine::Canvas>());
}

TEST_F(GraphicRaycasterTest, HigherCanvasSortOrderWinsOverHierarchyOrder) {
    auto* high = uitest::MakeCanvas("High", 5);
    uitest::MakeBox("OnHigh", high, Rect{0, 0, 200, 200});
    auto* low = uitest::MakeCanvas("Low", 1); // made later, so later in the hierarchy
    uitest::MakeBox("OnLow", low, Rect{0, 0, 200, 200});
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"OnHigh", "OnLow"}));
    high->GetComponent<engine::Canvas>()->SetSortingOrder(0);
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"OnLow", "OnHigh"}));
}

TEST_F(GraphicRaycasterTest, NestedCanvasThatOverridesSortingDrawsInItsOwnOrder) {
    auto* popup = uitest::MakeCanvas("Popup", 10, Ui.Root);
    uitest::MakeBox("PopupBox", popup, Rect{0, 0, 200, 200});
    uitest::MakeBox("Later", Ui.Root, Rect{0, 0, 200, 200}); // later sibling, but lower order
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"PopupBox", "Later"}));
    // Without a raycaster of its own the nested canvas catches nothing.
    popup->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Later"}));
}

TEST_F(GraphicRaycasterTest, OnlyActiveEnabledRaycastTargetsUnderAReceivingCanvasAreHit) {
    auto* off = uitest::MakeBox("Inactive", Ui.Root, Rect{0, 0, 100, 100});
    off->SetActive(false);
    uitest::MakeBox("NotTarget", Ui.Root, Rect{0, 0, 100, 100})->GetComponent<engine::Image>()->SetRaycastTarget(false);
    uitest::MakeBox("Disabled", Ui.Root, Rect{0, 0, 100, 100})->GetComponent<engine::Image>()->SetEnabled(false);
    uitest::MakeNode("NoGraphic", Ui.Root, Rect{0, 0, 100, 100});
    auto* hit = uitest::MakeBox("Hit", Ui.Root, Rect{0, 0, 100, 100});
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Hit"}));
    // Outside every canvas there is nothing to hit.
    hit->SetParent(nullptr);
    EXPECT_TRUE(HitNames({50, 50}).empty());
    // A canvas without a raycaster catches nothing either.
    hit->SetParent(Ui.Root);
    Ui.Root->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({50, 50}).empty());
}

struct GroupCase {
    const char* Name;
    float Alpha;
    bool BlocksRaycasts;
    bool IgnoreParentGroups; // of an inner group that blocks
    std::vector<std::string> Expected;
};

class GroupRayTest : public GraphicRaycasterTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupRayTest, GroupsDecideWhetherTheirSubtreeCatchesRays) {
    const GroupCase& c = GetParam();
    uitest::MakeBox("Below", Ui.Root, Rect{0, 0, 400, 400});
    auto* panel = uitest::MakeBox("Panel", Ui.Root, Rect{0, 0, 400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(c.Alpha);
    group->SetBlocksRaycasts(c.BlocksRaycasts);
    auto* inner = uitest::MakeBox("Inner", panel, Rect{0, 0, 100, 100});
    if (c.IgnoreParentGroups) {
        inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    }
    EXPECT_EQ(HitNames({50, 50}), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupRayTest,
    ::testing::Values(GroupCase{"TransparentBlocking", 0.0f, true, false, {"Inner", "Panel", "Below"}},
                      GroupCase{"TransparentNotBlocking", 0.0f, false, false, {"Below"}},
                      GroupCase{"OpaqueNotBlocking", 1.0f, false, false, {"Below"}},
                      GroupCase{"InnerGroupIgnoresItsParents", 1.0f, false, true, {"Inner", "Below"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GraphicRaycasterTest, DisabledGroupDoesNotStopRays) {
    uitest::MakeBox("Below", Ui.Root, Rect{0, 0, 400, 400});
    auto* panel = uitest::MakeBox("Panel", Ui.Root, Rect{0, 0, 400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetEnabled(false);
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Panel", "Below"}));
}

TEST_F(GraphicRaycasterTest, RectMaskHidesWhatLiesOutsideIt) {
    auto* viewport = uitest::MakeNode("Viewport", Ui.Root, Rect{100, 100, 200, 200});
    viewport->AddComponent<engine::RectMask>();
    auto* content = uitest::MakeNode("Content", viewport, Rect{0, -300, 200, 800});
    uitest::MakeBox("Row", content, Rect{0, 0, 200, 800});
    EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"Row"}));
    EXPECT_TRUE(HitNames({150, 50}).empty()) << "row below the viewport is masked";
    EXPECT_TRUE(HitNames({150, 350}).empty()) << "row above the viewport is masked";
    // A canvas that overrides sorting is not clipped by masks above it.
    auto* popup = uitest::MakeCanvas("Popup", 3, content);
    uitest::MakeBox("PopupBox", popup, Rect{0, 0, 200, 800});
    EXPECT_EQ(HitNames({150, 50}), (std::vector<std::string>{"PopupBox"}));
}

TEST_F(GraphicRaycasterTest, WorldSpaceCanvasConvertsThroughItsCamera) {
    auto* camObject = SceneObject::Create("Camera");
    camObject->AddComponent<engine::Transform>()->SetLocalPosition({0.5f, 0, -10});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4); // 8 x 10 units over 1000 x 800 pixels: 100 pixels per unit

    auto* world = SceneObject::Create("World");
    auto* rect = world->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({2, 2}); // centred on the origin: x -1..1, y -1..1
    auto* canvas = world->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    world->AddComponent<GraphicRaycaster>();
    world->AddComponent<engine::Image>();
    EXPECT_TRUE(HitNames({0, 400}).empty()) << "no camera, no rays";
    canvas->SetWorldCameraName("Camera"); // a template names its camera
    EXPECT_EQ(HitNames({450, 400}), (std::vector<std::string>{"World"}));
    canvas->SetWorldCameraName("");
    canvas->SetWorldCamera(camera);
    // Screen (0, 400) is world (-4.5, 0): outside; (450, 400) is (0, 0) and (450, 480) is (0, 0.8):
    // inside; (450, 520) is (0, 1.2): outside.
    EXPECT_TRUE(HitNames({0, 400}).empty());
    EXPECT_EQ(HitNames({450, 400}), (std::vector<std::string>{"World"}));
    EXPECT_EQ(HitNames({450, 480}), (std::vector<std::string>{"World"}));
    EXPECT_TRUE(HitNames({450, 520}).empty());
    const auto screen = GraphicRaycaster::WorldToScreen(world, {-0.5f, 0, 0});
    ASSERT_TRUE(screen.has_value());
    EXPECT_FLOAT_EQ(screen->x, 400);
    EXPECT_FLOAT_EQ(screen->y, 400);
}

TEST_F(GraphicRaycasterTest, ScreenPointsFollowTheCanvasScale) {
    // A 500 x 400 reference layout on the 1000 x 800 screen: two pixels per canvas unit.
    auto* scaler = Ui.Root->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({500, 400});
    auto* box = uitest::MakeBox("Box", Ui.Root, Rect{100, 200, 100, 50}); // screen 200..400 x 400..500
    auto* rect = box->GetComponent<engine::RectTransform>();
    const auto local = GraphicRaycaster::ScreenToLocal(*rect, {300, 420});
    ASSERT_TRUE(local.has_value());
    EXPECT_FLOAT_EQ(local->x, 50); // pivot at the bottom left
    EXPECT_FLOAT_EQ(local->y, 10);
    EXPECT_EQ(Ui.TopHit({390, 490}), box);
    EXPECT_EQ(Ui.TopHit({190, 490}), nullptr);
    const auto screen = GraphicRaycaster::WorldToScreen(box, rect->TransformPoint({50, 10, 0}));
    ASSERT_TRUE(screen.has_value());
    EXPECT_FLOAT_EQ(screen->x, 300);
    EXPECT_FLOAT_EQ(screen->y, 420);
}

} // namespace
