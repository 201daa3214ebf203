/*
 * Shows the offered equipment cards and sends the position of the one picked. Setup fills the card
 * slots and hands them callbacks that lead back here: one moves the highlight, one sends the pick,
 * one switches scrolling. _isSkip ties the flow together: it is true while no pick is outstanding,
 * which both lets OnClickReceive send and makes OnPop report a skip. A position is the same index
 * in the id list, the card objects, the card slots and the request.
 */
#include "game/run/ChapterEquipmentCardSelectPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "game/cards/CardSlot.h"
#include "game/run/RewardListPopup.h"
#include "game/run/RunHandlerSupport.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/rules/CardRules.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

void ChapterEquipmentCardSelectPopup::DescribeBindings(engine::ViewBindings<ChapterEquipmentCardSelectPopup>& b) {
    b.Bind(&ChapterEquipmentCardSelectPopup::_goSkillCard,
           {"Frame/Scroll/Viewport/Content/Card0", "Frame/Scroll/Viewport/Content/Card1",
            "Frame/Scroll/Viewport/Content/Card2", "Frame/Scroll/Viewport/Content/Card3",
            "Frame/Scroll/Viewport/Content/Card4"});
    // The same paths as above in the same order, bound once as objects and once as slots. The two
    // lists must stay parallel, because one index is used for both.
    b.Bind(&ChapterEquipmentCardSelectPopup::_cardSlot,
           {"Frame/Scroll/Viewport/Content/Card0", "Frame/Scroll/Viewport/Content/Card1",
            "Frame/Scroll/Viewport/Content/Card2", "Frame/Scroll/Viewport/Content/Card3",
            "Frame/Scroll/Viewport/Content/Card4"});
    b.Bind(&ChapterEquipmentCardSelectPopup::_goSkip, "Frame/Skip");
    b.Bind(&ChapterEquipmentCardSelectPopup::_goCoverSymbol, "Frame/CoverSymbol");
    b.Bind(&ChapterEquipmentCardSelectPopup::_goHelpText, "Frame/HelpText");
    b.Bind(&ChapterEquipmentCardSelectPopup::_scrollRect, "Frame/Scroll");
}

void ChapterEquipmentCardSelectPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickSkip", this, &ChapterEquipmentCardSelectPopup::OnClickSkip);
}

void ChapterEquipmentCardSelectPopup::Setup(const std::vector<std::string>& cardIdList, bool isStartPoint,
                                            Callback callBack) {
    _cardIdList = cardIdList;
    _isStartPoint = isStartPoint;
    _callBack = std::move(callBack);
    util::Show(_goSkip, !isStartPoint);
    util::Show(_goCoverSymbol, false);
    // Everything is hidden first, so cards from an earlier Setup do not linger at positions that
    // are now empty.
    for (engine::SceneObject* card : _goSkillCard) {
        util::Show(card, false);
    }
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    for (std::size_t i = 0; i < _cardIdList.size() && i < _goSkillCard.size(); ++i) {
        // A missing card keeps its position instead of closing the gap. With ids "a", "" and "c",
        // Card0 and Card2 are shown, and picking the last one sends 2.
        const Qorvel::SkillData* row = _cardIdList[i].empty() ? nullptr : util::GetSkill(_cardIdList[i]);
        CardSlot* slot = i < _cardSlot.size() ? _cardSlot[i] : nullptr;
        if (!row || !slot) {
            continue;
        }
        util::Show(_goSkillCard[i], true);
        // Grade 1 stands in when no run is held or the run gives no grade for this skill.
        const int grade = run ? util::GetSkillGrade(row->Id, run->Character, -1).value_or(1) : 1;
        slot->Setup(
            static_cast<int>(i), *row, grade, [this](int index) { OnclickSkillCard(index); },
            [this](int index) { OnClickReceive(index); }, true, [this](bool on) { OnClickSymbolInfo(on); });
    }
    _isSkip = true;
    // A second Setup restarts the delay instead of leaving two routines to switch the same text.
    StopRoutine("HelpText");
    StartRoutine("HelpText", CoHelpText());
}

engine::Routine ChapterEquipmentCardSelectPopup::CoHelpText() {
    util::Show(_goHelpText, false);
    co_await engine::WaitSeconds(0.15);
    util::Show(_goHelpText, true);
}

bool ChapterEquipmentCardSelectPopup::Offered(int index) const {
    // Whether the card object is active serves as the record of which ids Setup could resolve, so
    // nothing else may switch these objects on or off.
    return index >= 0 && index < static_cast<int>(_cardIdList.size()) &&
           index < static_cast<int>(_goSkillCard.size()) && _goSkillCard[static_cast<std::size_t>(index)] &&
           _goSkillCard[static_cast<std::size_t>(index)]->ActiveSelf();
}

// Moves the highlight and sends nothing; the pick itself goes through OnClickReceive.
void ChapterEquipmentCardSelectPopup::OnclickSkillCard(int index) {
    for (CardSlot* slot : _cardSlot) {
        if (slot) {
            util::Show(slot->_goCoverObj, slot->_index == index);
        }
    }
}

void ChapterEquipmentCardSelectPopup::OnClickReceive(int index) {
    // A hidden position (no card there) picks nothing; a pick already sent waits for its reply.
    if (WillBeHide || !_isSkip || !Offered(index)) {
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    // Returning here leaves _isSkip true, so the player can try again once a network manager
    // exists.
    if (!network) {
        return;
    }
    if (_isStartPoint) {
        Qorvel::StartPointEquipmentCard body;
        body.selectIndex = index;
        network->Request(Qorvel::Paths::StartPointEquipmentCard, body);
    } else {
        Qorvel::RewardEquipmentCard body;
        body.selectEquipmentSlot = index;
        network->Request(Qorvel::Paths::RewardEquipmentCard, body);
    }
    // Set once the request has been issued: it blocks a second pick and keeps OnPop from reporting
    // a skip. The callback then runs without waiting for the reply.
    _isSkip = false;
    if (_callBack) {
        _callBack();
    }
}

void ChapterEquipmentCardSelectPopup::OnClickSymbolInfo(bool on) {
    if (_scrollRect) {
        _scrollRect->SetEnabled(on);
    }
}

void ChapterEquipmentCardSelectPopup::OnPop() {
    UIBasePopup::OnPop();
    // A pick that was refused and not repeated also counts as skipped, since OnPickRefused sets
    // the flag back.
    if (_isSkip) {
        UIManager* ui = UIManager::Instance();
        if (RewardListPopup* list = ui ? ui->FindPopup<RewardListPopup>() : nullptr) {
            list->RefreshReward(Qorvel::RewardTypes::EquipmentCard, true);
        }
    }
}
