/*
 * Stores callables by name and routes a widget's named call to one of them. InvokeHandler() walks
 * up from the calling node through FindHandlerTarget(), then runs the handler from the registry it
 * found, turning a missing name or an exception into a log entry and a false result.
 */
#include "engine/ui/widgets/HandlerRegistry.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <fmt/format.h>

#include <exception>

namespace engine {

namespace {
const Logger UiLog{"ui"};
}

void HandlerRegistry::Register(std::string name, Handler handler) {
    _handlers.insert_or_assign(std::move(name), std::move(handler));
}

// Wrapped to take and drop the int, so the map holds a single handler type.
void HandlerRegistry::Register(std::string name, std::function<void()> handler) {
    Register(std::move(name), Handler([handler = std::move(handler)](int) { handler(); }));
}

bool HandlerRegistry::Unregister(std::string_view name) {
    auto it = _handlers.find(name);
    if (it == _handlers.end()) {
        return false;
    }
    _handlers.erase(it);
    return true;
}

bool HandlerRegistry::Has(std::string_view name) const {
    return _handlers.find(name) != _handlers.end();
}

bool HandlerRegistry::Invoke(std::string_view name, int arg) const {
    auto it = _handlers.find(name);
    // A name registered with an empty function counts as not callable.
    if (it == _handlers.end() || !it->second) {
        return false;
    }
    Handler handler = it->second; // the handler may replace itself while it runs
    handler(arg);
    return true;
}

// A target that lacks the name does not end the search, so a nested view can leave names to the
// views above it. On one node the first matching component wins.
IHandlerTarget* FindHandlerTarget(const SceneObject* node, std::string_view name) {
    for (; node; node = node->Parent()) {
        for (int i = 0; i < node->ComponentCount(); ++i) {
            if (auto* target = dynamic_cast<IHandlerTarget*>(node->ComponentAt(i))) {
                if (target->Handlers().Has(name)) {
                    return target;
                }
            }
        }
    }
    return nullptr;
}

bool InvokeHandler(const SceneObject* node, std::string_view name, int arg) {
    IHandlerTarget* target = FindHandlerTarget(node, name);
    if (!target) {
        UiLog.Warning(fmt::format("no handler '{}' above '{}'", name, node ? node->Path() : std::string("?")), node);
        return false;
    }
    // Exceptions stop here, so a failing handler does not unwind into the calling widget. The node
    // is not null at this point, since a target was found from it.
    try {
        return target->Handlers().Invoke(name, arg);
    } catch (const std::exception& e) {
        UiLog.Error(fmt::format("handler '{}' called from '{}' failed: {}", name, node->Path(), e.what()), node);
    } catch (...) {
        UiLog.Error(fmt::format("handler '{}' called from '{}' failed", name, node->Path()), node);
    }
    return false;
}

} // namespace engine
