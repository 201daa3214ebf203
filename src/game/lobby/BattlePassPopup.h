#pragma once
// The battle pass popup (view template "BattlePass_Popup"). Its rows are not drawn yet: Setup only counts its
// calls.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

class BattlePassPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"BattlePass_Popup"};

    BattlePassPopup() = default;
    BattlePassPopup(const BattlePassPopup& other) : UIBasePopup(other) {}

    void Setup();

    int SetupCount = 0;
};
