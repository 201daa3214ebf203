// The rays' lists brought up to date in part after a change must equal a whole rebuild of the same scene.

#include "engine/input/GraphicRaycaster.h"
#include "engine/input/RaycastInspection.h"

#include "engine/Random.h"
#include "engine/input/RandomUiChanges.h"
#include "engine/input/UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using engine::CanvasGroup;
using engine::GraphicRaycaster;
using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Every ray a test compares: the full lists and the topmost hits at a spread of points.
std::string DescribeRays() {
    // In the starting layout the points fall on different overlaps: (420, 420) lies in PanelA, S1,
    // PanelB and B1, while (850, 700) lies in O1 and in the part of B2 that sticks out of PanelB's
    // mask.
    static const Vector2 points[] = {{20, 20}, {120, 120}, {260, 180}, {420, 420}, {610, 330}, {850, 700}};
    std::string out;
    for (const Vector2 p : points) {
        out += std::to_string(p.x) + "," + std::to_string(p.y) + ":";
        // Hits are written in the order they come back, so a wrong order changes the text even
        // when the same objects are hit.
        for (const auto& hit : GraphicRaycaster::RaycastAll(p)) {
            out +=
                " " + hit.GameObject->Path() + "@" + std::to_string(hit.Depth) + "/" + std::to_string(hit.SortingOrder);
        }
        // Asked separately rather than read off the first hit above, so the single-hit query is
        // compared as well.
        const auto top = GraphicRaycaster::Raycast(p);
        out += " | top " + (top ? top->GameObject->Path() + "@" + std::to_string(top->Depth) : std::string("none"));
        out += "\n";
    }
    return out;
}

// Both parts are plain text, so a snapshot taken before a change can still be compared after the
// change has destroyed the objects it names.
struct Snapshot {
    std::string Candidates;
    std::string Rays;
    // C++20 derives != from this, which EXPECT_NE relies on.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    // The braces fix the order: the candidates are described first, then the rays are cast.
    return Snapshot{engine::raycast_inspection::DescribeCandidates(), DescribeRays()};
}

// The lists as a whole rebuild makes them.
Snapshot TakeRebuilt() {
    // Nothing in the scene is altered here, so the result may differ from the Take before it only
    // if the partial update went wrong.
    SceneObject::MarkStructureChanged();
    return Take();
}

// Two overlay canvases, a nested canvas that sorts on its own, a group, masks, and an image outside any
// canvas, all overlapping so most points hit several graphics.
struct Scene {
    // These pointers own nothing and aren't cleared when a case destroys an object, so a change
    // must not use one after that.
    SceneObject* Root;
    SceneObject* PanelA; // a group; A1, A2 and a masked viewport holding Row
    SceneObject* A1;
    SceneObject* A2;
    SceneObject* Viewport;
    SceneObject* Row;
    SceneObject* Sub;    // a nested canvas with its own sort order, holding S1
    SceneObject* PanelB; // a mask; B1, B2
    SceneObject* B1;
    SceneObject* Other; // a second root canvas, holding O1
    SceneObject* Loose; // an image under no canvas

    explicit Scene(SceneObject* root) : Root(root) {
        // Creation order is sibling order: PanelA, Sub and PanelB under Root. Objects that no case
        // touches, such as S1 and B2, get no field.
        PanelA = uitest::MakeBox("PanelA", Root, Rect{0, 0, 500, 500});
        PanelA->AddComponent<CanvasGroup>();
        A1 = uitest::MakeBox("A1", PanelA, Rect{100, 100, 200, 200});
        A2 = uitest::MakeBox("A2", PanelA, Rect{0, 0, 300, 300});
        Viewport = uitest::MakeNode("Viewport", PanelA, Rect{0, 0, 200, 200});
        Viewport->AddComponent<engine::RectMask>();
        // Row is far larger than the 200 x 200 viewport, so the mask matters: (260, 180) is inside
        // Row but outside Viewport.
        Row = uitest::MakeBox("Row", Viewport, Rect{0, 0, 600, 600});
        // Having a parent makes MakeCanvas turn on override sorting and stretch the canvas over
        // Root, so Sub sorts by its own 1 against Root's 0.
        Sub = uitest::MakeCanvas("Sub", 1, Root);
        uitest::MakeBox("S1", Sub, Rect{200, 150, 300, 300});
        PanelB = uitest::MakeBox("PanelB", Root, Rect{350, 300, 400, 400});
        PanelB->AddComponent<engine::RectMask>();
        B1 = uitest::MakeBox("B1", PanelB, Rect{0, 0, 300, 300});
        uitest::MakeBox("B2", PanelB, Rect{200, 0, 500, 500});
        Other = uitest::MakeCanvas("Other", 2);
        uitest::MakeBox("O1", Other, Rect{550, 250, 400, 500});
        // Created without a parent, so it has neither a canvas nor a raycaster above it until a
        // case supplies one.
        Loose = SceneObject::Create("Loose");
        Loose->AddComponent<engine::RectTransform>();
        Loose->AddComponent<engine::Image>();
    }
};

struct ChangeCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    std::function<void(Scene&, uitest::UiTestScene&)> Setup; // before the first build; may be empty
    std::function<void(Scene&, uitest::UiTestScene&)> Change;
};

// Each change has to alter the described candidates or rays, because the test requires the two
// snapshots to differ. A setup supplies a state the base scene lacks, such as PanelA being off
// before it is activated.
const ChangeCase ChangeCases[] = {
    {"RaycastTargetFlagFlips",
     {},
     [](Scene& s, auto&) { s.A1->GetComponent<engine::Image>()->SetRaycastTarget(false); }},
    {"ImageDisabled", {}, [](Scene& s, auto&) { s.B1->GetComponent<engine::Image>()->SetEnabled(false); }},
    {"ImageAdded", {}, [](Scene& s, auto&) { s.Viewport->AddComponent<engine::Image>(); }},
    {"ImageRemoved", {}, [](Scene& s, auto&) { engine::DestroyImmediate(s.A2->GetComponent<engine::Image>()); }},
    {"SubtreeDeactivated", {}, [](Scene& s, auto&) { s.PanelA->SetActive(false); }},
    {"SubtreeActivated", [](Scene& s, auto&) { s.PanelA->SetActive(false); },
     [](Scene& s, auto&) { s.PanelA->SetActive(true); }},
    {"ChildUnderInactiveParentActivated",
     [](Scene& s, auto&) {
         s.PanelB->SetActive(false);
         s.B1->SetActive(false);
     },
     [](Scene& s, auto&) {
         // B1 is switched on while PanelB is still off, so it becomes active in the scene only
         // with the second call, and the update must bring in both.
         s.B1->SetActive(true);
         s.PanelB->SetActive(true);
     }},
    {"ReorderedSiblings", {}, [](Scene& s, auto&) { s.PanelA->SetAsLastSibling(); }},
    {"ReparentedIntoAnotherRootCanvas", {}, [](Scene& s, auto&) { s.A1->SetParent(s.Other); }},
    {"ReparentedIntoANestedCanvas", {}, [](Scene& s, auto&) { s.B1->SetParent(s.Sub); }},
    {"ReparentedUnderAMask", {}, [](Scene& s, auto&) { s.A2->SetParent(s.PanelB); }},
    {"ReparentedOutOfAMaskAndGroup", {}, [](Scene& s, auto&) { s.Row->SetParent(s.Root); }},
    {"ReparentedIntoABlockingGroup",
     [](Scene& s, auto&) { s.PanelA->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
     [](Scene& s, auto&) { s.B1->SetParent(s.PanelA); }},
    {"ReparentedOutOfAnyCanvas", {}, [](Scene& s, auto&) { s.PanelB->SetParent(s.Loose); }},
    {"MovedToTheSceneRoot", {}, [](Scene& s, auto&) { s.Sub->SetParent(nullptr); }},
    {"CanvasAdded",
     {},
     [](Scene& s, auto&) {
         // Four changes pile up before the lists are next read. Order 3 puts PanelB above Sub's 1
         // and Other's 2.
         auto* canvas = s.PanelB->AddComponent<engine::Canvas>();
         canvas->SetOverrideSorting(true);
         canvas->SetSortingOrder(3);
         s.PanelB->AddComponent<GraphicRaycaster>();
     }},
    {"CanvasRemoved", {}, [](Scene& s, auto&) { engine::DestroyImmediate(s.Sub->GetComponent<engine::Canvas>()); }},
    {"CanvasStopsOverridingSorting",
     {},
     [](Scene& s, auto&) { s.Sub->GetComponent<engine::Canvas>()->SetOverrideSorting(false); }},
    {"CanvasGivenToALooseImage",
     {},
     [](Scene& s, auto&) {
         // Loose sits at the scene root, so these two components turn it into a root canvas of its
         // own.
         s.Loose->AddComponent<engine::Canvas>();
         s.Loose->AddComponent<GraphicRaycaster>();
     }},
    {"RaycasterDisabled", {}, [](Scene& s, auto&) { s.Sub->GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
    {"MaskAdded", {}, [](Scene& s, auto&) { s.PanelA->AddComponent<engine::RectMask>(); }},
    {"MaskRemoved", {}, [](Scene& s, auto&) { engine::DestroyImmediate(s.PanelB->GetComponent<engine::RectMask>()); }},
    {"MaskDisabled", {}, [](Scene& s, auto&) { s.Viewport->GetComponent<engine::RectMask>()->SetEnabled(false); }},
    {"GroupAdded", {}, [](Scene& s, auto&) { s.PanelB->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
    {"GroupRemoved", [](Scene& s, auto&) { s.PanelA->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
     [](Scene& s, auto&) { engine::DestroyImmediate(s.PanelA->GetComponent<CanvasGroup>()); }},
    {"GroupStopsRays", {}, [](Scene& s, auto&) { s.PanelA->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
    {"InnerGroupIgnoresItsParents",
     [](Scene& s, auto&) {
         // The outer group stops rays for what lies below it, Viewport included. Once Viewport's
         // own group ignores its parents, Row can be hit again.
         s.PanelA->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         s.Viewport->AddComponent<CanvasGroup>();
     },
     [](Scene& s, auto&) { s.Viewport->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }},
    {"SubtreeDestroyed", {}, [](Scene& s, auto&) { engine::DestroyImmediate(s.PanelA); }},
    {"RootCanvasDestroyed", {}, [](Scene& s, auto&) { engine::DestroyImmediate(s.Other); }},
    {"DestroyedAtTheEndOfTheFrame",
     {},
     [](Scene& s, uitest::UiTestScene& ui) {
         // Destroy puts the removal off to the end of the frame, so a frame has to run before the
         // lists are read. The two objects sit in separate branches.
         engine::Destroy(s.Sub);
         engine::Destroy(s.B1);
         ui.Frame();
     }},
    {"NewRootCanvas",
     {},
     [](Scene&, auto&) {
         // T1 covers all six ray points, and order -1 places it beneath the canvases already
         // there, so it should join the far end of each list.
         uitest::MakeBox("T1", uitest::MakeCanvas("Third", -1), Rect{0, 0, 900, 900});
     }},
    {"NewScene",
     {},
     [](Scene&, uitest::UiTestScene& ui) {
         // The new scene must be active first, because a canvas made without a parent goes into
         // the active scene.
         ui.Eng.SetActiveScene(ui.Eng.CreateScene("Extra"));
         uitest::MakeBox("E1", uitest::MakeCanvas("ExtraCanvas", 5), Rect{100, 100, 700, 500});
     }},
    {"SceneUnloaded",
     [](Scene&, uitest::UiTestScene& ui) {
         // Extra is built before the first snapshot and is still the active scene when the change
         // unloads it.
         ui.Eng.SetActiveScene(ui.Eng.CreateScene("Extra"));
         uitest::MakeBox("E1", uitest::MakeCanvas("ExtraCanvas", 5), Rect{100, 100, 700, 500});
     },
     [](Scene&, uitest::UiTestScene& ui) { ui.Eng.UnloadScene(ui.Eng.FindScene("Extra")); }},
    {"KeptAcrossLoads", {}, [](Scene& s, auto&) { s.Other->KeepAcrossLoads(); }},
    {"CopyInstantiated", {}, [](Scene& s, auto&) { SceneObject::Instantiate(*s.PanelB, s.Sub); }},
};

class RaycastUpdateTest : public ::testing::TestWithParam<ChangeCase> {
protected:
    // Made anew for each case, so the Root canvas exists before the test body builds its Scene
    // under it and no change carries over.
    uitest::UiTestScene Ui;
};

TEST_P(RaycastUpdateTest, PartialUpdateEqualsWholeRebuild) {
    const ChangeCase& c = GetParam();
    Scene s(Ui.Root);
    if (c.Setup) {
        c.Setup(s, Ui);
    }
    // Also makes the first build, which is whole, so that it falls before the counts are read.
    const Snapshot before = Take();
    // Held as a copy, so later builds don't move the baseline.
    const auto builds = engine::raycast_inspection::Builds();
    c.Change(s, Ui);
    const Snapshot updated = Take();
    EXPECT_EQ(engine::raycast_inspection::Builds().Full, builds.Full) << "a placed change rebuilds only what changed";
    EXPECT_GT(engine::raycast_inspection::Builds().Partial, builds.Partial);
    // Without this, a change with no effect would pass the comparisons below while testing
    // nothing.
    EXPECT_NE(updated, before) << "the change must show in the lists";
    const Snapshot rebuilt = TakeRebuilt();
    // Shows that the reference really came from one whole rebuild; otherwise the partial lists
    // would be compared with themselves.
    EXPECT_EQ(engine::raycast_inspection::Builds().Full, builds.Full + 1);
    // The two texts are compared apart, so a failure prints the one that differs.
    EXPECT_EQ(updated.Candidates, rebuilt.Candidates);
    EXPECT_EQ(updated.Rays, rebuilt.Rays);
}

INSTANTIATE_TEST_SUITE_P(Changes, RaycastUpdateTest, ::testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The first engine's objects were each destroyed in place, so whether the next engine is rebuilt whole or
// (sitting where the first one was) in part, nothing of the first one may remain.
TEST(RaycastUpdateEngineTest, AnotherEngineStartsFromNothing) {
    // Two engines are needed in turn, so the test sets up the log and screen itself instead of
    // using UiTestScene.
    testsupport::LogCapture log;
    engine::Screen::SetSize(1000, 800);
    std::string first;
    {
        engine::Engine eng;
        uitest::MakeBox("Box", uitest::MakeCanvas("Canvas"), Rect{0, 0, 100, 100});
        first = engine::raycast_inspection::DescribeCandidates();
    }
    {
        engine::Engine eng;
        // No object has been made in this engine yet, so anything after the heading would have
        // come from the first one.
        EXPECT_EQ(engine::raycast_inspection::DescribeCandidates(), "roots:\n");
        uitest::MakeBox("Box", uitest::MakeCanvas("Canvas"), Rect{0, 0, 100, 100});
        const Snapshot updated = Take();
        EXPECT_EQ(updated, TakeRebuilt());
        EXPECT_EQ(GraphicRaycaster::Raycast({50, 50})->GameObject->Name(), "Box");
    }
    // Proves that the first engine did fill its lists; if it hadn't, the empty list above would
    // show nothing.
    EXPECT_NE(first.find("Canvas/Box"), std::string::npos);
    engine::Screen::Reset();
}

// Batches of random changes through the public API, each followed by every ray from the updated lists and
// from a whole rebuild.
TEST(RaycastUpdateRandomTest, BatchesOfChangesMatchAWholeRebuild) {
    uitest::UiTestScene ui;
    // The fixed seed makes a failing batch repeatable. Adding or removing a draw anywhere shifts
    // all the changes after it.
    engine::Rng rng(4507);
    // Entries stay after their object is destroyed; the Ref then gives null, which pick() skips.
    std::vector<engine::Ref<SceneObject>> nodes;
    int made = 0;
    // Gives up after eight destroyed nodes in a row and returns null, so callers in the change
    // loop must check the result.
    auto pick = [&]() -> SceneObject* {
        for (int tries = 0; tries < 8; ++tries) {
            if (SceneObject* node = nodes[static_cast<size_t>(rng.Next(static_cast<int>(nodes.size())))].Get()) {
                return node;
            }
        }
        return nullptr;
    };
    auto make = [&](SceneObject* parent) {
        const Rect area{static_cast<float>(rng.Next(0, 500)), static_cast<float>(rng.Next(0, 500)),
                        static_cast<float>(rng.Next(50, 500)), static_cast<float>(rng.Next(50, 500))};
        // The counter never goes back, so a new node doesn't reuse the name of a destroyed one.
        const std::string name = "N" + std::to_string(made++);
        nodes.emplace_back(uitest::MakeRandomNode(rng, name, parent, area));
    };
    // Root goes in first because pick() draws an index and needs at least one entry. The loop then
    // hangs each node under any earlier one, giving a random tree.
    nodes.emplace_back(ui.Root);
    for (int i = 0; i < 60; ++i) {
        make(pick());
    }
    engine::Scene* const home = ui.Eng.ActiveScene();
    engine::Scene* extra = nullptr;
    int hitsSeen = 0;
    Take(); // this engine's first build is whole
    const auto startBuilds = engine::raycast_inspection::Builds();
    for (int batch = 0; batch < 150; ++batch) {
        const int changes = rng.Next(1, 6);
        for (int k = 0; k < changes; ++k) {
            SceneObject* node = pick();
            SceneObject* other = pick();
            // Root may be a new parent but is never the node changed, so it can't be destroyed and
            // the scene keeps its main canvas.
            if (!node || !other || node == ui.Root) {
                continue;
            }
            // Besides the common changes: destroys, new nodes, a second scene and copies.
            switch (const int kind = rng.Next(uitest::RandomChangeKinds + 4); kind - uitest::RandomChangeKinds) {
            // The draw runs from 0 to 13 and 10 is taken off: 12 becomes case 2 here, while 4
            // becomes -6 and goes to the default branch with its kind unchanged.
            case 0:
                engine::DestroyImmediate(node);
                break;
            case 1:
                make(node);
                break;
            case 2:
                // The second scene is loaded and unloaded by turns. Nodes moved into it go with
                // it, and their Refs read null afterwards.
                if (extra) {
                    ui.Eng.UnloadScene(extra);
                    extra = nullptr;
                } else {
                    extra = ui.Eng.CreateScene("Extra");
                    ui.Eng.SetActiveScene(extra);
                    make(uitest::MakeCanvas("ExtraCanvas" + std::to_string(batch), rng.Next(-2, 3)));
                    // With home active again, Extra is never the active scene when it is unloaded.
                    ui.Eng.SetActiveScene(home);
                }
                break;
            case 3:
                // A copy isn't placed inside the node it is copied from; it goes to the scene root
                // instead. Copies aren't added to nodes, so they change only along with their
                // ancestors.
                SceneObject::Instantiate(*node, other->IsChildOf(node) ? nullptr : other);
                break;
            default:
                uitest::ApplyRandomChange(rng, kind, node, other, 500);
                break;
            }
        }
        const Snapshot updated = Take();
        const Snapshot rebuilt = TakeRebuilt();
        ASSERT_EQ(updated.Candidates, rebuilt.Candidates) << "batch " << batch;
        ASSERT_EQ(updated.Rays, rebuilt.Rays) << "batch " << batch;
        // DescribeRays writes one '@' for each hit and one more for the topmost, so a point with
        // three hits adds four.
        hitsSeen += static_cast<int>(std::count(updated.Rays.begin(), updated.Rays.end(), '@'));
    }
    EXPECT_GT(hitsSeen, 300) << "the scene must give rays something to hit";
    // Only the forced rebuilds were whole; every batch that changed the structure was updated in part.
    EXPECT_EQ(engine::raycast_inspection::Builds().Full - startBuilds.Full, 150u);
    // Fewer than 150, since a batch may only move nodes or skip its changes, which leaves the
    // structure as it was.
    EXPECT_GE(engine::raycast_inspection::Builds().Partial - startBuilds.Partial, 100u);
}

} // namespace
