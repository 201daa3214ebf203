#include "game/run/RunSeams.h"

#include "app/UIManager.h"
#include "app/views/CookPopup.h"
#include "game/battle/Battle2.h"
#include "game/cards/Hud_Battle.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationLeave.h"
#include "state/ClientGlobalData.h"

#include "engine/Settings.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace {

Hud_Battle* OpenBar() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

template <class T> T* OpenStation(UIManager& ui) {
    if (T* view = ui.Find<T>()) {
        return view;
    }
    return ui.FindPopup<T>();
}

RunSeams MakeDefaults() {
    RunSeams seams;
    RunTopBarSeam& bar = seams.TopBar;
    bar.IsOpen = [] { return OpenBar() != nullptr; };
    bar.Close = [] {
        if (UIManager* ui = UIManager::Instance()) {
            ui->CloseHud<Hud_Battle>();
        }
    };
    // The bar has no clock of its own yet: the stored value is the clock.
    bar.SetTimer = [](std::int64_t seconds) {
        engine::Settings::Current().SetInt(SingleTimerKey(), static_cast<int>(seconds));
    };
    bar.SingleTime = [] { return static_cast<std::int64_t>(engine::Settings::Current().GetInt(SingleTimerKey(), 0)); };
    bar.SetHP = [](int current, int maximum, bool) {
        Hud_Battle* hud = OpenBar();
        if (hud && hud->TextHp()) {
            hud->TextHp()->SetText(fmt::format("{}/{}", current, maximum));
        }
    };
    bar.SetBadge = [](std::int64_t badge, bool) {
        Hud_Battle* hud = OpenBar();
        if (hud && hud->TextGold()) {
            hud->TextGold()->SetText(std::to_string(badge));
        }
    };

    seams.Battle.Exists = [] { return Battle2::Instance() != nullptr; };

    seams.Views.StationLeaveRefused = [] {
        UIManager* ui = UIManager::Instance();
        if (!ui) {
            return;
        }
        for (engine::Component* station : {static_cast<engine::Component*>(OpenStation<RestPopup>(*ui)),
                                           static_cast<engine::Component*>(OpenStation<EventPopup>(*ui)),
                                           static_cast<engine::Component*>(OpenStation<CookPopup>(*ui))}) {
            StationLeave* leave = station ? station->Owner()->GetComponent<StationLeave>() : nullptr;
            if (leave) {
                leave->OnLeaveRefused();
            }
        }
    };
    return seams;
}

} // namespace

RunSeams& RunSeams::Current() {
    static RunSeams seams = MakeDefaults();
    return seams;
}

void BindDefaultRunSeams() {
    RunSeams::Current() = MakeDefaults();
}

std::string SingleTimerKey() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return fmt::format("SINGLE_TIMER_{}", state ? state->UserId() : -1);
}
