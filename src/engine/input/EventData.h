#pragma once
// Data handed to UI event handlers: the base (a "used" flag), raycast hits and pointer events.
// Objects are held as weak references, so a handler that destroys an object leaves the others
// reading null instead of a dangling pointer.

#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace engine {

class SceneObject;
class Graphic;
class Canvas;
class EventSystem;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : _system(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* System() const { return _system; }
    // A handler marks the event used to tell later handlers it has been dealt with.
    bool Used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }

private:
    EventSystem* _system;
    bool _used = false;
};

// One hit of a raycast: the object of the graphic hit, and where.
struct RaycastResult {
    Ref<SceneObject> GameObject;
    Ref<Graphic> Target;
    Ref<Canvas> SortingCanvas; // the canvas whose order it draws in
    int SortingOrder = 0;      // that canvas's sort order
    int Depth = 0;             // draw position: higher is drawn later (on top)
    int Index = 0;             // position in the sorted list of the query, 0 the topmost
    Vector2 ScreenPosition;
    Vector3 WorldPosition; // the point in the canvas's world space (z of the graphic)

    bool IsValid() const { return GameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int PointerId = 0;
    Vector2 Position;      // screen pixels, (0, 0) at the bottom left
    Vector2 Delta;         // movement since the previous event of this pointer
    Vector2 PressPosition; // where the current press began
    Vector2 ScrollDelta;   // wheel movement of a scroll event

    Ref<SceneObject> PointerEnter;         // the object the pointer is over (the raycast hit)
    Ref<SceneObject> PointerPress;         // the object that took the press (down, else click handler)
    Ref<SceneObject> RawPointerPress;      // the object hit by the press, handler or not
    Ref<SceneObject> PointerDrag;          // the object that receives drag events of this press
    std::vector<Ref<SceneObject>> Hovered; // the objects the pointer is inside, innermost first

    RaycastResult PointerCurrentRaycast; // the topmost hit at the current position
    RaycastResult PointerPressRaycast;   // the topmost hit when the press began

    bool EligibleForClick = false; // the press can still become a click
    bool Dragging = false;         // drag began (and has not ended) in this press
    // A drag begins once the pointer has moved the event system's threshold from the press;
    // a handler of the potential drag may switch this off to drag at the first move.
    bool UseDragThreshold = true;

    bool IsPointerMoving() const { return Delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return ScrollDelta.SqrMagnitude() > 0.0f; }
};

} // namespace engine
