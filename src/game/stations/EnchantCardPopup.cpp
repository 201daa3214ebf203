#include "game/stations/EnchantCardPopup.h"

#include "state/rules/CardRules.h"

void EnchantCardPopup::Awake() {
    Handlers().Register("OnClickEnchant", this, &EnchantCardPopup::OnClickEnchant);
    Handlers().Register("OnClickCancel", this, &EnchantCardPopup::OnClickCancel);
}

const Qorvel::SkillData* EnchantCardPopup::Setup(const Qorvel::Skill_UserInfo& card, Action cbClick) {
    _deatilInfo = card;
    _cbClick = std::move(cbClick);
    const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
    return row && !row->EnchantID.empty() ? util::GetSkill(row->EnchantID) : nullptr;
}

void EnchantCardPopup::OnClickEnchant() {
    if (_cbClick) {
        _cbClick();
    }
}
