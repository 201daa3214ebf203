/*
 * Plays the result of a card gain, reinforce or change and runs the opener's action once it is
 * confirmed. Setup fills the card slots and picks the clip; a change first flies the old card in
 * from the deck, and a gain flies the new card back to the deck after OK. Both flights borrow a
 * pooled copy, held in _flying, that lives under the battle bar rather than under this popup.
 * Every confirmed path ends in Finish, and a missing bar skips the flight but not the rest.
 */
#include "game/stations/EnchantCardResult.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "game/cards/CardSlot.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/RunHandlerSupport.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

namespace {

engine::Vector3 WorldPosition(const engine::SceneObject* node) {
    const engine::Transform* transform = node ? node->GetComponent<engine::Transform>() : nullptr;
    return transform ? transform->Position() : engine::Vector3{};
}

// The grade comes from the held run's character; without a run, or when the lookup gives none, the
// card is shown at grade 1.
int GradeOf(const Qorvel::SkillData& row) {
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    return run ? util::GetSkillGrade(row.Id, run->Character, -1).value_or(1) : 1;
}

} // namespace

void EnchantCardResult::DescribeBindings(engine::ViewBindings<EnchantCardResult>& b) {
    b.Bind(&EnchantCardResult::_titleText, "Root/Title");
    b.Bind(&EnchantCardResult::_resultCard, "Root/Card");
    b.Bind(&EnchantCardResult::_changeCard, "Root/ChangeCard");
    b.Bind(&EnchantCardResult::_animation, "");
    b.Bind(&EnchantCardResult::_successBG, "Root/SuccessBG");
    b.Bind(&EnchantCardResult::_failBG, "Root/FailBG");
    b.Bind(&EnchantCardResult::_cardMovePivot1, "Root/MovePivot");
    b.Bind(&EnchantCardResult::_btn, "Root/OK");
}

void EnchantCardResult::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickOk", this, &EnchantCardResult::OnClickOk);
}

// The flying copy hangs under the bar's nodes, so clearing this popup does not take it along. It
// is given back here in case a flight was cut short.
void EnchantCardResult::OnClear() {
    UIBasePopup::OnClear();
    ReleaseFlyingCard();
}

Hud_Battle* EnchantCardResult::Bar() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

bool EnchantCardResult::IsNegative(const Qorvel::SkillData& row) {
    return row.skillType == Qorvel::SkillType::Curse || row.skillType == Qorvel::SkillType::Abnormal;
}

void EnchantCardResult::ShowOk(bool on) {
    util::Show(_btn, on);
    if (auto* button = _btn ? _btn->GetComponent<engine::Button>() : nullptr) {
        button->SetInteractable(on);
    }
}

// A missing Button component does not block the confirmation: the node being active is then
// enough. Without the node itself OK counts as hidden.
bool EnchantCardResult::OkShown() const {
    const auto* button = _btn ? _btn->GetComponent<engine::Button>() : nullptr;
    return _btn && _btn->ActiveSelf() && (!button || button->Interactable());
}

void EnchantCardResult::Setup(Define::CardResultEnum resultEnum, const Qorvel::SkillData& skillData,
                              Action onClickOK_, const std::optional<Qorvel::SkillData>& before) {
    // A flight from the last showing must end before the fields change. Left running, it would
    // show its old steps on the new cards and, for a gain, call Finish on the new action.
    StopRoutine("BringCard");
    StopRoutine("InsertCard");
    ReleaseFlyingCard();
    _finished = false;
    ShowOk(true);
    _skillData = skillData;
    _resultEnum = resultEnum;
    util::Show(_successBG, true);
    util::Show(_failBG, false);
    if (_resultCard) {
        util::Show(_resultCard->Owner(), false);
    }
    if (_changeCard) {
        util::Show(_changeCard->Owner(), false);
    }
    if (resultEnum == Define::CardResultEnum::Change) {
        if (_resultCard && before) {
            _resultCard->Setup(-1, *before, GradeOf(*before), nullptr, nullptr, false, nullptr);
        }
        if (_changeCard) {
            _changeCard->Setup(-1, skillData, GradeOf(skillData), nullptr, nullptr, false, nullptr);
        }
    } else if (_resultCard) {
        util::Show(_resultCard->Owner(), true);
        _resultCard->Setup(-1, skillData, GradeOf(skillData), nullptr, nullptr, false, nullptr);
    }
    _deleteEffObj = Owner()->Find("Root/Card/eff_card_delete");
    util::Show(_deleteEffObj, false);
    // Set before the routines start: they may finish at once.
    onClickOK = std::move(onClickOK_);
    auto play = [this](const char* clip) {
        if (_animation) {
            _animation->Play(clip);
        }
    };
    switch (resultEnum) {
    case Define::CardResultEnum::Gain:
        if (_titleText) {
            util::Show(_titleText->Owner(), true);
            _titleText->SetText(StringHelper::GetString("팝업_제목_카드획득"));
        }
        if (!IsNegative(skillData)) {
            play("CardReninforce_Result_Popup_get_positive");
        } else {
            play("CardReninforce_Result_Popup_get_negative");
            util::Show(_successBG, false);
            util::Show(_failBG, true);
        }
        break;
    case Define::CardResultEnum::Reinforce:
        if (_titleText) {
            util::Show(_titleText->Owner(), true);
            _titleText->SetText(StringHelper::GetString("팝업_제목_카드강화"));
        }
        play("CardReninforce_Result_Popup_reinforce");
        break;
    case Define::CardResultEnum::Change:
        if (_titleText) {
            util::Show(_titleText->Owner(), false);
        }
        // OK is hidden while the old card flies in. CoBringCard shows it again whether or not
        // there was a flight.
        ShowOk(false);
        if (!before) {
            RunLog.Error("이전 카드 설정");
        }
        // Without a card before, an empty row is passed on. Its empty Id makes CoBringCard skip
        // the flight and go straight to the result.
        StartRoutine("BringCard", CoBringCard(before.value_or(Qorvel::SkillData{})));
        break;
    default:
        break;
    }
}

// Borrows a card from the flight pool and notes it in _flying, so that whatever cuts the flight
// short can return it. A pooled object without a CardSlot goes straight back, and null tells the
// caller to skip the flight.
CardSlot* EnchantCardResult::TakeFlyingCard(engine::SceneObject* parent, const Qorvel::SkillData& row) {
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    engine::Ref<engine::SceneObject> copy = pools ? pools->Acquire(FlightPool, parent) : engine::Ref<engine::SceneObject>{};
    CardSlot* card = copy ? copy->GetComponent<CardSlot>() : nullptr;
    if (!card) {
        if (copy) {
            pools->Release(copy);
        }
        return nullptr;
    }
    _flying = copy;
    card->Setup(-1, row, GradeOf(row), nullptr, nullptr, false, nullptr);
    copy->SetActive(true);
    return card;
}

// May be called at any time, also twice: _flying is emptied at the end, so a copy goes back to the
// pool once.
void EnchantCardResult::ReleaseFlyingCard() {
    if (engine::SceneObject* flying = _flying.Get()) {
        if (SceneObjectPoolContainer* pools = GlobalPoolManager::Get()) {
            pools->Release(engine::Ref<engine::SceneObject>(flying));
        }
    }
    _flying = engine::Ref<engine::SceneObject>{};
}

engine::Routine EnchantCardResult::CoBringCard(Qorvel::SkillData before) {
    Hud_Battle* bar = Bar();
    const bool hasBefore = !before.Id.empty();
    // The flight needs the bar, its deck node, the old card and a result slot to land on. The copy
    // is taken last, so a failed test leaves nothing to return.
    CardSlot* card = bar && bar->_goDeck && hasBefore && _resultCard ? TakeFlyingCard(bar->_goDeck, before) : nullptr;
    if (card) {
        // From the deck, small, to the result card's place.
        engine::Transform* transform = card->GetComponent<engine::Transform>();
        const engine::Vector3 from = WorldPosition(bar->_goDeck);
        const engine::Vector3 to = WorldPosition(_resultCard->Owner());
        transform->SetPosition(from);
        transform->SetLocalScale({0.1f, 0.1f, 0.1f});
        transform->SetLocalEulerAngles({});
        card->SetRotate(from, to, 0.1f);
        card->MoveCard(from, WorldPosition(_cardMovePivot1), to, _addCardCurve, _cardMoveSec);
        card->SetScale(1, _cardMoveSec);
        co_await engine::WaitSeconds(_cardMoveSec);
        card->SetRotate({}, transform->Position(), 0.1f);
        co_await engine::WaitSeconds(0.2);
    }
    // Without the bar (or the before card) there is no flight, but the result can still be confirmed.
    ShowOk(true);
    // The copy has landed on the result card's place, so it goes back just before the real card is
    // shown there.
    ReleaseFlyingCard();
    if (_resultCard) {
        util::Show(_resultCard->Owner(), true);
    }
    if (_animation) {
        // The clip follows the new card, not the old one: a change into a Curse or Abnormal card
        // plays the negative form.
        const char* clip = IsNegative(_skillData) ? "CardReninforce_Result_Popup_change_negative"
                                                  : "CardReninforce_Result_Popup_change_positive";
        co_await util::WaitAnimation(_animation, clip, [] {});
    }
    if (_titleText) {
        util::Show(_titleText->Owner(), true);
        _titleText->SetText(StringHelper::GetString("팝업_제목_카드변경"));
    }
}

void EnchantCardResult::OnClickOk() {
    // OkShown refuses clicks while a change is still flying in. Once a click is taken OK is
    // hidden, so a second one cannot restart the insert flight before Finish has run.
    if (_finished || !OkShown()) {
        return;
    }
    ShowOk(false);
    switch (_resultEnum) {
    case Define::CardResultEnum::Change:
        if (_changeCard) {
            util::Show(_changeCard->Owner(), false);
        }
        Finish();
        break;
    case Define::CardResultEnum::Gain:
        StopRoutine("InsertCard");
        StartRoutine("InsertCard", CoInsertCard());
        break;
    default:
        Finish();
        break;
    }
}

engine::Routine EnchantCardResult::CoInsertCard() {
    Hud_Battle* bar = Bar();
    engine::SceneObject* deck = bar ? bar->_goDeck : nullptr;
    // The copy goes under the deck's parent, beside the deck, and not under the deck itself as in
    // CoBringCard.
    CardSlot* card = deck && deck->Parent() && _resultCard ? TakeFlyingCard(deck->Parent(), _skillData) : nullptr;
    if (card) {
        // From the result card's place back into the deck, shrinking.
        engine::Transform* transform = card->GetComponent<engine::Transform>();
        card->Owner()->SetAsFirstSibling();
        transform->SetPosition(WorldPosition(_resultCard->Owner()));
        transform->SetLocalScale({1, 1, 1});
        transform->SetLocalEulerAngles({});
        // The copy first lies on the result card for 0.4 seconds, then the card beneath is hidden.
        // It turns towards the deck for 0.1 seconds before moving, so Finish runs 0.5 seconds plus
        // _cardMoveSec after the click.
        co_await engine::WaitSeconds(0.4);
        util::Show(_resultCard->Owner(), false);
        const engine::Vector3 from = transform->Position();
        const engine::Vector3 to = WorldPosition(deck);
        card->SetRotate(from, to, 0.1f);
        co_await engine::WaitSeconds(0.1);
        card->MoveCard(from, WorldPosition(_cardMovePivot1), to, _addCardCurve, _cardMoveSec);
        card->SetScale(0.1f, _cardMoveSec);
        co_await engine::WaitSeconds(_cardMoveSec);
    }
    // Without the bar the card has nowhere to fly; the opener's action still runs.
    ReleaseFlyingCard();
    Finish();
}

void EnchantCardResult::Finish() {
    if (_finished) {
        return;
    }
    // The flag is set and the action moved out before it is called. If the action leads back into
    // Finish, that call returns at once and the action cannot run twice.
    _finished = true;
    Action action = std::move(onClickOK);
    onClickOK = nullptr;
    if (action) {
        action();
    }
    Close();
}
