#pragma once
// One row of the shop's draw list (template "Shop_GachaSlot"): a draw group of one or two rows with its
// picture, name, description, end-of-sale countdown and one of two button sets (normal, season). Paid draws
// check the price and confirm before "shop/gacha"; advert draws show a rewarded advert while the advert has
// views left and afterwards cost the row's price when it has one. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "data/rows/AdData.h"
#include "data/rows/ShopData.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine
namespace Qorvel::LocalResponse {
struct AdReward;
}

class ButtonController;

class ShopGachaSlot : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Shop_GachaSlot"};
    enum class GachaButtonState { OneBtn = 0, FiveBtn = 1, LongBtn = 2, AdBtn = 3, AdLongBtn = 4, Count = 5 };
    using Group = std::pair<int, std::vector<Qorvel::ShopGachaData>>;

    ShopGachaSlot() = default;
    ShopGachaSlot(const ShopGachaSlot& other) : ScrollItem(other), _shopIconAtlas(other._shopIconAtlas) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<ShopGachaSlot>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("shopIconAtlas", view._shopIconAtlas);
    }

    // Draws the group (rows in file order; the first row decides picture, texts, countdown and button set).
    void Setup(const Group& shopGachaData);
    void OnClickGacha_1();
    void OnClickGacha_5();
    void OnClickAd();

    // The advert's reward reply for the row `rowId` of this slot: on Success the reward popup, and once the
    // reply's watch count reaches the daily limit the advert buttons of both sets are drawn as spent.
    void OnAdReward(const Qorvel::LocalResponse::AdReward& reply, const std::string& rowId);
    // The button of a state in the set shown (season or normal).
    ButtonController* ShownButton(GachaButtonState state) const;

    engine::Image* _itemImage = nullptr;
    std::string _shopIconAtlas;
    std::vector<engine::SceneObject*> _goBox;
    std::vector<engine::SceneObject*> _goTitle;
    std::vector<engine::Text*> _textName;
    std::vector<ButtonController*> _goNormalButton;
    std::vector<ButtonController*> _goSeasonButton;
    engine::SceneObject* _goTime = nullptr;
    engine::Text* _textTime = nullptr;
    Group _shopGachaData;
    engine::Text* _desc = nullptr;
    Qorvel::AdData _targetAdData;

protected:
    void Awake() override;

private:
    bool IsSeason() const;
    const std::vector<ButtonController*>& ShownSet() const;
    void SetupAdButton(GachaButtonState state, const Qorvel::ShopGachaData& row, bool highlight, bool keepLabel);
    void SetupPriceButton(GachaButtonState state, const Qorvel::ShopGachaData& row);
    void PaidDraw(const Qorvel::ShopGachaData& row);
    void ShowButton(GachaButtonState state, bool show) const;
};

namespace shop {
// The first stack of a price cell; nothing for "-1". A cell that is neither "-1" nor yields a stack logs a
// warning naming `rowId` and gives nothing as well; `malformed` is set then.
std::optional<Qorvel::ItemForm> FirstStack(const std::string& cell, const std::string& rowId, bool* malformed);
// The views of an advert the player has taken today (0 without a record).
int AdViews(const std::string& adId);
// Whether the advert allows another view: AdvertisePickCount -1, or fewer views than it.
bool HasAdViewsLeft(const Qorvel::AdData& ad);
// Sends "shop/gacha" for the row.
void SendGacha(const std::string& gachaId);
} // namespace shop
