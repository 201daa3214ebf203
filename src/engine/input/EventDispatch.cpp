/*
 * Turns a handler's exception into an error log entry, with "?" for an object already gone and a
 * fixed text for a non-standard exception.
 */
#include "engine/input/EventDispatch.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace engine::EventDispatch {

namespace {
const Logger UiLog{"ui"};
}

void ReportHandlerFailure(const SceneObject* target, std::string_view event, const std::exception* error) {
    UiLog.Error(fmt::format("{} handler of '{}' failed: {}", event, target ? target->Path() : std::string("?"),
                            error ? error->what() : "unknown exception"),
                target);
}

} // namespace engine::EventDispatch
