/*
 * Shows the snack rows flagged for the dictionary in a scroll list that the grade tabs narrow.
 * Setup copies the rows once, fills the list and hooks up the tabs; a tab change stores its grade
 * and rebuilds _sortList. Cells and taps both address _sortList by position, so that list and the
 * count given to the scroll have to change together.
 */
#include "game/characters/DictionarySnackPopup.h"

#include "app/UIManager.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/SnackViewPopup.h"
#include "ui/InfiniteScroll.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

#include <charconv>
#include <string>

namespace {

const engine::Logger DictionaryLog{"dictionary"};

// The whole name has to be a number: "-1" gives -1 and "2" gives 2, while "2a" stops at the letter
// and gives nothing, as does an empty name.
std::optional<int> GradeOfName(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (name.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void DictionarySnackPopup::DescribeBindings(engine::ViewBindings<DictionarySnackPopup>& b) {
    b.Bind(&DictionarySnackPopup::_toggles,
           {"Frame/Tabs/-1", "Frame/Tabs/0", "Frame/Tabs/1", "Frame/Tabs/2", "Frame/Tabs/3"});
    b.Bind(&DictionarySnackPopup::_scroll, "Frame/List");
}

void DictionarySnackPopup::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Dictionary);
}

void DictionarySnackPopup::Setup() {
    // The filled optional, not a non-empty list, marks the copy as done, so a later Setup skips
    // the scan even when no row matched.
    if (!_snackDatas) {
        _snackDatas.emplace();
        if (const auto* snacks = Table::Get<TableInstanceBuff>()) {
            for (const Qorvel::InstanceBuffData& row : snacks->GetRows()) {
                if (row.Dictionary == 1) {
                    _snackDatas->push_back(row);
                }
            }
        }
    }
    if (_scroll) {
        _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
    }
    SortAndRefill();
    for (engine::Toggle* toggle : _toggles) {
        if (!toggle) {
            continue;
        }
        // Setup can run again on the same view; without this, one tap would refill the list once
        // for each earlier call.
        toggle->OnValueChanged.RemoveAllListeners();
        engine::Ref<engine::Toggle> tab(toggle);
        toggle->OnValueChanged.AddListener([this, tab](bool on) {
            engine::Toggle* shown = tab.Get();
            // The toggle being switched off is ignored, so a tab change is handled by the one
            // switched on.
            if (!on || !shown) {
                return;
            }
            const std::string& name = shown->Owner()->Name();
            const std::optional<int> grade = GradeOfName(name);
            if (!grade) {
                DictionaryLog.Error("snack book: a grade tab named \"" + name + "\" is no grade");
                return;
            }
            _tabValue = *grade;
            SortAndRefill();
        });
    }
}

void DictionarySnackPopup::SortAndRefill() {
    _sortList.clear();
    if (_snackDatas) {
        for (const Qorvel::InstanceBuffData& row : *_snackDatas) {
            // On tab 2 a row of Grade 2 stays and one of Grade 3 is dropped; on -1 both stay.
            if (_tabValue == -1 || row.Grade == _tabValue) {
                _sortList.push_back(row);
            }
        }
    }
    if (_scroll) {
        _scroll->InitData(static_cast<int>(_sortList.size()));
    }
}

void DictionarySnackPopup::OnFilledItem(int index, ScrollItem* item) {
    auto* snack = dynamic_cast<SnackInfo*>(item);
    if (!snack || index < 0 || index >= static_cast<int>(_sortList.size())) {
        return;
    }
    snack->SetUp(
        index, _sortList[static_cast<std::size_t>(index)], [this](int clicked) { OnClickSnack(clicked); }, false,
        false);
}

// The index is checked again at the tap, since the list may have become shorter after the cell was
// filled.
void DictionarySnackPopup::OnClickSnack(int index) {
    if (index < 0 || index >= static_cast<int>(_sortList.size())) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (auto* view = ui ? ui->PushPopup<SnackViewPopup>() : nullptr) {
        view->Setup(_sortList[static_cast<std::size_t>(index)]);
    }
}
