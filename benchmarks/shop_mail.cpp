// The shop's goods list and the mailbox, 500 entries each, flung from top to bottom at 60 frames a second
// through the frame loop (fills, icons, countdowns and expiry calls included), and the mailbox's set-up of 500
// mails (the first Setup of a fresh mailbox, and a second one). Counters: the list's views before and after the flings
// (no view is made after the first fill), and per frame the rows shown against the rows holding a pending expiry call
// (one each).

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableShop.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/lobby/shop/MailListItem.h"
#include "game/lobby/shop/MailPopup.h"
#include "game/lobby/shop/ShopMailHandlers.h"
#include "game/lobby/shop/ShopRoot.h"
#include "state/ClientGlobalData.h"
#include "ui/InfiniteScroll.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kEntries = 500;
constexpr std::int64_t kNow = 1767225600; // 2026-01-01 00:00:00 UTC
const std::vector<std::string> kViews = {"Shop_Root", "Mail_Popup", "ItemSlot", "Common_RewardCompleted_Popup",
                                         "Common_OK_Popup"};

using bench::LoadView;

// A table folder with 500 currency goods (every tenth one with an end of sale ahead) and the common items.
class ShopTables {
public:
    ShopTables() {
        _folder = std::filesystem::temp_directory_path() / fmt::format("qorvel_bench_shop_{}", getpid());
        std::filesystem::create_directories(_folder);
        std::string goods = "[";
        for (int i = 0; i < kEntries; ++i) {
            goods += fmt::format(R"({}{{"Id": "g{}", "Name": "n", "Category": "재화", "Resource": "r",
                "Currency": "타입:캐시,아이디:0,수량:{}", "StartTime": "-1", "EndTime": "{}",
                "Reward": "타입:골드,아이디:0,수량:{}"}})",
                                 i ? "," : "", i, 100 + i, i % 10 == 0 ? "2026-02-01 00:00:00" : "-1", 1000 * i);
        }
        Write("Shop.json", goods + "]");
        Write("Common_Item.json", R"([{"Type": 0, "ID": "0", "Resource": "icon_cash"},
                                      {"Type": 2, "ID": "0", "Resource": "icon_gold"}])");
        Table::SetTablePath(_folder);
        Table::SetLanguageSource([] { return Define::LangType::KR; });
        Table::Load(*TableRegistry::Find<TableShop>());
        Table::Load(*TableRegistry::Find<TableCommonItemInfo>());
    }
    ~ShopTables() {
        Table::Clear();
        Table::SetTablePath({});
        std::filesystem::remove_all(_folder);
    }

private:
    void Write(const std::string& name, const std::string& text) { std::ofstream(_folder / name) << text; }
    std::filesystem::path _folder;
};

std::vector<Qorvel::UserMail> Mails() {
    std::vector<Qorvel::UserMail> mails;
    for (int i = 0; i < kEntries; ++i) {
        Qorvel::UserMail mail;
        mail.Seq = i + 1;
        mail.State = i % 3;
        mail.Expires = engine::DateTime::FromUnixSeconds(kNow + 3600 + i * 60);
        mail.Messages = {{"kr", fmt::format("우편 {}", i), "본문"}, {"en", fmt::format("Mail {}", i), "Body"}};
        for (int r = 0; r < i % 4; ++r) {
            Qorvel::ItemForm stack;
            stack.itemType = Define::ITEM_TYPE::ITEM_TYPE_GOLD;
            stack.itemId = "0";
            stack.itemValue = 100 * (r + 1);
            mail.Rewards.push_back(stack);
        }
        mails.push_back(std::move(mail));
    }
    return mails;
}

class Screen {
public:
    Screen() {
        engine::Log::SetStderr(false);
        RegisterUIFrameViews();
        RegisterMessageBoxViews();
        RegisterCardViews();
        RegisterShopMailViews();
        root = UIRoot::Create();
        for (const std::string& key : kViews) {
            if (auto view = LoadView(key)) {
                GlobalPoolManager::Get()->RegisterSceneObjectPool(key, view, 1);
            }
        }
        TimeManager::SetUTCStandard(kNow);
        ClientGlobalData::Instance()->UserInfo = std::make_shared<Qorvel::UserInfo>();
    }
    ~Screen() {
        for (const std::string& key : kViews) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        ClientGlobalData::Instance()->UserInfo.reset();
    }
    engine::SceneObject* root = nullptr;
};

// Flings the list's scroll view top to bottom and back to the top, one frame per iteration.
template <class OnFrame>
void Fling(benchmark::State& state, engine::Engine& eng, InfiniteScroll* list, engine::ScrollRect* scroll,
           OnFrame onFrame) {
    std::vector<double> micros;
    float position = 1;
    const float step = 1.0f / 600.0f; // ten seconds from top to bottom
    for (auto _ : state) {
        position -= step;
        if (position < 0) {
            position = 1;
        }
        scroll->SetVerticalNormalizedPosition(position);
        const auto start = std::chrono::steady_clock::now();
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        onFrame();
    }
    double sum = 0;
    for (double m : micros) {
        sum += m;
    }
    state.counters["frame_mean_us"] = micros.empty() ? 0 : sum / static_cast<double>(micros.size());
    state.counters["views_after"] = list->ViewCount();
}

void BM_GoodsListFling500(benchmark::State& state) {
    engine::Engine eng;
    ShopTables tables;
    Screen screen;
    auto* page = UIManager::Instance()->Push<ShopRoot>();
    if (!page) {
        state.SkipWithError("no shop page");
        return;
    }
    page->Setup(Qorvel::ShopCategory::Currency);
    eng.RunFrames(10, 1.0f / 60.0f);
    InfiniteScroll* list = page->_currencyShopScroll;
    state.counters["views_first_fill"] = list->ViewCount();
    Fling(state, eng, list, list->GetComponent<engine::ScrollRect>(), [] {});
    state.counters["listed"] = list->ItemCount();
}
BENCHMARK(BM_GoodsListFling500)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_MailboxFling500(benchmark::State& state) {
    engine::Engine eng;
    ShopTables tables;
    Screen screen;
    auto* popup = UIManager::Instance()->PushPopup<MailPopup>();
    if (!popup) {
        state.SkipWithError("no mailbox");
        return;
    }
    popup->Setup(Mails());
    eng.RunFrames(10, 1.0f / 60.0f);
    InfiniteScroll* list = popup->_scroll;
    state.counters["views_first_fill"] = list->ViewCount();
    long long frames = 0;
    long long mismatched = 0;
    Fling(state, eng, list, list->GetComponent<engine::ScrollRect>(), [&] {
        int shown = 0;
        int pending = 0;
        for (int i = 0; i < list->ViewCount(); ++i) {
            auto* row = dynamic_cast<MailListItem*>(list->View(i));
            if (row && row->Owner()->ActiveInHierarchy()) {
                ++shown;
                pending += row->IsExpiryPending() ? 1 : 0;
            }
        }
        mismatched += shown != pending ? 1 : 0;
        ++frames;
    });
    state.counters["frames_without_one_call_per_row"] = static_cast<double>(mismatched);
    state.counters["listed"] = list->ItemCount();
}
BENCHMARK(BM_MailboxFling500)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// The nth Setup (1: the first) of a mailbox fresh from its template, timed alone; the copy before it is dropped
// and the group made again, so the first Setup finds no row view of an earlier one.
void BM_MailPopupSetup500(benchmark::State& state, int nth) {
    engine::Engine eng;
    ShopTables tables;
    Screen screen;
    const std::string key = "Mail_Popup";
    auto view = LoadView(key);
    if (!view) {
        state.SkipWithError("no mailbox template");
        return;
    }
    const std::vector<Qorvel::UserMail> mails = Mails();
    double listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UIManager::Instance()->ClearPopup();
        GlobalPoolManager::Get()->Destroy(key);
        eng.RunFrame(1.0f / 60.0f); // the old copy is destroyed at the end of the frame
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, view, 1);
        auto* popup = UIManager::Instance()->PushPopup<MailPopup>();
        if (!popup) {
            state.SkipWithError("no mailbox");
            break;
        }
        for (int done = 1; done < nth; ++done) {
            popup->Setup(mails);
            eng.RunFrames(5, 1.0f / 60.0f);
        }
        state.ResumeTiming();
        popup->Setup(mails);
        state.PauseTiming();
        listed = popup->_scroll->ItemCount();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}
BENCHMARK_CAPTURE(BM_MailPopupSetup500, First, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MailPopupSetup500, Second, 2)->Unit(benchmark::kMillisecond);

} // namespace
