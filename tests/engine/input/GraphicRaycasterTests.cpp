/*
 * Casts rays at screen points through small canvas scenes and compares the names of the hits,
 * topmost first. Single tests settle the stacking order, which graphics can be hit, groups, masks
 * and the conversion between screen and canvas points. The table of cache cases then makes one
 * change between two rays, to show that what is kept from the first does not spoil the second. A
 * random test does the same over many changes and compares with a forced rebuild, and the last
 * test replaces the engine and unloads a scene under the kept list.
 */
#include "engine/input/GraphicRaycaster.h"

#include "engine/Transform.h"
#include "engine/input/Camera.h"
#include "engine/input/UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"

#include "engine/Random.h"
#include "engine/input/RandomUiChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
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
    // Keeps the order of RaycastAll, so the first name is the topmost hit. Every hit is
    // dereferenced, so it must refer to a living object.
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
    // (120, 120) lies in A (0 to 300), AChild (50 to 150) and B (100 to 400). B is a later sibling
    // than A and so covers the whole of A's subtree, child included.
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
    // Index counts the hits from the top, while Depth is greater for what lies higher, so the two
    // run in opposite directions.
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
    // 0 is now below Low's 1, so the same two boxes swap without any change to the hierarchy.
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
    // The four nodes before this one cover the same point and each lacks one condition: being
    // active, a raycast target, an enabled image, or a graphic at all.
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
    // Lies outside the group and is expected in every case, so the point is known to be hit even
    // when the panel lets rays through.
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

// Alpha plays no part: with 0 the panel still catches rays as long as the group blocks them. In
// the last case Inner has a group of its own that ignores the one on Panel, so Inner is hit again
// while Panel itself stays out.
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
    // A disabled group has no say, so its blocking flag set to false is ignored and Panel is hit
    // after all.
    group->SetEnabled(false);
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Panel", "Below"}));
}

TEST_F(GraphicRaycasterTest, RectMaskHidesWhatLiesOutsideIt) {
    auto* viewport = uitest::MakeNode("Viewport", Ui.Root, Rect{100, 100, 200, 200});
    viewport->AddComponent<engine::RectMask>();
    // Relative to the viewport, which spans 100 to 300 on both axes: the content runs from y = 100
    // - 300 = -200 to 600. Row fills it, so it does cover the points at y 50 and 350, and it is
    // the mask that removes them.
    auto* content = uitest::MakeNode("Content", viewport, Rect{0, -300, 200, 800});
    uitest::MakeBox("Row", content, Rect{0, 0, 200, 800});
    EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"Row"}));
    EXPECT_TRUE(HitNames({150, 50}).empty()) << "row below the viewport is masked";
    EXPECT_TRUE(HitNames({150, 350}).empty()) << "row above the viewport is masked";
    // A canvas that overrides sorting is not clipped by masks above it.
    auto* popup = uitest::MakeCanvas("Popup", 3, content);
    uitest::MakeBox("PopupBox", popup, Rect{0, 0, 200, 800});
    // Row is still clipped at this point, so PopupBox stands alone in the list.
    EXPECT_EQ(HitNames({150, 50}), (std::vector<std::string>{"PopupBox"}));
}

TEST_F(GraphicRaycasterTest, WorldSpaceCanvasConvertsThroughItsCamera) {
    auto* camObject = SceneObject::Create("Camera");
    // The camera is off centre by 0.5, so the middle of the screen, (500, 400), is world (0.5, 0)
    // and the origin falls on pixel 450. A conversion that forgot the camera's position would miss
    // by 50 pixels.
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
    // The way back: (-0.5 - 0.5) * 100 + 500 = 400 for x, and world y 0 is the middle of the 800
    // pixels.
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
    // Divided by the scale and measured from the box's corner: 300 / 2 - 100 = 50 and 420 / 2 -
    // 200 = 10.
    const auto local = GraphicRaycaster::ScreenToLocal(*rect, {300, 420});
    ASSERT_TRUE(local.has_value());
    EXPECT_FLOAT_EQ(local->x, 50); // pivot at the bottom left
    EXPECT_FLOAT_EQ(local->y, 10);
    EXPECT_EQ(Ui.TopHit({390, 490}), box);
    EXPECT_EQ(Ui.TopHit({190, 490}), nullptr);
    // Runs the same point in the other direction, local to world to screen, and must arrive at
    // (300, 420) again.
    const auto screen = GraphicRaycaster::WorldToScreen(box, rect->TransformPoint({50, 10, 0}));
    ASSERT_TRUE(screen.has_value());
    EXPECT_FLOAT_EQ(screen->x, 300);
    EXPECT_FLOAT_EQ(screen->y, 420);
}

// ---- the cached structure ------------------------------------------------------------------------
// Rays reuse the list of graphics that can take them until the hierarchy changes; each kind of change
// must refresh it at once, before the next ray, with no frame in between.

struct CacheScene {
    SceneObject* Panel = nullptr;    // image, canvas group
    SceneObject* Inner = nullptr;    // image
    SceneObject* Viewport = nullptr; // rect mask 0..100
    SceneObject* Row = nullptr;      // image 0..600, clipped by the viewport
    SceneObject* Other = nullptr;    // image, a later sibling of the panel
    SceneObject* Spare = nullptr;    // a rectangle without a graphic
    CanvasGroup* Group = nullptr;
};

struct CacheCase {
    const char* Name;
    Vector2 Point;
    std::function<void(CacheScene&, uitest::UiTestScene&)> Setup; // may be empty
    // Expected for the ray cast before the change. That ray also builds the list that the change
    // must then invalidate.
    std::vector<std::string> Before;
    std::function<void(CacheScene&, uitest::UiTestScene&)> Change;
    std::vector<std::string> After;
};

using Names = std::vector<std::string>;
using Ui = uitest::UiTestScene;
const Vector2 kOnAll{50, 50};
// Outside the viewport (0 to 100) and Inner, but inside Row's own rectangle (0 to 600), so Row
// appears here just when the mask lets it.
const Vector2 kOutsideMask{300, 300};
// Other comes first as a later sibling of Panel, and Row before Inner because Viewport is the
// later child of Panel. Spare has no graphic and is missing.
const Names kAll{"Other", "Row", "Inner", "Panel"};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CacheCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.Name;
}

engine::Image* ImageOf(SceneObject* node) {
    return node->GetComponent<engine::Image>();
}

// The table is built before any scene exists, so the lambdas capture nothing and work on the scene
// handed to them. It uses the constants above, which are initialised first because they stand
// earlier in the file. The names also serve as test names and must be unique.
const CacheCase CacheCases[] = {
    {"ReparentUnderLaterSibling",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { s.Inner->SetParent(s.Other); },
     Names{"Inner", "Other", "Row", "Panel"}},
    {"ReparentOutOfEveryCanvas",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { s.Inner->SetParent(nullptr); },
     Names{"Other", "Row", "Panel"}},
    {"DeactivateSubtree", kOnAll, {}, kAll, [](CacheScene& s, Ui&) { s.Panel->SetActive(false); }, Names{"Other"}},
    {"Activate", kOnAll, [](CacheScene& s, Ui&) { s.Other->SetActive(false); }, Names{"Row", "Inner", "Panel"},
     [](CacheScene& s, Ui&) { s.Other->SetActive(true); }, kAll},
    {"DisableGraphic",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { ImageOf(s.Other)->SetEnabled(false); },
     Names{"Row", "Inner", "Panel"}},
    {"DestroyObjectNow",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { engine::DestroyImmediate(s.Other); },
     Names{"Row", "Inner", "Panel"}},
    {"DestroyGraphicAtEndOfFrame",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui& ui) {
         // Destroy takes effect at the end of the frame, so this case has to run one before the
         // ray. The object stays and loses just its image.
         engine::Destroy(ImageOf(s.Other));
         ui.Frame();
     },
     Names{"Row", "Inner", "Panel"}},
    {"AddGraphic",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { s.Spare->AddComponent<engine::Image>(); },
     Names{"Spare", "Other", "Row", "Inner", "Panel"}},
    {"NewObject",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) {
         // Becomes the last child of Panel, so it lies above Row but still below Other, which
         // comes after the whole panel.
         uitest::MakeBox("New", s.Panel, Rect{0, 0, 60, 60});
     },
     Names{"Other", "New", "Row", "Inner", "Panel"}},
    {"InstantiateCopy",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui& ui) { SceneObject::Instantiate(*s.Inner, ui.Root); },
     Names{"Inner", "Other", "Row", "Inner", "Panel"}},
    {"MoveToLastSibling",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { s.Panel->SetAsLastSibling(); },
     Names{"Row", "Inner", "Panel", "Other"}},
    {"ReorderChildren",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { s.Inner->SetSiblingIndex(1); },
     Names{"Other", "Inner", "Row", "Panel"}},
    {"RaycastTargetOff",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { ImageOf(s.Other)->SetRaycastTarget(false); },
     Names{"Row", "Inner", "Panel"}},
    {"RaycastTargetOn", kOnAll, [](CacheScene& s, Ui&) { ImageOf(s.Inner)->SetRaycastTarget(false); },
     Names{"Other", "Row", "Panel"}, [](CacheScene& s, Ui&) { ImageOf(s.Inner)->SetRaycastTarget(true); }, kAll},
    {"GroupStopsRays", kOnAll, {}, kAll, [](CacheScene& s, Ui&) { s.Group->SetBlocksRaycasts(false); }, Names{"Other"}},
    {"GroupDisabled", kOnAll, [](CacheScene& s, Ui&) { s.Group->SetBlocksRaycasts(false); }, Names{"Other"},
     [](CacheScene& s, Ui&) { s.Group->SetEnabled(false); }, kAll},
    {"GroupDestroyed", kOnAll, [](CacheScene& s, Ui&) { s.Group->SetBlocksRaycasts(false); }, Names{"Other"},
     [](CacheScene& s, Ui&) { engine::DestroyImmediate(s.Group); }, kAll},
    {"GroupAdded",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) { s.Other->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
     Names{"Row", "Inner", "Panel"}},
    {"InnerGroupIgnoresItsParents", kOnAll,
     [](CacheScene& s, Ui&) {
         // The inner group is added before the first ray with its flag still off, so the change is
         // the flag alone. Until then Panel's group keeps Inner out.
         s.Group->SetBlocksRaycasts(false);
         s.Inner->AddComponent<CanvasGroup>();
     },
     Names{"Other"}, [](CacheScene& s, Ui&) { s.Inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true); },
     Names{"Other", "Inner"}},
    {"MaskDisabled",
     kOutsideMask,
     {},
     Names{"Other", "Panel"},
     [](CacheScene& s, Ui&) { s.Viewport->GetComponent<engine::RectMask>()->SetEnabled(false); },
     Names{"Other", "Row", "Panel"}},
    {"MaskAdded", kOutsideMask,
     [](CacheScene& s, Ui&) { engine::DestroyImmediate(s.Viewport->GetComponent<engine::RectMask>()); },
     Names{"Other", "Row", "Panel"}, [](CacheScene& s, Ui&) { s.Viewport->AddComponent<engine::RectMask>(); },
     Names{"Other", "Panel"}},
    {"NestedCanvasStopsOverridingSorting", kOnAll,
     [](CacheScene& s, Ui&) {
         // With its own order 10 the popup lies above Other. Once it stops overriding, its place
         // in the hierarchy counts: last child of Panel, so above Row and below Other.
         uitest::MakeBox("PopupBox", uitest::MakeCanvas("Popup", 10, s.Panel), Rect{0, 0, 100, 100});
     },
     Names{"PopupBox", "Other", "Row", "Inner", "Panel"},
     [](CacheScene& s, Ui&) { s.Panel->Find("Popup")->GetComponent<engine::Canvas>()->SetOverrideSorting(false); },
     Names{"Other", "PopupBox", "Row", "Inner", "Panel"}},
    {"RaycasterDisabled",
     kOnAll,
     {},
     kAll,
     [](CacheScene&, Ui& ui) { ui.Root->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
     Names{}},
    {"CanvasDisabled",
     kOnAll,
     {},
     kAll,
     [](CacheScene&, Ui& ui) { ui.Root->GetComponent<engine::Canvas>()->SetEnabled(false); },
     Names{}},
    // Geometry is not structure: it is read for every ray.
    {"GraphicMovedAway",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) {
         s.Other->GetComponent<engine::RectTransform>()->SetAnchoredPosition({500, 500});
     },
     Names{"Row", "Inner", "Panel"}},
    {"ParentMovedAway",
     kOnAll,
     {},
     kAll,
     [](CacheScene& s, Ui&) {
         s.Panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({500, 500});
     },
     Names{"Other"}},
    {"MaskMovedOverThePoint",
     kOutsideMask,
     {},
     Names{"Other", "Panel"},
     [](CacheScene& s, Ui&) {
         // The viewport now spans 250 to 350 and takes in (300, 300). Row moves with it to 250 to
         // 850 and still covers the point.
         s.Viewport->GetComponent<engine::RectTransform>()->SetAnchoredPosition({250, 250});
     },
     Names{"Other", "Row", "Panel"}},
};

class RaycastCacheTest : public GraphicRaycasterTest, public ::testing::WithParamInterface<CacheCase> {
protected:
    // The order of creation is the stacking order that kAll relies on, so it must not be
    // rearranged. Row is larger than its viewport so that the mask, not Row's own edge, decides at
    // kOutsideMask.
    CacheScene Build() {
        CacheScene s;
        s.Panel = uitest::MakeBox("Panel", Ui.Root, Rect{0, 0, 400, 400});
        s.Group = s.Panel->AddComponent<CanvasGroup>();
        s.Inner = uitest::MakeBox("Inner", s.Panel, Rect{0, 0, 100, 100});
        s.Viewport = uitest::MakeNode("Viewport", s.Panel, Rect{0, 0, 100, 100});
        s.Viewport->AddComponent<engine::RectMask>();
        s.Row = uitest::MakeBox("Row", s.Viewport, Rect{0, 0, 600, 600});
        s.Other = uitest::MakeBox("Other", Ui.Root, Rect{0, 0, 400, 400});
        s.Spare = uitest::MakeNode("Spare", Ui.Root, Rect{0, 0, 400, 400});
        return s;
    }
    // The topmost hit's name, checked against the full list.
    void ExpectTopIs(Vector2 p, const Names& all) {
        // Raycast is a separate call from RaycastAll, so it must be shown to agree with the first
        // name of the full list and to be empty when the list is.
        const auto top = GraphicRaycaster::Raycast(p);
        if (all.empty()) {
            EXPECT_FALSE(top.has_value());
        } else {
            ASSERT_TRUE(top.has_value());
            EXPECT_EQ(top->GameObject->Name(), all.front());
        }
    }
};

TEST_P(RaycastCacheTest, ChangeReachesTheNextRay) {
    const CacheCase& c = GetParam();
    CacheScene s = Build();
    // Calling an empty std::function would throw.
    if (c.Setup) {
        c.Setup(s, Ui);
    }
    // Fatal, because a wrong start would make the result after the change meaningless.
    ASSERT_EQ(HitNames(c.Point), c.Before);
    ExpectTopIs(c.Point, c.Before);
    c.Change(s, Ui);
    EXPECT_EQ(HitNames(c.Point), c.After);
    ExpectTopIs(c.Point, c.After);
}

INSTANTIATE_TEST_SUITE_P(Changes, RaycastCacheTest, ::testing::ValuesIn(CacheCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Random changes through the public API, each followed by rays from the cache (warm) and after forcing
// a rebuild (cold): a change that forgets to mark the structure shows up as a difference.
TEST_F(GraphicRaycasterTest, CachedRaysMatchFreshOnesAfterRandomChanges) {
    // A fixed seed repeats the same scene and changes on every run, so a reported step can be
    // reproduced.
    engine::Rng rng(20261226);
    std::vector<SceneObject*> nodes{Ui.Root};
    for (int i = 0; i < 40; ++i) {
        SceneObject* parent = nodes[rng.Next(static_cast<int>(nodes.size()))];
        const Rect area{static_cast<float>(rng.Next(0, 300)), static_cast<float>(rng.Next(0, 300)),
                        static_cast<float>(rng.Next(50, 500)), static_cast<float>(rng.Next(50, 500))};
        nodes.push_back(uitest::MakeRandomNode(rng, "N" + std::to_string(i), parent, area));
    }
    // Depth and sorting order are part of the text, as in "N7@12/0", so a stale list shows up even
    // if it names the same objects.
    auto describe = [](const std::vector<engine::RaycastResult>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) {
            out.push_back(h.GameObject->Name() + "@" + std::to_string(h.Depth) + "/" + std::to_string(h.SortingOrder));
        }
        return out;
    };
    const Vector2 points[] = {{20, 20}, {150, 250}, {320, 90}, {480, 480}, {700, 300}};
    int hitsSeen = 0;
    for (int step = 0; step < 300; ++step) {
        // Draws from 1 to 40, so the root is not picked as the node to change; other may be the
        // root or the node itself.
        SceneObject* node = nodes[1 + rng.Next(static_cast<int>(nodes.size()) - 1)];
        SceneObject* other = nodes[rng.Next(static_cast<int>(nodes.size()))];
        uitest::ApplyRandomChange(rng, rng.Next(uitest::RandomChangeKinds), node, other, 400);
        // Every ray from the cache first: one stale list shows at any of the points.
        std::vector<std::vector<std::string>> warm;
        std::vector<std::optional<engine::RaycastResult>> warmTop;
        for (const Vector2 p : points) {
            warm.push_back(describe(GraphicRaycaster::RaycastAll(p)));
            warmTop.push_back(GraphicRaycaster::Raycast(p));
        }
        // Forces a rebuild at the next ray. It has to come after all the warm rays, or both sides
        // would come from a fresh list.
        SceneObject::MarkStructureChanged();
        for (size_t i = 0; i < std::size(points); ++i) {
            const auto cold = describe(GraphicRaycaster::RaycastAll(points[i]));
            ASSERT_EQ(warm[i], cold) << "step " << step << " at " << points[i].x << ", " << points[i].y;
            ASSERT_EQ(warmTop[i].has_value(), !cold.empty()) << "step " << step;
            if (warmTop[i]) {
                ASSERT_EQ(describe({*warmTop[i]}).front(), cold.front()) << "step " << step;
            }
            hitsSeen += static_cast<int>(cold.size());
        }
    }
    // 300 steps with 5 points are 1500 comparisons; without this check they would also pass on
    // nothing but empty lists.
    EXPECT_GT(hitsSeen, 200) << "the scene must give rays something to hit";
}

// Uses no fixture, because it decides itself when an engine starts and ends: the first must be
// gone before the second is made.
TEST(GraphicRaycasterEngineTest, NewEngineOrUnloadedSceneLeavesNothingToHit) {
    testsupport::LogCapture log;
    engine::Screen::SetSize(1000, 800);
    {
        engine::Engine first;
        uitest::MakeBox("Box", uitest::MakeCanvas("Canvas"), Rect{0, 0, 100, 100});
        // This ray fills the kept list with an object of the first engine, which is what could go
        // stale.
        ASSERT_TRUE(GraphicRaycaster::Raycast({50, 50}).has_value());
    }
    {
        engine::Engine second; // the first one's objects are gone; the cache must not hand them out
        EXPECT_FALSE(GraphicRaycaster::Raycast({50, 50}).has_value());
        EXPECT_TRUE(GraphicRaycaster::RaycastAll({50, 50}).empty());

        engine::Scene* extra = second.CreateScene("Extra");
        second.SetActiveScene(extra);
        uitest::MakeBox("InExtra", uitest::MakeCanvas("Canvas"), Rect{0, 0, 100, 100});
        ASSERT_EQ(GraphicRaycaster::RaycastAll({50, 50}).size(), 1u);
        second.UnloadScene(extra);
        EXPECT_TRUE(GraphicRaycaster::RaycastAll({50, 50}).empty());
    }
    // The screen size is set outside the engines and outlives them, so it is put back for later
    // tests.
    engine::Screen::Reset();
}

} // namespace
