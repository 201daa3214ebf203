#include "game/stations/RemoveCardPopup.h"

#include "state/rules/CardRules.h"

void RemoveCardPopup::DescribeBindings(engine::ViewBindings<RemoveCardPopup>&) {}

void RemoveCardPopup::Awake() {
    Handlers().Register("OnClickRemove", this, &RemoveCardPopup::OnClickRemove);
    Handlers().Register("OnClickCancel", this, &RemoveCardPopup::OnClickCancel);
}

const Qorvel::SkillData* RemoveCardPopup::Setup(const Qorvel::Skill_UserInfo& card, Action cbClick) {
    _deatilInfo = card;
    _cbClick = std::move(cbClick);
    _isClick = false;
    return util::GetSkill(card.SkillId.value_or(""));
}

void RemoveCardPopup::OnClickRemove() {
    if (_isClick) {
        return;
    }
    _isClick = true;
    if (_cbClick) {
        _cbClick();
    }
}
