#pragma once
// Runs queued work on the main thread, once per frame, and hosts routines that must outlive a scene (start
// them with MainThreadDispatcher::Instance()->StartRoutine). Any thread may Enqueue or Clear; the queue is
// shared by every instance and lives for the process.
//
// Each frame's drain runs, in order, the entries queued before it began: work that the drain itself queues
// runs in the next frame's drain, so a job that re-queues itself cannot hang a frame. A queued routine's
// first step runs inside the drain and its later steps once per frame with the dispatcher as host. An entry
// that throws is logged at error level and ends alone; the entries behind it still run and the queue stays
// usable. When the client quits, scene singletons stop answering and every pool is emptied.

#include "app/SceneSingleton.h"

#include "engine/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>

class MainThreadDispatcher final : public SceneSingleton<MainThreadDispatcher> {
public:
    static constexpr std::string_view TypeName = "MainThreadDispatcher";

    // Queues the start of a routine. From the main thread this also makes sure a dispatcher exists to drain it.
    static void Enqueue(engine::Routine routine);
    // Queues a plain action: it runs inside the next drain, and its wrapping routine ends one frame later.
    static void Enqueue(std::function<void()> action);
    // Drops every queued entry; routines already started keep running.
    static void Clear();
    // Entries waiting for a drain.
    static int QueuedCount();

    // A routine that runs `action` in its first step and ends on the following frame.
    static engine::Routine ActionWrapper(std::function<void()> action);

    // Base quit hook first (Instance() answers nothing from then on), then every pool is emptied.
    void OnApplicationQuit() override;

protected:
    void Awake() override;
    // The drain. It runs after the routine phase of the frame, so that a wait on the next frame made by a
    // routine it starts lasts until the following frame.
    void LateUpdate() override;

private:
    struct Entry {
        std::uint64_t Sequence;
        engine::Routine Work;
        bool IsAction;
    };

    static void Push(engine::Routine work, bool isAction);
    static void EnsureDrainer();

    static inline std::mutex _lock;
    static inline std::deque<Entry> _executionQueue;
    static inline std::uint64_t _nextSequence = 0;
};
