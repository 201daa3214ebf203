/*
 * Brings received results into the client state: result bundles into the profile, mails into the
 * mail list. It also merges reward stacks into a new list, without touching any state. The
 * UpdateReward without a profile argument finds the signed-in one, lets the other overload do the
 * work and turns its return value into the level-up flag.
 */
#include "state/rules/RewardRules.h"

#include "data/Table.h"
#include "data/tables/TableUserLevel.h"
#include "engine/Log.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace util {
namespace {

const engine::Logger RewardLog{"state"};

bool SameKind(const Qorvel::ItemForm& a, const Qorvel::ItemForm& b) {
    return a.itemType == b.itemType && a.itemId == b.itemId;
}

} // namespace

bool UpdateReward(Qorvel::UserInfo& profile, const Qorvel::ItemResult& result) {
    bool levelUp = false;
    if (result.Currency) {
        const Qorvel::UserCurrency& currency = *result.Currency;
        profile.SetGold(currency.Gold);
        profile.SetCash(currency.Cash);
        profile.SetPaidCash(currency.PaidCash);
        profile.SetStamina(currency.Stamina);
        profile.StaminaLastChargeTime = currency.StaminaLastChargeTime;
        if (result.BattlePass) {
            profile.BattlePass = result.BattlePass;
        }
        if (result.UserExp) {
            const TableUserLevel* levels = Table::Get<TableUserLevel>();
            // Compared before Exp is replaced below, as afterwards the old level could no longer
            // be told from the new. Without the level table no level-up is reported, but the
            // experience is still stored.
            if (levels && levels->GetUserLevel(*result.UserExp) > profile.GetUserLevel()) {
                levelUp = true;
            }
            profile.Exp = *result.UserExp;
        }
    }
    for (const Qorvel::UserItem& item : result.ItemList) {
        profile.UpdateItem(item);
    }
    for (const Qorvel::UserEquipment& equipment : result.EquipmentList) {
        profile.UpdateEquipment(equipment);
    }
    return levelUp;
}

void UpdateReward(const Qorvel::ItemResult& result) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data || !data->UserInfo) {
        RewardLog.Error("UpdateReward: no signed-in profile; the result bundle is not applied");
        return;
    }
    // The flag is only raised here, never lowered, so a later bundle without a level-up does not
    // erase one still waiting to be handled.
    if (UpdateReward(*data->UserInfo, result)) {
        data->isLevelUp = true;
    }
}

// Input A 3, gem, A 4 gives gem, A 7: the first pass copies what does not stack, the second emits
// each remaining group once, at its first member.
std::vector<Qorvel::ItemForm> ClassificationUserItem(std::span<const Qorvel::ItemForm> list) {
    std::vector<Qorvel::ItemForm> merged;
    merged.reserve(list.size());
    for (const Qorvel::ItemForm& stack : list) {
        if (!stack.CheckStackable()) {
            merged.push_back(stack);
        }
    }
    for (const Qorvel::ItemForm& stack : list) {
        if (!stack.CheckStackable()) {
            continue;
        }
        const auto isSame = [&](const Qorvel::ItemForm& other) { return SameKind(other, stack); };
        if (std::any_of(merged.begin(), merged.end(), isSame)) {
            continue;
        }
        Qorvel::ItemForm& entry = merged.emplace_back(stack);
        // Reset because the sweep below runs over the whole list and meets this stack again;
        // keeping its value would count it twice.
        entry.itemValue = 0;
        for (const Qorvel::ItemForm& member : list) {
            if (SameKind(member, stack)) {
                entry.itemValue += member.itemValue;
            }
        }
    }
    return merged;
}

void UpdateMailList(std::vector<Qorvel::UserMail> mails) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data) {
        RewardLog.Error("UpdateMailList: no client state; the mails are dropped");
        return;
    }
    // The first list is taken over as it comes, without looking for repeated Seq values.
    if (!data->MailList) {
        data->MailList = std::make_shared<std::vector<Qorvel::UserMail>>(std::move(mails));
        return;
    }
    std::vector<Qorvel::UserMail>& stored = *data->MailList;
    for (Qorvel::UserMail& mail : mails) {
        // The search includes mails appended earlier in this loop, so of two received mails with
        // the same new Seq the later one replaces the earlier.
        const auto same = std::find_if(stored.begin(), stored.end(),
                                       [&](const Qorvel::UserMail& kept) { return kept.Seq == mail.Seq; });
        if (same != stored.end()) {
            *same = std::move(mail);
        } else {
            stored.push_back(std::move(mail));
        }
    }
}

} // namespace util
