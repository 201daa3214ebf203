#include "game/multi/MultiModeRankingPopup.h"

void MultiModeRankingPopup::SetUp(const Qorvel::LocalResponse::MultiplayRanking& ranking) {
    Ranking = ranking;
}
