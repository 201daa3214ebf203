#pragma once
// Layout groups place their active children (those without IgnoreLayout) inside their own rectangle
// less the padding, and report the size they need as a LayoutSource.
//
// Horizontal and vertical groups: children in a row or a column, `Spacing` apart. Along each axis a
// child's size is its own (sizeDelta) unless the group controls that size; a controlled child gets
// its min size plus a share of the room up to its preferred size, and extra room is shared by the
// flexible sizes (force expand counts every child as flexible 1). Children aligned by ChildAlignment
// within the room left over.
//
// Grid group: fixed-size cells filled along StartAxis from StartCorner, with a fixed column or row
// count or as many as fit.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding) {
        _padding = padding;
        LayoutRebuilder::MarkLayoutDirty();
    }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) {
        _childAlignment = alignment;
        LayoutRebuilder::MarkLayoutDirty();
    }

    // Sizes computed by the last CalculateLayoutInput pass.
    float MinWidth() const override { return _totalMin.x; }
    float PreferredWidth() const override { return _totalPreferred.x; }
    float FlexibleWidth() const override { return _totalFlexible.x; }
    float MinHeight() const override { return _totalMin.y; }
    float PreferredHeight() const override { return _totalPreferred.y; }
    float FlexibleHeight() const override { return _totalFlexible.y; }

    void CalculateLayoutInputHorizontal() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Active children with a RectTransform that take part in the layout (collected by the horizontal pass).
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return _totalMin[axis]; }
    float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
    // Offset from the start edge (left, or top) of content needing `requiredSpaceWithoutPadding`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places `child` `pos` from the left (axis 0) or top (axis 1) edge, with `size` or its own size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    RectTransform* OwnRect() const;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;
    Vector2 _totalMin, _totalPreferred, _totalFlexible;
};

// Shared by the horizontal and the vertical group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        LayoutRebuilder::MarkLayoutDirty();
    }
    bool ChildForceExpandWidth() const { return _forceExpandWidth; }
    void SetChildForceExpandWidth(bool v) {
        _forceExpandWidth = v;
        LayoutRebuilder::MarkLayoutDirty();
    }
    bool ChildForceExpandHeight() const { return _forceExpandHeight; }
    void SetChildForceExpandHeight(bool v) {
        _forceExpandHeight = v;
        LayoutRebuilder::MarkLayoutDirty();
    }
    bool ChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool v) {
        _controlWidth = v;
        LayoutRebuilder::MarkLayoutDirty();
    }
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool v) {
        _controlHeight = v;
        LayoutRebuilder::MarkLayoutDirty();
    }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _forceExpandWidth = true;
    bool _forceExpandHeight = true;
    bool _controlWidth = true;
    bool _controlHeight = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) {
        _startCorner = corner;
        LayoutRebuilder::MarkLayoutDirty();
    }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis) {
        _startAxis = axis;
        LayoutRebuilder::MarkLayoutDirty();
    }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) {
        _cellSize = size;
        LayoutRebuilder::MarkLayoutDirty();
    }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) {
        _spacing = spacing;
        LayoutRebuilder::MarkLayoutDirty();
    }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) {
        _constraint = constraint;
        LayoutRebuilder::MarkLayoutDirty();
    }
    int ConstraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int count) {
        _constraintCount = count < 1 ? 1 : count;
        LayoutRebuilder::MarkLayoutDirty();
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize = {100, 100};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine
