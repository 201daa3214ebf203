/*
 * Turns a shop category into a visible panel with a filled list. Setup connects the scrolls and
 * tabs; from then on a tab click runs through SetToggle to RefreshShop, which copies the rows on
 * sale into _gachaMap or _shopDataList and gives the scroll their count. The scroll's OnFill
 * callbacks then take an index and hand the matching entry to a slot. The vectors must therefore
 * be complete before InitData runs, and must not shrink without another InitData. OnTop is
 * separate from this path: it prepares the HUD and the advert records and leaves the lists alone.
 */
#include "game/lobby/shop/ShopRoot.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableShop.h"
#include "data/tables/TableShopGacha.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/shop/ShopGachaSlot.h"
#include "game/lobby/shop/ShopSlot.h"
#include "game/lobby/shop/ShopTimes.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "ui/InfiniteScroll.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <charconv>
#include <exception>
#include <optional>

namespace {

const engine::Logger ShopLog{"shop"};

// One hook shared by every shop page, created on first use and empty until SetCoveredModelHider
// fills it, which is why OnTop tests it before calling.
std::function<void()>& CoveredModelHider() {
    static std::function<void()> hider;
    return hider;
}

// The category number a tab object is named with; nothing for another name.
std::optional<int> TabNumber(const engine::Toggle* toggle) {
    if (!toggle || !toggle->Owner()) {
        return std::nullopt;
    }
    const std::string& name = toggle->Owner()->Name();
    int value = 0;
    // from_chars stops at the first character that is not part of the number, so the end is
    // compared too: "2" gives 2, while "2a" stops at the "a" and gives nothing. An empty name
    // fails with an error code.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void ShopRoot::SetCoveredModelHider(std::function<void()> hider) {
    // Replaces the earlier hook; passing an empty function turns it off.
    CoveredModelHider() = std::move(hider);
}

void ShopRoot::DescribeBindings(engine::ViewBindings<ShopRoot>& b) {
    b.Bind(&ShopRoot::_goGachaShopList, "GachaList");
    b.Bind(&ShopRoot::_gachaShopScroll, "GachaList/Scroll");
    b.Bind(&ShopRoot::_gachaAni, "GachaList");
    b.Bind(&ShopRoot::_goPackageShopList, "PackageList");
    b.Bind(&ShopRoot::_packageShopScroll, "PackageList/Scroll");
    b.Bind(&ShopRoot::_packageAni, "PackageList");
    b.Bind(&ShopRoot::_goCurrencyShopList, "CurrencyList");
    b.Bind(&ShopRoot::_currencyShopScroll, "CurrencyList/Scroll");
    b.Bind(&ShopRoot::_currencyAni, "CurrencyList");
    // The last part of each path is also the name TabNumber reads, so renaming a tab object cuts
    // it off from its category.
    b.Bind(&ShopRoot::_toggles, {"Tabs/0", "Tabs/1", "Tabs/2", "Tabs/3"});
}

void ShopRoot::RemapReferences(const engine::CloneMap& map) {
    // The defaulted copy constructor copies these pointers unchanged, so a cloned page refers to
    // the source's objects until each one has gone through the map. A new pointer field needs a
    // line here as well.
    UIBasePage::RemapReferences(map);
    _goGachaShopList = map.Remap(_goGachaShopList);
    _gachaShopScroll = map.Remap(_gachaShopScroll);
    _gachaAni = map.Remap(_gachaAni);
    _goPackageShopList = map.Remap(_goPackageShopList);
    _packageShopScroll = map.Remap(_packageShopScroll);
    _packageAni = map.Remap(_packageAni);
    _goCurrencyShopList = map.Remap(_goCurrencyShopList);
    _currencyShopScroll = map.Remap(_currencyShopScroll);
    _currencyAni = map.Remap(_currencyAni);
    for (engine::Toggle*& toggle : _toggles) {
        toggle = map.Remap(toggle);
    }
}

void ShopRoot::Setup(Qorvel::ShopCategory category) {
    if (_gachaShopScroll) {
        // Assigned, not added, so running Setup again replaces the callback. It captures this
        // page, and has to be in place before the RefreshShop call at the end starts the list.
        _gachaShopScroll->OnFill = [this](int index, ScrollItem* item) { OnFillGachaShop(index, item); };
    }
    if (_packageShopScroll) {
        _packageShopScroll->OnFill = [this](int index, ScrollItem* item) { OnFillPackageShop(index, item); };
    }
    if (_currencyShopScroll) {
        _currencyShopScroll->OnFill = [this](int index, ScrollItem* item) { OnFillCurrencyShop(index, item); };
    }
    // Switched without notifying: the listeners of an earlier showing must not rebuild the lists here.
    for (engine::Toggle* toggle : _toggles) {
        if (toggle) {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    for (engine::Toggle* toggle : _toggles) {
        if (!toggle) {
            continue;
        }
        // For category 2 only the tab named "2" matches. A tab without a number yields an empty
        // optional, which never equals an int.
        if (TabNumber(toggle) == static_cast<int>(category)) {
            toggle->SetIsOnWithoutNotify(true);
        }
        // Without this, each further Setup would add one more listener, and a single click would
        // rebuild the list several times.
        toggle->OnValueChanged.RemoveAllListeners();
        toggle->OnValueChanged.AddListener([this, toggle](bool) { SetToggle(toggle); });
        // The silent switch above raised no event, so the look has to be set by hand.
        ShowLook(toggle);
    }
    RefreshShop(category, true);
}

void ShopRoot::ShowLook(engine::Toggle* toggle) {
    engine::SceneObject* tab = toggle->Owner();
    util::Show(tab->Find("On"), toggle->IsOn());
    util::Show(tab->Find("Off"), !toggle->IsOn());
}

void ShopRoot::SetToggle(engine::Toggle* toggle) {
    if (!toggle) {
        return;
    }
    ShowLook(toggle);
    if (!toggle->IsOn()) {
        // A tab going off only changes its look. The rebuild is left to the tab going on, so
        // moving between tabs does not build a list for the one being left.
        return;
    }
    if (const std::optional<int> number = TabNumber(toggle)) {
        RefreshShop(static_cast<Qorvel::ShopCategory>(*number), true);
    }
}

void ShopRoot::RefreshShop(Qorvel::ShopCategory ShopCategory, bool isAniPlay) {
    const int category = static_cast<int>(ShopCategory);
    // Categories 0 and 1 share one panel and one scroll; they differ only in the table map that
    // fills them.
    util::Show(_goGachaShopList, category == 0 || category == 1);
    util::Show(_goPackageShopList, category == 2);
    util::Show(_goCurrencyShopList, category == 3);

    engine::Animation* player = nullptr;
    std::string clip;
    if (category == 0 || category == 1) {
        // Cleared before the table is looked up, so a missing table leads to InitData(0) and not
        // to the rows of the previous category.
        _gachaMap.clear();
        if (const TableShopGacha* table = Table::Get<TableShopGacha>()) {
            const TableShopGacha::GachaMap groups =
                category == 0 ? table->GetEquipmentGachaMap() : table->GetConsumeGachaMap();
            for (const auto& [group, rows] : groups) {
                // The first row's window decides for the whole group: with three rows of which the
                // first has ended, the group is left out even if the other two are still running.
                // The empty test must come first, as rows[0] needs an element.
                if (rows.empty() || !shop::IsOnSaleNow(rows[0]->StartTime, rows[0]->EndTime, rows[0]->Id)) {
                    continue;
                }
                GachaGroup entry{group, {}};
                for (const Qorvel::ShopGachaData* row : rows) {
                    // Rows are stored by value, so the slots are filled from the page's own data
                    // and not through the table's pointers.
                    entry.second.push_back(*row);
                }
                _gachaMap.push_back(std::move(entry));
            }
        }
        if (_gachaShopScroll) {
            _gachaShopScroll->InitData(static_cast<int>(_gachaMap.size()));
        }
        player = _gachaAni;
        clip = "Shop_Root_Gacha_in";
    } else if (category == 2 || category == 3) {
        std::vector<Qorvel::ShopData> rows;
        if (const TableShop* table = Table::Get<TableShop>()) {
            for (const Qorvel::ShopData* row : category == 2 ? table->GetPackages() : table->GetCurrencies()) {
                if (shop::IsOnSaleNow(row->StartTime, row->EndTime, row->Id)) {
                    rows.push_back(*row);
                }
            }
        }
        // Packages and currency goods share this vector, so it holds the rows of whichever of the
        // two was built last. Going from category 2 to 3 replaces the package rows.
        _shopDataList = std::move(rows);
        InfiniteScroll* list = category == 2 ? _packageShopScroll : _currencyShopScroll;
        if (list) {
            list->InitData(static_cast<int>(_shopDataList.size()));
        }
        player = category == 2 ? _packageAni : _currencyAni;
        clip = category == 2 ? "Shop_Root_Package_in" : "Shop_Root_Shop_in";
    }
    // A category outside 0 to 3 leaves the player null, so no clip is played for it.
    if (isAniPlay && player) {
        player->Play(clip);
    }
    // The draw reply handler passes this value back to RefreshShop to rebuild the list the player
    // is looking at.
    _currentCategory = ShopCategory;
}

void ShopRoot::OnFillGachaShop(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<ShopGachaSlot*>(item);
    // The cast gives null for a null item or another slot type, and the bounds test ignores an
    // index beyond the current rows. In both cases the item is left as it is.
    if (slot && index >= 0 && index < static_cast<int>(_gachaMap.size())) {
        slot->Setup(_gachaMap[index]);
    }
}

void ShopRoot::OnFillPackageShop(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<ShopPackageSlot*>(item);
    if (slot && index >= 0 && index < static_cast<int>(_shopDataList.size())) {
        slot->Setup(_shopDataList[index]);
    }
}

void ShopRoot::OnFillCurrencyShop(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<ShopSlot*>(item);
    if (slot && index >= 0 && index < static_cast<int>(_shopDataList.size())) {
        slot->Setup(_shopDataList[index]);
    }
}

void ShopRoot::OnTop() {
    // Set before the HUD call below, which takes no argument and goes by the lobby state.
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->LobbyState = Define::LobbyState::Shop;
    }
    lobbyhud::ShowForLobbyState();
    lobbyhud::UpdateCurrency();

    // None of the callbacks captures the page, so a reply that arrives after it has closed touches
    // only the log and the global data.
    if (NetworkManager* network = NetworkManager::Instance()) {
        // Failures are only logged; the lists drawn keep their looks until they are filled again.
        network
            ->RequestGetPromise<Qorvel::LocalResponse::GetAdList>(
                Qorvel::Paths::AdCallback,
                [](const std::string& error, WebRequestError, const Qorvel::ResponseHeader*) {
                    ShopLog.Warning("ad/callback: " + error);
                },
                // Read here only: the records are not a dispatched message.
                [](const std::string&) {})
            .Then([](const Qorvel::LocalResponse::GetAdList& reply) {
                // A reply can arrive intact and still carry a refusal, so the result code is
                // tested before the records are replaced.
                if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                    ShopLog.Warning(reply.ErrorMessage.value_or(""));
                    return;
                }
                ShopLog.Info(fmt::format("adlistCount : {}", reply.AdList.size()));
                if (ClientGlobalData* data = ClientGlobalData::Instance()) {
                    data->RefreshAdList(reply.AdList);
                }
            })
            .Catch([](std::exception_ptr failure) {
                // An exception_ptr gives no access to its message, so it is rethrown to be caught
                // by type. The catch-all takes anything not derived from std::exception, so
                // nothing escapes from this handler.
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& e) {
                    ShopLog.Warning(std::string("ad/callback failed: ") + e.what());
                } catch (...) {
                    ShopLog.Warning("ad/callback failed");
                }
            });
    }
    // Outside the network block, so the models are hidden even when there is no network manager.
    if (CoveredModelHider()) {
        CoveredModelHider()();
    }
}

// ---- tab look ---------------------------------------------------------------------------------------------

void ShopGroupList::RemapReferences(const engine::CloneMap& map) {
    // Copied pointers still lead to the source's objects here too, until they are remapped.
    _goOn = map.Remap(_goOn);
    _goOff = map.Remap(_goOff);
}

void ShopGroupList::Setup(Qorvel::ShopCategory shopState) {
    _shopState = shopState;
    ToggleSet(true);
}

void ShopGroupList::ToggleSet(bool) {
    const auto* toggle = GetComponent<engine::Toggle>();
    // An object without a toggle counts as off and shows its "Off" look.
    const bool on = toggle && toggle->IsOn();
    util::Show(_goOn, on);
    util::Show(_goOff, !on);
}
