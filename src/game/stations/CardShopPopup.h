#pragma once
// The rest place's card shop (template "Chapter_RestingPlace_Shop_Popup", on the popup stack): a fixed row of
// cards offered for badges, one purchase per confirmation, and a refresh of the offer for a badge price, limited
// per opening. The server draws the offer, takes the badges and adds the bought card; the popup checks the price,
// asks, and redraws from the replies. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/RewardProbData.h"
#include "net/messages/StationsMessages.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
class Toggle;
} // namespace engine

class SkillCardInfo;

class CardShopPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_RestingPlace_Shop_Popup"};
    // The pool group of the slots' card views.
    static constexpr const char* CardGroup = "Common_SkillCard";

    CardShopPopup() = default;
    CardShopPopup(const CardShopPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CardShopPopup>& b);

    // Fills the slots with the offer, reads the refresh price and connects the tabs; returns a copy of the offer
    // for the rest place to cache.
    std::vector<Qorvel::CardProbData> Setup(const std::vector<Qorvel::CardProbData>& cards);
    void TabChange();
    void OnClickCancel();
    void OnClickRefresh();
    void OnButtonBuy(int index);

    const std::vector<Qorvel::CardProbData>& Offer() const { return _CardShopProbList; }
    int RefreshCount() const { return _refreshCount; }
    int RefreshLimit() const { return _refreshLimitCount; }
    int RefreshGold() const { return _refreshGold; }
    // The card view of slot i, or null.
    SkillCardInfo* Slot(std::size_t i) const { return i < _ShopCardInfo.size() ? _ShopCardInfo[i] : nullptr; }

    std::vector<engine::SceneObject*> _slotHolders; // the card slots; their number is the template's
    std::vector<SkillCardInfo*> _ShopCardInfo;
    engine::SceneObject* _cardTab = nullptr;
    engine::SceneObject* _itemTab = nullptr;
    engine::Toggle* _cardToggle = nullptr;
    engine::Button* _refresh = nullptr;

protected:
    void Awake() override;
    void OnPush() override;
    void OnPop() override;

private:
    void SetInfo(const std::vector<Qorvel::CardProbData>& cards);
    void MakeSlots();

    std::vector<Qorvel::CardProbData> _CardShopProbList;
    int _refreshGold = 0;
    int _refreshCount = 0;
    int _refreshLimitCount = 0;
    int _toggleListener = 0;
};

namespace ReceivePacketHandler {
void CardShopList(Qorvel::LocalResponse::CardShopList& reply, Qorvel::ProtocolEnum::ResultCode code);
void CardShopRefresh(Qorvel::LocalResponse::CardShopRefresh& reply, Qorvel::ProtocolEnum::ResultCode code);
void CardShopBuy(Qorvel::LocalResponse::CardShopBuy& reply, Qorvel::ProtocolEnum::ResultCode code);
} // namespace ReceivePacketHandler
