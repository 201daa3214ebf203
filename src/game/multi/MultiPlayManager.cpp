#include "game/multi/MultiPlayManager.h"

#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"

#include <algorithm>
#include <utility>

void MultiPlayManager::ResetMultiMode() {
    CurrentMultiGameInfo.reset();
    MatchingMultiModeSlotIndex = -1;
}

int MultiPlayManager::GetStage(const Qorvel::MultiplayUser& racer, double elapsed) {
    int highest = 0;
    for (const Qorvel::PlayHistory& history : racer.PlayHistories) {
        highest = std::max(highest, history.Stage);
    }
    if (elapsed > static_cast<double>(racer.PlayTime)) {
        return highest;
    }
    for (const Qorvel::PlayHistory& history : racer.PlayHistories) {
        if (history.ElapsedTime > elapsed) {
            return history.Stage;
        }
    }
    return highest;
}

Qorvel::MultiplayUser MultiPlayManager::GetPlayer(int slotIndex) const {
    (void)slotIndex; // the held run is the race of the current slot
    Qorvel::MultiplayUser me;
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->UserInfo) {
        return me;
    }
    me.UserId = state->UserInfo->UserId;
    me.Nickname = state->UserInfo->NickName;
    if (const Qorvel::UserCharacter* character = state->UserInfo->GetCurrentCharacter()) {
        me.CharacterId = character->Id;
        me.CharacterSkinId = character->CurrentSkinId;
    }
    if (!state->InGameInfo) {
        return me;
    }
    std::vector<std::pair<int, int>> clears; // second, stage
    for (const auto& [stage, second] : state->InGameInfo->StageClearSecs) {
        clears.emplace_back(second, stage);
    }
    std::sort(clears.begin(), clears.end());
    for (const auto& [second, stage] : clears) {
        Qorvel::PlayHistory history;
        history.ElapsedTime = second;
        history.Stage = stage;
        me.PlayHistories.push_back(history);
        me.PlayTime = std::max(me.PlayTime, second);
    }
    return me;
}

std::map<std::string, int> MultiPlayManager::GetCurrentRankList_Key_NickName(int slotIndex) const {
    return RankListSource ? RankListSource(slotIndex) : std::map<std::string, int>{};
}
