#pragma once
// The three rows of the crafting page: a recipe group with its event mark and countdown, a recipe with its
// product in the available or unavailable look, and a material with owned over needed. The group and recipe
// rows carry a toggle that joins the toggle group of the row's parent, so one of each looks chosen at most.
// Main thread only.

#include "app/ScrollItem.h"
#include "data/ItemForm.h"
#include "data/rows/CraftGroupData.h"
#include "data/rows/CraftItemData.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

namespace engine {
class SceneObject;
class Text;
class Toggle;
} // namespace engine

class ItemSlot;

class CraftGroupSlot : public ScrollItem {
public:
    CraftGroupSlot() = default;
    CraftGroupSlot(const CraftGroupSlot& other) : ScrollItem(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<CraftGroupSlot>& b);

    // Both names, the event mark at IsEvent 1, unselected in the parent's group; a group with an end restarts
    // its countdown.
    void Setup(const Qorvel::CraftGroupData& data);
    // Follows the toggle (the argument is ignored): on chooses the group on the open crafting page.
    void ToggleSet(bool isOn);
    // Each second the time left to the group's end; at 0 or less it ends and the label keeps its text.
    engine::Routine Co_EndTime();

    const Qorvel::CraftGroupData& Data() const { return _craftGroupData; }

    engine::SceneObject* _goEvent = nullptr;
    engine::Text* _textOnName = nullptr;
    engine::Text* _textOffName = nullptr;
    engine::SceneObject* _goTime = nullptr;
    engine::Text* _textTime = nullptr;
    engine::SceneObject* _goOn = nullptr;
    engine::SceneObject* _goOff = nullptr;
    engine::Toggle* _toggle = nullptr;

protected:
    void Awake() override;

private:
    Qorvel::CraftGroupData _craftGroupData;
};

class CraftItemSlot : public ScrollItem {
public:
    CraftItemSlot() = default;
    CraftItemSlot(const CraftItemSlot& other) : ScrollItem(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<CraftItemSlot>& b);

    // The product (first Reward stack) with "name xN" in the look enableCraft picks; unselected in the parent's
    // group.
    void Setup(const Qorvel::CraftItemData& data, bool enableCraft);
    // Follows the toggle (the argument is ignored): on chooses the recipe on the open crafting page.
    void ToggleSet(bool isOn);

    const Qorvel::CraftItemData& Data() const { return _craftItemData; }

    engine::SceneObject* _goOn = nullptr;
    ItemSlot* _itemSlotOn = nullptr;
    engine::Text* _textNameOn = nullptr;
    engine::SceneObject* _goOff = nullptr;
    ItemSlot* _itemSlotOff = nullptr;
    engine::Text* _textNameOff = nullptr;
    engine::SceneObject* _goSelect = nullptr;
    engine::Toggle* _toggle = nullptr;

protected:
    void Awake() override;

private:
    Qorvel::CraftItemData _craftItemData;
};

class CraftMaterialSlot : public ScrollItem {
public:
    CraftMaterialSlot() = default;
    CraftMaterialSlot(const CraftMaterialSlot& other) : ScrollItem(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<CraftMaterialSlot>& b);

    // Owned over itemValue x craftCount: the short look (owned in red) when craftCount is below 1 or the owned
    // amount falls short, else the enough look.
    void Setup(const Qorvel::ItemForm& material, int craftCount);

    engine::SceneObject* _goOn = nullptr;
    ItemSlot* _itemSlotOn = nullptr;
    engine::Text* _textNameOn = nullptr;
    engine::Text* _textCountOn = nullptr;
    engine::SceneObject* _goOff = nullptr;
    ItemSlot* _itemSlotOff = nullptr;
    engine::Text* _textNameOff = nullptr;
    engine::Text* _textCountOff = nullptr;
};
