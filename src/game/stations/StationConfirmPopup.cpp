/*
 * Runs the opener's action on OK in one of two ways, set by _afterOk: run and close, or run once
 * and stay open. CardConfirmPopup adds the card, stored and drawn by Setup.
 */
#include "game/stations/StationConfirmPopup.h"

#include "game/cards/CardSlot.h"
#include "game/stations/StationPicks.h"

#include <utility>

void StationConfirmPopup::SetAction(Action action) {
    _action = std::move(action);
    _isClick = false;
}

void StationConfirmPopup::Confirm() {
    if (_afterOk == AfterOk::WaitForReply) {
        if (_isClick || WillBeHide) {
            return;
        }
        _isClick = true;
        if (_action) {
            _action();
        }
        return;
    }
    if (WillBeHide) {
        return;
    }
    // Moved to a local first, so a Confirm made from inside the action finds none to repeat.
    Action action = std::move(_action);
    _action = nullptr;
    if (action) {
        action();
    }
    Close();
}

const Qorvel::SkillData* CardConfirmPopup::Setup(const Qorvel::Skill_UserInfo& card, Action cbClick) {
    _deatilInfo = card;
    SetAction(std::move(cbClick));
    const Qorvel::SkillData* row = stationpicks::CardRow(card);
    if (_skillCard) {
        stationpicks::SetupCardSlot(*_skillCard, card.InstanceId, card, nullptr, nullptr, true, nullptr);
    }
    return row;
}
