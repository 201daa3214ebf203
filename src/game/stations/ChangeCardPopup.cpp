#include "game/stations/ChangeCardPopup.h"

#include "game/cards/CardSlot.h"
#include "game/stations/StationPicks.h"

void ChangeCardPopup::DescribeBindings(engine::ViewBindings<ChangeCardPopup>& b) {
    b.Bind(&ChangeCardPopup::_skillCard, "Frame/Card");
}

void ChangeCardPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickOk", this, &ChangeCardPopup::OnClickOk);
    Handlers().Register("OnClickCancel", this, &ChangeCardPopup::OnClickCancel);
}

const Qorvel::SkillData* ChangeCardPopup::Setup(const Qorvel::Skill_UserInfo& card, Action cbClick) {
    _deatilInfo = card;
    _cbClick = std::move(cbClick);
    const Qorvel::SkillData* row = stationpicks::CardRow(card);
    if (_skillCard) {
        stationpicks::SetupCardSlot(*_skillCard, card.InstanceId, card, nullptr, nullptr, true, nullptr);
    }
    return row;
}

void ChangeCardPopup::OnClickOk() {
    if (WillBeHide) {
        return;
    }
    Action action = std::move(_cbClick);
    _cbClick = nullptr;
    if (action) {
        action();
    }
    Close();
}
