// The card pick list, headless, over a run deck of 60 cards: the list set up again in place after a pick (the
// texts of every card computed, the first fill of its recycling list in the same frame), and the list scrolling
// up and down a step a frame. Both report the mean, and P99 as a counter, in microseconds.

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
#include "data/tables/TableString.h"
#include "game/cards/Hud_Battle.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/StationResults.h"
#include "state/ClientGlobalData.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {


struct World {
    World() {
        engine::Log::SetStderr(false);
        bench::LoadDesignTables({TableRegistry::Find<TableSkill>(), TableRegistry::Find<TableInstanceBuff>(),
                                 TableRegistry::Find<TableCharacterData>(),
                                 TableRegistry::Find<TableCharacterDeckList>(), TableRegistry::Find<TableString>()});
        RegisterUIFrameViews();
        RegisterHudBattleViews();
        RegisterStationViews();
        root = UIRoot::Create();
        std::vector<std::string> keys = StationTemplateKeys();
        keys.insert(keys.end(), {"Hud_Battle", "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol",
                                 "Common_SkillCard", "Common_Card_Slot", "Common_OK_Popup"});
        bench::RegisterViewPools(keys);
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->GameId = 9;
        run->GameType = Define::GameType::Single;
        bench::AddCards(*run, {"C1_STRIKE", "C1_GUARD", "C1_HEAL", "C1_RALLY", "C1_DISCARD", "C1_GOLD"}, 60);
        ClientGlobalData::Instance()->UserInfo = std::make_shared<Qorvel::UserInfo>();
        ClientGlobalData::Instance()->InGameInfo = run;
        UIManager::Instance()->PushHud<Hud_Battle>()->Setup();
        list = UIManager::Instance()->PushPopup<EventCardListPopup>();
        list->Setup(EventCardPopupType::RestRemoveCard, run->UserDeckList, 1);
        eng.RunFrames(30, 1.0f / 60.0f);
    }
    ~World() { bench::ReleaseHeldState(); }
    engine::Engine eng;
    engine::SceneObject* root = nullptr;
    EventCardListPopup* list = nullptr;
};

using bench::ReportP99;

// Setup with the 60 cards as the sequencer does after a pick, and the frame that fills the visible slots.
void BM_ReopenInPlace(benchmark::State& state) {
    World world;
    if (!world.list) {
        state.SkipWithError("no card list");
        return;
    }
    const std::vector<Qorvel::Skill_UserInfo> deck = ClientGlobalData::Instance()->InGameInfo->UserDeckList;
    std::vector<double> micros;
    int count = 5;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.list->Setup(EventCardPopupType::RestRemoveCard, deck, count);
        world.eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        count = count == 5 ? 4 : 5;
    }
    ReportP99(state, micros);
}
BENCHMARK(BM_ReopenInPlace)->Unit(benchmark::kMicrosecond)->Iterations(300);

// One frame of the 60-card list scrolling a step.
void BM_ScrollFrame(benchmark::State& state) {
    World world;
    if (!world.list || !world.list->_scrollRect) {
        state.SkipWithError("no card list");
        return;
    }
    std::vector<double> micros;
    float scroll = 1;
    float direction = -0.01f;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scroll += direction;
        if (scroll <= 0 || scroll >= 1) {
            direction = -direction;
        }
        world.list->_scrollRect->SetVerticalNormalizedPosition(std::clamp(scroll, 0.0f, 1.0f));
        world.eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportP99(state, micros);
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
