#pragma once
// Affordability of a cost list against the player's profile. Main thread only.

#include "data/ItemForm.h"

#include <span>

namespace Qorvel {
struct UserInfo;
}

namespace util {

// The signed-in player's profile (ClientGlobalData::UserInfo); null before a game start or without the client state.
const Qorvel::UserInfo* GetUserInfo();

// Whether the profile holds every cost of the list: the stacks are summed per kind and id (equipment also
// per reinforce level and step) and each sum is compared with what the profile holds of it (Qorvel::UserInfo::
// GetItemCount; other stackable kinds over all their stacks); cash costs may be paid from free and paid cash
// together, paid-cash costs only from paid cash. Kinds the profile keeps no count of (experience, stamina and
// the like) log "Check ItemType <member name>" and are skipped. An empty list is affordable.
bool EnoughItems(const Qorvel::UserInfo& profile, std::span<const Qorvel::ItemForm> costs);
bool EnoughItems(const Qorvel::UserInfo& profile, const Qorvel::ItemForm& cost);
// The same against ClientGlobalData::UserInfo; without a profile only an empty list is affordable (logged).
bool EnoughItems(std::span<const Qorvel::ItemForm> costs);
bool EnoughItems(const Qorvel::ItemForm& cost);

} // namespace util
