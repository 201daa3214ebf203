#include "game/stations/RestPopup.h"

#include "game/stations/StationLeave.h"
#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"

void RestPopup::DescribeBindings(engine::ViewBindings<RestPopup>& b) {
    b.Bind(&RestPopup::_leave, "");
    b.Bind(&RestPopup::_goAvailable, "Available");
    b.Bind(&RestPopup::_goUsed, "Used");
}

void RestPopup::Setup(const Qorvel::UserStage& stage, const std::vector<Qorvel::Skill_UserInfo>& deck) {
    if (_leave) {
        _leave->BeginShowing();
    }
    _stage = stage;
    _deckList = deck;
    RefreshUI();
}

void RestPopup::RefreshUI() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    const bool used = !state || !state->InGameInfo || state->InGameInfo->UseRestingPlace;
    if (_goAvailable) {
        _goAvailable->SetActive(!used);
    }
    if (_goUsed) {
        _goUsed->SetActive(used);
    }
}
