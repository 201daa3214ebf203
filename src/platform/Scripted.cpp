#include "platform/Scripted.h"

#include "engine/Engine.h"
#include "engine/Routine.h"

#include <algorithm>

namespace platform {

void ScriptBook::Push(std::string_view operation, Script script) {
    auto it = _scripts.find(operation);
    // The map compares string views directly, so a key string is built only for an operation's
    // first script.
    if (it == _scripts.end()) {
        it = _scripts.emplace(std::string(operation), std::deque<Script>{}).first;
    }
    it->second.push_back(std::move(script));
}

Script ScriptBook::Take(std::string_view operation) {
    auto it = _scripts.find(operation);
    // A used-up queue stays in the map, so an empty one must count as no script too.
    if (it == _scripts.end() || it->second.empty()) {
        return {};
    }
    Script script = std::move(it->second.front());
    it->second.pop_front();
    return script;
}

void ScriptBook::Record(std::string_view operation, std::vector<std::string> arguments) {
    _calls.push_back({std::string(operation), std::move(arguments)});
}

int ScriptBook::Count(std::string_view operation) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(),
                                          [&](const CallRecord& call) { return call.Operation == operation; }));
}

std::vector<std::string> ScriptBook::LastArguments(std::string_view operation) const {
    // Searches from the newest call backwards.
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it) {
        if (it->Operation == operation) {
            return it->Arguments;
        }
    }
    return {};
}

std::vector<std::string> ScriptBook::Operations() const {
    std::vector<std::string> names;
    names.reserve(_calls.size());
    for (const CallRecord& call : _calls) {
        names.push_back(call.Operation);
    }
    return names;
}

void ScriptBook::Clear() {
    _scripts.clear();
    _calls.clear();
}

namespace {

// Both parameters are taken by value because the coroutine outlives the call that starts it.
engine::Routine DelayedJob(double delay, std::function<void()> job) {
    co_await engine::WaitSecondsRealtime(delay);
    job();
}

} // namespace

void Deliver(double delay, std::function<void()> job) {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    // Without a frame loop there is nothing to wait on, so the delay is ignored and the job
    // finishes before Deliver returns.
    if (!current) {
        job();
        return;
    }
    if (delay <= 0) {
        current->MainQueue().Enqueue(std::move(job));
        return;
    }
    current->StartRoutine(DelayedJob(delay, std::move(job)), "platform delay");
}

} // namespace platform
