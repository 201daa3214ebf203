#include "game/battle/MultiPlayRankList.h"

#include "engine/assets/ComponentReaders.h"

void MultiPlayRankList::RegisterReader() {
    engine::ComponentReaders::Register<MultiPlayRankList>(
        "MultiPlayRankList", [](MultiPlayRankList&, engine::ComponentFields<MultiPlayRankList>&) {});
}

void MultiPlayRankList::Setup() {}
