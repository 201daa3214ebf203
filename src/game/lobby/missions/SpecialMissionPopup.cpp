/*
 * Lists the spot missions, category and common together, in one scroll. Setup copies and sorts
 * them, and OnFilled serves rows from that copy by index. A claimed row calls Setup again, which
 * rebuilds the whole list.
 */
#include "game/lobby/missions/SpecialMissionPopup.h"

#include "game/lobby/missions/MissionClaim.h"
#include "game/lobby/missions/MissionListItem.h"
#include "game/lobby/missions/MissionMain.h"
#include "state/ClientGlobalData.h"
#include "state/records/MissionCategory.h"
#include "ui/InfiniteScroll.h"

#include "engine/SceneObject.h"

#include <algorithm>

void SpecialMissionPopup::DescribeBindings(engine::ViewBindings<SpecialMissionPopup>& b) {
    b.Bind(&SpecialMissionPopup::_scroll, "Frame/List");
    b.Bind(&SpecialMissionPopup::_goEmpty, "Frame/Empty");
}

void SpecialMissionPopup::Awake() {
    Handlers().Register("OnClickClose", [this] { Close(); });
}

// Shares the order of the missions popup, so both lists put completed missions in the same place.
bool SpecialMissionPopup::CompareMission(Qorvel::MissionStateType x, Qorvel::MissionStateType y) {
    return MissionMain::CompareMission(x, y);
}

void SpecialMissionPopup::Setup() {
    _specialMission.clear();
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        auto spot = data->Missions.find(Qorvel::MissionCategoryType::Spot);
        if (spot != data->Missions.end() && spot->second) {
            // Category missions go in first, and the stable sort below keeps them ahead of common
            // ones of the same state. Unlike the daily and weekly lists, nothing is filtered by
            // user level.
            _specialMission = spot->second->CategoryMissions;
            _specialMission.insert(_specialMission.end(), spot->second->CommonMissions.begin(),
                                   spot->second->CommonMissions.end());
        }
    }
    std::stable_sort(
        _specialMission.begin(), _specialMission.end(),
        [](const Qorvel::UserMission& a, const Qorvel::UserMission& b) { return CompareMission(a.State, b.State); });
    if (_scroll) {
        // Set before InitData, so that the rows it fills already reach this popup.
        _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilled(index, item); };
        _scroll->InitData(static_cast<int>(_specialMission.size()));
    }
    if (_goEmpty) {
        _goEmpty->SetActive(_specialMission.empty());
    }
}

void SpecialMissionPopup::OnFilled(int index, ScrollItem* item) {
    auto* row = dynamic_cast<MissionListItem*>(item);
    if (!row || index < 0 || index >= static_cast<int>(_specialMission.size())) {
        MissionClaim::Log.Error("target Data is Null");
        return;
    }
    // The callback can outlive the popup, so it holds a reference and redraws only a popup that
    // still exists and is active.
    engine::Ref<SpecialMissionPopup> self(this);
    row->Setup(_specialMission[static_cast<std::size_t>(index)], [self] {
        if (SpecialMissionPopup* popup = self.Get(); popup && popup->Owner()->ActiveInHierarchy()) {
            popup->Setup();
        }
    });
}
