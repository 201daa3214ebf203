#pragma once
// The client's one account service: signs the player in to the game server ("auth/authenticate") as a guest
// or through the identity service after a Google, Facebook or Apple sign-in, links further providers, lists
// them, logs out, and asks for an account's withdrawal or its cancellation.
//
// It lives on the scene object of the state layer's Platform::Auth, whose AuthUser is the signed-in account,
// so it is kept across the restart with that object. Every awaitable completes on the main thread; sign-in
// and link failures are LogInExceptions, transport failures plain errors. Main thread only.

#include "engine/Component.h"
#include "engine/Task.h"
#include "platform/GoogleSignIn.h"
#include "platform/IdentityService.h"
#include "state/records/AccountInfo.h"

#include "data/enums/ProtocolEnums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LoginType { NONE = 0, GUEST = 1, GOOGLE = 2, GPGS = 3, FACEBOOK = 4, APPLE = 5, UNKNOWN = 6 };
enum class LinkType { NONE = 0, GOOGLE = 1, GPGS = 2, FACEBOOK = 3, APPLE = 4, UNKNOWN = 5 };
enum class LoginInStatusCode {
    Error = 0,
    Canceled = 1,
    Interrupted = 2,
    InvalidAccount = 3,
    BlockedAccount = 4,
    WithdrawalAccount = 5,
    Timeout = 6,
    InternalError = 7,
    NetworkError = 8,
    AuthFailed = 9,
    NotAuthenticated = 10,
    AlreadyProviderLinked = 11,
    LinkFailed = 12,
    NotFirebaseSignedIn = 13,
};

struct LinkInfo {
    Platform::LinkType LinkType = Platform::LinkType::NONE;
    std::string UserId;
};

class LogInException : public std::runtime_error {
public:
    explicit LogInException(LoginInStatusCode status, const std::string& message = {},
                            std::exception_ptr inner = nullptr)
        : std::runtime_error(message), Status(status), Inner(std::move(inner)) {}

    LoginInStatusCode Status;
    // Set only for BlockedAccount and WithdrawalAccount.
    std::optional<Qorvel::AccountInfo> AccountInfo;
    std::exception_ptr Inner;
};

class AuthService final : public engine::Component {
public:
    static constexpr std::string_view LastLoginKey = "LAST_LOGIN_TYPE";
    static constexpr std::string_view AppleProviderId = "apple.com";
    // The identity project's web client id (configuration).
    static constexpr std::string_view WebClientId = "qorvel-web-client.apps.example";

    // The service on the object of Platform::Auth::Instance(); none without it.
    static AuthService* Instance();

    // At each start of the intro scene: the identity set-up (then the cloud-messaging set-up), the Facebook SDK,
    // Play Games and the Google sign-in configuration.
    void Initialize();

    static std::string GetDeviceId();
    std::int64_t UserId() const;
    std::shared_ptr<Qorvel::AccountInfo> AuthUser() const;
    bool IsFirebaseSignedIn() const { return _identityUser.has_value(); }
    const std::optional<platform::IdentityUser>& IdentityUser() const { return _identityUser; }
    bool IsIdentityReady() const { return _identityReady; }
    bool IsGuest() const;
    LoginType GetLastLogin() const;
    std::vector<LinkInfo> GetLinkedList() const;

    engine::Task<Qorvel::AccountInfo> Login(LoginType loginType);
    engine::Task<Qorvel::AccountInfo> LoginWithFirebase();
    engine::Task<Qorvel::AccountInfo> RequestAuthenticate(std::string provider, std::string providerUid,
                                                          std::optional<std::string> idToken);
    engine::Task<std::vector<LinkInfo>> Link(LinkType linkType);
    engine::Task<Qorvel::AccountInfo> RequestLinkProvider(std::string provider, std::string providerUid,
                                                          std::string idToken);
    void SyncAuthFirebase();
    void Logout();
    // Cancelled without an account (nothing sent).
    engine::Task<Qorvel::ProtocolEnum::ResultCode> Withdrawal();
    engine::Task<Qorvel::ProtocolEnum::ResultCode> CancelWithdrawal(std::int64_t userId);

    static engine::Task<platform::GoogleUser> SignInWithGoogle();
    static engine::Task<std::string> SignInWithFacebook();

protected:
    void OnDestroy() override;

private:
    engine::Task<void> SetUpIdentity();
    void OnStateChanged();
    void SignOutIdentity();
    // The identity user after a sign-in with a credential or the Apple flow; fails when the identity service
    // was not set up.
    engine::Task<platform::IdentityUser> IdentitySignIn(LoginType loginType);
    engine::Task<Qorvel::AccountInfo> AuthenticateIdentityUser(platform::IdentityUser user);
    std::vector<LinkInfo> LinkedListOf(const platform::IdentityUser& user) const;
    void StoreLastLogin(LoginType loginType);

    bool _identityReady = false;
    std::optional<platform::IdentityUser> _identityUser;
    int _stateHandler = 0;
    int _tokenHandler = 0;
};

} // namespace Platform
