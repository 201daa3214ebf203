// The equipment page over a long inventory (1,000 pieces, 500 items, a fifth of the gems mounted), on the design
// tables: SetListItem for every tab and sort order (counter: list_mean_ms), and a frame that scrolls the 50-cell
// grid by one row so the list refills that row (counter: frame_mean_ms).

#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableContentsUnlockLevel.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"
#include "data/tables/TableInventoryOptions.h"
#include "data/tables/TableLobbyInfo.h"
#include "data/tables/TableUpgradeMaterialInfo.h"
#include "game/equipment/EquipmentRoot.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/InfiniteScroll.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPieces = 1000;
constexpr int kItems = 500;

// Pieces take their kinds from the design rows in turn, wrapping round when there are fewer rows
// than pieces. The modulo needs at least one row, which Page checks before it calls this.
std::shared_ptr<Qorvel::UserInfo> Player(const TableEquipment& kinds) {
    auto player = std::make_shared<Qorvel::UserInfo>();
    player->CurrentCharacterId = 1;
    player->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
    const auto& rows = kinds.GetRows();
    for (int i = 0; i < kPieces; ++i) {
        Qorvel::UserEquipment piece;
        piece.Seq = i + 1;
        piece.EquipmentId = rows[static_cast<std::size_t>(i) % rows.size()].Id;
        // Spreads the exp over 0 to 199: piece 15 gets 195, piece 16 gets 208 % 200 = 8.
        piece.ReinforceExp = i * 13 % 200;
        piece.IsNew = i % 7 == 0;
        player->UserEquipmentList.push_back(piece);
    }
    for (int i = 0; i < kItems; ++i) {
        Qorvel::UserItem item;
        // Starts far above the pieces' 1 to 1,000, so no item shares a Seq with a piece.
        item.Seq = 100000 + i;
        const bool gem = i % 2 == 0;
        item.ItemType = gem ? Define::ITEM_TYPE::ITEM_TYPE_GEM : Define::ITEM_TYPE::ITEM_TYPE_TOKEN;
        item.ItemId = gem ? "GEM_" + std::to_string(i % 4 + 1) : "TOKEN_CRAFT";
        // Every eleventh stack is empty, the others hold 1 to 5: i = 11 gives 0, i = 12 gives 1 +
        // 2 = 3.
        item.Count = i % 11 == 0 ? 0 : 1 + i % 5;
        // Only even i are gems, so the mounted ones are i = 0, 10, 20 and so on: 50 of 250. The
        // value i + 1 is the Seq of the piece made at index i, so gem 10 sits on piece 11; 0 marks
        // a loose item.
        item.EquipmentIndex = gem && i % 5 == 0 ? i + 1 : 0;
        player->UserItemList.push_back(item);
    }
    player->UserEquipmentSlotList = {1, 2, 3, 4, 0};
    return player;
}

// Builds the page in its constructor and leaves `page` null when a step fails, so callers must
// test it. Declare it after the Engine: it is then destroyed first, and the held state is released
// while the engine still exists.
class Page {
public:
    Page() {
        engine::Log::SetStderr(false);
        RegisterEquipmentRootView();
        bench::LoadDesignTables(
            {TableRegistry::Find<TableCommonItemInfo>(), TableRegistry::Find<TableEquipment>(),
             TableRegistry::Find<TableEquipmentGem>(), TableRegistry::Find<TableEquipmentReinforceLvSet>(),
             TableRegistry::Find<TableEquipmentSetLimitLevelSetting>(), TableRegistry::Find<TableInventoryOptions>(),
             TableRegistry::Find<TableUpgradeMaterialInfo>(), TableRegistry::Find<TableLobbyInfo>(),
             TableRegistry::Find<TableContentsUnlockLevel>(), TableRegistry::Find<TableCharacterData>(),
             TableRegistry::Find<TableCharacterSkinData>(), TableRegistry::Find<TableCharacterLevelSetting>()});
        const auto* kinds = Table::Get<TableEquipment>();
        if (!kinds || kinds->GetRows().empty()) {
            return;
        }
        // The player must be stored before the page is instantiated and set up below.
        ClientGlobalData::Instance()->UserInfo = Player(*kinds);
        engine::SceneObject* root = UIRoot::Create();
        if (auto view = bench::LoadView("Equipment_Root")) {
            if (engine::SceneObject* node = view->Instantiate(root)) {
                page = node->GetComponent<EquipmentRoot>();
            }
        }
        if (page) {
            page->Setup();
        }
    }
    // Runs after an early return from the constructor too, so tables loaded by then are released
    // as well.
    ~Page() { bench::ReleaseHeldState(); }

    // Not owned: the component belongs to the node instantiated under the UI root.
    EquipmentRoot* page = nullptr;
};

void BM_EquipmentSetListItem(benchmark::State& state) {
    engine::Engine eng;
    Page world;
    EquipmentRoot* page = world.page;
    // The loop below indexes toggles 0 to 3 unchecked, so any other number of tabs ends the run
    // here.
    if (!page || page->Toggles().size() != 4) {
        state.SkipWithError("no design tables or page template");
        return;
    }
    eng.RunFrames(5, 1.0f / 60.0f);
    double totalMs = 0;
    long long lists = 0;
    for (auto _ : state) {
        for (std::size_t tab = 0; tab < 4; ++tab) {
            page->Toggles()[tab]->SetIsOn(true);
            // Read again after each tab switch, so the loop follows the options the dropdown holds
            // at that moment.
            const int orders = static_cast<int>(page->SortDropdown()->Options().size());
            for (int order = 0; order < orders; ++order) {
                // Sets the order without the change callback, so the list is built by the timed
                // call below. The tab switch and this line stay out of list_mean_ms, though the
                // benchmark's own time includes them.
                page->SortDropdown()->SetValueWithoutNotify(order);
                const auto start = std::chrono::steady_clock::now();
                page->SetListItem();
                totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                ++lists;
                benchmark::DoNotOptimize(page->ListEquipment().data());
            }
        }
    }
    // Divides by the lists built, not by iterations, as one iteration builds a list per tab and
    // order; with no sort options the result is 0.
    state.counters["list_mean_ms"] = lists ? totalMs / static_cast<double>(lists) : 0;
    state.counters["entries_all_tab"] = static_cast<double>(kPieces + kItems);
}
BENCHMARK(BM_EquipmentSetListItem)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EquipmentScrollFrame(benchmark::State& state) {
    engine::Engine eng;
    Page world;
    EquipmentRoot* page = world.page;
    // A missing page, node or RectTransform all end as a null `content`, so one check covers the
    // three.
    engine::SceneObject* contentNode = page ? page->Owner()->Find("Right/Scroll/Viewport/Content") : nullptr;
    auto* content = contentNode ? contentNode->GetComponent<engine::RectTransform>() : nullptr;
    if (!content) {
        state.SkipWithError("no design tables or page template");
        return;
    }
    eng.RunFrames(5, 1.0f / 60.0f);
    const float row = 152.0f; // one icon and its spacing
    float y = 0;
    double totalMs = 0;
    for (auto _ : state) {
        // Steps 152, 304 and on to 6,232 (row 41), since 6,080 is not yet above row * 40, then
        // returns to 0. One frame in 42 therefore jumps back 41 rows instead of moving by one.
        y = y > row * 40 ? 0 : y + row;
        content->SetAnchoredPosition({content->AnchoredPosition().x, y});
        // The clock starts after the move, so the mean covers the whole engine frame that follows
        // it, not the refill alone.
        const auto start = std::chrono::steady_clock::now();
        eng.RunFrame(1.0f / 60.0f);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_mean_ms"] = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_EquipmentScrollFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
