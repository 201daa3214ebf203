/*
 * Simulates Google sign-in from scripted outcomes, with the configuration, a success counter and
 * the wrapping switch in one shared state. SignIn takes its script at the call and settles the
 * task on delivery, with a user on success and an exception otherwise. Failures pass through
 * Wrapped, so callers must handle both a bare GoogleSignInError and one inside a CompoundError.
 */
#include "platform/GoogleSignIn.h"

#include <fmt/format.h>

namespace platform {
namespace {

struct State {
    ScriptBook Book;
    std::optional<GoogleSignInConfiguration> Configuration;
    int Issued = 0;
    bool Wrap = false;
};

State& S() {
    static State state;
    return state;
}

std::exception_ptr Wrapped(std::exception_ptr error) {
    // Read when the failure is delivered, so switching it after SignIn was called still affects a
    // pending sign-in.
    if (!S().Wrap) {
        return error;
    }
    return std::make_exception_ptr(CompoundError({std::move(error)}));
}

} // namespace

std::string_view ToString(GoogleSignInStatus status) {
    switch (status) {
    case GoogleSignInStatus::Success:
        return "Success";
    case GoogleSignInStatus::NetworkError:
        return "NetworkError";
    case GoogleSignInStatus::DeveloperError:
        return "DeveloperError";
    case GoogleSignInStatus::Error:
        return "Error";
    case GoogleSignInStatus::Canceled:
        return "Canceled";
    case GoogleSignInStatus::Interrupted:
        return "Interrupted";
    case GoogleSignInStatus::Unknown:
        return "Unknown";
    }
    // Reached by numbers that match no enumerator, such as a scripted ErrorCode of 99 cast to the
    // enum.
    return "Unknown";
}

ScriptBook& GoogleSignIn::Book() {
    return S().Book;
}

const std::optional<GoogleSignInConfiguration>& GoogleSignIn::Configuration() {
    return S().Configuration;
}

void GoogleSignIn::Configure(GoogleSignInConfiguration configuration) {
    // The client id is copied into the record before the configuration is moved into the state.
    Book().Record("Configure", {configuration.WebClientId});
    S().Configuration = std::move(configuration);
}

engine::Task<GoogleUser> GoogleSignIn::SignIn() {
    Book().Record("SignIn");
    Script script = Book().Take("SignIn");
    engine::TaskCompletionSource<GoogleUser> source;
    Deliver(script.Delay, [source, script]() mutable {
        if (script.Result == Outcome::Cancel) {
            source.TrySetException(
                Wrapped(std::make_exception_ptr(GoogleSignInError(GoogleSignInStatus::Canceled, "The user canceled"))));
        } else if (script.Result == Outcome::Fail) {
            source.TrySetException(Wrapped(std::make_exception_ptr(
                GoogleSignInError(static_cast<GoogleSignInStatus>(script.ErrorCode), script.Text))));
        } else {
            // Counts each success, even when Text supplies the user id, so repeated sign-ins of
            // one user get different tokens. A first success without Text gives google-user-1 and
            // google-idtoken-google-user-1-1; a second with Text "u7" gives u7 and
            // google-idtoken-u7-2.
            int issued = ++S().Issued;
            std::string id = script.Text.empty() ? fmt::format("google-user-{}", issued) : script.Text;
            source.TrySetResult(GoogleUser{id, fmt::format("google-idtoken-{}-{}", id, issued)});
        }
    });
    return source.GetTask();
}

void GoogleSignIn::SignOut() {
    // Only recorded: the configuration and counter stay, so a later SignIn continues the
    // numbering.
    Book().Record("SignOut");
}

void GoogleSignIn::SetWrapFailures(bool wrap) {
    S().Wrap = wrap;
}

void GoogleSignIn::ResetForTest() {
    S() = State{};
}

} // namespace platform
