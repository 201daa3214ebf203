#include "game/stations/RemoveCardPopup.h"

#include "game/cards/CardSlot.h"
#include "state/rules/CardRules.h"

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
    if (_skillCard) {
        _skillCard->Setup(card.InstanceId, card, nullptr, nullptr, true, nullptr);
    }
    return util::GetSkill(card.SkillId.value_or(""));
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
