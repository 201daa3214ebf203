/*
 * Runs the choice of one skill card from a stage's offer, or the skip of it. SetUp resets the
 * state of the last showing, judges the skip button from the run's chapter options and fills the
 * slots. A tap on a slot then highlights it, while its receive action goes through CollectCard and
 * RewardCard to the server. _pickSent blocks both the pick and the skip while a request is out,
 * and OnPickRefused opens them again. A pick reports through the callback given to SetUp, a skip
 * directly to the RewardListPopup.
 */
#include "game/run/RewardCardPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxToast.h"
#include "game/cards/CardSlot.h"
#include "game/run/RewardListPopup.h"
#include "game/run/RunHandlerSupport.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The chapter option, or nothing when the chapter does not carry it.
std::optional<int> Option(const Qorvel::InGameInfo* run, Qorvel::ChapterOptionInfoType type) {
    // Absent and 0 stay apart here; SetUp then treats both as no skips, and a missing price as 0.
    if (!run) {
        return std::nullopt;
    }
    auto found = run->ChapterOptionInfo.find(type);
    return found == run->ChapterOptionInfo.end() ? std::nullopt : std::optional<int>(found->second);
}

} // namespace

void RewardCardPopup::DescribeBindings(engine::ViewBindings<RewardCardPopup>& b) {
    b.Bind(&RewardCardPopup::_cardSlot, {"Frame/Cards/Slot0", "Frame/Cards/Slot1", "Frame/Cards/Slot2"});
    b.Bind(&RewardCardPopup::_goButtonArea, "Frame/SkipArea");
    b.Bind(&RewardCardPopup::_imageSkipButton, "Frame/SkipArea/SkipButton");
    b.Bind(&RewardCardPopup::_textButtonCount, "Frame/SkipArea/SkipButton/Count");
    b.Bind(&RewardCardPopup::_textInfo, "Frame/SkipArea/Info");
    b.Bind(&RewardCardPopup::_textDesc1, "Frame/SkipArea/Info/Desc1");
    b.Bind(&RewardCardPopup::_textDesc2, "Frame/SkipArea/Info/Desc2");
    b.Bind(&RewardCardPopup::_textDesc3, "Frame/SkipArea/Info/Desc3");
    b.Bind(&RewardCardPopup::_goCoverSymbol, "Frame/CoverSymbol");
}

void RewardCardPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBack", this, &RewardCardPopup::OnClickBack);
    // Each slot's keyword button names its slot index.
    Handlers().Register("OnClickSymbolInfo", this, &RewardCardPopup::OnClickSymbolInfo);
    Handlers().Register("OnClickSymbolInfoClose", this, &RewardCardPopup::OnClickSymbolInfoClose);
}

bool RewardCardPopup::SkipGrey() const {
    // Compares with this popup's own gray material, the one SetUp assigns, so a different gray
    // material would not count.
    return _imageSkipButton && _imageSkipButton->GetMaterial() == _materialGray;
}

void RewardCardPopup::SetUp(const std::vector<std::string>& rewardList, Callback callBack) {
    _callBack = std::move(callBack);
    _rewardList = rewardList;
    // The popup may be set up again while it is still open, so the last pick, its sent flag and
    // the gray skip button are cleared before anything is judged.
    _selectRewardSkillCardID.clear();
    _pickSent = false;
    if (_imageSkipButton) {
        _imageSkipButton->SetMaterial(nullptr);
    }
    // The skip button shows only when the chapter allows skips.
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    const std::optional<int> skips = Option(run, Qorvel::ChapterOptionInfoType::CardRewardSkip);
    const bool skipArea = skips && *skips > 0;
    util::Show(_goButtonArea, skipArea);
    if (skipArea) {
        const int price = Option(run, Qorvel::ChapterOptionInfoType::CardRewardSkipPrice).value_or(0);
        const int left = run ? run->CardRewardSkipCount : 0;
        util::Show(_textInfo, price > 0);
        if (_textButtonCount) {
            _textButtonCount->SetText(
                StringHelper::GetStringFormat("인게임팝업_스테이지보상_카드보상_하단버튼", left, *skips));
        }
        if (_textDesc1) {
            _textDesc1->SetText(StringHelper::GetString("인게임팝업_스테이지보상_카드보상_하단설명_앞"));
        }
        if (_textDesc2) {
            _textDesc2->SetText(std::to_string(price));
        }
        if (_textDesc3) {
            _textDesc3->SetText(StringHelper::GetString("인게임팝업_스테이지보상_카드보상_하단설명_뒤"));
        }
        // The run needs more than the price, not just the price: at a price of 50, 50 badges leave
        // the button gray and 51 are enough. The result is kept for OnClickBack, which does not
        // compare the badges again.
        _enoughBadge = run && run->IngameBadge > price;
        if (_imageSkipButton && (left == 0 || !_enoughBadge)) {
            _imageSkipButton->SetMaterial(_materialGray);
        }
    } else {
        // Without a skip area the flag is false, so a back click that still arrives ends in the
        // toast and does not close the popup.
        _enoughBadge = false;
    }
    if (_rewardList.empty()) {
        RunLog.Warning("보상 리스트 비어있다!");
        return;
    }
    // Card i goes to slot i; slots without a known card stay hidden and ignore taps.
    for (std::size_t i = 0; i < _cardSlot.size(); ++i) {
        CardSlot* slot = _cardSlot[i];
        if (!slot) {
            continue;
        }
        const std::string id = i < _rewardList.size() ? _rewardList[i] : std::string{};
        const Qorvel::SkillData* row = id.empty() ? nullptr : util::GetSkill(id);
        slot->Owner()->SetActive(row != nullptr);
        if (!row || !run) {
            continue;
        }
        // Grade 1 stands in when no grade is found for this character. The slot hands its index
        // back through the two actions, so i has to fit _rewardList as well as _cardSlot.
        const int grade = util::GetSkillGrade(row->Id, run->Character, -1).value_or(1);
        slot->Setup(
            static_cast<int>(i), *row, grade, [this](int index) { OnClickSkillCard(index); },
            [this](int index) { CollectCard(index); }, true, nullptr);
    }
    if (_rewardList.size() > _cardSlot.size()) {
        // Extra cards are just logged: with four offered for three slots, the fourth cannot be
        // picked.
        RunLog.Warning("RewardCardPopup: more cards offered than slots");
    }
}

void RewardCardPopup::OnClickSkillCard(int index) {
    for (CardSlot* slot : _cardSlot) {
        if (slot) {
            // The loop visits the whole row so that the cover leaves the former choice as it lands
            // on the new one. Nothing is sent yet.
            util::Show(slot->_goCoverObj, slot->_index == index);
        }
    }
}

void RewardCardPopup::CollectCard(int index) {
    // The index must fit both lists, and the slot must be active because SetUp hides slots whose
    // card is unknown. WillBeHide turns away taps on a popup that is already on its way out.
    if (_pickSent || WillBeHide || index < 0 || index >= static_cast<int>(_rewardList.size()) ||
        index >= static_cast<int>(_cardSlot.size()) || !_cardSlot[static_cast<std::size_t>(index)] ||
        !_cardSlot[static_cast<std::size_t>(index)]->Owner()->ActiveSelf()) {
        return;
    }
    _selectRewardSkillCardID = _rewardList[static_cast<std::size_t>(index)];
    RewardCard();
    // Runs right after RewardCard returns, without waiting for the server's answer.
    if (_callBack) {
        _callBack();
    }
}

void RewardCardPopup::RewardCard() {
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        return;
    }
    // Set before the request goes out, so a failure handler that ran inside Request would find the
    // flag set and clear it. Setting it afterwards could leave the popup blocked.
    _pickSent = true;
    Qorvel::RewardSkillCard body;
    body.selectSkillCardID = _selectRewardSkillCardID;
    body.selectReplaceSkillCardIndex = 0;
    // The answer may come after the popup is gone; the reference then gives null and the handler
    // does nothing.
    engine::Ref<RewardCardPopup> self(this);
    // A transport failure still shows the queue's box; the pick may be made again afterwards.
    network->Request(Qorvel::Paths::RewardSkillCard, body, NetworkManager::ShowFailureThen([self] {
                         if (RewardCardPopup* popup = self.Get()) {
                             popup->OnPickRefused();
                         }
                     }));
}

void RewardCardPopup::OnPickRefused() {
    // Unblocks both CollectCard and OnClickBack, which turn away input while the flag is set.
    _pickSent = false;
    // Each slot's receive button fires once per set-up: let them fire again.
    for (CardSlot* slot : _cardSlot) {
        if (slot) {
            slot->isReceive = false;
        }
    }
}

void RewardCardPopup::OnClickBack() {
    // While a pick is out the skip is refused, or the same reward would be both taken and skipped.
    if (WillBeHide || _pickSent) {
        return;
    }
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    // The skip count is read afresh from the run, while the badge check reuses SetUp's result. No
    // run, no skips left and too few badges share one toast.
    if (!run || run->CardRewardSkipCount <= 0 || !_enoughBadge) {
        UIManager* ui = UIManager::Instance();
        if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
            toast->Setup("토스트_카드스킵뱃지부족");
        }
        return;
    }
    Close();
    UIManager* ui = UIManager::Instance();
    // The list is told with isSkip set, so it counts the card row as done without drawing it as
    // received. The price face shows only when the skip costs something.
    if (RewardListPopup* list = ui ? ui->FindPopup<RewardListPopup>() : nullptr) {
        const int price = Option(run, Qorvel::ChapterOptionInfoType::CardRewardSkipPrice).value_or(0);
        list->ShowBottomFace(price > 0);
        list->RefreshReward(Qorvel::RewardTypes::Card, true);
    }
}

void RewardCardPopup::OnClickSymbolInfo(int index) {
    if (index < 0 || index >= static_cast<int>(_cardSlot.size()) || !_cardSlot[static_cast<std::size_t>(index)]) {
        return;
    }
    CardSlot* slot = _cardSlot[static_cast<std::size_t>(index)];
    if (!slot->_isUseSymbol) {
        return;
    }
    util::Show(_goCoverSymbol, true);
    // Remembered so that OnClickSymbolInfoClose, which gets no index, knows which slot's panel to
    // hide.
    selectSymbolIndex = index;
    slot->ShowSymbolPanel();
}

void RewardCardPopup::OnClickSymbolInfoClose() {
    // An index of -1 means that no panel is open. The cover is hidden in either case.
    if (selectSymbolIndex >= 0 && selectSymbolIndex < static_cast<int>(_cardSlot.size()) &&
        _cardSlot[static_cast<std::size_t>(selectSymbolIndex)]) {
        util::Show(_cardSlot[static_cast<std::size_t>(selectSymbolIndex)]->_goSymbol, false);
        selectSymbolIndex = -1;
    }
    util::Show(_goCoverSymbol, false);
}
