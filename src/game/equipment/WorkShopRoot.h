#pragma once
// The workshop page (view template "Workshop_Root"): five workshop tabs on the left (reinforce, transcend, gem
// mounting, socket increase, recycle), the tab component in the middle, and the player's inventory as a grid with
// four inventory tabs, a type filter and a sort order. On every tab the player picks a target through the embedded
// information panel, then materials from the grid; the tab component previews, prices and sends.
//
// The target and the materials are copies of the player's records, keyed and compared by Seq: a reply replaces
// the player's record, and the copy is what "before" means. The current tabs are read from the toggles' names.
// Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "app/loading/SubArray.h"
#include "data/rows/InventoryOptionsData.h"
#include "data/rows/UpgradeMaterialInfoData.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/assets/ViewBinding.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Dropdown;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

class InfiniteScroll;
class ItemInfoPopup;
class ItemSlot;
class ScrollItem;
class WorkShopGemMounting;
class WorkShopReinforce;
class WorkShopTranscendence;
class WorkshopRecycle;
class WorkshopSocketIncrease;

class WorkShopRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Workshop_Root"};
    enum class LeftTabState {
        Reinforce = 0,
        Transcendence = 1,
        GemMount = 2,
        SocketIncrease = 3,
        Recycle = 4,
        Length = 5
    };
    enum class TabState { All = 0, Equipment = 1, Gem = 2, Etc = 3, Length = 4 };
    // Materials one tab takes at most.
    static constexpr int MaxMaterialCount = 10;

    WorkShopRoot() = default;
    WorkShopRoot(const WorkShopRoot& other) : UIBasePage(other), _emptyTextKeys(other._emptyTextKeys) {}

    static void DescribeBindings(engine::ViewBindings<WorkShopRoot>& b);
    // "_emptyTextKeys": one list of four string-table keys (one per inventory tab) per workshop tab.
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePage::ReadViewFields(view, fields);
        std::vector<std::vector<std::string>> keys;
        if (fields.Read("_emptyTextKeys", keys)) {
            for (std::size_t i = 0; i < keys.size() && i < view._emptyTextKeys.size(); ++i) {
                for (std::size_t j = 0; j < keys[i].size() && j < view._emptyTextKeys[i].m_subArray.size(); ++j) {
                    view._emptyTextKeys[i].m_subArray[j] = keys[i][j];
                }
            }
        }
    }

    // Prepares the page on `tab` (afterUpgradeEquipment false: the toggles reset, materials cleared, listeners
    // attached) or redraws it after an upgrade (true: tabs, target and materials as they are). The workshop
    // toggles show from their content's unlock level; Reinforce always.
    void Setup(bool afterUpgradeEquipment, LeftTabState tab);

    // The tab whose toggle is on, read from its name; 0 when none is on or the name holds no number.
    TabState tab() const;
    LeftTabState leftTab() const;
    int dropDownEquipmentTypeSelectValue() const;
    int dropDownGradeSelectValue() const;
    // Equipment shown plus items shown.
    int ItemLength() const;

    // Rebuilds the grid from the tabs, filter and order; the target is never listed.
    void SetListItem();
    // Redraws the select marks of the grid's views.
    void ControlSelectMark();
    // Shows only the current tab's component and sets it up.
    void CenterContentsSetup();

    // A tap on a grid piece or item, by the current tab and whether a target is chosen.
    void SelectEquipmentProcess(const Qorvel::UserEquipment& equip);
    void SelectItemProcess(const Qorvel::UserItem& item);
    // The information panel's pick button for a piece (it becomes the target; on Recycle it toggles as a
    // material) or an item (it toggles among the material items).
    void EquipmentInfoPopupBtnClickProcess(const Qorvel::UserEquipment& equip);
    void ItemInfoPopupBtnClickProcess(const Qorvel::UserItem& item);

    // The target's ReinforceExp plus every material's exp (missing rows count 0); 0 without a target.
    int GetTotalExp() const;
    // Picks unequipped, unlevelled, empty pieces of the grid, lowest grade first, until 10 materials or the
    // target's maximum exp; with materials already at the maximum the toast "토스트_재료선택불가".
    void SetAutoSelect();

    // Whether a piece has a mounted gem, a level above 1, a transcendence step or sockets.
    static bool IsValuable(const Qorvel::UserEquipment& equip);
    // Whether `equip` is bright in the grid on `tab`, with or without `target`.
    static bool IsEligible(LeftTabState tab, const Qorvel::UserEquipment& equip,
                           const std::optional<Qorvel::UserEquipment>& target);
    static bool IsEligible(LeftTabState tab, const Qorvel::UserItem& item);
    // The key of the toast a dimmed piece's cover shows on `tab`; empty for none.
    static std::string CoverToastKey(LeftTabState tab, const Qorvel::UserEquipment& equip,
                                     const std::optional<Qorvel::UserEquipment>& target);

    void OnTop() override;
    bool OnPreBack() override;

    // The target and materials of the current tab, and the item choice the select marks read.
    std::optional<Qorvel::UserEquipment> _selectEquipment;
    std::optional<Qorvel::UserItem> _selectItem;
    std::vector<Qorvel::UserEquipment> _materialEquipmentInfo;
    std::vector<Qorvel::UserItem> _materialItemInfo;
    std::vector<Qorvel::UserItem> _userItemList;
    std::optional<Qorvel::UpgradeMaterialInfoData> _materialInfo;
    std::optional<Qorvel::InventoryOptionsData> _invenOption;
    std::string _atlas;
    std::string _equipmentAtlas;

    // The tab components, the panel and the grid, for the tabs and tests.
    WorkShopReinforce* _reinforce = nullptr;
    WorkShopTranscendence* _transcendence = nullptr;
    WorkShopGemMounting* _gemMounting = nullptr;
    WorkshopSocketIncrease* _socketIncrease = nullptr;
    WorkshopRecycle* _equipmentRecycle = nullptr;
    ItemInfoPopup* _equipmentInfo = nullptr;

    const std::vector<Qorvel::UserEquipment>& ListEquipment() const { return _listEquipment; }
    const std::vector<Qorvel::UserItem>& ListItem() const { return _listItem; }
    InfiniteScroll* Scroll() const { return _scroll; }
    engine::SceneObject* Content() const { return _content; }
    engine::Dropdown* SortDropdown() const { return _dropdownGradeReinforce; }
    engine::Dropdown* TypeDropdown() const { return _dropdownEquipmentType; }
    const std::vector<engine::Toggle*>& Toggles() const { return _toggles; }
    const std::vector<engine::Toggle*>& LeftToggles() const { return _leftToggles; }
    engine::SceneObject* EmptyNotice() const { return _empty; }
    engine::Text* EmptyText() const { return _emptyText; }
    const std::array<SubArray, 5>& EmptyTextKeys() const { return _emptyTextKeys; }

private:
    void ItemListSetup();
    void SetSortOptions();
    void ShowToggleState(engine::Toggle* toggle);
    void OnLeftToggleChanged(engine::Toggle* toggle);
    void OnFilledItem(int index, ScrollItem* item);
    void SetEquipmentSlot(ItemSlot& icon, const Qorvel::UserEquipment& equip);
    void SetItemSlot(ItemSlot& icon, const Qorvel::UserItem& item);
    void Sort();
    void ShowPanel(int state);
    void Refresh();
    void ClearChoice();
    bool IsMaterial(std::int64_t seq) const;
    void RemoveMaterial(std::int64_t seq);
    // Runs `onOk` at once, or after the box "작업실_재료사용확인" for a valuable piece.
    void ConfirmValuable(const Qorvel::UserEquipment& equip, std::function<void()> onOk);
    void ResetDropdowns();

    std::vector<engine::Toggle*> _toggles;
    InfiniteScroll* _scroll = nullptr;
    engine::Dropdown* _dropdownGradeReinforce = nullptr;
    engine::Dropdown* _dropdownEquipmentType = nullptr;
    engine::SceneObject* _content = nullptr;
    engine::SceneObject* _empty = nullptr;
    engine::Text* _emptyText = nullptr;
    std::array<SubArray, 5> _emptyTextKeys{};
    std::vector<engine::Toggle*> _leftToggles;
    std::vector<Qorvel::UserEquipment> _listEquipment;
    std::vector<Qorvel::UserItem> _listItem;
};

// Registers the page, its reinforce tab and the panel its template embeds (idempotent); the other four tabs are
// registered by RegisterWorkShopTabViews.
void RegisterWorkShopRootViews();
