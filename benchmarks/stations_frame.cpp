// A station frame, headless: the rest place of chapter 301 with its card shop open over it (one slot sold out) and
// the run's top bar up with its clock ticking, on the design tables; 2,000 frames of 1/60 s. Reports the mean, and
// P99 as a counter, in microseconds.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableString.h"
#include "data/tables/TableSymbol.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/RunHandlers.h"
#include "game/stations/CardShopPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationResults.h"
#include "state/ClientGlobalData.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using bench::ReportP99;

// Building a World brings up the whole scene, and destroying it releases the shared state. The
// constructor body runs in dependency order: tables, text and frame sources, view registration, UI
// root, view pools, player and run data, then the pages. The engine is a member, so it already
// exists when that body starts.
struct World {
    World() {
        engine::Log::SetStderr(false);
        bench::LoadDesignTables({TableRegistry::Find<TableSkill>(), TableRegistry::Find<TableInstanceBuff>(),
                                 TableRegistry::Find<TableCharacterData>(),
                                 TableRegistry::Find<TableCharacterDeckList>(), TableRegistry::Find<TableString>(),
                                 TableRegistry::Find<TableSymbol>(), TableRegistry::Find<TableChapterCommon>(),
                                 TableRegistry::Find<TableAd>()});
        BindStringSource();
        BindAppFrameSources();
        RegisterUIFrameViews();
        RegisterHudBattleViews();
        RegisterRunViews();
        root = UIRoot::Create();
        std::vector<std::string> keys = StationTemplateKeys();
        keys.insert(keys.end(), {"Chapter_RestingPlace", "Chapter_RestingPlace_Shop_Popup", "Hud_Battle",
                                 "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol", "Common_SkillCard",
                                 "Common_Card_Slot", "Common_OK_Popup"});
        bench::RegisterViewPools(keys);

        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->TutorialList.push_back({"18"}); // the rest place's tutorial seen
        profile->CurrentCharacterId = 1;
        // The list is optional, so emplace(1) creates it holding one default character, which
        // makes front() valid on the next line. That character's Id is set to 1 to match
        // CurrentCharacterId.
        profile->CharacterList.emplace(1);
        profile->CharacterList->front().Id = 1;
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->GameId = 9;
        run->GameType = Define::GameType::Single;
        run->MaxHP = 100;
        run->CurHP = 60;
        run->IngameBadge = 500;
        // The chapter info is optional too and has to be created before its Id can be written.
        run->ChapterInfo.emplace();
        run->ChapterInfo->Id = 301;
        run->ChapterOptionInfo = {{Qorvel::ChapterOptionInfoType::RestAreaHeal, 30},
                                  {Qorvel::ChapterOptionInfoType::RestAreaShopRefreshCount, 2},
                                  {Qorvel::ChapterOptionInfoType::RestAreaShopRefreshBadge, 50}};
        bench::AddCards(*run, {"C1_STRIKE", "C1_GUARD", "C1_HEAL", "C1_RALLY", "C1_DISCARD", "C1_GOLD"}, 20);
        bench::AddSnacks(*run, 4);
        // The shared profile and run are in place before any page is pushed; the top bar's Setup()
        // is handed no run of its own.
        ClientGlobalData::Instance()->UserInfo = profile;
        ClientGlobalData::Instance()->InGameInfo = run;

        UIManager* ui = UIManager::Instance();
        if (Hud_Battle* bar = ui->PushHud<Hud_Battle>()) {
            bar->Setup();
        }
        Qorvel::UserStage stage;
        stage.Id = 6;
        stage.Type = Qorvel::StageType::Shelter;
        // A failed push leaves the pointer null and skips that page's setup. The constructor
        // reports nothing itself; the benchmark checks both pointers before measuring.
        rest = ui->Push<RestPopup>();
        if (rest) {
            rest->Setup(stage, run->UserDeckList);
        }
        shop = ui->PushPopup<CardShopPopup>();
        if (shop) {
            shop->Setup({{1, "C1_STRIKE", 30, 0, 0, 0}, {2, "", 40, 0, 0, 0}, {3, "C1_GUARD", 50, 0, 0, 0}});
        }
        // One simulated second (60 steps of 1/60 s) runs here, so the first frames after opening
        // stay out of the measurement.
        eng.RunFrames(60, 1.0f / 60.0f);
    }
    // A destructor body runs before the members are destroyed, so the held state is released while
    // the engine is still alive.
    ~World() { bench::ReleaseHeldState(); }
    engine::Engine eng;
    engine::SceneObject* root = nullptr;
    RestPopup* rest = nullptr;
    CardShopPopup* shop = nullptr;
};

void BM_StationFrame(benchmark::State& state) {
    World world;
    // The checks short-circuit from left to right, so Slot(0) is only asked of a shop that exists.
    if (!world.rest || !world.shop || !world.shop->Slot(0)) {
        state.SkipWithError("the rest place or its shop did not open");
        return;
    }
    std::vector<double> micros;
    // Room for all 2000 samples, the fixed iteration count below, so push_back never reallocates
    // inside the timed loop.
    micros.reserve(2000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.eng.RunFrame(1.0f / 60.0f);
        // The end time is read while the argument is evaluated, before the sample is stored, so a
        // sample covers RunFrame and not the bookkeeping. The library's own mean covers the whole
        // loop body.
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportP99(state, micros);
}
// The count is fixed instead of chosen by the library, so P99 always comes from 2000 samples,
// about 33 simulated seconds. Change it together with the reserve above.
BENCHMARK(BM_StationFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
