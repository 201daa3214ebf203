#include "game/run/RewardListPopup.h"

void RewardListPopup::Setup(const Qorvel::LocalResponse::ClearStageIngame& message) {
    _message = message;
}
