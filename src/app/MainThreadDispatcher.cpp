#include "app/MainThreadDispatcher.h"

#include "app/GlobalPoolManager.h"

#include "engine/Log.h"

#include <exception>
#include <utility>

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    if (!routine.Valid()) {
        return;
    }
    Push(std::move(routine), false);
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) {
        return;
    }
    Push(ActionWrapper(std::move(action)), true);
}

void MainThreadDispatcher::Push(engine::Routine work, bool isAction) {
    {
        std::lock_guard lock(_lock);
        _executionQueue.push_back(Entry{_nextSequence++, std::move(work), isAction});
    }
    EnsureDrainer();
}

void MainThreadDispatcher::EnsureDrainer() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (current && current->IsMainThread()) {
        Instance();
    }
}

void MainThreadDispatcher::Clear() {
    std::deque<Entry> dropped;
    {
        std::lock_guard lock(_lock);
        dropped.swap(_executionQueue);
    }
    // The dropped routines' frames are freed here, outside the lock.
}

int MainThreadDispatcher::QueuedCount() {
    std::lock_guard lock(_lock);
    return static_cast<int>(_executionQueue.size());
}

engine::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    action();
    co_await engine::NextFrame();
}

void MainThreadDispatcher::Awake() {
    Owner()->KeepAcrossLoads();
}

void MainThreadDispatcher::LateUpdate() {
    std::uint64_t end = 0;
    {
        std::lock_guard lock(_lock);
        if (_executionQueue.empty()) {
            return;
        }
        end = _nextSequence;
    }
    const engine::Ref<MainThreadDispatcher> self(this);
    // One entry at a time, without holding the lock while it runs: other threads can queue meanwhile, and an
    // entry that fails cannot leave the queue locked.
    while (true) {
        Entry entry{};
        {
            std::lock_guard lock(_lock);
            if (_executionQueue.empty() || _executionQueue.front().Sequence >= end) {
                return;
            }
            entry = std::move(_executionQueue.front());
            _executionQueue.pop_front();
        }
        try {
            // An exception inside the routine is caught and logged by the routine itself.
            StartRoutine(entry.IsAction ? "MainThreadDispatcher action" : "", std::move(entry.Work));
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("MainThreadDispatcher: queued work failed: {}", e.what()), this);
        } catch (...) {
            engine::Log::Error("MainThreadDispatcher: queued work failed", this);
        }
        if (!self || !IsActiveAndEnabled()) {
            return; // an entry destroyed or switched off the dispatcher: the rest waits for the next one
        }
    }
}

void MainThreadDispatcher::OnApplicationQuit() {
    SceneSingleton<MainThreadDispatcher>::OnApplicationQuit();
    GlobalPoolManager::AllClear();
}
