/*
 * Moves a content rectangle behind a view rectangle by dragging, wheel, scroll bars or code, and
 * lets it coast or spring back. Input handlers set the content's anchored position, and LateUpdate
 * then applies inertia or elasticity, refreshes the bars and reports changes. The calculations
 * share _viewBounds and _contentBounds, both in the view's local space. UpdateBounds must run
 * before CalculateOffset or another reader of these, and again after the content moves. Bars are
 * tied in through listeners that exist only while the component is enabled.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/EventData.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Scrollbar.h"

#include <cmath>

namespace engine {

namespace {
// Resistance of content pulled beyond the view: approaches the view size, never reaches it.
float RubberDelta(float overStretching, float viewSize) {
    // For a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5, and a pull of 200
    // about 52.4.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}
} // namespace

// Copies settings and references only. Velocity, drag state and the records of the previous frame
// are left out, so the copy starts at rest.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other), _content(other._content), _viewport(other._viewport), _horizontal(other._horizontal),
      _vertical(other._vertical), _movementType(other._movementType), _elasticity(other._elasticity),
      _inertia(other._inertia), _decelerationRate(other._decelerationRate),
      _scrollSensitivity(other._scrollSensitivity), _horizontalScrollbar(other._horizontalScrollbar),
      _verticalScrollbar(other._verticalScrollbar) {}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = _viewport.Get()) {
        return v;
    }
    // Without a viewport the component's own rectangle is the view; this can be null, so callers
    // test it.
    return GetComponent<RectTransform>();
}

// ---- bounds -------------------------------------------------------------------------------------

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* view = ViewRect();
    if (!content || !view) {
        return {};
    }
    const Matrix4x4 toView = view->WorldToLocal() * content->LocalToWorld();
    const engine::Rect r = content->GetRect();
    const Vector2 corners[4] = {r.Min(), {r.x, r.YMax()}, r.Max(), {r.XMax(), r.y}};
    // Starts inverted, so the first corner sets both ends. Taking all four corners gives the
    // enclosing box even when the content is rotated or scaled against the view.
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector2& c : corners) {
        const Vector2 p = toView.MultiplyPoint(Vector3(c, 0)).XY();
        b.Min = Vector2::Min(b.Min, p);
        b.Max = Vector2::Max(b.Max, p);
    }
    return b;
}

void ScrollRect::UpdateBounds() const {
    const RectTransform* view = ViewRect();
    const RectTransform* content = _content.Get();
    if (!view) {
        _viewBounds = {};
        _contentBounds = {};
        return;
    }
    const engine::Rect v = view->GetRect();
    _viewBounds = {v.Min(), v.Max()};
    if (!content) {
        _contentBounds = {};
        return;
    }
    Bounds b = ContentBounds();
    // Content smaller than the view counts as view-sized, grown around its pivot.
    const Vector2 pivot = content->Pivot();
    const Vector2 viewSize = _viewBounds.Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = b.Max[axis] - b.Min[axis];
        const float excess = viewSize[axis] - size;
        if (excess > 0) {
            // Shifts the centre so that the edge at the pivot stays in place. For a view of 100
            // and content from 20 to 60, pivot 0 gives centre 70 and bounds 20 to 120; pivot 1
            // gives centre 10 and bounds -40 to 60.
            const float centre = (b.Min[axis] + b.Max[axis]) * 0.5f - excess * (pivot[axis] - 0.5f);
            b.Min[axis] = centre - viewSize[axis] * 0.5f;
            b.Max[axis] = centre + viewSize[axis] * 0.5f;
        }
    }
    _contentBounds = b;
}

// Returns how far the content must move back to cover the view again, once moved by delta. It
// reads the stored bounds and doesn't refresh them.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Vector2 min = _contentBounds.Min + delta;
    const Vector2 max = _contentBounds.Max + delta;
    if (_horizontal) {
        // With a view from 0 to 100, content from 10 to 210 leaves a gap at the left and gives
        // -10; content from -150 to 50 leaves one at the right and gives 50. Gaps up to 0.001 are
        // ignored as rounding.
        const float minOffset = _viewBounds.Min.x - min.x;
        const float maxOffset = _viewBounds.Max.x - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (_vertical) {
        const float minOffset = _viewBounds.Min.y - min.y;
        const float maxOffset = _viewBounds.Max.y - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    // An axis that doesn't scroll keeps its present position, whatever the caller worked out for
    // it.
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (!(position == current)) {
        content->SetAnchoredPosition(position);
        // Keeps the stored bounds in step with the move; LateUpdate compares them with the
        // previous ones right after.
        UpdateBounds();
    }
}

// ---- normalized position ----------------------------------------------------------------------------

float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    const float contentSize = _contentBounds.Max[axis] - _contentBounds.Min[axis];
    const float viewSize = _viewBounds.Max[axis] - _viewBounds.Min[axis];
    // With nothing hidden the division below would be by zero or a negative size, so the answer is
    // just one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) {
        return _viewBounds.Min[axis] > _contentBounds.Min[axis] ? 1.0f : 0.0f;
    }
    // 0 means the lower edges meet, 1 the upper ones. With a view from 0 to 100 and content from
    // -50 to 250, this is 50 / 200 = 0.25.
    return (_viewBounds.Min[axis] - _contentBounds.Min[axis]) / (contentSize - viewSize);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content || !ViewRect()) {
        return;
    }
    UpdateBounds();
    const float hidden =
        (_contentBounds.Max[axis] - _contentBounds.Min[axis]) - (_viewBounds.Max[axis] - _viewBounds.Min[axis]);
    // The inverse of NormalizedOnAxis: for a view from 0 to 100 and content of 300, value 0.25
    // puts the content's lower edge at 0 - 0.25 * 200 = -50.
    const float contentMin = _viewBounds.Min[axis] - value * hidden;
    Vector2 position = content->AnchoredPosition();
    // Anchored position and bounds have different origins, so the position is shifted by the
    // distance the lower edge has to travel.
    const float target = position[axis] + contentMin - _contentBounds.Min[axis];
    if (std::fabs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        content->SetAnchoredPosition(position);
        // Otherwise inertia would carry the content on from the position just asked for.
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

// ---- frame step ---------------------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    UpdateBounds();
    // Unscaled time keeps scrolling alive when the game's time is slowed or stopped.
    const float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        // During a drag OnDrag alone places the content; springing and coasting wait for its end.
        if (!_dragging && (!(offset == Vector2::Zero()) || !(_velocity == Vector2::Zero()))) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (_movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = _velocity[axis];
                    // Wheel input in this frame makes the pull back three times slower, so that it
                    // gives way to the wheel.
                    const float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
                    position[axis] =
                        Mathf::SmoothDamp(content->AnchoredPosition()[axis],
                                          content->AnchoredPosition()[axis] + offset[axis], speed, smoothTime, dt);
                    // The approach to the edge slows down gradually; cutting off small speeds lets
                    // the content come to rest.
                    if (std::fabs(speed) < 1) {
                        speed = 0;
                    }
                    _velocity[axis] = speed;
                } else if (_inertia) {
                    // The power makes the slowdown independent of the frame rate: with a rate of
                    // 0.1, a speed of 1000 is 100 after one second, whether in one step or in
                    // many.
                    _velocity[axis] *= std::pow(_decelerationRate, dt);
                    if (std::fabs(_velocity[axis]) < 1) {
                        _velocity[axis] = 0;
                    }
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0;
                }
            }
            if (_movementType == MovementType::Clamped) {
                // Measured again for the position about to be set, since coasting may have carried
                // it past an edge.
                offset = CalculateOffset(position - content->AnchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia) {
            const Vector2 dragVelocity = (content->AnchoredPosition() - _prevPosition) / dt;
            // Blends towards the measured drag speed, so one uneven frame doesn't decide the speed
            // at release. At a dt of 0.02 it goes a fifth of the way.
            _velocity = Vector2::Lerp(_velocity, dragVelocity, dt * 10);
        }
    }
    if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        !(content->AnchoredPosition() == _prevPosition)) {
        UpdateScrollbars(offset);
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        // Stored before the listeners run, so a move made by one of them counts as a change in the
        // next frame.
        _prevPosition = content->AnchoredPosition();
        _hasPrev = true;
        OnValueChanged.Invoke(NormalizedPosition());
    }
    // The wheel flag holds until the end of one frame step; OnScroll has to set it anew.
    _scrolling = false;
}

// ---- input ------------------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops content still coasting from an earlier drag.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    if (!view || !_content) {
        return;
    }
    UpdateBounds();
    const auto local = GraphicRaycaster::ScreenToLocal(*view, eventData.Position);
    if (!local) {
        return;
    }
    // Pointer and content position at the start are the fixed reference for the whole drag. The
    // pointer is measured in the view's space, which doesn't move with the content.
    _pointerStartLocal = *local;
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    if (!_dragging || !view || !_content) {
        return;
    }
    const auto local = GraphicRaycaster::ScreenToLocal(*view, eventData.Position);
    if (!local) {
        return;
    }
    UpdateBounds();
    // Worked out from the start rather than added up per event, so the content finds the pointer
    // again after being held at an edge.
    Vector2 position = _contentStartPosition + (*local - _pointerStartLocal);
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Vector2 viewSize = _viewBounds.Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) {
                // The offset has just put the content at the edge; this lets it out again by the
                // damped amount. Pulled 100 too far in a view of 100, it ends about 35.5 beyond.
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // Velocity stays, and LateUpdate lets the content coast on with it.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    UpdateBounds();
    Vector2 delta = eventData.ScrollDelta;
    delta.y *= -1; // the wheel turned up shows what lies above
    if (_vertical && !_horizontal) {
        // With one scrolling axis, the stronger wheel direction drives it: in a vertical view a
        // delta of (3, 1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    if (eventData.IsScrolling()) {
        _scrolling = true;
    }
    Vector2 position = content->AnchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate draws it back.
    if (_movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

// ---- scroll bars --------------------------------------------------------------------------------------

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = axis == 0 ? _horizontalScrollbar.Get() : _verticalScrollbar.Get();
        if (!bar) {
            continue;
        }
        const float contentSize = _contentBounds.Max[axis] - _contentBounds.Min[axis];
        const float viewSize = _viewBounds.Max[axis] - _viewBounds.Min[axis];
        // The bar shows the visible share: a view of 100 on content of 400 gives 0.25, and a pull
        // of 40 past the edge shrinks it to 60 / 400 = 0.15.
        bar->SetSize(contentSize > 0 ? Mathf::Clamp01((viewSize - std::fabs(offset[axis])) / contentSize) : 1.0f);
        // Set without notification, or the bar's listener would call SetNormalizedPositionOnAxis
        // and stop the motion.
        bar->SetValueWithoutNotify(NormalizedOnAxis(axis));
    }
}

void ScrollRect::BindScrollbar(int axis, bool bind) {
    Scrollbar* bar = axis == 0 ? _horizontalScrollbar.Get() : _verticalScrollbar.Get();
    // The old listener goes first, also when binding, so repeated calls never leave two on a bar.
    // Id 0 means none is bound.
    if (bar && _listenerIds[axis] != 0) {
        bar->OnValueChanged.RemoveListener(_listenerIds[axis]);
    }
    _listenerIds[axis] = 0;
    if (bind && bar) {
        _listenerIds[axis] =
            bar->OnValueChanged.AddListener([this, axis](float v) { SetNormalizedPositionOnAxis(v, axis); });
    }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    // Has to come before the assignment, because BindScrollbar finds the old bar through the
    // member. A disabled component binds the new one in OnEnable.
    BindScrollbar(0, false);
    _horizontalScrollbar = bar;
    if (IsActiveAndEnabled()) {
        BindScrollbar(0, true);
    }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    BindScrollbar(1, false);
    _verticalScrollbar = bar;
    if (IsActiveAndEnabled()) {
        BindScrollbar(1, true);
    }
}

void ScrollRect::OnEnable() {
    BindScrollbar(0, true);
    BindScrollbar(1, true);
}

void ScrollRect::OnDisable() {
    BindScrollbar(0, false);
    BindScrollbar(1, false);
    // A drag cut short by disabling must not go on afterwards; OnDrag ignores events until the
    // next OnBeginDrag.
    _dragging = false;
    _scrolling = false;
    _velocity = {};
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    // Listener ids belong to the original's bars; the copy binds its own bars when enabled.
    _listenerIds[0] = _listenerIds[1] = 0;
    _content = map.Remap(_content.Get());
    _viewport = map.Remap(_viewport.Get());
    _horizontalScrollbar = map.Remap(_horizontalScrollbar.Get());
    _verticalScrollbar = map.Remap(_verticalScrollbar.Get());
}

} // namespace engine
