#pragma once
// The shop page (template "Shop_Root"): four category tabs named "0" to "3", each with "On" and "Off" looks,
// over three recycling lists: draw groups (equipment and consumable draws), packages and currency goods.
// Every list shows the master-data rows whose sale window is open at the server clock when the list is
// built; the slots do the buying. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/ShopData.h"

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animation;
class SceneObject;
class Toggle;
} // namespace engine

class InfiniteScroll;
class ScrollItem;

class ShopRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Shop_Root"};
    using GachaGroup = std::pair<int, std::vector<Qorvel::ShopGachaData>>;

    ShopRoot() = default;
    ShopRoot(const ShopRoot&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<ShopRoot>& b);

    // Binds the lists, selects the tab of `category` and shows it with the entry animation.
    void Setup(Qorvel::ShopCategory category);
    // The same for a category number, as the lobby's buttons pass it.
    void Setup(int category) { Setup(static_cast<Qorvel::ShopCategory>(category)); }
    // A tab changed: its "On" or "Off" look; a tab switched on shows its category with the entry animation.
    void SetToggle(engine::Toggle* toggle);
    // Shows the panel of the category and rebuilds its list from the rows on sale now; plays the panel's
    // entry clip only with isAniPlay. A category above 3 hides every panel.
    void RefreshShop(Qorvel::ShopCategory ShopCategory, bool isAniPlay);
    void OnFillGachaShop(int index, ScrollItem* item);
    void OnFillPackageShop(int index, ScrollItem* item);
    void OnFillCurrencyShop(int index, ScrollItem* item);
    // Lobby state Shop, the HUD up with fresh currencies, the advert-watch records fetched again, and the
    // models of the pages beneath hidden.
    void OnTop() override;

    // What hides the equipment page's character and the character page's model while the shop covers them;
    // set by the owner of those pages.
    static void SetCoveredModelHider(std::function<void()> hider);

    engine::SceneObject* _goGachaShopList = nullptr;
    InfiniteScroll* _gachaShopScroll = nullptr;
    engine::Animation* _gachaAni = nullptr;
    std::vector<GachaGroup> _gachaMap;
    std::vector<Qorvel::ShopData> _shopDataList;
    engine::SceneObject* _goPackageShopList = nullptr;
    InfiniteScroll* _packageShopScroll = nullptr;
    engine::Animation* _packageAni = nullptr;
    std::vector<engine::Toggle*> _toggles;
    engine::SceneObject* _goCurrencyShopList = nullptr;
    InfiniteScroll* _currencyShopScroll = nullptr;
    engine::Animation* _currencyAni = nullptr;
    Qorvel::ShopCategory _currentCategory = Qorvel::ShopCategory::EquipmentGacha;

private:
    static void ShowLook(engine::Toggle* toggle);
};

// A tab look component: its "On" object shows while the toggle on its own object is on, its "Off" object
// while it is off. Templates may bind ToggleSet to a tab's change event.
class ShopGroupList : public engine::Component {
public:
    ShopGroupList() = default;
    ShopGroupList(const ShopGroupList&) = default;
    void RemapReferences(const engine::CloneMap& map) override;

    void Setup(Qorvel::ShopCategory shopState);
    // The argument is not consulted: the toggle's own state decides.
    void ToggleSet(bool isOn);

    Qorvel::ShopCategory _shopState = Qorvel::ShopCategory::EquipmentGacha;
    engine::SceneObject* _goOn = nullptr;
    engine::SceneObject* _goOff = nullptr;
};
