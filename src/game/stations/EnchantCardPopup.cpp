/*
 * Shows a card next to its reinforced version, or one row at two grades, and decides what OK does.
 * The two Setup forms leave their choice in _cbClick and _levelUp, and OnClickEnchant reads them
 * in that order: an action wins, then the request is sent unless this is a level-up. Each form
 * sets every text and the cancel button again, so one popup can serve both in turn.
 */
#include "game/stations/EnchantCardPopup.h"

#include "app/Util.h"
#include "game/cards/CardSlot.h"
#include "game/stations/StationPicks.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "net/messages/StationsMessages.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

void EnchantCardPopup::DescribeBindings(engine::ViewBindings<EnchantCardPopup>& b) {
    b.Bind(&EnchantCardPopup::_previousCard, "Frame/Before");
    b.Bind(&EnchantCardPopup::_newCard, "Frame/After");
    b.Bind(&EnchantCardPopup::_desc, "Frame/Desc");
    b.Bind(&EnchantCardPopup::_cancelBtn, "Frame/BtnCancel");
    b.Bind(&EnchantCardPopup::_okBtnText, "Frame/BtnOk/Label");
}

void EnchantCardPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickEnchant", this, &EnchantCardPopup::OnClickEnchant);
    Handlers().Register("OnClickCancel", this, &EnchantCardPopup::OnClickCancel);
}

const Qorvel::SkillData* EnchantCardPopup::Setup(const Qorvel::Skill_UserInfo& card, Action cbClick) {
    _deatilInfo = card;
    _cbClick = std::move(cbClick);
    _levelUp = false;
    util::SetText(_desc, StringHelper::GetString("팝업_카드강화"));
    util::SetText(_okBtnText, StringHelper::GetString("공용스트링_강화"));
    util::Show(_cancelBtn, true);
    const Qorvel::SkillData* row = stationpicks::CardRow(card);
    if (_previousCard) {
        stationpicks::SetupCardSlot(*_previousCard, card.InstanceId, card, nullptr, nullptr, true, nullptr);
    }
    // EnchantID names the row of the reinforced version. A card with no EnchantID, or one whose
    // row is not found, is logged and gives null, but the popup still opens.
    const Qorvel::SkillData* after = row && !row->EnchantID.empty() ? util::GetSkill(row->EnchantID) : nullptr;
    if (!after) {
        stationpicks::PickLog.Warning("card without a reinforced row: " + card.SkillId.value_or(""));
    }
    if (_newCard) {
        Qorvel::Skill_UserInfo reinforced = card;
        // Used by the fallback below: without a reinforced row the after card is set up with no
        // skill id, rather than as the card before.
        reinforced.SkillId = after ? std::optional<std::string>(after->Id) : std::nullopt;
        if (after) {
            // The after card is graded for its own row, compared with the card before.
            _newCard->Setup(card.InstanceId, *after, stationpicks::GradeOf(after->Id), nullptr, nullptr, true, nullptr,
                            row ? std::optional<std::string>(row->Id) : std::nullopt);
        } else {
            stationpicks::SetupCardSlot(*_newCard, card.InstanceId, reinforced, nullptr, nullptr, true, nullptr);
        }
    }
    return after;
}

void EnchantCardPopup::Setup(const Qorvel::SkillData& skill, int currentGrade, int newGrade) {
    // The card and action of an earlier pick-list showing are dropped, so that OK here can neither
    // run the old action nor send a request for the old card.
    _deatilInfo = {};
    _cbClick = nullptr;
    _levelUp = true;
    util::SetText(_desc, StringHelper::GetString("팝업_카드업그레이드확인"));
    util::SetText(_okBtnText, StringHelper::GetString("공용스트링_확인"));
    util::Show(_cancelBtn, false);
    if (_previousCard) {
        _previousCard->Setup(-1, skill, currentGrade, nullptr, nullptr, true, nullptr);
    }
    if (_newCard) {
        _newCard->Setup(-1, skill, newGrade, nullptr, nullptr, true, nullptr);
    }
}

void EnchantCardPopup::OnClickEnchant() {
    if (WillBeHide) {
        return;
    }
    if (_cbClick) {
        // The popup stays open after the action, so OK can be pressed again until something else
        // closes it; the WillBeHide test above stops presses from then on.
        _cbClick();
        return;
    }
    if (!_levelUp) {
        if (NetworkManager* network = NetworkManager::Instance()) {
            Qorvel::ShopEnchantCard body;
            body.instanceId = _deatilInfo.InstanceId;
            network->Request(Qorvel::Paths::ShopEnchantCard, body);
        }
    }
    Close();
}
