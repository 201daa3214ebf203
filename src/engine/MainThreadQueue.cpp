/*
 * Holds jobs under one mutex and runs them, in the order they were queued, on the thread that
 * calls Drain. The mutex is free while they run, so a job may itself queue work.
 */
#include "engine/MainThreadQueue.h"

#include "engine/Log.h"

#include <exception>

namespace engine {

void MainThreadQueue::Enqueue(std::function<void()> job) {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(_mutex);
    _jobs.clear();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _jobs.empty();
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(_mutex);
        // Once swapped out, these jobs are beyond the reach of Clear.
        jobs.swap(_jobs);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("main-thread job failed: {}", e.what()));
        } catch (...) {
            Log::Error("main-thread job failed");
        }
    }
    // Jobs that threw are counted too.
    return static_cast<int>(jobs.size());
}

} // namespace engine
