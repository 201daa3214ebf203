#pragma once
// The sign-in service: holds the signed-in account. One instance for the life of the client (a scene
// singleton); sign-in and provider linking set AuthUser, signing out clears it.

#include "app/SceneSingleton.h"
#include "state/records/AccountInfo.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Platform {

class Auth : public SceneSingleton<Auth> {
public:
    static constexpr std::string_view TypeName = "Platform.Auth";

    // The signed-in account; null while signed out.
    std::shared_ptr<Qorvel::AccountInfo> AuthUser;

    // The Id of AuthUser, 0 while no account is signed in.
    std::int64_t UserId() const;
};

} // namespace Platform
