#pragma once
// Stand-in for the Google sign-in plugin: a configuration, the interactive sign-in and sign-out.
//
// Scripts (Book()): "SignIn" — Cancel fails with a GoogleSignInError of status Canceled, Fail with one whose
// status is the script's ErrorCode (DeveloperError 10, Error 13, ...) and text its Text; a success's Text, when
// set, is the Google user id. Main thread only.

#include "platform/Scripted.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class GoogleSignInStatus {
    Success = 0,
    NetworkError = 7,
    DeveloperError = 10,
    Error = 13,
    Canceled = 16,
    Interrupted = 14,
    Unknown = 15
};
std::string_view ToString(GoogleSignInStatus status);

class GoogleSignInError : public PlatformError {
public:
    GoogleSignInError(GoogleSignInStatus status, const std::string& message)
        : PlatformError(static_cast<int>(status), message), Status(status) {}
    GoogleSignInStatus Status;
};

// Several failures reported together; the plugin may wrap its sign-in error in one.
class CompoundError : public std::runtime_error {
public:
    explicit CompoundError(std::vector<std::exception_ptr> inner)
        : std::runtime_error("One or more errors occurred."), Inner(std::move(inner)) {}
    std::vector<std::exception_ptr> Inner;
};

struct GoogleSignInConfiguration {
    std::string WebClientId;
    bool RequestEmail = false;
    bool RequestIdToken = false;
    bool RequestProfile = false;
};

struct GoogleUser {
    std::string UserId;
    std::string IdToken;
};

class GoogleSignIn {
public:
    static ScriptBook& Book();
    static const std::optional<GoogleSignInConfiguration>& Configuration();
    static void Configure(GoogleSignInConfiguration configuration);
    static engine::Task<GoogleUser> SignIn();
    static void SignOut();
    // While set, a scripted failure or cancellation arrives wrapped in a CompoundError.
    static void SetWrapFailures(bool wrap);
    static void ResetForTest();
};

} // namespace platform
