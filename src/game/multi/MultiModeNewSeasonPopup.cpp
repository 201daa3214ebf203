#include "game/multi/MultiModeNewSeasonPopup.h"

void MultiModeNewSeasonPopup::Setup(int seasonId, const Qorvel::UserEquipment& equipment) {
    ++SetupCount;
    SeasonId = seasonId;
    Equipment = equipment;
}
