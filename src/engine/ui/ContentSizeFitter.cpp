/*
 * Keeps the component registered with the layout rebuilder while it is enabled, and in each axis
 * pass resizes its rectangle to the measured minimum or preferred size; an unconstrained axis or a
 * missing rectangle changes nothing.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(this);
}
void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(this);
}
void ContentSizeFitter::OnDestroy() {
    // After OnDisable there is no entry left to erase.
    LayoutRebuilder::Unregister(this);
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    RectTransform* rect = GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rect) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

} // namespace engine
