#include "game/battle/BattleTutorials.h"

#include "game/battle/Battle2.h"

void Tutorial_04_Battle::Awake() {
    Handlers().Register("OnClickClose", this, &Tutorial_04_Battle::OnClickClose);
}

void Tutorial_04_Battle::Setup() {}

void Tutorial_04_Battle::OnClickClose() {
    Close();
}

void Tutorial_05_BattleCard::Awake() {
    Handlers().Register("OnClickClose", this, &Tutorial_05_BattleCard::OnClickClose);
}

void Tutorial_05_BattleCard::Setup() {
    _closing = false;
}

void Tutorial_05_BattleCard::OnClickClose() {
    if (_closing) {
        return;
    }
    _closing = true;
    Close();
    if (Battle2* battle = Battle2::Instance()) {
        battle->StartRoutine("FinishCardTutorial", battle->FinishCardTutorial());
    }
}
