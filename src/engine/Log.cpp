/*
 * Turns each log call into a LogMessage that owns its strings, prints it to stderr and hands it to
 * the subscribers. The convenience calls go through Write, and Write and Exception both end in
 * Deliver, on the thread that logged. Everything shares one LogState: the mutex guards the
 * subscriber list and the id counter, while the two switches are atomics read without the lock.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::vector<std::pair<int, Log::Subscriber>> Subscribers;
    // Ids count up from 1 and are not handed out again after Unsubscribe.
    int NextId = 1;
    std::atomic<bool> Enabled{true};
    std::atomic<bool> Stderr{true};
};

// A function-local static is built on first use, under the language's own locking, so code that
// logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, "", text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, "", text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, "", text, context); }

namespace {

void Deliver(const LogMessage& message) {
    LogState& state = State();
    // Relaxed is enough because the flag guards no other data; another thread may notice a change
    // slightly late.
    if (!state.Enabled.load(std::memory_order_relaxed)) {
        return;
    }
    const std::string_view domain = message.Domain;
    const std::string_view text = message.Text;
    const LogLevel level = message.Level;
    if (state.Stderr.load(std::memory_order_relaxed)) {
        if (domain.empty()) {
            // The precision argument bounds each view, since a string_view need not end in a null
            // byte. The stack trace is not printed; it reaches subscribers only.
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s: %.*s\n", ToString(level), static_cast<int>(domain.size()), domain.data(),
                         static_cast<int>(text.size()), text.data());
        }
    }
    // Copy under the lock so a subscriber may (un)subscribe or log from its callback.
    std::vector<Log::Subscriber> subscribers;
    {
        std::lock_guard lock(state.Mutex);
        subscribers.reserve(state.Subscribers.size());
        for (auto& entry : state.Subscribers) {
            subscribers.push_back(entry.second);
        }
    }
    for (auto& subscriber : subscribers) {
        subscriber(message);
    }
}

} // namespace

void Log::Write(LogLevel level, std::string_view domain, std::string_view text, const Object* context) {
    // Tested before the strings are copied, so a disabled log costs no allocation here.
    if (!State().Enabled.load(std::memory_order_relaxed)) {
        return;
    }
    Deliver(LogMessage{level, std::string(domain), std::string(text), context, {}});
}

void Log::Exception(std::string_view text, std::string_view stackTrace, const Object* context) {
    if (!State().Enabled.load(std::memory_order_relaxed)) {
        return;
    }
    Deliver(LogMessage{LogLevel::Exception, "", std::string(text), context, std::string(stackTrace)});
}

int Log::Subscribe(Subscriber subscriber) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    int id = state.NextId++;
    state.Subscribers.emplace_back(id, std::move(subscriber));
    return id;
}

void Log::Unsubscribe(int id) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    // An unknown id changes nothing. A delivery that has already copied the list still calls the
    // removed subscriber.
    std::erase_if(state.Subscribers, [id](auto& entry) { return entry.first == id; });
}

void Log::SetEnabled(bool enabled) { State().Enabled = enabled; }
bool Log::Enabled() { return State().Enabled; }
void Log::SetStderr(bool enabled) { State().Stderr = enabled; }

} // namespace engine
