#pragma once
// The daily and weekly missions popup (view template "Mission_Popup"). Its lists are not drawn yet: Setup only
// counts its calls and keeps the last argument, so that the openers can be checked.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

class MissionMain : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Mission_Popup"};

    MissionMain() = default;
    MissionMain(const MissionMain& other) : UIBasePopup(other) {}

    void Setup(bool isCompleteMission);

    int SetupCount = 0;
    bool LastIsCompleteMission = false;
};
