#pragma once
// The in-run chapter page on the page stack (view template "Chapter_Root"). Setting it up fades the loading
// curtain out when the curtain is open and notes whether the page comes from a stage that has just been cleared.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class Chapter_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Root"};

    Chapter_Root() = default;
    Chapter_Root(const Chapter_Root& other) : UIBasePage(other) {}

    // Starts the curtain's fade-out when the curtain is open; isClearState: the player arrives from a stage
    // cleared just now (the page plays the clear animation).
    void Setup(bool isClearState = false);

    bool IsClearState() const { return _isClearState; }
    // Setups since the page was made.
    int SetupCount() const { return _setupCount; }

private:
    bool _isClearState = false;
    int _setupCount = 0;
};
