#pragma once
// The spot-mission popup (view template "EventPopup_SpecialMission_Popup"). Its list is not drawn yet: Setup only
// counts its calls.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

class SpecialMissionPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"EventPopup_SpecialMission_Popup"};

    SpecialMissionPopup() = default;
    SpecialMissionPopup(const SpecialMissionPopup& other) : UIBasePopup(other) {}

    void Setup();

    int SetupCount = 0;
};
