/*
 * Maps a value between a minimum and a maximum to the anchors of an optional fill and handle, and
 * maps pointer positions back to a value. Pointer input goes through UpdateDrag to a normalized
 * position and then to the value, which Set clamps, stores, draws and announces. OnPointerDown
 * must set the grab offset before OnDrag uses it.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/SceneObject.h"
#include "engine/input/EventData.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void Slider::SetMinValue(float value) {
    if (_minValue != value) {
        _minValue = value;
        Set(_value, true);
        // Set returns early when the value still fits, yet its relative position has moved: 5 in 0
        // to 10 sits at 0.5, but in 0 to 20 at 0.25.
        UpdateVisuals();
    }
}

void Slider::SetMaxValue(float value) {
    if (_maxValue != value) {
        _maxValue = value;
        Set(_value, true);
        UpdateVisuals();
    }
}

void Slider::SetWholeNumbers(bool value) {
    if (_wholeNumbers != value) {
        _wholeNumbers = value;
        Set(_value, true);
        UpdateVisuals();
    }
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // Sorting the limits lets the minimum be larger than the maximum without breaking the clamp.
    const float lo = std::min(_minValue, _maxValue);
    const float hi = std::max(_minValue, _maxValue);
    float v = Mathf::Clamp(value, lo, hi);
    if (_wholeNumbers) {
        v = std::nearbyint(v); // halves to even
    }
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    if (v == _value) {
        return;
    }
    // The value is stored and drawn before the event, so a listener that reads the slider sees the
    // new state.
    _value = v;
    UpdateVisuals();
    if (notify) {
        OnValueChanged.Invoke(_value);
    }
}

float Slider::NormalizedValue() const {
    // An empty range has no meaningful position and would divide by zero, so the slider shows its
    // start.
    if (Mathf::Approximately(_minValue, _maxValue)) {
        return 0;
    }
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, value));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        // Only the slider's axis is rewritten; the other keeps its anchors. At 0.25 the fill spans
        // 0 to 0.25, or 0.75 to 1 when reversed, and both handle anchors meet at its end.
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        min[axis] = Reversed() ? 1 - n : 0;
        max[axis] = Reversed() ? 1 : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min = handle->AnchorMin();
        Vector2 max = handle->AnchorMax();
        min[axis] = max[axis] = Reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::ClickRect() const {
    // The handle's parent is preferred because the handle's anchors are fractions of that
    // rectangle, so pointer and handle share one scale.
    if (RectTransform* handle = _handleRect.Get()) {
        if (RectTransform* parent = handle->ParentRect()) {
            return parent;
        }
    }
    if (RectTransform* fill = _fillRect.Get()) {
        return fill->ParentRect();
    }
    return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* area = ClickRect();
    if (!area) {
        return;
    }
    const auto local = GraphicRaycaster::ScreenToLocal(*area, eventData.Position);
    const engine::Rect r = area->GetRect();
    const int axis = Axis();
    const float length = axis == 0 ? r.width : r.height;
    if (!local || length <= 0) {
        return;
    }
    const float start = axis == 0 ? r.x : r.y;
    // In an area from -50 with length 100, a pointer at 30 with offset 5 gives (25 + 50) / 100 =
    // 0.75. Reversed, that becomes 0.25.
    const float n = Mathf::Clamp01(((*local - _offset)[axis] - start) / length);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    // Clears the offset of an earlier grab, so a press beside the handle brings its centre to the
    // pointer.
    _offset = {};
    RectTransform* handle = _handleRect.Get();
    if (handle) {
        if (auto world = GraphicRaycaster::ScreenToWorld(handle->Owner(), eventData.Position);
            world && handle->ContainsWorldPoint(*world)) {
            // Keep the handle where it is under the pointer instead of centring it.
            if (const auto inHandle = handle->WorldToLocalPoint(*world)) {
                _offset = *inHandle - handle->GetRect().Center();
            }
            // A press on the handle leaves the value alone; only a later drag changes it.
            return;
        }
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.UseDragThreshold = false;
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    _fillRect = map.Remap(_fillRect.Get());
    _handleRect = map.Remap(_handleRect.Get());
}

} // namespace engine
