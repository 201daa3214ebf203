/*
 * Fills one enlarged card from a skill id or from a card of the running game, and closes it on a
 * tap. Both setups hide the arrows, drop the old pages and re-arm the tap guard before they look
 * at the skill row, so a lookup that fails leaves no pages of an earlier use behind. Removal runs
 * on tweens plus two timed routines and needs no tap. Paging goes from OnClickArrow to ShowPage,
 * which share the page index and the list of skill ids that Setup built.
 */
#include "game/cards/CommonCardPopup.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableTranscendenceLevelSetting.h"
#include "game/cards/SkillCardInfo.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace {

const engine::Logger CardPopupLog{"cards"};

} // namespace

void CommonCardPopup::DescribeBindings(engine::ViewBindings<CommonCardPopup>& b) {
    b.Bind(&CommonCardPopup::_goBG, "BG");
    b.Bind(&CommonCardPopup::_skillCardInfo, "Root/Card");
    b.Bind(&CommonCardPopup::_outLines, {"Root/Outline"});
    b.Bind(&CommonCardPopup::_deleteEffObj, "Root/Card/eff_card_delete");
    b.Bind(&CommonCardPopup::_arrows, {"ArrowPrev", "ArrowNext"});
}

void CommonCardPopup::Awake() {
    Handlers().Register("OnClickBack", this, &CommonCardPopup::OnClickBack);
    Handlers().Register("OnClickArrow", this, &CommonCardPopup::OnClickArrow);
}

// Grade of the skill for the user's current character. Grade 1 stands in when there is no global
// data, no user, no current character or no grade for the skill, so callers need no check of their
// own.
int CommonCardPopup::CurrentGrade(const std::string& skillId) const {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserCharacter* character =
        data && data->UserInfo ? std::as_const(*data->UserInfo).GetCurrentCharacter() : nullptr;
    if (!character) {
        return 1;
    }
    return util::GetSkillGrade(skillId, *character, -1).value_or(1);
}

// Opaque card at once, outlines opaque black at once, touches on.
void CommonCardPopup::ResetCard() {
    if (!_skillCardInfo) {
        return;
    }
    // A Remove use ends with the card faded to 0 and the outlines transparent. A duration of 0
    // undoes that in one step, so a popup that is set up again does not start out invisible.
    engine::Tweens::FadeTree(_skillCardInfo->Owner(), 1, 0, true);
    for (engine::Image* outline : _outLines) {
        engine::Tweens::Tint(outline, engine::Color(0, 0, 0, 1), 0);
    }
    // Remove blocks touches through this same group. Without switching raycasts on again, the next
    // card would be visible but could not be tapped.
    auto* group = _skillCardInfo->Owner()->GetOrAddComponent<engine::CanvasGroup>();
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
}

// Shared by the uses that end with a tap. _skillCardInfo must be set; both callers check it first.
// A tap on the card goes through OnClickBack, so it obeys the same guard as the back handler.
void CommonCardPopup::ShowAsShown() {
    _skillCardInfo->SetActiveSymbol(true, true);
    util::Show(_goBG, true);
    util::Show(_deleteEffObj, false);
    _skillCardInfo->_cbSelect = [this](int) { OnClickBack(0); };
}

void CommonCardPopup::Setup(const std::string& skillcardId, CommonCardPopupType popupType,
                            std::function<void()> removeCallback) {
    isClick = false;
    const Qorvel::SkillData* row = util::GetSkill(skillcardId);
    for (engine::SceneObject* arrow : _arrows) {
        util::Show(arrow, false);
    }
    // Comes before the switch on purpose: Remove starts its fades below and needs the card and the
    // outlines opaque to fade from.
    ResetCard();
    _transcendenceSkills.clear();
    transcendenceValue = 0;
    if (!row || !_skillCardInfo) {
        return;
    }
    switch (popupType) {
    case CommonCardPopupType::Normal:
        _skillCardInfo->SetInfo_UI(-1, row->Id, row->Cost, CurrentGrade(row->Id));
        ShowAsShown();
        break;
    case CommonCardPopupType::Remove: {
        _skillCardInfo->SetInfo_UI(-1, row->Id, row->Cost, CurrentGrade(row->Id));
        _skillCardInfo->SetActiveSymbol(true, true);
        util::Show(_goBG, false);
        // A tap must not close the popup during removal; only the timed routine below does that.
        _skillCardInfo->_cbSelect = nullptr;
        engine::Tweens::FadeTree(_skillCardInfo->Owner(), 0, 1, true);
        for (engine::Image* outline : _outLines) {
            engine::Tweens::Tint(outline, engine::Color(0, 0, 0, 0), 1);
        }
        // Stored in the member before the routines start, because the second one reads it from
        // there.
        _removeCallback = std::move(removeCallback);
        // The popup is passed as a parameter, not captured: parameters are copied into the
        // coroutine frame, while the captures of this temporary lambda would be gone after the
        // first wait.
        StartRoutine([](CommonCardPopup* self) -> engine::Routine {
            co_await engine::WaitSeconds(RemoveTouchOff);
            if (auto* group = self->_skillCardInfo->Owner()->GetComponent<engine::CanvasGroup>()) {
                group->SetBlocksRaycasts(false);
            }
        }(this));
        // Runs side by side with the touch routine: touches go off at 0.5 s, the close comes at
        // 1.0 s, when the one-second fades are due to end.
        StartRoutine([](CommonCardPopup* self) -> engine::Routine {
            util::Show(self->_deleteEffObj, true);
            if (self->_removeCallback) {
                self->_removeCallback();
            }
            co_await engine::WaitSeconds(RemoveClose);
            self->Close();
        }(this));
        break;
    }
    // Shows the grade of the table row, not the user's own grade as the other two types do.
    case CommonCardPopupType::Dictionary: {
        _skillCardInfo->SetInfo_UI(-1, row->Id, row->Cost, row->Grade);
        ShowAsShown();
        if (row->EquipmentID.empty()) {
            return;
        }
        // The card itself is page 0. A skill without equipment has left above with an empty list,
        // which makes ShowPage do nothing.
        _transcendenceSkills.push_back(row->Id);
        const auto* equipment = Table::Get<TableEquipment>();
        const Qorvel::EquipmentData* piece = equipment ? equipment->GetEquipment(row->EquipmentID) : nullptr;
        if (!piece) {
            CardPopupLog.Error("not found equipment data " + row->EquipmentID);
        } else {
            // Cells that are empty, do not parse or name no card add no page. If only cells 1 and
            // 3 name a card, the list is base, card 1, card 3: page 2 is then the third cell, so a
            // page index is not a cell number.
            for (const std::string* cell : {&piece->Transcendence_1, &piece->Transcendence_2, &piece->Transcendence_3,
                                            &piece->Transcendence_4, &piece->Transcendence_5}) {
                if (cell->empty()) {
                    continue;
                }
                const std::optional<TranscendenceData> data = Qorvel::DslUtil::ParseTranscendenceValue(*cell);
                if (data && data->SkillCard && !data->SkillCard->empty()) {
                    _transcendenceSkills.push_back(*data->SkillCard);
                }
            }
        }
        // The popup opens on page 0, so of the two arrows only the next one ends up visible, as
        // ShowPage(0) would leave them. A single page gets no arrows.
        if (_transcendenceSkills.size() > 1 && _arrows.size() == 2) {
            util::Show(_arrows[0], true);
            util::Show(_arrows[1], true);
            util::Show(_arrows[0], false);
        }
        break;
    }
    }
}

void CommonCardPopup::ShowPage(int index) {
    if (_transcendenceSkills.empty() || !_skillCardInfo) {
        return;
    }
    const int last = static_cast<int>(_transcendenceSkills.size()) - 1;
    // Steps past either end stay on the last valid page: with three pages last is 2, so 3 becomes
    // 2 and -1 becomes 0. The arrows below are then hidden at the end they lead to.
    transcendenceValue = std::clamp(index, 0, last);
    if (const Qorvel::SkillData* row = util::GetSkill(_transcendenceSkills[transcendenceValue])) {
        _skillCardInfo->SetInfo_UI(-1, row->Id, row->Cost, row->Grade);
        _skillCardInfo->SetActiveSymbol(true, true);
    }
    if (_arrows.size() == 2) {
        util::Show(_arrows[0], transcendenceValue > 0);
        util::Show(_arrows[1], transcendenceValue < last);
    }
}

void CommonCardPopup::OnClickArrow(int step) {
    // Only the sign of step counts; 0 moves forward.
    ShowPage(transcendenceValue + (step < 0 ? -1 : 1));
}

void CommonCardPopup::SetupIngameCard(const Qorvel::Skill_UserInfo& skill_UserInfo) {
    for (engine::SceneObject* arrow : _arrows) {
        util::Show(arrow, false);
    }
    isClick = false;
    _transcendenceSkills.clear();
    const Qorvel::SkillData* row = util::GetSkill(skill_UserInfo.SkillId.value_or(""));
    if (!row || !_skillCardInfo) {
        return;
    }
    const int grade = CurrentGrade(row->Id);
    // Passes the card's instance id and its record, where Setup passes -1 and plain table values.
    // The grade still comes from the current character.
    _skillCardInfo->SetInfo(skill_UserInfo.InstanceId, *row, skill_UserInfo, util::GetDetailSkill(row->Id, grade),
                            true);
    ShowAsShown();
    ResetCard();
}

void CommonCardPopup::OnClickBack(int ignored) {
    (void)ignored;
    // The back handler and the card's select callback both lead here, so two quick taps ask for
    // one Close.
    if (isClick) {
        return;
    }
    isClick = true;
    Close();
}
