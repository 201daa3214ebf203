// The station result sequencer, headless: one take of an event card gain (deck of 60, 20 snacks, the card list
// open) applied to the run, its result shown, OK pressed and the list set up again; and the sequencer's idle
// frames, with the allocations the routine makes in them (counter "sequencer_allocs_per_frame": the frame with the
// sequencer against the frame without it, expected 0).

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSkill.h"
#include "game/cards/Hud_Battle.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/StationResults.h"
#include "net/NetworkManager.h"
#include "state/ClientGlobalData.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"

#include "support/CountedAllocations.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

struct World {
    World() {
        engine::Log::SetStderr(false);
        bench::LoadDesignTables({TableRegistry::Find<TableSkill>(), TableRegistry::Find<TableInstanceBuff>(),
                                 TableRegistry::Find<TableCharacterData>(),
                                 TableRegistry::Find<TableCharacterDeckList>()});
        RegisterUIFrameViews();
        RegisterHudBattleViews();
        RegisterStationViews();
        root = UIRoot::Create();
        keys = StationTemplateKeys();
        keys.insert(keys.end(), {"Hud_Battle", "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol"});
        bench::RegisterViewPools(keys);
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->GameId = 9;
        run->GameType = Define::GameType::Single;
        run->MaxHP = 80;
        run->CurHP = 50;
        bench::AddCards(*run, {"C1_STRIKE", "C1_GUARD", "C1_HEAL", "C1_RALLY"}, 60);
        bench::AddSnacks(*run, 20);
        ClientGlobalData::Instance()->UserInfo = std::make_shared<Qorvel::UserInfo>();
        ClientGlobalData::Instance()->InGameInfo = run;
        UIManager::Instance()->PushHud<Hud_Battle>()->Setup();
        list = UIManager::Instance()->PushPopup<EventCardListPopup>();
        list->Setup(EventCardPopupType::EventGainCard, {}, 3);
    }
    // The pools go with the engine whose objects they hold: a later world (the next repetition) makes its own.
    ~World() {
        for (const std::string& key : keys) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        bench::ReleaseHeldState();
    }
    engine::Engine eng;
    std::vector<std::string> keys;
    engine::SceneObject* root = nullptr;
    EventCardListPopup* list = nullptr;
};

void BM_OneTake(benchmark::State& state) {
    World world;
    Qorvel::LocalResponse::EventGainCard reply;
    reply.GainCardInfo.SkillId = "C1_GUARD";
    reply.eventParam = {2, "C1_STRIKE", "C1_HEAL", "C1_RALLY"};
    int next = 1000;
    for (auto _ : state) {
        reply.GainCardInfo.InstanceId = next++;
        auto message = std::make_shared<Qorvel::LocalResponse::EventGainCard>(reply);
        if (!ReceivePacketHandler::ShowQueuedResult(*message)) {
            state.SkipWithError("nothing shown");
            break;
        }
        if (EnchantCardResult* popup = UIManager::Instance()->FindPopup<EnchantCardResult>()) {
            popup->OnClickOk();
        }
        world.eng.RunFrame(1.0f / 60.0f);
        state.PauseTiming();
        ClientGlobalData::Instance()->InGameInfo->UserDeckList.resize(60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneTake)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_IdleSequencerFrame(benchmark::State& state) {
    World world;
    NetworkManager::SetResultRoutineSource(
        [](NetworkManager& manager) { return ReceivePacketHandler::InitResultPopup(manager); });
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        state.SkipWithError("no network manager");
        return;
    }
    // Warmed up, every allocation of an idle frame (the sequencer waiting on an empty queue, the request runner
    // on an empty queue, the bar's clock) counts.
    world.eng.RunFrames(120, 1.0f / 60.0f);
    const long long before = bench::Allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        world.eng.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    const long long allocations = bench::Allocations.load() - before;
    // The same frames without the sequencer: what the rest of the frame allocates.
    network->StopRoutine("InitResultPopup");
    world.eng.RunFrames(120, 1.0f / 60.0f);
    const long long baselineStart = bench::Allocations.load();
    world.eng.RunFrames(static_cast<int>(frames), 1.0f / 60.0f);
    const long long baseline = bench::Allocations.load() - baselineStart;
    state.counters["frame_allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["sequencer_allocs_per_frame"] =
        frames ? static_cast<double>(allocations - baseline) / static_cast<double>(frames) : 0;
    NetworkManager::SetResultRoutineSource({});
}
BENCHMARK(BM_IdleSequencerFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
