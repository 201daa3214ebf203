#include "game/run/RunSeams.h"

#include "app/UIManager.h"
#include "game/battle/Battle2.h"
#include "game/battle/Ingame_Root.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/RunOptionPopups.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationLeave.h"
#include "state/ClientGlobalData.h"

#include "engine/Settings.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <memory>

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
    bar.SetTimer = [](std::int64_t seconds) {
        if (Hud_Battle* hud = OpenBar()) {
            hud->SetTimer(seconds);
        }
    };
    bar.SingleTime = [] {
        Hud_Battle* hud = OpenBar();
        return hud ? hud->singleTime : std::int64_t{0};
    };
    bar.SavePlayTime = [] {
        if (Hud_Battle* hud = OpenBar()) {
            hud->SavePlayTime();
        }
    };
    bar.StopTimer = [](int endSec) {
        if (Hud_Battle* hud = OpenBar()) {
            hud->StopTimer(endSec);
        }
    };
    bar.SetHP = [](int current, int maximum, bool animate) {
        if (Hud_Battle* hud = OpenBar()) {
            hud->SetHP(current, maximum, animate);
        }
    };
    bar.SetBadge = [](std::int64_t badge, bool animate) {
        if (Hud_Battle* hud = OpenBar()) {
            hud->SetBadge(badge, animate);
        }
    };
    bar.SetOnEffHeal = [] {
        if (Hud_Battle* hud = OpenBar()) {
            hud->SetOnEffHeal();
        }
    };
    bar.RefreshInstanceBuff = [] {
        if (Hud_Battle* hud = OpenBar()) {
            hud->RefreshInstanceBuff(false, nullptr);
        }
    };
    bar.NoticeInstanceBuffActive = [](const Qorvel::UserInstanceBuffInfo& snack) {
        if (Hud_Battle* hud = OpenBar()) {
            hud->NoticeInstanceBuffActive(snack);
        }
    };

    RunBattleSeam& battle = seams.Battle;
    battle.Exists = [] { return Battle2::Instance() != nullptr; };
    battle.QueueClearChapter = [](const Qorvel::LocalResponse::ClearChapter& reply) {
        if (Battle2* controller = Battle2::Instance()) {
            controller->_receiveQueue.push_back(std::make_shared<Qorvel::LocalResponse::ClearChapter>(reply));
        }
    };
    battle.QueueNoticeInstanceBuffActive = [](const Qorvel::LocalResponse::NoticeInstanceBuffActive& reply) {
        if (Battle2* controller = Battle2::Instance()) {
            controller->_receiveQueue.push_back(
                std::make_shared<Qorvel::LocalResponse::NoticeInstanceBuffActive>(reply));
        }
    };
    battle.GameOver = [](const Qorvel::LocalResponse::GameOver& reply) {
        if (Battle2* controller = Battle2::Instance()) {
            controller->GameOver(reply);
        }
    };
    battle.SetPendingGameOver = [](const Qorvel::LocalResponse::GameOver& reply) {
        if (Battle2* controller = Battle2::Instance()) {
            controller->_gameOverResponse = reply;
        }
    };
    battle.SetBattlePageActive = [](bool active) {
        UIManager* ui = UIManager::Instance();
        if (Ingame_Root* page = ui ? ui->Find<Ingame_Root>() : nullptr) {
            page->SetActiveObj(active);
        }
    };

    seams.Views.RerollChapterStage = [](Chapter_Root& page, const Qorvel::UserStage& stage) {
        if (ChapterView* map = page.SelectedChapterInfo()) {
            map->RerollUserStage(stage);
        }
    };
    seams.Views.CloseInRunOptions = [] {
        UIManager* ui = UIManager::Instance();
        if (CommonOptionPopup* options = ui ? ui->FindPopup<CommonOptionPopup>() : nullptr) {
            options->Close();
        }
    };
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
