#pragma once
// What the run's reply handlers reach outside their folder. The run's top bar, the battle controller, the chapter
// map, the in-run options and the stations are called directly (OpenRunTopBar, Battle2::Instance(), the views'
// own classes); only the stage reward list is a seam: its feature sets CloseStageRewardList when it is installed
// (InstallStageRewards), and nothing else writes it, so installations may come in any order. A handler calls the
// entry only when it is set. Main thread only.

#include <functional>
#include <string>

class Hud_Battle;

struct RunSeams {
    // Closes the stage reward list when it is on the popup stack.
    std::function<void()> CloseStageRewardList;

    static RunSeams& Current();
};

// The run's top bar when it is on the HUD stack, or none.
Hud_Battle* OpenRunTopBar();
// The server refused the stage-leave request: every open station's leave control works again, the event's
// finish button can be pressed again and the cook truck comes back to its idle state.
void StationLeaveRefused();
// The stored single-run clock key: "SINGLE_TIMER_" followed by ClientGlobalData::UserId.
std::string SingleTimerKey();
