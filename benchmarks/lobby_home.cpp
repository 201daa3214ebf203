// A frame of the lobby home with its HUD, headless, on the design tables: 14 rooms with their animators, the
// stamina regeneration timer, a gold count-up started every second and the daily ad's countdown. Reports the
// mean, and P99 as a counter, in microseconds.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/Table.h"
#include "game/lobby/home/LobbyViews.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kViews = {"Lobby_Root",          "Hud_Lobby",         "Common_OK_Popup",
                                         "Common_System_Popup", "Common_Lock_Popup", "WaitingLockPacket"};

void BM_LobbyHomeFrame(benchmark::State& state) {
    engine::Engine eng;
    bench::DesignClient client{"lobby_home"};
    RegisterLobbyViews();
    UIRoot::Create();
    if (const std::string error = bench::PoolTemplates(kViews); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    TimeManager::SetUTCStandard(TimeManager::ToUTCTime(std::string_view("2026-12-26 12:00:00")));

    ClientGlobalData* data = ClientGlobalData::Instance();
    auto profile = std::make_shared<Qorvel::UserInfo>();
    profile->NickName = "Bench";
    profile->CurrentCharacterId = 1;
    profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
    profile->Exp = 700;
    profile->Gold = 1000;
    profile->Stamina = 30; // below the full value: the regeneration timer runs
    profile->StaminaLastChargeTime = TimeManager::GetCurrentDateTime();
    for (const char* id : {"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"}) {
        profile->TutorialList.push_back({id});
    }
    data->UserInfo = profile;
    // Both daily ads watched: the countdown to the next day runs.
    data->RefreshAdList({{0, "AD_DAILY_01", 1}, {0, "AD_DAILY_02", 1}});
    MultiPlayManager::Instance()->MultiplaySeasonId = 1;
    MultiPlayManager::Instance()->ProvideSeasonEquipment = true;

    UIManager* ui = UIManager::Instance();
    Lobby_Root* home = ui->Push<Lobby_Root>();
    if (!home) {
        state.SkipWithError("no lobby home");
        return;
    }
    home->Setup(4, false);
    home->SetDailyAdObj();
    eng.RunFrames(90, 1.0f / 60.0f);
    ui->ClearPopup(); // the reads have no server here
    Hud_Lobby* hud = ui->FindHud<Hud_Lobby>();
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (frame % 60 == 0 && hud) {
            profile->Gold += 250;
            hud->UpdateCurrency();
        }
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    for (const std::string& key : kViews) {
        GlobalPoolManager::Get()->Destroy(key);
    }
    Table::SetTablePath({});
}
BENCHMARK(BM_LobbyHomeFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
