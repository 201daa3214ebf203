#pragma once
// Scales a root canvas to the screen. With ScaleWithScreenSize the scale factor blends the width and
// height ratios of the screen to the reference resolution in log space (match 0 = width, 1 = height),
// or takes the smaller (Expand) or larger (Shrink) of them; the canvas size is the screen divided by it.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height; clamped to [0, 1].
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize mode.
    float ConstantScaleFactor() const { return _constantScaleFactor; }
    void SetConstantScaleFactor(float factor);

    // Screen pixels per canvas unit for a screen of this size (1 for an empty screen).
    float ScaleFactorFor(Vector2 screenSize) const;
    // For the current Screen size.
    float ScaleFactor() const;
    // The canvas size in canvas units for the current Screen size.
    Vector2 CanvasSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution = {1920, 1080};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0;
    float _constantScaleFactor = 1;
};

} // namespace engine
