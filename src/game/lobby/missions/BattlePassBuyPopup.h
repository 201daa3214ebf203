#pragma once
// The premium pass purchase popup (template "BattlePass_Buy_Popup"): the price button, normal when the player
// can pay, and the purchase behind a shortage check and a confirmation. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

class ButtonController;

class BattlePassBuyPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"BattlePass_Buy_Popup"};

    BattlePassBuyPopup() = default;
    BattlePassBuyPopup(const BattlePassBuyPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<BattlePassBuyPopup>& b);

    void Setup();
    void OnClickBuy();
    void OnClickClose();

    ButtonController* _buttonController = nullptr;

protected:
    void Awake() override;
};
