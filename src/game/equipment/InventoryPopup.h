#pragma once
// The read-only loadout popup (view template "Chapter_Inventory_Popup"). For now it shows the current
// character's skin name and level and remembers whether it was opened inside a run; its slots, stats and
// detail panel are not drawn yet. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Text;
} // namespace engine

class InventoryPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Inventory_Popup"};

    InventoryPopup() = default;
    InventoryPopup(const InventoryPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<InventoryPopup>& b);

    // The character's name and level from the player's state.
    void Setup(bool isInGame);
    void OnClickClose() { Close(); }

    bool IsInGame() const { return _isInGame; }
    engine::Text* CharacterName() const { return _characterName; }
    engine::Text* Level() const { return _level; }

protected:
    void Awake() override;

private:
    engine::Text* _characterName = nullptr;
    engine::Text* _level = nullptr;
    bool _isInGame = false;
};

// Registers "InventoryPopup" (idempotent).
void RegisterInventoryPopupView();
