#pragma once
// Sizes its own rectangle to the min or preferred size its object's layout sources report, per axis,
// keeping the anchors (the pivot stays put, so a pivot at the top grows the rectangle downwards).

#include "engine/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode) {
        _horizontalFit = mode;
        LayoutRebuilder::MarkLayoutDirty();
    }
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode) {
        _verticalFit = mode;
        LayoutRebuilder::MarkLayoutDirty();
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool ControlsOwnRect() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fit(int axis);

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace engine
