/*
 * Measures and places the children of row, column and grid groups. The horizontal measuring pass
 * must come first, because it collects the child list that the later passes reuse without looking
 * at the hierarchy again. Measuring stores min, preferred and flexible totals per axis; placing
 * reads them back for rows and columns and compares them with the group's actual rectangle. Rows
 * and columns share one measuring and one placing method, told apart by a flag, while the grid
 * works from cell counts and sets its positions for both axes in the vertical pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Copies the settings only. The child list holds pointers to the other group's children, so the
// copy starts without one and fills its own, with its totals, in its next horizontal pass.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), LayoutSource(other), LayoutController(other), _padding(other._padding),
      _childAlignment(other._childAlignment) {}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(this);
}
void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(this);
}
// Unregistering here as well covers a destruction that no OnDisable preceded, so the registry
// keeps no pointer to a dead group.
void LayoutGroup::OnDestroy() {
    LayoutRebuilder::Unregister(this);
}

// Null when the object has no RectTransform; callers here check for that or count the size as 0.
RectTransform* LayoutGroup::OwnRect() const {
    return GetComponent<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    const SceneObject* owner = Owner();
    for (int i = 0; i < owner->ChildCount(); ++i) {
        const SceneObject* child = owner->Child(i);
        if (!child->ActiveInHierarchy()) {
            continue;
        }
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) {
            continue;
        }
        // One enabled source that asks to be ignored is enough to leave the child out, whatever
        // its other sources say. The cast to Component is needed because LayoutSource itself has
        // no enabled state.
        bool ignored = false;
        for (const LayoutSource* source : child->GetComponents<LayoutSource>()) {
            const auto* c = dynamic_cast<const Component*>(source);
            if (c && c->Enabled() && source->IgnoreLayout()) {
                ignored = true;
                break;
            }
        }
        if (!ignored) {
            _rectChildren.push_back(rect);
        }
    }
}

// Stores results, not settings, so unlike the setters it does not mark the layout dirty.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* own = OwnRect();
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = own ? own->GetRect().Size()[axis] : 0.0f;
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? _padding.Left : _padding.Top) +
           surplus * AlignmentOnAxis(_childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Moves the child but hands its current size delta back as the size, for groups that do not
// control this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        child.SizeDelta()[axis]);
}

// ---- horizontal / vertical ---------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child has equal min and preferred sizes, so the interpolation during placing
    // cannot change its cell.
    if (!controlSize) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1; a child that reports a larger flexible size keeps it.
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

// Along the group's own direction the children's sizes add up; across it the largest child
// decides. Three children of 50 with spacing 10 and a combined padding of 20 need 20 + 3 * 60 - 10
// = 190 along the row.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? _controlWidth : _controlHeight;
    const bool forceExpand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the group: height for a row, width for a column.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : RectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the one after the last is taken off again. An empty
    // group has added none and keeps just its padding.
    if (!alongOtherAxis && !RectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred at or above min, so the range that placing divides by is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Uses the totals and child list of the measuring pass, so that pass must have run for this axis
// with the same settings. It reads the group's current rectangle, which the parent has to set
// first.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* own = OwnRect();
    if (!own) {
        return;
    }
    const float size = own->GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? _controlWidth : _controlHeight;
    const bool forceExpand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
    const float alignmentOnAxis = AlignmentOnAxis(ChildAlignment(), axis);
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : RectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A child with a flexible size may fill the inner room, others stop at their preferred
            // size. With an inner size of 80, a child with min 10 and preferred 30 gets 30, or 80
            // once its flexible size is above 0.
            const float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
            } else {
                // The child keeps its own size and is aligned inside the space reserved for it: 40
                // wide in a space of 80, centred, it moves by 20.
                const float offsetInCell = (requiredSpace - child->SizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? Padding().Left : Padding().Top);
    float itemFlexibleMultiplier = 0;
    const float surplusSpace = size - TotalPreferred(axis);
    if (surplusSpace > 0) {
        // With no flexible child to take the surplus, the whole block is aligned instead.
        // GetStartOffset adds the padding itself, so it is taken out of the total here.
        if (TotalFlexible(axis) == 0) {
            pos = GetStartOffset(axis, TotalPreferred(axis) - padding);
        } else {
            // Room per unit of flexible size: a surplus of 60 over a total of 3 gives 20, so a
            // child with flexible 2 grows by 40.
            itemFlexibleMultiplier = surplusSpace / TotalFlexible(axis);
        }
    }
    // How far the children grow from min towards preferred, the same fraction for all of them.
    // With totals of 100 and 200 and a size of 150 it is 0.5, so a child with min 40 and preferred
    // 80 gets 60. Equal totals leave it at 0, which avoids a division by zero.
    float minMaxLerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis)) {
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    }
    for (RectTransform* child : RectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child still takes
        // up its full share.
        pos += childSize + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call refills the child list that CalcAlongAxis walks, so it has to come first.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- grid ---------------------------------------------------------------------------------------

namespace {
// Rounds up, so 7 items at 3 per line need 3 lines. A non-positive divisor gives one line per
// item.
int CeilDiv(int count, int per) {
    return per > 0 ? count / per + (count % per != 0 ? 1 : 0) : count; // no overflow near the int limit
}
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns, preferredColumns;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        // With no fixed count one column is the least, and a roughly square grid is preferred: 7
        // children give a root of about 2.65, so 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(Padding().Horizontal());
    // Each column is counted with its gap and one gap is taken off, as n columns have n - 1 gaps.
    // The -1 leaves the flexible size unset.
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // The row count follows from the width, so the horizontal rectangles must be set before
        // this pass. At width 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3
        // columns, so 7 children need 3 rows. The added 0.001 keeps an exact fit from being
        // rounded down to one column fewer.
        const RectTransform* own = OwnRect();
        const float width = own ? own->GetRect().width : 0.0f;
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(Padding().Horizontal()) + _spacing.x + 0.001f) /
                                           (_cellSize.x + _spacing.x))));
        minRows = CeilDiv(count, cellCountX);
    }
    const float minSpace = static_cast<float>(Padding().Vertical()) +
                           (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    if (axis == 0) {
        // Sizes in the horizontal pass; positions (both axes) in the vertical one.
        for (RectTransform* child : children) {
            // Both anchors share one point, so the size delta is the full cell size and does not
            // stretch with the parent.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    const RectTransform* own = OwnRect();
    if (!own) {
        return;
    }
    const float width = own->GetRect().width;
    const float height = own->GetRect().height;
    const int count = static_cast<int>(children.size());
    int cellCountX = 1, cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        // Fewer children than columns stay in the single row set above.
        if (count > cellCountX) {
            cellCountY = CeilDiv(count, cellCountX);
        }
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (count > cellCountY) {
            cellCountX = CeilDiv(count, cellCountY);
        }
    } else {
        auto fit = [](float space, float pad, float cell, float spacing) {
            // Cells that take up no room fit without limit; the clamps below bring this count down
            // to what the children need.
            if (cell + spacing <= 0) {
                return std::numeric_limits<int>::max();
            }
            return std::max(1, static_cast<int>(std::floor((space - pad + spacing + 0.001f) / (cell + spacing))));
        };
        cellCountX = fit(width, static_cast<float>(Padding().Horizontal()), _cellSize.x, _spacing.x);
        cellCountY = fit(height, static_cast<float>(Padding().Vertical()), _cellSize.y, _spacing.y);
    }
    // The corner's value splits into a right bit and a lower bit: LowerLeft is 2, so cornerX is 0
    // and cornerY is 1.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (_startAxis == Axis::Horizontal) {
        // The line length used for wrapping stays unclamped, while the actual counts shrink to the
        // cells in use, so that alignment treats only those as content. Two children in a grid
        // with room for 3 columns are aligned as a block of 2.
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    }
    const Vector2 requiredSpace{
        static_cast<float>(actualCellCountX) * _cellSize.x + static_cast<float>(actualCellCountX - 1) * _spacing.x,
        static_cast<float>(actualCellCountY) * _cellSize.y + static_cast<float>(actualCellCountY - 1) * _spacing.y};
    const Vector2 startOffset{GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
    for (int i = 0; i < count; ++i) {
        int positionX, positionY;
        if (_startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1. A vertical start axis
            // swaps the two results and fills columns first.
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Starting from the right or the bottom mirrors the index inside the used block: with 3
        // columns, 0 becomes 2.
        if (cornerX == 1) {
            positionX = actualCellCountX - 1 - positionX;
        }
        if (cornerY == 1) {
            positionY = actualCellCountY - 1 - positionY;
        }
        SetChildAlongAxis(*children[i], 0, startOffset.x + (_cellSize.x + _spacing.x) * static_cast<float>(positionX),
                          _cellSize.x);
        SetChildAlongAxis(*children[i], 1, startOffset.y + (_cellSize.y + _spacing.y) * static_cast<float>(positionY),
                          _cellSize.y);
    }
}

} // namespace engine
