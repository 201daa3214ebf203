// The rift step-up over the race result list, headless on the design tables and templates: the result popup with
// six lines under the step-up popup, which plays grade 1 with 1 point to grade 3 with 2 points (two full rows,
// their flashes and rises, then a partial row) and starts again once OK shows. 600 frames of 1/60 s, mean under
// 1 ms and P99 under 2 ms.

#include "app/GlobalPoolManager.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/TableRegistry.h"
#include "game/lobby/home/LobbyViews.h"
#include "game/multi/MultiModeResult.h"
#include "game/multi/MultiModeRoomEscapeStepUpResultPopup.h"
#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/Screen.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Builds the two stacked popups once, then lets the benchmark replay the step-up on the same
// objects. The constructor does not throw: it leaves a reason in error and may leave popup null,
// so error must be checked before Start is called. The engine is declared first and so destroyed
// last, after the destructor body and the other members are done with it.
struct StepUpWorld {
    engine::Engine eng;
    bench::DesignClient client{"race_result"};
    // Kept as a member because the destructor destroys the pools under these same keys.
    std::vector<std::string> keys{std::string(MultiModeResult::ResourceKey.key),
                                  std::string(MultiModeRoomEscapeStepUpResultPopup::ResourceKey.key),
                                  "Common_OK_Popup",
                                  "Common_System_Popup",
                                  "Common_Lock_Popup",
                                  "WaitingLockPacket"};
    MultiModeRoomEscapeStepUpResultPopup* popup = nullptr;
    std::string error;

    StepUpWorld() {
        // The result rows and rewards draw with the lobby's widgets.
        RegisterLobbyViews();
        RegisterMultiResultViews();
        UIRoot::Create();
        if (error = bench::PoolTemplates(keys); !error.empty()) {
            return;
        }
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->UserId = 1001;
        profile->NickName = "me";
        ClientGlobalData::Instance()->UserInfo = profile;
        MultiModeResult* result = UIManager::Instance()->PushPopup<MultiModeResult>();
        if (!result) {
            error = "no result popup";
            return;
        }
        Qorvel::LocalResponse::MultiplayResult reply;
        for (int rank = 1; rank <= 6; ++rank) {
            // Rank 4 takes the profile's own id, 1001, so one line belongs to the player; the
            // others get 2001 to 2006 without 2004. Scores fall from 900 at rank 1 to 400 at rank
            // 6.
            reply.Scores.push_back({.UserId = rank == 4 ? 1001 : 2000 + rank,
                                    .Rank = rank,
                                    .Nickname = "racer" + std::to_string(rank),
                                    .CharacterId = 1,
                                    .Score = 1000 - rank * 100});
        }
        result->Setup(reply);
        popup = UIManager::Instance()->PushPopup<MultiModeRoomEscapeStepUpResultPopup>();
        if (!popup) {
            error = "no step-up popup";
        }
    }
    // The starting grade and point are written before the change flag is raised and the target
    // ones after it. A replay needs that reset, because the previous call left the manager at
    // grade 3 with 2 points and there would be no climb left to show.
    void Start() {
        MultiPlayManager* race = MultiPlayManager::Instance();
        race->MultiplaySeasonId = 1;
        race->MultiplayRiftGrade = 1;
        race->MultiplayRiftPoint = 1;
        race->SetIsChangePoint(true);
        race->MultiplayRiftGrade = 3;
        race->MultiplayRiftPoint = 2;
        popup->StartRoutine(popup->Setup([] {}));
    }
    // Also runs after a constructor that gave up early. The popups are cleared from the UI before
    // the pools of their templates are destroyed.
    ~StepUpWorld() {
        UIManager::Instance()->Clear();
        for (const std::string& key : keys) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        MultiPlayManager::Instance()->SetIsChangePoint(false);
        bench::ReleaseHeldState();
    }
};

void BM_StepUpOverTheResultList(benchmark::State& state) {
    StepUpWorld world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    constexpr float step = 1.0f / 60.0f;
    // Ten untimed frames pass before the step-up starts, so they add nothing to the samples.
    world.eng.RunFrames(10, step);
    world.Start();
    std::vector<double> micros;
    int replays = 0;
    for (auto _ : state) {
        // Checked before the clock is read, so the cost of a restart stays out of this frame's
        // sample.
        if (world.popup->_goOkBtn->ActiveSelf()) {
            world.Start();
            ++replays;
        }
        const auto start = std::chrono::steady_clock::now();
        world.eng.RunFrame(step);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportP99(state, micros);
    // Counts restarts only; the first Start, before the loop, is not included.
    state.counters["replays"] = replays;
    state.counters["budget_mean_us"] = 1000;
    state.counters["budget_p99_us"] = 2000;
}
// The fixed count gives 600 samples, or 10 s of simulated time, instead of a number chosen by the
// framework.
BENCHMARK(BM_StepUpOverTheResultList)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
