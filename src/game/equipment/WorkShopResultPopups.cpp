/*
 * Carries an upgrade's outcome from the working popup to the result popup and back into the open
 * workshop page, and registers the views of the upgrade tabs. The working popup holds the outcome
 * until its clip ends or is skipped, then hands it to the result popup. Setting up that popup
 * draws its pages and at once rewrites the workshop's selection and redraws the page. That
 * selection is shared state: on the last OK, an empty one after a transcendence leads to a notice
 * before the popup closes.
 */
#include "game/equipment/WorkShopResultPopups.h"

#include "app/EnumUtil.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/SkillCardInfo.h"
#include "game/equipment/WorkShopGemMounting.h"
#include "game/equipment/WorkShopTranscendence.h"
#include "game/equipment/WorkshopRecycle.h"
#include "game/equipment/WorkshopSocketIncrease.h"
#include "game/items/GemRows.h"
#include "game/items/ItemSlot.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace {

// A granted card, or "-1" for none (an absent or empty id reads as none too).
std::string CardOf(const Qorvel::UserEquipment& equip) {
    // Absent, empty and "-1" ids all come out as "-1", so callers can compare two cards with plain
    // string equality.
    if (!equip.EquipmentCardId || equip.EquipmentCardId->empty()) {
        return "-1";
    }
    return *equip.EquipmentCardId;
}

// The card views wait hidden in the template (a page without its card shows no blank one): drawing one shows it.
void DrawCard(SkillCardInfo* view, const std::string& cardId) {
    if (!view) {
        return;
    }
    // An id with no skill row is still drawn, with cost 0 and grade 1.
    const Qorvel::SkillData* skill = util::GetSkill(cardId);
    view->SetInfo_UI(-1, cardId, skill ? skill->Cost : 0, skill ? skill->Grade : 1);
    util::Show(view->Owner(), true);
}

// Null when there is no UI manager or it finds no workshop page; both callers test for that.
WorkShopRoot* OpenWorkshop() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Find<WorkShopRoot>() : nullptr;
}

} // namespace

// ---- working popup ------------------------------------------------------------------------------------------

void WorkShopDogResultPopup::DescribeBindings(engine::ViewBindings<WorkShopDogResultPopup>& b) {
    b.Bind(&WorkShopDogResultPopup::_ani, "");
}

void WorkShopDogResultPopup::Awake() {
    Handlers().Register("OnClickSkip", this, &WorkShopDogResultPopup::OnClickSkip);
}

void WorkShopDogResultPopup::Setup(WorkShopRoot::LeftTabState state, bool success, const Qorvel::UserEquipment& current,
                                   const Qorvel::UserEquipment& before, const Qorvel::UserItem& userItem) {
    _state = state;
    _success = success;
    _currentEquip = current;
    _beforeEquip = before;
    _userItem = userItem;
    // Re-arms ShowResult for this run. Routines left from an earlier Setup are stopped before a
    // new one starts, so an old wait cannot open the result with the new arguments.
    _shown = false;
    StopAllRoutines();
    const char* clip = state == WorkShopRoot::LeftTabState::Transcendence    ? TranscendClip
                       : state == WorkShopRoot::LeftTabState::SocketIncrease ? RegenerateClip
                                                                             : nullptr;
    if (!clip) {
        ShowResult();
        return;
    }
    StartRoutine("CoPlayAni", CoPlayAni(clip));
}

// The clip name is taken by value because the coroutine outlives the call that started it; a
// reference could dangle across the wait.
engine::Routine WorkShopDogResultPopup::CoPlayAni(std::string clipName) {
    engine::Ref<WorkShopDogResultPopup> self(this);
    // A missing clip ends the wait without calling back, so the result follows the wait either way.
    co_await util::WaitAnimation(_ani, std::move(clipName), [] {});
    // The popup may be destroyed during the wait, so no member may be touched after it until this
    // check has passed.
    if (!self.Get()) {
        co_return;
    }
    ShowResult();
}

void WorkShopDogResultPopup::OnClickSkip() {
    // The waiting routine goes first, so that stopping the clip does not let it carry on to the
    // result as well.
    StopAllRoutines();
    if (_ani) {
        _ani->Stop();
    }
    ShowResult();
}

void WorkShopDogResultPopup::ShowResult() {
    if (_shown) {
        return;
    }
    // Set before the push, so a call arriving while the result popup is being opened returns at
    // once.
    _shown = true;
    if (UIManager* ui = UIManager::Instance()) {
        if (WorkShopResultPopup* result = ui->PushOverlay<WorkShopResultPopup>()) {
            result->Setup(_state, _success, _currentEquip, _beforeEquip, _userItem);
        }
    }
    // Comes last because the result's Setup reads this popup's members. It also runs when no
    // result popup could be pushed, so the working popup never stays up.
    Close();
}

// ---- result popup -------------------------------------------------------------------------------------------

void WorkShopResultPopup::DescribeBindings(engine::ViewBindings<WorkShopResultPopup>& b) {
    // The stat, card-change and card-add pages are siblings under "Frame", which lets OnClickOk
    // swap them one for another. The success and fail stat blocks sit inside the stat page and
    // disappear with it.
    b.Bind(&WorkShopResultPopup::_ani, "");
    b.Bind(&WorkShopResultPopup::_success, "Frame/Success");
    b.Bind(&WorkShopResultPopup::_fail, "Frame/Fail");
    b.Bind(&WorkShopResultPopup::_title, "Frame/Title");
    b.Bind(&WorkShopResultPopup::_statContent, "Frame/Stat");
    b.Bind(&WorkShopResultPopup::_slot, "Frame/Stat/Item");
    b.Bind(&WorkShopResultPopup::_starAni, "Frame/Stat/Stars");
    b.Bind(&WorkShopResultPopup::_equipmentName, "Frame/Stat/Name");
    b.Bind(&WorkShopResultPopup::_successStatObj, "Frame/Stat/SuccessStat");
    b.Bind(&WorkShopResultPopup::_failStatObj, "Frame/Stat/FailStat");
    b.Bind(&WorkShopResultPopup::_upgradeInfoText, "Frame/Stat/UpgradeInfo");
    b.Bind(&WorkShopResultPopup::_cardChangeContent, "Frame/CardChange");
    b.Bind(&WorkShopResultPopup::_before, "Frame/CardChange/Before");
    b.Bind(&WorkShopResultPopup::_after, "Frame/CardChange/After");
    b.Bind(&WorkShopResultPopup::_cardAddContent, "Frame/CardAdd");
    b.Bind(&WorkShopResultPopup::_card, "Frame/CardAdd/Card");
}

void WorkShopResultPopup::Awake() {
    Handlers().Register("OnClickOk", this, &WorkShopResultPopup::OnClickOk);
}

void WorkShopResultPopup::Setup(WorkShopRoot::LeftTabState state, bool isSuccess, const Qorvel::UserEquipment& equip,
                                const Qorvel::UserEquipment& beforeEquip, const Qorvel::UserItem& userItem) {
    (void)userItem;
    // Must be stored before RedrawWorkshop runs at the end, which picks its branch by it.
    _state = state;
    util::Show(_success, isSuccess);
    util::Show(_successStatObj, isSuccess);
    util::Show(_fail, !isSuccess);
    util::Show(_failStatObj, !isSuccess);
    if (_slot) {
        _slot->SetEquipment(equip, false, nullptr, false);
    }
    // The stat page has to start visible: OnClickOk tells the first OK from the second by whether
    // it is active.
    util::Show(_statContent, true);
    util::Show(_cardChangeContent, false);
    util::Show(_cardAddContent, false);
    _beforeEquip = beforeEquip;
    _afterEquip = equip;
    if (_ani) {
        _ani->Play(isSuccess ? PositiveClip : NegativeClip);
    }

    // Other states leave the title as it already is.
    if (state == WorkShopRoot::LeftTabState::Transcendence) {
        if (isSuccess) {
            if (_starAni) {
                // The clip name ends in the new step: a TranscendenceValue of 3 plays
                // "Item_Slot_Transcend_Area_Star3".
                _starAni->Play(fmt::format("{}{}", StarClipPrefix, equip.TranscendenceValue));
            }
            util::SetText(_title, StringHelper::GetString("대장간_초월성공"));
        } else {
            util::SetText(_title, StringHelper::GetString("대장간_초월실패"));
        }
    }

    // The stat's description becomes the middle of the string key. The number shown is after minus
    // before: 120 raised to 150 gives 30, and an unchanged piece gives 0.
    const std::string statName(EnumUtil::GetDescription(equip.GetBasicStatusType()).value_or(""));
    util::SetText(_upgradeInfoText,
                  StringHelper::GetStringFormat("스탯표기_" + statName + "_증가",
                                                equip.GetBasicStatusValue() - beforeEquip.GetBasicStatusValue()));
    const Qorvel::EquipmentData* row = equip.GetEquipmentData();
    util::SetText(_equipmentName, row ? StringHelper::GetString(row->Name) : std::string());

    const std::string afterCard = CardOf(equip);
    if (afterCard != "-1") {
        // Drawn into both card pages, since OnClickOk decides only later which one opens. Showing
        // the view here reveals nothing yet, as its page is still hidden.
        DrawCard(_after, afterCard);
        DrawCard(_card, afterCard);
    }
    const std::string beforeCard = CardOf(beforeEquip);
    if (beforeCard != "-1") {
        DrawCard(_before, beforeCard);
    }
    RedrawWorkshop(equip);
}

void WorkShopResultPopup::RedrawWorkshop(const Qorvel::UserEquipment& equip) {
    WorkShopRoot* page = OpenWorkshop();
    if (!page) {
        return;
    }
    // The old materials and item are dropped before anything redraws, so neither the tab nor the
    // page draws from them.
    page->_materialEquipmentInfo.clear();
    page->_materialItemInfo.clear();
    page->_selectItem.reset();
    if (_state == WorkShopRoot::LeftTabState::Transcendence) {
        // With a maximum of 5, a piece at 5 leaves the tab without a target, while one at 4 stays
        // selected for another try. Finish later reads this empty selection as the sign that the
        // last step was reached.
        if (equip.TranscendenceValue >= equip.GetMaxTranscendenceCount()) {
            page->_selectEquipment.reset();
        } else {
            page->_selectEquipment = equip;
        }
        if (page->_transcendence) {
            page->_transcendence->Setup();
        }
    } else if (_state == WorkShopRoot::LeftTabState::SocketIncrease) {
        page->_selectEquipment = equip;
        if (page->_socketIncrease) {
            page->_socketIncrease->Setup(*page);
        }
    }
    // The selection must be final by now, since the page is redrawn after it.
    page->Setup(true, _state);
    page->ControlSelectMark();
    page->CenterContentsSetup();
}

void WorkShopResultPopup::OnClickOk() {
    // Hiding the stat page makes the next OK skip this block and go to Finish. Card "A" to "B"
    // opens the change page and "-1" to "B" the add page; "A" to "A", or a result with no card,
    // finishes at once.
    if (_statContent && _statContent->ActiveSelf()) {
        util::Show(_statContent, false);
        const std::string beforeCard = CardOf(_beforeEquip);
        const std::string afterCard = CardOf(_afterEquip);
        if (beforeCard != "-1" && afterCard != "-1" && beforeCard != afterCard) {
            util::Show(_cardChangeContent, true);
            return;
        }
        if (beforeCard == "-1" && afterCard != "-1") {
            util::Show(_cardAddContent, true);
            return;
        }
    }
    Finish();
}

void WorkShopResultPopup::Finish() {
    WorkShopRoot* page = OpenWorkshop();
    // Transcendence with a target still selected, and every other state, close without the notice.
    // A workshop page that can't be found counts as having no target.
    if (_state != WorkShopRoot::LeftTabState::Transcendence || (page && page->_selectEquipment)) {
        Close();
        return;
    }
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        Close();
        return;
    }
    // This popup stays open under the notice and closes from its callback. The weak-style check
    // through the reference covers a popup destroyed before the notice is answered.
    box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "OK팝업_최대초월선택해제",
               [self = engine::Ref<WorkShopResultPopup>(this)] {
                   if (WorkShopResultPopup* popup = self.Get()) {
                       popup->Close();
                   }
               });
}

// ---- stat row -----------------------------------------------------------------------------------------------

void WorkShopStat::DescribeBindings(engine::ViewBindings<WorkShopStat>& b) {
    b.Bind(&WorkShopStat::_desc, "Desc");
    b.Bind(&WorkShopStat::_before, "Before");
    b.Bind(&WorkShopStat::_after, "After");
}

void WorkShopStat::Setup(const std::string& desc, const std::string& before, const std::string& after) {
    util::SetText(_desc, desc);
    util::SetText(_before, before);
    util::SetText(_after, after);
}

// Registers the shared slot, gem and card views along with the tabs, so one call covers them all.
// The quoted names are plain strings, so renaming a class does not change the name it is
// registered under.
void RegisterWorkShopTabViews() {
    RegisterUiWidgetReaders();
    RegisterItemSlotView();
    RegisterGemRowViews();
    RegisterCardViews();
    RegisterViewClass<WorkShopTranscendence>("WorkShopTranscendence");
    RegisterViewClass<WorkShopGemMounting>("WorkShopGemMounting");
    RegisterViewClass<WorkshopSocketIncrease>("WorkshopSocketIncrease");
    RegisterViewClass<WorkshopRecycle>("WorkshopRecycle");
    RegisterViewClass<WorkshopRecycleMaterial>("WorkshopRecycleMaterial");
    RegisterViewClass<WorkShopDogResultPopup>("WorkShopDogResultPopup");
    RegisterViewClass<WorkShopResultPopup>("WorkShopResultPopup");
    RegisterViewClass<WorkShopStat>("WorkShopStat");
}
