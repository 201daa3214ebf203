#pragma once
// The advert popups: the ad bonus confirmation (template "Common_ADBonusConfirm_Popup": the bonus as item icons,
// then OK, Ad and Close) and the daily advert popup (template "Common_DailyAD_Popup": one reward icon and an ad
// button that runs the advert and shows the reward). Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "data/rows/AdData.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
} // namespace engine

class ItemSlot;

class AdMessageBoxConfirm : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_ADBonusConfirm_Popup"};
    using OnClick = std::function<void()>;

    AdMessageBoxConfirm() = default;
    AdMessageBoxConfirm(const AdMessageBoxConfirm& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<AdMessageBoxConfirm>& b);

    // The bonus: the row's item forms, then season experience, then battle-pass experience when above 0; one
    // icon each, the other icons hidden.
    void Setup(const Qorvel::AdData& data, OnClick onClickOK, OnClick onClickAd, OnClick onClickClose);
    // The bonus list Setup shows.
    static std::vector<Qorvel::ItemForm> Rewards(const Qorvel::AdData& data);

    // Each calls its callback when set, then closes the popup.
    void Click_OK();
    void Click_Ad();
    void Click_Close();

    std::vector<ItemSlot*> _rewards;

protected:
    void Awake() override;

private:
    Qorvel::AdData _data;
    OnClick _onClickOK;
    OnClick _onClickAd;
    OnClick _onClickClose;
};

class DailyAdPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_DailyAD_Popup"};

    DailyAdPopup() = default;
    DailyAdPopup(const DailyAdPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<DailyAdPopup>& b);

    // Shows the row's first reward with its amount; a row without one hides the icon.
    void Setup(const Qorvel::AdData& data);
    // Runs the advert; its reward opens the reward popup, whose close closes both popups.
    void OnClickAd();

    ItemSlot* _reward = nullptr;
    engine::Image* _btnImg = nullptr;

protected:
    void Awake() override;

private:
    Qorvel::AdData _data;
};

// Registers both popups and the icon with the template readers (idempotent).
void RegisterAdPopups();
