/*
 * Reads the id through AuthUser, with 0 standing for signed out.
 */
#include "state/platform/Auth.h"

namespace Platform {

std::int64_t Auth::UserId() const {
    return AuthUser ? AuthUser->Id : 0;
}

} // namespace Platform
