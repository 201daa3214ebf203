/*
 * Drives InfiniteScroll through scenes with probe items and checks that a small, fixed set of
 * views always stands for the right part of a long list. A test builds its own ListTestScene,
 * fills it with InitData, then drags it, moves its content or calls a list operation, and compares
 * the views with positions worked out here by plain arithmetic. ExpectConsistent is the shared
 * judge: it reads what each shown view was last filled with and derives its name, its place and
 * the viewport's coverage from that. RecyclingTest runs in all four layouts, ListEdgeCase runs a
 * table of small lambdas, and the ListOperations tests cover lists that are not grids, horizontal
 * ones included.
 */
#include "ui/InfiniteScroll.h"

#include "engine/Time.h"
#include "engine/assets/ViewBinding.h"
#include "ui/ListTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using uitest::Layout;
using uitest::ListGeometry;
using uitest::ListTestScene;
using uitest::ProbeItem;

namespace {

// Expected places are computed from these constants, not read back from the list, so a change to
// the scenes' default sizes, padding or spacing has to be repeated here.
constexpr float kItem = 100;
constexpr float kLead = 10;        // default top / left padding
constexpr float kListSpacing = 2;  // default ItemSpacing
constexpr float kGridSpacing = 10; // the scenes' GridItemSpacing on both axes
constexpr int kPerLine = 3;        // 3 x 100 + 2 x 10 fits in 400, 4 items do not
constexpr float kGridStart = 40;   // (400 - 320) / 2

// Horizontal scenes get an area 600 wide and 400 high, so every layout scrolls along 600 and has
// 400 across. That keeps kPerLine and kGridStart valid for both grid directions.
ListGeometry GeometryFor(Layout layout) {
    ListGeometry geometry;
    if (!uitest::IsVertical(layout)) {
        geometry.Area = {100, 100, 600, 400};
    }
    return geometry;
}

// Where a unit (item in lists, row or column in grids) starts, in scrolled distance from the list's start.
float UnitStart(Layout layout, int unit) {
    // The pitch is 102 in lists and 110 in grids: list item 5 starts at 10 + 5 x 102 = 520, grid
    // row 5 at 10 + 5 x 110 = 560.
    const float pitch = kItem + (uitest::IsGrid(layout) ? kGridSpacing : kListSpacing);
    return kLead + static_cast<float>(unit) * pitch;
}

// Checks the whole list after a frame: every shown view is named after the unit it shows, was last filled
// with an item of that unit and stands where that item belongs; no item is shown twice; and, when asked,
// every item that lies (partly) inside the viewport is shown by some view.
void ExpectConsistent(const ListTestScene& s, int count, bool checkCoverage, const std::string& when,
                      float leadingLag = 0, bool backward = false) {
    // A slot is a view's fixed number in the list, an item is an index into the data, and a unit
    // is the line that item lies on. Only the slot stays the same while a view is recycled.
    const InfiniteScroll& list = *s.List;
    const bool grid = uitest::IsGrid(s.LayoutKind);
    const bool vertical = uitest::IsVertical(s.LayoutKind);
    const int perLine = grid ? kPerLine : 1;
    std::set<int> shownItems;
    for (int slot = 0; slot < list.ViewCount(); ++slot) {
        // Hidden views are skipped because they may still carry the name, place and last fill of
        // an item they showed earlier.
        if (!s.Shown(slot)) {
            continue;
        }
        const ProbeItem& view = *s.Probe(slot);
        const int item = view.LastFill;
        // A failed ASSERT leaves only this helper, not the test that called it. Callers that loop
        // over frames therefore ask HasFailure to know when to stop.
        ASSERT_GE(item, 0) << when << ": slot " << slot << " is shown but was never filled";
        ASSERT_LT(item, count) << when << ": slot " << slot;
        // Whole-number division gives the line: in a grid items 9, 10 and 11 all belong to unit 3,
        // while in a list the unit is the item itself.
        const int unit = item / perLine;
        EXPECT_EQ(view.Owner()->Name(), std::to_string(unit)) << when << ": slot " << slot << " shows item " << item;
        EXPECT_TRUE(shownItems.insert(item).second) << when << ": item " << item << " is shown twice";
        const engine::Vector2 at = s.RectOf(slot)->AnchoredPosition();
        // Positions along a vertical list run downwards as negative y, those of a horizontal list
        // to the right as positive x. The sign is turned so that both compare with UnitStart.
        const float along = vertical ? -at.y : at.x;
        EXPECT_FLOAT_EQ(along, UnitStart(s.LayoutKind, unit)) << when << ": slot " << slot << " item " << item;
        if (grid) {
            // Across the scroll direction the signs swap roles: columns go right with x, and the
            // items of a horizontal grid's column go down with negative y. Item 10 has remainder 1
            // and so stands at 40 + 110 = 150.
            const float across = vertical ? at.x : -at.y;
            EXPECT_FLOAT_EQ(across, kGridStart + static_cast<float>(item % perLine) * (kItem + kGridSpacing))
                << when << ": slot " << slot << " item " << item;
        }
    }
    if (!checkCoverage) {
        return;
    }
    // The list decides in Update on the position it sees then; the scroll view moves the content again later
    // in the frame, so the edge the list moves towards may show up to that last move uncovered for a frame.
    // A sliver below one unit is not counted.
    const float from = s.Scrolled() + (backward ? leadingLag : 0) + 1;
    // Scrolled 300 in a viewport of 600 with a lag of 30, the checked range is 301 to 869 going
    // forward and 331 to 899 going backward. Only the edge that uncovers new items is relaxed.
    const float to = s.Scrolled() + s.ViewportLength() - (backward ? 0 : leadingLag) - 1;
    // Rounds up so that a part-filled last line counts: 100 items at 3 a line give 102 / 3 = 34
    // units.
    const int units = (count + perLine - 1) / perLine;
    for (int unit = 0; unit < units; ++unit) {
        const float start = UnitStart(s.LayoutKind, unit);
        if (start >= to || start + kItem <= from) {
            continue;
        }
        // The last line may be short. Unit 33 of 100 items would span 99 to 101, and the upper
        // limit of 100 leaves item 99 alone.
        for (int item = unit * perLine; item < std::min((unit + 1) * perLine, count); ++item) {
            EXPECT_TRUE(shownItems.count(item)) << when << ": item " << item << " lies in the viewport [" << from
                                                << ", " << to << "] but no view shows it";
        }
    }
}

// The parameter is the only thing the tests of this suite share; each one builds its own scene for
// that layout.
class RecyclingTest : public ::testing::TestWithParam<Layout> {};

// Drags the list by real pointer input, stroke after stroke, from its start to its end and back, checking
// the whole list after every frame; views are made only by the first fill.
TEST_P(RecyclingTest, EveryFrameOfAFlingShowsTheRightItemsWithTheFirstViews) {
    const Layout layout = GetParam();
    ListTestScene s(layout, GeometryFor(layout));
    // The grid's 100 items do not divide by 3, so the last row or column holds a single item and
    // the end of the fling also covers spare views in a line.
    const int count = uitest::IsGrid(layout) ? 100 : 60;
    s.List->InitData(count);
    const int views = s.List->ViewCount();
    ASSERT_GT(views, 0);
    EXPECT_EQ(s.Created, views);
    EXPECT_EQ(s.Content->Owner()->ChildCount(), views);
    ExpectConsistent(s, count, true, "after the fill");

    // Counts items, not lines: refilling one line costs up to three fills in a grid and one in a
    // list. The same number serves below to turn the item count into lines.
    const int unitsPerFrame = uitest::IsGrid(layout) ? kPerLine : 1;
    int frame = 0;
    int movingFrames = 0;
    float previous = s.Scrolled();
    bool backward = false;
    const auto step = [&](const char* phase) {
        // FillCalls runs on for the whole scene, so the cost of one frame is the difference across
        // it.
        const int fillsBefore = s.FillCalls;
        s.Ui.Frame();
        ++frame;
        const int fills = s.FillCalls - fillsBefore;
        EXPECT_LE(fills, unitsPerFrame) << phase << " frame " << frame << ": one unit at most is refilled";
        // The distance covered in this very frame is passed on as the lag, which keeps the
        // allowance as small as the motion: a frame without movement gets none beyond the one-unit
        // sliver.
        const float moved = std::fabs(s.Scrolled() - previous);
        if (moved != 0) {
            ++movingFrames;
        }
        previous = s.Scrolled();
        ExpectConsistent(s, count, true, std::string(phase) + " frame " + std::to_string(frame), moved, backward);
        // Any failure so far ends the run through the false results of stroke and settle, so the
        // log shows the first bad frame and not the hundreds that follow from it.
        return !::testing::Test::HasFailure();
    };
    // One stroke: press, drag `distance` in 10 moves of a frame each, release, let inertia run.
    const auto stroke = [&](float distance, const char* phase) {
        // The stroke is centred on zero: a distance of 300 presses at -150, moves by 30 a frame
        // through -120 and on to 150, and releases there. A negative distance drags the other way.
        s.Ui.Events.PointerDown(s.PointAlong(-distance / 2), 0);
        if (!step(phase)) {
            return false;
        }
        for (int i = 1; i <= 10; ++i) {
            s.Ui.Events.PointerMove(s.PointAlong(-distance / 2 + distance * static_cast<float>(i) / 10), 0);
            if (!step(phase)) {
                return false;
            }
        }
        s.Ui.Events.PointerUp(s.PointAlong(distance / 2), 0);
        // The 40 frames after the release let inertia carry the list on, so recycling is also
        // checked without a pointer held down.
        for (int i = 0; i < 40; ++i) {
            if (!step(phase)) {
                return false;
            }
        }
        return true;
    };
    // Once the list has come to rest, every item in the viewport is shown.
    const auto settle = [&](const char* phase) {
        // The cap of 600 frames keeps a list that never stops from hanging the test; the check
        // after the loop then still runs, with no lag allowed.
        for (int i = 0; i < 600 && !(s.Scroll->Velocity() == engine::Vector2{0, 0}); ++i) {
            if (!step(phase)) {
                return false;
            }
        }
        // One more frame lets the list see the final position, since its last Update may have run
        // before the last move. After that the coverage check needs no lag.
        s.Ui.Frame();
        ExpectConsistent(s, count, true, std::string(phase) + " at rest");
        return !::testing::Test::HasFailure();
    };

    const float end = UnitStart(layout, (count + unitsPerFrame - 1) / unitsPerFrame) - s.ViewportLength();
    // At most 200 strokes, so a list that gets stuck fails the check below and does not loop for
    // ever. Every fifth stroke is followed by a full stop, which mixes strokes onto a moving list
    // with strokes onto a resting one.
    for (int i = 0; i < 200 && s.Scrolled() < end - 1; ++i) {
        ASSERT_TRUE(stroke(300, "forward"));
        if (i % 5 == 4) {
            ASSERT_TRUE(settle("forward"));
        }
    }
    EXPECT_GE(s.Scrolled(), end - 1) << "the strokes reached the end of the list";
    ASSERT_TRUE(settle("at the end"));
    // The step lambda holds this flag by reference, so from here on the lag is allowed at the
    // start edge of the viewport.
    backward = true;
    for (int i = 0; i < 200 && s.Scrolled() > 1; ++i) {
        ASSERT_TRUE(stroke(-300, "backward"));
        if (i % 5 == 4) {
            ASSERT_TRUE(settle("backward"));
        }
    }
    ASSERT_TRUE(settle("at the start"));
    EXPECT_LE(s.Scrolled(), 1) << "the strokes came back to the start";
    // Guards against a hollow pass: if the pointer input moved nothing, the frame checks would
    // hold for a list at rest.
    EXPECT_GT(movingFrames, 100);
    EXPECT_EQ(s.Created, views) << "no view is made after the first fill";
    EXPECT_EQ(s.Content->Owner()->ChildCount(), views);
    EXPECT_EQ(s.List->ViewCount(), views);
}

TEST_P(RecyclingTest, AListStandingStillRefillsNothing) {
    const Layout layout = GetParam();
    ListTestScene s(layout, GeometryFor(layout));
    s.List->InitData(50);
    // The first fill is already counted, so an equal number at the end means that no frame without
    // input refilled a view.
    const int fills = s.FillCalls;
    s.Ui.Frame();
    testsupport::RunFrames(30);
    EXPECT_EQ(s.FillCalls, fills);
}

TEST_P(RecyclingTest, SelectionTellsEveryShownViewWhetherItIsTheClickedOne) {
    const Layout layout = GetParam();
    ListTestScene s(layout, GeometryFor(layout));
    std::vector<ScrollItem*> clicked;
    s.List->OnClick = [&](ScrollItem* item) { clicked.push_back(item); };
    s.List->InitData(5);
    ProbeItem* second = s.Probe(1);
    // Calls the view's own click handler directly, with no pointer event, so the result does not
    // depend on where the view lies on screen.
    second->OnClick(second);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], second);
    for (int slot = 0; slot < s.List->ViewCount(); ++slot) {
        const ProbeItem& view = *s.Probe(slot);
        // Five items fill slots 0 to 4, and each of those hears about the selection exactly once,
        // the unselected ones included, so that an earlier highlight can be cleared. Hidden slots
        // must hear nothing.
        if (slot < 5) {
            EXPECT_EQ(view.Selects, 1) << "slot " << slot;
            EXPECT_EQ(view.Selected, slot == 1) << "slot " << slot;
        } else {
            EXPECT_EQ(view.Selects, 0) << "views beyond the count are not told, slot " << slot;
        }
    }
}

TEST_P(RecyclingTest, RecycleAllHidesEveryViewAndKeepsThemForTheNextFill) {
    const Layout layout = GetParam();
    ListTestScene s(layout, GeometryFor(layout));
    int completes = 0;
    s.List->OnComplete = [&] { ++completes; };
    s.List->InitData(40);
    EXPECT_EQ(completes, 1);
    // Both axes are displaced, so whichever way the layout scrolls, the reset to zero is visible
    // on its own axis and on the other one.
    s.Content->SetAnchoredPosition({-120, 130});
    s.List->InitData(0);
    EXPECT_EQ(completes, 1) << "an empty fill raises no OnComplete";
    EXPECT_EQ(s.List->ItemCount(), 0);
    EXPECT_EQ(s.Content->AnchoredPosition(), (engine::Vector2{0, 0}));
    for (int slot = 0; slot < s.List->ViewCount(); ++slot) {
        EXPECT_FALSE(s.Shown(slot)) << "slot " << slot;
    }
    const int views = s.List->ViewCount();
    // Filling after an empty fill must bring hidden views back without making new ones; Created
    // would show even a single extra view.
    s.List->InitData(7);
    EXPECT_EQ(s.List->ViewCount(), views);
    EXPECT_EQ(s.Created, views);
    ExpectConsistent(s, 7, true, "refilled");
}

// The layout's name becomes the end of the test's name, so a failure tells which layout broke.
INSTANTIATE_TEST_SUITE_P(Layouts, RecyclingTest,
                         ::testing::Values(Layout::VerticalList, Layout::HorizontalList, Layout::VerticalGrid,
                                           Layout::HorizontalGrid),
                         [](const ::testing::TestParamInfo<Layout>& info) { return uitest::LayoutName(info.param); });

// ---- the edge cases, one table ----------------------------------------------------------------------------

struct EdgeCase {
    // Serves as the test's name suffix in GoogleTest, so it must be unique in the table and made
    // of letters, digits and underscores only.
    std::string Name;
    // Holds the whole test body. A failed ASSERT inside returns from the lambda, which ends the
    // case as well, since Holds does nothing after the call.
    std::function<void()> Run;
};

class ListEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ListEdgeCase, Holds) {
    GetParam().Run();
}

// Two side moves `gapMs` apart in the engine's real time, the game running at `timeScale`; returns how many
// glides started (each glide sets the velocity at once).
int SideMovesStarted(int gapMs, float timeScale = 1) {
    ListTestScene s(Layout::VerticalList);
    // At a scale of 2, frames worth 300 ms make 600 ms of game time. Measured in game time the
    // second move would be let through, so a count of one shows that real time decides.
    engine::Time::SetTimeScale(timeScale); // the scene's own engine: gone with it
    s.List->InitData(50);
    int started = 0;
    // Starts from zero velocity so that anything else right after MoveToSide can only come from
    // the glide it started.
    s.Scroll->SetVelocity({0, 0});
    s.List->MoveToSide(static_cast<int>(InfiniteScroll::Direction::Bottom));
    started += s.Scroll->Velocity().y != 0 ? 1 : 0;
    // Frames of 1/64 s, exact in binary so that 500 ms add up to exactly half a second, then the rest; the
    // glide (a quarter second of scaled time) is over long before the second move.
    constexpr int kFramesPerSecond = 64;
    // 300 ms give 19 whole frames, or 296.875 ms, and a last frame of 3.125 ms; 500 ms give
    // exactly 32 frames and no rest.
    const int frames = gapMs * kFramesPerSecond / 1000;
    s.Ui.Eng.RunFrames(frames, 1.0f / kFramesPerSecond);
    if (const double rest = gapMs / 1000.0 - static_cast<double>(frames) / kFramesPerSecond; rest > 0) {
        s.Ui.Eng.RunFrame(static_cast<float>(rest));
    }
    // Clears what is left of the first glide; otherwise its velocity would be counted as a start
    // of the second move.
    s.Scroll->StopMovement();
    s.List->MoveToSide(static_cast<int>(InfiniteScroll::Direction::Top));
    started += s.Scroll->Velocity().y != 0 ? 1 : 0;
    return started;
}

// The table is built when the tests are registered, but scenes are made inside the lambdas, so
// none exists before its case runs.
std::vector<EdgeCase> EdgeCases() {
    return {
        {"ViewCountIsRoundedLinesPlusFour",
         [] {
             ListGeometry geometry;
             geometry.Area = {0, 0, 400, 1000};
             geometry.ItemSize = {100, 200};
             ListTestScene s(Layout::VerticalList, geometry);
             s.List->InitData(30);
             EXPECT_EQ(s.List->ViewCount(), 9) << "round(1000 / 200) + 4";
         }},
        {"HalfALineRoundsToEven",
         [] {
             // Picks a viewport of exactly two and a half items. Rounding halves upwards would
             // give 3 + 4 = 7 views, so the expected 6 tells the two rules apart.
             ListGeometry geometry;
             geometry.Area = {0, 0, 400, 1000};
             geometry.ItemSize = {100, 400};
             ListTestScene s(Layout::VerticalList, geometry);
             s.List->InitData(30);
             EXPECT_EQ(s.List->ViewCount(), 6) << "round(2.5) is 2, plus 4";
         }},
        {"AdditionalItemCountSetBeforeTheFirstFill",
         [] {
             ListTestScene s(Layout::VerticalList);
             // The number set here takes the place of the usual 4 spare views, and it has to be
             // set before the first fill, which is when the views are made.
             s.List->SetAdditionalItemCount(12);
             s.List->InitData(30);
             EXPECT_EQ(s.List->ViewCount(), 6 + 12);
             s.List->SetAdditionalItemCount(1);
             s.List->InitData(30);
             EXPECT_EQ(s.List->ViewCount(), 18) << "views are made once";
         }},
        {"ThreeItemsInNineViewsNeverStepForward",
         [] {
             // 800 / 160 = 5 lines plus 4 make nine views, while three items take only 10 + 3 x
             // 160 + 2 x 2 + 10 = 504 of the 800.
             ListGeometry geometry;
             geometry.Area = {100, 0, 400, 800};
             geometry.ItemSize = {100, 160};
             ListTestScene s(Layout::VerticalList, geometry);
             s.List->InitData(3);
             ASSERT_EQ(s.List->ViewCount(), 9);
             for (int slot = 0; slot < 9; ++slot) {
                 EXPECT_EQ(s.Shown(slot), slot < 3) << "slot " << slot;
             }
             // The drag covers 400, more than two items, yet all the data already has views. A
             // step forward would ask for an item past the end, so neither the fills nor the shown
             // slots may change.
             const int fills = s.FillCalls;
             s.Ui.Events.PointerDown(s.PointAlong(-200), 0);
             s.Ui.Frame();
             for (int i = 1; i <= 10; ++i) {
                 s.Ui.Events.PointerMove(s.PointAlong(-200 + 40.0f * static_cast<float>(i)), 0);
                 s.Ui.Frame();
             }
             s.Ui.Events.PointerUp(s.PointAlong(200), 0);
             testsupport::RunFrames(60);
             EXPECT_EQ(s.FillCalls, fills);
             for (int slot = 0; slot < 9; ++slot) {
                 EXPECT_EQ(s.Shown(slot), slot < 3) << "slot " << slot;
             }
             EXPECT_EQ(s.List->PreviousPosition(), 0);
         }},
        {"SecondInitDataKeepsTheViewsAndShowsTheStart",
         [] {
             ListTestScene s(Layout::VerticalList);
             s.List->InitData(5);
             std::vector<ScrollItem*> first;
             for (int slot = 0; slot < s.List->ViewCount(); ++slot) {
                 first.push_back(s.List->View(slot));
             }
             // Moves the content away from the start first, so the zero expected after the second
             // fill proves a reset.
             s.Content->SetAnchoredPosition({0, 300});
             s.List->InitData(80);
             ASSERT_EQ(s.List->ViewCount(), static_cast<int>(first.size()));
             for (int slot = 0; slot < s.List->ViewCount(); ++slot) {
                 EXPECT_EQ(s.List->View(slot), first[slot]);
                 EXPECT_TRUE(s.Shown(slot));
                 EXPECT_EQ(s.Probe(slot)->LastFill, slot);
             }
             EXPECT_EQ(s.Content->AnchoredPosition().y, 0);
             // 80 items have 79 gaps between them: 8000 + 20 + 158 = 8178.
             EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 80 * 100 + 2 * kLead + 79 * kListSpacing);
             EXPECT_EQ(s.List->PreviousPosition(), 0);
         }},
        {"GridOfThreePerRowHidesTheSpareViewsOfTheLastRow",
         [] {
             ListGeometry geometry;
             geometry.Area = {100, 100, 330, 600};
             ListTestScene s(Layout::VerticalGrid, geometry);
             s.List->InitData(10);
             EXPECT_EQ(s.List->GridItemCount(), 3) << "3 x 100 + 2 x 10 = 320 <= 330";
             ASSERT_EQ(s.List->ViewCount(), 3 * (6 + 4));
             for (int slot = 0; slot < s.List->ViewCount(); ++slot) {
                 EXPECT_EQ(s.Shown(slot), slot < 10) << "slot " << slot;
             }
             EXPECT_EQ(s.Probe(9)->Owner()->Name(), "3") << "item 9 is in the fourth row";
             EXPECT_FLOAT_EQ(s.List->ItemStartPos(), 5) << "(330 - 320) / 2";
             // The grid stretches the content over the viewport: its size offset is the length beyond it.
             EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 4 * 100 + 3 * 10 + 2 * kLead - 600);
         }},
        {"AGridNarrowerThanOneItemStillHasOnePerRow",
         [] {
             ListGeometry geometry;
             geometry.Area = {100, 100, 60, 600};
             ListTestScene s(Layout::VerticalGrid, geometry);
             s.List->InitData(4);
             // 60 across has no room for an item of 100, but the count never drops to 0, which
             // would leave the grid without views.
             EXPECT_EQ(s.List->GridItemCount(), 1);
             EXPECT_EQ(s.List->ViewCount(), 1 * (6 + 4));
             EXPECT_EQ(s.List->GetItemCount(100, 60, 10), 1);
             // Ten items of 100 without gaps fill 1000 exactly, and an exact fit still counts the
             // last one.
             EXPECT_EQ(s.List->GetItemCount(100, 1000, 0), 10);
         }},
        {"AListThatIsNoGridAlwaysCountsOnePerRow",
         [] {
             ListTestScene s(Layout::VerticalList);
             EXPECT_EQ(s.List->GetItemCount(100, 1000, 0), 1);
             s.List->InitData(3);
             EXPECT_EQ(s.List->GridItemCount(), 1);
         }},
        {"SideMoves300MsApartRunOnce", [] { EXPECT_EQ(SideMovesStarted(300), 1); }},
        {"SideMoves499MsApartRunOnce", [] { EXPECT_EQ(SideMovesStarted(499), 1); }},
        {"SideMoves500MsApartBothRun", [] { EXPECT_EQ(SideMovesStarted(500), 2); }},
        {"SideMovesCountRealTimeNotGameTime", [] { EXPECT_EQ(SideMovesStarted(300, 2.0f), 1); }},
        {"GridOperationsThatAreNotImplementedChangeNothing",
         [] {
             for (Layout layout : {Layout::VerticalGrid, Layout::HorizontalGrid}) {
                 ListTestScene s(layout, GeometryFor(layout));
                 s.List->InitData(20);
                 const int fills = s.FillCalls;
                 const engine::Vector2 content = s.Content->SizeDelta();
                 s.List->ApplyDataTo(30, 10, static_cast<int>(InfiniteScroll::Direction::Bottom));
                 s.List->MoveDataTo(2, 5000);
                 s.List->MoveToSide(static_cast<int>(InfiniteScroll::Direction::Bottom));
                 s.List->Recycle(3);
                 s.List->UpdateVisible();
                 s.List->MoveToData(4);
                 // Six calls on this scene, one logged error each; the checks below then show that
                 // neither data, fills, size nor motion changed.
                 EXPECT_EQ(s.Ui.Log.CountErrors("Not Impl!"), 6) << uitest::LayoutName(layout);
                 EXPECT_EQ(s.List->ItemCount(), 20);
                 EXPECT_EQ(s.FillCalls, fills);
                 EXPECT_EQ(s.Content->SizeDelta(), content);
                 EXPECT_EQ(s.Scroll->Velocity(), (engine::Vector2{0, 0}));
                 ExpectConsistent(s, 20, true, uitest::LayoutName(layout));
             }
         }},
        {"AZeroWidthTemplateIsMeasuredFromItsContentAndStaysHidden",
         [] {
             ListGeometry geometry;
             geometry.ItemSize = {0, 0};
             ListTestScene s(Layout::VerticalList, geometry);
             auto* part = engine::SceneObject::Create("Body", s.Template);
             auto* rect = part->AddComponent<engine::RectTransform>();
             rect->SetSizeDelta({80, 120});
             auto* badge = engine::SceneObject::Create("Badge", s.Template);
             auto* badgeRect = badge->AddComponent<engine::RectTransform>();
             badgeRect->SetSizeDelta({20, 20});
             badgeRect->SetAnchoredPosition({0, 65}); // reaches 75, 15 above the body's top at 60
             s.List->InitData(12);
             // The body spans -60 to 60 and the badge 55 to 75, so together they are 135 high. The
             // badge's width of 20 lies inside the body's 80 and adds nothing.
             EXPECT_EQ(s.List->ContentsSize(), (engine::Vector2{80, 135}));
             EXPECT_FALSE(s.Template->ActiveSelf());
             EXPECT_EQ(s.List->ViewCount(), 4 + 4) << "round(600 / 135) + 4";
             EXPECT_EQ(s.List->EntrySize(0), 135);
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, ListEdgeCase, ::testing::ValuesIn(EdgeCases()),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.Name; });

// ---- list-only operations -----------------------------------------------------------------------------------

TEST(ListOperations, ApplyDataToAtTheBottomAppendsWithoutMovingTheList) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(30);
    // 510 is five pitches of 102. Item 4 ends at 518 and still shows a strip of 8, while item 10
    // starts at 1030, inside the viewport and beyond the first ten views, so the frames below have
    // real stepping to do.
    s.Content->SetAnchoredPosition({0, 510}); // item 5 at the top
    for (int i = 0; i < 4; ++i) {
        s.Ui.Frame();
    }
    ExpectConsistent(s, 30, true, "scrolled");
    s.List->ApplyDataTo(35, 5, static_cast<int>(InfiniteScroll::Direction::Bottom));
    EXPECT_EQ(s.List->ItemCount(), 35);
    EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 35 * 100 + 2 * kLead + 34 * kListSpacing);
    EXPECT_FLOAT_EQ(s.Content->AnchoredPosition().y, 510) << "the list keeps its place";
    ExpectConsistent(s, 35, true, "appended");
    EXPECT_EQ(s.Created, s.List->ViewCount());
}

TEST(ListOperations, ApplyDataToWithRoomForEveryItemFillsAfresh) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(3);
    // Six items fit in the ten views, so there is no scrolled window to extend: the new items
    // simply appear in slots that were hidden.
    s.List->ApplyDataTo(6, 3, static_cast<int>(InfiniteScroll::Direction::Bottom));
    ExpectConsistent(s, 6, true, "refilled");
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_TRUE(s.Shown(slot));
    }
}

TEST(ListOperations, ItemsSizedOneByOneTakeTheirOwnPlacesAndAGrowthAsksOnlyTheNewOnes) {
    ListTestScene s(Layout::VerticalList);
    std::vector<int> asked;
    // Records every index the list asks for, which later shows whether known sizes are kept or
    // asked for again.
    s.List->ItemSize = [&](int index) {
        asked.push_back(index);
        return index == 2 ? 300 : 100;
    };
    s.List->InitData(30);
    EXPECT_EQ(s.List->EntrySize(1), 100);
    EXPECT_EQ(s.List->EntrySize(2), 300);
    // Two items of 100, two gaps and the padding lie before it: 10 + 4 + 200 = 214, negative
    // because the list runs downwards.
    EXPECT_FLOAT_EQ(s.List->EntryPosition(2), -(kLead + 2 * kListSpacing + 200));
    EXPECT_FLOAT_EQ(s.List->EntryPosition(3), -(kLead + 3 * kListSpacing + 500)) << "the items after it move down";
    EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 29 * 100 + 300 + 2 * kLead + 29 * kListSpacing);
    EXPECT_EQ(s.List->ViewCount(), 6 + 4) << "views are counted at the template's size: round(600 / 100) + 4";
    EXPECT_FLOAT_EQ(s.RectOf(2)->SizeDelta().y, 300);
    EXPECT_FLOAT_EQ(s.RectOf(3)->AnchoredPosition().y, -(kLead + 3 * kListSpacing + 500));

    asked.clear();
    s.List->ApplyDataTo(35, 5, static_cast<int>(InfiniteScroll::Direction::Bottom));
    EXPECT_EQ(asked, (std::vector<int>{30, 31, 32, 33, 34}));
    // Of the 34 items before it one is 300 high: 10 + 68 + 3300 + 300 = 3678. Sizes remembered
    // from the first fill still count in the new places.
    EXPECT_FLOAT_EQ(s.List->EntryPosition(34), -(kLead + 34 * kListSpacing + 33 * 100 + 300));
    EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 34 * 100 + 300 + 2 * kLead + 34 * kListSpacing);

    // After a recycle the items are new ones: every size is asked again.
    s.List->RecycleAll();
    asked.clear();
    s.List->ItemSize = [&](int index) {
        asked.push_back(index);
        return 150;
    };
    s.List->ApplyDataTo(20, 20, static_cast<int>(InfiniteScroll::Direction::Bottom));
    EXPECT_EQ(asked.size(), 20u);
    // Item 2 was 300 before the recycle, so 150 shows that the old size was dropped and not
    // carried over.
    EXPECT_EQ(s.List->EntrySize(2), 150);
    EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 20 * 150 + 2 * kLead + 19 * kListSpacing);
}

TEST(ListOperations, ShowFromCatchesUpWithAListMovedFarAtOnce) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(60);
    ASSERT_EQ(s.List->ViewCount(), 10);
    // A jump of some 29 items at once. At one item a frame the list would need many frames to
    // follow, which is what ShowFrom makes up for in a single call.
    s.Content->SetAnchoredPosition({0, 3000});
    // Item 28 ends at 10 + 28 x 102 + 100 = 2966, above 3000 less the gap; item 29 ends below it.
    EXPECT_EQ(s.List->FirstShownIndex(), 29);
    s.List->ShowFrom(s.List->FirstShownIndex());
    EXPECT_EQ(s.List->PreviousPosition(), 29);
    ExpectConsistent(s, 60, true, "shown from the first item in view");
    for (int i = 0; i < 4; ++i) {
        s.Ui.Frame();
    }
    ExpectConsistent(s, 60, true, "after standing still");

    // At the end every view still shows an item: the refill starts no later than 60 - 10.
    s.Content->SetAnchoredPosition({0, s.Content->SizeDelta().y - s.ViewportLength()});
    s.List->ShowFrom(58);
    EXPECT_EQ(s.List->PreviousPosition(), 50);
    for (int slot = 0; slot < s.List->ViewCount(); ++slot) {
        EXPECT_TRUE(s.Shown(slot)) << slot;
    }
    ExpectConsistent(s, 60, true, "at the end");
}

TEST(ListOperations, ApplyDataToAtTheLeftOfAHorizontalListKeepsTheShownItemsInPlace) {
    ListTestScene s(Layout::HorizontalList, GeometryFor(Layout::HorizontalList));
    s.List->InitData(30);
    s.List->ApplyDataTo(34, 4, static_cast<int>(InfiniteScroll::Direction::Left));
    // Four new items with their gaps take 4 x 102 = 408. Old item 0 is now item 4 at 418, and with
    // the content moved by -408 it is still seen at 10, as before.
    EXPECT_FLOAT_EQ(s.Content->AnchoredPosition().x, -4 * (100 + kListSpacing));
    EXPECT_EQ(s.List->PreviousPosition(), 4);
    ExpectConsistent(s, 34, true, "prepended");
}

TEST(ListOperations, UpdateVisibleRefillsEveryShownViewForWhatItShows) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(4);
    std::vector<int> refilled;
    // The handler is replaced after the first fill, so the record holds only what UpdateVisible
    // asks for. The six hidden views must not appear in it.
    s.List->OnFill = [&](int index, ScrollItem*) { refilled.push_back(index); };
    s.List->UpdateVisible();
    EXPECT_EQ(refilled, (std::vector<int>{0, 1, 2, 3}));
}

TEST(ListOperations, RecycleDropsTheItemAndShiftsTheRestUp) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(20);
    s.List->Recycle(2);
    EXPECT_EQ(s.List->ItemCount(), 19);
    EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 19 * 100 + 2 * kLead + 18 * kListSpacing);
    // The views after the removed item must be renamed, refilled and moved up by one, which the
    // check derives from their new indices.
    ExpectConsistent(s, 19, true, "after removing item 2");
}

TEST(ListOperations, RecycleInAScrolledListKeepsTheViewportFilled) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(40);
    s.Content->SetAnchoredPosition({0, 1530}); // item 15 at the top
    s.Scroll->SetVelocity({0, 1});
    for (int i = 0; i < 40; ++i) {
        // Place and velocity are set anew before each frame, so that inertia cannot carry the list
        // off 1530 while the views step towards item 15. At most one step a frame is made, and 40
        // frames leave plenty to spare.
        s.Content->SetAnchoredPosition({0, 1530});
        s.Scroll->SetVelocity({0, 1});
        s.Ui.Frame();
    }
    s.Scroll->StopMovement();
    s.Content->SetAnchoredPosition({0, 1530});
    ExpectConsistent(s, 40, true, "scrolled");
    // Item 17 starts at 10 + 17 x 102 = 1744, in the middle of the viewport from 1530 to 2130, so
    // its removal opens a gap that the later items must close.
    s.List->Recycle(17);
    ExpectConsistent(s, 39, true, "after removing item 17");
}

TEST(ListOperations, RecycleOfAnItemNoViewShowsOnlyShrinksTheData) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(30);
    const int fills = s.FillCalls;
    // The ten views show items 0 to 9, so the removal of item 25 changes the data and the content
    // but needs no view refilled.
    s.List->Recycle(25);
    EXPECT_EQ(s.List->ItemCount(), 29);
    EXPECT_EQ(s.FillCalls, fills);
}

TEST(ListOperations, MoveDataToRefillsFromTheIndexAndHidesOneViewPerItemBeyondTheData) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(12);
    ASSERT_EQ(s.List->ViewCount(), 10);
    s.List->MoveDataTo(8, 1234);
    // The length is taken as passed in. Computed from 12 items it would be 1200 + 20 + 22 = 1242,
    // so 1234 cannot come from the list's own sum.
    EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 1234);
    // Items 8 to 11 go to slots 8, 9, 0 and 1; the next slot (2) is hidden and the steps that remain hide it
    // again, so slots 3 to 7 keep their items.
    std::set<int> shown;
    for (int slot = 0; slot < s.List->ViewCount(); ++slot) {
        if (s.Shown(slot)) {
            shown.insert(s.Probe(slot)->LastFill);
        }
    }
    EXPECT_EQ(shown, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(s.Shown(2));
    // Coverage is not asked for, because items 0 to 2 no longer have a view; the views that are
    // shown must still be named and placed correctly.
    ExpectConsistent(s, 12, false, "moved");
}

TEST(ListOperations, MoveToDataFillsNoItemTheTablesHaveNoPlaceFor) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(30);
    const int fills = s.FillCalls;
    s.List->MoveToData(4); // the tables now hold 4 items: item 4 on has no place
    EXPECT_FLOAT_EQ(s.Content->SizeDelta().y, 4 * 100 + 2 * kLead + 3 * kListSpacing);
    EXPECT_EQ(s.FillCalls, fills);
    EXPECT_FALSE(s.Shown(4));
    EXPECT_EQ(s.List->EntrySize(3), 100);
    // An index beyond the tables reads as size 0, and that is how an item without a place can be
    // told from a real one.
    EXPECT_EQ(s.List->EntrySize(4), 0);
}

TEST(ListOperations, MoveToSideGlidesToTheEndInAQuarterSecond) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(50);
    s.List->MoveToSide(static_cast<int>(InfiniteScroll::Direction::Bottom));
    EXPECT_EQ(s.Scroll->Velocity().y, InfiniteScroll::SCROLL_SPEED) << "the first step runs at once";
    float previous = s.Scroll->VerticalNormalizedPosition();
    for (int i = 0; i < 16; ++i) {
        s.Ui.Frame();
        // The normalized position falls from the start towards 0 at the bottom, so it must never
        // rise on the way; the small margin absorbs float rounding.
        EXPECT_LE(s.Scroll->VerticalNormalizedPosition(), previous + 1e-4f) << "frame " << i;
        previous = s.Scroll->VerticalNormalizedPosition();
    }
    EXPECT_NEAR(s.Scroll->VerticalNormalizedPosition(), 0, 0.05f) << "at the bottom after a quarter second";
    ExpectConsistent(s, 50, false, "after the glide");
    // The glide outruns the one-item-a-frame refill; the list catches up while it still moves.
    for (int i = 0; i < 120; ++i) {
        s.Ui.Frame();
    }
    ExpectConsistent(s, 50, true, "at rest after the glide");
}

TEST(ListOperations, RefreshViewsMakesTheViewsAgainWithoutFilling) {
    ListTestScene s(Layout::VerticalList);
    s.List->InitData(20);
    const int views = s.List->ViewCount();
    const int fills = s.FillCalls;
    ScrollItem* old = s.List->View(0);
    s.List->RefreshViews();
    EXPECT_EQ(s.Created, 2 * views);
    EXPECT_EQ(s.List->ViewCount(), views);
    // The old views live until the end of the frame, so a new view cannot have been given the old
    // one's address and the comparison means what it says.
    EXPECT_NE(s.List->View(0), old);
    EXPECT_EQ(s.FillCalls, fills);
    s.Ui.Frame(); // the old views go at the end of the frame
    EXPECT_EQ(s.Content->Owner()->ChildCount(), views);
}

TEST(ListOperations, OnCreateItemHandlersCanBeRemoved) {
    ListTestScene s(Layout::VerticalList);
    int seen = 0;
    const int id = s.List->AddCreateItemHandler([&](engine::SceneObject* node) {
        EXPECT_NE(node, nullptr);
        ++seen;
    });
    s.List->InitData(3);
    EXPECT_EQ(seen, s.List->ViewCount());
    EXPECT_TRUE(s.List->RemoveCreateItemHandler(id));
    // A second removal with the same id finds nothing and says so, without touching other
    // handlers.
    EXPECT_FALSE(s.List->RemoveCreateItemHandler(id));
    // Makes all the views again. The count stays the same only if the removed handler is really no
    // longer called.
    s.List->RefreshViews();
    EXPECT_EQ(seen, s.List->ViewCount());
}

TEST(ListOperations, ATemplateWithoutAnItemViewIsReportedAndMakesNoViews) {
    ListTestScene s(Layout::VerticalList);
    auto* bare = engine::SceneObject::Create("Bare", s.Ui.Root);
    // The node has a size, so the missing item component is the one thing that can stop the views
    // from being made.
    bare->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    s.List->ItemTemplate = bare;
    s.List->InitData(5);
    EXPECT_EQ(s.List->ViewCount(), 0);
    EXPECT_TRUE(s.Ui.Log.HasError("carries no ScrollItem"));
    // With no views at all, the list's work in each frame must cope with an empty set.
    testsupport::RunFrames(3);
}

// A view with bindings of its own inside the item (a label that shows one of its two placements).
class PlacedLabel : public engine::Component {
public:
    PlacedLabel() = default;
    // A plain member copy takes over the source's two pointers, so a copied label names the
    // template's nodes until it is bound again. The test below depends on telling those two states
    // apart.
    PlacedLabel(const PlacedLabel&) = default;
    // Ties each pointer to a child node by name, so the nodes must exist before Bind is called.
    static void DescribeBindings(engine::ViewBindings<PlacedLabel>& b) {
        b.Bind(&PlacedLabel::_top, "Top");
        b.Bind(&PlacedLabel::_bottom, "Bottom");
    }
    engine::SceneObject* _top = nullptr;
    engine::SceneObject* _bottom = nullptr;
};

// Every copy's inner views name the copy's own nodes, not the template's or another copy's: showing one
// placement of one copy changes that copy alone.
TEST(ListOperations, ViewsInsideACopyAreBoundToTheCopysOwnNodes) {
    engine::ViewClasses::Register<PlacedLabel>("ListTestPlacedLabel", "");
    ListTestScene s(Layout::VerticalList);
    auto* label = engine::SceneObject::Create("Label", s.Template);
    label->AddComponent<engine::RectTransform>();
    for (const char* name : {"Top", "Bottom"}) {
        engine::SceneObject::Create(name, label)->AddComponent<engine::RectTransform>();
    }
    auto* templateLabel = label->AddComponent<PlacedLabel>();
    // Binds the template's own label first, so that the copies start from pointers that are set. A
    // copy left unbound would then point into the template and fail the checks below.
    ASSERT_TRUE(engine::ViewClasses::Bind(*templateLabel).Ok());
    s.List->InitData(4);
    ASSERT_GE(s.List->ViewCount(), 2);
    for (int i = 0; i < s.List->ViewCount(); ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* copy = s.Probe(i)->Owner()->Find("Label");
        ASSERT_NE(copy, nullptr);
        auto* placed = copy->GetComponent<PlacedLabel>();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->_top, copy->Find("Top"));
        EXPECT_EQ(placed->_bottom, copy->Find("Bottom"));
    }
    // Hides a node through the copy's pointer, not by a search, so a pointer to the wrong node
    // would show up as a change in the template or in the next copy.
    s.Probe(0)->Owner()->Find("Label")->GetComponent<PlacedLabel>()->_top->SetActive(false);
    EXPECT_TRUE(label->Find("Top")->ActiveSelf());
    EXPECT_TRUE(s.Probe(1)->Owner()->Find("Label/Top")->ActiveSelf());
    // Making the copies must not have rebound the template either, as later copies are made from
    // it.
    EXPECT_EQ(templateLabel->_top, label->Find("Top"));
}

} // namespace
