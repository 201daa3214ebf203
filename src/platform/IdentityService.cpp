/*
 * Keeps one signed-in user, its token and the registered handlers in a single process-wide state,
 * backed by a JSON file. Sign-in, linking and sign-out meet in SetUser, which replaces the user,
 * writes the file and then queues the notifications. The asynchronous calls take their script when
 * called but do their work when the script's delay has passed, so they act on the state of that
 * later moment. Code that reads the user calls Load first, because the stored user is fetched
 * lazily.
 */
#include "platform/IdentityService.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>

namespace platform {
namespace {

// Both handler maps draw their ids from NextHandlerId, so an id occurs in only one of them and
// Remove needs no hint about the kind.
struct State {
    ScriptBook Book;
    bool Loaded = false;
    std::optional<IdentityUser> User;
    std::string Token;
    int NextHandlerId = 1;
    std::map<int, std::function<void()>> StateHandlers;
    std::map<int, std::function<void()>> TokenHandlers;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path UserFile() {
    return engine::Paths::PersistentDataPath() / IdentityService::UserFileName;
}

// Appends 16 hexadecimal digits to the prefix, so "uid-" gives a text of 20 characters. The
// generator is seeded once per process.
std::string NewText(std::string_view prefix) {
    static std::mt19937_64 generator{std::random_device{}()};
    return fmt::format("{}{:016x}", prefix, generator());
}

void Load() {
    State& s = S();
    if (s.Loaded) {
        return;
    }
    // Set before the file is opened, so a missing or unreadable file counts as signed out and is
    // not tried again until the state is reset.
    s.Loaded = true;
    std::ifstream in(UserFile());
    if (!in) {
        return;
    }
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // is_object test below instead of throwing.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("uid") || !json["uid"].is_string()) {
        engine::Log::Warning("[Identity] stored user unreadable; signed out");
        return;
    }
    IdentityUser user{json["uid"].get<std::string>(), {}};
    for (const auto& entry : json.value("providers", nlohmann::json::array())) {
        user.Providers.push_back({entry.value("providerId", ""), entry.value("uid", "")});
    }
    s.User = std::move(user);
    // A file without a token leaves it empty, and TokenAsync then makes one on the first request.
    s.Token = json.value("token", "");
}

// Mirrors the state in memory to the file; having no user is stored as having no file. File system
// errors go into the error code, so neither the removal nor the rename throws.
void Store() {
    State& s = S();
    std::error_code error;
    if (!s.User) {
        std::filesystem::remove(UserFile(), error);
        return;
    }
    nlohmann::json json{{"uid", s.User->UserId}, {"token", s.Token}, {"providers", nlohmann::json::array()}};
    for (const ProviderEntry& entry : s.User->Providers) {
        json["providers"].push_back({{"providerId", entry.ProviderId}, {"uid", entry.UserId}});
    }
    // The text goes to a neighbouring ".tmp" file that is then renamed over the real one, so a
    // failed write leaves the previous user file in place. The inner block closes the stream
    // before the rename.
    std::filesystem::path file = UserFile();
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << json.dump();
        if (!out) {
            engine::Log::Error("[Identity] could not store the signed-in user");
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
}

// Calls state handlers before token handlers. Since it walks copies, a handler removed during its
// own round is still called in that round. The token map is copied only after the state handlers
// have run, so their changes to it already count.
void Notify(bool tokenToo) {
    // Copies: a handler may add or remove handlers.
    auto stateHandlers = S().StateHandlers;
    for (auto& [id, handler] : stateHandlers) {
        handler();
    }
    if (tokenToo) {
        auto tokenHandlers = S().TokenHandlers;
        for (auto& [id, handler] : tokenHandlers) {
            handler();
        }
    }
}

// The single path for changing the user. Each change, linking included, gives a new token, and
// signing out empties it. The file is written before the handlers are queued, so they find memory
// and file already updated.
void SetUser(std::optional<IdentityUser> user) {
    State& s = S();
    s.User = std::move(user);
    s.Token = s.User ? NewText("idtoken-") : std::string();
    Store();
    Deliver(0, [] { Notify(true); });
}

// The same credential gives the same id each time: provider "google.com" with token "abc" gives
// "google.com:abc".
std::string ProviderUser(const Credential& credential) {
    // The provider's own user id: the credential's token names it in the stand-in.
    return credential.ProviderId + ":" + credential.Token;
}

// Builds the recorded argument list: provider id, scopes in their given order, then parameters
// sorted by key, as the map holds them. Provider "apple.com" with scope "email" and parameter
// locale=en gives "apple.com", "scope=email", "locale=en".
std::vector<std::string> Arguments(const FederatedProvider& provider) {
    std::vector<std::string> arguments{provider.ProviderId};
    for (const std::string& scope : provider.Scopes) {
        arguments.push_back("scope=" + scope);
    }
    for (const auto& [key, value] : provider.CustomParameters) {
        arguments.push_back(key + "=" + value);
    }
    return arguments;
}

// Replaces the whole user, so entries linked to an earlier one are gone and the new user starts
// with this single provider. The change happens inside the settling job, so a canceled or failed
// script leaves the current user untouched.
engine::Task<IdentityUser> SignIn(const Script& script, ProviderEntry entry) {
    return Settle<IdentityUser>(script, [script, entry] {
        IdentityUser user{script.Text.empty() ? NewText("uid-") : script.Text, {entry}};
        SetUser(user);
        return user;
    });
}

// The checks run when the task settles, not when it is called, so a sign-out during the script's
// delay makes the link fail. What they throw is caught by Settle and becomes the task's exception.
engine::Task<IdentityUser> Link(const Script& script, ProviderEntry entry) {
    return Settle<IdentityUser>(script, [entry]() -> IdentityUser {
        Load();
        if (!S().User) {
            throw PlatformError(DefaultErrorCode, "no user is signed in");
        }
        IdentityUser user = *S().User;
        for (const ProviderEntry& present : user.Providers) {
            // Only the provider id is compared: a second "google.com" account is refused even if
            // its user id differs.
            if (present.ProviderId == entry.ProviderId) {
                throw PlatformError(DefaultErrorCode, "the provider is already linked");
            }
        }
        user.Providers.push_back(entry);
        SetUser(user);
        return user;
    });
}

} // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only for a number cast to the enum that matches none of its values.
    return "Unknown";
}

ScriptBook& IdentityService::Book() {
    return S().Book;
}

// Reports trouble as a status, not as a failed task, which is why it does not go through Settle.
// Codes 1 and 2 become the status of that number; others, such as the default 15, become
// UnavailableOther. Cancel is treated like Fail.
engine::Task<DependencyStatus> IdentityService::CheckAndFixDependencies() {
    Book().Record("CheckAndFixDependencies");
    Script script = Book().Take("CheckAndFixDependencies");
    engine::TaskCompletionSource<DependencyStatus> source;
    Deliver(script.Delay, [source, script]() mutable {
        if (script.Result == Outcome::Succeed) {
            source.TrySetResult(DependencyStatus::Available);
        } else if (script.ErrorCode == 1 || script.ErrorCode == 2) {
            source.TrySetResult(static_cast<DependencyStatus>(script.ErrorCode));
        } else {
            source.TrySetResult(DependencyStatus::UnavailableOther);
        }
    });
    return source.GetTask();
}

// Hands out a copy, so changing it does not alter the signed-in user.
std::optional<IdentityUser> IdentityService::CurrentUser() {
    Load();
    return S().User;
}

engine::Task<std::string> IdentityService::TokenAsync(bool forceRefresh) {
    Book().Record("Token", {forceRefresh ? "refresh" : "cached"});
    return Settle<std::string>(Book().Take("Token"), [forceRefresh]() -> std::string {
        Load();
        if (!S().User) {
            throw PlatformError(DefaultErrorCode, "no user is signed in");
        }
        // An existing token is returned unchanged unless a refresh is asked for. A new one is
        // stored and announced to the token handlers alone, since the user itself stays the same.
        if (forceRefresh || S().Token.empty()) {
            S().Token = NewText("idtoken-");
            Store();
            Deliver(0, [] {
                auto handlers = S().TokenHandlers;
                for (auto& [id, handler] : handlers) {
                    handler();
                }
            });
        }
        return S().Token;
    });
}

engine::Task<IdentityUser> IdentityService::SignInWithCredential(const Credential& credential) {
    Book().Record("SignInWithCredential", {credential.ProviderId});
    return SignIn(Book().Take("SignInWithCredential"), {credential.ProviderId, ProviderUser(credential)});
}

engine::Task<IdentityUser> IdentityService::SignInWithProvider(const FederatedProvider& provider) {
    Book().Record("SignInWithProvider", Arguments(provider));
    // The provider's user id is freshly generated here, so two federated sign-ins with the same
    // provider give different entries, unlike those with a credential.
    return SignIn(Book().Take("SignInWithProvider"), {provider.ProviderId, NewText(provider.ProviderId + ":")});
}

engine::Task<IdentityUser> IdentityService::LinkWithCredential(const Credential& credential) {
    Book().Record("LinkWithCredential", {credential.ProviderId});
    return Link(Book().Take("LinkWithCredential"), {credential.ProviderId, ProviderUser(credential)});
}

engine::Task<IdentityUser> IdentityService::LinkWithProvider(const FederatedProvider& provider) {
    Book().Record("LinkWithProvider", Arguments(provider));
    return Link(Book().Take("LinkWithProvider"), {provider.ProviderId, NewText(provider.ProviderId + ":")});
}

void IdentityService::SignOut() {
    Book().Record("SignOut");
    // Loading first lets a user stored by an earlier run be signed out too, and its file removed.
    // With nobody signed in the call is recorded but no handler runs.
    Load();
    if (S().User) {
        SetUser(std::nullopt);
    }
}

int IdentityService::AddStateChanged(std::function<void()> handler) {
    int id = S().NextHandlerId++;
    S().StateHandlers.emplace(id, std::move(handler));
    return id;
}

int IdentityService::AddIdTokenChanged(std::function<void()> handler) {
    int id = S().NextHandlerId++;
    S().TokenHandlers.emplace(id, std::move(handler));
    return id;
}

void IdentityService::Remove(int handlerId) {
    S().StateHandlers.erase(handlerId);
    S().TokenHandlers.erase(handlerId);
}

// Handler ids start again at 1, so an id obtained before the reset must not be passed to Remove
// afterwards.
void IdentityService::ResetForTest() {
    S() = State{};
}

} // namespace platform
