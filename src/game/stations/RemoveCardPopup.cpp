#include "game/stations/RemoveCardPopup.h"

#include "game/cards/CardSlot.h"
#include "game/stations/StationPicks.h"

void RemoveCardPopup::DescribeBindings(engine::ViewBindings<RemoveCardPopup>& b) {
    b.Bind(&RemoveCardPopup::_skillCard, "Frame/Card");
}

void RemoveCardPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickRemove", this, &RemoveCardPopup::OnClickRemove);
    Handlers().Register("OnClickCancel", this, &RemoveCardPopup::OnClickCancel);
}

const Qorvel::SkillData* RemoveCardPopup::Setup(const Qorvel::Skill_UserInfo& card, Action cbClick) {
    _deatilInfo = card;
    _cbClick = std::move(cbClick);
    _isClick = false;
    const Qorvel::SkillData* row = stationpicks::CardRow(card);
    if (_skillCard) {
        stationpicks::SetupCardSlot(*_skillCard, card.InstanceId, card, nullptr, nullptr, true, nullptr);
    }
    return row;
}

void RemoveCardPopup::OnClickRemove() {
    if (_isClick || WillBeHide) {
        return;
    }
    _isClick = true;
    if (_cbClick) {
        _cbClick();
    }
}
