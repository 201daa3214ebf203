#include "game/multi/MultiModeViews.h"

#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "state/records/InGameInfo.h"

#include <fmt/format.h>

#include <algorithm>

void MultiModeChapter::Setup(bool isClearState) {
    _isClearState = isClearState;
    MultiPlayManager* race = MultiPlayManager::Instance();
    _multiplayGameInfo = race ? race->CurrentMultiGameInfo : nullptr;
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (state && state->InGameInfo && state->InGameInfo->ChapterInfo) {
        _stages = state->InGameInfo->ChapterInfo->StageList;
    } else {
        _stages.clear();
    }
}

void MultiModeChapter::RerollUserStage(const Qorvel::UserStage& stage) {
    auto it = std::find_if(_stages.begin(), _stages.end(), [&](const Qorvel::UserStage& s) { return s.Id == stage.Id; });
    if (it == _stages.end()) {
        engine::Log::Error(fmt::format("MultiModeChapter: no stage {} to reroll", stage.Id));
        return;
    }
    *it = stage;
}

void MultiModeChapter::PlayStageSetting() {
    _stageSettingPlayed = true;
}

void MultiModeRoot::DescribeBindings(engine::ViewBindings<MultiModeRoot>& b) {
    b.Bind(&MultiModeRoot::_goDoors, "Doors");
}

void MultiModeRoot::SetSliderValue() {
    if (!_goDoors) {
        return;
    }
    for (engine::Button* door : _goDoors->GetComponentsInChildren<engine::Button>(true)) {
        door->SetInteractable(true);
    }
}

void MultiModeRoot::Setup(bool isFromLobby) {
    _isFromLobby = isFromLobby;
}
