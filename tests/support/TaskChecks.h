#pragma once
// Reading how a finished task ended, for assertions.

#include "engine/Task.h"

#include <exception>
#include <string>

namespace testsupport {

// The text of the task's failure; "" when it did not fail.
template <class T> std::string FailureOf(const engine::Task<T>& task) {
    if (!task.IsFaulted()) {
        return {};
    }
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown";
}

} // namespace testsupport
