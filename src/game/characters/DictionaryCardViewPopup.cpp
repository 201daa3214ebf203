/*
 * Shows one card of a list enlarged, steps through its grades, swaps in its enchanted row and
 * pages to its neighbours. Setup is the entry for each new card: it copies the list and the
 * character record, goes back to grade 1 and draws through SetSkillCard, which ends in SetSymbol
 * to decide the lock. The paging buttons run Setup again with a new index, while the grade buttons
 * change the grade and redraw through ClickReinforceProcess. The index, the list copy, the base
 * row and the grade are the shared state; the enchanted row is looked up at each draw and not
 * kept.
 */
#include "game/characters/DictionaryCardViewPopup.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableSkill.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/characters/DictionaryCard.h"
#include "game/characters/DictionaryCardPopup.h"
#include "state/rules/DictionaryRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/assets/ViewBinding.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger DictionaryLog{"dictionary"};

// The grade is part of the string key, so grade 2 reads 도감_카드업그레이드_2. The buttons reach grades 1
// to 3, and each needs its own string.
std::string GradeText(int grade) {
    return StringHelper::GetString(fmt::format("도감_카드업그레이드_{}", grade));
}

} // namespace

void DictionaryCardViewPopup::DescribeBindings(engine::ViewBindings<DictionaryCardViewPopup>& b) {
    b.Bind(&DictionaryCardViewPopup::_skillCard, "Frame/Pivots/1/Card");
    b.Bind(&DictionaryCardViewPopup::_commonSkillCardSymbol, "Frame/Symbol/List");
    b.Bind(&DictionaryCardViewPopup::_lock, "Frame/Lock");
    b.Bind(&DictionaryCardViewPopup::_lockDesc, "Frame/Lock/Desc");
    // The order is the index ChangeCard takes. Entry 1 is the centre, under which the bound card
    // starts, so the list cannot be reordered on its own.
    b.Bind(&DictionaryCardViewPopup::_pivots, {"Frame/Pivots/0", "Frame/Pivots/1", "Frame/Pivots/2"});
    b.Bind(&DictionaryCardViewPopup::_gradeText, "Frame/Grade/Text");
    b.Bind(&DictionaryCardViewPopup::_upgradeInfoObj, "Frame/UpgradeInfo");
    b.Bind(&DictionaryCardViewPopup::_reinforceButtons, {"Frame/Grade/Down", "Frame/Grade/Up"});
    b.Bind(&DictionaryCardViewPopup::_buttons, {"Frame/Prev", "Frame/Next"});
    b.Bind(&DictionaryCardViewPopup::_showReinforce, "Frame/ShowReinforce");
    b.Bind(&DictionaryCardViewPopup::_showStat, "Frame/ShowStat");
}

void DictionaryCardViewPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickReinforceLeft", this, &DictionaryCardViewPopup::OnClickReinforceLeft);
    Handlers().Register("OnClickReinforceRight", this, &DictionaryCardViewPopup::OnClickReinforceRight);
    Handlers().Register("OnClickPrevCard", this, &DictionaryCardViewPopup::OnClickPrevCard);
    Handlers().Register("OnClickNextCard", this, &DictionaryCardViewPopup::OnClickNextCard);
    Handlers().Register("OnClickClose", this, &DictionaryCardViewPopup::OnClickClose);
}

void DictionaryCardViewPopup::Setup(int index, const std::vector<Qorvel::SkillData>& skillList,
                                    const std::optional<Qorvel::UserCharacter>& character) {
    // A bad index returns before any member changes, so the card on show keeps its list, index and
    // grade.
    if (index < 0 || index >= static_cast<int>(skillList.size())) {
        DictionaryLog.Warning(fmt::format("card view: index {} outside {} cards", index, skillList.size()));
        return;
    }
    // The ends of the list hide their button: of 5 cards, index 0 hides the previous button and
    // index 4 the next one. A list of one card hides both.
    if (_buttons.size() == 2) {
        util::Show(_buttons[0], index > 0);
        util::Show(_buttons[1], index < static_cast<int>(skillList.size()) - 1);
    }
    _skillList = skillList;
    _character = character;
    _currentIndex = index;
    _currentSkill = _skillList[static_cast<std::size_t>(index)];
    if (_commonSkillCardSymbol) {
        _commonSkillCardSymbol->Setup(_currentSkill, true, nullptr, false);
    }
    _currentGrade = 1;
    SetGradeText();

    // SetSkillCard below reads this toggle, so one left on from the previous card would draw the
    // new card enchanted. The silent setter keeps that card's listener, still attached here, from
    // running.
    if (_showReinforce) {
        _showReinforce->SetIsOnWithoutNotify(false);
    }
    SetSkillCard();
    SetGradeButtons();

    // Setup runs again for each card paged to, so the old listener goes first; otherwise one
    // change would redraw several times. The toggle is offered only to a card that names an
    // enchanted version.
    if (_showReinforce) {
        _showReinforce->OnValueChanged.RemoveAllListeners();
        util::Show(_showReinforce, false);
        if (!_currentSkill.EnchantID.empty()) {
            util::Show(_showReinforce, true);
            _showReinforce->OnValueChanged.AddListener([this](bool) { SetSkillCard(); });
        }
    }
    if (_showStat) {
        _showStat->OnValueChanged.RemoveAllListeners();
        _showStat->SetIsOnWithoutNotify(false);
        util::Show(_upgradeInfoObj, false);
        util::Show(_showStat, true);
        _showStat->OnValueChanged.AddListener([this](bool) { SetSkillCard(); });
    }
}

void DictionaryCardViewPopup::SetGradeText() {
    util::SetText(_gradeText, GradeText(_currentGrade));
}

void DictionaryCardViewPopup::SetGradeButtons() {
    if (_reinforceButtons.size() != 2) {
        return;
    }
    util::Show(_reinforceButtons[0], _currentGrade >= 2);
    // The next grade's expression decides; a list shorter than that has none.
    const std::vector<std::string> expressions = _currentSkill.SkillExprList();
    // Grades count from 1 and the list from 0, so the entry at _currentGrade belongs to the next
    // grade. With expressions {"a", "b", ""}, grade 1 finds "b" and offers the button, while grade
    // 2 finds an empty entry and hides it.
    const bool hasNext = _currentGrade >= 0 && _currentGrade < static_cast<int>(expressions.size()) &&
                         !expressions[static_cast<std::size_t>(_currentGrade)].empty();
    // Grade 3 is the top even when the list holds more expressions, matching the limit in
    // OnClickReinforceRight.
    util::Show(_reinforceButtons[1], _currentGrade <= 2 && hasNext);
}

void DictionaryCardViewPopup::SetSkillCard() {
    // The enchanted row replaces only this local copy. _currentSkill stays the base row, so
    // turning the toggle off brings the card back. An enchant id without a row is logged and the
    // base card is drawn.
    Qorvel::SkillData shown = _currentSkill;
    if (_showReinforce && _showReinforce->IsOn() && !_currentSkill.EnchantID.empty()) {
        const auto* skills = Table::Get<TableSkill>();
        if (const Qorvel::SkillData* enchanted = skills ? skills->GetSkill(_currentSkill.EnchantID) : nullptr) {
            shown = *enchanted;
        } else {
            DictionaryLog.Warning("데이터 없음: " + _currentSkill.EnchantID);
        }
    }
    if (_skillCard) {
        _skillCard->Setup(-1, shown, _currentGrade, _showStat && _showStat->IsOn());
    }
    SetSymbol();
}

// Finds the deck entry of the card by going from the character's id to its table row, from the
// row's Group to the deck list, and from there to the entry with the card's id. If a step finds
// nothing, or the entry has no condition, the lock is hidden.
void DictionaryCardViewPopup::SetSymbol() {
    if (!_character) {
        util::Show(_lock, false);
        return;
    }
    // The id comes from the list and not from the drawn row, so the enchant toggle does not change
    // the lock.
    const Qorvel::SkillData* card = _currentIndex >= 0 && _currentIndex < static_cast<int>(_skillList.size())
                                        ? &_skillList[static_cast<std::size_t>(_currentIndex)]
                                        : nullptr;
    const auto* characters = Table::Get<TableCharacterData>();
    const Qorvel::CharacterData* row = characters ? characters->GetCharacterData(_character->Id) : nullptr;
    const auto* decks = Table::Get<TableCharacterDeckList>();
    const auto* deck = row && decks ? decks->GetCharacterDeckList(row->Group) : nullptr;
    const Qorvel::CharacterDeckListData* entry = nullptr;
    if (deck && card) {
        auto it = std::find_if(deck->begin(), deck->end(),
                               [card](const Qorvel::CharacterDeckListData& e) { return e.CardId == card->Id; });
        entry = it == deck->end() ? nullptr : &*it;
    }
    if (!entry || entry->UnlockConditionType == UnlockCardCondition::None) {
        util::Show(_lock, false);
        return;
    }
    if (entry->UnlockConditionType == UnlockCardCondition::Level) {
        util::SetText(_lockDesc, StringHelper::GetStringFormat("도감_카드해금조건_파라미터",
                                                               StringHelper::GetString("도감_카드해금조건_레벨달성"),
                                                               entry->UnlockConditionTarget));
        // A target that gives no level keeps the lock on. With a target of 10, a record at level 9
        // is locked and one at level 10 is not; the level-0 record of a character the player does
        // not own falls below each positive target.
        const std::optional<int> target = util::ParseUnlockLevel(*entry);
        util::Show(_lock, !target || _character->Level < *target);
        return;
    }
    // Every condition other than None and Level ends here and is read as a skin id. A missing skin
    // row only leaves the name empty in the text; ownership still decides the lock.
    const auto* skins = Table::Get<TableCharacterSkinData>();
    const CharacterSkinData* skin =
        skins ? skins->GetCharacterSkinData(_character->Id, entry->UnlockConditionTarget) : nullptr;
    util::SetText(_lockDesc, StringHelper::GetStringFormat("도감_카드해금조건_파라미터",
                                                           StringHelper::GetString("도감_카드해금조건_스킨구매"),
                                                           skin ? StringHelper::GetString(skin->Name) : std::string()));
    util::Show(_lock, !dictionary::OwnsSkin(entry->UnlockConditionTarget));
}

// Redraws after a grade change. The text, the card and the buttons each read _currentGrade, so it
// must be updated before this call.
void DictionaryCardViewPopup::ClickReinforceProcess() {
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(_skillList.size())) {
        _currentSkill = _skillList[static_cast<std::size_t>(_currentIndex)];
    }
    SetGradeText();
    SetSkillCard();
    SetGradeButtons();
}

void DictionaryCardViewPopup::OnClickReinforceLeft() {
    // The grade stops at 1 here and at 3 in the handler below. At the limit the redraw still runs,
    // with the same grade.
    if (_currentGrade - 1 > 0) {
        --_currentGrade;
    }
    ClickReinforceProcess();
}

void DictionaryCardViewPopup::OnClickReinforceRight() {
    if (_currentGrade + 1 <= 3) {
        ++_currentGrade;
    }
    ClickReinforceProcess();
}

void DictionaryCardViewPopup::OnClickPrevCard() {
    if (_currentIndex - 1 >= 0) {
        // The list goes in as a temporary copy, so Setup does not assign _skillList from itself.
        // Grade and toggles start afresh on the new card.
        Setup(_currentIndex - 1, std::vector<Qorvel::SkillData>(_skillList), _character);
    }
}

void DictionaryCardViewPopup::OnClickNextCard() {
    if (_currentIndex + 1 < static_cast<int>(_skillList.size())) {
        Setup(_currentIndex + 1, std::vector<Qorvel::SkillData>(_skillList), _character);
    }
}

void DictionaryCardViewPopup::ChangeCard(int createPivot, int releasePivot) {
    const auto inRange = [this](int pivot) { return pivot >= 0 && pivot < static_cast<int>(_pivots.size()); };
    // At least two pivots are required whatever the arguments are, because the arriving card
    // always ends at _pivots[1].
    if (!_skillCard || _pivots.size() < 2 || !inRange(createPivot) || !inRange(releasePivot) || _currentIndex < 0 ||
        _currentIndex >= static_cast<int>(_skillList.size())) {
        return;
    }
    util::Show(_lock, false);
    engine::SceneObject* leaving = _skillCard->Owner();
    auto* leavingMove = leaving->GetComponent<engine::Transform>();
    const engine::Vector3 releaseAt =
        _pivots[static_cast<std::size_t>(releasePivot)]->GetComponent<engine::Transform>()->Position();
    // The tween may finish after the node is gone, so the callback holds a reference it can test
    // and not a bare pointer.
    engine::Ref<engine::SceneObject> leavingRef(leaving);
    engine::Tweens::Move(leavingMove, releaseAt, ChangeSeconds).OnComplete([leavingRef] {
        if (engine::SceneObject* node = leavingRef.Get()) {
            engine::Destroy(node);
        }
    });

    engine::SceneObject* fresh =
        engine::SceneObject::Instantiate(*leaving, _pivots[static_cast<std::size_t>(createPivot)]);
    auto* card = fresh->GetComponent<DictionaryCard>();
    if (!card || !engine::ViewClasses::Bind(*card)) {
        engine::Destroy(fresh);
        return;
    }
    auto* freshMove = fresh->GetComponent<engine::Transform>();
    freshMove->SetPosition(
        _pivots[static_cast<std::size_t>(createPivot)]->GetComponent<engine::Transform>()->Position());
    freshMove->SetLocalScale({ChangeScale, ChangeScale, ChangeScale});
    // The arriving card is the base row at _currentIndex, drawn at grade 1. This method does not
    // move the index, so it must already point at the card to bring in.
    card->Setup(-1, _skillList[static_cast<std::size_t>(_currentIndex)], 1, _showStat && _showStat->IsOn());
    engine::Ref<DictionaryCardViewPopup> self(this);
    engine::Ref<DictionaryCard> arriving(card);
    const engine::Vector3 centre = _pivots[1]->GetComponent<engine::Transform>()->Position();
    engine::Tweens::Move(freshMove, centre, ChangeSeconds).OnComplete([self, arriving] {
        DictionaryCardViewPopup* popup = self.Get();
        DictionaryCard* shown = arriving.Get();
        if (!popup || !shown) {
            return;
        }
        // The new card becomes the popup's card only on arrival. The lock hidden at the start of
        // the move is then decided again.
        popup->_skillCard = shown;
        popup->SetSymbol();
    });
}
