#pragma once
// Applying result bundles to the player's profile, merging reward stacks for display, and merging received
// mails into the mail list. Main thread only; handlers run one at a time.

#include "data/ItemForm.h"
#include "state/records/ItemResult.h"
#include "state/records/UserMail.h"

#include <span>
#include <vector>

namespace Qorvel {
struct UserInfo;
}

namespace util {

// Applies a bundle to `profile`, in this order. With a currency snapshot: gold, free cash, paid cash and
// stamina are stored through the profile's setters (negatives as 0, stamina capped), the stamina charge
// time taken over, the battle pass (when present) replaces the profile's, and the experience (when
// present) replaces Exp. Then each item record and each equipment record, in order, through UpdateItem and
// UpdateEquipment. Without a snapshot neither the battle pass nor the experience changes. RewardList is
// not applied. Returns whether the new experience reaches a higher user level than before.
bool UpdateReward(Qorvel::UserInfo& profile, const Qorvel::ItemResult& result);
// The same on ClientGlobalData::UserInfo, setting ClientGlobalData::isLevelUp when the level rose. Without
// a profile nothing happens (logged as an error).
void UpdateReward(const Qorvel::ItemResult& result);

// The battle drop display's merge: every equipment and gem stack first, in input order; then each other
// stack whose type and id are not in the output yet, carrying the sum of its whole group (same type and
// id). The input is left as it is.
std::vector<Qorvel::ItemForm> ClassificationUserItem(std::span<const Qorvel::ItemForm> list);

// Merges received mails into ClientGlobalData::MailList: with no list yet the received list becomes it;
// otherwise each received mail, in order, replaces the first stored mail with its Seq in place or is
// appended. Nothing is removed. Logged and ignored while ClientGlobalData does not exist.
void UpdateMailList(std::vector<Qorvel::UserMail> mails);

} // namespace util
