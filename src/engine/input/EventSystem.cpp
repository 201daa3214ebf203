/*
 * Queues pointer, key and text input as it is fed and turns it into handler calls when Process
 * runs, from an engine hook in the input phase or by a direct call. Each pointer keeps a lasting
 * record of its press, drag and hover state: a move raycasts, updates the hover and then the drag,
 * while a press or release works on the hit the last move left. The per-frame key and press flags
 * restart with each Process, so queries describe its latest run.
 */
#include "engine/input/EventSystem.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/input/EventDispatch.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/GraphicRaycaster.h"

#include <algorithm>

namespace engine {

namespace {
const Logger UiLog{"ui"};

using EventDispatch::Execute;
using EventDispatch::ExecuteHierarchy;
using EventDispatch::GetEventHandler;

// The nearest object that is `a` or an ancestor of it and also `b` or an ancestor of b.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) {
        return nullptr;
    }
    // For two siblings under one panel this finds the panel, so crossing between them neither
    // exits nor re-enters it.
    for (SceneObject* x = a; x; x = x->Parent()) {
        if (b->IsChildOf(x)) {
            return x;
        }
    }
    return nullptr;
}
} // namespace

EventSystem* EventSystem::_current = nullptr;

// The newest system becomes the current one and remembers the one before it. The hook captures
// this object, so the destructor has to take it out again.
EventSystem::EventSystem() {
    _previous = _current;
    _current = this;
    _engine = Engine::CurrentOrNull();
    if (_engine) {
        _hookId = _engine->AddFrameHook(FramePhase::Input, [this] { Process(); });
    } else {
        UiLog.Warning("event system made without an engine: input is handled only by Process()");
    }
}

EventSystem::~EventSystem() {
    // The stored engine pointer is used only while that engine is still the current one; otherwise
    // it may no longer exist.
    if (_engine && Engine::CurrentOrNull() == _engine) {
        _engine->RemoveFrameHook(_hookId);
    }
    if (_current == this) {
        _current = _previous;
    }
}

EventSystem* EventSystem::Current() {
    return _current;
}

// ---- feeding -------------------------------------------------------------------------------------

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
    // Feeding only appends. Nothing is raycast or sent before Process, which handles the queue in
    // the order of arrival.
    _queue.push_back({InputKind::Down, screen, {}, pointerId, {}});
}
void EventSystem::PointerMove(Vector2 screen, int pointerId) {
    _queue.push_back({InputKind::Move, screen, {}, pointerId, {}});
}
void EventSystem::PointerUp(Vector2 screen, int pointerId) {
    _queue.push_back({InputKind::Up, screen, {}, pointerId, {}});
}
void EventSystem::Scroll(Vector2 screen, Vector2 delta) {
    _queue.push_back({InputKind::Scroll, screen, delta, MousePointerId, {}});
}
void EventSystem::KeyDown(KeyCode key, KeyModifiers modifiers, bool repeat) {
    // The repeat flag travels along so that HandleInput can tell a held key from a new press.
    _queue.push_back({InputKind::KeyDown, {}, {}, 0, KeyEvent{key, modifiers, {}}, repeat});
}
void EventSystem::KeyUp(KeyCode key) {
    _queue.push_back({InputKind::KeyUp, {}, {}, 0, KeyEvent{key, {}, {}}});
}
void EventSystem::TextInput(std::string text) {
    // Text travels as a key event without a key, so it lands in the same frame list as the key
    // presses and keeps its order among them.
    _queue.push_back({InputKind::Text, {}, {}, 0, KeyEvent{KeyCode::None, {}, std::move(text)}});
}
void EventSystem::Composition(std::string text) {
    _queue.push_back({InputKind::Composition, {}, {}, 0, KeyEvent{KeyCode::None, {}, std::move(text)}});
}

// Drops all presses and drags silently: no up, click or end-drag handler is called. Hover state
// and last positions stay.
void EventSystem::CancelPointers() {
    for (auto& [id, p] : _pointers) {
        p->Pressed = false;
        p->Data.EligibleForClick = false;
        p->Data.Dragging = false;
        p->Data.PointerPress = nullptr;
        p->Data.RawPointerPress = nullptr;
        p->Data.PointerDrag = nullptr;
    }
    // Queued releases are dropped below, so an ignored pointer could otherwise wait for a release
    // that never comes.
    _ignoredPointers.clear();
    std::erase_if(_queue, [](const QueuedInput& q) {
        return q.Kind == InputKind::Down || q.Kind == InputKind::Move || q.Kind == InputKind::Up;
    });
}

// ---- processing ----------------------------------------------------------------------------------

void EventSystem::Process() {
    // Only the per-frame state is reset; _keysHeld carries over until a key-up arrives.
    _keysDown.reset();
    _keysUp.reset();
    _frameKeyEvents.clear();
    _pressedThisFrame = false;
    _releasedThisFrame = false;

    // Handlers may feed more input; that waits for the next frame.
    std::vector<QueuedInput> queue = std::move(_queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _queue.clear();
    for (const QueuedInput& input : queue) {
        HandleInput(input);
    }

    // Runs after the whole queue, so the handler sees this frame's keys and text, and a selection
    // made by this frame's input is updated at once.
    if (SceneObject* selected = _selected.Get()) {
        BaseEventData data(this);
        Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected, "UpdateSelected");
    }
}

void EventSystem::HandleInput(const QueuedInput& input) {
    const auto keyIndex = static_cast<size_t>(input.Key.Key);
    switch (input.Kind) {
    case InputKind::KeyDown:
        // Index 0 and codes beyond the key set are dropped.
        if (keyIndex > 0 && keyIndex < _keysHeld.size()) {
            // A repeat of a held key does not count as going down again, but it still joins the
            // frame's events below. A repeat for a key not known as held counts as a fresh press.
            if (!input.Repeat || !_keysHeld.test(keyIndex)) {
                _keysDown.set(keyIndex);
            }
            _keysHeld.set(keyIndex);
            _frameKeyEvents.push_back(input.Key);
        }
        return;
    case InputKind::KeyUp:
        if (keyIndex > 0 && keyIndex < _keysHeld.size()) {
            // A key pressed and released within one frame reads as down and up, but not as held.
            _keysHeld.reset(keyIndex);
            _keysUp.set(keyIndex);
        }
        return;
    case InputKind::Text:
        // Committed text ends the composition, even when the text is empty.
        _composition.clear();
        if (!input.Key.Text.empty()) {
            _frameKeyEvents.push_back(input.Key);
        }
        return;
    case InputKind::Composition:
        // Each composition text replaces the one before, so an empty one ends it.
        _composition = input.Key.Text;
        return;
    case InputKind::Scroll:
        HandleScroll(input.Position, input.Delta);
        return;
    default:
        break;
    }

    const int id = input.PointerId;
    const bool ignored = std::find(_ignoredPointers.begin(), _ignoredPointers.end(), id) != _ignoredPointers.end();
    if (input.Kind == InputKind::Down) {
        if (ignored) {
            return;
        }
        auto existing = _pointers.find(id);
        const bool othersHeld = std::any_of(_pointers.begin(), _pointers.end(), [id](const auto& entry) {
            return entry.first != id && entry.second->Pressed;
        });
        // With multi-touch off, a second finger is ignored for its whole touch: while pointer 0 is
        // held, pointer 1's down puts it on the list, its moves are skipped and its up takes it
        // off.
        if (!_multiTouch && othersHeld) {
            _ignoredPointers.push_back(id);
            return;
        }
        Pointer& p = PointerFor(id, input.Position);
        if (existing != _pointers.end() && p.Pressed) {
            Release(p); // a second press without a release: end the first one
        }
        // Press reads the raycast hit that Move leaves behind, so the move has to come first.
        // Pressed is false here, so it cannot drag.
        Move(p, input.Position);
        Press(p);
        return;
    }
    if (ignored) {
        if (input.Kind == InputKind::Up) {
            std::erase(_ignoredPointers, id);
        }
        return;
    }
    if (input.Kind == InputKind::Move) {
        Move(PointerFor(id, input.Position), input.Position);
        return;
    }
    // Up
    auto it = _pointers.find(id);
    if (it == _pointers.end() || !it->second->Pressed) {
        return; // a release without a press
    }
    Pointer& p = *it->second;
    // A release at a new place first gets its own move, so hover, drag and hit reach the final
    // point before the click is decided.
    if (!(p.Data.Position == input.Position)) {
        Move(p, input.Position);
    }
    Release(p);
}

EventSystem::Pointer& EventSystem::PointerFor(int id, Vector2 position) {
    auto& slot = _pointers[id];
    if (!slot) {
        // The record starts at the pointer's first position, so its first move has a zero delta.
        // Being held by pointer, it keeps its address when the map grows.
        slot = std::make_unique<Pointer>(Pointer{PointerEventData(this), false});
        slot->Data.PointerId = id;
        slot->Data.Position = position;
    }
    return *slot;
}

void EventSystem::Raycast(Pointer& p) {
    if (auto hit = GraphicRaycaster::Raycast(p.Data.Position)) {
        p.Data.PointerCurrentRaycast = std::move(*hit);
    } else {
        // A miss clears the old hit, or a press on empty screen would go to the object hit before.
        p.Data.PointerCurrentRaycast.Clear();
        p.Data.PointerCurrentRaycast.ScreenPosition = p.Data.Position;
    }
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    PointerEventData& data = p.Data;
    // Has to be taken before Position is overwritten: from (10, 10) to (13, 14) the delta is (3,
    // 4).
    data.Delta = position - data.Position;
    data.Position = position;
    data.ScrollDelta = {};
    _lastPosition = position;
    data.Reset();
    Raycast(p);
    HandleEnterExit(data, data.PointerCurrentRaycast.GameObject.Get());
    if (p.Pressed) {
        ProcessDrag(p);
    }
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& data = p.Data;
    // Handlers may destroy any object: everything held across a call is a weak reference.
    const Ref<SceneObject> hit = data.PointerCurrentRaycast.GameObject;
    _pressedThisFrame = true;
    p.Pressed = true;
    data.Reset();
    data.EligibleForClick = true;
    data.Delta = {};
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.PressPosition = data.Position;
    data.PointerPressRaycast = data.PointerCurrentRaycast;

    // A press elsewhere than on the selected object takes the selection away.
    if (GetEventHandler<ISelectHandler>(hit.Get()) != _selected.Get()) {
        // A press on a label inside the selected field resolves to the field and keeps the
        // selection. Press itself selects nothing new; coming before PointerDown, this leaves a
        // down handler free to select.
        SetSelected(nullptr);
    }

    Ref<SceneObject> pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit.Get(), data, &IPointerDownHandler::OnPointerDown, "PointerDown");
    // An object with only a click handler takes the press too, otherwise it could not be clicked.
    if (!pressed) {
        pressed = GetEventHandler<IPointerClickHandler>(hit.Get());
    }
    data.PointerPress = pressed;
    data.RawPointerPress = hit;
    data.PointerDrag = GetEventHandler<IDragHandler>(hit.Get());
    if (SceneObject* drag = data.PointerDrag.Get()) {
        Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag, "InitializePotentialDrag");
    }
}

void EventSystem::ProcessDrag(Pointer& p) {
    PointerEventData& data = p.Data;
    // Without a drag receiver the press stays eligible for a click however far the pointer moves.
    if (!data.PointerDrag || !data.IsPointerMoving()) {
        return;
    }
    if (!data.Dragging) {
        // Compares squares to avoid a root: with a threshold of 10, a move by (6, 8) gives 100 >=
        // 100 and starts the drag.
        const bool beyond = (data.PressPosition - data.Position).SqrMagnitude() >= _dragThreshold * _dragThreshold;
        if (data.UseDragThreshold && !beyond) {
            return;
        }
        Execute<IBeginDragHandler>(data.PointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag, "BeginDrag");
        // Set after the call, so a begin handler still reads Dragging as false.
        data.Dragging = true;
        data.EligibleForClick = false; // a dragged press is no click
    }
    SceneObject* pressed = data.PointerPress.Get();
    // When the press belongs to another object, such as a button inside a dragged list, that
    // object gets its up event now and is forgotten, so the release does not send it a second one.
    if (pressed && pressed != data.PointerDrag.Get()) {
        Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp, "PointerUp");
        data.PointerPress = nullptr;
        data.RawPointerPress = nullptr;
    }
    // Looked up again, since the handlers above may have destroyed the receiver.
    if (SceneObject* target = data.PointerDrag.Get()) {
        Execute<IDragHandler>(target, data, &IDragHandler::OnDrag, "Drag");
    }
}

void EventSystem::Release(Pointer& p) {
    PointerEventData& data = p.Data;
    _releasedThisFrame = true;
    // Cleared before the handlers run, so PointerHeld no longer counts this pointer inside them.
    p.Pressed = false;
    data.Reset();
    const Ref<SceneObject> hit = data.PointerCurrentRaycast.GameObject;

    if (SceneObject* pressed = data.PointerPress.Get()) {
        Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp, "PointerUp");
    }
    // The up handler may have changed the hierarchy: look the click receiver up afterwards.
    SceneObject* pressed = data.PointerPress.Get();
    // The release has to resolve to the object that took the press: pressing a button and
    // releasing on its child label clicks, releasing beside it does not.
    if (pressed && data.EligibleForClick && pressed == GetEventHandler<IPointerClickHandler>(hit.Get())) {
        Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick, "PointerClick");
    }
    // The press is forgotten only after up and click, whose handlers can still read it; end-drag
    // handlers find it empty.
    data.EligibleForClick = false;
    data.PointerPress = nullptr;
    data.RawPointerPress = nullptr;

    if (SceneObject* drag = data.PointerDrag.Get(); drag && data.Dragging) {
        Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag, "EndDrag");
    }
    data.Dragging = false;
    data.PointerDrag = nullptr;

    if (data.PointerId != MousePointerId) {
        // The mouse skips this, as it goes on hovering without a button held.
        HandleEnterExit(data, nullptr); // a lifted finger leaves what it touched
    }
}

void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* target) {
    const Ref<SceneObject> newRef(target);
    SceneObject* oldEnter = data.PointerEnter.Get();
    // With no new target, or no living old one, there is no shared ancestor to keep, so all
    // hovered objects get an exit.
    if (!target || !oldEnter) {
        auto hovered = std::move(data.Hovered);
        data.Hovered.clear();
        for (const auto& ref : hovered) {
            if (SceneObject* h = ref.Get()) {
                Execute<IPointerExitHandler>(h, data, &IPointerExitHandler::OnPointerExit, "PointerExit");
            }
        }
        // An exit handler may have destroyed the new target; the pointer then ends over nothing.
        if (!newRef) {
            data.PointerEnter = nullptr;
            return;
        }
        oldEnter = nullptr;
    }
    SceneObject* newEnter = newRef.Get();
    if (oldEnter == newEnter) {
        return;
    }
    SceneObject* common = CommonRoot(oldEnter, newEnter);
    // Collected before sending: a handler may reparent or destroy objects.
    std::vector<Ref<SceneObject>> leaving;
    for (SceneObject* node = oldEnter; node && node != common; node = node->Parent()) {
        leaving.emplace_back(node);
    }
    std::vector<Ref<SceneObject>> entering;
    for (SceneObject* node = newEnter; node && node != common; node = node->Parent()) {
        entering.emplace_back(node);
    }
    for (const auto& ref : leaving) {
        // The object leaves the list before its exit handler runs, together with entries that have
        // died.
        std::erase_if(data.Hovered, [&ref](const Ref<SceneObject>& r) { return r == ref || !r; });
        if (SceneObject* node = ref.Get()) {
            Execute<IPointerExitHandler>(node, data, &IPointerExitHandler::OnPointerExit, "PointerExit");
        }
    }
    // Changes between the two rounds: exit handlers still see the old object here, enter handlers
    // the new one.
    data.PointerEnter = newRef;
    // Innermost first, in front of the ancestors that stay hovered.
    data.Hovered.insert(data.Hovered.begin(), entering.begin(), entering.end());
    for (const auto& ref : entering) {
        if (SceneObject* node = ref.Get()) {
            Execute<IPointerEnterHandler>(node, data, &IPointerEnterHandler::OnPointerEnter, "PointerEnter");
        }
    }
}

void EventSystem::HandleScroll(Vector2 position, Vector2 delta) {
    // Uses a temporary event, so scrolling changes neither the hover nor a running press of the
    // mouse pointer.
    PointerEventData data(this);
    data.PointerId = MousePointerId;
    data.Position = position;
    data.ScrollDelta = delta;
    auto hit = GraphicRaycaster::Raycast(position);
    if (!hit) {
        return;
    }
    data.PointerCurrentRaycast = std::move(*hit);
    ExecuteHierarchy<IScrollHandler>(data.PointerCurrentRaycast.GameObject.Get(), data, &IScrollHandler::OnScroll,
                                     "Scroll");
}

// ---- state ----------------------------------------------------------------------------------------

bool EventSystem::GetKey(KeyCode key) const {
    const auto i = static_cast<size_t>(key);
    // The range check comes first, so a code outside the set reads as not pressed.
    return i < _keysHeld.size() && _keysHeld.test(i);
}
bool EventSystem::GetKeyDown(KeyCode key) const {
    const auto i = static_cast<size_t>(key);
    return i < _keysDown.size() && _keysDown.test(i);
}
bool EventSystem::GetKeyUp(KeyCode key) const {
    const auto i = static_cast<size_t>(key);
    return i < _keysUp.size() && _keysUp.test(i);
}

bool EventSystem::PointerHeld() const {
    return PressedPointerCount() > 0;
}

int EventSystem::PressedPointerCount() const {
    return static_cast<int>(
        std::count_if(_pointers.begin(), _pointers.end(), [](const auto& entry) { return entry.second->Pressed; }));
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    // Null until the pointer's first move or accepted press; the record then outlives the release.
    return it == _pointers.end() ? nullptr : &it->second->Data;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    return data && data->PointerEnter.Get() != nullptr;
}

void EventSystem::SetSelected(SceneObject* object) {
    // Blocks nested changes, which could otherwise go round endlessly between two handlers.
    if (_selecting) {
        UiLog.Warning("selection changed from inside a select or deselect handler; ignored");
        return;
    }
    // A destroyed selection reads as null, so clearing it again sends nothing.
    if (object == _selected.Get()) {
        return;
    }
    _selecting = true;
    BaseEventData data(this);
    if (SceneObject* old = _selected.Get()) {
        Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect, "Deselect");
    }
    // Deselect handlers still see the old selection, select handlers already the new one.
    _selected = object;
    if (object) {
        Execute<ISelectHandler>(object, data, &ISelectHandler::OnSelect, "Select");
    }
    // Reached even after a handler throws, because Execute catches and logs it.
    _selecting = false;
}

} // namespace engine
