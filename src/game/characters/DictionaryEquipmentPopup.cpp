/*
 * Lists the equipment rows marked for the book and opens the detail popup of a tapped one. Setup
 * gathers the rows once into _equipmentList, and FilterEquipment derives _sortList from them for
 * the chosen kind and grade order. The scroll's item count, its fill callback and the taps all
 * index _sortList, so each rebuild of that list is followed by InitData.
 */
#include "game/characters/DictionaryEquipmentPopup.h"

#include "app/UIManager.h"
#include "data/Table.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableTranscendenceLevelSetting.h"
#include "game/characters/DictionaryEquipmentViewPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

void DictionaryEquipmentPopup::DescribeBindings(engine::ViewBindings<DictionaryEquipmentPopup>& b) {
    b.Bind(&DictionaryEquipmentPopup::_gradeToggle, "Frame/GradeToggle");
    b.Bind(&DictionaryEquipmentPopup::_scroll, "Frame/List");
    b.Bind(&DictionaryEquipmentPopup::_kind, "Frame/Kind");
}

void DictionaryEquipmentPopup::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Dictionary);
}

void DictionaryEquipmentPopup::Setup() {
    // The optional tells "not gathered yet" from "gathered and empty". It is set even when the
    // table is absent, so a later Setup does not gather again.
    if (!_equipmentList) {
        _equipmentList.emplace();
        if (const auto* equipment = Table::Get<TableEquipment>()) {
            for (const Qorvel::EquipmentData& row : equipment->GetRows()) {
                if (row.Dictionary == 1) {
                    _equipmentList->push_back(row);
                }
            }
        }
    }
    SetDropDown();
    if (_gradeToggle) {
        _gradeToggle->OnValueChanged.RemoveAllListeners();
        _gradeToggle->OnValueChanged.AddListener([this](bool) { FilterAndRefill(); });
    }
    // Option 0 means every kind, so the value minus one is the type: 0 gives -1, 1 gives type 0
    // and 4 gives type 3. Without a drop-down the filter is also -1.
    FilterEquipment(_kind ? _kind->Value() - 1 : -1);
    if (_scroll) {
        // The fill callback is set before InitData, so it is in place once the scroll has items to
        // fill.
        _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
        _scroll->InitData(static_cast<int>(_sortList.size()));
    }
}

void DictionaryEquipmentPopup::SetDropDown() {
    if (!_kind) {
        return;
    }
    std::vector<engine::Dropdown::OptionData> options;
    // The order carries meaning: the position minus one is compared with the numeric row.Type.
    // Moving or inserting a key shifts the kinds the later options select.
    for (const char* key : {"도감_모두", "도감_무기", "도감_방어구", "도감_보조장비", "도감_악세서리"}) {
        options.push_back({StringHelper::GetString(key), {}});
    }
    _kind->SetOptions(std::move(options));
    _kind->OnValueChanged.RemoveAllListeners();
    _kind->OnValueChanged.AddListener([this](int) { FilterAndRefill(); });
}

void DictionaryEquipmentPopup::FilterAndRefill() {
    FilterEquipment(_kind ? _kind->Value() - 1 : -1);
    if (_scroll) {
        _scroll->InitData(static_cast<int>(_sortList.size()));
    }
}

// The result refers to _sortList itself, so the next call changes what a caller holds.
const std::vector<Qorvel::EquipmentData>& DictionaryEquipmentPopup::FilterEquipment(int type) {
    std::vector<Qorvel::EquipmentData> rows;
    if (_equipmentList) {
        for (const Qorvel::EquipmentData& row : *_equipmentList) {
            if (type == -1 || static_cast<int>(row.Type) == type) {
                rows.push_back(row);
            }
        }
    }
    const bool highestFirst = _gradeToggle && _gradeToggle->IsOn();
    // Both directions use a strict comparison, as the sort requires. Sorting upwards and then
    // reversing would also reverse rows of equal grade.
    std::stable_sort(rows.begin(), rows.end(), [highestFirst](const auto& a, const auto& b) {
        const int left = static_cast<int>(a.Grade);
        const int right = static_cast<int>(b.Grade);
        return highestFirst ? left > right : left < right;
    });
    _sortList = std::move(rows);
    return _sortList;
}

int DictionaryEquipmentPopup::MaxReinforceExp(const Qorvel::EquipmentData& row) {
    const auto* table = Table::Get<TableEquipmentReinforceLvSet>();
    const auto* rows = table ? table->GetReinforceLvSetting(row.ReinforceSettingNumber) : nullptr;
    // Besides giving the fallback, this protects the dereference below, since max_element returns
    // end() for an empty range. The whole setting is scanned, so its rows need no order: NeedExp
    // values 100, 250, 0 give 250.
    if (!rows || rows->empty()) {
        return 1;
    }
    return std::max_element(rows->begin(), rows->end(),
                            [](const auto& a, const auto& b) { return a.NeedExp < b.NeedExp; })
        ->NeedExp;
}

int DictionaryEquipmentPopup::MaxTranscendence(const Qorvel::EquipmentData& row) {
    const auto* table = Table::Get<TableTranscendenceLevelSetting>();
    const auto* rows = table ? table->GetTranscendenceLevelSetting(row.TranscendenceSettingNumber) : nullptr;
    if (!rows || rows->empty()) {
        return 0;
    }
    return std::max_element(rows->begin(), rows->end(),
                            [](const auto& a, const auto& b) { return a.TranscendenceLevel < b.TranscendenceLevel; })
        ->TranscendenceLevel;
}

void DictionaryEquipmentPopup::OnFilledItem(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<ItemSlot*>(item);
    if (!slot || index < 0 || index >= static_cast<int>(_sortList.size())) {
        return;
    }
    const Qorvel::EquipmentData& row = _sortList[static_cast<std::size_t>(index)];
    // The slot gets the row's position, and the tap hands a position back that OnClickItem looks
    // up in the _sortList of that moment.
    slot->SetEquipment(
        row, index, [this](int clicked) { OnClickItem(clicked); }, MaxReinforceExp(row), MaxTranscendence(row),
        row.Socket);
}

void DictionaryEquipmentPopup::OnClickItem(int index) {
    if (index < 0 || index >= static_cast<int>(_sortList.size())) {
        return;
    }
    // The row is copied, so the values given to the popup do not depend on _sortList staying
    // unchanged while it opens.
    const Qorvel::EquipmentData row = _sortList[static_cast<std::size_t>(index)];
    UIManager* ui = UIManager::Instance();
    if (auto* view = ui ? ui->PushPopup<DictionaryEquipmentViewPopup>() : nullptr) {
        // The transcendence step comes before the exp here, while SetEquipment above takes them
        // the other way round. Both are plain ints, so the compiler would not notice a swap.
        view->Setup(row, row.Socket, MaxTranscendence(row), MaxReinforceExp(row));
    }
}
