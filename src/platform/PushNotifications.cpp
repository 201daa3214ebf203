/*
 * Records the set-up calls and keeps their effects in one process-wide state for the getters to
 * read. Init stores the two handlers that Receive and Open later call through Deliver. No script
 * is taken, so set-up cannot be made to fail.
 */
#include "platform/PushNotifications.h"

namespace platform {
namespace {

struct State {
    ScriptBook Book;
    bool Initialized = false;
    PushInFocusDisplay Display = PushInFocusDisplay::InAppAlert;
    PushNotifications::Handler Opened;
    PushNotifications::Handler Received;
    std::map<std::string, std::string> Tags;
};

State& S() {
    static State state;
    return state;
}

// Levels are recorded as their numbers, so Warn appears as "3".
std::string Level(PushLogLevel level) {
    return std::to_string(static_cast<int>(level));
}

} // namespace

ScriptBook& PushNotifications::Book() {
    return S().Book;
}

void PushNotifications::SetLogLevel(PushLogLevel logLevel, PushLogLevel visualLevel) {
    Book().Record("SetLogLevel", {Level(logLevel), Level(visualLevel)});
}

void PushNotifications::SetRequiresUserPrivacyConsent(bool required) {
    Book().Record("SetRequiresUserPrivacyConsent", {required ? "true" : "false"});
}

// A second call replaces both handlers.
void PushNotifications::Init(std::string appId, Handler opened, Handler received) {
    Book().Record("Init", {appId});
    S().Opened = std::move(opened);
    S().Received = std::move(received);
    S().Initialized = true;
}

void PushNotifications::SetInFocusDisplay(PushInFocusDisplay display) {
    Book().Record("SetInFocusDisplay", {std::to_string(static_cast<int>(display))});
    S().Display = display;
}

void PushNotifications::SendTag(std::string key, std::string value) {
    Book().Record("SendTag", {key, value});
    // Sending a key again overwrites its value. The arguments were copied into the record above,
    // so they can be moved from here.
    S().Tags[std::move(key)] = std::move(value);
}

bool PushNotifications::Initialized() {
    return S().Initialized;
}

PushInFocusDisplay PushNotifications::InFocusDisplay() {
    return S().Display;
}

// Refers to the live map, so later SendTag calls show through it.
const std::map<std::string, std::string>& PushNotifications::Tags() {
    return S().Tags;
}

// The handler is looked up when the job runs, so a notification queued before Init still reaches
// the handler if Init comes first. With none set, it is dropped.
void PushNotifications::Receive(std::string text) {
    Deliver(0, [text = std::move(text)] {
        if (S().Received) {
            S().Received(text);
        }
    });
}

void PushNotifications::Open(std::string text) {
    Deliver(0, [text = std::move(text)] {
        if (S().Opened) {
            S().Opened(text);
        }
    });
}

void PushNotifications::ResetForTest() {
    S() = State{};
}

} // namespace platform
