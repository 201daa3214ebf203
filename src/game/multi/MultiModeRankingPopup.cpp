#include "game/multi/MultiModeRankingPopup.h"

void MultiModeRankingPopup::SetUp(const Qorvel::LocalResponse::MultiplayRanking& ranking) {
    ++SetupCount;
    Ranking = ranking;
}
