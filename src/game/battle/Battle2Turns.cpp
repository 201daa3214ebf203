// The turn cycle's plays of battle events. Turns, attacks, hit points and the end of the stage are not played
// yet: each event is noted and passed, so the loop goes on.
#include "game/battle/Battle2.h"

#include "game/battle/views/PlayerInfo.h"

#include <algorithm>

engine::Routine Battle2::PlayTurnEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind) {
    BattleLog.Info("battle event passed: " + kind);
    (void)message;
    co_return;
}

void Battle2::SetUnitHP(const Qorvel::LocalResponse::SetUnitHP& message) {
    if (!message.UnitInfo) {
        return;
    }
    PlayerInfo* view = FindPlayerInfo(message.UnitInfo->_Index);
    if (view && !view->_isDead) {
        view->StartRoutine(view->SetUnitHP(message));
    }
}

void Battle2::SetUserAttackValue(const Qorvel::LocalResponse::SetUserAttackValue& message) {
    if (_myInfo) {
        _myInfo->_AtkValue = message.totalAtkValue;
    }
}

void Battle2::MonsterDead(int index) {
    std::erase_if(_enemyList, [index](const engine::Ref<PlayerInfo>& view) { return !view || view->_index == index; });
}

void Battle2::GameOver(const std::optional<Qorvel::LocalResponse::GameOver>& message) {
    BattleLog.Info(std::string("battle game over passed") + (message ? "" : " (no message yet)"));
}
