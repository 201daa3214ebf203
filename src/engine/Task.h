#pragma once
// Tasks: the awaitable result of asynchronous work, with completion sources, then/catch chaining
// and coroutine functions returning Task<T>.
//
// Continuations always run on the main thread: when a task completes on the main thread its
// awaiters and callbacks run at once; when it completes on another thread they are queued and run
// at the start of the next frame. The first completion wins; later ones are ignored.

#include "engine/Routine.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Raised into the awaiter of a canceled task.
class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("task canceled") {}
};

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

struct TaskContinuation {
    std::coroutine_handle<> Handle;
    std::weak_ptr<RoutineState> State;
    std::function<void()> Callback;
};

// Runs continuations now on the main thread, or queues them for it.
void DispatchContinuations(std::vector<TaskContinuation> continuations);
// Registers the frame of a Task coroutine with the engine; returns its state.
RoutineState* HostTaskFrame(std::coroutine_handle<> frame);
// Result() read from a task that holds no value (still pending, or no task at all): logs the error, then
// asserts in debug builds. Out of line so that this header does not pull in the log's formatting library.
void ReportMissingResult(bool pending);

struct TaskStateBase {
    std::mutex Mutex;
    TaskStatus Status = TaskStatus::Pending;
    std::exception_ptr Exception;
    std::vector<TaskContinuation> Continuations;

    bool IsDone() {
        std::lock_guard lock(Mutex);
        return Status != TaskStatus::Pending;
    }
    // Adds a continuation unless already complete (then returns false and adds nothing).
    bool AddContinuation(TaskContinuation continuation) {
        std::lock_guard lock(Mutex);
        if (Status != TaskStatus::Pending) {
            return false;
        }
        Continuations.push_back(std::move(continuation));
        return true;
    }
    // Cancels a task that can no longer complete because its last source is gone, dropping its
    // continuations unrun: they hold the task itself (Then, Catch), and would otherwise keep each
    // other alive for ever.
    void Abandon() {
        std::vector<TaskContinuation> dropped;
        {
            std::lock_guard lock(Mutex);
            if (Status != TaskStatus::Pending) {
                return;
            }
            Status = TaskStatus::Canceled;
            Exception = std::make_exception_ptr(TaskCanceledError());
            dropped.swap(Continuations);
        }
    }
    template <class SetFn>
    bool Complete(TaskStatus status, SetFn&& set) {
        std::vector<TaskContinuation> toRun;
        {
            std::lock_guard lock(Mutex);
            if (Status != TaskStatus::Pending) {
                return false;
            }
            set();
            Status = status;
            toRun.swap(Continuations);
        }
        DispatchContinuations(std::move(toRun));
        return true;
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> Value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
struct TaskPromise;

template <class T, class F>
struct ThenResult {
    using type = std::invoke_result_t<F, const T&>;
};
template <class F>
struct ThenResult<void, F> {
    using type = std::invoke_result_t<F>;
};

} // namespace detail

template <class T = void>
class Task;

// The completing side of a task. Copies share one task; when the last copy goes while the task is
// still pending, the task is abandoned (see TaskStateBase::Abandon).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource()
        : _state(std::make_shared<detail::TaskState<T>>()), _owner(std::make_shared<Owner>(_state)) {}

    Task<T> GetTask() const;

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        auto* state = _state.get();
        return _state->Complete(TaskStatus::Succeeded, [&] { state->Value.emplace(std::move(value)); });
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return _state->Complete(TaskStatus::Succeeded, [] {});
    }
    bool TrySetException(std::exception_ptr exception) {
        auto* state = _state.get();
        return _state->Complete(TaskStatus::Faulted, [&] { state->Exception = std::move(exception); });
    }
    bool TrySetCanceled() {
        auto* state = _state.get();
        return _state->Complete(TaskStatus::Canceled,
                                [&] { state->Exception = std::make_exception_ptr(TaskCanceledError()); });
    }
    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(U value) {
        TrySetResult(std::move(value));
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        TrySetResult();
    }
    void SetException(std::exception_ptr exception) { TrySetException(std::move(exception)); }
    void SetCanceled() { TrySetCanceled(); }

private:
    struct Owner {
        std::shared_ptr<detail::TaskState<T>> State;
        explicit Owner(std::shared_ptr<detail::TaskState<T>> state) : State(std::move(state)) {}
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() {
            if (State) {
                State->Abandon();
            }
        }
    };
    std::shared_ptr<detail::TaskState<T>> _state;
    std::shared_ptr<Owner> _owner;
};

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    bool Valid() const { return static_cast<bool>(_state); }
    TaskStatus Status() const {
        if (!_state) {
            return TaskStatus::Pending;
        }
        std::lock_guard lock(_state->Mutex);
        return _state->Status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const {
        if (!_state) {
            return nullptr;
        }
        std::lock_guard lock(_state->Mutex);
        return _state->Exception;
    }

    // The value of a succeeded task; rethrows the failure of a faulted or canceled one. A pending or empty task
    // has no value to give: an assertion in debug builds, otherwise a logged error and a default U.
    template <class U = T>
        requires(!std::is_void_v<U>)
    const U& Result() const {
        RethrowIfFailed();
        if (Status() != TaskStatus::Succeeded) {
            detail::ReportMissingResult(Valid());
            static const U none{};
            return none;
        }
        return *_state->Value;
    }
    void RethrowIfFailed() const {
        if (auto e = Exception()) {
            std::rethrow_exception(e);
        }
    }

    // Calls `callback` on the main thread once the task completes, whatever the outcome.
    void OnCompleted(std::function<void()> callback) const {
        if (!_state) {
            return;
        }
        detail::TaskContinuation continuation{{}, {}, callback};
        if (!_state->AddContinuation(std::move(continuation))) {
            detail::DispatchContinuations({detail::TaskContinuation{{}, {}, std::move(callback)}});
        }
    }

    // A new task holding f(value) (f() for Task<void>); a failure passes through untouched and an
    // exception thrown by f faults the new task.
    template <class F>
    auto Then(F f) const {
        using R = typename detail::ThenResult<T, F>::type;
        TaskCompletionSource<R> next;
        Task self = *this;
        OnCompleted([self, next, f = std::move(f)]() mutable {
            if (auto e = self.Exception()) {
                if (self.IsCanceled()) {
                    next.TrySetCanceled();
                } else {
                    next.TrySetException(e);
                }
                return;
            }
            try {
                if constexpr (std::is_void_v<T>) {
                    if constexpr (std::is_void_v<R>) {
                        f();
                        next.TrySetResult();
                    } else {
                        next.TrySetResult(f());
                    }
                } else {
                    if constexpr (std::is_void_v<R>) {
                        f(*self._state->Value);
                        next.TrySetResult();
                    } else {
                        next.TrySetResult(f(*self._state->Value));
                    }
                }
            } catch (...) {
                next.TrySetException(std::current_exception());
            }
        });
        return next.GetTask();
    }

    // Calls `handler` with the failure when the task faults or is canceled; returns this task.
    const Task& Catch(std::function<void(std::exception_ptr)> handler) const {
        Task self = *this;
        OnCompleted([self, handler = std::move(handler)] {
            if (auto e = self.Exception()) {
                handler(e);
            }
        });
        return *this;
    }

    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> State;
        bool await_ready() const { return !State || State->IsDone(); }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h) {
            return State->AddContinuation(detail::TaskContinuation{h, h.promise().WeakState(), {}});
        }
        T await_resume() const {
            if (!State) {
                throw TaskCanceledError();
            }
            if (State->Exception) {
                std::rethrow_exception(State->Exception);
            }
            if constexpr (!std::is_void_v<T>) {
                return *State->Value;
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

    static Task FromException(std::exception_ptr exception) {
        TaskCompletionSource<T> source;
        source.TrySetException(std::move(exception));
        return source.GetTask();
    }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T>
Task<T> TaskCompletionSource<T>::GetTask() const {
    return Task<T>(_state);
}

template <class T>
Task<T> FromResult(T value) {
    TaskCompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.GetTask();
}
inline Task<void> CompletedTask() {
    TaskCompletionSource<void> source;
    source.TrySetResult();
    return source.GetTask();
}

namespace detail {

template <class T>
struct TaskPromiseBase : PromiseBase {
    TaskCompletionSource<T> Source;

    Task<T> get_return_object() {
        State = HostTaskFrame(std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this)));
        State->OnAbandon = [source = Source] { TaskCompletionSource<T>(source).TrySetCanceled(); };
        return Source.GetTask();
    }
    // Task coroutines start at once, like routines.
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept {
            RoutineState* state = static_cast<TaskPromise<T>&>(
                                      std::coroutine_handle<TaskPromise<T>>::from_address(h.address()).promise())
                                      .State;
            FinishTopLevel(state, h);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { Source.TrySetException(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    void return_value(T value) { this->Source.TrySetResult(std::move(value)); }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { this->Source.TrySetResult(); }
};

} // namespace detail
} // namespace engine
