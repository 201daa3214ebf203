// Card use: the local check before a play, the drop check of the drag, the play and its request, the flights of
// one card out of the hand and the refused play.
#include "game/battle/Battle2.h"

#include "app/EnumUtil.h"
#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/views/MessageBoxToast.h"
#include "game/battle/BattleDefine.h"
#include "game/battle/hand/SkillCardDrag.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/CardTextHelper.h"
#include "game/cards/SkillCardInfo.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/rules/CardRules.h"
#include "state/rules/CurrencyRules.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// Reads the first string as a decimal integer and ignores the rest of the list. An empty list
// gives 0. from_chars leaves value at 0 when the text does not start with a number, so "12x" gives
// 12 while "abc" gives 0.
int IntArg(const std::vector<std::string>& args) {
    if (args.empty()) {
        return 0;
    }
    int value = 0;
    std::from_chars(args.front().data(), args.front().data() + args.front().size(), value);
    return value;
}

// Builds the toast key from a fixed prefix and the member's description. A member without a
// description leaves the bare prefix.
template <class E> std::string ReasonKey(E member) {
    return "토스트_" + std::string(EnumUtil::GetDescription(member).value_or(""));
}

// Shows nothing when there is no UIManager or the overlay cannot be pushed, so callers need no
// check of their own.
void Toast(std::string_view key) {
    if (UIManager* ui = UIManager::Instance()) {
        if (MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>()) {
            toast->Setup(key);
        }
    }
}

// The grade's detail of the card's skill for the run's character.
const Qorvel::Skill_DetailInfo* TableDetail(const SkillCardInfo& card) {
    const std::shared_ptr<const Qorvel::InGameInfo> run = CardTextHelper::GetIngameInfo();
    // The grade falls back to 1 when the lookup yields none.
    const int grade = util::GetSkillGrade(card._Skillcard.Id, run->Character, -1).value_or(1);
    return util::GetDetailSkill(card._Skillcard.Id, grade);
}

// Stops at the first effect of the type. found is written only on a hit, so a caller must preset
// its pointer to null. A null detail counts as having no effect.
bool HasEffect(const Qorvel::Skill_DetailInfo* detail, Qorvel::EffectType type,
               const Qorvel::SkillEffect** found = nullptr) {
    if (!detail) {
        return false;
    }
    for (const Qorvel::SkillEffect& effect : detail->Effects) {
        if (effect.EffectType == type) {
            if (found) {
                *found = &effect;
            }
            return true;
        }
    }
    return false;
}

bool HasOption(const Qorvel::Skill_DetailInfo* detail, Qorvel::SkillOptionType type) {
    return detail && std::any_of(detail->Options.begin(), detail->Options.end(),
                                 [type](const Qorvel::SkillOption& option) { return option.SkillOptionType == type; });
}

// Tests only that the buff has an entry, whatever its remaining turns. A missing unit has no
// buffs.
bool HasBuff(const PlayerInfo* who, Qorvel::BuffId id) {
    return who && who->_BuffMap.find(id) != who->_BuffMap.end();
}

} // namespace

// Runs the checks in a fixed order and stops at the first failure, which also picks the toast.
// With isToast false the same answer comes back silently. It does not spend mana or badges, but it
// can clear _selectedTarget. selectMin matters only when selectSequenceCard is set.
bool Battle2::AvaliableUseSkill(SkillCardInfo* card, bool isToast, bool selectSequenceCard, int selectMin,
                                int selectMax) {
    (void)selectMax;
    if (!card || !card->_userInfo) {
        return false;
    }
    const auto refuse = [isToast](const std::string& key) {
        if (isToast) {
            Toast(key);
        }
        return false;
    };
    const Qorvel::Skill_DetailInfo* table = TableDetail(*card);
    // The restriction comes from the hand, not from the card being played: one RuleCompliance card
    // held anywhere in the hand limits every card.
    const bool ruleCard =
        std::any_of(_handCardList.begin(), _handCardList.end(), [](const engine::Ref<SkillCardInfo>& c) {
            return c && HasEffect(TableDetail(*c), Qorvel::EffectType::RuleCompliance);
        });
    // With counts 0, 1 and 2 the play goes on; at 3 the fourth play is refused. UseSkillCard
    // raises the count and AddCancelUseSkillCard takes one back.
    if (ruleCard && _skillCardUseCount == 3) {
        return refuse(ReasonKey(Qorvel::EffectType::RuleCompliance));
    }
    const Qorvel::SkillType type = card->_Skillcard.skillType;
    if (HasBuff(_myInfo.Get(), Qorvel::BuffId::ParalysisShot) && type == Qorvel::SkillType::Attack) {
        // Of all the refusals here, only this one also drops the selected target.
        _selectedTarget = nullptr;
        return refuse(ReasonKey(Qorvel::BuffId::ParalysisShot));
    }
    if (HasBuff(_myInfo.Get(), Qorvel::BuffId::NoDefence) && type == Qorvel::SkillType::Defense) {
        return refuse(ReasonKey(Qorvel::BuffId::NoDefence));
    }
    if (_myInfo) {
        // Having the buff is not enough to refuse: the card is blocked only while the entry's
        // TurnCount is 0, so HasBuff would not do here.
        const auto focus = _myInfo->_BuffMap.find(Qorvel::BuffId::FocusTarget);
        if (focus != _myInfo->_BuffMap.end() && focus->second.TurnCount == 0) {
            return refuse(ReasonKey(Qorvel::BuffId::FocusTarget));
        }
    }
    const int cost = card->_userInfo->Cost;
    if (cost < 0) {
        return refuse("토스트_사용불가");
    }
    // A cost equal to XCost skips the mana comparison. Otherwise the cost may use up all mana:
    // cost 2 with 2 mana passes, cost 3 with 2 mana is refused.
    if (cost != SkillCardInfo::XCost && cost > _mana) {
        return refuse("토스트_마나부족");
    }
    if (HasBuff(_selectedTarget.Get(), Qorvel::BuffId::DontTouch)) {
        return refuse(ReasonKey(Qorvel::BuffId::DontTouch));
    }
    if (!card->_isAvailableUse) {
        return refuse("토스트_사용불가");
    }
    if (card->_detailInfo) {
        // Only the first HandCardCount condition is judged, because the loop breaks after it;
        // conditions of other types are passed over here.
        for (const Qorvel::SkillCondition& condition : card->_detailInfo->Conditions) {
            if (condition.ConditionType != Qorvel::ConditionType::HandCardCount) {
                continue;
            }
            // Without a scroll view inHand stays 0, so any positive requirement refuses the card.
            const int needed = IntArg(condition.Conditions);
            int inHand = 0;
            if (_skillCardScrollView) {
                for (SkillCardDrag* drag : _skillCardScrollView->_children()) {
                    // The played card may have left the Hand state while it is dragged, so it is
                    // matched by identity as well. With needed at 3, two cards in Hand plus this
                    // one make 3 and pass.
                    if (drag->_cardState == CardState::Hand || drag->_parent.Get() == card) {
                        ++inHand;
                    }
                }
            }
            if (inHand < needed) {
                return refuse("토스트_사용불가");
            }
            break;
        }
    }
    // The short circuit keeps spend from being read unless HasEffect has found the effect and set
    // it.
    const Qorvel::SkillEffect* spend = nullptr;
    if (HasEffect(table, Qorvel::EffectType::SpendBadge, &spend) &&
        !util::CheckIngameBadge(IntArg(spend->Effects), false)) {
        return refuse("토스트_뱃지부족");
    }
    if ((type == Qorvel::SkillType::Abnormal || type == Qorvel::SkillType::Curse) && _myInfo) {
        // Abnormal and curse cards may carry a badge price set by an instance buff. A value below
        // 1 asks for nothing.
        const int value = _myInfo->GetInstanceBuffValue(
            static_cast<int>(Qorvel::InstanceBuffType::INSTANCE_BUFF_USE_ABNORMAL_CARD_5GOLD));
        if (value >= 1 && !util::CheckIngameBadge(value, false)) {
            return refuse("토스트_뱃지부족");
        }
    }
    if (!selectSequenceCard) {
        return true;
    }
    // The one taken off stands for the played card, which cannot be picked for its own selection.
    // With selectMin 2, a hand of 3 passes and a hand of 2 is refused.
    if (selectMin <= 0 || static_cast<int>(_handCardList.size()) - 1 >= selectMin) {
        return true;
    }
    return refuse("토스트_선택불가");
}

// A lighter test than AvaliableUseSkill: it looks only at the selected target's DontTouch buff and
// the card's own flag, and leaves mana, badges and conditions to the play itself. Its refusals
// always show a toast.
bool Battle2::AvaliableDragSkill(SkillCardInfo* card) {
    if (HasBuff(_selectedTarget.Get(), Qorvel::BuffId::DontTouch)) {
        Toast(ReasonKey(Qorvel::BuffId::DontTouch));
        return false;
    }
    if (!card || !card->_isAvailableUse) {
        Toast("토스트_사용불가");
        return false;
    }
    return true;
}

// Switches off the target mark on each enemy and replaces its click callback with an empty one, so
// that a later click no longer picks a target.
void Battle2::SetOffPlayerTargetObj() {
    for (const engine::Ref<PlayerInfo>& monster : _enemyList) {
        if (monster) {
            monster->OnTargetObj(false, 0, false);
            monster->SetOnclickChar({});
        }
    }
}

// Repeats the full check, books the play locally, sends the request and starts the flight without
// waiting for the server's answer. If the server refuses, AddCancelUseSkillCard rebuilds the card
// and corrects the count. For a targeting card _aimedTarget must be set before the call.
void Battle2::UseSkillCard(int instanceId) {
    SetOffPlayerTargetObj();
    SkillCardInfo* card = GetSkillCardInfo(instanceId);
    if (!card) {
        return;
    }
    SkillCardDrag* drag = card->Drag();
    if (!AvaliableUseSkill(card, true, false, 0, 0)) {
        // The state is reset before the refresh, so the scroll view already finds the card back in
        // the hand.
        if (drag) {
            drag->_cardState = CardState::Hand;
        }
        if (_skillCardScrollView) {
            _skillCardScrollView->RefreshCard(false);
        }
        return;
    }
    if (_cutIn) {
        _cutIn->SetActive(false);
    }
    _useSkillcard = card;
    ++_skillCardUseCount;

    Qorvel::UseSkillCard body;
    body.triggerIndex = 0;
    body.skillCardIndex = instanceId;
    const bool targeted = card->_Skillcard.Command == CommandType::Targeting;
    // Only targeting cards fill the pivot; it is 0 when no enemy is aimed at.
    if (targeted) {
        body.targetPivot = _aimedTarget ? _aimedTarget->_pivot : 0;
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::UseSkillCard, body);
    }
    if (card->_Skillcard.skillType == Qorvel::SkillType::Attack) {
        _isPlayAttackAni = true;
        PlayerInfo* target = _aimedTarget.Get();
        // The enemy's hit reaction needs a targeted attack and an animation that really has this
        // clip; otherwise it is skipped.
        if (targeted && target && target->_intentionAnimation &&
            target->_intentionAnimation->GetClip("IntentionIdle_attacked")) {
            target->_intentionAnimation->Play("IntentionIdle_attacked");
        }
    }
    _selectedTarget = nullptr;
    _isSelectEnemyPhase = false;

    const Qorvel::Skill_DetailInfo* table = TableDetail(*card);
    const Qorvel::SkillData* row = util::GetSkill(card->_Skillcard.Id);
    // The type is read from the table row of the id, not from the card's own copy. Without a row
    // the card does not count as a curse.
    const bool curse =
        row && (row->skillType == Qorvel::SkillType::Abnormal || row->skillType == Qorvel::SkillType::Curse);
    const auto* goldSnack = _myInfo ? _myInfo->GetInstanceBuff(static_cast<int>(
                                          Qorvel::InstanceBuffType::INSTANCE_BUFF_USE_ABNORMAL_CARD_5GOLD))
                                    : nullptr;
    const auto* twiceSnack = _myInfo ? _myInfo->GetInstanceBuff(static_cast<int>(
                                           Qorvel::InstanceBuffType::INSTANCE_BUFF_FIRST_USE_CARD_TWICE_VANISH))
                                     : nullptr;
    // Four separate reasons make the card vanish: an abnormal or curse card under the gold buff,
    // the Vanish option, a Durability card on its last use, or the twice buff with its Count at 0.
    // A Durability card with 2 left and no other reason goes to the grave.
    if ((curse && goldSnack) || HasOption(table, Qorvel::SkillOptionType::Vanish) ||
        (HasOption(table, Qorvel::SkillOptionType::Durability) && card->_userInfo &&
         card->_userInfo->Durability == 1) ||
        (twiceSnack && twiceSnack->Count == 0)) {
        _isVanish = true;
    }
    engine::Ref<SkillCardInfo> used(card);
    // Vanish is tested first, so a card that also has VanishForever takes the ordinary vanish
    // path.
    if (_isVanish) {
        StartRoutine(Co_MoveToVanish(used, true));
    } else if (HasOption(table, Qorvel::SkillOptionType::VanishForever)) {
        StartRoutine(Co_MoveToVanishForever(used, true));
    } else {
        StartRoutine(Co_MoveToGrave(used, true));
    }
}

// Plays a card after its target has been chosen. A card that needs a target has it checked and
// stored in _aimedTarget before UseSkillCard reads its pivot; for other cards target is ignored.
void Battle2::UseSelectedCard(int instanceId, engine::Ref<PlayerInfo> target) {
    SkillCardInfo* card = GetSkillCardInfo(instanceId);
    if (!card) {
        return;
    }
    SkillCardDrag* drag = card->Drag();
    if (drag && drag->TargetCard()) {
        // The enemy can die while the choice is open, so the reference, the dead flag and the hit
        // points are all tested.
        if (!target || target->_isDead || target->_CurHP <= 0) {
            BattleLog.Warning("Battle2: the target of the selection is gone; the card returns to the hand");
            drag->_cardState = CardState::Hand;
            card->Owner()->SetActive(true);
            if (_skillCardScrollView) {
                _skillCardScrollView->RefreshCard(false);
            }
            return;
        }
        _aimedTarget = target;
    }
    UseSkillCard(instanceId);
}

// Shared body of the three flights. It waits for a running flight of the same card, takes the card
// out of the hand list, plays the movement for the destination and gives the view back to the
// pool. The controller, card and drag are held as Refs and tested again after a suspension, since
// they may be gone by then.
engine::Routine Battle2::MoveOut(engine::Ref<SkillCardInfo> card, bool isUse, OutOfHand to) {
    engine::Ref<Battle2> self(this);
    SkillCardDrag* start = card ? card->Drag() : nullptr;
    if (!start) {
        co_return;
    }
    engine::Ref<SkillCardDrag> drag(start);
    if (drag->_cardState == CardState::Move) {
        BattleLog.Info(to == OutOfHand::Grave    ? "#1 카드 사용 기다리는 중"
                       : to == OutOfHand::Vanish ? "#1 카드 소멸 기다리는중"
                                                 : "#1 영구 소멸 기다리는 중");
        // Named: g++ 12 destroys the captures of a lambda written inside the co_await twice.
        auto moving = [drag] { return drag && drag->_cardState == CardState::Move; };
        co_await engine::WaitWhile(moving);
    }
    if (!self || !card || !drag) {
        co_return;
    }
    // Marking the card as moving makes a second MoveOut on it wait above instead of starting a
    // flight over this one.
    drag->_cardState = CardState::Move;
    // The card leaves the list before the animation, so hand-size checks made during the flight no
    // longer count it.
    std::erase(_handCardList, card);
    if (to == OutOfHand::Grave) {
        card->Owner()->SetActive(true);
    }
    if (isUse) {
        _useSkillList.push_back(card->_instanceId);
    }
    if (to == OutOfHand::Grave) {
        co_await drag->MoveGrave();
    } else if (to == OutOfHand::Vanish) {
        co_await drag->MoveVanish();
    } else {
        co_await drag->MovePermanentVanish();
    }
    if (!self) {
        co_return;
    }
    if (card) {
        GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(card->Owner()));
    }
    SkillCardScrollView* hand = _skillCardScrollView;
    // The layout is refreshed only while the hand is shown. After a vanish that emptied the hand
    // it is skipped, while the other two destinations refresh an empty hand too.
    if (hand && hand->Owner()->ActiveInHierarchy() && (to != OutOfHand::Vanish || !_handCardList.empty())) {
        hand->RefreshCard(false);
    }
}

// The card is taken by value, so the coroutine has its own reference and does not depend on the
// local in UseSkillCard, which ends before the flight does.
engine::Routine Battle2::Co_MoveToGrave(engine::Ref<SkillCardInfo> card, bool isUse) {
    co_await MoveOut(std::move(card), isUse, OutOfHand::Grave);
}

engine::Routine Battle2::Co_MoveToVanish(engine::Ref<SkillCardInfo> card, bool isUse) {
    co_await MoveOut(std::move(card), isUse, OutOfHand::Vanish);
}

engine::Routine Battle2::Co_MoveToVanishForever(engine::Ref<SkillCardInfo> card, bool isUse) {
    co_await MoveOut(std::move(card), isUse, OutOfHand::Forever);
}

// Opens the choice of cards to discard and does not play the card itself. Every refusal goes
// through backToHand, which also clears SelectCard.
void Battle2::SelectDiscardCard(int instanceId, int min, int max) {
    SkillCardInfo* card = GetSkillCardInfo(instanceId);
    if (!card || !_skillCardScrollView) {
        return;
    }
    SkillCardDrag* drag = card->Drag();
    const auto backToHand = [&] {
        if (drag) {
            drag->_cardState = CardState::Hand;
        }
        _skillCardScrollView->SelectCard = nullptr;
        _skillCardScrollView->RefreshCard(false);
    };
    // The same count as in AvaliableUseSkill, but without a toast: min 2 with a hand of 2 leaves 1
    // other card and sends this one back.
    if (min > 0 && static_cast<int>(_handCardList.size()) - 1 < min) {
        backToHand();
        return;
    }
    if (!AvaliableUseSkill(card, true, false, 0, 0)) {
        // A card left in its release state could never be picked up again.
        backToHand();
        return;
    }
    // Keeps the enemy aimed at now for use after the selection; a card without a target stores an
    // empty reference, so no older target remains.
    _pendingSelectTarget = drag && drag->TargetCard() ? _aimedTarget : engine::Ref<PlayerInfo>();
    _skillCardScrollView->StartSelectSkillCardProcess(min, max, SkillCardScrollView::SelectResult::Discard, instanceId);
}

// Takes a card view from the pool and fills it from the table row, the server's record and the
// character's grade. It may return null, and the caller must still place the view and add it to
// _handCardList.
SkillCardInfo* Battle2::NewCardView(engine::SceneObject* anchor, const Qorvel::Skill_UserInfo& record, int instanceId) {
    const Qorvel::SkillData* row = util::GetSkill(record.SkillId.value_or(""));
    if (!row) {
        BattleLog.Warning("데이터 없음: " + record.SkillId.value_or(""));
        return nullptr;
    }
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(BattleDefine::Card_Skill, anchor);
    SkillCardInfo* view = copy ? copy->GetComponent<SkillCardInfo>() : nullptr;
    if (!view) {
        return nullptr;
    }
    copy->SetActive(true);
    const std::shared_ptr<const Qorvel::InGameInfo> run = CardTextHelper::GetIngameInfo();
    const int grade = util::GetSkillGrade(row->Id, run->Character, -1).value_or(1);
    view->SetInfo(instanceId, *row, record, util::GetDetailSkill(row->Id, grade), false);
    return view;
}

// Undoes a refused play from the server's hand list. Records whose instance is still known are
// skipped, so no card appears twice. Without a hand view no card is rebuilt, but the count, the
// toast and the counters are still handled.
void Battle2::AddCancelUseSkillCard(const Qorvel::LocalResponse::CancelUseSkillCard& message) {
    SkillCardScrollView* hand = _skillCardScrollView;
    engine::SceneObject* anchor = hand ? hand->HandAnchor() : nullptr;
    for (const Qorvel::Skill_UserInfo& record : message.HandCardList) {
        if (GetSkillCardInfo(record.InstanceId) || !anchor) {
            continue;
        }
        SkillCardInfo* view = NewCardView(anchor, record, record.InstanceId);
        if (!view) {
            continue;
        }
        if (auto* transform = view->Owner()->GetComponent<engine::Transform>()) {
            // A pooled view can keep the place and scale of its last use, so both are set before
            // the refresh.
            transform->SetPosition(hand->CenterPoint());
            transform->SetLocalScale(hand->NORMAL_CARD_SIZE());
        }
        _handCardList.emplace_back(view);
        SkillCardDrag* drag = view->Drag();
        if (drag) {
            if (drag->_trail) {
                drag->_trail->SetActive(true);
            }
            // MoveOut puts cards into Move before pooling them; a view left in that state would
            // make its next flight wait.
            drag->_cardState = CardState::Hand;
        }
        view->_isAvailableUse = true;
        view->SetUseEffect();
    }
    // The refused play does not count toward the plays of this turn.
    _skillCardUseCount = std::max(0, _skillCardUseCount - 1);
    if (hand) {
        hand->RefreshCard(false);
    }
    Toast("토스트_사용불가상황");
    StartRoutine(CoCardCountSet());
}

// After one second, sets the three shown pile counts to the real list sizes and then redraws them.
// The battle may end during the wait, hence the test of self.
engine::Routine Battle2::CoCardCountSet() {
    engine::Ref<Battle2> self(this);
    co_await engine::WaitSeconds(1.0);
    if (!self) {
        co_return;
    }
    _deckCounter.Visible = static_cast<int>(_deckCardList.size());
    _graveCounter.Visible = static_cast<int>(_graveCardList.size());
    _vanishCounter.Visible = static_cast<int>(_vanishCardList.size());
    RefreshGraveListCount();
    RefreshVanishListCount();
    RefreshDeckListCount();
}
