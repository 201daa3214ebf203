/*
 * Decides whether a profile can pay a list of costs. The list is first folded into totals, three
 * currency sums and one Need per distinct item, and only then compared with the profile, because
 * costs checked one by one could each pass while their sum does not. The overloads without a
 * profile fetch it through GetUserInfo, and the single-cost ones wrap their argument in a
 * one-element span.
 */
#include "state/rules/ProfileRules.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace util {

namespace {

using Define::ITEM_TYPE;

// Saturating sum of non-negative amounts; a negative amount asks for nothing.
void AddNeed(std::int64_t& total, std::int64_t amount) {
    if (amount <= 0) {
        return;
    }
    // Testing against max - amount avoids the overflow that total + amount could cause; it relies
    // on total never being negative.
    if (total > std::numeric_limits<std::int64_t>::max() - amount) {
        total = std::numeric_limits<std::int64_t>::max();
    } else {
        total += amount;
    }
}

struct Need {
    ITEM_TYPE Type;
    std::string Id;
    int Reinforce = 0;
    int Transcendence = 0;
    std::int64_t Amount = 0;
};

bool SameKind(const Need& need, const Qorvel::ItemForm& cost) {
    if (need.Type != cost.itemType || need.Id != cost.itemId) {
        return false;
    }
    // Levels separate equipment only; for other kinds a Need carries the levels of its first cost,
    // and they are ignored.
    return cost.itemType != ITEM_TYPE::ITEM_TYPE_EQUIPMENT ||
           (need.Reinforce == cost.ReinforceValue && need.Transcendence == cost.TranscendenceValue);
}

// What the profile holds of a kind it counts by stacks or pieces.
std::int64_t Held(const Qorvel::UserInfo& profile, const Need& need) {
    if (need.Type == ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
        return profile.GetItemCount(need.Type, need.Id, need.Reinforce, need.Transcendence);
    }
    std::int64_t held = 0;
    for (const Qorvel::UserItem& stack : profile.UserItemList) {
        // A mounted gem cannot be spent, as a slotted piece of equipment is not counted.
        if (stack.ItemType == need.Type && stack.ItemId == need.Id &&
            !(need.Type == ITEM_TYPE::ITEM_TYPE_GEM && stack.EquipmentIndex != 0)) {
            AddNeed(held, stack.Count);
        }
    }
    return held;
}

} // namespace

// The pointer is borrowed from the client state, so fetch it again instead of keeping it.
const Qorvel::UserInfo* GetUserInfo() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

bool EnoughItems(const Qorvel::UserInfo& profile, std::span<const Qorvel::ItemForm> costs) {
    std::int64_t gold = 0;
    std::int64_t cash = 0;
    std::int64_t paidCash = 0;
    std::vector<Need> needs;
    for (const Qorvel::ItemForm& cost : costs) {
        switch (cost.itemType) {
        case ITEM_TYPE::ITEM_TYPE_GOLD:
            AddNeed(gold, cost.itemValue);
            break;
        case ITEM_TYPE::ITEM_TYPE_CASH:
            AddNeed(cash, cost.itemValue);
            break;
        case ITEM_TYPE::ITEM_TYPE_PAID_CASH:
            AddNeed(paidCash, cost.itemValue);
            break;
        case ITEM_TYPE::ITEM_TYPE_EQUIPMENT:
        case ITEM_TYPE::ITEM_TYPE_GEM:
        case ITEM_TYPE::ITEM_TYPE_ETC:
        case ITEM_TYPE::ITEM_TYPE_TOKEN:
        case ITEM_TYPE::ITEM_TYPE_RANDOMBOX: {
            // Two costs of 3 and 4 of one item become a single need of 7, which a holding of 5
            // fails although it covers either alone.
            auto found = std::find_if(needs.begin(), needs.end(), [&](const Need& n) { return SameKind(n, cost); });
            if (found == needs.end()) {
                // The insertion may move the vector's storage, so found is taken anew from its
                // result; the amount starts at 0 and is added below, through the same saturating
                // path as for a repeated kind.
                found = needs.insert(needs.end(),
                                     Need{cost.itemType, cost.itemId, cost.ReinforceValue, cost.TranscendenceValue, 0});
            }
            AddNeed(found->Amount, cost.itemValue);
            break;
        }
        default:
            engine::Log::Error(fmt::format("Check ItemType {}", engine::EnumToName(cost.itemType)));
            break;
        }
    }
    // With cash 100 and paid cash 50 asked, the profile needs at least 50 paid and a total of 150;
    // 60 paid in a total of 140 passes this line and fails the total.
    bool enough = profile.Gold >= gold && profile.PaidCash >= paidCash;
    // Paid cash pays for cash costs too, so both kinds together must fit in the total.
    std::int64_t allCash = cash;
    AddNeed(allCash, paidCash);
    enough = enough && profile.GetTotalCash() >= allCash;
    for (const Need& need : needs) {
        enough = enough && Held(profile, need) >= need.Amount;
    }
    return enough;
}

bool EnoughItems(const Qorvel::UserInfo& profile, const Qorvel::ItemForm& cost) {
    return EnoughItems(profile, std::span<const Qorvel::ItemForm>(&cost, 1));
}

bool EnoughItems(std::span<const Qorvel::ItemForm> costs) {
    // Tested before the profile is fetched, so a free action is affordable, and nothing is logged,
    // even when no profile exists.
    if (costs.empty()) {
        return true;
    }
    const Qorvel::UserInfo* profile = GetUserInfo();
    if (!profile) {
        engine::Log::Error("EnoughItems: no signed-in profile");
        return false;
    }
    return EnoughItems(*profile, costs);
}

bool EnoughItems(const Qorvel::ItemForm& cost) {
    return EnoughItems(std::span<const Qorvel::ItemForm>(&cost, 1));
}

} // namespace util
