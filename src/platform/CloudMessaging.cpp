/*
 * Simulates topic subscription and pushed tokens and messages, with one shared state behind S().
 * Both report calls go through Hand, which queues the text on the engine's main queue; the queued
 * step then calls the handlers registered for that kind.
 */
#include "platform/CloudMessaging.h"

#include "engine/Engine.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct State {
    ScriptBook Book;
    std::vector<std::string> Topics;
    std::map<std::string, CloudMessaging::Handler> TokenHandlers;
    std::map<std::string, CloudMessaging::Handler> MessageHandlers;
};

State& S() {
    static State state;
    return state;
}

void Hand(bool token, std::string text) {
    // Without a current engine there is no queue, so the report is dropped, not kept for later.
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (!current) {
        return;
    }
    // The queue has its own lock: this is the only part that runs on the reporting thread.
    current->MainQueue().Enqueue([token, text = std::move(text)] {
        // Handlers are looked up when the queued step runs, so one registered after the report
        // still receives it. Iterating a copy lets a handler register or replace handlers without
        // disturbing the loop, which runs in key order.
        auto handlers = token ? S().TokenHandlers : S().MessageHandlers;
        for (auto& [key, handler] : handlers) {
            handler(text);
        }
    });
}

} // namespace

ScriptBook& CloudMessaging::Book() {
    return S().Book;
}

engine::Task<void> CloudMessaging::SubscribeAsync(std::string topic) {
    Book().Record("SubscribeAsync", {topic});
    Script script = Book().Take("SubscribeAsync");
    // Cancel is folded into Fail, so Settle sees one kind of failure.
    if (script.Result == Outcome::Cancel) {
        script.Result = Outcome::Fail;
    }
    // Topics keeps duplicates: subscribing twice to one topic lists it twice.
    return Settle<void>(script, [topic] { S().Topics.push_back(topic); });
}

const std::vector<std::string>& CloudMessaging::Topics() {
    return S().Topics;
}

void CloudMessaging::SetTokenReceived(std::string key, Handler handler) {
    S().TokenHandlers[std::move(key)] = std::move(handler);
}

void CloudMessaging::SetMessageReceived(std::string key, Handler handler) {
    S().MessageHandlers[std::move(key)] = std::move(handler);
}

int CloudMessaging::TokenHandlerCount() {
    return static_cast<int>(S().TokenHandlers.size());
}

int CloudMessaging::MessageHandlerCount() {
    return static_cast<int>(S().MessageHandlers.size());
}

void CloudMessaging::ReportToken(std::string token) {
    Hand(true, std::move(token));
}

void CloudMessaging::ReportMessage(std::string text) {
    Hand(false, std::move(text));
}

void CloudMessaging::ResetForTest() {
    S() = State{};
}

} // namespace platform
