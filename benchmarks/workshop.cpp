// The workshop page over a long inventory (1,000 pieces, 300 items), on the design tables, with a reinforce target:
// a grid click that adds or removes a material (SelectEquipmentProcess with its select-mark refresh and tab set-up;
// counter: click_mean_ms), a workshop tab switch there and back (counter: tab_mean_ms), and frames while both bars
// sweep against idle frames (counters: sweep_frame_ms, idle_frame_ms, sweep_extra_ms).

#include "app/UIRoot.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableContentsUnlockLevel.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"
#include "data/tables/TableInventoryOptions.h"
#include "data/tables/TableTranscendenceLevelSetting.h"
#include "data/tables/TableUpgradeMaterialInfo.h"
#include "data/tables/TableUserLevel.h"
#include "game/equipment/WorkShopReinforce.h"
#include "game/equipment/WorkShopResultPopups.h"
#include "game/equipment/WorkShopRoot.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/widgets/Toggle.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPieces = 1000;
constexpr int kItems = 300;

// kinds must hold at least one row, because the row index is taken modulo the row count; the Page
// constructor checks this before it calls.
std::shared_ptr<Qorvel::UserInfo> Player(const TableEquipment& kinds) {
    auto player = std::make_shared<Qorvel::UserInfo>();
    player->CurrentCharacterId = 1;
    player->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
    player->Gold = 1000000;
    player->Exp = 1000000;
    const auto& rows = kinds.GetRows();
    for (int i = 0; i < kPieces; ++i) {
        Qorvel::UserEquipment piece;
        piece.Seq = i + 1;
        // Cycles through the table: with 30 rows, pieces 0, 30 and 60 would share an EquipmentId,
        // while each keeps its own Seq.
        piece.EquipmentId = rows[static_cast<std::size_t>(i) % rows.size()].Id;
        // Every third piece has no experience and the others get 1 to 89: i = 7 gives 91 % 90 = 1.
        // The product is a multiple of 90 only when i is, and the first case already takes those,
        // so zero occurs just at multiples of three.
        piece.ReinforceExp = i % 3 == 0 ? 0 : i * 13 % 90;
        player->UserEquipmentList.push_back(piece);
    }
    // The target: a grade-2 weapon, whose group has room for many materials.
    player->UserEquipmentList[8].EquipmentId = "EQ_W_2";
    // Index 8 would otherwise hold 8 * 13 % 90 = 14. The sweep benchmark copies this piece as its
    // starting state, so it begins at zero.
    player->UserEquipmentList[8].ReinforceExp = 0;
    for (int i = 0; i < kItems; ++i) {
        Qorvel::UserItem item;
        // Piece numbers end at 1000, so no item shares a Seq with a piece.
        item.Seq = 100000 + i;
        const bool gem = i % 2 == 0;
        item.ItemType = gem ? Define::ITEM_TYPE::ITEM_TYPE_GEM : Define::ITEM_TYPE::ITEM_TYPE_TOKEN;
        // i is even for a gem, so i % 4 is 0 or 2 and only GEM_1 and GEM_3 occur.
        item.ItemId = gem ? "GEM_" + std::to_string(i % 4 + 1) : "TOKEN_CRAFT";
        item.Count = 1 + i % 5;
        // Non-zero only when i is a multiple of 10: 30 gems get 1, 11, 21 and so on up to 291,
        // each equal to the Seq of the piece at index i.
        item.EquipmentIndex = gem && i % 5 == 0 ? i + 1 : 0;
        player->UserItemList.push_back(item);
    }
    // These are the Seq values of the first four pieces, which is why material choices below
    // require Seq > 4.
    player->UserEquipmentSlotList = {1, 2, 3, 4, 0};
    return player;
}

// Set-up shared by the three benchmarks. page stays null when the tables or the view cannot be
// had, so each benchmark tests it before use. Declare the Engine before a Page: locals are
// destroyed in reverse order, so the destructor here still runs while the engine exists.
class Page {
public:
    Page() {
        engine::Log::SetStderr(false);
        RegisterWorkShopRootViews();
        RegisterWorkShopTabViews();
        bench::LoadDesignTables(
            {TableRegistry::Find<TableCommonItemInfo>(), TableRegistry::Find<TableEquipment>(),
             TableRegistry::Find<TableEquipmentGem>(), TableRegistry::Find<TableEquipmentReinforceLvSet>(),
             TableRegistry::Find<TableTranscendenceLevelSetting>(),
             TableRegistry::Find<TableEquipmentSetLimitLevelSetting>(), TableRegistry::Find<TableInventoryOptions>(),
             TableRegistry::Find<TableUpgradeMaterialInfo>(), TableRegistry::Find<TableContentsUnlockLevel>(),
             TableRegistry::Find<TableUserLevel>()});
        const auto* kinds = Table::Get<TableEquipment>();
        // Player would take a remainder by zero on an empty table, so the constructor stops here
        // with page still null.
        if (!kinds || kinds->GetRows().empty()) {
            return;
        }
        // Has to come after the tables are loaded, since Player reads their rows, and before the
        // selection below, which reads the player back.
        ClientGlobalData::Instance()->UserInfo = Player(*kinds);
        engine::SceneObject* root = UIRoot::Create();
        if (auto view = bench::LoadView("Workshop_Root")) {
            if (engine::SceneObject* node = view->Instantiate(root)) {
                page = node->GetComponent<WorkShopRoot>();
            }
        }
        if (page) {
            page->Setup(false, WorkShopRoot::LeftTabState::Reinforce);
            // Selects the piece Player prepared as the target, before the list and the centre
            // contents are set up, so both run with a selection in place.
            page->_selectEquipment = ClientGlobalData::Instance()->UserInfo->UserEquipmentList[8];
            page->SetListItem();
            page->CenterContentsSetup();
        }
    }
    ~Page() { bench::ReleaseHeldState(); }

    // An unequipped level-1 piece of the grid to click.
    const Qorvel::UserEquipment* Material() const {
        // page must not be null here. The result points into the page's list, so it is good only
        // as long as that element is.
        for (const Qorvel::UserEquipment& piece : page->ListEquipment()) {
            if (piece.Seq > 4 && piece.ReinforceExp == 0) {
                return &piece;
            }
        }
        return nullptr;
    }

    WorkShopRoot* page = nullptr;
};

void BM_WorkshopGridClick(benchmark::State& state) {
    engine::Engine eng;
    Page world;
    const Qorvel::UserEquipment* found = world.page ? world.Material() : nullptr;
    if (!found) {
        state.SkipWithError("no design tables or page template");
        return;
    }
    // Copied so that the clicks do not depend on the list element staying in place.
    const Qorvel::UserEquipment material = *found;
    // Five untimed frames first, so that work done in the page's first frames stays out of the
    // mean.
    eng.RunFrames(5, 1.0f / 60.0f);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The same piece is clicked every time, so the mean covers adding as well as removing it.
        world.page->SelectEquipmentProcess(material);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(world.page->_materialEquipmentInfo.data());
    }
    state.counters["click_mean_ms"] = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_WorkshopGridClick)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_WorkshopTabSwitch(benchmark::State& state) {
    engine::Engine eng;
    Page world;
    WorkShopRoot* page = world.page;
    // The loop indexes toggles 0 and 4, so a page with another number of tabs is skipped.
    if (!page || page->LeftToggles().size() != 5) {
        state.SkipWithError("no design tables or page template");
        return;
    }
    eng.RunFrames(5, 1.0f / 60.0f);
    double totalMs = 0;
    long long switches = 0;
    for (auto _ : state) {
        // Ending on tab 0 gives each later iteration the same starting tab. No frame runs in the
        // loop, so only work done inside SetIsOn is timed.
        for (int tab : {4, 0}) {
            const auto start = std::chrono::steady_clock::now();
            page->LeftToggles()[static_cast<std::size_t>(tab)]->SetIsOn(true);
            totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++switches;
        }
    }
    // The mean is per switch, whereas the framework's own time covers the pair: 50 iterations make
    // 100 switches.
    state.counters["tab_mean_ms"] = switches ? totalMs / static_cast<double>(switches) : 0;
}
BENCHMARK(BM_WorkshopTabSwitch)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_WorkshopSweepFrame(benchmark::State& state) {
    engine::Engine eng;
    Page world;
    WorkShopRoot* page = world.page;
    if (!page || !page->_reinforce) {
        state.SkipWithError("no design tables or page template");
        return;
    }
    WorkShopReinforce* tab = page->_reinforce;
    Qorvel::UserEquipment before = *page->_selectEquipment;
    Qorvel::UserEquipment after = before;
    after.ReinforceExp = 130; // three levels up
    std::vector<Qorvel::UserEquipment> materials;
    int gain = 0;
    for (const Qorvel::UserEquipment& piece : page->ListEquipment()) {
        // Tested before a piece is added, so the last one may overshoot: at 20 experience each,
        // seven pieces would be taken for 140.
        if (materials.size() == 10 || gain >= 130) {
            break;
        }
        if (piece.Seq > 4) {
            materials.push_back(piece);
            gain += WorkShopReinforce::MaterialExp(piece);
        }
    }
    eng.RunFrames(5, 1.0f / 60.0f);
    double sweepMs = 0;
    double idleMs = 0;
    long long sweeps = 0;
    long long idles = 0;
    for (auto _ : state) {
        // Both bars at once: the reply's sweep of the current bar, then a preview some levels up on the after bar.
        tab->ResultReinforce(before, after, nullptr);
        // Written after ResultReinforce and before Setup, so every iteration hands Setup the same
        // values, whatever the last one left.
        tab->_beforeSetLv = 1;
        tab->_beforeEquipmentMaterialCount = 1;
        page->_materialEquipmentInfo = materials;
        tab->Setup();
        // 18 steps of 1/60 s advance the engine by 0.3 s, while the clock measures what each frame
        // really costs.
        for (int frame = 0; frame < 18; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            eng.RunFrame(1.0f / 60.0f);
            sweepMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++sweeps;
        }
        // Counts as idle only if both sweeps end within the 18 frames above; a longer sweep would
        // raise the idle mean and shrink the difference.
        for (int frame = 0; frame < 18; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            eng.RunFrame(1.0f / 60.0f);
            idleMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++idles;
        }
    }
    const double sweep = sweeps ? sweepMs / static_cast<double>(sweeps) : 0;
    const double idle = idles ? idleMs / static_cast<double>(idles) : 0;
    state.counters["sweep_frame_ms"] = sweep;
    state.counters["idle_frame_ms"] = idle;
    // A difference of two means: 2.0 ms against 1.5 ms reports 0.5, and noise can make it
    // negative.
    state.counters["sweep_extra_ms"] = sweep - idle;
}
BENCHMARK(BM_WorkshopSweepFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
