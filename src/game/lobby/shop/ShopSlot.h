#pragma once
// The goods and package rows of the shop's lists: `ShopSlot` (template "Shop_Slot") shows a currency offer
// with its content, picture, price and countdown and buys it after a confirmation; `ShopPackageSlot`
// (template "Shop_PackageSlot") shows a package's price and countdown and opens its detail popup. A buy checks
// the price first and sends "shop/buy". Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "data/rows/ShopData.h"

#include "engine/assets/ViewBinding.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class ShopSlot : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Shop_Slot"};

    ShopSlot() = default;
    ShopSlot(const ShopSlot& other)
        : ScrollItem(other), _shopItemAtlas(other._shopItemAtlas), _iconAtlas(other._iconAtlas) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<ShopSlot>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("shopItemAtlas", view._shopItemAtlas);
        fields.Read("iconAtlas", view._iconAtlas);
    }

    void Setup(const Qorvel::ShopData& shopData);
    void OnClickBuy();

    engine::Image* _rewardIconImage = nullptr;
    engine::Text* _rewardText = nullptr;
    engine::Image* _rewardImage = nullptr;
    engine::Image* _priceIconImage = nullptr;
    engine::Text* _priceText = nullptr;
    engine::SceneObject* _goButtonAD = nullptr;
    engine::SceneObject* _goButtonCurrency = nullptr;
    engine::SceneObject* _goTime = nullptr;
    engine::Text* _textTime = nullptr;
    std::string _shopItemAtlas;
    std::string _iconAtlas;
    Qorvel::ShopData _shopData;

protected:
    void Awake() override;
};

class ShopPackageSlot : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Shop_PackageSlot"};

    ShopPackageSlot() = default;
    ShopPackageSlot(const ShopPackageSlot& other)
        : ScrollItem(other), _packageAtlas(other._packageAtlas), _iconAtlas(other._iconAtlas) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<ShopPackageSlot>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("packageAtlas", view._packageAtlas);
        fields.Read("iconAtlas", view._iconAtlas);
    }

    void Setup(const Qorvel::ShopData& shopData);
    // Opens the package's detail popup.
    void OnClickBuy();

    engine::Image* _rewardImage = nullptr;
    engine::Image* _priceIconImage = nullptr;
    engine::Text* _priceText = nullptr;
    engine::SceneObject* _goTime = nullptr;
    engine::Text* _textTime = nullptr;
    std::string _packageAtlas;
    std::string _iconAtlas;
    Qorvel::ShopData _shopData;

protected:
    void Awake() override;
};

namespace shop {
// The small icon sprite of a stack: its common item row's Resource + "_Small"; nothing without a row.
std::optional<std::string> SmallIcon(const Qorvel::ItemForm& stack);
// Draws a stack's small icon and plain amount; hides both when there is no stack.
void DrawStack(engine::Image* icon, engine::Text* amount, const std::optional<Qorvel::ItemForm>& stack,
               const std::string& atlas);
// Buying a goods row: the price checked (shortage message on), then an OK-Cancel box with `question`, then
// "shop/buy" with the row's Id on OK. A row whose price cell holds no stack does nothing (logged).
void Buy(const Qorvel::ShopData& row, const std::string& question);
// Restarts the end-of-sale countdown of a slot from the row's EndTime (hidden when none is ahead).
void RestartCountdown(engine::Component& slot, engine::SceneObject* goTime, engine::Text* textTime,
                      const std::string& endTime);
} // namespace shop
