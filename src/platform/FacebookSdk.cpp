/*
 * Simulates the Facebook login flow from scripted outcomes, keeping the initialised flag and
 * current token in one shared state. Init and login each record the call, take a script at once
 * and settle their task when the delivery runs. Failures arrive as ordinary results, so awaiting
 * code must inspect them instead of catching an exception.
 */
#include "platform/FacebookSdk.h"

#include <fmt/format.h>

namespace platform {
namespace {

struct State {
    ScriptBook Book;
    bool Initialized = false;
    std::optional<std::string> Token;
    int Issued = 0;
};

State& S() {
    static State state;
    return state;
}

} // namespace

ScriptBook& FacebookSdk::Book() {
    return S().Book;
}

bool FacebookSdk::IsInitialized() {
    return S().Initialized;
}

engine::Task<void> FacebookSdk::Init() {
    Book().Record("Init");
    Script script = Book().Take("Init");
    engine::TaskCompletionSource<void> source;
    // The SDK's completion fires either way; IsInitialized tells whether it worked.
    Deliver(script.Delay, [source, script]() mutable {
        // Assigned on each delivery, so a failed repeat of Init turns an initialised SDK back to
        // uninitialised.
        S().Initialized = script.Result == Outcome::Succeed;
        source.TrySetResult();
    });
    return source.GetTask();
}

void FacebookSdk::ActivateApp() {
    Book().Record("ActivateApp");
}

engine::Task<FacebookLoginResult> FacebookSdk::LogInWithReadPermissions(std::vector<std::string> permissions) {
    Book().Record("LogInWithReadPermissions", permissions);
    Script script = Book().Take("LogInWithReadPermissions");
    engine::TaskCompletionSource<FacebookLoginResult> source;
    Deliver(script.Delay, [source, script]() mutable {
        FacebookLoginResult result;
        if (script.Result == Outcome::Cancel) {
            result.Cancelled = true;
            result.RawResult = R"({"cancelled":true})";
        } else if (script.Result == Outcome::Fail) {
            // An empty Text falls back to the code: ErrorCode 5 gives "error 5". This branch and
            // the cancelled one leave the stored token alone, so an earlier login stays current.
            result.Error = script.Text.empty() ? fmt::format("error {}", script.ErrorCode) : script.Text;
            result.RawResult = fmt::format(R"({{"error":"{}"}})", result.Error);
        } else {
            // The counter advances only for generated tokens: a login without Text, one with Text
            // "abc" and another without yield facebook-token-1, abc and facebook-token-2.
            S().Token = script.Text.empty() ? fmt::format("facebook-token-{}", ++S().Issued) : script.Text;
            result.AccessToken = S().Token;
            result.RawResult = R"({"access_token":"…"})";
        }
        source.TrySetResult(result);
    });
    return source.GetTask();
}

std::optional<std::string> FacebookSdk::CurrentAccessToken() {
    return S().Token;
}

void FacebookSdk::LogOut() {
    Book().Record("LogOut");
    // Issued is kept, so the next generated token differs from the one dropped here.
    S().Token.reset();
}

void FacebookSdk::ResetForTest() {
    S() = State{};
}

} // namespace platform
