/*
 * Drives the workshop page, where the left tabs pick an operation, the right tabs and two
 * dropdowns pick what the grid lists, and a centre panel works on the pieces chosen. Setup wires
 * the toggles, dropdowns and grid, and SetListItem then rebuilds two lists that OnFilledItem reads
 * by index whenever the grid draws a cell. A tap goes to SelectEquipmentProcess or
 * SelectItemProcess, which either changes the materials at once or opens the info panel, whose
 * button callback completes the choice. The target and material lists are shared state, read by
 * the grid marks, the eligibility rules and the experience sum. After changing materials, call
 * Refresh; after changing the target, call SetListItem first, because the list and the dimming
 * depend on it.
 */
#include "game/equipment/WorkShopRoot.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "data/Table.h"
#include "data/tables/TableContentsUnlockLevel.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableInventoryOptions.h"
#include "data/tables/TableUpgradeMaterialInfo.h"
#include "game/equipment/WorkShopGemMounting.h"
#include "game/equipment/WorkShopReinforce.h"
#include "game/equipment/WorkShopTranscendence.h"
#include "game/equipment/WorkshopRecycle.h"
#include "game/equipment/WorkshopSocketIncrease.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CurrencyRules.h"
#include "state/rules/EquipmentRules.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

using LeftTab = WorkShopRoot::LeftTabState;
using InvTab = WorkShopRoot::TabState;

// Null until both the global data and its user record exist, so each caller tests the result
// before use.
Qorvel::UserInfo* Profile() {
    ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

// Without a profile no piece counts as equipped, so the rules that exclude equipped pieces let
// everything through.
bool Equipped(const Qorvel::UserEquipment& equip) {
    const Qorvel::UserInfo* profile = Profile();
    return profile && profile->ContainUserSlot(equip.Seq);
}

bool IsGem(const Qorvel::UserItem& item) {
    return item.ItemType == Define::ITEM_TYPE::ITEM_TYPE_GEM;
}

// A piece with no table row gets grade 0, which places it below any positive grade when sorting.
int GradeOf(const Qorvel::UserEquipment& equip) {
    const Qorvel::EquipmentData* row = equip.GetEquipmentData();
    return row ? static_cast<int>(row->Grade) : 0;
}

int GemGrade(const Qorvel::UserItem& item) {
    const auto* gems = Table::Get<TableEquipmentGem>();
    const Qorvel::EquipmentGemData* row = gems ? gems->GetEquipmentGem(item.ItemId) : nullptr;
    return row ? static_cast<int>(row->Grade) : 0;
}

void Toast(std::string_view key) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
        toast->Setup(key);
    }
}

// The number in a toggle's name; 0 for a name without one.
int TabNumber(const engine::Toggle* toggle) {
    const engine::Result<int> number = util::ToInt(toggle->Owner()->Name());
    return number ? number.Value() : 0;
}

// Returns the number of the first toggle that is on. A result of 0 is ambiguous: either tab 0 is
// on, or no toggle is on at all.
int CurrentTab(const std::vector<engine::Toggle*>& toggles) {
    for (const engine::Toggle* toggle : toggles) {
        if (toggle && toggle->IsOn()) {
            return TabNumber(toggle);
        }
    }
    return 0;
}

// Keeps the order of the keys, which matters because the dropdown callers treat the position of a
// text as its meaning.
std::vector<std::string> Texts(std::initializer_list<const char*> keys) {
    std::vector<std::string> texts;
    for (const char* key : keys) {
        texts.push_back(StringHelper::GetString(key));
    }
    return texts;
}

// A missing table or row counts as locked, so a content id without data hides its tab at every
// level.
bool UnlockedAt(int contentId, int userLevel) {
    const auto* table = Table::Get<TableContentsUnlockLevel>();
    const Qorvel::ContentsUnlockData* row = table ? table->GetContentsUnlockData(contentId) : nullptr;
    return row && userLevel >= row->UnlockLevel;
}

// Stable order of `list` by the key of each entry, read once per entry.
template <class T, class Key> void OrderBy(std::vector<T>& list, bool descending, Key key) {
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        keys.emplace_back(key(list[i]), i);
    }
    // Only the key is compared, never the index beside it, so equal keys keep their old order in
    // both directions. Grades 2, 5, 2 sorted descending give indices 1, 0, 2; comparing whole
    // pairs would give 1, 2, 0.
    std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
        return descending ? a.first > b.first : a.first < b.first;
    });
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (const auto& entry : keys) {
        // Each index occurs once in the keys, so each element is moved from exactly once before
        // the old list is replaced.
        sorted.push_back(std::move(list[entry.second]));
    }
    list = std::move(sorted);
}

} // namespace

void WorkShopRoot::DescribeBindings(engine::ViewBindings<WorkShopRoot>& b) {
    b.Bind(&WorkShopRoot::_reinforce, "Center/Reinforce");
    b.Bind(&WorkShopRoot::_transcendence, "Center/Transcendence");
    b.Bind(&WorkShopRoot::_gemMounting, "Center/GemMounting");
    b.Bind(&WorkShopRoot::_socketIncrease, "Center/SocketIncrease");
    b.Bind(&WorkShopRoot::_equipmentRecycle, "Center/Recycle");
    // The last part of each path is a number because TabNumber reads the tab from the node name.
    // Renaming a node to something that is not a number would turn its toggle into tab 0.
    b.Bind(&WorkShopRoot::_toggles, {"Right/Tabs/0", "Right/Tabs/1", "Right/Tabs/2", "Right/Tabs/3"});
    b.Bind(&WorkShopRoot::_scroll, "Right/Scroll");
    b.Bind(&WorkShopRoot::_dropdownGradeReinforce, "Right/Sort");
    b.Bind(&WorkShopRoot::_dropdownEquipmentType, "Right/Type");
    b.Bind(&WorkShopRoot::_content, "Right/Scroll/Viewport/Content");
    b.Bind(&WorkShopRoot::_equipmentInfo, "InfoPanel");
    // The same node is bound twice: once to show or hide it, once to write its text.
    b.Bind(&WorkShopRoot::_empty, "Right/Empty");
    b.Bind(&WorkShopRoot::_emptyText, "Right/Empty");
    b.Bind(&WorkShopRoot::_leftToggles, {"LeftTabs/0", "LeftTabs/1", "LeftTabs/2", "LeftTabs/3", "LeftTabs/4"});
}

// The toggles are the only record of the current tab. Nothing is cached, so the answer changes as
// soon as a toggle does.
WorkShopRoot::TabState WorkShopRoot::tab() const {
    return static_cast<TabState>(CurrentTab(_toggles));
}

WorkShopRoot::LeftTabState WorkShopRoot::leftTab() const {
    return static_cast<LeftTabState>(CurrentTab(_leftToggles));
}

int WorkShopRoot::dropDownEquipmentTypeSelectValue() const {
    return _dropdownEquipmentType ? _dropdownEquipmentType->Value() : 0;
}

int WorkShopRoot::dropDownGradeSelectValue() const {
    return _dropdownGradeReinforce ? _dropdownGradeReinforce->Value() : 0;
}

int WorkShopRoot::ItemLength() const {
    return static_cast<int>(_listEquipment.size() + _listItem.size());
}

// With afterUpgradeEquipment set, the left tab, the target and the materials stay as they are and
// only the right side is rebuilt. Otherwise the page switches to the given tab, empties the
// materials and sets up its centre panel.
void WorkShopRoot::Setup(bool afterUpgradeEquipment, LeftTabState tab) {
    const Qorvel::UserInfo* profile = Profile();
    _userItemList = profile ? profile->UserItemList : std::vector<Qorvel::UserItem>{};
    // The row is copied once and kept. If the table had no row yet, the optional stays empty and
    // the next Setup tries again.
    if (!_invenOption) {
        const auto* options = Table::Get<TableInventoryOptions>();
        if (const Qorvel::InventoryOptionsData* row = options ? options->GetInventoryOptions() : nullptr) {
            _invenOption = *row;
        }
    }
    if (!_materialInfo) {
        const auto* materials = Table::Get<TableUpgradeMaterialInfo>();
        if (const Qorvel::UpgradeMaterialInfoData* row = materials ? materials->GetUpgradeMaterialInfo() : nullptr) {
            _materialInfo = *row;
        }
    }
    ItemListSetup();

    if (!afterUpgradeEquipment) {
        // Without notifying: the listeners of an earlier set-up must not redraw a half-switched page.
        for (engine::Toggle* toggle : _leftToggles) {
            if (toggle && TabNumber(toggle) == static_cast<int>(tab)) {
                toggle->SetIsOnWithoutNotify(true);
            }
        }
        for (engine::Toggle* toggle : _leftToggles) {
            if (toggle && TabNumber(toggle) != static_cast<int>(tab)) {
                toggle->SetIsOnWithoutNotify(false);
            }
        }
        for (engine::Toggle* toggle : _leftToggles) {
            if (!toggle) {
                continue;
            }
            // The materials are emptied before CenterContentsSetup runs below, so the panel of the
            // new tab does not start with materials picked for an earlier one.
            _materialEquipmentInfo.clear();
            _materialItemInfo.clear();
            // Setup can run many times on the same toggles. Without this removal each run would
            // add another listener, and one tap would rebuild the page several times.
            toggle->OnValueChanged.RemoveAllListeners();
            ShowToggleState(toggle);
            if (toggle->IsOn()) {
                CenterContentsSetup();
            }
            toggle->OnValueChanged.AddListener([this, toggle](bool) { OnLeftToggleChanged(toggle); });
        }
        // The grid was drawn for the tab before the switch; its eligibility and empty text follow the tab.
        SetListItem();
    }

    const int userLevel = profile ? profile->GetUserLevel() : 0;
    // A left tab that is not in this list is shown at any level. Two of the tabs share one content
    // id and so appear together.
    const std::pair<LeftTabState, int> unlocks[] = {{LeftTabState::Transcendence, 12},
                                                    {LeftTabState::Recycle, 13},
                                                    {LeftTabState::GemMount, 15},
                                                    {LeftTabState::SocketIncrease, 15}};
    for (engine::Toggle* toggle : _leftToggles) {
        if (!toggle) {
            continue;
        }
        bool shown = true;
        for (const auto& [left, content] : unlocks) {
            if (TabNumber(toggle) == static_cast<int>(left)) {
                shown = UnlockedAt(content, userLevel);
            }
        }
        util::Show(toggle->Owner(), shown);
    }
}

// Runs when a left toggle changes in either direction, hence the IsOn test before the centre panel
// is set up. The choice is cleared before that point because a target or material picked for one
// operation need not be valid for another, and the info panel is hidden because it may describe a
// piece no longer chosen.
void WorkShopRoot::OnLeftToggleChanged(engine::Toggle* toggle) {
    SetListItem();
    ClearChoice();
    ControlSelectMark();
    ShowToggleState(toggle);
    if (toggle->IsOn()) {
        CenterContentsSetup();
    }
    if (_equipmentInfo) {
        util::Show(_equipmentInfo->Owner(), false);
    }
}

void WorkShopRoot::ShowToggleState(engine::Toggle* toggle) {
    engine::SceneObject* node = toggle->Owner();
    util::Show(node->Find("On"), toggle->IsOn());
    util::Show(node->Find("Off"), !toggle->IsOn());
}

// Sets the values without notifying, since each dropdown listener calls SetListItem and the grid
// would otherwise be rebuilt once per dropdown in the middle of a change.
void WorkShopRoot::ResetDropdowns() {
    for (engine::Dropdown* dropdown : {_dropdownGradeReinforce, _dropdownEquipmentType}) {
        if (dropdown) {
            dropdown->SetValueWithoutNotify(0);
        }
    }
}

// Wires the right side and fills the grid. It is repeatable: old listeners are removed and old
// options cleared before new ones are added. The final SetListItem has to come last because it
// reads the dropdown values and starts the scroll, which needs OnFill in place.
void WorkShopRoot::ItemListSetup() {
    for (engine::Toggle* toggle : _toggles) {
        if (!toggle) {
            continue;
        }
        toggle->OnValueChanged.RemoveAllListeners();
        ResetDropdowns();
        ShowToggleState(toggle);
        toggle->OnValueChanged.AddListener([this, toggle](bool on) {
            if (on) {
                // The values go back to 0 before the options change. The gem tab offers two sort
                // orders and the others four, so a kept value of 3 would point past the end of the
                // shorter list.
                ResetDropdowns();
                SetSortOptions();
            }
            ShowToggleState(toggle);
            if (on) {
                SetListItem();
            }
        });
    }
    SetSortOptions();
    if (_dropdownEquipmentType) {
        _dropdownEquipmentType->ClearOptions();
        // The first entry means no filter. SetListItem subtracts one from the position and
        // compares the rest with the slot type, so reordering these texts changes what each one
        // filters.
        _dropdownEquipmentType->AddOptions(
            Texts({"인벤토리_필터_전체", "인벤토리_필터_무기", "인벤토리_필터_방어구", "인벤토리_필터_보조장비",
                   "인벤토리_필터_액세서리", "인벤토리_필터_시즌장비"}));
    }
    for (engine::Dropdown* dropdown : {_dropdownGradeReinforce, _dropdownEquipmentType}) {
        if (dropdown) {
            dropdown->OnValueChanged.RemoveAllListeners();
            dropdown->OnValueChanged.AddListener([this](int) { SetListItem(); });
        }
    }
    if (_scroll) {
        _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
    }
    SetListItem();
}

// The position of each text is the order number that Sort switches on: 0 and 1 are grade high and
// low, 2 and 3 are reinforcement high and low. Gems have no reinforcement level, so their tab
// stops after the first two.
void WorkShopRoot::SetSortOptions() {
    if (!_dropdownGradeReinforce) {
        return;
    }
    _dropdownGradeReinforce->ClearOptions();
    if (tab() == TabState::Gem) {
        _dropdownGradeReinforce->AddOptions(Texts({"인벤토리_필터_높은등급순", "인벤토리_필터_낮은등급순"}));
    } else {
        _dropdownGradeReinforce->AddOptions(Texts({"인벤토리_필터_높은등급순", "인벤토리_필터_낮은등급순",
                                                   "인벤토리_필터_높은강화순", "인벤토리_필터_낮은강화순"}));
    }
}

// Rebuilds both lists from the profile, then the empty text, the order and the grid. The entries
// are copies, so a change in the profile shows only after another call.
void WorkShopRoot::SetListItem() {
    _listEquipment.clear();
    _listItem.clear();
    const TabState current = tab();
    // Dropdown value 0 becomes -1, which accepts every piece; value 3, for example, keeps the
    // pieces whose slot type is 2.
    const int filter = dropDownEquipmentTypeSelectValue() - 1;
    const bool pieces = current == TabState::All || current == TabState::Equipment;
    util::Show(_dropdownEquipmentType, pieces);
    util::Show(_dropdownGradeReinforce, current != TabState::Etc);
    if (const Qorvel::UserInfo* profile = Profile()) {
        if (pieces) {
            for (const Qorvel::UserEquipment& piece : profile->UserEquipmentList) {
                if (filter == -1 || static_cast<int>(piece.GetEquipmentSlotType()) == filter) {
                    _listEquipment.push_back(piece);
                }
            }
        }
        for (const Qorvel::UserItem& item : profile->UserItemList) {
            // The gem tab lists gems whatever their count, while the All and Etc tabs skip entries
            // with a count of 0. The equipment tab lists no items.
            const bool listed = current == TabState::All   ? item.Count != 0
                                : current == TabState::Gem ? IsGem(item)
                                : current == TabState::Etc ? !IsGem(item) && item.Count != 0
                                                           : false;
            if (listed) {
                _listItem.push_back(item);
            }
        }
    }
    // The target leaves the list so that it cannot be tapped as material for itself. This is also
    // why SetListItem has to run again whenever the target changes.
    if (_selectEquipment) {
        const std::int64_t target = _selectEquipment->Seq;
        std::erase_if(_listEquipment, [target](const Qorvel::UserEquipment& piece) { return piece.Seq == target; });
    }
    // A negative tab number would become a huge unsigned value here, so the two upper bound checks
    // below also reject it and the old text stays.
    const auto left = static_cast<std::size_t>(leftTab());
    const auto inventory = static_cast<std::size_t>(current);
    if (_emptyText && left < _emptyTextKeys.size() && inventory < _emptyTextKeys[left].m_subArray.size()) {
        _emptyText->SetText(StringHelper::GetString(_emptyTextKeys[left].m_subArray[inventory]));
    }
    const int shown = ItemLength();
    util::Show(_empty, shown == 0);
    // Sorting has to come before InitData, because the grid asks for cells by their position in
    // the sorted lists.
    if (shown > 0) {
        Sort();
    }
    if (_scroll) {
        const int slots = _invenOption ? _invenOption->InventoryDefaultSlotCount : 0;
        // The grid is padded with empty cells up to the default slot count. With 20 default slots,
        // 3 entries give 20 cells and 45 entries give 45, while no entries give 0 cells so that
        // only the empty text shows.
        _scroll->InitData(shown == 0 ? 0 : std::max(slots, shown));
    }
}

// Orders the two lists separately, and the grid always puts pieces before items. Entries with
// equal keys keep the order they had in the profile.
void WorkShopRoot::Sort() {
    const int order = dropDownGradeSelectValue();
    if (!_listEquipment.empty()) {
        // For orders 0 to 3 the keys below already put equipped pieces first. For any other order
        // all keys are equal, and this pass alone keeps the equipped pieces in front.
        std::stable_sort(
            _listEquipment.begin(), _listEquipment.end(),
            [](const Qorvel::UserEquipment& a, const Qorvel::UserEquipment& b) { return Equipped(a) && !Equipped(b); });
        const bool descending = order == 0 || order == 2;
        OrderBy(_listEquipment, descending, [order, descending](const Qorvel::UserEquipment& piece) {
            // An equipped piece leads either way: the largest key descending, the smallest ascending.
            if (Equipped(piece)) {
                return descending ? INT_MAX : INT_MIN;
            }
            switch (order) {
            case 0:
            case 1:
                return GradeOf(piece);
            case 2:
            case 3:
                return piece.GetReinforceLevel();
            default:
                return INT_MIN;
            }
        });
    }
    if (!_listItem.empty()) {
        // Only order 0 puts high gem grades first. Order 2, which sorts pieces by highest
        // reinforcement, still lists gems from the lowest grade up.
        const bool descending = order == 0;
        OrderBy(_listItem, descending, [descending](const Qorvel::UserItem& item) {
            // Items that are not gems take the extreme key of the current direction, so they come
            // before the gems either way.
            return IsGem(item) ? GemGrade(item) : (descending ? INT_MAX : INT_MIN);
        });
    }
}

// Maps one grid index onto the two lists laid end to end. With 4 pieces and 3 items, index 3 is
// the last piece, index 5 is item 1 and index 7 is a padding cell.
void WorkShopRoot::OnFilledItem(int index, ScrollItem* item) {
    auto* icon = dynamic_cast<ItemSlot*>(item);
    if (!icon || index < 0) {
        return;
    }
    const TabState current = tab();
    const auto at = static_cast<std::size_t>(index);
    const std::size_t pieces =
        current == TabState::All || current == TabState::Equipment ? _listEquipment.size() : std::size_t{0};
    if (at < pieces) {
        SetEquipmentSlot(*icon, _listEquipment[at]);
    } else if (current != TabState::Equipment && at - pieces < _listItem.size()) {
        SetItemSlot(*icon, _listItem[at - pieces]);
    } else {
        icon->SetEmpty(-1, nullptr);
    }
}

void WorkShopRoot::SetEquipmentSlot(ItemSlot& icon, const Qorvel::UserEquipment& equip) {
    const LeftTabState left = leftTab();
    // The gem tab is left out because it uses no pieces as material, so there only the target can
    // carry a mark.
    const bool marksMaterials = left == LeftTabState::Reinforce || left == LeftTabState::SocketIncrease ||
                                left == LeftTabState::Recycle || left == LeftTabState::Transcendence;
    const bool select =
        (_selectEquipment && _selectEquipment->Seq == equip.Seq) || (marksMaterials && IsMaterial(equip.Seq));
    const bool isReinforce = left == LeftTabState::Reinforce && equip.EnableReinforce();
    // The material info is optional and is passed as null when its table row was not found.
    const bool isTranscendence =
        left == LeftTabState::Transcendence && equip.EnableTranscendence(_materialInfo ? &*_materialInfo : nullptr);
    icon.SetEquipment_Inventory(
        equip, Equipped(equip), select, false, isReinforce, isTranscendence,
        [this](const Qorvel::UserEquipment& tapped, int) {
            // A copy: the process may refill the grid and so redraw the icon holding `tapped`.
            const Qorvel::UserEquipment chosen = tapped;
            SelectEquipmentProcess(chosen);
        },
        true);
    if (left == LeftTabState::Reinforce || left == LeftTabState::Transcendence) {
        // The icon keeps this callback, so it holds its own copy of the piece. The tab and the
        // target are read at tap time, which makes the message fit the current choice instead of
        // the one at drawing time.
        icon._cbCoverClick = [this, equip] {
            const std::string key = CoverToastKey(leftTab(), equip, _selectEquipment);
            if (!key.empty()) {
                Toast(key);
            }
        };
    }
    if (!IsEligible(left, equip, _selectEquipment)) {
        icon.SetHighlight(false);
    }
}

void WorkShopRoot::SetItemSlot(ItemSlot& icon, const Qorvel::UserItem& item) {
    icon.SetItem(
        item,
        [this](const Qorvel::UserItem& tapped) {
            // Copied for the same reason as a tapped piece: the process below can lead to the icon
            // being redrawn.
            const Qorvel::UserItem chosen = tapped;
            SelectItemProcess(chosen);
        },
        true, 0, 0);
    if (leftTab() == LeftTabState::Recycle) {
        const bool chosen = std::any_of(_materialItemInfo.begin(), _materialItemInfo.end(),
                                        [&item](const Qorvel::UserItem& material) { return material.Seq == item.Seq; });
        util::Show(icon._select, chosen);
    }
    if (!IsEligible(leftTab(), item)) {
        icon.SetHighlight(false);
    }
}

// Tells whether using up the piece would lose something put into it. A reinforcement level of 1
// still counts as untouched, so only level 2 and up triggers the question. Without a profile the
// gems cannot be looked up and only the other three values decide.
bool WorkShopRoot::IsValuable(const Qorvel::UserEquipment& equip) {
    const Qorvel::UserInfo* profile = Profile();
    const bool gem = profile && util::GemCount(equip.Gems(*profile)) > 0;
    return gem || equip.GetReinforceLevel() > 1 || equip.TranscendenceValue > 0 || equip.Socket > 0;
}

// The question changes once a target is set. Without one it asks whether the piece can be
// improved; with one it asks whether the piece can serve as material, so equipped pieces drop out.
// The gem and recycle tabs ignore the target. A false result dims the icon in SetEquipmentSlot.
bool WorkShopRoot::IsEligible(LeftTabState tab, const Qorvel::UserEquipment& equip,
                              const std::optional<Qorvel::UserEquipment>& target) {
    switch (tab) {
    case LeftTabState::Reinforce:
        return target ? !Equipped(equip) : equip.GetReinforceLevel() < equip.GetMaxReinforceLv();
    case LeftTabState::Transcendence:
        // Material for transcendence has to be another copy of the same equipment id. A target
        // with id 7 accepts an unequipped piece with id 7 and nothing else.
        return target ? equip.EquipmentId == target->EquipmentId && !Equipped(equip)
                      : equip.TranscendenceValue < equip.GetMaxTranscendenceCount();
    case LeftTabState::GemMount:
        return equip.Socket > 0;
    case LeftTabState::SocketIncrease: {
        if (target) {
            return GradeOf(equip) == GradeOf(*target) && !Equipped(equip);
        }
        const Qorvel::EquipmentData* row = equip.GetEquipmentData();
        // A piece without a table row has no known socket limit and is treated as not eligible.
        return row && equip.Socket < row->Socket;
    }
    case LeftTabState::Recycle:
        return !Equipped(equip);
    default:
        return true;
    }
}

bool WorkShopRoot::IsEligible(LeftTabState tab, const Qorvel::UserItem& item) {
    // A gem is free when no piece holds it; the server writes 0 or a negative index for that.
    return item.Count > 0 && (tab == LeftTabState::Recycle || tab == LeftTabState::GemMount) && IsGem(item) &&
           item.EquipmentIndex <= 0;
}

// Picks the message that explains why a covered icon cannot be used. An empty result means there
// is nothing to explain, and the caller then shows no toast.
std::string WorkShopRoot::CoverToastKey(LeftTabState tab, const Qorvel::UserEquipment& equip,
                                        const std::optional<Qorvel::UserEquipment>& target) {
    const Qorvel::EquipmentData* row = equip.GetEquipmentData();
    if (tab == LeftTabState::Reinforce) {
        if (target && Equipped(equip)) {
            return "토스트_장착장비재료사용불가";
        }
        // A setting number of -1 selects the message that the piece cannot be reinforced at all;
        // otherwise the message says it is already at its maximum.
        return row && row->ReinforceSettingNumber == -1 ? "토스트_강화불가" : "토스트_최대강화";
    }
    if (tab == LeftTabState::Transcendence) {
        if (target) {
            if (Equipped(equip)) {
                return "토스트_장착장비재료사용불가";
            }
            return equip.EquipmentId != target->EquipmentId ? "토스트_초월재료사용불가" : "";
        }
        return row && row->TranscendenceSettingNumber == -1 ? "토스트_초월불가" : "토스트_최대초월";
    }
    return "";
}

// Updates the marks on the icons that exist now, without refilling the grid. Cells that are drawn
// later get their marks from SetEquipmentSlot and SetItemSlot, so a change to the marking rule
// belongs in both places.
void WorkShopRoot::ControlSelectMark() {
    if (!_content) {
        return;
    }
    for (int i = 0; i < _content->ChildCount(); ++i) {
        auto* icon = _content->Child(i)->GetComponent<ItemSlot>();
        if (!icon) {
            continue;
        }
        bool marked = false;
        if (const auto& shown = icon->ShownEquipment();
            shown && icon->Type() == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
            marked = (_selectEquipment && _selectEquipment->Seq == shown->Seq) || IsMaterial(shown->Seq);
        } else if (const auto& item = icon->ShownItem()) {
            // A selected item marks every icon with the same item id, even in separate stacks.
            // Without one the comparison is by Seq, so only the exact entries chosen as material
            // are marked.
            marked = _selectItem ? _selectItem->ItemId == item->ItemId
                                 : std::any_of(_materialItemInfo.begin(), _materialItemInfo.end(),
                                               [&item](const Qorvel::UserItem& m) { return m.Seq == item->Seq; });
        }
        util::Show(icon->_select, marked);
    }
}

// Shows the one panel that belongs to the left tab and sets it up from the current choice. It runs
// again after each change of target or material, so the Setup of every panel has to bear repeated
// calls.
void WorkShopRoot::CenterContentsSetup() {
    const LeftTabState left = leftTab();
    util::Show(_reinforce, left == LeftTabState::Reinforce);
    util::Show(_transcendence, left == LeftTabState::Transcendence);
    util::Show(_gemMounting, left == LeftTabState::GemMount);
    util::Show(_socketIncrease, left == LeftTabState::SocketIncrease);
    util::Show(_equipmentRecycle, left == LeftTabState::Recycle);
    switch (left) {
    case LeftTabState::Reinforce:
        if (_reinforce) {
            // This panel and the transcendence panel reach the page through _parent, which is why
            // it is assigned before Setup; the other three receive the page as an argument.
            _reinforce->_parent = this;
            _reinforce->Setup();
        }
        break;
    case LeftTabState::Transcendence:
        if (_transcendence) {
            _transcendence->_parent = this;
            _transcendence->Setup();
        }
        break;
    case LeftTabState::GemMount:
        if (_gemMounting) {
            _gemMounting->Setup(*this, false);
        }
        break;
    case LeftTabState::SocketIncrease:
        if (_socketIncrease) {
            _socketIncrease->Setup(*this);
        }
        break;
    case LeftTabState::Recycle:
        if (_equipmentRecycle) {
            _equipmentRecycle->Setup(*this);
        }
        break;
    default:
        break;
    }
}

void WorkShopRoot::ShowPanel(int state) {
    if (!_equipmentInfo) {
        return;
    }
    util::Show(_equipmentInfo->Owner(), true);
    _equipmentInfo->Setup(static_cast<ItemInfoState>(state), false, nullptr);
}

// Redraws the marks and the centre panel only. It is enough after a material change, but the list
// and the dimming stay as they were.
void WorkShopRoot::Refresh() {
    ControlSelectMark();
    CenterContentsSetup();
}

void WorkShopRoot::ClearChoice() {
    _materialEquipmentInfo.clear();
    _materialItemInfo.clear();
    _selectEquipment.reset();
    _selectItem.reset();
}

bool WorkShopRoot::IsMaterial(std::int64_t seq) const {
    return std::any_of(_materialEquipmentInfo.begin(), _materialEquipmentInfo.end(),
                       [seq](const Qorvel::UserEquipment& m) { return m.Seq == seq; });
}

void WorkShopRoot::RemoveMaterial(std::int64_t seq) {
    std::erase_if(_materialEquipmentInfo, [seq](const Qorvel::UserEquipment& m) { return m.Seq == seq; });
}

// Runs onOk at once for an ordinary piece, but only after the player agrees for a valuable one. If
// the popup cannot be opened, onOk is not run and the piece is not used. Callers have to allow for
// both timings: capture by value, check the state again and refresh inside the callback.
void WorkShopRoot::ConfirmValuable(const Qorvel::UserEquipment& equip, std::function<void()> onOk) {
    if (!IsValuable(equip)) {
        onOk();
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        // The callbacks passed in hold a plain pointer to the page. This reference is tested
        // before they run, so an answer given after the page is gone does nothing.
        engine::Ref<WorkShopRoot> self(this);
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "작업실_재료사용확인", [self, onOk = std::move(onOk)] {
            if (self) {
                onOk();
            }
        });
    }
}

// Handles a tap on a piece. On the reinforce, transcendence and socket tabs the first tap opens
// the info panel, whose button makes the piece the target; later taps add or remove material. The
// gem tab always opens the panel, and the recycle tab opens it for pieces not yet chosen.
void WorkShopRoot::SelectEquipmentProcess(const Qorvel::UserEquipment& equip) {
    if (_equipmentInfo) {
        _equipmentInfo->SetTargetEquipment(equip);
    }
    const bool hasTarget = _selectEquipment.has_value();
    switch (leftTab()) {
    case LeftTabState::Reinforce:
        if (!hasTarget) {
            ShowPanel(static_cast<int>(ItemInfoState::Reinforce));
        } else if (IsMaterial(equip.Seq)) {
            RemoveMaterial(equip.Seq);
        } else if (static_cast<int>(_materialEquipmentInfo.size()) >= MaxMaterialCount) {
            // A full tab ignores the tap.
        } else if (GetTotalExp() < _selectEquipment->GetMaxReinforceLvExp()) {
            _materialEquipmentInfo.push_back(equip);
        } else {
            Toast("토스트_재료선택불가");
        }
        Refresh();
        break;
    case LeftTabState::Transcendence:
        if (!hasTarget) {
            ShowPanel(static_cast<int>(ItemInfoState::Transcendence));
            break;
        }
        // Transcendence takes a single material, so looking at the front entry is enough. Tapping
        // it again removes it, and tapping another piece replaces it.
        if (!_materialEquipmentInfo.empty() && _materialEquipmentInfo.front().Seq == equip.Seq) {
            _materialEquipmentInfo.clear();
            _selectItem.reset();
        } else {
            ConfirmValuable(equip, [this, equip] {
                _materialEquipmentInfo.assign(1, equip);
                // The answer may come long after the Refresh below has run, so the callback
                // refreshes for itself.
                Refresh();
            });
        }
        Refresh();
        break;
    case LeftTabState::GemMount:
        ShowPanel(static_cast<int>(ItemInfoState::GemMounting));
        break;
    case LeftTabState::SocketIncrease:
        if (!hasTarget) {
            ShowPanel(static_cast<int>(ItemInfoState::Socket));
            break;
        }
        if (IsMaterial(equip.Seq)) {
            RemoveMaterial(equip.Seq);
        } else if (static_cast<int>(_materialEquipmentInfo.size()) < MaxMaterialCount) {
            ConfirmValuable(equip, [this, equip] {
                // Both conditions are checked again because the choice may have changed while the
                // question was open; otherwise a piece could be added twice or past the limit.
                if (!IsMaterial(equip.Seq) && static_cast<int>(_materialEquipmentInfo.size()) < MaxMaterialCount) {
                    _materialEquipmentInfo.push_back(equip);
                }
                Refresh();
            });
        } else {
            Toast("토스트_소켓증가_재료가득참");
        }
        Refresh();
        break;
    case LeftTabState::Recycle:
        if (IsMaterial(equip.Seq)) {
            RemoveMaterial(equip.Seq);
            Refresh();
        } else {
            ShowPanel(static_cast<int>(ItemInfoState::Recycle));
        }
        break;
    default:
        break;
    }
    if (_equipmentInfo) {
        // Replaced on every tap, so the panel button acts on the piece tapped last. The lambda
        // holds a copy, as the caller's piece does not outlive the call.
        _equipmentInfo->_workshopCallback = [this, equip] { EquipmentInfoPopupBtnClickProcess(equip); };
    }
}

// Runs when the button of the info panel is pressed. On four of the tabs the piece becomes the
// target; on the recycle tab there is no target and the button adds or removes the piece as
// material.
void WorkShopRoot::EquipmentInfoPopupBtnClickProcess(const Qorvel::UserEquipment& equip) {
    switch (leftTab()) {
    case LeftTabState::Reinforce:
    case LeftTabState::Transcendence:
    case LeftTabState::SocketIncrease:
    case LeftTabState::GemMount:
        if (leftTab() == LeftTabState::GemMount) {
            _selectItem.reset();
        }
        // The target is set before SetListItem because that call removes it from the grid and the
        // dimming is judged against it. The marks and the centre panel follow, since both read the
        // new target.
        _selectEquipment = equip;
        SetListItem();
        ControlSelectMark();
        CenterContentsSetup();
        break;
    case LeftTabState::Recycle:
        if (IsMaterial(equip.Seq)) {
            RemoveMaterial(equip.Seq);
        } else {
            ConfirmValuable(equip, [this, equip] {
                if (!IsMaterial(equip.Seq)) {
                    _materialEquipmentInfo.push_back(equip);
                }
                Refresh();
            });
        }
        Refresh();
        break;
    default:
        break;
    }
}

// A tap on an item adds nothing by itself. On the recycle tab it removes an item already chosen or
// opens the panel for a new one; on the gem tab it opens the panel only while no piece is the
// target. On the other tabs it just refreshes.
void WorkShopRoot::SelectItemProcess(const Qorvel::UserItem& item) {
    switch (leftTab()) {
    case LeftTabState::GemMount:
        if (!_selectEquipment && _equipmentInfo) {
            _equipmentInfo->SetTargetItem(item);
            ShowPanel(static_cast<int>(ItemInfoState::Gem));
        }
        break;
    case LeftTabState::Recycle: {
        const auto chosen = std::find_if(_materialItemInfo.begin(), _materialItemInfo.end(),
                                         [&item](const Qorvel::UserItem& m) { return m.Seq == item.Seq; });
        if (chosen != _materialItemInfo.end()) {
            _materialItemInfo.erase(chosen);
        } else if (_equipmentInfo) {
            _equipmentInfo->SetTargetItem(item);
            ShowPanel(static_cast<int>(ItemInfoState::Recycle));
        }
        break;
    }
    default:
        break;
    }
    Refresh();
    if (_equipmentInfo) {
        // This is the same callback slot that SelectEquipmentProcess fills, so the kind of entry
        // tapped last decides what the button does.
        _equipmentInfo->_workshopCallback = [this, item] { ItemInfoPopupBtnClickProcess(item); };
    }
}

// Switches the item in or out of the material list, matching by Seq, so pressing twice restores
// the earlier state.
void WorkShopRoot::ItemInfoPopupBtnClickProcess(const Qorvel::UserItem& item) {
    const auto chosen = std::find_if(_materialItemInfo.begin(), _materialItemInfo.end(),
                                     [&item](const Qorvel::UserItem& m) { return m.Seq == item.Seq; });
    if (chosen != _materialItemInfo.end()) {
        _materialItemInfo.erase(chosen);
    } else {
        _materialItemInfo.push_back(item);
    }
    Refresh();
}

// Adds the experience the target already has to that of all chosen materials, and gives 0 without
// a target. SelectEquipmentProcess and SetAutoSelect compare it with the limit to decide whether
// more material is allowed.
int WorkShopRoot::GetTotalExp() const {
    if (!_selectEquipment) {
        return 0;
    }
    // 64-bit on the way: ten rich materials must not wrap the sum.
    std::int64_t total = _selectEquipment->ReinforceExp;
    for (const Qorvel::UserEquipment& material : _materialEquipmentInfo) {
        total += WorkShopReinforce::MaterialExp(material);
    }
    // The result is held within the int range, so an enormous sum still compares as larger than
    // the limit instead of turning negative.
    return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

// Fills the material list from the grid, starting with the lowest grade. It reads _listEquipment,
// so the current tab and type filter limit the choice and the target is already absent.
void WorkShopRoot::SetAutoSelect() {
    if (!_selectEquipment) {
        return;
    }
    const int maxExp = _selectEquipment->GetMaxReinforceLvExp();
    std::vector<Qorvel::UserEquipment> candidates;
    for (const Qorvel::UserEquipment& piece : _listEquipment) {
        // Only plain pieces qualify: not equipped, level 1 at most, no experience and no socket.
        // This matters because nothing here asks for confirmation.
        if (!Equipped(piece) && piece.GetReinforceLevel() <= 1 && piece.ReinforceExp <= 0 && piece.Socket <= 0) {
            candidates.push_back(piece);
        }
    }
    if (!_materialEquipmentInfo.empty() && GetTotalExp() >= maxExp) {
        Toast("토스트_재료선택불가");
        return;
    }
    OrderBy(candidates, false, [](const Qorvel::UserEquipment& piece) { return GradeOf(piece); });
    std::int64_t sum = 0;
    bool done = false;
    for (const Qorvel::UserEquipment& candidate : candidates) {
        if (static_cast<int>(_materialEquipmentInfo.size()) >= MaxMaterialCount || done) {
            break;
        }
        sum += WorkShopReinforce::MaterialExp(candidate);
        if (!IsMaterial(candidate.Seq)) {
            _materialEquipmentInfo.push_back(candidate);
        }
        // The piece that reaches the limit is still added and the next pass stops. With 40
        // experience on the target, a limit of 100 and candidates worth 30 each, the total goes to
        // 70 and then 100, so two pieces are taken.
        done = sum + _selectEquipment->ReinforceExp >= maxExp;
    }
    ControlSelectMark();
    CenterContentsSetup();
}

void WorkShopRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::WorkShop);
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->UpdateCurrency();
    }
    // The centre panel is set up again from the current choice, since the page may have been
    // covered while something changed.
    CenterContentsSetup();
}

bool WorkShopRoot::OnPreBack() {
    UIManager* ui = UIManager::Instance();
    // The choice is dropped only if the manager finds this very page. The HUD and lobby state
    // below are updated in either case, and the result is always true.
    if (ui && ui->Find<WorkShopRoot>() == this) {
        _selectEquipment.reset();
        _materialEquipmentInfo.clear();
        _materialItemInfo.clear();
    }
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->SetBattlePass();
    }
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->LobbyState = Define::LobbyState::Lobby;
    }
    return true;
}

void RegisterWorkShopRootViews() {
    // The embedded panel and the icons; the other tabs register with their popups.
    RegisterItemInfoPopupView();
    RegisterViewClass<WorkShopRoot>("WorkShopRoot");
    // This view also reads a stored value from its fields, so it is registered with a reader
    // function, unlike the page itself.
    RegisterViewClass<WorkShopReinforce>(
        "WorkShopReinforce", [](WorkShopReinforce& view, auto& fields) { fields.Read("_duration", view._duration); });
}
