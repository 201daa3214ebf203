// The end of a run, headless, on the design tables: the chapter clear result presenting 10 score lines and 12
// reward icons with the character model, then a 30-icon reward popup revealing, 2,000 frames of 1/60 s (mean, and
// P99 as a counter, in microseconds); and a second 30-icon Setup of the reused reward popup once the first reveal
// has ended, which must create no object (the objects made are reported as a counter).

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/Table.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/run/RunResultPopups.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"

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

const std::vector<const char*> kViews = {"Battle_LastClearReward_Popup", "Common_ChapterClear_Element", "Icon_Items",
                                         "Common_RewardCompleted_Popup", "ItemSlot"};

// The design tables loaded, a player on the first character's first skin, and a run of chapter 101.
class EndWorld {
public:
    explicit EndWorld(engine::Engine& eng) {
        namespace fs = std::filesystem;
        _folder = fs::temp_directory_path() / fmt::format("qorvel_bench_run_endings_{}", ::getpid());
        fs::create_directories(_folder);
        engine::Settings::OpenCurrent(_folder / "settings.db");
        _catalog.SetAssetRoot(fs::path(QORVEL_SOURCE_DIR) / "assets");
        _catalog.SetCacheFolder(_folder / "cache");
        Table::SetTablePath(fs::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson");
        engine::RoutineHandle load = eng.StartRoutine(Table::LoadAll());
        for (int i = 0; i < 10000 && load.IsRunning(); ++i) {
            eng.RunFrame(1.0f / 60.0f);
        }
        StringHelper::SetSource(
            {[] { return true; }, [](std::string_view key) -> std::optional<std::string_view> { return key; }});
        auto profile = std::make_shared<Qorvel::UserInfo>();
        Qorvel::UserCharacter character;
        character.Id = 1;
        character.Level = 1;
        character.CurrentSkinId = "스킨_1_01";
        profile->CharacterList.emplace({character});
        profile->CurrentCharacterId = 1;
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->GameType = Define::GameType::Single;
        run->ChapterInfo.emplace();
        run->ChapterInfo->Id = 101;
        ClientGlobalData::Instance()->UserInfo = profile;
        ClientGlobalData::Instance()->InGameInfo = run;
        RegisterUIFrameViews();
        RegisterMessageBoxViews();
        RegisterRunResultViews();
        UIRoot::Create();
        for (const char* key : kViews) {
            auto loaded =
                engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
            if (loaded) {
                GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
            }
        }
    }
    ~EndWorld() {
        for (const char* key : kViews) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        ClientGlobalData::Instance()->UserInfo.reset();
        ClientGlobalData::Instance()->InGameInfo.reset();
        StringHelper::SetSource({});
        Table::SetTablePath({});
        engine::Settings::CloseCurrent();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

private:
    std::filesystem::path _folder;
    engine::AssetCatalog _catalog;
};

Qorvel::ItemForm Stack(Define::ITEM_TYPE type, std::string id, std::int64_t value) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = value;
    return form;
}

// 30 stacks that do not merge: equipment pieces, gold, cash and stamina.
Qorvel::ItemResult ThirtyIcons() {
    Qorvel::ItemResult result;
    for (int i = 0; i < 27; ++i) {
        result.RewardList.push_back(Stack(Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_0", 1));
    }
    result.RewardList.push_back(Stack(Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100));
    result.RewardList.push_back(Stack(Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 10));
    result.RewardList.push_back(Stack(Define::ITEM_TYPE::ITEM_TYPE_STAMINA, "0", 5));
    return result;
}

Qorvel::LocalResponse::ClearChapter ClearReply() {
    Qorvel::LocalResponse::ClearChapter reply;
    reply.ScoreInfo = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    reply.ScoreInfo[10] = 0; // ten lines
    reply.isHighScore = true;
    Qorvel::ItemResult reward;
    for (int i = 0; i < 10; ++i) {
        reward.RewardList.push_back(Stack(Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_0", 1));
    }
    reward.RewardList.push_back(Stack(Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 1500));
    reward.RewardList.push_back(Stack(Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 30));
    reply.Reward = reward;
    return reply;
}

void Report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

int CountObjects(engine::SceneObject* node) {
    int count = 1;
    for (int i = 0; i < node->ChildCount(); ++i) {
        count += CountObjects(node->Child(i));
    }
    return count;
}

void BM_ClearResultThenRewardPopup(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    EndWorld world(eng);
    UIManager* ui = UIManager::Instance();
    DungeonClearPopup* clear = ui ? ui->PushPopup<DungeonClearPopup>() : nullptr;
    if (!clear) {
        state.SkipWithError("no clear result");
        return;
    }
    clear->Setup(ClearReply());
    std::vector<double> micros;
    int frame = 0;
    CommonRewardPopup* reward = nullptr;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The presentation ends within 8 s; then the 30-icon reward popup reveals, and again every 5 s.
        if (frame >= 600 && (frame - 600) % 300 == 0) {
            if (!reward) {
                reward = ui->PushPopup<CommonRewardPopup>();
            }
            if (reward) {
                reward->Setup(ThirtyIcons());
            }
        }
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    Report(state, micros);
    state.counters["score_lines"] = clear->_scoreTextView->ChildCount();
    state.counters["clear_icons"] = clear->_rewardView->ChildCount();
    state.counters["model"] = clear->CharacterModel() != nullptr ? 1 : 0;
}
BENCHMARK(BM_ClearResultThenRewardPopup)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A second Setup of 30 icons on the reused popup after the first reveal ended: its time, and the objects it
// made (must be 0).
void BM_RewardPopupSecondSetup(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    EndWorld world(eng);
    UIManager* ui = UIManager::Instance();
    CommonRewardPopup* reward = ui ? ui->PushPopup<CommonRewardPopup>() : nullptr;
    if (!reward) {
        state.SkipWithError("no reward popup");
        return;
    }
    reward->Setup(ThirtyIcons());
    eng.RunFrames(240, 1.0f / 60.0f);
    const int before = CountObjects(reward->Owner());
    int made = 0;
    for (auto _ : state) {
        reward->Setup(ThirtyIcons());
        state.PauseTiming();
        made = std::max(made, CountObjects(reward->Owner()) - before);
        // The reveal ends before the next use (0.2 s, then 30 waits of 0.07 s, each ending on a frame), as between
        // two rewards; an icon still hidden would not be reused.
        eng.RunFrames(200, 1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["objects_made"] = made;
}
BENCHMARK(BM_RewardPopupSecondSetup)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
