#pragma once
// The race rank strip of the battle page ("Multi_Ranking/Pivot_main"). Races are not played yet, so the strip
// has nothing to rank: Setup only records that the battle asked for it.

#include "engine/Component.h"

class MultiPlayRankList : public engine::Component {
public:
    MultiPlayRankList() = default;
    MultiPlayRankList(const MultiPlayRankList& other) = default;

    static void RegisterReader();

    void Setup();
    int SetupCount() const { return _setupCount; }

private:
    int _setupCount = 0;
};
