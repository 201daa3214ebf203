#pragma once
// The information popup of one equipment piece, gem or other item (template "Equipment_ItemDetails_Popup"), with
// the actions that apply to it: equip and unequip, open random boxes, the way to the workshop and the equipment
// book, and the workshop's pick buttons. It serves as a real popup (closable: the cover and Confirm only) and as the
// side panels of the equipment and workshop pages (`_parent`, `_isRight`, `_workshopCallback`). It holds copies of
// its targets, never pointers into the player state. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class EquipmentInfo;
class EquipmentRoot;
class EtcInfo;
class GemInfo;

enum class ItemInfoState {
    None = -1,
    Equipment = 0,
    Gem = 1,
    Etc = 2,
    Reinforce = 3,
    Transcendence = 4,
    GemMounting = 5,
    Socket = 6,
    Recycle = 7,
    End = 8
};

// Index into the popup's button slots.
enum class ItemInfoPopupBtns {
    Workshop = 0,
    Dictionary = 1,
    Release = 2,
    Equipe = 3,
    Use = 4,
    Confirm = 5,
    Reinforce = 6,
    Transcendence = 7,
    GemMounting = 8,
    Socket = 9,
    Recycle = 10,
    MoveWorkShop = 11,
    MoveDictionary = 12,
    MultiUseOkBtn = 13,
    MultiCountBtns = 14,
    Length = 15
};

class ItemInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Equipment_ItemDetails_Popup"};
    // Random boxes opened by one request at most.
    static constexpr int MAX_BOX_USE_COUNT = 16;

    ItemInfoPopup() = default;
    ItemInfoPopup(const ItemInfoPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<ItemInfoPopup>& b);

    // The piece or item shown; callers set one (each setter clears the other) before Setup.
    std::optional<Qorvel::UserEquipment> TargetEquipment;
    std::optional<Qorvel::UserItem> TargetItem;
    void SetTargetEquipment(std::optional<Qorvel::UserEquipment> equipment);
    void SetTargetItem(std::optional<Qorvel::UserItem> item);

    // Shows the panel and the buttons of `state` for the target; isClose makes it a closable popup (the cover and
    // Confirm only). cbClose runs once when a closable popup goes away (an empty one replaces an earlier one).
    void Setup(ItemInfoState state, bool isClose, std::function<void()> cbClose);

    // Equip: refused with a box for a piece of another multiplayer season; below the grade's character level
    // asks first; then "equipment/set" {own slot type, Seq}.
    void OnClickSetEquipment();
    // Unequip: "equipment/set" {the holding slot's index, Seq}; nothing for a piece in no slot.
    void OnClickReleaseEquipment();
    void OnClickOpenWorkShop();
    void OnClickEquipmentDictionary();
    void OnClilckWorkshopBtn();
    // Opens _useCount random boxes ("outgame/use-item", awaited): the reply's result is applied and shown.
    void OnClickUse();
    // The count stepper: 1 to the owned count, at most MAX_BOX_USE_COUNT upwards.
    void ClickL();
    void ClickR();
    void ClickMax();
    // A closable popup closes (its close callback runs); a side panel clears its targets and hides.
    void OnClickClose();
    // Shows the gem mounted in socket gemIndex of the target piece: here, or on the page's other panel.
    void OnClickGem(int gemIndex);

    ItemInfoState State() const { return _itemInfoState; }
    int UseCount() const { return _useCount; }
    bool ButtonShown(ItemInfoPopupBtns button) const;

    std::vector<engine::SceneObject*> _infoObject; // equipment, gem, other item
    std::vector<engine::SceneObject*> _infoBtns;   // by ItemInfoPopupBtns
    EquipmentInfo* _equipmentInfo = nullptr;
    GemInfo* _gemInfo = nullptr;
    EtcInfo* _etcInfo = nullptr;
    engine::SceneObject* _goCoverBg = nullptr;
    engine::SceneObject* _buttonGroup = nullptr;
    engine::Text* _useItemCountText = nullptr;
    bool _isRight = false;
    EquipmentRoot* _parent = nullptr;
    std::function<void()> _workshopCallback;

protected:
    void Awake() override;
    // The close callback runs once per showing, however the popup went away.
    void OnPop() override;

private:
    void ShowButton(ItemInfoPopupBtns button, bool on);
    void SetEquipmentInfo();
    void SetGemInfo();
    void SetEtcInfo();
    void SendEquip(EquipmentSlotType slot, std::int64_t seq) const;
    void ShowUseCount();
    std::int64_t OwnedCount() const;
    // Only the target's own random box counts: one with a setting row.
    bool TargetIsRandomBox() const;
    void HideHere();

    ItemInfoState _itemInfoState = ItemInfoState::None;
    std::function<void()> _cbClose;
    bool _isClose = false;
    int _useCount = 1;
};

// Pushes the item information on the popup stack (or on the overlay when onOverlay), reusing an open one, with
// the target and state set up as a closable popup; the callback runs when it closes. Null without a UI.
ItemInfoPopup* OpenItemInfoPopup(std::optional<Qorvel::UserEquipment> equipment, std::optional<Qorvel::UserItem> item,
                                 ItemInfoState state, bool onOverlay, std::function<void()> closeCallback);

// Registers the popup, its panels, the item icon, the stat line, the gem rows and the equipment book's popups
// with the template readers (idempotent).
void RegisterItemInfoPopupView();
