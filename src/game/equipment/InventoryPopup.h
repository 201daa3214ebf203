#pragma once
// The read-only loadout popup (view template "Chapter_Inventory_Popup"): the current character's picture, name,
// level, four stats (the run's when opened inside a run), total hit points, the five loadout pieces with a compact
// detail panel for the one tapped, and the stat breakdown rows. Outside a run a button leads to the equipment
// page. It keeps nothing between openings. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace Qorvel {
class CharacterStat;
} // namespace Qorvel

class ChapterEquipmentInfo;
class CharacterStatDetail;
class ItemSlot;

class InventoryPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Inventory_Popup"};

    InventoryPopup() = default;
    InventoryPopup(const InventoryPopup& other) : UIBasePopup(other), _characterAtlas(other._characterAtlas) {}
    static void DescribeBindings(engine::ViewBindings<InventoryPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("characterAtlas", view._characterAtlas);
    }

    // Draws everything from the player's state; isInGame takes the stats from the run and hides the way to the
    // equipment page.
    void Setup(bool isInGame);
    void OnClickClose() { Close(); }
    // Empties the popup stack and opens the equipment page.
    void OnClickInven();
    // The tooltip opens and closes in the view itself.
    void OnClickStatDetail() {}

    bool IsInGame() const { return _isInGame; }
    engine::Text* CharacterName() const { return _characterName; }
    engine::Text* Level() const { return _level; }
    engine::Text* TotalHpText() const { return _totalHp; }
    const std::vector<ItemSlot*>& EquipmentSlots() const { return _equipmentSlots; }
    const std::vector<Qorvel::CharacterStat*>& Stats() const { return _stats; }
    const std::vector<CharacterStatDetail*>& StatDetails() const { return _statDetail; }
    ChapterEquipmentInfo* EquipmentInfo() const { return _equipmentInfo; }
    engine::SceneObject* MoveInvenButton() const { return _moveInvenBtn; }
    engine::Image* CharacterImage() const { return _characterImg; }

protected:
    void Awake() override;

private:
    std::vector<ItemSlot*> _equipmentSlots;
    engine::Text* _characterName = nullptr;
    engine::Text* _level = nullptr;
    engine::Text* _totalHp = nullptr;
    ChapterEquipmentInfo* _equipmentInfo = nullptr;
    std::vector<Qorvel::CharacterStat*> _stats;
    engine::SceneObject* _statToolTip = nullptr;
    std::vector<CharacterStatDetail*> _statDetail;
    engine::SceneObject* _moveInvenBtn = nullptr;
    engine::Image* _characterImg = nullptr;
    std::string _characterAtlas;
    bool _isInGame = false;
};

// Registers "InventoryPopup" with its panel, rows and icons (idempotent).
void RegisterInventoryPopupView();
