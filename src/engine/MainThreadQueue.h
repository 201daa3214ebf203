#pragma once
// Work queued for the main thread by any thread. The frame drains what was queued before the
// drain began; work queued while draining runs in the next frame, so a job that re-queues itself
// cannot hang a frame. A job that throws is logged and the others still run.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Enqueue(std::function<void()> job);
    void Clear();
    // Runs the jobs queued so far; returns how many ran.
    int Drain();
    bool Empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _jobs;
};

} // namespace engine
