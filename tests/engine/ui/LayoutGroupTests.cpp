/*
 * Checks how row, column and grid groups size and place the children of a 300 x 100 panel, and how
 * a preferred width is chosen when a node has several sources for it. Tests add children through
 * the fixture, attach a group to the panel, trigger layout and compare the resulting rectangles in
 * panel coordinates. The trigger is either an immediate rebuild of the panel or an engine frame,
 * the latter covering changes that have to be noticed between frames. Settings have to be in place
 * before the trigger. Table-driven tests share one panel, so they remove the group and its
 * children after each case.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

using engine::GridLayoutGroup;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::VerticalLayoutGroup;

namespace {

// googletest builds a new fixture object for each test, so the panel and the item list never carry
// over from one test to the next.
class LayoutGroupTest : public ::testing::Test {
protected:
    // A 300 x 100 panel centred on the origin: left edge -150, top edge 50.
    void SetUp() override { Panel = uitest::MakeBox("Panel", nullptr, {300, 100}); }

    // Children are created under the panel in call order, and that order is also the index into
    // Items and into the expected tables. The preferred size goes into a LayoutElement; ownSize is
    // the node's own rectangle, which matters when the group does not control child sizes.
    RectTransform* AddChild(Vector2 preferred, Vector2 ownSize = {10, 10}) {
        auto* rt = uitest::MakeBox("Item", Panel->Owner(), ownSize);
        auto* e = rt->Owner()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferred.x);
        e->SetPreferredHeight(preferred.y);
        Items.push_back(rt);
        return rt;
    }

    // Child rectangles relative to the panel's top-left corner, y downwards, as layout reads.
    Rect FromTopLeft(const RectTransform* rt) const {
        // Valid just for the panel from SetUp, as its left edge and top edge are written in as
        // constants. A child with world x -140 and top at world y 45 gives -140 + 150 = 10 and 50
        // - 45 = 5.
        const Rect w = rt->WorldRect();
        return {w.x + 150, 50 - w.YMax(), w.width, w.height};
    }

    // Members are built top to bottom and destroyed in reverse, so log capture covers the engine's
    // whole lifetime, and the engine exists before SetUp makes the panel.
    testsupport::LogCapture Log;
    engine::Engine Eng;
    RectTransform* Panel = nullptr;
    std::vector<RectTransform*> Items;
};

// Expected holds one rectangle per child, in the order the children are added.
struct RowCase {
    const char* Name;
    TextAnchor Alignment;
    bool ForceExpandWidth;
    std::vector<Rect> Expected; // from the top-left, y down
};

TEST_F(LayoutGroupTest, HorizontalRowWithPaddingSpacingAndAlignment) {
    const RowCase cases[] = {
        {"upper left", TextAnchor::UpperLeft, false, {{10, 5, 50, 20}, {65, 5, 60, 20}, {130, 5, 70, 20}}},
        // Preferred total 210 leaves 90 spare; half of it goes before the row. Vertically 100 - 30 spare.
        {"middle centre", TextAnchor::MiddleCenter, false, {{55, 40, 50, 20}, {110, 40, 60, 20}, {175, 40, 70, 20}}},
        {"lower right", TextAnchor::LowerRight, false, {{100, 75, 50, 20}, {155, 75, 60, 20}, {220, 75, 70, 20}}},
        // Each child is flexible 1, so the 90 spare units are shared evenly.
        {"force expand", TextAnchor::UpperLeft, true, {{10, 5, 80, 20}, {95, 5, 90, 20}, {190, 5, 100, 20}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case destroyed its items, so the old pointers must go before new children
        // are added and indexed from 0 again.
        Items.clear();
        AddChild({50, 20});
        AddChild({60, 20});
        AddChild({70, 20});
        auto* row = Panel->Owner()->AddComponent<HorizontalLayoutGroup>();
        // The first two values pad the sides and the last two the top and bottom, leaving 280 x 90
        // units for the children and their spacing.
        row->SetPadding({10, 10, 5, 5});
        row->SetSpacing(5);
        row->SetChildAlignment(c.Alignment);
        row->SetChildForceExpandWidth(c.ForceExpandWidth);
        // Off in every case, so children stay 20 tall and the alignment alone decides y: lower
        // right gives 5 + (90 - 20) = 75.
        row->SetChildForceExpandHeight(false);
        LayoutRebuilder::ForceRebuildLayoutImmediate(Panel);
        for (size_t i = 0; i < Items.size(); ++i) {
            SCOPED_TRACE(i);
            uitest::ExpectRectNear(FromTopLeft(Items[i]), c.Expected[i]);
        }
        // Width is 10 + 50 + 5 + 60 + 5 + 70 + 10 and height 5 + 20 + 5. Neither depends on the
        // panel's size, the alignment or the forced expansion.
        EXPECT_FLOAT_EQ(row->PreferredWidth(), 210);
        EXPECT_FLOAT_EQ(row->PreferredHeight(), 30);
        // Immediate destruction matters here: a group or child left on the panel would take part
        // in the next case's layout.
        engine::DestroyImmediate(row);
        for (auto* item : Items) {
            engine::DestroyImmediate(item->Owner());
        }
    }
}

// When the preferred sizes do not fit, every child gives up the same fraction of its own range
// between min and preferred, not the same number of units.
TEST_F(LayoutGroupTest, RowShrinksChildrenTowardsMinSize) {
    auto* a = AddChild({200, 20});
    auto* b = AddChild({200, 20});
    a->Owner()->GetComponent<LayoutElement>()->SetMinWidth(100);
    b->Owner()->GetComponent<LayoutElement>()->SetMinWidth(50);
    auto* row = Panel->Owner()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    // 300 lies 150 of 250 between the min total (150) and the preferred total (400).
    LayoutRebuilder::ForceRebuildLayoutImmediate(Panel);
    // The fraction is (300 - 150) / (400 - 150) = 0.6, so the widths are 160 and 140, which fill
    // the 300 units exactly.
    EXPECT_NEAR(a->GetRect().width, 100 + 0.6f * 100, 1e-3f);
    EXPECT_NEAR(b->GetRect().width, 50 + 0.6f * 150, 1e-3f);
}

TEST_F(LayoutGroupTest, VerticalColumnWithoutSizeControlKeepsChildSizes) {
    // The preferred size is zero here, so the expected 50 x 30 and 80 x 40 can come from nothing
    // but the nodes' own rectangles.
    auto* a = AddChild({}, {50, 30});
    auto* b = AddChild({}, {80, 40});
    auto* column = Panel->Owner()->AddComponent<VerticalLayoutGroup>();
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    column->SetSpacing(10);
    column->SetPadding({0, 0, 5, 0});
    column->SetChildAlignment(TextAnchor::UpperCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Panel);
    // Each child is centred by its own width: (300 - 50) / 2 = 125 and (300 - 80) / 2 = 110. The
    // second starts at 5 + 30 + 10 = 45.
    uitest::ExpectRectNear(FromTopLeft(a), {125, 5, 50, 30});
    uitest::ExpectRectNear(FromTopLeft(b), {110, 45, 80, 40});
    EXPECT_FLOAT_EQ(column->PreferredHeight(), 5 + 30 + 10 + 40);
    // Across the column the preferred size is that of the widest child, not a sum.
    EXPECT_FLOAT_EQ(column->PreferredWidth(), 80);
}

TEST_F(LayoutGroupTest, InactiveAndIgnoringChildrenAreLeftOut) {
    auto* a = AddChild({50, 20});
    auto* hidden = AddChild({50, 20});
    auto* ignoring = AddChild({50, 20});
    auto* c = AddChild({50, 20});
    hidden->Owner()->SetActive(false);
    ignoring->Owner()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // A position the row would not choose, so the later check shows that the ignoring child was
    // not moved.
    ignoring->SetAnchoredPosition({7, 7});
    auto* row = Panel->Owner()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Panel);
    EXPECT_FLOAT_EQ(FromTopLeft(a).x, 0);
    EXPECT_FLOAT_EQ(FromTopLeft(c).x, 50);
    EXPECT_EQ(ignoring->AnchoredPosition(), Vector2(7, 7));
    // Two children of 50 count. The other two add no width and, as c sits at 50, leave no gap
    // either.
    EXPECT_FLOAT_EQ(row->PreferredWidth(), 100);
}

// TopLeft lists where each child's cell should land, in the order the children are added. Count 0
// marks a case that needs no constraint count.
struct GridCase {
    const char* Name;
    GridLayoutGroup::Constraint Constraint;
    int Count;
    GridLayoutGroup::Corner Corner;
    GridLayoutGroup::Axis Axis;
    std::vector<Vector2> TopLeft; // cell positions from the panel's top-left, y down
};

TEST_F(LayoutGroupTest, GridFillsCellsFromTheStartCorner) {
    using G = GridLayoutGroup;
    const GridCase cases[] = {
        // (300 + 10) / 110 = 2.8, so two 100-wide cells with 10 spacing fit a row.
        {"flexible",
         G::Constraint::Flexible,
         0,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         {{0, 0}, {110, 0}, {0, 35}, {110, 35}, {0, 70}}},
        {"three columns",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         {{0, 0}, {110, 0}, {220, 0}, {0, 35}, {110, 35}}},
        {"from upper right",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         {{220, 0}, {110, 0}, {0, 0}, {220, 35}, {110, 35}}},
        {"two rows, down first",
         G::Constraint::FixedRowCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         {{0, 0}, {0, 35}, {110, 0}, {110, 35}, {220, 0}}},
        {"from lower left",
         G::Constraint::FixedColumnCount,
         3,
         G::Corner::LowerLeft,
         G::Axis::Horizontal,
         {{0, 35}, {110, 35}, {220, 35}, {0, 0}, {110, 0}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Items.clear();
        for (int i = 0; i < 5; ++i) {
            AddChild({});
        }
        auto* grid = Panel->Owner()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 30});
        grid->SetSpacing({10, 5});
        // A fixed column count holds even when the cells overflow: three columns need 3 x 100 + 2
        // x 10 = 320 units in a 300-wide panel, yet the third cell stays in the first row at x
        // 220.
        grid->SetConstraint(c.Constraint);
        if (c.Count > 0) {
            grid->SetConstraintCount(c.Count);
        }
        // The corner picks which cell is filled first, not where the block sits. Two rows take 30
        // + 5 + 30 = 65 units at the top of the panel, so from the lower left the first row lands
        // at y 35 and the second at 0.
        grid->SetStartCorner(c.Corner);
        grid->SetStartAxis(c.Axis);
        LayoutRebuilder::ForceRebuildLayoutImmediate(Panel);
        for (size_t i = 0; i < Items.size(); ++i) {
            SCOPED_TRACE(i);
            uitest::ExpectRectNear(FromTopLeft(Items[i]), {c.TopLeft[i].x, c.TopLeft[i].y, 100, 30});
        }
        engine::DestroyImmediate(grid);
        for (auto* item : Items) {
            engine::DestroyImmediate(item->Owner());
        }
    }
}

// The reported height follows from the number of children: five cells in two columns need three
// rows, the last one half filled.
TEST_F(LayoutGroupTest, GridReportsRowsItNeeds) {
    for (int i = 0; i < 5; ++i) {
        AddChild({});
    }
    auto* grid = Panel->Owner()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 30});
    grid->SetSpacing({10, 5});
    grid->SetPadding({4, 4, 2, 3});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Panel);
    // Each cell is counted with its spacing, then one spacing is taken off because there is none
    // after the last cell. That gives 218 wide and 105 tall, padding included.
    EXPECT_FLOAT_EQ(grid->PreferredWidth(), 8 + 2 * 110 - 10);
    EXPECT_FLOAT_EQ(grid->PreferredHeight(), 5 + 3 * 35 - 5);
}

TEST_F(LayoutGroupTest, GridWithAHugeConstraintCountNeedsOneRow) {
    for (int i = 0; i < 5; ++i) {
        AddChild({});
    }
    auto* grid = Panel->Owner()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 30});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(std::numeric_limits<int>::max()); // rounding up must not wrap to a negative
    LayoutRebuilder::ForceRebuildLayoutImmediate(Panel);
    // One 30-unit row with no spacing added, since spacing lies between rows and there is just
    // one.
    EXPECT_FLOAT_EQ(grid->PreferredHeight(), 30);
}

// Layout here comes from running frames, with no explicit rebuild. A change made while the group
// is disabled has no effect until the group is enabled again.
TEST_F(LayoutGroupTest, FrameHookLaysOutEnabledGroupsOnly) {
    auto* a = AddChild({50, 20});
    auto* b = AddChild({50, 20});
    auto* row = Panel->Owner()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 50);

    row->SetEnabled(false);
    a->Owner()->GetComponent<LayoutElement>()->SetPreferredWidth(80);
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 50); // nothing moves while the group is off

    // The 80 set while the group was off has to be picked up now, although nothing else changes in
    // this frame.
    row->SetEnabled(true);
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FromTopLeft(b).x, 80);
}

// Each step changes a different input of the row and runs one frame, and the neighbour's x shows
// whether the change was seen. The steps build on each other, so their order matters.
TEST_F(LayoutGroupTest, FrameHookSeesTextActivationAndNewChildren) {
    auto* label = uitest::MakeBox("Label", Panel->Owner(), {10, 10});
    auto* text = label->Owner()->AddComponent<engine::Text>();
    text->SetText("ab"); // 14 units at font size 14
    auto* after = AddChild({50, 20});
    auto* row = Panel->Owner()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FromTopLeft(after).x, 14);
    Eng.RunFrame(1.0f / 60); // nothing changed: stays put
    EXPECT_FLOAT_EQ(FromTopLeft(after).x, 14);

    text->SetText("abcd");
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FromTopLeft(after).x, 28);

    // An inactive label gives up its 28 units, and the next child moves to the left edge.
    label->Owner()->SetActive(false);
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FromTopLeft(after).x, 0);

    label->Owner()->SetActive(true);
    // Sibling order decides the order in the row, so the 50-wide child now comes first and pushes
    // the label to x 50.
    after->Owner()->SetAsFirstSibling();
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FromTopLeft(after).x, 0);
    EXPECT_FLOAT_EQ(FromTopLeft(label).x, 50);

    auto* added = AddChild({5, 5});
    Eng.RunFrame(1.0f / 60);
    // Placed after both earlier children: 50 + 28 = 78.
    EXPECT_FLOAT_EQ(FromTopLeft(added).x, 78);
}

TEST_F(LayoutGroupTest, NestedGroupsLayOutOuterFirst) {
    // A column of rows; each row's width comes from the column, and the row places its cells in it.
    auto* column = Panel->Owner()->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    // The element asks for width 0, so the 300 expected below can come from the column alone.
    auto* rowRect = AddChild({0, 40});
    auto* row = rowRect->Owner()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildAlignment(TextAnchor::UpperRight);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false); // else the row reports itself flexible and takes all the height
    auto* cell = uitest::MakeBox("Cell", rowRect->Owner(), {10, 10});
    auto* e = cell->Owner()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(30);
    e->SetPreferredHeight(10);
    Eng.RunFrame(1.0f / 60);
    uitest::ExpectRectNear(FromTopLeft(rowRect), {0, 0, 300, 40});
    // Right-aligned within the row's new width: 300 - 30 = 270. If the row were laid out before
    // the column had sized it, the cell would land elsewhere.
    uitest::ExpectRectNear(FromTopLeft(cell), {270, 0, 30, 10});

    // The column itself still does not expand its children's height. The row grows from 40 to 100
    // because its own setting makes it report a flexible height.
    row->SetChildForceExpandHeight(true);
    Eng.RunFrame(1.0f / 60);
    uitest::ExpectRectNear(FromTopLeft(rowRect), {0, 0, 300, 100});
    uitest::ExpectRectNear(FromTopLeft(cell), {270, 0, 30, 100});
}

TEST_F(LayoutGroupTest, TextChildReportsItsPreferredWidth) {
    auto* label = uitest::MakeBox("Label", Panel->Owner(), {10, 10});
    label->Owner()->AddComponent<engine::Text>()->SetText("abcd"); // 4 x 7 units at font size 14
    auto* row = Panel->Owner()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Panel);
    EXPECT_FLOAT_EQ(label->GetRect().width, 28);
}

// A LayoutElement on the same node wins over the text for the values it has set, and defers to the
// text for the others.
TEST_F(LayoutGroupTest, LayoutElementPriorityOverridesText) {
    auto* label = uitest::MakeBox("Label", Panel->Owner(), {10, 10});
    label->Owner()->AddComponent<engine::Text>()->SetText("abcd");
    auto* e = label->Owner()->AddComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*label), 28); // unset element values defer
    e->SetPreferredWidth(12);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*label), 12);
    e->SetMinWidth(20);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*label), 20); // never below the min
    // A disabled element is skipped entirely, its min of 20 included, so the text's 28 applies
    // again.
    e->SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*label), 28);
}

} // namespace
