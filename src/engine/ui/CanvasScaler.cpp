/*
 * Turns the screen size into one scale factor, which Canvas reads to size and scale its root
 * rectangle. The factor is computed on demand, so each setter only stores its value and marks
 * geometry as changed.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/Transform.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _scaleMode = mode;
    Transform::MarkGeometryChanged();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    Transform::MarkGeometryChanged();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode mode) {
    _matchMode = mode;
    Transform::MarkGeometryChanged();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = Mathf::Clamp01(match);
    Transform::MarkGeometryChanged();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    _constantScaleFactor = factor;
    Transform::MarkGeometryChanged();
}

void CanvasScaler::OnEnable() {
    Transform::MarkGeometryChanged();
}
void CanvasScaler::OnDisable() {
    Transform::MarkGeometryChanged();
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        // Callers divide by the factor, so zero or a negative one falls back to 1.
        return _constantScaleFactor > 0 ? _constantScaleFactor : 1.0f;
    }
    // Keeps zero out of the divisions and logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) {
        return 1.0f;
    }
    const float wr = screen.x / _referenceResolution.x;
    const float hr = screen.y / _referenceResolution.y;
    switch (_matchMode) {
    case ScreenMatchMode::Expand:
        // The smaller ratio keeps the canvas at least as large as the reference on both axes.
        return std::min(wr, hr);
    case ScreenMatchMode::Shrink:
        return std::max(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        const float logW = std::log2(wr);
        const float logH = std::log2(hr);
        // Blending logarithms makes doubling and halving cancel: ratios 2 and 0.5 with match 0.5
        // give logs 1 and -1, blend 0, factor 1, where a plain average would give 1.25.
        return std::pow(2.0f, Mathf::LerpUnclamped(logW, logH, _match));
    }
    }
}

float CanvasScaler::ScaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

Vector2 CanvasScaler::CanvasSize() const {
    const float s = ScaleFactor();
    return {Screen::Width() / s, Screen::Height() / s};
}

} // namespace engine
