/*
 * Lets the battle start at most once per push of the card tutorial. The closing tap and a cleared
 * stack both lead to FinishBattle, and Setup resets both flags for the next push.
 */
#include "game/battle/BattleTutorials.h"

#include "game/battle/Battle2.h"

void Tutorial_05_BattleCard::Setup() {
    TutorialView::Setup();
    isClick = false;
    _battleFinished = false;
}

void Tutorial_05_BattleCard::OnClickClose() {
    if (WillBeHide || isClick) {
        return;
    }
    isClick = true;
    SendClear();
    FinishBattle();
    Close();
}

void Tutorial_05_BattleCard::OnClear() {
    TutorialView::OnClear();
    FinishBattle();
}

void Tutorial_05_BattleCard::FinishBattle() {
    if (_battleFinished) {
        return;
    }
    // Set before the battle is looked up, so a later OnClear starts nothing twice.
    _battleFinished = true;
    if (Battle2* battle = Battle2::Instance()) {
        battle->StartRoutine("FinishCardTutorial", battle->FinishCardTutorial());
    }
}
