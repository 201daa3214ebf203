/*
 * Keeps a value from 0 to 1 and shows it by writing the handle's anchors inside its parent
 * rectangle. Dragging, paging and SetValue all end in Set, which stores the snapped value, moves
 * the handle and then raises the event if asked. A press beside the handle starts paging, which
 * Update continues; a drag ends paging and uses the grab offset that OnBeginDrag recorded. Without
 * a handle the value still works, but nothing is drawn or dragged.
 */
#include "engine/ui/widgets/Scrollbar.h"

#include "engine/SceneObject.h"
#include "engine/input/EventData.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

// Listeners, a held page press and the grab offset are not copied, so the copy starts idle. Its
// handle is still the source's until RemapReferences runs.
Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other), _value(other._value), _size(other._size), _numberOfSteps(other._numberOfSteps),
      _direction(other._direction), _handleRect(other._handleRect) {}

float Scrollbar::Value() const {
    float v = Mathf::Clamp01(_value);
    if (_numberOfSteps > 1) {
        // With 5 steps, 0.3 becomes 1.2 of 4, rounds to 1 and gives 0.25. Requiring more than one
        // step also keeps the divisor above zero.
        v = std::nearbyint(v * (_numberOfSteps - 1)) / (_numberOfSteps - 1);
    }
    return v;
}

void Scrollbar::Set(float value, bool notify) {
    // Comparing clamped and snapped values means a drag that stays within one step neither moves
    // the handle nor notifies.
    const float before = Value();
    _value = value;
    const float now = Value();
    _value = now;
    if (now == before) {
        return;
    }
    UpdateVisuals();
    if (notify) {
        OnValueChanged.Invoke(now);
    }
}

void Scrollbar::SetSize(float size) {
    const float s = Mathf::Clamp01(size);
    if (s != _size) {
        _size = s;
        UpdateVisuals();
    }
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _numberOfSteps = std::max(steps, 0);
    Set(_value, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnDisable() {
    Selectable::OnDisable();
    _paging = false;
}

RectTransform* Scrollbar::Track() const {
    RectTransform* handle = _handleRect.Get();
    return handle ? handle->ParentRect() : nullptr;
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (!handle) {
        return;
    }
    const int axis = Axis();
    // The handle can travel only the part of the track it does not cover. With size 0.2 and value
    // 0.25 it moves 0.2, so the anchors run from 0.2 to 0.4, or from 0.6 to 0.8 when reversed. On
    // the other axis it fills the track.
    const float movement = Value() * (1 - _size);
    Vector2 min = Vector2::Zero();
    Vector2 max = Vector2::One();
    if (Reversed()) {
        min[axis] = 1 - movement - _size;
        max[axis] = 1 - movement;
    } else {
        min[axis] = movement;
        max[axis] = movement + _size;
    }
    handle->SetAnchors(min, max);
}

void Scrollbar::UpdateDrag(Vector2 screen) {
    RectTransform* track = Track();
    RectTransform* handle = _handleRect.Get();
    if (!track || !handle) {
        return;
    }
    const auto local = GraphicRaycaster::ScreenToLocal(*track, screen);
    if (!local) {
        return;
    }
    const int axis = Axis();
    const engine::Rect r = track->GetRect();
    const float length = axis == 0 ? r.width : r.height;
    const float free = length * (1 - _size);
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (free <= 0) {
        return;
    }
    // Where the handle's lower edge goes, measured from the track's lower edge.
    const float handleLength = length * _size;
    // On a track from -100 with length 200 and size 0.2, a pointer at 20 with no offset gives 20 +
    // 100 - 20 = 100 of 160 free units, so 0.625. Results outside 0 to 1 are clamped by Set.
    const float lower = (*local - _offset)[axis] - (axis == 0 ? r.x : r.y) - handleLength * 0.5f;
    const float n = lower / free;
    SetValue(Reversed() ? 1 - n : n);
}

int Scrollbar::SideOfHandle(Vector2 screen) const {
    RectTransform* handle = _handleRect.Get();
    if (!handle) {
        return 0;
    }
    const auto local = GraphicRaycaster::ScreenToLocal(*handle, screen);
    if (!local) {
        return 0;
    }
    const engine::Rect r = handle->GetRect();
    const int axis = Axis();
    const float p = (*local)[axis];
    const float lo = axis == 0 ? r.XMin() : r.YMin();
    const float hi = axis == 0 ? r.XMax() : r.YMax();
    const int visualSide = p < lo ? -1 : (p > hi ? 1 : 0);
    // The sign follows the value, not the screen: with RightToLeft, a point left of the handle
    // gives 1, so paging raises the value and moves the handle left.
    return Reversed() ? -visualSide : visualSide;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) {
        return;
    }
    _paging = SideOfHandle(eventData.Position) != 0;
    _pagingPointer = eventData.PointerId;
    if (_paging) {
        Update(); // the first page step comes with the press
    }
}

void Scrollbar::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    _paging = false;
}

void Scrollbar::Update() {
    if (!_paging) {
        return;
    }
    const EventSystem* system = EventSystem::Current();
    const PointerEventData* pointer = system ? system->PointerData(_pagingPointer) : nullptr;
    if (!pointer || !IsInteractable()) {
        _paging = false;
        return;
    }
    const int side = SideOfHandle(pointer->Position);
    // Once the handle lies under the pointer paging pauses but stays armed, so it resumes if the
    // held pointer moves off the handle.
    if (side != 0) {
        SetValue(Value() + side * _size);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // The drag takes over from paging. A zero offset, kept when the press was not on the handle,
    // centres the handle on the pointer.
    _paging = false;
    _offset = {};
    if (!IsInteractable()) {
        return;
    }
    RectTransform* handle = _handleRect.Get();
    RectTransform* track = Track();
    if (!handle || !track) {
        return;
    }
    if (auto world = GraphicRaycaster::ScreenToWorld(handle->Owner(), eventData.PressPosition);
        world && handle->ContainsWorldPoint(*world)) {
        // Drag by the point grabbed, not by the handle's centre.
        const auto grabbed = GraphicRaycaster::ScreenToLocal(*track, eventData.PressPosition);
        // The centre is converted to track space because UpdateDrag subtracts the offset from a
        // point in that space.
        const auto centre =
            track->WorldToLocalPoint(handle->TransformPoint(Vector3(handle->GetRect().Center(), 0)).XY());
        if (grabbed && centre) {
            _offset = *grabbed - *centre;
        }
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    UpdateDrag(eventData.Position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.UseDragThreshold = false;
}

void Scrollbar::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    _handleRect = map.Remap(_handleRect.Get());
}

} // namespace engine
