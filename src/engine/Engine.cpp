/*
 * Drives each frame: it advances the clocks, calls the component methods in a fixed order, resumes
 * waiting coroutines and then destroys the objects queued meanwhile. Components sit in one indexed
 * list where removal only blanks a slot, and compaction waits until no frame loop is running.
 * Routine and task states are owned by _routines; the wait lists hold a coroutine handle with a
 * weak state, so entries of a stopped routine simply lapse. The detail functions are the way
 * coroutines and tasks reach the current engine.
 */
#include "engine/Engine.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Task.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine {

Engine* Engine::_current = nullptr;

Engine::Engine() : _mainThread(std::this_thread::get_id()) {
    // Engines nest: the newest is current and its destructor puts the previous one back, so they
    // must be destroyed in reverse order of creation.
    _previous = _current;
    _current = this;
    _keptScene = std::make_unique<Scene>("DontDestroyOnLoad");
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    _activeScene = _scenes.back().get();
}

Engine::~Engine() {
    _shuttingDown = true;
    // Objects first (their OnDisable/OnDestroy may still use routines), then what is left running.
    for (auto& scene : _scenes) {
        // The count is read again each time because an OnDestroy may add or remove roots; the loop
        // relies on DestroyNow taking its object out of the scene.
        while (scene->RootCount() > 0) {
            scene->Root(scene->RootCount() - 1)->DestroyNow();
        }
    }
    while (_keptScene->RootCount() > 0) {
        _keptScene->Root(_keptScene->RootCount() - 1)->DestroyNow();
    }
    // Takes begin() afresh each time, as stopping a routine can change the map. A routine in the
    // middle of a step would not be erased, so an engine must not be destroyed from inside one.
    while (!_routines.empty()) {
        StopRoutine(_routines.begin()->first);
    }
    _mainQueue.Clear();
    _scenes.clear();
    _keptScene.reset();
    _current = _previous;
}

Engine& Engine::Current() {
    assert(_current && "no engine::Engine exists");
    return *_current;
}

Engine* Engine::CurrentOrNull() { return _current; }

// ---- frame loop ----------------------------------------------------------------------------

void Engine::RunFrames(int count, float step) {
    for (int i = 0; i < count; ++i) {
        RunFrame(step);
    }
}

void Engine::RunFrame(float unscaledDelta) {
    if (unscaledDelta < 0) {
        unscaledDelta = 0;
    }
    TimeState& t = _time;
    t.FrameCount++;
    t.UnscaledDeltaTime = unscaledDelta;
    // Only the scaled clock is limited: with a maximum of 0.1 and a scale of 2, a frame of 0.5 s
    // adds 0.2 to Time but 0.5 to UnscaledTime and Realtime.
    const float clamped = std::min(unscaledDelta, t.MaximumDeltaTime);
    t.DeltaTime = clamped * t.TimeScale;
    // The first frame sets the value and later ones move it a fifth of the way: from 0.010, a
    // delta of 0.020 gives 0.012.
    t.SmoothDeltaTime = t.FrameCount == 1 ? t.DeltaTime : t.SmoothDeltaTime + (t.DeltaTime - t.SmoothDeltaTime) * 0.2f;
    t.Time += t.DeltaTime;
    t.UnscaledTime += unscaledDelta;
    t.Realtime += unscaledDelta;

    // While this is above zero CompactBehaviours does nothing, so slots keep their index even when
    // a hook enables or disables components.
    _iterating++;
    _mainQueue.Drain();
    RunHooks(FramePhase::Input);
    RunFixedSteps();
    StartPending();
    RunBehaviours(&Component::Update, true);
    RunRoutineWaits();
    RunBehaviours(&Component::LateUpdate, true);
    RunHooks(FramePhase::Animation);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Draw);
    ResumeList(_endOfFrame);
    _iterating--;
    // Runs after the count is lowered, so the compaction that follows can also reclaim the slots
    // these destroys blank.
    RunDeferredDestroys();
    CompactBehaviours();
}

void Engine::RunFixedSteps() {
    TimeState& t = _time;
    // Time left over carries to the next frame: with a step of 0.02, FixedTime 0 and Time 0.05
    // give two steps and leave 0.01. The small tolerance keeps rounding from delaying a step that
    // is due. The step must be above zero for the loop to end.
    while (t.FixedTime + t.FixedDeltaTime <= t.Time + 1e-9) {
        t.FixedTime += t.FixedDeltaTime;
        t.InFixedStep = true;
        RunBehaviours(&Component::FixedUpdate, true);
        // Cleared before the waits resume, so a timed wait begun by a resumed routine counts from
        // Time, not FixedTime.
        t.InFixedStep = false;
        ResumeList(_fixedStep);
    }
}

void Engine::StartPending() {
    // Components enabled by a Start land beyond this count. They start in the next frame, and
    // Update passes over them until then.
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c && !c->_started) {
            c->_started = true;
            c->Start();
        }
    }
}

void Engine::RunBehaviours(void (Component::*method)(), bool requireStarted) {
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        // The slot is read at its turn, since an earlier call may have blanked it; indexing also
        // survives the list growing during the loop.
        Component* c = _behaviours[i];
        if (c && (!requireStarted || c->_started)) {
            (c->*method)();
        }
    }
}

void Engine::EnableBehaviour(Component* c) {
    if (c->_behaviourIndex >= 0) {
        return;
    }
    // Outside the frame's loops, the entries of disabled components are reclaimed before the list would grow,
    // so showing and hiding between frames reuses its capacity instead of growing it.
    if (_behaviours.size() == _behaviours.capacity()) {
        CompactBehaviours();
    }
    // The slot is recorded before OnEnable, so a component that disables itself there is found and
    // removed.
    c->_behaviourIndex = static_cast<int>(_behaviours.size());
    _behaviours.push_back(c);
    c->OnEnable();
}

void Engine::DisableBehaviour(Component* c) {
    if (c->_behaviourIndex < 0) {
        return;
    }
    // The slot goes first, so a nested disable from OnDisable returns early and the hook is not
    // called twice.
    DropBehaviour(c);
    c->OnDisable();
}

void Engine::DropBehaviour(Component* c) {
    if (c->_behaviourIndex < 0) {
        return;
    }
    // Blanked, not erased, because the other components store their own indexes and a running loop
    // may be walking the list.
    _behaviours[c->_behaviourIndex] = nullptr;
    c->_behaviourIndex = -1;
    _behaviourNulls++;
}

void Engine::CompactBehaviours() {
    if (_behaviourNulls == 0 || _iterating > 0) {
        return;
    }
    size_t out = 0;
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        // Keeps the order and rewrites each stored index: [A, null, B] becomes [A, B], and B's
        // index goes from 2 to 1.
        if (Component* c = _behaviours[i]) {
            c->_behaviourIndex = static_cast<int>(out);
            _behaviours[out++] = c;
        }
    }
    _behaviours.resize(out);
    _behaviourNulls = 0;
}

void Engine::RunHooks(FramePhase phase) {
    // Index loop: a hook may add or remove hooks.
    for (size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].Phase == phase && _hooks[i].Run) {
            // Runs a copy, because a hook that removes itself or adds another can free or move the
            // stored function while it executes.
            auto run = _hooks[i].Run;
            try {
                run();
            } catch (const std::exception& e) {
                Log::Error(fmt::format("frame hook failed: {}", e.what()));
            }
        }
    }
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const int id = _nextHookId++;
    _hooks.push_back(Hook{id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.Id == id; });
}

void Engine::ScheduleDestroy(Object* object) {
    // The life token is checked before the destroy, so an object that was queued twice, or freed
    // in the meantime, is passed over without touching its pointer.
    _pendingDestroy.emplace_back(object, object->LifeToken());
}

void Engine::RunDeferredDestroys() {
    // Destroys may schedule more destroys (an OnDestroy destroying another object): loop until done.
    while (!_pendingDestroy.empty()) {
        auto pending = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& [object, life] : pending) {
            if (!life.expired()) {
                object->DestroyNow();
            }
        }
    }
}

// ---- scenes ----------------------------------------------------------------------------

void Engine::SetActiveScene(Scene* scene) {
    if (scene && scene != _keptScene.get()) {
        _activeScene = scene;
    }
}

Scene* Engine::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name)));
    return _scenes.back().get();
}

void Engine::UnloadScene(Scene* scene) {
    if (!scene || scene == _keptScene.get()) {
        return;
    }
    // The roots go while the scene is still in the list, so their OnDestroy code can still find it
    // by name.
    while (scene->RootCount() > 0) {
        scene->Root(scene->RootCount() - 1)->DestroyNow();
    }
    scene->_loaded = false;
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it != _scenes.end()) {
        std::unique_ptr<Scene> owned = std::move(*it);
        _scenes.erase(it);
        if (_activeScene == scene) {
            // The active scene moves to the first remaining one before `owned` frees this one at
            // the end of the block.
            _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
        }
    }
    // Unloading the last scene creates an empty one, so there is still an active scene afterwards.
    if (!_activeScene) {
        _scenes.push_back(std::make_unique<Scene>("Untitled"));
        _activeScene = _scenes.back().get();
    }
}

Scene* Engine::FindScene(std::string_view name) const {
    for (auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> result;
    for (auto& scene : _scenes) {
        result.push_back(scene.get());
    }
    // Unlike FindScene, this includes the scene of kept objects, placed last.
    result.push_back(_keptScene.get());
    return result;
}

// ---- application events ---------------------------------------------------------------

template <class F>
void Engine::ForEachActiveComponent(F&& f) {
    // References are collected first because a callback may destroy or disable components. Each is
    // checked again at its turn, and components enabled meanwhile are left out.
    std::vector<Ref<Component>> components;
    for (Component* c : _behaviours) {
        if (c) {
            components.emplace_back(c);
        }
    }
    for (auto& ref : components) {
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) {
            f(*c);
        }
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (_quitting) {
        return;
    }
    // Set before the callbacks, so a Quit called from one of them returns at once.
    _quitting = true;
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    // A copy, so that a hook may add further hooks without disturbing the loop; the added ones do
    // not run.
    auto hooks = _quitHooks;
    for (auto& hook : hooks) {
        hook();
    }
}

int Engine::AddQuitHook(std::function<void()> hook) {
    _quitHooks.push_back(std::move(hook));
    return static_cast<int>(_quitHooks.size());
}

// ---- routines ----------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Routine routine, std::string name) {
    return StartRoutine(nullptr, std::move(routine), std::move(name));
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine, std::string name) {
    if (!routine.Valid()) {
        return {};
    }
    Routine::Handle h = routine.Release();
    RoutineState* raw = HostFrame(h, false);
    raw->Owner = owner;
    raw->Name = std::move(name);
    // Has to be set before Resume, as the first step may already wait or finish.
    h.promise().State = raw;
    std::shared_ptr<RoutineState> state = raw->shared_from_this();
    if (owner) {
        owner->_routines.push_back(state);
    }
    RoutineHandle handle(state);
    // Runs the routine at once up to its first wait, so it may be over before the caller gets the
    // handle. The local `state` keeps the record alive in that case.
    Resume(state, h);
    return handle;
}

RoutineState* Engine::HostFrame(std::coroutine_handle<> frame, bool isTask) {
    auto state = std::make_shared<RoutineState>();
    state->Top = frame;
    state->IsTask = isTask;
    // The pointer is read before the move, since it is both the map key and the return value. The
    // map holds the owning reference; handles and wait lists hold weak ones.
    RoutineState* raw = state.get();
    _routines.emplace(raw, std::move(state));
    return raw;
}

void Engine::Resume(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h) {
    if (state->Done || state->StopRequested) {
        return;
    }
    // A count, because a routine can be resumed again inside its own step. A stop asked for
    // meanwhile is carried out below once the outermost step returns, as an executing coroutine
    // must not be destroyed.
    state->Running++;
    h.resume();
    state->Running--;
    if (state->Running == 0 && state->StopRequested && !state->Done) {
        StopRoutine(state.get());
    }
}

void Engine::StopRoutine(RoutineState* raw) {
    auto it = _routines.find(raw);
    if (it == _routines.end()) {
        return;
    }
    std::shared_ptr<RoutineState> state = it->second;
    if (state->Done) {
        return;
    }
    state->StopRequested = true;
    if (state->Running > 0) {
        return; // it is executing: finished when its current step suspends
    }
    // Marked done and taken off the map before the frame goes, so destructors of the routine's
    // locals that call StopRoutine again find nothing to do.
    state->Done = true;
    _routines.erase(state.get());
    std::coroutine_handle<> top = std::exchange(state->Top, {});
    if (top) {
        top.destroy();
    }
    // Called after the frame is gone, and only for a stopped routine: FinishTopLevel clears it on
    // a normal end. It is moved out first so it runs once.
    if (state->OnAbandon) {
        auto abandon = std::move(state->OnAbandon);
        abandon();
    }
}

void Engine::Forget(RoutineState* state) { _routines.erase(state); }

void Engine::ScheduleWait(WaitKind kind, std::coroutine_handle<> h, std::weak_ptr<RoutineState> state) {
    // The frame number lets RunRoutineWaits hold back a wait that began in the current frame.
    Waiter waiter{h, std::move(state), _time.FrameCount};
    switch (kind) {
    case WaitKind::NextFrame:
        _nextFrame.push_back(std::move(waiter));
        break;
    case WaitKind::EndOfFrame:
        _endOfFrame.push_back(std::move(waiter));
        break;
    case WaitKind::FixedStep:
        _fixedStep.push_back(std::move(waiter));
        break;
    }
}

void Engine::ScheduleTimed(bool realtime, double seconds, std::coroutine_handle<> h,
                           std::weak_ptr<RoutineState> state) {
    // A scaled wait begun in a fixed step counts from FixedTime, though it is later compared with
    // Time: 1 s from a FixedTime of 2.0 falls due at 3.0.
    const double now = realtime ? _time.Realtime : (_time.InFixedStep ? _time.FixedTime : _time.Time);
    (realtime ? _realTimed : _scaledTimed)
        .push_back(TimedWaiter{now + seconds, Waiter{h, std::move(state), _time.FrameCount}});
}

void Engine::SchedulePredicate(std::function<bool()> resumeWhen, std::coroutine_handle<> h,
                               std::weak_ptr<RoutineState> state) {
    _predicates.push_back(PredicateWaiter{std::move(resumeWhen), Waiter{h, std::move(state), _time.FrameCount}});
}

void Engine::ResumeWaiter(const Waiter& waiter) {
    // When the state is gone its frame is too, and the handle must not be resumed.
    if (auto state = waiter.State.lock()) {
        Resume(state, waiter.Handle);
    }
}

namespace {

// Spare wait-list buffers, kept with their capacity between frames (main thread only).
template <class W> std::vector<std::vector<W>>& SpareBuffers() {
    static std::vector<std::vector<W>> spare;
    return spare;
}

template <class W> std::vector<W> TakeBuffer() {
    // Nested rounds each take their own buffer, so one round cannot overwrite the waiters of
    // another.
    std::vector<std::vector<W>>& spare = SpareBuffers<W>();
    if (spare.empty()) {
        return {};
    }
    std::vector<W> buffer = std::move(spare.back());
    spare.pop_back();
    return buffer;
}

template <class W> void GiveBuffer(std::vector<W> buffer) {
    buffer.clear();
    std::vector<std::vector<W>>& spare = SpareBuffers<W>();
    // Up to four are kept for each waiter type; a further one is freed.
    if (spare.size() < 4) {
        spare.push_back(std::move(buffer));
    }
}

} // namespace

void Engine::ResumeList(std::vector<Waiter>& list) {
    if (list.empty()) {
        return;
    }
    // Waits registered while resuming belong to the next round. The round's buffer is kept with its capacity (and
    // the list gets the previous one back), so routines that wait frame after frame cost no allocation.
    std::vector<Waiter> ready = TakeBuffer<Waiter>();
    ready.swap(list);
    for (const Waiter& waiter : ready) {
        ResumeWaiter(waiter);
    }
    GiveBuffer(std::move(ready));
}

void Engine::ResumeFromEarlierFrames(std::vector<Waiter>& list) {
    if (list.empty()) {
        return;
    }
    std::vector<Waiter> pending = TakeBuffer<Waiter>();
    pending.swap(list);
    // The split is finished before anything resumes, so new waits simply join `list`. In frame 7,
    // an entry from frame 6 resumes and one from frame 7 stays.
    std::vector<Waiter> ready = TakeBuffer<Waiter>();
    for (Waiter& waiter : pending) {
        (waiter.Frame < _time.FrameCount ? ready : list).push_back(std::move(waiter));
    }
    GiveBuffer(std::move(pending));
    for (const Waiter& waiter : ready) {
        ResumeWaiter(waiter);
    }
    GiveBuffer(std::move(ready));
}

void Engine::RunRoutineWaits() {
    // A wait that began in this frame (a routine started from Update) goes on in the next one.
    ResumeFromEarlierFrames(_nextFrame);

    auto runTimed = [this](std::vector<TimedWaiter>& list, double now) {
        if (list.empty()) {
            return;
        }
        std::vector<TimedWaiter> pending;
        pending.swap(list);
        std::vector<Waiter> due;
        for (auto& entry : pending) {
            if (entry.W.State.expired()) {
                continue;
            }
            // The frame test makes even a wait of zero seconds last until the next frame. Waiters
            // due together resume in list order, not by due time.
            if (entry.Due <= now && entry.W.Frame < _time.FrameCount) {
                due.push_back(std::move(entry.W));
            } else {
                list.push_back(std::move(entry));
            }
        }
        for (const Waiter& waiter : due) {
            ResumeWaiter(waiter);
        }
    };
    // With a time scale of 0 these stand still, while the real-time waits below go on.
    runTimed(_scaledTimed, _time.Time);
    runTimed(_realTimed, _time.Realtime);

    if (!_predicates.empty()) {
        std::vector<PredicateWaiter> pending;
        // Emptied first, so a condition put back during the loop is not asked again until the next
        // frame.
        pending.swap(_predicates);
        for (auto& entry : pending) {
            auto state = entry.W.State.lock();
            if (!state || state->Done || state->StopRequested) {
                continue;
            }
            if (entry.W.Frame >= _time.FrameCount) {
                _predicates.push_back(std::move(entry));
                continue;
            }
            bool ready = false;
            try {
                ready = entry.ResumeWhen();
            } catch (const std::exception& e) {
                Log::Error(fmt::format("routine '{}': wait condition failed: {}", state->Name, e.what()));
                // A condition that throws ends its own routine only; the other entries are still
                // checked.
                StopRoutine(state.get());
                continue;
            }
            if (ready) {
                Resume(state, entry.W.Handle);
            } else {
                _predicates.push_back(std::move(entry));
            }
        }
    }
}

// ---- RoutineHandle and detail hooks --------------------------------------------------------

bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    // A routine asked to stop counts as not running, even while its current step is still
    // executing.
    return state && !state->Done && !state->StopRequested;
}

void RoutineHandle::Stop() const {
    if (auto state = _state.lock()) {
        if (Engine* engine = Engine::CurrentOrNull()) {
            engine->StopRoutine(state.get());
        }
    }
}

namespace detail {

void LogRoutineException(const RoutineState* state, std::exception_ptr exception) {
    std::string what = "unknown exception";
    try {
        // Rethrowing gives access to the message; an exception not derived from std::exception
        // keeps the default text.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string name = state && !state->Name.empty() ? state->Name : "routine";
    Log::Error(fmt::format("{} ended by an exception: {}", name, what),
               state && state->Owner ? static_cast<const Object*>(state->Owner) : nullptr);
}

void FinishTopLevel(RoutineState* state, std::coroutine_handle<> frame) {
    Engine* engine = Engine::CurrentOrNull();
    if (!state) {
        frame.destroy();
        return;
    }
    // Keep the state alive while we tear down: the engine's map may hold the last reference.
    std::shared_ptr<RoutineState> keep = state->shared_from_this();
    state->Done = true;
    state->Top = {};
    // Cleared because the routine ended by itself and was not abandoned.
    state->OnAbandon = nullptr;
    frame.destroy();
    if (engine) {
        engine->Forget(state);
    }
}

void ScheduleWait(WaitKind kind, std::coroutine_handle<> h, std::weak_ptr<RoutineState> state) {
    Engine::Current().ScheduleWait(kind, h, std::move(state));
}

void ScheduleTimed(bool realtime, double seconds, std::coroutine_handle<> h, std::weak_ptr<RoutineState> state) {
    Engine::Current().ScheduleTimed(realtime, seconds, h, std::move(state));
}

void SchedulePredicate(std::function<bool()> resumeWhen, std::coroutine_handle<> h,
                       std::weak_ptr<RoutineState> state) {
    Engine::Current().SchedulePredicate(std::move(resumeWhen), h, std::move(state));
}

// Tasks share the routine map, so the engine's destructor stops those left over as well.
RoutineState* HostTaskFrame(std::coroutine_handle<> frame) { return Engine::Current().HostFrame(frame, true); }

namespace {
void RunContinuation(const TaskContinuation& continuation) {
    if (continuation.Handle) {
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) {
            return;
        }
        // Nothing is resumed if the waiting routine has ended and its state is gone.
        if (auto state = continuation.State.lock()) {
            engine->Resume(state, continuation.Handle);
        }
        return;
    }
    if (continuation.Callback) {
        // Caught here, so one failing callback does not keep the later continuations from running.
        try {
            continuation.Callback();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("task continuation failed: {}", e.what()));
        } catch (...) {
            Log::Error("task continuation failed");
        }
    }
}
} // namespace

void DispatchContinuations(std::vector<TaskContinuation> continuations) {
    if (continuations.empty()) {
        return;
    }
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return;
    }
    // On the main thread they run in order before this returns. From another thread the whole
    // batch becomes one queue entry, run when the queue is next drained, which RunFrame does
    // first.
    if (engine->IsMainThread()) {
        for (const auto& continuation : continuations) {
            RunContinuation(continuation);
        }
        return;
    }
    engine->MainQueue().Enqueue([continuations = std::move(continuations)] {
        for (const auto& continuation : continuations) {
            RunContinuation(continuation);
        }
    });
}

} // namespace detail
} // namespace engine

int engine::Engine::RunningRoutineCount(const Component* owner) const {
    int count = 0;
    for (const auto& [state, held] : _routines) {
        // A null owner counts the routines started without a component. One with a pending stop
        // still counts until its current step returns.
        if (state->Owner == owner && !state->Done) {
            ++count;
        }
    }
    return count;
}
