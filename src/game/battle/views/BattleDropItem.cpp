/*
 * Spreads item stacks over randomly drawn slots and reveals them one by one. Setup draws the slot
 * list, Show fills and hides the slots, and Co_ItemOn switches them on; entry i of randSelectList
 * is the slot of item i.
 */
#include "game/battle/views/BattleDropItem.h"

#include "game/items/ItemSlot.h"
#include "state/rules/CurrencyRules.h"

#include "engine/SceneObject.h"

#include <algorithm>

void BattleDropItem::DescribeBindings(engine::ViewBindings<BattleDropItem>& b) {
    b.Bind(&BattleDropItem::_slots, "Slots");
}

void BattleDropItem::Setup(const std::vector<Qorvel::ItemForm>& items) {
    const int count = std::min(static_cast<int>(items.size()), SlotCount);
    randSelectList = util::GetRandomInt(count, 0, SlotCount);
    Show(items);
}

void BattleDropItem::Setup(const std::vector<Qorvel::ItemForm>& items, std::mt19937& generator) {
    const int count = std::min(static_cast<int>(items.size()), SlotCount);
    randSelectList = util::GetRandomInt(count, 0, SlotCount, generator);
    Show(items);
}

void BattleDropItem::Show(const std::vector<Qorvel::ItemForm>& items) {
    // Slots are collected once; a second pass would add each of them to the lists again.
    if (!isInitialize && _slots) {
        for (int i = 0; i < _slots->ChildCount(); ++i) {
            engine::SceneObject* slot = _slots->Child(i);
            _goDropItem.push_back(slot);
            _itemSlot.push_back(slot->GetComponentInChildren<ItemSlot>(true));
        }
        isInitialize = true;
    }
    for (engine::SceneObject* slot : _goDropItem) {
        slot->SetActive(false);
    }
    for (std::size_t i = 0; i < randSelectList.size() && i < items.size(); ++i) {
        const auto slot = static_cast<std::size_t>(randSelectList[i]);
        if (slot < _itemSlot.size() && _itemSlot[slot]) {
            _itemSlot[slot]->SetItem_DropItem(items[i]);
        }
    }
    // A reveal still running from an earlier Setup would switch on slots out of turn.
    StopRoutine("Co_ItemOn");
    StartRoutine("Co_ItemOn", Co_ItemOn());
}

engine::Routine BattleDropItem::Co_ItemOn() {
    // Works on a copy, because a new Setup may replace randSelectList while this routine waits.
    const std::vector<int> order = randSelectList;
    for (int slot : order) {
        if (slot >= 0 && slot < static_cast<int>(_goDropItem.size())) {
            _goDropItem[static_cast<std::size_t>(slot)]->SetActive(true);
        }
        co_await engine::WaitSeconds(ItemInterval);
    }
}
