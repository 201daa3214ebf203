/*
 * Joins three sign-in layers: the provider SDKs, the identity service and the game server. A
 * provider sign-in yields a credential, the identity service turns it into a user and an id token,
 * and the game server exchanges these for an account and an access token; a guest skips straight
 * to the last step with the device id. Initialize has to run first, because identity calls depend
 * on the ready flag its set-up raises. The identity user is held here, the account in Auth and the
 * access token in ClientGlobalData, so logging out and synchronising must keep the first two in
 * step.
 */
#include "game/startup/platform/AuthService.h"

#include "game/startup/DeviceUtil.h"
#include "game/startup/platform/Push.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "net/MessageDump.h"
#include "net/MqttPush.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "platform/DeviceServices.h"
#include "platform/FacebookSdk.h"
#include "platform/PlayGames.h"
#include "state/ClientGlobalData.h"
#include "state/platform/Auth.h"

#include <fmt/format.h>

namespace Platform {
namespace {

const engine::Logger AuthLog{"auth"};
using Qorvel::ProtocolEnum::ResultCode;

// The code name comes first, so the text still tells something when the server sent no message.
std::string CodeAndMessage(ResultCode code, const std::string& message) {
    return fmt::format("{0} {1}", Qorvel::ResultCodeName(code), message);
}

// The plain error a failed exchange ends an account request with: the envelope's result code name, else the
// transport's text.
std::exception_ptr PlainError(std::exception_ptr failure) {
    try {
        // An exception_ptr can only be inspected by throwing it again. Errors that are not a
        // WebRequestException, cancellation included, leave through the last handler with their
        // type unchanged.
        std::rethrow_exception(failure);
    } catch (const WebRequestException& error) {
        if (error.Envelope) {
            return std::make_exception_ptr(
                std::runtime_error(std::string(Qorvel::ResultCodeName(error.Envelope->ResultCode))));
        }
        return std::make_exception_ptr(std::runtime_error(error.what()));
    } catch (...) {
        return std::current_exception();
    }
}

// Converts only requests that failed. A reply that arrives with a refusing result code still
// returns normally, so callers have to check ResultCode themselves.
template <class T> engine::Task<T> Plain(engine::Task<T> request) {
    try {
        co_return co_await request;
    } catch (...) {
        std::rethrow_exception(PlainError(std::current_exception()));
    }
}

// Apple has no separate SDK step here: this describes a flow that the identity service runs
// itself, whereas the two helpers below wrap a token already obtained.
platform::FederatedProvider AppleProvider() {
    return {std::string(AuthService::AppleProviderId), {"email"}, {{"language", "ko"}}};
}

platform::Credential GoogleCredential(const platform::GoogleUser& user) {
    return {std::string(platform::IdentityService::GoogleProviderId), user.IdToken};
}

platform::Credential FacebookCredential(const std::string& accessToken) {
    return {std::string(platform::IdentityService::FacebookProviderId), accessToken};
}

} // namespace

// The first call adds the component to the holder's object and later calls find the same one, so
// the identity state lasts as long as that object.
AuthService* AuthService::Instance() {
    Auth* holder = Auth::Instance();
    if (!holder) {
        return nullptr;
    }
    return holder->Owner()->GetOrAddComponent<AuthService>();
}

// Written to be run repeatedly: an initialised Facebook SDK is only activated, and an existing
// Google configuration is kept.
void AuthService::Initialize() {
    // Not awaited: the identity service answers later, and the SDK set-ups below run at once.
    engine::Task<void> identity = SetUpIdentity();
    (void)identity;

    if (platform::FacebookSdk::IsInitialized()) {
        platform::FacebookSdk::ActivateApp();
    } else {
        // The state is asked again on completion, because the end of Init does not by itself say
        // that it succeeded.
        platform::FacebookSdk::Init().Then([] {
            if (platform::FacebookSdk::IsInitialized()) {
                platform::FacebookSdk::ActivateApp();
            } else {
                AuthLog.Error("Failed to Initialize the Facebook SDK");
            }
        });
    }

    platform::PlayGames::InitializeInstance({false});
    platform::PlayGames::SetDebugLogEnabled(true);
    platform::PlayGames::Activate();

    if (!platform::GoogleSignIn::Configuration()) {
        platform::GoogleSignIn::Configure({std::string(WebClientId), true, true, true});
    }
}

// Raises the ready flag only after the dependency check passes. Until then sign-ins fail with a
// LogInException and OnStateChanged does nothing, so no other identity call should be placed ahead
// of the check.
engine::Task<void> AuthService::SetUpIdentity() {
    platform::DependencyStatus status = co_await platform::IdentityService::CheckAndFixDependencies();
    if (status != platform::DependencyStatus::Available) {
        AuthLog.Error("Could not resolve all Firebase dependencies: " + std::string(platform::ToString(status)));
        co_return;
    }
    _identityReady = true;
    // Subscribing again on a later start replaces the earlier subscriptions.
    if (_stateHandler) {
        platform::IdentityService::Remove(_stateHandler);
    }
    if (_tokenHandler) {
        platform::IdentityService::Remove(_tokenHandler);
    }
    _stateHandler = platform::IdentityService::AddStateChanged([this] { OnStateChanged(); });
    _tokenHandler = platform::IdentityService::AddIdTokenChanged([] { AuthLog.Info("identity token changed"); });
    // Called once by hand to pick up a user the identity service already holds, without waiting
    // for a change event.
    OnStateChanged();
    co_await SetupCloudMessaging();
}

// Copies the service's current user into _identityUser. A sign-out reported by the service gives
// an empty value, which clears the stored user too.
void AuthService::OnStateChanged() {
    if (!_identityReady) {
        return;
    }
    std::optional<platform::IdentityUser> current = platform::IdentityService::CurrentUser();
    if (current != _identityUser) {
        _identityUser = std::move(current);
    }
}

// The state handler captures this, so it must be removed before the component goes away. Zero
// marks a handler as not subscribed, which makes a second removal impossible.
void AuthService::OnDestroy() {
    if (_stateHandler) {
        platform::IdentityService::Remove(_stateHandler);
    }
    if (_tokenHandler) {
        platform::IdentityService::Remove(_tokenHandler);
    }
    _stateHandler = _tokenHandler = 0;
    _identityReady = false;
}

std::string AuthService::GetDeviceId() {
    return platform::DeviceServices::DeviceUniqueIdentifier();
}

std::int64_t AuthService::UserId() const {
    const Auth* holder = Auth::Instance();
    return holder ? holder->UserId() : 0;
}

// The account is replaced as a whole on sign-in or linking, never edited here, so a pointer
// obtained earlier keeps showing the older record.
std::shared_ptr<Qorvel::AccountInfo> AuthService::AuthUser() const {
    const Auth* holder = Auth::Instance();
    return holder ? holder->AuthUser : nullptr;
}

// One "firebase" entry outweighs a "guest" entry in either order: {guest} gives true, {guest,
// firebase} gives false, and an empty list or no account gives false.
bool AuthService::IsGuest() const {
    std::shared_ptr<Qorvel::AccountInfo> account = AuthUser();
    if (!account) {
        return false;
    }
    bool guest = false;
    for (const Qorvel::ProviderInfo& provider : account->Providers) {
        if (provider.ProviderId == "firebase") {
            return false;
        }
        guest = guest || provider.ProviderId == "guest";
    }
    return guest;
}

// A missing setting reads as 0, which is LoginType::NONE. The numbers are stored on the device, so
// renumbering the enum would change the meaning of saved values.
LoginType AuthService::GetLastLogin() const {
    return static_cast<LoginType>(engine::Settings::Current().GetInt(LastLoginKey, 0));
}

void AuthService::StoreLastLogin(LoginType loginType) {
    engine::Settings::Current().SetInt(LastLoginKey, static_cast<int>(loginType));
}

// Keeps one link per provider entry. An id that matches none of the three is listed as UNKNOWN
// rather than dropped.
std::vector<LinkInfo> AuthService::LinkedListOf(const platform::IdentityUser& user) const {
    std::vector<LinkInfo> links;
    for (const platform::ProviderEntry& entry : user.Providers) {
        LinkType type = LinkType::UNKNOWN;
        if (entry.ProviderId == platform::IdentityService::GoogleProviderId) {
            type = LinkType::GOOGLE;
        } else if (entry.ProviderId == platform::IdentityService::FacebookProviderId) {
            type = LinkType::FACEBOOK;
        } else if (entry.ProviderId == AppleProviderId) {
            type = LinkType::APPLE;
        }
        links.push_back({type, entry.UserId});
    }
    return links;
}

// Needs both the game account and the identity user, so a guest without an identity user gets an
// empty list.
std::vector<LinkInfo> AuthService::GetLinkedList() const {
    if (!AuthUser() || !_identityUser) {
        return {};
    }
    return LinkedListOf(*_identityUser);
}

// Google and Facebook first obtain a token from their own SDK, and only then need the identity
// service, so readiness is tested after that wait. Apple runs wholly inside the service and is
// tested beforehand. Any other login type would fall through to the Apple flow, so callers must
// filter the type first, as Login does.
engine::Task<platform::IdentityUser> AuthService::IdentitySignIn(LoginType loginType) {
    if (loginType == LoginType::GOOGLE) {
        platform::GoogleUser google = co_await SignInWithGoogle();
        if (!_identityReady) {
            throw LogInException(LoginInStatusCode::Error, "The identity service is not available");
        }
        co_return co_await platform::IdentityService::SignInWithCredential(GoogleCredential(google));
    }
    if (loginType == LoginType::FACEBOOK) {
        std::string accessToken = co_await SignInWithFacebook();
        if (!_identityReady) {
            throw LogInException(LoginInStatusCode::Error, "The identity service is not available");
        }
        co_return co_await platform::IdentityService::SignInWithCredential(FacebookCredential(accessToken));
    }
    if (!_identityReady) {
        throw LogInException(LoginInStatusCode::Error, "The identity service is not available");
    }
    co_return co_await platform::IdentityService::SignInWithProvider(AppleProvider());
}

// TokenAsync takes no user, so the user passed in must be the one currently signed in; otherwise
// the id and the token would belong to different users. The token is registered as a log secret
// before the request carries it.
engine::Task<Qorvel::AccountInfo> AuthService::AuthenticateIdentityUser(platform::IdentityUser user) {
    std::string idToken = co_await platform::IdentityService::TokenAsync(false);
    Qorvel::AddLogSecret(idToken);
    co_return co_await RequestAuthenticate("firebase", user.UserId, idToken);
}

// The login type is stored only after every step has succeeded, so a failed or cancelled attempt
// leaves the previous value in place.
engine::Task<Qorvel::AccountInfo> AuthService::Login(LoginType loginType) {
    Qorvel::AccountInfo account;
    switch (loginType) {
    case LoginType::GUEST:
        account = co_await RequestAuthenticate("guest", GetDeviceId(), std::nullopt);
        break;
    case LoginType::GOOGLE:
    case LoginType::FACEBOOK:
    case LoginType::APPLE: {
        platform::IdentityUser user = co_await IdentitySignIn(loginType);
        // Kept before the game server is asked. If that request fails, the identity sign-in
        // remains and LoginWithFirebase can try again without another provider dialog.
        _identityUser = user;
        account = co_await AuthenticateIdentityUser(user);
        break;
    }
    default:
        // NONE, GPGS and UNKNOWN end here, before anything is sent.
        throw LogInException(LoginInStatusCode::Error, "Unknown LoginType");
    }
    StoreLastLogin(loginType);
    co_return account;
}

// Signs in with the identity user already held and shows no provider dialog. The stored login type
// is left as it was.
engine::Task<Qorvel::AccountInfo> AuthService::LoginWithFirebase() {
    if (!_identityUser) {
        throw LogInException(LoginInStatusCode::NotFirebaseSignedIn);
    }
    co_return co_await AuthenticateIdentityUser(*_identityUser);
}

// Shared last step of guest and identity logins. Guests pass the device id as providerUid and no
// id token. Without the global state, the request goes out with no FCM token and with KR as its
// language.
engine::Task<Qorvel::AccountInfo> AuthService::RequestAuthenticate(std::string provider, std::string providerUid,
                                                                   std::optional<std::string> idToken) {
    ClientGlobalData* state = ClientGlobalData::Instance();
    Qorvel::Authenticate body;
    body.ProviderId = provider;
    body.ProviderUid = providerUid;
    body.IdToken = idToken;
    body.FcmToken = state ? state->FcmToken : std::nullopt;
    body.MCC = GetMCC::ToMCC(GetMCC::GetMCCStr());
    body.Store = Define::Store::GooglePlay;
    body.OS = static_cast<int>(platform::DeviceServices::Platform());
    body.UDID = GetDeviceId();
    body.LangType = state ? state->_langType : Define::LangType::KR;

    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        throw std::runtime_error("no network service");
    }
    // A failed exchange leaves here as a plain runtime_error, while a refusal in the reply becomes
    // a LogInException below, so callers can tell the two apart by type.
    Qorvel::LocalResponse::Authenticate reply =
        co_await Plain(network->RequestPromise<Qorvel::Authenticate, Qorvel::LocalResponse::Authenticate>(
            Qorvel::Paths::Authenticate, body));

    switch (reply.ResultCode) {
    case ResultCode::Success: {
        // Everything tied to the account is set up before the caller resumes: the push
        // subscription and tag use its id, and later requests rely on the stored account and
        // token.
        const std::int64_t accountId = reply.AccountInfo.Id;
        ReceivePacketHandler::Register_Mqtt(accountId);
        Push::SetTagUserId(accountId);
        if (Auth* holder = Auth::Instance()) {
            holder->AuthUser = std::make_shared<Qorvel::AccountInfo>(reply.AccountInfo);
        }
        Qorvel::AddLogSecret(reply.AccessToken);
        if (ClientGlobalData* current = ClientGlobalData::Instance()) {
            current->JWT = reply.AccessToken;
        }
        co_return reply.AccountInfo;
    }
    case ResultCode::BlockedAccount:
    case ResultCode::WithdrawalAccount: {
        // AuthUser stays unset on this path, so the exception carries the account instead. Its id
        // is what CancelWithdrawal takes as an argument.
        LogInException error(reply.ResultCode == ResultCode::BlockedAccount ? LoginInStatusCode::BlockedAccount
                                                                            : LoginInStatusCode::WithdrawalAccount,
                             CodeAndMessage(reply.ResultCode, reply.ErrorMessage.value_or("")));
        error.AccountInfo = reply.AccountInfo;
        throw error;
    }
    default:
        throw LogInException(LoginInStatusCode::AuthFailed,
                             CodeAndMessage(reply.ResultCode, reply.ErrorMessage.value_or("")));
    }
}

// Tells the game server that an identity user belongs to the signed-in account. The reply's
// account replaces the held one, so IsGuest then judges by the provider list the server returned.
engine::Task<Qorvel::AccountInfo> AuthService::RequestLinkProvider(std::string provider, std::string providerUid,
                                                                   std::string idToken) {
    Qorvel::LinkProvider body;
    body.ProviderId = provider;
    body.ProviderUid = providerUid;
    body.IdToken = idToken;
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        throw std::runtime_error("no network service");
    }
    Qorvel::LocalResponse::LinkProvider reply =
        co_await Plain(network->RequestPromise<Qorvel::LinkProvider, Qorvel::LocalResponse::LinkProvider>(
            Qorvel::Paths::LinkProvider, body));
    if (reply.ResultCode == ResultCode::Success) {
        if (Auth* holder = Auth::Instance()) {
            holder->AuthUser = std::make_shared<Qorvel::AccountInfo>(reply.AccountInfo);
        }
        co_return reply.AccountInfo;
    }
    // Has its own status so that a caller can tell an identity already in use from other refusals.
    if (reply.ResultCode == ResultCode::AlreadyProviderLinked) {
        throw LogInException(LoginInStatusCode::AlreadyProviderLinked);
    }
    throw LogInException(LoginInStatusCode::LinkFailed,
                         CodeAndMessage(reply.ResultCode, reply.ErrorMessage.value_or("")));
}

// Takes one of two routes. A guest signs in to the identity service and then has the game server
// attach that user; an account with an identity user adds the provider at the identity service
// only, with no game-server request. In both cases the last login changes only after success.
engine::Task<std::vector<LinkInfo>> AuthService::Link(LinkType linkType) {
    if (!AuthUser()) {
        throw LogInException(LoginInStatusCode::NotAuthenticated);
    }
    LoginType stored = LoginType::NONE;
    // The identity user after the link. The returned list is built from it, so it already includes
    // the new provider.
    platform::IdentityUser ended;
    if (linkType == LinkType::GOOGLE || linkType == LinkType::FACEBOOK) {
        platform::Credential credential;
        if (linkType == LinkType::GOOGLE) {
            credential = GoogleCredential(co_await SignInWithGoogle());
        } else {
            credential = FacebookCredential(co_await SignInWithFacebook());
        }
        if (!_identityReady) {
            throw LogInException(LoginInStatusCode::Error, "The identity service is not available");
        }
        if (IsGuest()) {
            // The order matters: signing in sets the current user, TokenAsync reads that user's
            // token, and the game server needs both. If the server refuses, the new user stays in
            // _identityUser, and SyncAuthFirebase later signs it out because the account does not
            // list its id.
            ended = co_await platform::IdentityService::SignInWithCredential(credential);
            _identityUser = ended;
            std::string idToken = co_await platform::IdentityService::TokenAsync(false);
            Qorvel::AddLogSecret(idToken);
            co_await RequestLinkProvider("firebase", ended.UserId, idToken);
        } else {
            if (!_identityUser) {
                throw LogInException(LoginInStatusCode::LinkFailed);
            }
            ended = co_await platform::IdentityService::LinkWithCredential(credential);
            _identityUser = ended;
        }
        stored = linkType == LinkType::GOOGLE ? LoginType::GOOGLE : LoginType::FACEBOOK;
    } else if (linkType == LinkType::APPLE) {
        // Apple is added to an existing identity user, so one must be present whatever the
        // account's providers are.
        if (!_identityUser) {
            throw LogInException(LoginInStatusCode::LinkFailed);
        }
        ended = co_await platform::IdentityService::LinkWithProvider(AppleProvider());
        _identityUser = ended;
        stored = LoginType::APPLE;
    } else {
        throw LogInException(LoginInStatusCode::LinkFailed, "Unknown LinkType");
    }
    StoreLastLogin(stored);
    co_return LinkedListOf(ended);
}

// The stored user is cleared at once, without waiting for the state event. Before the service is
// ready nothing happens and the stored user stays.
void AuthService::SignOutIdentity() {
    if (!_identityReady) {
        return;
    }
    platform::IdentityService::SignOut();
    _identityUser.reset();
}

// Drops an identity sign-in that does not match the game account. With an account whose firebase
// uid is "A", identity user "A" is kept and "B" is signed out.
void AuthService::SyncAuthFirebase() {
    std::shared_ptr<Qorvel::AccountInfo> account = AuthUser();
    if (account) {
        if (!_identityUser) {
            return;
        }
        for (const Qorvel::ProviderInfo& provider : account->Providers) {
            if (provider.ProviderId == "firebase" && provider.ProviderUid == _identityUser->UserId) {
                return;
            }
        }
        SignOutIdentity();
        return;
    }
    // Without an account the stored login type decides. NONE (0) and GUEST (1) sign the identity
    // user out, while GOOGLE (2) and above keep it so that the next login can use it. The unsigned
    // comparison puts a negative stored value on the keeping side.
    if (static_cast<unsigned>(GetLastLogin()) > static_cast<unsigned>(LoginType::GUEST)) {
        return;
    }
    SignOutIdentity();
}

// The order is essential: GetLinkedList needs both the account and the identity user, so the
// provider SDKs are signed out before either is cleared. Reversed, the list would be empty and the
// Google and Facebook sessions would remain.
void AuthService::Logout() {
    for (const LinkInfo& link : GetLinkedList()) {
        if (link.LinkType == LinkType::GOOGLE) {
            platform::GoogleSignIn::SignOut();
        } else if (link.LinkType == LinkType::FACEBOOK) {
            platform::FacebookSdk::LogOut();
        }
    }
    SignOutIdentity();
    if (Auth* holder = Auth::Instance()) {
        holder->AuthUser = nullptr;
    }
    StoreLastLogin(LoginType::NONE);
}

// Not a coroutine: the early exits return tasks that have already ended, so callers meet
// cancellation and errors through the task just as they do for a sent request.
engine::Task<ResultCode> AuthService::Withdrawal() {
    if (!AuthUser()) {
        engine::TaskCompletionSource<ResultCode> canceled;
        canceled.TrySetCanceled();
        return canceled.GetTask();
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        return engine::Task<ResultCode>::FromException(
            std::make_exception_ptr(std::runtime_error("no network service")));
    }
    // Whatever code the server replies with is returned as the value, so a completed task does not
    // mean the withdrawal was accepted. The local account is not cleared here either.
    return Plain(network->RequestPromise<Qorvel::LocalResponse::Withdrawal>(
                     Qorvel::Paths::WithAccountId(Qorvel::Paths::Withdrawal, UserId())))
        .Then([](const Qorvel::LocalResponse::Withdrawal& reply) { return reply.ResultCode; });
}

// Takes the id from the caller rather than from AuthUser, because a login refused with
// WithdrawalAccount leaves no signed-in account to read it from.
engine::Task<ResultCode> AuthService::CancelWithdrawal(std::int64_t userId) {
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        return engine::Task<ResultCode>::FromException(
            std::make_exception_ptr(std::runtime_error("no network service")));
    }
    return Plain(network->RequestPromise<Qorvel::LocalResponse::CancelWithdrawal>(
                     Qorvel::Paths::WithAccountId(Qorvel::Paths::CancelWithdrawal, userId)))
        .Then([](const Qorvel::LocalResponse::CancelWithdrawal& reply) { return reply.ResultCode; });
}

namespace {

// Separates the player's own cancellation from real failures, so that callers can treat it
// differently. The original exception travels along as Inner.
LogInException FromGoogleError(const platform::GoogleSignInError& error, std::exception_ptr failure) {
    if (error.Status == platform::GoogleSignInStatus::Canceled) {
        return LogInException(LoginInStatusCode::Canceled, "Canceled to sign into Google", failure);
    }
    return LogInException(
        LoginInStatusCode::Error,
        fmt::format("Failed to sign into Google. {0} {1}", platform::ToString(error.Status), error.what()), failure);
}

// The first plugin sign-in error inside a compound error, if any.
const platform::GoogleSignInError* FirstSignInError(const platform::CompoundError& compound,
                                                    std::exception_ptr& found) {
    // Each entry has to be thrown to learn its type. The empty handler passes over other errors
    // and lets the search go on to the next entry.
    for (const std::exception_ptr& inner : compound.Inner) {
        try {
            std::rethrow_exception(inner);
        } catch (const platform::GoogleSignInError& error) {
            found = inner;
            return &error;
        } catch (...) {
        }
    }
    return nullptr;
}

} // namespace

engine::Task<platform::GoogleUser> AuthService::SignInWithGoogle() {
    // The failure is caught first and classified in a second block, so that the same pointer can
    // be stored as the cause of the new exception.
    std::exception_ptr failure;
    try {
        platform::GoogleUser user = co_await platform::GoogleSignIn::SignIn();
        Qorvel::AddLogSecret(user.IdToken);
        co_return user;
    } catch (...) {
        failure = std::current_exception();
    }
    // Handlers are tried from top to bottom, so the general std::exception case must stay last or
    // it could take errors meant for the specific ones.
    try {
        std::rethrow_exception(failure);
    } catch (const platform::GoogleSignInError& error) {
        throw FromGoogleError(error, failure);
    } catch (const platform::CompoundError& compound) {
        // The sign-in error found inside the bundle, not the bundle itself, becomes the cause.
        // When there is none, the bundle is passed on unchanged.
        std::exception_ptr inner;
        if (const platform::GoogleSignInError* error = FirstSignInError(compound, inner)) {
            throw FromGoogleError(*error, inner);
        }
        throw;
    } catch (const engine::TaskCanceledError&) {
        throw LogInException(LoginInStatusCode::Canceled, "Canceled to sign into Google", failure);
    } catch (const std::exception& error) {
        AuthLog.Error(fmt::format("SignInWithGoogle Exception!!! {0}", error.what()));
        throw LogInException(LoginInStatusCode::Error, fmt::format("Failed to sign into Google. {0}", error.what()),
                             failure);
    }
}

engine::Task<std::string> AuthService::SignInWithFacebook() {
    std::vector<std::string> permissions;
    permissions.emplace_back("public_profile");
    permissions.emplace_back("email");
    platform::FacebookLoginResult result = co_await platform::FacebookSdk::LogInWithReadPermissions(permissions);
    // Cancellation is tested before the error text, so a dismissed dialog is reported as Canceled
    // and is not logged as an error.
    if (result.Cancelled) {
        throw LogInException(LoginInStatusCode::Canceled,
                             fmt::format("Canceled to sign into Facebook {0}", result.RawResult));
    }
    // Success needs both an empty error and a token. A result with neither error nor token
    // therefore falls through and is reported as Error with no detail text.
    if (result.Error.empty() && result.AccessToken) {
        Qorvel::AddLogSecret(*result.AccessToken);
        co_return *result.AccessToken;
    }
    AuthLog.Error("Facebook login failed: " + result.Error);
    throw LogInException(LoginInStatusCode::Error, fmt::format("Failed to sign into Facebook. {0}", result.Error));
}

} // namespace Platform
