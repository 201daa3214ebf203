/*
 * Merges the reward stacks of a result bundle for display and registers the bundle's wire fields.
 * The merge works on copies, so the caller decides whether to store the list back.
 */
#include "state/records/ItemResult.h"

#include "engine/record/Record.h"

#include <algorithm>

namespace Qorvel {

// For example, stacks A x5, gem, B x1, A x3 become A x8, gem, B x1: the later A is folded into the
// position of the first one.
std::vector<ItemForm> ItemResult::ClassificationUserItem() const {
    std::vector<ItemForm> merged;
    // Merging never yields more entries than it was given, so the list does not reallocate while
    // it is filled.
    merged.reserve(RewardList.size());
    for (const ItemForm& stack : RewardList) {
        if (!stack.CheckStackable()) {
            merged.push_back(stack);
            continue;
        }
        // Type and id must both match, since an id alone does not identify a stack here. The scan
        // is linear, so the total cost grows with the square of the number of stacks.
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const ItemForm& earlier) {
            return earlier.itemType == stack.itemType && earlier.itemId == stack.itemId;
        });
        if (same != merged.end()) {
            // This adds to the copy held in the merged list, not to the entry in RewardList. The
            // iterator is still valid because nothing has been appended since the search.
            same->itemValue += stack.itemValue;
        } else {
            merged.push_back(stack);
        }
    }
    return merged;
}

QORVEL_RECORD(ItemResult, QORVEL_FIELD(RewardList), QORVEL_FIELD(Currency), QORVEL_FIELD(ItemList),
              QORVEL_FIELD(EquipmentList), QORVEL_FIELD(BattlePass), QORVEL_FIELD(UserExp))

} // namespace Qorvel
