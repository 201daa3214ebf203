// A grid page of 50 item icons filled again and again, as a recycling inventory list refills its views: each
// icon takes a different Set form on each pass (a currency stack, an equipment stack, an equipment kind, an owned
// piece with its exp bar and mounted gems, an owned gem), on the design tables. Counters: the page's mean fill
// time in milliseconds, and the common-item rows the icons copied after the first fill (each icon caches the
// table once, so none).

#include "app/UIRoot.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableRandomboxSetting.h"
#include "game/items/ItemSlot.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kIcons = 50;
constexpr int kForms = 5;

Qorvel::ItemForm Stack(Define::ITEM_TYPE type, std::string id, std::int64_t value, int reinforce = 1) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = value;
    form.ReinforceValue = reinforce;
    return form;
}

// A player with one piece per design row (two sockets opened, one gem mounted on each) and loose gems.
std::shared_ptr<Qorvel::UserInfo> Player(const TableEquipment& kinds) {
    auto player = std::make_shared<Qorvel::UserInfo>();
    std::int64_t seq = 1;
    for (const Qorvel::EquipmentData& kind : kinds.GetRows()) {
        Qorvel::UserEquipment piece;
        piece.Seq = seq++;
        piece.EquipmentId = kind.Id;
        piece.ReinforceExp = static_cast<int>(piece.Seq * 7 % 60);
        piece.TranscendenceValue = static_cast<int>(piece.Seq % 4);
        piece.Socket = 2;
        player->UserEquipmentList.push_back(piece);
        Qorvel::UserItem gem;
        gem.Seq = 1000 + piece.Seq;
        gem.ItemType = Define::ITEM_TYPE::ITEM_TYPE_GEM;
        gem.ItemId = "GEM_" + std::to_string(piece.Seq % 4 + 1);
        gem.Count = 1;
        gem.EquipmentIndex = piece.Seq;
        gem.Durability = piece.Seq % 3 == 0 ? 0 : 100;
        player->UserItemList.push_back(gem);
    }
    return player;
}

class IconPage {
public:
    IconPage() {
        engine::Log::SetStderr(false);
        RegisterItemSlotView();
        bench::LoadDesignTables({TableRegistry::Find<TableCommonItemInfo>(), TableRegistry::Find<TableEquipment>(),
                                 TableRegistry::Find<TableEquipmentGem>(),
                                 TableRegistry::Find<TableEquipmentReinforceLvSet>(),
                                 TableRegistry::Find<TableRandomboxSetting>()});
        _kinds = Table::Get<TableEquipment>();
        if (_kinds) {
            ClientGlobalData::Instance()->UserInfo = Player(*_kinds);
        }
        _root = UIRoot::Create();
        if (auto view = bench::LoadView("ItemSlot")) {
            for (int i = 0; i < kIcons; ++i) {
                if (engine::SceneObject* node = view->Instantiate(_root)) {
                    if (auto* icon = node->GetComponent<ItemSlot>()) {
                        icon->_iconAtlas = "Atlas_Item";
                        icon->_equipmentAtlas = "Atlas_Equipment";
                        icons.push_back(icon);
                    }
                }
            }
        }
    }
    ~IconPage() { bench::ReleaseHeldState(); }

    bool Ready() const { return _kinds && !_kinds->GetRows().empty() && icons.size() == kIcons; }

    // Fills every icon; the pass number shifts which form each icon takes, so every icon changes form each pass.
    void Fill(int pass) {
        const Qorvel::UserInfo& player = *ClientGlobalData::Instance()->UserInfo;
        const auto& kinds = _kinds->GetRows();
        for (int i = 0; i < kIcons; ++i) {
            ItemSlot* icon = icons[static_cast<std::size_t>(i)];
            const std::size_t n = static_cast<std::size_t>(i + pass);
            switch ((i + pass) % kForms) {
            case 0:
                icon->SetItem(Stack(Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100 + i), true);
                break;
            case 1:
                icon->SetItem(Stack(Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT, kinds[n % kinds.size()].Id, 1, 3), false);
                break;
            case 2:
                icon->SetEquipment(kinds[n % kinds.size()], i, nullptr, 20, 1, 3);
                break;
            case 3:
                icon->SetEquipment(player.UserEquipmentList[n % player.UserEquipmentList.size()], false, nullptr, true);
                break;
            default:
                icon->SetItem(player.UserItemList[n % player.UserItemList.size()], nullptr, true, 0, 0);
                break;
            }
        }
    }

    std::vector<ItemSlot*> icons;

private:
    const TableEquipment* _kinds = nullptr;
    engine::SceneObject* _root = nullptr;
};

void BM_ItemIconPageFill50(benchmark::State& state) {
    engine::Engine eng;
    IconPage page;
    if (!page.Ready()) {
        state.SkipWithError("no design tables or icon template");
        return;
    }
    page.Fill(0); // each icon's first fill, which caches the common items
    const std::int64_t copiedAtFirstFill = ItemSlot::CommonItemRowsCopied();
    int pass = 1;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        page.Fill(pass++);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(page.icons.data());
    }
    state.counters["page_mean_ms"] = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0;
    state.counters["rows_copied_first_fill"] = static_cast<double>(copiedAtFirstFill);
    state.counters["rows_copied_after_first_fill"] =
        static_cast<double>(ItemSlot::CommonItemRowsCopied() - copiedAtFirstFill);
}
BENCHMARK(BM_ItemIconPageFill50)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
