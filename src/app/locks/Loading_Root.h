#pragma once
// A page without behaviour of its own.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class Loading_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Loading_Root"};

    Loading_Root() = default;
    Loading_Root(const Loading_Root&) = default;
};
