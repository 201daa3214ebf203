#pragma once
// The event system: takes pointer, key and text input from the backend (or a test), keeps the
// per-frame input state, and turns pointer input into UI events on the topmost raycast hit.
//
// Input is queued and handled, in the order it was fed, in the engine's input phase (or by
// Process()). For one press of a pointer the handlers see:
//   PointerDown (nearest handler of the hit), InitializePotentialDrag (nearest drag handler),
//   BeginDrag once the pointer has moved DragThreshold pixels from the press, then Drag on every
//   move, PointerUp (to the object that took the press), PointerClick (only when the release hits
//   the object that took the press and no drag began), EndDrag.
// When a drag goes to another object than the one that took the press (a button inside a scroll
// view), that object gets PointerUp as the drag begins and no click follows.
// Enter and Exit follow the hit: every object from the hit up to the first common ancestor of the
// old and new hit gets Enter or Exit. Touches (pointer ids 0 and up) enter on press and exit on
// release; the mouse (MousePointerId) keeps hovering after release.
//
// The selected object gets Deselect/Select when selection changes, and UpdateSelected once per
// processed frame after the queued input was handled. A press that does not land on the selected
// object (or its selectable ancestor) clears the selection.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/EventData.h"
#include "engine/input/KeyCode.h"

#include <bitset>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class EventSystem {
public:
    static constexpr int MousePointerId = -1;

    // Hooks into the current engine's input phase and becomes the current event system.
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system constructed last and still alive; null when none.
    static EventSystem* Current();

    // ---- feeding (queued until the next input phase) -------------------------------------------
    void PointerDown(Vector2 screen, int pointerId = 0);
    void PointerMove(Vector2 screen, int pointerId = 0);
    // A release elsewhere than the last position moves the pointer there first.
    void PointerUp(Vector2 screen, int pointerId = 0);
    void Scroll(Vector2 screen, Vector2 delta);
    // A repeat (the key held down long enough) edits text but is no new press for GetKeyDown.
    void KeyDown(KeyCode key, KeyModifiers modifiers = KeyModifiers::None, bool repeat = false);
    void KeyUp(KeyCode key);
    // Text typed (UTF-8); it also ends any composition.
    void TextInput(std::string text);
    // The input method's text being composed; empty when the composition ends.
    void Composition(std::string text);
    // Forgets every press without sending events (the application lost focus).
    void CancelPointers();

    // Handles the queued input now; the engine's input phase calls it once per frame.
    void Process();

    // ---- settings ------------------------------------------------------------------------------
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    // With multi-touch off, a touch that begins while another pointer is held is ignored to its end.
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    // ---- state of the last processed frame ----------------------------------------------------
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKeyDown() const { return _keysDown.any(); }
    // Key presses and typed text of the frame, in order; the selected input field edits with them.
    const std::vector<KeyEvent>& KeyEvents() const { return _frameKeyEvents; }
    const std::string& CompositionString() const { return _composition; }

    // Some pointer is pressed.
    bool PointerHeld() const;
    int PressedPointerCount() const;
    bool PointerPressedThisFrame() const { return _pressedThisFrame; }
    bool PointerReleasedThisFrame() const { return _releasedThisFrame; }
    // Where the pointer that moved last is.
    Vector2 PointerPosition() const { return _lastPosition; }
    // The event data of a pointer seen so far; null for an unknown one.
    const PointerEventData* PointerData(int pointerId) const;
    // Whether that pointer is over a raycast target.
    bool IsPointerOverUI(int pointerId = 0) const;

    // A focused input field asks for text input (the backend opens the keyboard or IME for it).
    bool TextInputActive() const { return _textInputActive; }
    void SetTextInputActive(bool active) { _textInputActive = active; }

    // ---- selection -----------------------------------------------------------------------------
    SceneObject* CurrentSelected() const { return _selected.Get(); }
    // Sends Deselect to the old and Select to the new object; a call from inside a Select or
    // Deselect handler is refused with a warning.
    void SetSelected(SceneObject* object);

private:
    enum class InputKind { Down, Move, Up, Scroll, KeyDown, KeyUp, Text, Composition };
    struct QueuedInput {
        InputKind Kind;
        Vector2 Position;
        Vector2 Delta;
        int PointerId = 0;
        KeyEvent Key;
        bool Repeat = false;
    };
    struct Pointer {
        PointerEventData Data;
        bool Pressed = false;
    };

    Pointer& PointerFor(int id, Vector2 position);
    void Move(Pointer& p, Vector2 position);
    void Press(Pointer& p);
    void Release(Pointer& p);
    void ProcessDrag(Pointer& p);
    void Raycast(Pointer& p);
    void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);
    void HandleScroll(Vector2 position, Vector2 delta);
    void HandleInput(const QueuedInput& input);

    Engine* _engine = nullptr;
    int _hookId = 0;
    EventSystem* _previous = nullptr;
    static EventSystem* _current;

    std::vector<QueuedInput> _queue;
    std::map<int, std::unique_ptr<Pointer>> _pointers;
    std::vector<int> _ignoredPointers; // touches refused while multi-touch is off
    Vector2 _lastPosition;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;

    using KeySet = std::bitset<static_cast<size_t>(KeyCode::Count)>;
    KeySet _keysHeld, _keysDown, _keysUp;
    std::vector<KeyEvent> _frameKeyEvents;
    std::string _composition;
    bool _textInputActive = false;

    Ref<SceneObject> _selected;
    bool _selecting = false;

    float _dragThreshold = 10.0f;
    bool _multiTouch = true;
};

} // namespace engine
