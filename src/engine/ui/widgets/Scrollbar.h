#pragma once
// A scroll bar: Value 0 to 1 (snapped to NumberOfSteps positions when that is 2 or more) and Size,
// the handle's share of the track, 0 to 1. The handle's anchors span Size of its parent (the
// track) at Value along the direction. Dragging moves the value with the handle; holding a press on
// the track beside the handle pages the value by Size toward the pointer once per frame.

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other);

    Event<float> OnValueChanged;

    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return _size; }
    void SetSize(float size);
    int NumberOfSteps() const { return _numberOfSteps; }
    void SetNumberOfSteps(int steps);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    // -1 when the screen point lies before the handle along the value, 1 after it, 0 on it.
    int SideOfHandle(Vector2 screen) const;
    int Axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
    RectTransform* Track() const;

    float _value = 0;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _handleRect;
    Vector2 _offset;
    bool _paging = false; // a press on the track beside the handle is held
    int _pagingPointer = 0;
};

} // namespace engine
