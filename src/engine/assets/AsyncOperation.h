#pragma once
// AsyncOperation<T>: the handle of an asset, download or scene operation. Operations complete on
// the main thread, never inside the call that started them: the earliest is the next frame.
//
//   auto op = catalog.LoadAssetAsync<engine::Sprite>("Icons/Gold.png");
//   auto done = [op] { return op.IsDone(); };                      // poll from a routine, or
//   co_await engine::WaitUntil(done);
//   auto sprite = co_await op.AsTask();                            // await it (a failure is raised)
//
// g++ 12 destroys the captures of a capturing lambda written as a temporary inside a co_await
// expression twice; name the lambda first, as above.

#include "engine/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// Raised into the awaiter of AsTask() when the operation failed; what() is the operation's error.
class AsyncOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

template <class T> struct OperationState {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    AsyncOperationStatus Status = AsyncOperationStatus::None;
    bool Done = false;
    bool Released = false;
    Stored Value{};
    std::string Error;
    float Percent = 0;
    std::function<float()> LivePercent; // while running: progress read from the worker
    std::vector<std::function<void()>> Callbacks;
    std::optional<TaskCompletionSource<T>> Source;
    std::function<void()> OnRelease;
};

} // namespace detail

template <class T> class AsyncOperation {
public:
    using ValueType = T;
    using Stored = typename detail::OperationState<T>::Stored;

    // An empty handle: not valid, never done.
    AsyncOperation() = default;

    // A new pending operation (for the code that runs it).
    static AsyncOperation Start() { return AsyncOperation(std::make_shared<detail::OperationState<T>>()); }

    bool IsValid() const { return static_cast<bool>(_state); }
    bool IsDone() const { return _state && _state->Done; }
    // None while running, then Succeeded or Failed.
    AsyncOperationStatus Status() const { return _state ? _state->Status : AsyncOperationStatus::None; }
    bool Succeeded() const { return Status() == AsyncOperationStatus::Succeeded; }
    // The result of a succeeded operation; a default value before that and after a failure.
    template <class U = T>
    requires(!std::is_void_v<U>) const U& Result() const {
        static const Stored none{};
        return _state ? _state->Value : none;
    }
    // 0 to 1; 1 once done, whatever the outcome.
    float PercentComplete() const {
        if (!_state) {
            return 0;
        }
        if (_state->Done) {
            return 1;
        }
        return _state->LivePercent ? _state->LivePercent() : _state->Percent;
    }
    // Why it failed; empty otherwise.
    const std::string& ErrorText() const {
        static const std::string none;
        return _state ? _state->Error : none;
    }

    // Calls `callback` on the main thread once the operation is done (at once when it already is).
    void OnCompleted(std::function<void()> callback) const {
        if (!_state) {
            return;
        }
        if (_state->Done) {
            callback();
        } else {
            _state->Callbacks.push_back(std::move(callback));
        }
    }

    // A task that completes with the result, or faults with AsyncOperationError on failure.
    Task<T> AsTask() const {
        if (!_state) {
            return Task<T>::FromException(std::make_exception_ptr(AsyncOperationError("invalid operation")));
        }
        if (!_state->Source) {
            _state->Source.emplace();
            if (_state->Done) {
                CompleteSource(*_state);
            }
        }
        return _state->Source->GetTask();
    }

    // ---- the running side ------------------------------------------------------------------
    void SetPercent(float percent) const {
        if (_state) {
            _state->Percent = percent;
        }
    }
    void SetLivePercent(std::function<float()> percent) const {
        if (_state) {
            _state->LivePercent = std::move(percent);
        }
    }
    template <class U = T>
    requires(!std::is_void_v<U>) void Succeed(U value) const {
        if (!_state || _state->Done) {
            return;
        }
        _state->Value = std::move(value);
        Finish(AsyncOperationStatus::Succeeded);
    }
    void Succeed() const requires std::is_void_v<T> {
        if (!_state || _state->Done) {
            return;
        }
        Finish(AsyncOperationStatus::Succeeded);
    }
    void Fail(std::string error) const {
        if (!_state || _state->Done) {
            return;
        }
        _state->Error = std::move(error);
        Finish(AsyncOperationStatus::Failed);
    }
    // Called once by Release (the catalog drops its hold on what the operation loaded).
    void SetReleaseAction(std::function<void()> action) const {
        if (_state) {
            _state->OnRelease = std::move(action);
        }
    }
    void Release() const {
        if (_state && !_state->Released) {
            _state->Released = true;
            if (auto action = std::move(_state->OnRelease)) {
                action();
            }
        }
    }
    bool IsReleased() const { return _state && _state->Released; }

    bool operator==(const AsyncOperation& other) const { return _state == other._state; }

private:
    explicit AsyncOperation(std::shared_ptr<detail::OperationState<T>> state) : _state(std::move(state)) {}

    void Finish(AsyncOperationStatus status) const {
        // Local copy: a callback may destroy this handle.
        std::shared_ptr<detail::OperationState<T>> state = _state;
        state->Status = status;
        state->Done = true;
        state->LivePercent = nullptr;
        state->Percent = 1;
        auto callbacks = std::move(state->Callbacks);
        state->Callbacks.clear();
        if (state->Source) {
            CompleteSource(*state);
        }
        for (auto& callback : callbacks) {
            callback();
        }
    }
    static void CompleteSource(detail::OperationState<T>& state) {
        if (state.Status == AsyncOperationStatus::Failed) {
            state.Source->TrySetException(std::make_exception_ptr(AsyncOperationError(state.Error)));
        } else if constexpr (std::is_void_v<T>) {
            state.Source->TrySetResult();
        } else {
            state.Source->TrySetResult(state.Value);
        }
    }

    std::shared_ptr<detail::OperationState<T>> _state;
};

} // namespace engine
