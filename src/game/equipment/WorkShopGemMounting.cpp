/*
 * Lets the player put free gems into the chosen piece's sockets or take them out again. Setup
 * copies the owned gems, reads both prices, and fills the socket list and the list of free gems.
 * Tapping a gem in either list records its Seq and whether the action is a mount or a release, and
 * sets the button's price, state and action to match. The button then opens a price box, whose OK
 * tests the choice again on current data before one request is sent. The marks in both lists are
 * derived from the same chosen Seq, so they must be refreshed after it changes.
 */
#include "game/equipment/WorkShopGemMounting.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "data/Table.h"
#include "data/tables/TableEquipmentGem.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/equipment/WorkShopTabCommon.h"
#include "game/items/GemRows.h"
#include "game/items/ItemSlot.h"
#include "net/NetworkManager.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/EquipmentRules.h"
#include "state/rules/ProfileRules.h"
#include "ui/ButtonController.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"

#include <algorithm>

namespace {

// A gem without a table row counts as grade 0, so it sorts below the gems of every positive grade
// instead of breaking the sort.
int GemGrade(const Qorvel::UserItem& gem) {
    const auto* table = Table::Get<TableEquipmentGem>();
    const Qorvel::EquipmentGemData* row = table ? table->GetEquipmentGem(gem.ItemId) : nullptr;
    return row ? static_cast<int>(row->Grade) : 0;
}

// Borrowed from the page's _materialInfo; null when the page or that info is missing. Fetch it
// again for each use instead of keeping it.
const Qorvel::UpgradeMaterialInfoData* MaterialRow(const WorkShopRoot* page) {
    return page && page->_materialInfo ? &*page->_materialInfo : nullptr;
}

} // namespace

void WorkShopGemMounting::DescribeBindings(engine::ViewBindings<WorkShopGemMounting>& b) {
    b.Bind(&WorkShopGemMounting::_mountingList, "Sockets");
    b.Bind(&WorkShopGemMounting::_contentMount, "Sockets/Viewport/Content");
    b.Bind(&WorkShopGemMounting::_gemlistObj, "GemList");
    b.Bind(&WorkShopGemMounting::_gemDetailList, "GemList/List");
    b.Bind(&WorkShopGemMounting::_content, "GemList/List/Viewport/Content");
    b.Bind(&WorkShopGemMounting::_empty, "GemList/Empty");
    b.Bind(&WorkShopGemMounting::_dropdownGrade, "GemList/Sort");
    b.Bind(&WorkShopGemMounting::_help, "Help");
    b.Bind(&WorkShopGemMounting::_equipBox, "EquipBox");
    b.Bind(&WorkShopGemMounting::_slot, "EquipBox/Target");
    b.Bind(&WorkShopGemMounting::_itemName, "EquipBox/Name");
    b.Bind(&WorkShopGemMounting::_currencyBtn, "Btn");
}

void WorkShopGemMounting::Awake() {
    Handlers().Register("OnClickBtn", this, &WorkShopGemMounting::OnClickBtn);
}

void WorkShopGemMounting::OnEnable() {
    _selectGemId = 0;
    // Clearing the remembered target too makes the next Setup see any chosen piece as a new one.
    _choiceTarget = 0;
}

// The button while no gem is chosen: it shows the mount price, but never as Normal, because there
// is nothing to mount yet. An affordable price gives InActive, a price out of reach gives
// NotEnough.
void WorkShopGemMounting::ShowMountPrice() {
    if (!_currencyBtn) {
        return;
    }
    const bool affordable = util::EnoughItems(_needOnCurrency);
    _currencyBtn->Setup(affordable ? ButtonState::InActive : ButtonState::NotEnough, _needOnCurrency, "작업실_보석장착",
                        false);
}

void WorkShopGemMounting::Setup(WorkShopRoot& parent, bool aniPlay) {
    _parent = &parent;
    _aniPlay = aniPlay;
    // The gems are copied, so the rows do not depend on pointers into the user record. They are a
    // snapshot, which is why ChoiceStillValid reads the record itself.
    _gemList.clear();
    if (ClientGlobalData* data = ClientGlobalData::Instance(); data && data->UserInfo) {
        for (const Qorvel::UserItem* gem : data->UserInfo->GetGemList()) {
            _gemList.push_back(*gem);
        }
    }
    if (_mountingList) {
        // The fill callback is in place before InitData is called in either branch below.
        _mountingList->OnFill = [this](int index, ScrollItem* item) { OnFilledGemMounting(index, item); };
    }
    const Qorvel::UpgradeMaterialInfoData* prices = MaterialRow(&parent);
    // With no price row, or when FirstStack finds nothing in the cell, the price becomes a default
    // ItemForm.
    _needOnCurrency = workshop::FirstStack(prices ? prices->GemSettingMaterial : "").value_or(Qorvel::ItemForm{});
    _needOffCurrency = workshop::FirstStack(prices ? prices->GemReleaseMaterial : "").value_or(Qorvel::ItemForm{});

    const std::int64_t targetSeq = parent._selectEquipment ? parent._selectEquipment->Seq : 0;
    // No target counts as Seq 0. A gem chosen on piece 7 survives another Setup for piece 7, but
    // is dropped when the target becomes piece 9 or is cleared.
    if (targetSeq != _choiceTarget) {
        _selectGemId = 0;
        _choiceTarget = targetSeq;
    }

    if (!parent._selectEquipment) {
        if (_mountingList) {
            _mountingList->InitData(0);
        }
        if (_slot) {
            _slot->SetEmpty(-1, nullptr);
        }
        util::Show(_slot, false);
        util::Show(_help, true);
        util::Show(_gemlistObj, false);
        util::Show(_equipBox, false);
        util::Show(_currencyBtn, false);
        ShowMountPrice();
        util::SetText(_itemName, "");
        return;
    }
    const Qorvel::UserEquipment& target = *parent._selectEquipment;
    if (_mountingList) {
        // A negative socket count would make no sense as a list length, so it is raised to 0.
        _mountingList->InitData(std::max(0, target.Socket));
    }
    util::Show(_help, target.Socket == 0);
    util::Show(_gemlistObj, true);
    util::Show(_slot, true);
    if (_slot) {
        _slot->SetEquipment(
            target, false,
            [this](const Qorvel::UserEquipment&, int) {
                if (!_parent) {
                    return;
                }
                // Tapping the target slot takes the piece out. The page's list and marks are
                // redrawn after the reset so that they see no target, and the Setup at the end
                // then goes through the branch for an empty target.
                _parent->_selectEquipment.reset();
                _parent->SetListItem();
                _parent->ControlSelectMark();
                Setup(*_parent, false);
            },
            false);
    }
    util::Show(_equipBox, true);
    util::Show(_currencyBtn, true);

    _sortList.clear();
    for (const Qorvel::UserItem& gem : _gemList) {
        // A free gem sits on no piece and has a Durability other than 0. ChoiceStillValid applies
        // the same test when the box is confirmed and also wants a Count other than 0, so keep the
        // two in step.
        if (gem.EquipmentIndex <= 0 && gem.Durability != 0) {
            _sortList.push_back(gem);
        }
    }
    if (_dropdownGrade) {
        // Setup runs many times on the same drop-down; without the removal, each run would add one
        // more SortGems per change.
        _dropdownGrade->OnValueChanged.RemoveAllListeners();
        _dropdownGrade->OnValueChanged.AddListener([this](int) { SortGems(); });
    }
    // Runs after the filter above, because it also sizes the list from _sortList.
    SortGems();
    util::Show(_empty, _sortList.empty());
    const Qorvel::EquipmentData* row = target.GetEquipmentData();
    util::SetText(_itemName, row ? StringHelper::GetString(row->Name) : std::string());

    // A choice that outlived the redraw keeps the button as its select handler left it; the lines
    // below would turn it back into the plain mount price.
    if (HasChoice()) {
        return;
    }
    // HasChoice is also false for a negative value, so this brings such a start value to the 0
    // that the rest of the tab uses for none.
    _selectGemId = 0;
    ShowMountPrice();
    if (_currencyBtn) {
        const bool affordable = util::EnoughItems(_needOnCurrency);
        // With no gem chosen, OnClickBtn returns at its first check, so an affordable but inactive
        // button does nothing, while one short of material shows the toast.
        _currencyBtn->_btnAction = affordable ? std::function<void()>([this] { OnClickBtn(); })
                                              : std::function<void()>([this] { OnClickNotEnough(); });
    }
}

void WorkShopGemMounting::SortGems() {
    // Without a drop-down the order is descending.
    const bool ascending = _dropdownGrade && _dropdownGrade->Value() == 1;
    // Stable, so gems of one grade keep the order of the gem list: grades 2, 3, 2 become 3, then
    // the first 2, then the second 2.
    std::stable_sort(_sortList.begin(), _sortList.end(),
                     [ascending](const Qorvel::UserItem& a, const Qorvel::UserItem& b) {
                         return ascending ? GemGrade(a) < GemGrade(b) : GemGrade(a) > GemGrade(b);
                     });
    if (_gemDetailList) {
        _gemDetailList->OnFill = [this](int index, ScrollItem* item) { OnFilledGemDetail(index, item); };
        _gemDetailList->InitData(static_cast<int>(_sortList.size()));
    }
}

void WorkShopGemMounting::OnFilledGemMounting(int index, ScrollItem* item) {
    auto* row = dynamic_cast<GemMountingSlot*>(item);
    // Gems() holds three entries, so a row with index 3 or more is left unfilled even if the piece
    // claims more sockets.
    if (!row || !_parent || !_parent->_selectEquipment || index < 0 || index >= 3) {
        return;
    }
    if (row->_ani) {
        row->_ani->Play("Workshop_Mounting_Slot_Item_in");
    }
    const std::int64_t seq = _parent->_selectEquipment->Gems()[static_cast<std::size_t>(index)];
    std::optional<Qorvel::UserItem> gem;
    // Seq 0 is an empty socket. A Seq that is not in the page's item list also leaves the optional
    // empty, and the row is then set up without a gem.
    if (seq != 0) {
        for (const Qorvel::UserItem& owned : _parent->_userItemList) {
            if (owned.Seq == seq) {
                gem = owned;
                break;
            }
        }
    }
    row->Setup(gem, _parent->_equipmentAtlas, this, false, [this](std::int64_t gemSeq) { OnSelectMountedGem(gemSeq); });
    // The row has just taken another gem, so a mark it carried before may no longer fit.
    ControlMountingGemSelectMark();
}

void WorkShopGemMounting::OnFilledGemDetail(int index, ScrollItem* item) {
    auto* row = dynamic_cast<GemDetailSlot*>(item);
    if (!row || !_parent || index < 0 || index >= static_cast<int>(_sortList.size())) {
        return;
    }
    row->Setup(_sortList[static_cast<std::size_t>(index)], _parent->_equipmentAtlas, this, false,
               [this](const Qorvel::UserItem& gem) { OnSelectFreeGem(gem); });
    ControlGemListSelectMark();
}

void WorkShopGemMounting::OnSelectFreeGem(const Qorvel::UserItem& gem) {
    // A gem that is already on the target is ignored here; it is chosen through its socket row
    // instead.
    if (!_parent || !_parent->_selectEquipment || _parent->_selectEquipment->ContainGem(gem.Seq)) {
        return;
    }
    const Qorvel::UserEquipment& target = *_parent->_selectEquipment;
    const std::array<std::int64_t, 3> gems = target.Gems();
    const bool affordable = util::EnoughItems(_needOnCurrency);
    // Full when each socket has its gem: 2 sockets with 2 gems, but also 0 sockets with none. The
    // early return leaves the former choice and its kind untouched.
    if (target.Socket == util::GemCount(gems)) {
        workshop::Toast("잼_최대장착");
        ShowMountPrice();
        if (_currencyBtn) {
            _currencyBtn->_btnAction = [this] { OnClickNotEnough(); };
        }
        return;
    }
    const bool mountable = target.EnableMountGem(MaterialRow(_parent));
    if (_currencyBtn) {
        // The price is judged first: too little material gives NotEnough even if the gem could not
        // be mounted anyway. Whether mounting is possible then decides between Normal and
        // InActive. OnClickBtn is attached only when both hold.
        const ButtonState state = !affordable ? ButtonState::NotEnough
                                  : mountable ? ButtonState::Normal
                                              : ButtonState::InActive;
        _currencyBtn->Setup(state, _needOnCurrency, "작업실_보석장착", false);
        _currencyBtn->_btnAction = affordable && mountable ? std::function<void()>([this] { OnClickBtn(); })
                                                           : std::function<void()>([this] { OnClickNotEnough(); });
    }
    // Has to be stored before the marks are refreshed, since both compare their rows with it.
    _selectGemId = gem.Seq;
    ControlMountingGemSelectMark();
    ControlGemListSelectMark();
    // Tells OnClickBtn which request to make and ChoiceStillValid which test to apply.
    _isMount = true;
}

void WorkShopGemMounting::OnSelectMountedGem(std::int64_t gemSeq) {
    // The test for a Seq above 0 drops taps on empty sockets.
    if (!_parent || !_parent->_selectEquipment || gemSeq <= 0 || !_parent->_selectEquipment->ContainGem(gemSeq)) {
        return;
    }
    const bool releasable = _parent->_selectEquipment->EnableReleaseGem(MaterialRow(_parent));
    _selectGemId = gemSeq;
    ControlMountingGemSelectMark();
    ControlGemListSelectMark();
    _isMount = false;
    // The choice and the marks are already set at this point, so they hold even without a button.
    if (!_currencyBtn) {
        return;
    }
    // Mirrors the mounting case, but with the release price and the release rule.
    const bool affordable = util::EnoughItems(_needOffCurrency);
    const ButtonState state = !affordable  ? ButtonState::NotEnough
                              : releasable ? ButtonState::Normal
                                           : ButtonState::InActive;
    _currencyBtn->Setup(state, _needOffCurrency, "작업실_보석해제", false);
    _currencyBtn->_btnAction = affordable && releasable ? std::function<void()>([this] { OnClickBtn(); })
                                                        : std::function<void()>([this] { OnClickNotEnough(); });
}

void WorkShopGemMounting::ControlMountingGemSelectMark() {
    if (!_contentMount) {
        return;
    }
    for (GemMountingSlot* row : _contentMount->GetComponentsInChildren<GemMountingSlot>(true)) {
        // No choice and an empty socket are both 0; without the test for 0, every empty socket
        // would be marked while nothing is chosen.
        const bool marked = _parent && _parent->_selectEquipment && row->_gemSepId != 0 &&
                            row->_gemSepId == _selectGemId && _parent->_selectEquipment->ContainGem(row->_gemSepId);
        util::Show(row->_select, marked);
    }
}

void WorkShopGemMounting::ControlGemListSelectMark() {
    if (!_content) {
        return;
    }
    for (GemDetailSlot* row : _content->GetComponentsInChildren<GemDetailSlot>(true)) {
        // A mark here needs the gem to be off the target, and a mark on a socket row needs it to
        // be on the target, so one chosen Seq is never marked in both lists.
        const bool marked = row->_gem && row->_gem->Seq == _selectGemId && _parent && _parent->_selectEquipment &&
                            !_parent->_selectEquipment->ContainGem(row->_gem->Seq);
        util::Show(row->_select, marked);
    }
}

// A true result also guarantees that the page and its target exist, which the box callbacks rely
// on when they dereference them right afterwards.
bool WorkShopGemMounting::ChoiceStillValid() const {
    if (!_parent || !_parent->_selectEquipment || !HasChoice()) {
        return false;
    }
    if (!_isMount) {
        return _parent->_selectEquipment->ContainGem(_selectGemId);
    }
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data || !data->UserInfo) {
        return false;
    }
    // Reads the user record and not the copies from Setup, because the gem may have been mounted
    // elsewhere or used up since then. The first item with the Seq decides; a gem that is gone
    // fails.
    for (const Qorvel::UserItem& item : data->UserInfo->UserItemList) {
        if (item.Seq == _selectGemId) {
            return item.EquipmentIndex <= 0 && item.Durability != 0 && item.Count != 0;
        }
    }
    return false;
}

void WorkShopGemMounting::OnClickBtn() {
    if (!HasChoice()) {
        return;
    }
    if (_isMount) {
        OnClickMountGem();
    } else {
        OnClickReleaseGem();
    }
}

namespace {

// Serves both requests: any body type with EquipmentSeqId and GemSeqId fits.
template <class Body> void SendGemRequest(std::string_view path, std::int64_t equipmentSeq, std::int64_t gemSeq) {
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        return;
    }
    Body body;
    body.EquipmentSeqId = equipmentSeq;
    body.GemSeqId = gemSeq;
    // Raised after the network check, so the lock appears only when a request really follows.
    util::PushLockPacketPopup();
    network->Request(path, body);
}

} // namespace

void WorkShopGemMounting::OnClickMountGem() {
    // The box can outlive the tab, so the callback holds an engine::Ref and gives up when the tab
    // is gone.
    workshop::PriceBox(_needOnCurrency, "대장간_보석장착", [self = engine::Ref<WorkShopGemMounting>(this)] {
        WorkShopGemMounting* tab = self.Get();
        // The player's choice may have changed while the box was open: it must still be a mount,
        // the gem still free and the piece still able to take it. The order matters, as
        // ChoiceStillValid is what proves the pointers used after it.
        if (!tab || !tab->_isMount || !tab->ChoiceStillValid() ||
            !tab->_parent->_selectEquipment->EnableMountGem(MaterialRow(tab->_parent))) {
            return;
        }
        SendGemRequest<Qorvel::EquipmentSetOnGem>(Qorvel::Paths::EquipmentSetOnGem, tab->_parent->_selectEquipment->Seq,
                                                  tab->_selectGemId);
    });
}

void WorkShopGemMounting::OnClickReleaseGem() {
    workshop::PriceBox(_needOffCurrency, "대장간_보석해제", [self = engine::Ref<WorkShopGemMounting>(this)] {
        WorkShopGemMounting* tab = self.Get();
        // The same checks as for mounting with the kind reversed: a choice that has become a mount
        // must not be sent as a release.
        if (!tab || tab->_isMount || !tab->ChoiceStillValid() ||
            !tab->_parent->_selectEquipment->EnableReleaseGem(MaterialRow(tab->_parent))) {
            return;
        }
        SendGemRequest<Qorvel::EquipmentSetOffGem>(Qorvel::Paths::EquipmentSetOffGem,
                                                   tab->_parent->_selectEquipment->Seq, tab->_selectGemId);
    });
}

void WorkShopGemMounting::OnClickNotEnough() {
    workshop::Toast("토스트_보석장착재료부족");
}
