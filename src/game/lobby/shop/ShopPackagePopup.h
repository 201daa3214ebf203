#pragma once
// The detail popup of a shop package (template "Shop_PackageView_Popup"): its end-of-sale countdown and price,
// and the buy button, which asks before sending "shop/buy". The popup stays open under the reward popup after a
// purchase. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/ShopData.h"

#include "engine/assets/ViewBinding.h"

#include <string>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine
class TimeTracker;

class ShopPackagePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Shop_PackageView_Popup"};

    ShopPackagePopup() = default;
    ShopPackagePopup(const ShopPackagePopup& other) : UIBasePopup(other), _imgAtlas(other._imgAtlas) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<ShopPackagePopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("imgAtlas", view._imgAtlas);
    }

    void Setup(const Qorvel::ShopData& data);
    // The buy button.
    void OnClick();
    void OnClickClose();

    engine::Image* _packageImg = nullptr;
    engine::SceneObject* _timeObj = nullptr;
    TimeTracker* _time = nullptr;
    engine::Text* _price = nullptr;
    std::string _imgAtlas;
    Qorvel::ShopData _data;

protected:
    void Awake() override;
};
