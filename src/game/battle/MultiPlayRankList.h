#pragma once
// The race rank strip of the battle page ("Multi_Ranking/Pivot_main"). Races are not played yet, so the strip
// has nothing to rank and Setup draws nothing.

#include "engine/Component.h"

class MultiPlayRankList : public engine::Component {
public:
    MultiPlayRankList() = default;
    MultiPlayRankList(const MultiPlayRankList& other) = default;

    static void RegisterReader();

    void Setup();
};
