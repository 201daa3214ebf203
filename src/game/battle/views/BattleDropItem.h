#pragma once
// The row of reward icons that falls from a defeated boss (template "Battle_Drop_Item", 10 drop slots): each
// stack in a distinct random slot, the slots shown one after the other 0.12 s apart.

#include "app/UIResourceKey.h"
#include "app/UIViewController.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <random>
#include <vector>

namespace Qorvel {
class ItemForm;
} // namespace Qorvel

namespace engine {
class SceneObject;
} // namespace engine

class ItemSlot;

class BattleDropItem : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_Drop_Item"};
    static constexpr int SlotCount = 10;
    static constexpr float ItemInterval = 0.12f;

    BattleDropItem() = default;
    BattleDropItem(const BattleDropItem& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<BattleDropItem>& b);

    // Shows the stacks; only 10 slots exist, so a longer list shows its first 10 stacks.
    void Setup(const std::vector<Qorvel::ItemForm>& items);
    void Setup(const std::vector<Qorvel::ItemForm>& items, std::mt19937& generator);

    engine::SceneObject* _slots = nullptr;
    std::vector<engine::SceneObject*> _goDropItem;
    std::vector<ItemSlot*> _itemSlot;
    std::vector<int> randSelectList;
    bool isInitialize = false;

private:
    void Show(const std::vector<Qorvel::ItemForm>& items);
    engine::Routine Co_ItemOn();
};
