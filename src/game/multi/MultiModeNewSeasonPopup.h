#pragma once
// The new-season popup (view template "MultiMode_NewSeason_Popup"), opened when the season equipment is handed
// out. So far it keeps the season and the piece it was set up with; its look comes with a later change.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/UserEquipment.h"

class MultiModeNewSeasonPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_NewSeason_Popup"};

    MultiModeNewSeasonPopup() = default;
    MultiModeNewSeasonPopup(const MultiModeNewSeasonPopup& other) : UIBasePopup(other) {}

    void Setup(int seasonId, const Qorvel::UserEquipment& equipment);

    int SeasonId = 0;
    Qorvel::UserEquipment Equipment;
};
