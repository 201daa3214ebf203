#pragma once
// The user level's experience as the lobby HUD and the player info popup show it: the experience gained inside
// the level, "/" and the level's span, and the bar's fill; at the top level (no row for the next level) an
// empty now-text, "MAX" and a full bar.

#include <string>

namespace lobby {

struct UserExpDisplay {
    std::string NowText;
    std::string NextText;
    float Bar = 1.0f;
};

// From the UserLevel rows: base = Exp of row level - 1 (0 without it), span = Exp of row level - base.
UserExpDisplay GetUserExpDisplay(int level, int totalExp);

} // namespace lobby
