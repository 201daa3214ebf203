#pragma once
// The shop page (view template "Shop_Root"). Its tabs are not drawn yet: Setup only counts its calls and keeps
// the category asked for.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class ShopRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Shop_Root"};

    ShopRoot() = default;
    ShopRoot(const ShopRoot& other) : UIBasePage(other) {}

    void Setup(int category);

    int SetupCount = 0;
    int LastCategory = -1;
};
