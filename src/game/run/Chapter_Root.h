#pragma once
// The in-run chapter page on the page stack (view template "Chapter_Root"). Setting it up fades the loading
// curtain out when the curtain is open.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class Chapter_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Root"};

    Chapter_Root() = default;
    Chapter_Root(const Chapter_Root& other) : UIBasePage(other) {}

    // Starts the curtain's fade-out when the curtain is open.
    void Setup();
};
