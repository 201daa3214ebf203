// The stage reward list after a won battle, headless: the list with its six rows over the battle page, the run's
// top bar, and a gained card flying into the bar's deck icon again and again (a new result every 70 frames).
// Reports the mean, and P99 as a counter, in microseconds.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableMedicalKitSetting.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSymbol.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/Ingame_Root.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/InstanceBuffItem_Hud.h"
#include "game/run/RewardListPopup.h"
#include "game/run/StageRewardHandlers.h"
#include "game/stations/EnchantCardResult.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/record/RecordJson.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using bench::LoadView;

// Each key is both the view LoadView reads and the name of its pool. A view pushed or spawned by
// the code below needs its key here.
const std::vector<std::string> kPools = {"Common_SkillCard",        "Common_Card_Slot",       "Battle_Root",
                                         "Hud_Battle",              "Hud_Battle_InstanceBuff_Item",
                                         "InstanceBuff_Symbol",     "Battle_StageClear_Popup",
                                         "Card_ReinforceResult_Popup"};

// Set-up, loop and teardown all sit in this one function. The order matters: settings, tables and
// the two global records come first, then the view registrations and pools, and only then the
// pages that build on them.
void BM_StageRewardFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    // The process id keeps runs at the same time apart. Only the settings database goes here; the
    // tables are read straight from the design folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("qorvel_bench_rewards_{}", ::getpid());
    std::filesystem::create_directories(folder);
    engine::Settings::OpenCurrent(folder / "settings.db");
    Table::SetTablePath(std::string(QORVEL_SOURCE_DIR) + "/design/ExcelJson");
    Table::SetLanguageSource([] { return Define::LangType::KR; });
    // Only these six tables are loaded, so a view that comes to need another table needs it added
    // to this list.
    for (const TableClass* entry :
         {TableRegistry::Find<TableSkill>(), TableRegistry::Find<TableSymbol>(), TableRegistry::Find<TableInstanceBuff>(),
          TableRegistry::Find<TableMedicalKitSetting>(), TableRegistry::Find<TableCharacterData>(),
          TableRegistry::Find<TableCharacterDeckList>()}) {
        Table::Load(*entry);
    }
    auto profile = std::make_shared<Qorvel::UserInfo>();
    profile->TutorialList.push_back({"22"});
    profile->TutorialList.push_back({"2"});
    auto run = std::make_shared<Qorvel::InGameInfo>();
    run->GameType = Define::GameType::Single;
    run->Character.Id = 1;
    run->Character.Level = 1;
    run->MaxHP = 80;
    run->CurHP = 50;
    // Twelve cards with instance ids 1 to 12, alternating from C1_GUARD at i = 0 to C1_STRIKE at i
    // = 1, six of each.
    for (int i = 0; i < 12; ++i) {
        Qorvel::Skill_UserInfo card;
        card.InstanceId = i + 1;
        card.SkillId = i % 2 ? "C1_STRIKE" : "C1_GUARD";
        run->UserDeckList.push_back(card);
    }
    // Five slots, of which only the first is filled.
    run->EquipmentCardGet = {"EQ_W5_CARD", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    // Both records are shared pointers held here and by the global data, and they are in place
    // before any page is pushed.
    ClientGlobalData::Instance()->UserInfo = profile;
    ClientGlobalData::Instance()->InGameInfo = run;

    RegisterUIFrameViews();
    RegisterHudBattleViews();
    RegisterStageRewardViews();
    RegisterBattleViews();
    UIRoot::Create();
    for (const std::string& key : kPools) {
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, LoadView(key), 1);
    }
    UIManager* ui = UIManager::Instance();
    // The battle page goes in first, then the bar, then the reward list as a popup, which gives
    // the stack described at the top. Only the bar and the list are checked, as only they are used
    // later.
    ui->Push<Ingame_Root>();
    Hud_Battle* bar = ui->PushHud<Hud_Battle>();
    RewardListPopup* list = ui->PushPopup<RewardListPopup>();
    if (!bar || !list) {
        state.SkipWithError("no bar or reward list");
        return;
    }
    bar->Setup(true);
    Qorvel::LocalResponse::ClearStageIngame message;
    // The reward message is read from JSON, with six keys from 0 to 5. Key 3 carries three card
    // ids, the others one value each.
    auto read = engine::ReadJson(
        R"({"RewardList":{"0":[10],"1":["snack_heal_1"],"2":[0],"3":["C1_STRIKE","C1_GUARD","C1_HEAL"],"4":[0],"5":[2]}})",
        message);
    if (!read) {
        state.SkipWithError("bad clear message");
        return;
    }
    list->Setup(message);
    // May be null if the skill is not found. The loop then opens no result, and flight_frames
    // shows that no card flew.
    const Qorvel::SkillData* gained = util::GetSkill("C1_HEAL");
    // Half a simulated second passes before the first sample, so the opening of the bar and the
    // list is not measured.
    eng.RunFrames(30, 1.0f / 60.0f);
    std::vector<double> micros;
    int frame = 0;
    int flightFrames = 0;
    for (auto _ : state) {
        // The clock starts before the popup work, so opening and confirming a result are part of
        // their frames' samples, unlike a measurement of RunFrame alone.
        const auto start = std::chrono::steady_clock::now();
        // One cycle is 70 frames: the result opens on frame 0 and is confirmed on frame 2, which
        // leaves 68 frames for the flight before the next one. In 2000 frames this happens 29
        // times, the last at frame 1960.
        if (frame % 70 == 0 && gained) {
            if (auto* result = ui->PushPopup<EnchantCardResult>()) {
                result->Setup(Define::CardResultEnum::Gain, *gained, [] {});
            }
        } else if (frame % 70 == 2) {
            // The popup is looked up again instead of keeping the pointer from two frames earlier,
            // so one that has closed by itself is simply skipped.
            if (auto* result = ui->FindPopup<EnchantCardResult>()) {
                result->OnClickOk();
            }
        }
        // Called on every frame, so its cost is in every sample.
        list->CloseAllToolTip();
        // Checked before RunFrame, so it sees the state the previous frame left plus this frame's
        // click.
        if (auto* result = ui->FindPopup<EnchantCardResult>(); result && result->FlyingCard()) {
            ++flightFrames;
        }
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // With 2000 samples the index is 1980, which leaves 19 slower frames above it.
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    // What the frames held: the rows shown and the frames with a card in flight.
    state.counters["rows"] = static_cast<double>(list->Rows().size());
    // A check on the measurement itself: at zero, the times would describe a still list without
    // any flight.
    state.counters["flight_frames"] = flightFrames;
    // The global data outlives this function, so its references are dropped here. The local
    // pointers keep both records alive until the return.
    ClientGlobalData::Instance()->UserInfo.reset();
    ClientGlobalData::Instance()->InGameInfo.reset();
    // Closed before the folder that holds its database is removed. The error_code makes a failed
    // removal harmless to the results.
    engine::Settings::CloseCurrent();
    Table::SetTablePath({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_StageRewardFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
