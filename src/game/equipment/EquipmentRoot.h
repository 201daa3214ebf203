#pragma once
// The equipment and inventory page (view template "Equipment_Root"): the current character with its stats and
// five loadout slots on the left, the inventory as a recycling grid of icons under four tabs with a type filter
// and a sort order on the right, two embedded item information panels and the stat breakdown tooltip. Lists and
// panel targets are copies of the player state; a tap that clears a new mark writes the state by sequence id.
// Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/InventoryOptionsData.h"
#include "data/rows/UpgradeMaterialInfoData.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewBinding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Dropdown;
class Text;
class Toggle;
} // namespace engine

class CharacterStatDetail;
class InfiniteScroll;
class ItemInfoPopup;
class ItemSlot;
class ScrollItem;

class EquipmentRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Equipment_Root"};
    // The inventory tabs; each tab toggle is named after its number.
    enum class TabState { All = 0, Equipment = 1, Gem = 2, Etc = 3, Length = 4 };

    // Sequence ids of the pieces shown as new during this visit, for the HUD's back button: every Setup adds the
    // pieces new at that time, so a piece tapped before a later Setup is still reported. Emptied when the page
    // leaves the stack.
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

    // Builds the whole page: the visit's new list, the unlocked buttons, the panels closed, the left half and the
    // list controls.
    void Setup();
    // The character's model, name, level, stats, loadout icons and total hit points.
    void CharacterSetup();
    // The tab toggles, both drop-downs and the list's fill callback; the list sized to at least the default slots.
    void ItemListSetup();
    // Rebuilds the entries of the current tab, filter and order and refills the list.
    void SetListItem();
    // Shows `equipment` again in each open side panel, right first.
    void SetEquipmentInfoPopup(const Qorvel::UserEquipment& equipment);
    // Hides the character view and both side panels, their state flags kept: another page goes over this one.
    void SetAddPopupMode();

    void OnClickStatDetail();
    void OnClickCloseStatDetail();
    void OnClickCharacterSetting();

    // The order key of a piece under sort entry `grade`: a slotted piece leads in both directions.
    static int OrderByCondition(const Qorvel::UserEquipment& equipment, int grade, bool isDecending);
    // A piece in a loadout slot sorts before one that is not.
    static bool CompareSlotEquipment(std::int64_t seqId1, std::int64_t seqId2);

    void OnTop() override;

    // Read by tests and the screenshot: the current entries, tab and widgets.
    TabState Tab() const { return _tab; }
    const std::vector<Qorvel::UserEquipment>& ListEquipment() const { return _listEquipment; }
    const std::vector<Qorvel::UserItem>& ListItem() const { return _listItem; }
    InfiniteScroll* Scroll() const { return _scroll; }
    engine::Dropdown* SortDropdown() const { return _dropdownGradeReinforce; }
    engine::Dropdown* TypeDropdown() const { return _dropdownEquipmentType; }
    const std::vector<engine::Toggle*>& Toggles() const { return _toggles; }
    const std::vector<ItemSlot*>& LoadoutSlots() const { return _equipment; }
    const std::vector<engine::Text*>& StatLines() const { return _stat; }
    const std::vector<CharacterStatDetail*>& StatDetails() const { return _statDetail; }
    engine::Text* TotalHpText() const { return _totalHp; }
    engine::Text* CharacterName() const { return _characterName; }
    engine::Text* Level() const { return _level; }
    engine::SceneObject* EmptyMark() const { return _empty; }
    engine::SceneObject* StatToolTip() const { return _statToolTip; }
    engine::SceneObject* SeasonEquip() const { return _goSeasonEquip; }
    engine::SceneObject* CharacterInfoButton() const { return _goCharacterInfoBtn; }

protected:
    void Awake() override;
    void OnClear() override;

private:
    engine::Routine ModelSet(int characterId, std::string resources);
    void ToggleSet(engine::Toggle* toggle);
    void SetSortOptions();
    void OnFilledItem(int index, ScrollItem* item);
    void FillPiece(ItemSlot& icon, const Qorvel::UserEquipment& piece);
    void FillItem(ItemSlot& icon, const Qorvel::UserItem& item);
    void OnLoadoutTap(const Qorvel::UserEquipment& piece);
    void ResetDropdowns();
    int EntryCount() const;

    engine::Text* _characterName = nullptr;
    engine::Text* _level = nullptr;
    std::vector<engine::Text*> _stat;
    std::vector<ItemSlot*> _equipment;
    engine::SceneObject* _goSeasonEquip = nullptr;
    engine::SceneObject* _goCharacterInfoBtn = nullptr;
    std::vector<engine::Toggle*> _toggles;
    InfiniteScroll* _scroll = nullptr;
    engine::Dropdown* _dropdownGradeReinforce = nullptr;
    engine::Dropdown* _dropdownEquipmentType = nullptr;
    engine::SceneObject* _empty = nullptr;
    engine::SceneObject* _statToolTip = nullptr;
    engine::Text* _totalHp = nullptr;
    std::vector<CharacterStatDetail*> _statDetail;

    TabState _tab = TabState::All;
    std::vector<Qorvel::UserEquipment> _listEquipment;
    std::vector<Qorvel::UserItem> _listItem;
    std::int64_t _selectEquipment = 0;
    std::optional<Qorvel::InventoryOptionsData> _invenOption;
    std::optional<Qorvel::UpgradeMaterialInfoData> _materialInfo;
    engine::RoutineHandle _model;
};

// Registers the page, its stat rows, the views its template embeds and the season-equipment popups (idempotent).
void RegisterEquipmentRootView();
