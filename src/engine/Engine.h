#pragma once
// The engine instance: scenes, the frame loop, time, routines and the main-thread queue.
//
// One frame (RunFrame):
//   1. queued main-thread work        2. input hooks
//   3. fixed steps (as many as the elapsed scaled time needs), with fixed-step waits
//   4. Start of newly enabled components, then Update
//   5. routines waiting on the next frame, on time or on a condition
//   6. LateUpdate                     7. animation and tween hooks, then UI layout
//   8. drawing hooks                  9. end-of-frame waits
//  10. deferred destroys
//
// Exactly one engine is current at a time (the one constructed last and not yet destroyed);
// the static helpers (SceneObject::Create, Time, routines) use it.

#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/SceneObject.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Object;
class SceneObject;

// Layout runs after animation and tweens (which move and resize UI) and before drawing.
enum class FramePhase { Input, Animation, Draw, Layout };

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The current engine; asserts that there is one.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame whose real duration was `unscaledDelta` seconds.
    void RunFrame(float unscaledDelta);
    // Runs `count` frames of `step` seconds each.
    void RunFrames(int count, float step);

    TimeState& TimeData() { return _time; }
    const TimeState& TimeData() const { return _time; }

    // ---- scenes --------------------------------------------------------------------------------
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene);
    Scene* KeptScene() const { return _keptScene.get(); }
    // A new empty loaded scene (not made active).
    Scene* CreateScene(std::string name);
    // Destroys every object of the scene at once and forgets it; the kept scene cannot be unloaded.
    void UnloadScene(Scene* scene);
    Scene* FindScene(std::string_view name) const;
    // Loaded scenes, the kept scene last.
    std::vector<Scene*> LoadedScenes() const;
    // Components of type T on objects of the loaded scenes (subclasses count).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- routines ----------------------------------------------------------------------------
    // Starts a routine hosted by the engine (not tied to any object).
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    RoutineHandle StartRoutine(Component* owner, Routine routine, std::string name);
    void StopRoutine(RoutineState* state);
    int RunningRoutineCount() const { return static_cast<int>(_routines.size()); }
    // Routines started on `owner` that have not finished.
    int RunningRoutineCount(const Component* owner) const;

    // ---- threads, hooks --------------------------------------------------------------------
    MainThreadQueue& MainQueue() { return _mainQueue; }
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    // Work for a phase of every frame; returns an id for RemoveFrameHook.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Application events, sent to enabled components of active objects.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Starts quitting: OnApplicationQuit to components, then the quit hooks; QuitRequested() turns true.
    void Quit();
    bool IsQuitting() const { return _quitting; }
    bool QuitRequested() const { return _quitting; }
    int AddQuitHook(std::function<void()> hook);

    // ---- internals used by SceneObject / Component / routines ---------------------------------
    void EnableBehaviour(Component* component);
    void DisableBehaviour(Component* component);
    void DropBehaviour(Component* component); // forget it without OnDisable (it is being freed)
    void ScheduleDestroy(Object* object);
    void ScheduleWait(WaitKind kind, std::coroutine_handle<> h, std::weak_ptr<RoutineState> state);
    void ScheduleTimed(bool realtime, double seconds, std::coroutine_handle<> h, std::weak_ptr<RoutineState> state);
    void SchedulePredicate(std::function<bool()> resumeWhen, std::coroutine_handle<> h,
                           std::weak_ptr<RoutineState> state);
    void Resume(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h);
    RoutineState* HostFrame(std::coroutine_handle<> frame, bool isTask);
    void Forget(RoutineState* state);

private:
    struct Waiter {
        std::coroutine_handle<> Handle;
        std::weak_ptr<RoutineState> State;
        std::int64_t Frame = 0; // frame in which the wait began
    };
    struct TimedWaiter {
        double Due;
        Waiter W;
    };
    struct PredicateWaiter {
        std::function<bool()> ResumeWhen;
        Waiter W;
    };
    struct Hook {
        int Id;
        FramePhase Phase;
        std::function<void()> Run;
    };

    void ResumeWaiter(const Waiter& waiter);
    void ResumeList(std::vector<Waiter>& list);
    // Resumes the waits that began before the current frame; later ones stay for the next frame.
    void ResumeFromEarlierFrames(std::vector<Waiter>& list);
    void RunHooks(FramePhase phase);
    void RunFixedSteps();
    void RunBehaviours(void (Component::*method)(), bool requireStarted);
    void StartPending();
    void RunRoutineWaits();
    void RunDeferredDestroys();
    void CompactBehaviours();
    template <class F>
    void ForEachActiveComponent(F&& f);

    static Engine* _current;
    Engine* _previous = nullptr;

    TimeState _time;
    std::thread::id _mainThread;
    MainThreadQueue _mainQueue;

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _keptScene;
    Scene* _activeScene = nullptr;

    std::vector<Component*> _behaviours;
    int _behaviourNulls = 0;
    int _iterating = 0;

    std::unordered_map<RoutineState*, std::shared_ptr<RoutineState>> _routines;
    std::vector<Waiter> _nextFrame, _endOfFrame, _fixedStep;
    std::vector<TimedWaiter> _scaledTimed, _realTimed;
    std::vector<PredicateWaiter> _predicates;

    std::vector<std::pair<Object*, std::weak_ptr<void>>> _pendingDestroy;

    std::vector<Hook> _hooks;
    int _nextHookId = 1;
    std::vector<std::function<void()>> _quitHooks;
    bool _quitting = false;
    bool _shuttingDown = false;
};


template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    for (Scene* scene : LoadedScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            for (T* found : scene->Root(i)->GetComponentsInChildren<T>(includeInactive)) {
                result.push_back(found);
            }
        }
    }
    return result;
}

} // namespace engine
