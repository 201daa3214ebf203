/*
 * Lists cards in recycled slots and routes the taps on them. Setup styles the popup from a small
 * table, copies the cards and starts the list, which calls OnFillItem back for each slot it needs.
 * Each slot receives three callbacks: one moves the cover, one is the caller's click or the
 * default that opens the card enlarged, and one switches scrolling. Slots are matched to cards by
 * their index into _deckList, and _cardSlot remembers the slots filled since the last Setup so
 * that covers can be changed later.
 */
#include "game/cards/DeckListPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "game/cards/CardSlot.h"
#include "game/cards/CardTextHelper.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "state/rules/CardRules.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>

namespace {

// The look of one pile: which of the two frames, the title icon, the text keys of the empty marker
// and the tooltip, and the colour shared by the marker's image and text.
struct PileStyle {
    bool RemoveFrame;
    const char* Icon;
    const char* EmptyKey;
    const char* ToolTipKey;
    engine::Color EmptyColor;
};

// Channels run from 0 to 1, so byte values are divided by 255: 138 becomes about 0.54.
constexpr engine::Color Blue{138 / 255.0f, 210 / 255.0f, 242 / 255.0f, 1};
constexpr engine::Color GreyBlue{113 / 255.0f, 125 / 255.0f, 133 / 255.0f, 1};

const PileStyle* StyleOf(DeckListPopup::DeckListType type) {
    // The rows stand in the order of DeckListType, whose value is the index: UsedCard is 2 and
    // takes the third row. A new type needs a row here and a higher bound below. A value outside
    // the table gives null, and Setup then leaves frames, icon, colours and texts as they were.
    static const PileStyle styles[] = {
        {false, "Icon_CardToUse", "인게임팝업_뽑을카드더미_empty", "인게임_덱리스트_툴팁설명", Blue},
        {false, "Icon_CardToUse", "인게임팝업_뽑을카드더미_empty", "인게임_뽑을카드더미_툴팁설명", Blue},
        {false, "Icon_CardsUsed", "인게임팝업_버린카드더미_empty", "인게임_버린카드더미_툴팁설명", Blue},
        {true, "Icon_Delete", "인게임팝업_소멸카드더미_empty", "인게임_휴지통_툴팁설명", GreyBlue},
    };
    const int i = static_cast<int>(type);
    return i >= 0 && i < 4 ? &styles[i] : nullptr;
}

} // namespace

void DeckListPopup::DescribeBindings(engine::ViewBindings<DeckListPopup>& b) {
    b.Bind(&DeckListPopup::deckListScroll, "Frame/Scroll");
    b.Bind(&DeckListPopup::_scrollRect, "Frame/Scroll");
    b.Bind(&DeckListPopup::TitleText, "Frame/Title");
    b.Bind(&DeckListPopup::_titleIconImage, "Frame/TitleIcon");
    b.Bind(&DeckListPopup::_goCloseButton, "Frame/CloseButton");
    b.Bind(&DeckListPopup::_goNormalFrame, "Frame/NormalFrame");
    b.Bind(&DeckListPopup::_goRemoveFrame, "Frame/RemoveFrame");
    b.Bind(&DeckListPopup::_goEmpty, "Frame/Empty");
    b.Bind(&DeckListPopup::_emptyImage, "Frame/Empty");
    b.Bind(&DeckListPopup::_textEmpty, "Frame/Empty/Text");
    b.Bind(&DeckListPopup::_toolTipBtn, "Frame/ToolTipButton");
    b.Bind(&DeckListPopup::_toolTip, "Frame/ToolTip");
    b.Bind(&DeckListPopup::_toolTipText, "Frame/ToolTip/Text");
}

void DeckListPopup::Awake() {
    Handlers().Register("OnClickBack", this, &DeckListPopup::OnClickBack);
}

void DeckListPopup::Setup(const std::vector<Qorvel::Skill_UserInfo>& deckList, const std::string& titleText,
                          DeckListType deckListType, std::function<void(int)> cbClick, bool isOnlyDesc,
                          bool isCloseButton, bool isToolTipBtn) {
    util::Show(_toolTipBtn, isToolTipBtn);
    if (TitleText) {
        TitleText->SetText(titleText);
    }
    util::Show(_goCloseButton, isCloseButton);

    if (const PileStyle* style = StyleOf(deckListType)) {
        util::Show(_goNormalFrame, !style->RemoveFrame);
        util::Show(_goRemoveFrame, style->RemoveFrame);
        if (_titleIconImage) {
            _titleIconImage->SetSprite(iconAtlas, style->Icon);
        }
        if (_textEmpty) {
            _textEmpty->SetText(StringHelper::GetString(style->EmptyKey));
            _textEmpty->SetColor(style->EmptyColor);
        }
        if (_emptyImage) {
            _emptyImage->SetColor(style->EmptyColor);
        }
        if (_toolTipText) {
            _toolTipText->SetText(StringHelper::GetString(style->ToolTipKey));
        }
    }

    // Slots noted for the former list are forgotten before the new fill notes its own.
    _cardSlot.clear();
    // A copy, since fills and taps come long after this call, when the caller's vector may have
    // changed or gone.
    _deckList = deckList;
    if (cbClick) {
        // The click callback and _isOnlyDesc must be in place before InitData, because OnFillItem
        // hands the one to each slot and chooses by the other.
        _cbClickSkillcard = std::move(cbClick);
    } else {
        _cbClickSkillcard = [this](int index) {
            if (index < 0 || index >= static_cast<int>(_deckList.size())) {
                return;
            }
            // Taken by value, so the card shown does not depend on _deckList while the new popup
            // is pushed.
            const Qorvel::Skill_UserInfo card = _deckList[index];
            if (auto* popup = UIManager::Instance()->PushPopup<CommonCardPopup>()) {
                popup->SetupIngameCard(card);
            }
        };
    }
    _isOnlyDesc = isOnlyDesc;
    if (deckListScroll) {
        deckListScroll->OnFill = [this](int index, ScrollItem* item) { OnFillItem(index, item); };
        deckListScroll->InitData(static_cast<int>(_deckList.size()));
    }
    util::Show(_goEmpty, _deckList.empty());
}

void DeckListPopup::OnClickBack() {
    Close();
}

void DeckListPopup::OnFillItem(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<CardSlot*>(item);
    if (!slot || index < 0 || index >= static_cast<int>(_deckList.size())) {
        return;
    }
    const Qorvel::Skill_UserInfo& card = _deckList[index];
    auto select = [this](int i) { OnclickSkillCard(i); };
    auto symbol = [this](bool isOn) { OnSetScrollRect(isOn); };
    // Two ways to fill a slot: from the skill's table row, with the grade worked out for the
    // running game's character, or from the card's own record.
    if (_isOnlyDesc) {
        const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
        if (!row) {
            return;
        }
        const int grade = util::GetSkillGrade(row->Id, CardTextHelper::GetIngameInfo()->Character, -1).value_or(1);
        slot->Setup(index, *row, grade, select, _cbClickSkillcard, false, symbol);
    } else {
        slot->Setup(index, card, select, _cbClickSkillcard, false, symbol);
    }
    if (slot->skillCardInfo) {
        slot->skillCardInfo->PlayAnimation("skillcard_reset");
    }
    // A recycled slot comes through here again for another card. The search keeps one entry per
    // slot: 30 cards scrolled through 10 slots leave 10 entries.
    if (std::find(_cardSlot.begin(), _cardSlot.end(), slot) == _cardSlot.end()) {
        _cardSlot.push_back(slot);
    }
}

void DeckListPopup::OnclickSkillCard(int index) {
    for (CardSlot* slot : _cardSlot) {
        // The pass that covers the tapped slot also uncovers the rest, so a second tap moves the
        // cover instead of adding one.
        util::Show(slot->_goCoverObj, slot->_index == index);
    }
}

// Given to the slots as their symbol callback, so that a slot can hold the list still and let it
// scroll again.
void DeckListPopup::OnSetScrollRect(bool isOn) {
    if (_scrollRect) {
        _scrollRect->SetEnabled(isOn);
    }
}

// Clears what a tap left behind: no slot keeps its cover, and the tooltip closes too.
void DeckListPopup::OnTop() {
    for (CardSlot* slot : _cardSlot) {
        util::Show(slot->_goCoverObj, false);
    }
    util::Show(_toolTip, false);
}
