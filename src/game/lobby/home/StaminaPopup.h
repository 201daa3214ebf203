#pragma once
// The stamina popup (view template "StaminaBuy_Popup"): the two offers of the Stamina table, a fixed amount for
// cash ("스태미너_01") and one for a rewarded advert ("스태미너_02") a limited number of times. Its openers refresh
// the advert-watch records first. Both offers are checked against the price and the stamina limit before
// anything is sent; the server grants them. An offer whose rows or watch record are missing is shown grey and its
// button does nothing. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "data/rows/AdData.h"
#include "data/rows/ShopData.h"
#include "net/messages/SignInMessages.h"

#include "engine/assets/ViewBinding.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Material.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class StaminaPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"StaminaBuy_Popup"};
    static constexpr const char* SaleRowId = "스태미너_01";
    static constexpr const char* AdRowId = "스태미너_02";
    static constexpr const char* RemainFormat = "<color='#ff5252'>{0}</color>";
    static constexpr engine::Color PriceColor = engine::Color::FromBytes(90, 34, 4);
    static constexpr engine::Color ShortPriceColor = engine::Color::FromBytes(190, 0, 0);

    StaminaPopup() = default;
    StaminaPopup(const StaminaPopup& other) : UIBasePopup(other), _grayScale(other._grayScale) {}
    static void DescribeBindings(engine::ViewBindings<StaminaPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("grayScale", view._grayScale);
    }

    // Reads both offers and the advert record and draws them.
    void Setup();
    // Whether stamina may be added now: below the full value; from it up to the cap with the limit toast; at the
    // cap silently not.
    bool StaminaCheck() const;
    void OnClickBuy();
    void OnClickAd();
    void OnClickClose() { Close(); }

    engine::MaterialPtr _grayScale;
    engine::Text* _saleStaminaText = nullptr;
    engine::Text* _adStaminaText = nullptr;
    engine::Image* _saleStaminaBtn = nullptr;
    engine::Image* _adStaminaBtn = nullptr;
    engine::Text* _salePrice = nullptr;
    engine::Text* _remainCountText = nullptr;
    engine::SceneObject* _timesObj = nullptr;
    Qorvel::ItemForm buyPrice;
    Qorvel::ShopData _shopData;
    Qorvel::ShopData _shopAdData;
    Qorvel::AdData _adData;

    bool HasSaleOffer() const { return _hasSale; }
    bool HasAdOffer() const { return _hasAd; }

protected:
    void Awake() override;

private:
    void SetupSale();
    void SetupAd();
    void OnAdReward(const Qorvel::LocalResponse::AdReward& reply);
    static void OpenCurrencyShop();

    bool _hasSale = false; // both the row and its price read
    bool _hasAd = false;   // the row, the watch record and the advert row read
};
