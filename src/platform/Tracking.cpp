/*
 * Stores attribution events and logs the start and event calls in a ScriptBook. The attribution
 * book, config, started flag and events share one function-local static, so a reset replaces them
 * together, while analytics keeps a separate book. Both statics are built on first use.
 */
#include "platform/Tracking.h"

namespace platform {
namespace {

struct AttributionState {
    ScriptBook Book;
    bool Started = false;
    AttributionConfig Config;
    std::vector<AttributionEvent> Events;
};

AttributionState& A() {
    static AttributionState state;
    return state;
}

ScriptBook& AnalyticsBook() {
    static ScriptBook book;
    return book;
}

} // namespace

ScriptBook& Attribution::Book() {
    return A().Book;
}

void Attribution::Start(AttributionConfig config) {
    // The environment and log level have to be read before config is moved from below.
    Book().Record("Start", {std::to_string(static_cast<int>(config.Environment)),
                            std::to_string(static_cast<int>(config.LogLevel))});
    A().Config = std::move(config);
    A().Started = true;
}

bool Attribution::Started() {
    return A().Started;
}

const AttributionConfig& Attribution::Config() {
    return A().Config;
}

void Attribution::TrackEvent(AttributionEvent event) {
    std::vector<std::string> arguments{event.Name};
    for (const auto& [key, value] : event.CallbackParameters) {
        arguments.push_back(key + "=" + value);
    }
    // The recorded strings are copies, so event is still whole when it is moved into Events.
    Book().Record("TrackEvent", std::move(arguments));
    A().Events.push_back(std::move(event));
}

const std::vector<AttributionEvent>& Attribution::Events() {
    return A().Events;
}

void Attribution::ResetForTest() {
    A() = AttributionState{};
}

ScriptBook& Analytics::Book() {
    return AnalyticsBook();
}

void Analytics::CustomEvent(std::string name) {
    Book().Record("CustomEvent", {std::move(name)});
}

void Analytics::ResetForTest() {
    Book().Clear();
}

} // namespace platform
