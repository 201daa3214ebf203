#include "game/multi/MultiModeNewSeasonPopup.h"

void MultiModeNewSeasonPopup::Setup(int seasonId, const Qorvel::UserEquipment& equipment) {
    SeasonId = seasonId;
    Equipment = equipment;
}
