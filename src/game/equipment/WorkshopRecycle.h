#pragma once
// The workshop's recycle tab: the merged break-down rewards of the chosen pieces and free gems, the price per
// broken unit (a piece, each gem mounted on it, a gem item), and the recycle button. There is no target on this
// tab. A piece, gem or break-down row the tables lack is logged "데이터 없음: " and left out of the preview; the
// server decides what is given. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
#include "app/UIViewController.h"
#include "data/ItemForm.h"
#include "net/messages/EquipmentMessages.h"

#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class ButtonController;
class InfiniteScroll;
class ItemSlot;
class WorkShopRoot;

// One reward row of the preview: the stack's icon with its amount and its name.
class WorkshopRecycleMaterial : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Workshop_Recycle_Material"};

    WorkshopRecycleMaterial() = default;
    WorkshopRecycleMaterial(const WorkshopRecycleMaterial& other) : ScrollItem(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<WorkshopRecycleMaterial>& b);

    void Setup(const Qorvel::ItemForm& item);

    ItemSlot* _slot = nullptr;
    engine::Text* _title = nullptr;
};

class WorkshopRecycle : public UIViewController {
public:
    WorkshopRecycle() = default;
    WorkshopRecycle(const WorkshopRecycle& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<WorkshopRecycle>& b);

    // Redraws the preview, price and button from the page's materials.
    void Setup(WorkShopRoot& root);
    // Merges stacks by item id into the preview, in first-seen order; a merged stack keeps its first item type.
    void AddItem(const std::vector<Qorvel::ItemForm>& items);
    // Whether the whole per-unit price cell, times targetCount, is affordable.
    static bool EnableDisassemble(const std::string& disassembleMaterial, int targetCount);

    void OnClickRecycleOnBtn();
    void OnClickRecycleOffBtn();
    // The request: mounted gems of the pieces, then the chosen gems, and the pieces.
    void SendProtocol();
    // The request's body as SendProtocol builds it from the page's materials.
    static Qorvel::EquipmentRecycle BuildBody(const WorkShopRoot& root);

    const std::vector<Qorvel::ItemForm>& Items() const { return _items; }
    const Qorvel::ItemForm& Price() const { return _upgradeCurrencyData; }

    WorkShopRoot* _parent = nullptr;
    engine::SceneObject* _disassembleResultObj = nullptr;
    InfiniteScroll* _scroll = nullptr;
    ButtonController* _currencyBtn = nullptr;
    engine::SceneObject* _beforeBtn = nullptr;
    int _recycleItemCount = 0;

private:
    void OnFilledItem(int index, ScrollItem* item);
    std::string MaterialCell() const;

    // Merged stacks in first-seen order (item id is the key).
    std::vector<Qorvel::ItemForm> _items;
    Qorvel::ItemForm _upgradeCurrencyData;
};
