/*
 * Looks up the run's open views at the moment of each call and keeps no view pointer, so a closed
 * view or an absent UI manager or client state is handled by a null check or a fallback value.
 */
#include "game/run/RunSeams.h"

#include "app/UIManager.h"
#include "game/cards/Hud_Battle.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationLeave.h"
#include "state/ClientGlobalData.h"

#include <fmt/format.h>

namespace {

// A station counts as open if either lookup finds it: FindPopup is asked only after Find returns
// nothing.
template <class T> T* OpenStation(UIManager& ui) {
    if (T* view = ui.Find<T>()) {
        return view;
    }
    return ui.FindPopup<T>();
}

} // namespace

RunSeams& RunSeams::Current() {
    static RunSeams seams;
    return seams;
}

Hud_Battle* OpenRunTopBar() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

void StationLeaveRefused() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    for (engine::Component* station : {static_cast<engine::Component*>(OpenStation<RestPopup>(*ui)),
                                       static_cast<engine::Component*>(OpenStation<EventPopup>(*ui)),
                                       static_cast<engine::Component*>(OpenStation<CookPopup>(*ui))}) {
        // A closed station gives a null entry in the list and is skipped, as is one whose object
        // has no StationLeave.
        StationLeave* leave = station ? station->Owner()->GetComponent<StationLeave>() : nullptr;
        if (leave) {
            leave->OnLeaveRefused();
        }
    }
    if (EventPopup* event = ui->Find<EventPopup>()) {
        event->ClearClickMarks();
    }
    // The truck hides its leave control while it drives out after an accept: bring it back.
    if (CookPopup* truck = CookPopup::OpenTruck()) {
        truck->ResumeIdle();
    }
}

std::string SingleTimerKey() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    // Without client state the id falls back to -1, giving "SINGLE_TIMER_-1".
    return fmt::format("SINGLE_TIMER_{}", state ? state->UserId() : -1);
}
