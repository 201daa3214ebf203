#pragma once
// Stand-in for the outside identity service: sign-in with a provider credential or through a federated
// provider, linking, the current user with its provider entries and id token, sign-out, and the state-change
// and id-token-change notifications. Like the real service it keeps its signed-in user between runs of the
// client (in the file "identity_user.json" of the persistent folder).
//
// Scripts (Book()): "CheckAndFixDependencies" (Fail: Unavailable, with the script's code), "SignInWithCredential",
// "SignInWithProvider", "LinkWithCredential", "LinkWithProvider", "Token"; a successful sign-in's Text, when
// set, is the new user's id. Failures are PlatformErrors. Main thread only.

#include "platform/Scripted.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class DependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableInvalid = 2, UnavailableOther = 15 };
std::string_view ToString(DependencyStatus status);

struct Credential {
    std::string ProviderId; // IdentityService::GoogleProviderId or FacebookProviderId
    std::string Token;      // the Google id token or the Facebook access token
};

struct FederatedProvider {
    std::string ProviderId; // "apple.com"
    std::vector<std::string> Scopes;
    std::map<std::string, std::string> CustomParameters;
};

struct ProviderEntry {
    std::string ProviderId;
    std::string UserId;
    bool operator==(const ProviderEntry&) const = default;
};

struct IdentityUser {
    std::string UserId;
    std::vector<ProviderEntry> Providers;
    bool operator==(const IdentityUser&) const = default;
};

class IdentityService {
public:
    static constexpr std::string_view GoogleProviderId = "google.com";
    static constexpr std::string_view FacebookProviderId = "facebook.com";
    static constexpr std::string_view UserFileName = "identity_user.json";

    static ScriptBook& Book();

    static engine::Task<DependencyStatus> CheckAndFixDependencies();

    // The signed-in user, read from the persistent folder on first use; none when nobody is signed in.
    static std::optional<IdentityUser> CurrentUser();
    // The current user's id token (forceRefresh makes a new one); fails without a user.
    static engine::Task<std::string> TokenAsync(bool forceRefresh);

    static engine::Task<IdentityUser> SignInWithCredential(const Credential& credential);
    static engine::Task<IdentityUser> SignInWithProvider(const FederatedProvider& provider);
    // Adds the provider to the current user; fails without one.
    static engine::Task<IdentityUser> LinkWithCredential(const Credential& credential);
    static engine::Task<IdentityUser> LinkWithProvider(const FederatedProvider& provider);
    static void SignOut();

    // Notifications, delivered on the main thread after each change of the user (and of its token).
    static int AddStateChanged(std::function<void()> handler);
    static int AddIdTokenChanged(std::function<void()> handler);
    static void Remove(int handlerId);

    // Forgets the user held in memory (the stored one is read again), every handler, script and record.
    static void ResetForTest();
};

} // namespace platform
