#pragma once
// Stand-in for the Facebook SDK: initialisation, app activation, login with read permissions, the current
// access token and logout.
//
// Scripts (Book()): "Init" (Fail leaves the SDK uninitialised), "LogInWithReadPermissions" (Cancel: a
// cancelled result; Fail: a result with the script's Text as its error; a success's Text, when set, is the
// access token). Main thread only.

#include "platform/Scripted.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FacebookLoginResult {
    bool Cancelled = false;
    std::string Error; // empty unless the login failed
    std::string RawResult;
    // Set when the player is logged in.
    std::optional<std::string> AccessToken;
};

class FacebookSdk {
public:
    static ScriptBook& Book();
    static bool IsInitialized();
    static engine::Task<void> Init();
    static void ActivateApp();
    static engine::Task<FacebookLoginResult> LogInWithReadPermissions(std::vector<std::string> permissions);
    static std::optional<std::string> CurrentAccessToken();
    static void LogOut();
    static void ResetForTest();
};

} // namespace platform
