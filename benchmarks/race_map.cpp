// The race map in play with four players: three recorded opponents of 20 entries each, whose stage changes fall
// one per second, and the race clock on the top bar handing each due change to the map (a queued marker refresh
// with its hand-over, the tiles re-ranked). Headless on the design tables, templates and the tiles' character
// views: 60 s of 1/60 s frames, mean under 1 ms, P99 under 2 ms, the frame that hands a change over and the one
// its refresh starts in each at most 0.3 ms. A tile whose player and skin stayed must keep the views it loaded.

#include "app/GlobalPoolManager.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiModeCRT.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/RunHandlers.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"

#include "support/GameWorld.h"
#include "support/RaceWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Opponents = 3;
constexpr int Entries = 20;
constexpr int Stages = 20;
constexpr int Elapsed = 100;
constexpr int Frames = 3600;
// Frames allowed for the tiles' character views to arrive before the race is timed.
constexpr int LoadFrames = 30;

const char* const OpponentSkins[Opponents] = {"스킨_1_02", "스킨_2_01", "스킨_2_02"};

struct RaceMapWorld {
    engine::Engine eng;
    bench::DesignClient client{"race_map"};
    engine::AssetCatalog catalog;
    std::vector<std::string> keys{"MultiMode_Chapter",   "Hud_Battle",          "Hud_Battle_InstanceBuff_Item",
                                  "InstanceBuff_Symbol", "Common_CRT",          "MultiMode_Timeover",
                                  "Common_OK_Popup",     "Common_System_Popup", "Common_Lock_Popup",
                                  "WaitingLockPacket"};
    Hud_Battle* bar = nullptr;
    MultiModeChapter* map = nullptr;
    std::string error;

    RaceMapWorld() {
        catalog.SetAssetRoot(std::string(QORVEL_SOURCE_DIR) + "/assets");
        RegisterRunViews();
        RegisterHudBattleViews();
        UIRoot::Create();
        if (error = bench::PoolTemplates(keys); !error.empty()) {
            return;
        }
        const std::shared_ptr<Qorvel::MultiplayGameInfo> game = bench::StartRace(Stages, Elapsed);
        for (int i = 0; i < Opponents; ++i) {
            Qorvel::MultiplayUser racer = bench::Racer(fmt::format("racer{}", i), OpponentSkins[i], 5000);
            // Opponent i ends stage k + 1 at second Elapsed + 3k + i + 0.5: one change in each second. The
            // timetable leaves out the ends of stage 1, so three of the 60 seconds hand nothing over.
            for (int k = 0; k < Entries; ++k) {
                racer.PlayHistories.push_back({.ElapsedTime = Elapsed + 3.0 * k + i + 0.5,
                                               .Stage = k + 1,
                                               .StateType = Define::HistoryStateType::StageClear});
            }
            game->Players.push_back(std::move(racer));
        }

        UIManager* ui = UIManager::Instance();
        bar = ui->PushHud<Hud_Battle>();
        map = ui->Push<MultiModeChapter>();
        if (!bar || !map) {
            error = "no race map or top bar";
            return;
        }
        map->Setup(false);
        bar->SetMultiModeRemainTime(TimeManager::ToUTCTime(game->InGameInfo->StartTime),
                                    TimeManager::ToUTCTime(game->InGameInfo->EndTime));
    }
    ~RaceMapWorld() { bench::EndRace(keys); }
};

// What a tile shows at one moment: whose it is and the character views loaded under its play and battle parents.
struct TileViews {
    MultiModeCRT* tile = nullptr;
    std::string nickname;
    std::string skin;
    std::vector<engine::Ref<engine::SceneObject>> views;
};

void AddChildren(engine::SceneObject* parent, std::vector<engine::Ref<engine::SceneObject>>& views) {
    for (int i = 0; parent && i < parent->ChildCount(); ++i) {
        views.emplace_back(parent->Child(i));
    }
}

std::vector<TileViews> ShownTiles(const MultiModeChapter& map) {
    std::vector<TileViews> shown;
    for (MultiModeCRT* tile : map._multiModeCRT) {
        if (!tile || !tile->IsOn()) {
            continue;
        }
        TileViews entry{tile, tile->User().Nickname.value_or(""), tile->User().CharacterSkinId.value_or(""), {}};
        AddChildren(tile->_goPlayThumbnail, entry.views);
        AddChildren(tile->_goBattleThumbnail, entry.views);
        shown.push_back(std::move(entry));
    }
    return shown;
}

// Every shown tile holds both its character views.
bool ViewsLoaded(const MultiModeChapter& map) {
    const std::vector<TileViews> shown = ShownTiles(map);
    return !shown.empty() && std::all_of(shown.begin(), shown.end(), [](const TileViews& t) {
        return t.tile->_goPlayThumbnail && t.tile->_goBattleThumbnail && t.tile->_goPlayThumbnail->ChildCount() > 0 &&
               t.tile->_goBattleThumbnail->ChildCount() > 0;
    });
}

// Empty when every tile of `before` whose player and skin are unchanged still holds the very views it held, else
// who those tiles that dropped one belong to.
std::string LostViews(const std::vector<TileViews>& before) {
    std::string lost;
    for (const TileViews& was : before) {
        if (was.tile->User().Nickname.value_or("") != was.nickname ||
            was.tile->User().CharacterSkinId.value_or("") != was.skin) {
            continue;
        }
        const bool kept = std::all_of(was.views.begin(), was.views.end(), [&was](const auto& view) {
            const engine::SceneObject* held = view.Get();
            return held && held->ActiveSelf() &&
                   (held->Parent() == was.tile->_goPlayThumbnail || held->Parent() == was.tile->_goBattleThumbnail);
        });
        if (!kept) {
            lost += fmt::format("{}{}", lost.empty() ? "" : ", ", was.nickname.empty() ? "the player" : was.nickname);
        }
    }
    return lost.empty() ? lost : "tiles whose player and skin did not change dropped their loaded views: " + lost;
}

void BM_RaceMapFrame(benchmark::State& state) {
    RaceMapWorld world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    constexpr float step = 1.0f / 60.0f;
    for (int i = 0; i < LoadFrames && !ViewsLoaded(*world.map); ++i) {
        world.eng.RunFrame(step);
    }
    if (!ViewsLoaded(*world.map)) {
        state.SkipWithError("the tiles' character views did not load");
        return;
    }
    const std::size_t entries = world.bar->_rankInfo.size();
    std::vector<double> micros;
    micros.reserve(Frames);
    double handOverMax = 0;
    double startMax = 0;
    int handOvers = 0;
    std::string lost;
    for (auto _ : state) {
        const std::vector<TileViews> before = ShownTiles(*world.map);
        const std::size_t due = world.bar->_rankInfo.size();
        const std::size_t queued = world.map->QueuedRefreshes();
        const auto start = std::chrono::steady_clock::now();
        world.eng.RunFrame(step);
        const double elapsed =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed / 1e6);
        micros.push_back(elapsed);
        if (world.bar->_rankInfo.size() < due) {
            ++handOvers;
            handOverMax = std::max(handOverMax, elapsed);
        }
        if (lost.empty()) {
            if (std::string dropped = LostViews(before); !dropped.empty()) {
                lost = fmt::format("{} (frame {}, hand-over {})", dropped, micros.size(), handOvers);
            }
        }
        if (world.map->QueuedRefreshes() < queued) {
            startMax = std::max(startMax, elapsed);
        }
    }
    if (handOvers == 0) {
        state.SkipWithError("no stage change was handed to the map");
        return;
    }
    if (!lost.empty()) {
        state.SkipWithError(lost.c_str());
        return;
    }
    bench::ReportP99(state, micros);
    state.counters["refresh_frame_us"] = handOverMax;
    state.counters["refresh_start_us"] = startMax;
    state.counters["refreshes"] = handOvers;
    state.counters["entries_used"] = static_cast<double>(entries - world.bar->_rankInfo.size());
    state.counters["budget_mean_us"] = 1000;
    state.counters["budget_p99_us"] = 2000;
    state.counters["budget_refresh_us"] = 300;
}
BENCHMARK(BM_RaceMapFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(Frames);

} // namespace
