#pragma once
// What the station confirmations share: the opener's action, which OK runs once unless the popup is already
// closing, and, for the confirmations of one card, the card shown at the character's grade. Main thread only.

#include "app/UIBasePopup.h"
#include "data/rows/SkillData.h"
#include "state/records/Skill_UserInfo.h"

#include <functional>

class CardSlot;

class StationConfirmPopup : public UIBasePopup {
public:
    using Action = std::function<void()>;

protected:
    // Close: OK hands the action over, runs it and closes. WaitForReply: OK runs the action and keeps the popup
    // open (further clicks do nothing) until the reply closes it.
    enum class AfterOk { Close, WaitForReply };

    explicit StationConfirmPopup(AfterOk afterOk) : _afterOk(afterOk) {}
    // A copy starts without an action, as a fresh popup does.
    StationConfirmPopup(const StationConfirmPopup& other) : UIBasePopup(other), _afterOk(other._afterOk) {}

    // The action of this showing; OK is armed again.
    void SetAction(Action action);
    // Drops the action: OK then only closes (or, waiting for a reply, does nothing).
    void DropAction() { _action = nullptr; }
    void Confirm();
    // Whether OK has run the action since SetAction (WaitForReply only).
    bool Clicked() const { return _isClick; }

private:
    AfterOk _afterOk;
    Action _action;
    bool _isClick = false;
};

// The confirmation of one of the run's cards ("Frame/Card" in its template).
class CardConfirmPopup : public StationConfirmPopup {
public:
    // Shows the card at the character's grade; returns its skill row (null when unknown).
    const Qorvel::SkillData* Setup(const Qorvel::Skill_UserInfo& card, Action cbClick);
    const Qorvel::Skill_UserInfo& Card() const { return _deatilInfo; }

    CardSlot* _skillCard = nullptr;

protected:
    using StationConfirmPopup::StationConfirmPopup;
    CardConfirmPopup(const CardConfirmPopup& other) : StationConfirmPopup(other) {}

private:
    Qorvel::Skill_UserInfo _deatilInfo;
};
