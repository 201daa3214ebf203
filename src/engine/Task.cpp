/*
 * Logs whether the value was asked of a pending or an empty task, then asserts, in builds without
 * NDEBUG.
 */
#include "engine/Task.h"

#include "engine/Log.h"

#include <cassert>

namespace engine::detail {

void ReportMissingResult(bool pending) {
    Log::Error(pending ? "Task::Result read from a task that is still pending"
                       : "Task::Result read from an empty task (no source behind it)");
    assert(false && "Task::Result on a task that has no result");
}

} // namespace engine::detail
