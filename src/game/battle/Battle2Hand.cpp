// The card hand's plays of battle events. The hand's flights and synchronisation are not built yet: each event
// is noted and passed, so the loop goes on.
#include "game/battle/Battle2.h"

engine::Routine Battle2::PlayHandEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind) {
    BattleLog.Info("battle event passed: " + kind);
    (void)message;
    co_return;
}

engine::Routine Battle2::MoveHandToGrave() {
    BattleLog.Info("battle event passed: hand to used pile");
    co_return;
}

void Battle2::AddCancelUseSkillCard(const Qorvel::LocalResponse::CancelUseSkillCard& message) {
    BattleLog.Info("battle event passed: CancelUseSkillCard of " + std::to_string(message.HandCardList.size()));
}
