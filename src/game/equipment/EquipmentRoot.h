#pragma once
// The equipment and inventory page (view template "Equipment_Root"). So far only what the lobby needs of it: it
// is a lobby page (state Inventory), keeps the pieces seen as new on this visit for the HUD's back button, and
// holds the character model object that the shop hides. Its lists and slots are drawn by a later change.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewBinding.h"

#include <cstdint>
#include <vector>

class ItemInfoPopup;

class EquipmentRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Equipment_Root"};

    // Sequence ids of the pieces shown as new on this visit.
    std::vector<std::int64_t> refreshIsNewList;
    engine::SceneObject* _character = nullptr;
    // The embedded side panels (left: a loadout piece, right: the list entry tapped) and whether each is open,
    // with the stat tooltip's; restored when the page comes back on top.
    ItemInfoPopup* _leftPopup = nullptr;
    ItemInfoPopup* _rightPopup = nullptr;
    bool _leftPopupState = false;
    bool _rightPopupState = false;
    bool _toolTipPopupState = false;
    // While set, loadout taps are ignored; cleared on set-up and when a side panel closes.
    bool _equipmentSetMode = false;
    // Slot markers; hidden on set-up and when a side panel closes.
    std::vector<engine::SceneObject*> _mouingHere;

    EquipmentRoot() = default;
    EquipmentRoot(const EquipmentRoot& other) : UIBasePage(other) {}

    static void DescribeBindings(engine::ViewBindings<EquipmentRoot>& b);

    // Starts a visit: the pieces of the player marked new become the visit's new list.
    void Setup();
    // Redraws the slots after a slot change; nothing until the slots are drawn.
    void RefreshSlots();
    // Hides the character view and both side panels, their state flags kept: another page goes over this one.
    void SetAddPopupMode();

    void OnTop() override;
};
