#pragma once
// The stamina popup (view template "StaminaBuy_Popup"). Its two offers are not drawn yet: Setup only counts its
// calls.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

class StaminaPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"StaminaBuy_Popup"};

    StaminaPopup() = default;
    StaminaPopup(const StaminaPopup& other) : UIBasePopup(other) {}

    void Setup();

    int SetupCount = 0;
};
