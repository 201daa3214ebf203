#pragma once
// Routines: resumable per-frame work as C++20 coroutines.
//
//   engine::Routine CoFade() {
//       co_await engine::NextFrame();
//       co_await engine::WaitSeconds(0.5f);
//       co_await CoOther();            // nested: its first step runs at once
//       int n = co_await someTask;     // engine::Task<int>
//   }
//   component->StartRoutine(CoFade());  // the first step runs before StartRoutine returns
//
// A routine started on a component stops when that component's object is deactivated or
// destroyed, or the component is destroyed. An exception escaping a routine is logged at error
// level and ends that routine only (a nested one ends and its parent goes on).

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;
class Engine;

// Book-keeping of one started routine (the whole nested chain).
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<> Top; // frame of the outermost coroutine, owned here
    Component* Owner = nullptr;  // null: hosted by the engine
    std::string Name;
    bool Done = false;
    bool StopRequested = false;
    int Running = 0; // nesting depth of resumes in progress
    bool IsTask = false;
    std::function<void()> OnAbandon; // called when stopped before it finished
};

// Weak handle to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const {
        return !_state.owner_before(other._state) && !other._state.owner_before(_state);
    }

private:
    std::weak_ptr<RoutineState> _state;
};

namespace detail {

struct PromiseBase {
    RoutineState* State = nullptr;
    std::weak_ptr<RoutineState> WeakState() const { return State ? State->weak_from_this() : std::weak_ptr<RoutineState>{}; }
};

void LogRoutineException(const RoutineState* state, std::exception_ptr exception);
// Top-level routine finished: release its frame and forget it.
void FinishTopLevel(RoutineState* state, std::coroutine_handle<> frame);

} // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type : detail::PromiseBase {
        std::coroutine_handle<> Continuation;
        std::exception_ptr Exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.Exception) {
                    detail::LogRoutineException(p.State, p.Exception);
                }
                if (p.Continuation) {
                    return p.Continuation;
                }
                detail::FinishTopLevel(p.State, h);
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it nested: its first step at once, the awaiter resumes when it ends.
    struct Awaiter {
        Handle Child;
        bool await_ready() const noexcept { return !Child || Child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            Child.promise().State = parent.promise().State;
            Child.promise().Continuation = parent;
            return Child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// ---- waits ---------------------------------------------------------------------------------

enum class WaitKind { NextFrame, EndOfFrame, FixedStep };

namespace detail {
void ScheduleWait(WaitKind kind, std::coroutine_handle<> h, std::weak_ptr<RoutineState> state);
void ScheduleTimed(bool realtime, double seconds, std::coroutine_handle<> h, std::weak_ptr<RoutineState> state);
void SchedulePredicate(std::function<bool()> resumeWhen, std::coroutine_handle<> h, std::weak_ptr<RoutineState> state);
} // namespace detail

struct FrameWait {
    WaitKind Kind;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::ScheduleWait(Kind, h, h.promise().WeakState());
    }
    void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
inline FrameWait NextFrame() { return {WaitKind::NextFrame}; }
// Resumes at the end of the current frame (after drawing).
inline FrameWait EndOfFrame() { return {WaitKind::EndOfFrame}; }
// Resumes after the next fixed step.
inline FrameWait NextFixedStep() { return {WaitKind::FixedStep}; }

struct TimedWait {
    double Seconds;
    bool Realtime;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::ScheduleTimed(Realtime, Seconds, h, h.promise().WeakState());
    }
    void await_resume() const noexcept {}
};

// Scaled seconds: stalls while the time scale is 0.
inline TimedWait WaitSeconds(double seconds) { return {seconds, false}; }
// Real seconds: goes on whatever the time scale.
inline TimedWait WaitSecondsRealtime(double seconds) { return {seconds, true}; }

struct PredicateWait {
    std::function<bool()> ResumeWhen;
    bool await_ready() const { return ResumeWhen(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SchedulePredicate(std::move(ResumeWhen), h, h.promise().WeakState());
    }
    void await_resume() const noexcept {}
};

// Goes on as soon as the condition holds (checked now, then once per frame in the routine phase).
// Pass a named lambda, not one written inside the co_await expression: g++ 12 destroys the captures
// of such a temporary twice.
inline PredicateWait WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }
inline PredicateWait WaitWhile(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}

} // namespace engine
