/*
 * Turns touches on a hand card into battle actions and flies the card between the hand and the
 * piles. A press lifts the card from Hand to Detail, a drag the battle permits makes it Drag, and
 * the release ends in Use or back in Hand. Motions share one move, one rotate and one scale tween,
 * so a new motion generally ends the one before it. Routines hold a Ref to the card and test it
 * after a wait, since the card may be gone by then. SetInfo has to run first, as it binds the
 * view, the hand and the effect nodes.
 */
#include "game/battle/hand/SkillCardDrag.h"

#include "app/Util.h"
#include "game/battle/Battle2.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/SkillCardInfo.h"
#include "ui/EffectComponents.h"
#include "ui/SoundManager.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/EventData.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Indexed by the numeric CardState in PointerDown's log, so the order has to follow that enum and
// a new state needs a name here.
constexpr std::array<std::string_view, 6> StateNames{"None", "Detail", "Move", "Hand", "Drag", "Use"};

// A missing node or transform gives the world origin, so the flights and field checks can use the
// result without a test.
engine::Vector3 WorldOf(const engine::SceneObject* node) {
    const auto* transform = node ? node->GetComponent<engine::Transform>() : nullptr;
    return transform ? transform->Position() : engine::Vector3::Zero();
}

// A missing argument, text that does not start with a number, or a number too large for int gives
// 0, because from_chars leaves value untouched on failure. Parsing stops at the first foreign
// character, so "12a" gives 12.
int IntArg(const std::vector<std::string>& args, std::size_t i) {
    if (i >= args.size()) {
        return 0;
    }
    int value = 0;
    std::from_chars(args[i].data(), args[i].data() + args[i].size(), value);
    return value;
}

} // namespace

// Binds the card to its view and clears what an earlier binding left: discard limits, tilt,
// outlines, state and rate. A null parent is accepted and leaves the node links null.
void SkillCardDrag::SetInfo(SkillCardInfo* parent) {
    _parent = parent;
    Battle2* battle = Battle2::Instance();
    // The hand is looked up once, here. A card bound while no battle exists keeps a null _scroll,
    // and PointerDown then refuses it.
    _scroll = battle ? battle->Hand() : nullptr;
    engine::SceneObject* root = parent ? parent->Owner() : nullptr;
    _trail = root ? root->Find(TrailPath) : nullptr;
    _foreverVanishEffObj = root ? root->Find(ForeverVanishPath) : nullptr;
    _vanishEffTrashObj = root ? root->Find(VanishTrashPath) : nullptr;
    _isDiscard = false;
    _discardMinCount = 0;
    _discardMaxCount = 0;
    if (parent && parent->_detailInfo) {
        for (const Qorvel::SkillEffect& effect : parent->_detailInfo->Effects) {
            // The first effect of one of these types decides and the break skips later ones. Its
            // first two arguments become the limits: "1" and "3" give a minimum of 1 and a maximum
            // of 3.
            if (effect.EffectType == Qorvel::EffectType::SelectCardDiscard ||
                effect.EffectType == Qorvel::EffectType::SelectCardVanish ||
                effect.EffectType == Qorvel::EffectType::SelectCardPermanent) {
                _isDiscard = true;
                _discardMinCount = IntArg(effect.Effects, 0);
                _discardMaxCount = IntArg(effect.Effects, 1);
                break;
            }
        }
    }
    SetZ(0);
    if (parent && parent->_detailInfo) {
        parent->SetActivateEffect(false, false);
    }
    // Collects the direct children of the card node whose names begin with "outline";
    // MovePermanentVanish paints them when its effect ends.
    _outLines.clear();
    if (engine::SceneObject* card = root ? root->Find("Root/Card") : nullptr) {
        for (int i = 0; i < card->ChildCount(); ++i) {
            if (card->Child(i)->Name().starts_with("outline")) {
                _outLines.push_back(card->Child(i));
            }
        }
    }
    // None makes PointerDown refuse the card until something puts it in Hand, for example the end
    // of the straight MoveCard or of MoveAddCard's curve.
    _cardState = CardState::None;
    _rate = 0;
}

// ---- properties

bool SkillCardDrag::TargetCard() const {
    return _parent && _parent->_Skillcard.Command == CommandType::Targeting;
}

bool SkillCardDrag::AllTarget() const {
    if (!_parent || !_parent->_detailInfo) {
        return false;
    }
    const auto& targets = _parent->_detailInfo->Targets;
    return std::any_of(targets.begin(), targets.end(),
                       [](const Qorvel::SkillTarget& t) { return t.TargetType == Qorvel::TargetType::EnemyAll; });
}

int SkillCardDrag::_index() const {
    return _parent ? _parent->_instanceId : -1;
}

// The wait used by MovePermanentVanish: the particle effect's duration less the hand's setting,
// but not below 0. A 2 s effect with a setting of 0.5 waits 1.5 s; without a hand the setting
// counts as 1.
float SkillCardDrag::permanentVanishEffectSec() const {
    const auto* effect =
        _foreverVanishEffObj ? _foreverVanishEffObj->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    const float setting = _scroll ? _scroll->_permanentVanishEffectSetting : 1.0f;
    return std::max(0.0f, (effect ? effect->Duration : 0.0f) - setting);
}

engine::Transform* SkillCardDrag::CardTransform() const {
    return _parent ? _parent->Owner()->GetComponent<engine::Transform>() : nullptr;
}

engine::Vector3 SkillCardDrag::Position() const {
    const engine::Transform* transform = CardTransform();
    return transform ? transform->Position() : engine::Vector3::Zero();
}

engine::Vector3 SkillCardDrag::CenterPosition() const {
    return _scroll ? _scroll->CenterPoint() : engine::Vector3::Zero();
}

// Degrees for a horizontal step, held within the limit on both sides. If TiltStep were 0.1 and
// TiltLimit 15, a step of 0.5 would give 5 degrees and a step of 3 would give 15 instead of 30.
float SkillCardDrag::TiltAngle(float deltaX) {
    return engine::Mathf::Clamp(deltaX / TiltStep, -TiltLimit, TiltLimit);
}

// The pointer has to be strictly above the zone's height; level with it does not count, and
// without a zone the answer is false.
bool SkillCardDrag::CheckMoveField(engine::Vector3 pointer) const {
    return _scroll && _scroll->_useZone && pointer.y > WorldOf(_scroll->_useZone).y;
}

// Passes a pointer beside the span from _p0 to _p2 as well as one at or above the zone. EndDrag
// also asks CheckMoveField: with _p0 at x -5 and the zone at y -2, a release at (-6, -3) passes
// here, fails there, and the card returns to the hand.
bool SkillCardDrag::CheckUseField(engine::Vector3 pointer) const {
    if (!_scroll || !_scroll->_useZone || !_scroll->_p0 || !_scroll->_p2) {
        return false;
    }
    return pointer.x <= WorldOf(_scroll->_p0).x || pointer.x >= WorldOf(_scroll->_p2).x ||
           pointer.y >= WorldOf(_scroll->_useZone).y;
}

// The card's own z is kept, so following the pointer does not change its depth. When the
// conversion gives no point, the raw screen coordinates are used in its place.
engine::Vector3 SkillCardDrag::PointerWorld(const engine::PointerEventData& eventData) const {
    const auto world = engine::GraphicRaycaster::ScreenToWorld(Owner(), eventData.Position);
    const float z = Position().z;
    return world ? engine::Vector3{*world, z} : engine::Vector3{eventData.Position, z};
}

// ---- small helpers

void SkillCardDrag::ShowTrail(bool on) {
    util::Show(_trail, on);
}

void SkillCardDrag::RefreshGlows() {
    if (_parent) {
        _parent->SetActivateEffect(false, false);
    }
}

// A missing battle, player, model or event component turns this into a no-op, so callers need no
// test of their own.
void SkillCardDrag::PlayPlayer(std::string_view animation, std::string_view idle) const {
    Battle2* battle = Battle2::Instance();
    PlayerInfo* me = battle ? battle->Player() : nullptr;
    engine::SceneObject* model = me ? me->_CharacterModel.Get() : nullptr;
    if (auto* events = model ? model->GetComponentInChildren<SkeletalAnimationEvent>(true) : nullptr) {
        events->PlaySkeletalAnimation(animation, idle);
    }
}

void SkillCardDrag::HideDamageBubble() const {
    if (Battle2* battle = Battle2::Instance(); battle && battle->Player()) {
        battle->Player()->InitAttackValue();
    }
}

void SkillCardDrag::ShowAllTargetDamage() const {
    Battle2* battle = Battle2::Instance();
    PlayerInfo* me = battle ? battle->Player() : nullptr;
    if (!me) {
        return;
    }
    int total = 0;
    // Called without a monster, ShowDamageToolTip returns what the player's bubble for the whole
    // enemy side displays; total is just the slot its signature asks for.
    me->ExpressAttackValueInAllTarget(me->ShowDamageToolTip(total, nullptr));
    for (const engine::Ref<PlayerInfo>& monster : battle->Enemies()) {
        if (monster && !monster->_isDead) {
            // Asked again for each living monster, this time for the value it writes into the
            // first argument. The player's question mark is read after that call and passed on
            // with the value.
            int value = 0;
            (void)me->ShowDamageToolTip(value, monster.Get());
            monster->OnTargetObj(true, value, me->_questionMark && me->_questionMark->ActiveSelf());
        }
    }
}

void SkillCardDrag::ShowTargetHints(bool on) const {
    Battle2* battle = Battle2::Instance();
    if (!battle) {
        return;
    }
    for (const engine::Ref<PlayerInfo>& monster : battle->Enemies()) {
        if (monster && monster->_AttackTargetCheck) {
            // With on false the mark is hidden whatever the monster's state; with on true, a
            // monster already targeted goes without it.
            monster->_AttackTargetCheck->SetActive(on && !monster->_isOnTarget);
        }
    }
}

void SkillCardDrag::SetZ(float degrees) {
    if (engine::Transform* transform = CardTransform()) {
        engine::Vector3 euler = transform->LocalEulerAngles();
        euler.z = degrees;
        transform->SetLocalEulerAngles(euler);
    }
}

// Ends the tweens but not the _coMove routine: a HandleMove already waiting still runs out its
// time and then calls its action.
void SkillCardDrag::StopTweens() {
    _moveTween.Kill();
    _rotateTween.Kill();
    _scaleTween.Kill();
}

void SkillCardDrag::TurnToCenter(float duration) {
    SetRotate(Position(), CenterPosition(), duration);
}

// ---- pointer input

void SkillCardDrag::OnPointerDown(engine::PointerEventData&) {
    PointerDown();
}

void SkillCardDrag::OnBeginDrag(engine::PointerEventData&) {
    BeginDrag();
}

void SkillCardDrag::OnDrag(engine::PointerEventData& eventData) {
    Drag(PointerWorld(eventData));
}

void SkillCardDrag::OnPointerUp(engine::PointerEventData&) {
    PointerUp();
}

void SkillCardDrag::OnEndDrag(engine::PointerEventData& eventData) {
    EndDrag(PointerWorld(eventData));
}

void SkillCardDrag::PointerDown() {
    Battle2* battle = Battle2::Instance();
    // The state test lets just a card resting in Hand react, so one that is lifted, dragged, in
    // use or out of the hand ignores the press. The state is logged whichever condition refused
    // it.
    if (_cardState != CardState::Hand || !battle || battle->IsEnemyTurn() || !_scroll || _scroll->_endTurnBlock ||
        !_parent) {
        BattleLog.Info("cardState: " + std::string(StateNames[static_cast<std::size_t>(_cardState)]));
        return;
    }
    if (!_parent->_audioClips.empty()) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayFx(_parent->_audioClips[0]);
        }
    }
    _parent->SetDesc(nullptr, false);
    // This branch leaves the state at Hand itself, and BeginDrag asks for Detail, so a tap in
    // Select mode does not grow into a drag.
    if (_scroll->_mode == SkillCardScrollView::CardDragMode::Select) {
        // The tap toggles the card in the selection, which lays the hand out again.
        _scroll->SelectTap(this);
        return;
    }
    // State and SelectCard are set before RefreshCard, so the hand is laid out with this card
    // already marked as the lifted one.
    _cardState = CardState::Detail;
    _scroll->SelectCard = _parent;
    _scroll->_selectCards.clear();
    _scroll->RefreshCard(false);
    ShowTrail(false);
    // Killed after the layout, so a turn or scaling still running does not pull against the lift
    // started below.
    _rotateTween.Kill();
    _scaleTween.Kill();
    SetScale(_scroll->_cardDetailViewScaleValue, _scroll->CARD_MOVE_TIME);
    if (engine::Transform* transform = CardTransform()) {
        _rotateTween = engine::Tweens::LocalRotateZ(transform, 0, _scroll->CARD_MOVE_TIME);
    }
    // Stopping the earlier routine keeps its pending action from firing in the middle of this
    // lift.
    _coMove.Stop();
    _coMove = StartRoutine(HandleMove(_detailViewPos, _scroll->CARD_MOVE_TIME, _scroll->_handlerCurve, {}));
    // Last among its siblings, the card is drawn over its neighbours; PointerUp and EndDrag put it
    // back at _sibling.
    _parent->Owner()->SetAsLastSibling();
}

void SkillCardDrag::BeginDrag() {
    Battle2* battle = Battle2::Instance();
    if (!battle || battle->IsEnemyTurn() || _cardState != CardState::Detail || !_scroll || _scroll->_endTurnBlock) {
        return;
    }
    if (!battle->AvaliableUseSkill(_parent.Get(), true, _isDiscard, _discardMinCount, _discardMaxCount)) {
        // The battle refuses the skill: the selection is dropped and the hand laid out again. The
        // state stays Detail here, and PointerUp turns it back to Hand.
        _scroll->SelectCard = nullptr;
        _rotateTween.Kill();
        _scroll->RefreshCard(false);
        RefreshGlows();
        return;
    }
    _cardState = CardState::Drag;
    ShowTrail(true);
    // Starting point for FixedUpdate's tilt; with an older position, the first tilt would include
    // the distance of the lift.
    _beforePos = Position();
    if (_scroll->_mode == SkillCardScrollView::CardDragMode::Normal) {
        PlayPlayer("attack_ready", "attack_ready_idle");
    }
}

void SkillCardDrag::Drag(engine::Vector3 pointer) {
    Battle2* battle = Battle2::Instance();
    if (!battle || battle->IsEnemyTurn() || _cardState != CardState::Drag || !_scroll || _scroll->_endTurnBlock) {
        return;
    }
    if (CheckMoveField(pointer)) {
        _moveDrag = true;
        _parent->SetActivateEffect(true, false);
        _parent->SetActiveSymbol(false, true);
        _parent->SetDesc(nullptr, true);
        // The card hangs below the touch point by the hand's offset: with the pointer at y 3 and
        // an offset of 1 it heads for y 2. The move restarts just when that target changes, so a
        // still finger lets the running tween finish.
        const engine::Vector3 target{pointer.x, pointer.y - _scroll->_cardDragTouchPointPos, pointer.z};
        if (target != moveTempPos) {
            _moveTween.Kill();
            if (engine::Transform* transform = CardTransform()) {
                _moveTween = engine::Tweens::Move(transform, target, delayDrag);
                _moveTween.SetEase(engine::Ease::Linear);
            }
            moveTempPos = target;
        }
        if (TargetCard()) {
            ShowTargetHints(true);
        }
        _scaleTween.Kill();
        if (engine::Transform* transform = CardTransform()) {
            _scaleTween = engine::Tweens::Scale(transform, _scroll->cardUseSize, 0.1f);
        }
        battle->SetSelectingEnemy(true);
        if (TargetCard()) {
            // The pointer has to reach the monster views beneath the card.
            _parent->SetRayCast(false);
            // PointerUp switches both back on for a targeting card, and so does the end of the
            // straight MoveCard.
            if (_parent->_canvasGroup) {
                _parent->_canvasGroup->SetBlocksRaycasts(false);
            }
        }
        if (_parent->_Skillcard.skillType == Qorvel::SkillType::Attack && AllTarget()) {
            ShowAllTargetDamage();
        }
        return;
    }
    // Below the line the signs of aiming are taken away again, whether or not the card had been
    // above it in this drag.
    HideDamageBubble();
    RefreshGlows();
    if (_moveDrag) {
        // Back below the line after aiming: this touch plays nothing more.
        _cardState = CardState::Hand;
        // Hand is set before this call, so the remaining Drag and EndDrag events of the same touch
        // stop at their state test, while PointerUp restores the sibling order, the raycasts and
        // the layout.
        PointerUp();
    }
    _moveDrag = false;
    battle->SetSelectingEnemy(false);
    _parent->SetDesc(battle->SelectedTarget(), false);
}

void SkillCardDrag::PointerUp() {
    if (!_scroll || _scroll->_mode == SkillCardScrollView::CardDragMode::Select || _scroll->_endTurnBlock || !_parent) {
        return;
    }
    // The tweens, the bubble and the hints are cleared before the turn test below, so they do not
    // linger when the enemy's turn began during the touch.
    StopTweens();
    _moveDrag = false;
    _scroll->SelectCard = nullptr;
    _parent->SetDesc(nullptr, false);
    HideDamageBubble();
    ShowTargetHints(false);
    ShowTrail(true);
    Battle2* battle = Battle2::Instance();
    if (!battle || battle->IsEnemyTurn()) {
        return;
    }
    // For a discard card the enemy-selecting flag is left as it is, both here and in CoCardUse.
    if (!_isDiscard) {
        battle->SetSelectingEnemy(false);
    }
    battle->SetOffPlayerTargetObj();
    // Handles a press that did not become a drag. A card in Drag keeps its state, because EndDrag
    // acts on that state alone.
    if (_cardState == CardState::Detail) {
        _cardState = CardState::Hand;
    }
    _parent->Owner()->SetSiblingIndex(_parent->_sibling);
    _parent->SetActiveSymbol(false, true);
    _scroll->RefreshCard(false);
    // Drag took the card out of the raycasts so the monsters could be reached; without this step a
    // card back in the hand could not be pressed.
    if (TargetCard()) {
        _parent->SetRayCast(true);
        if (_parent->_canvasGroup) {
            _parent->_canvasGroup->SetBlocksRaycasts(true);
        }
    }
    delayDrag = 0.1f;
}

void SkillCardDrag::EndDrag(engine::Vector3 pointer) {
    ShowTrail(true);
    Battle2* battle = Battle2::Instance();
    if (!battle || battle->IsEnemyTurn() || _cardState != CardState::Drag || !_scroll || _scroll->_endTurnBlock) {
        return;
    }
    // Lets the code after UseSkillCard find out whether the card still exists before it touches a
    // member again.
    engine::Ref<SkillCardDrag> self(this);
    battle->SetOffPlayerTargetObj();
    _parent->SetDesc(nullptr, false);
    HideDamageBubble();
    _moveDrag = false;
    // Runs when HandleMove's wait is over and hands on to CoCardUse, which finishes the use.
    const auto followUp = [self] {
        if (self) {
            self->StartRoutine(self->CoCardUse());
        }
    };
    if (CheckUseField(pointer) && CheckMoveField(pointer) && battle->AvaliableDragSkill(_parent.Get())) {
        _parent->SetActiveSymbol(false, true);
        if (!TargetCard()) {
            _cardState = CardState::Use;
            // A discard card is not played at this point: CoCardUse calls SelectDiscardCard for it
            // once the follow-up runs.
            if (!_isDiscard) {
                battle->UseSkillCard(_index());
            }
            if (self) {
                // The destination is the card's present position, so it stands still for
                // CARD_MOVE_TIME; what matters is the wait before followUp. HandleMove also kills
                // the drag tween that may still be chasing the pointer.
                _coMove =
                    StartRoutine(HandleMove(Position(), _scroll->CARD_MOVE_TIME, _scroll->_handlerCurve, followUp));
            }
        } else {
            PlayerInfo* target = battle->SelectedTarget();
            // The target is checked at the release because it may have died during the aim. An
            // index of 0 is refused too, and the card then goes back to the hand below.
            if (target && target->_index != 0 && target->_CurHP > 0 && !target->_isDead) {
                _cardState = CardState::Use;
                // Handed over before UseSkillCard, which receives the card's index and no target.
                battle->SetAimedTarget(target);
                _coMove.Stop();
                if (!_isDiscard) {
                    battle->UseSkillCard(_index());
                }
                if (self) {
                    _coMove =
                        StartRoutine(HandleMove(Position(), _scroll->CARD_MOVE_TIME, _scroll->_handlerCurve, followUp));
                    _parent->Owner()->SetSiblingIndex(_parent->_sibling);
                }
                // Leaves before the steps that return the card to the hand, which are meant for a
                // release without a valid target.
                return;
            }
            _cardState = CardState::Hand;
            _parent->SetActiveSymbol(false, true);
            RefreshGlows();
            _rotateTween.Kill();
            _scroll->RefreshCard(false);
            PlayPlayer("attack_ready_return", "idle");
        }
    } else {
        PlayPlayer("attack_ready_return", "idle");
        _cardState = CardState::Hand;
        // Released outside the field or refused by the battle: here the selected target is dropped
        // as well, unlike in the branch above for an invalid target.
        battle->SetSelectedTarget(nullptr);
        _parent->SetActiveSymbol(false, true);
        RefreshGlows();
        _scroll->RefreshCard(false);
    }
    if (self && _parent) {
        _parent->Owner()->SetSiblingIndex(_parent->_sibling);
    }
}

void SkillCardDrag::FixedUpdate() {
    if (_cardState != CardState::Drag) {
        return;
    }
    const engine::Vector3 now = Position();
    // A card held still keeps its last tilt, and the rotation already running is left to finish.
    if (now == _beforePos) {
        return;
    }
    _cardUseAngle = TiltAngle(now.x - _beforePos.x);
    _rotateTween.Kill();
    if (engine::Transform* transform = CardTransform()) {
        _rotateTween = engine::Tweens::LocalRotateZ(transform, _cardUseAngle, 0.3f);
    }
    _beforePos = now;
}

// ---- rise and release

engine::Routine SkillCardDrag::HandleMove(engine::Vector3 point, float time, engine::Ease curve,
                                          std::function<void()> action) {
    engine::Ref<SkillCardDrag> self(this);
    _moveTween.Kill();
    if (engine::Transform* transform = CardTransform()) {
        _moveTween = engine::Tweens::Move(transform, point, time);
        _moveTween.SetEase(curve);
    }
    // The action hangs on this timed wait and not on the tween's completion, so it still comes
    // when the tween is killed on the way, for instance by PointerUp's StopTweens.
    co_await engine::WaitSeconds(time);
    if (!self) {
        co_return;
    }
    if (action) {
        action();
    }
}

// The last step of a release in the use field. For a discard card the battle hears of it here for
// the first time; other cards were already played in EndDrag, so just the enemy-selecting flag is
// cleared.
engine::Routine SkillCardDrag::CoCardUse() {
    engine::Ref<SkillCardDrag> self(this);
    co_await engine::WaitSeconds(_scroll ? _scroll->AUTO_TYPE_CARD_USE_DELAY_TIME : 0.01f);
    Battle2* battle = Battle2::Instance();
    if (!self || !battle) {
        co_return;
    }
    if (_isDiscard) {
        battle->SelectDiscardCard(_index(), _discardMinCount, _discardMaxCount);
    } else {
        battle->SetSelectingEnemy(false);
    }
}

// ---- flights

void SkillCardDrag::RunCurve(float duration, engine::Ease curve, std::function<void(float)> place,
                             std::function<void()> done) {
    // Base of the curved flights: one tween runs a rate from 0 to 1 and place turns it into a
    // position. It occupies _moveTween, so a flight ends a drag or lift still in motion, and a
    // later lift ends the flight.
    _moveTween.Kill();
    _rate = 0;
    engine::Ref<SkillCardDrag> self(this);
    _moveTween = engine::Tweens::Value(0, 1, duration, [self, place](float rate) {
        // The card is tested here and again on completion, which is why the callbacks passed in
        // below use self directly. _rate is stored before place runs, because the scaling flight
        // reads it.
        if (self) {
            self->_rate = rate;
            place(rate);
        }
    });
    _moveTween.SetEase(curve).SetTarget(this).OnComplete([self, done] {
        if (!self) {
            return;
        }
        self->_rate = 0;
        if (done) {
            done();
        }
    });
}

void SkillCardDrag::MoveCard(engine::Vector3 end, float duration, engine::Ease curve) {
    if (engine::Transform* transform = CardTransform()) {
        // This tween is not kept in _moveTween, so neither StopTweens nor a later flight ends it.
        engine::Tweens::Move(transform, end, duration).SetEase(curve);
    }
}

void SkillCardDrag::MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Ease curve, float duration) {
    engine::Ref<SkillCardDrag> self(this);
    // The straight flight into the hand: on its way the card keeps turning by its angle to the
    // hand's centre, and on arrival it becomes pressable again.
    RunCurve(
        duration, curve,
        [self, p0, p1](float t) {
            const engine::Vector3 point = util::CalculateLinearBezierPoint(t, p0, p1);
            if (engine::Transform* transform = self->CardTransform()) {
                transform->SetPosition(point);
            }
            self->SetZ(SkillCardScrollView::GetAngle(point, self->CenterPosition()));
        },
        [self] {
            self->SetZ(SkillCardScrollView::GetAngle(self->Position(), self->CenterPosition()));
            // Detail is kept so that a card being viewed is not put back to rest; from other
            // states the card becomes Hand.
            if (self->_cardState != CardState::Detail) {
                self->_cardState = CardState::Hand;
            }
            if (SkillCardInfo* view = self->_parent.Get()) {
                if (view->_canvasGroup) {
                    view->_canvasGroup->SetBlocksRaycasts(true);
                    view->_canvasGroup->SetInteractable(true);
                }
                view->SetRayCast(true);
            }
        });
}

void SkillCardDrag::MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Ease curve,
                             float duration, engine::Vector3 anglevec, std::function<void()> callBack) {
    // An end scale of 1 tells the longer form to leave the card's size alone.
    MoveCard(p0, p1, p2, curve, duration, anglevec, 1.0f, std::move(callBack));
}

void SkillCardDrag::MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Ease curve,
                             float duration, engine::Vector3 anglevec, float endScaleValue,
                             std::function<void()> callBack) {
    engine::Ref<SkillCardDrag> self(this);
    const engine::Transform* transform = CardTransform();
    const engine::Vector3 startScale = transform ? transform->LocalScale() : engine::Vector3::One();
    // Without scaling the size is not written at all, so a SetScale tween can run beside the
    // flight, as in MoveDeck and MoveGrave.
    const bool scales = endScaleValue != 1.0f;
    RunCurve(
        duration, curve,
        [self, p0, p1, p2, anglevec, startScale, endScaleValue, scales](float t) {
            const engine::Vector3 point = util::CalculateQuadraticBezierPoint(t, p0, p1, p2);
            if (engine::Transform* card = self->CardTransform()) {
                card->SetPosition(point);
                if (scales) {
                    // The factor applies to the size at take-off, read once, so it does not
                    // compound from step to step. From 0.8 with an end value of 0.5, the rate 0.5
                    // gives a factor of 0.75 and a size of 0.6.
                    const float factor = 1.0f + (endScaleValue - 1.0f) * self->_rate;
                    card->SetLocalScale(startScale * factor);
                }
            }
            self->SetZ(SkillCardScrollView::GetAngle(anglevec, point));
        },
        [self, callBack] {
            const float rotate = self->_scroll ? self->_scroll->CARD_ROTATE_TIME : 0.01f;
            self->TurnToCenter(rotate);
            if (callBack) {
                callBack();
            }
        });
}

void SkillCardDrag::MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Ease curve,
                             float duration, std::function<void()> callBack, bool reverseDirection) {
    engine::Ref<SkillCardDrag> self(this);
    RunCurve(
        duration, curve,
        [self, p0, p1, p2, duration, reverseDirection](float t) {
            const engine::Vector3 point = util::CalculateQuadraticBezierPoint(t, p0, p1, p2);
            // Looks ahead on the curve so the card points along its path. With a duration of 0.5,
            // t 0.2 looks at 0.2 + 0.4 = 0.6; the result is held at 1, the curve's end, which also
            // serves a duration of 0.
            const float ahead = duration > 0 ? std::min(1.0f, t + t / duration) : 1.0f;
            const engine::Vector3 next = util::CalculateQuadraticBezierPoint(ahead, p0, p1, p2);
            if (engine::Transform* card = self->CardTransform()) {
                card->SetPosition(point);
            }
            // The extra half turn makes the card travel with its opposite end in front.
            self->SetZ(SkillCardScrollView::GetAngle(point, next) + (reverseDirection ? 180.0f : 0.0f));
        },
        [self, callBack] {
            const float rotate = self->_scroll ? self->_scroll->CARD_ROTATE_TIME : 0.01f;
            self->TurnToCenter(rotate);
            if (callBack) {
                callBack();
            }
        });
}

void SkillCardDrag::MoveHandToGrave(std::vector<engine::Vector3> points, engine::Ease curve, float duration,
                                    int dragIndex) {
    // An empty path leaves a running tween alone, and it must stop here because points.size() - 1
    // would wrap around below.
    if (points.empty()) {
        return;
    }
    engine::Ref<SkillCardDrag> self(this);
    RunCurve(duration, curve,
             [self, points, dragIndex](float r) {
                 const float length = static_cast<float>(points.size());
                 // The card jumps from point to point, held back by dragIndex. With 10 points and
                 // dragIndex 2, r 0.5 gives step 3; at r 0.25 the shifted step is 0, so the
                 // unshifted one, 2, is used.
                 float step = std::floor(r * length - static_cast<float>(dragIndex));
                 if (step <= 0) {
                     step = std::floor(r * length);
                 }
                 // Keeps the index inside the path: at r 1 with dragIndex 0 the step equals the
                 // point count, 10 of 10, and becomes 9. The lower bound catches an ease curve
                 // that dips below 0, before the cast to an unsigned type.
                 const std::size_t index = std::min(points.size() - 1, static_cast<std::size_t>(std::max(0.0f, step)));
                 if (engine::Transform* card = self->CardTransform()) {
                     card->SetPosition(points[index]);
                 }
                 self->SetZ(SkillCardScrollView::GetAngle(points[index], self->CenterPosition()));
             },
             {});
}

void SkillCardDrag::MoveAddCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Ease curve,
                                float duration, engine::Vector3 vec) {
    engine::Ref<SkillCardDrag> self(this);
    RunCurve(
        duration, curve,
        [self, p0, p1, p2](float t) {
            const engine::Vector3 point = util::CalculateQuadraticBezierPoint(t, p0, p1, p2);
            if (engine::Transform* card = self->CardTransform()) {
                card->SetPosition(point);
            }
            self->SetZ(SkillCardScrollView::GetAngle(point, self->CenterPosition()));
        },
        [self, vec] {
            // The card counts as resting in the hand once the curve ends, so it can be pressed
            // during the straight run to vec that follows.
            self->_cardState = CardState::Hand;
            engine::Transform* card = self->CardTransform();
            if (!card) {
                return;
            }
            const float time = self->_scroll ? self->_scroll->CARD_MOVE_TIME : 0.01f;
            // The run to vec takes over the _moveTween slot, so a press, whose HandleMove kills
            // that tween, stops it. RotateCard is left to the end, when the card stands at its
            // final place.
            self->_moveTween = engine::Tweens::Move(card, vec, time);
            self->_moveTween.SetEase(engine::Ease::Linear).OnComplete([self] {
                if (self && self->_scroll) {
                    self->_scroll->RotateCard();
                }
            });
        });
}

// Plays in three steps: a 0.05 s turn toward the deck, a curved flight during which the card
// shrinks to nothing, and the count. MoveGrave follows the same pattern.
engine::Routine SkillCardDrag::MoveDeck() {
    engine::Ref<SkillCardDrag> self(this);
    Battle2* battle = Battle2::Instance();
    if (!battle || !_scroll) {
        co_return;
    }
    SetZ(0);
    const engine::Vector3 deck = WorldOf(battle->Flights().Deck);
    SetRotate(Position(), deck, 0.05f);
    co_await engine::WaitSeconds(0.05);
    battle = Battle2::Instance();
    if (!self || !battle || !_scroll) {
        co_return;
    }
    const float duration = _scroll->addCardFromSkillDuration;
    MoveCard(Position(), WorldOf(battle->Flights().MonsterToDeck), deck, _scroll->_addCardFromSkillMoveCurve, duration,
             deck, std::function<void()>{});
    SetScale(0, duration, _scroll->addCardFromSkillScaleCurve);
    co_await engine::WaitSeconds(duration);
    battle = Battle2::Instance();
    if (!self || !battle) {
        co_return;
    }
    // Counted after the flight's time is over, so the number changes when the card lands and not
    // when it leaves: 7 becomes 8.
    battle->SetShownPileCount(Battle2::Pile::Deck, battle->ShownPileCount(Battle2::Pile::Deck) + 1);
}

engine::Routine SkillCardDrag::MoveGrave() {
    engine::Ref<SkillCardDrag> self(this);
    Battle2* battle = Battle2::Instance();
    if (!battle || !_scroll) {
        co_return;
    }
    SetZ(0);
    const engine::Vector3 grave = WorldOf(battle->Flights().Grave);
    SetRotate(Position(), grave, 0.05f);
    co_await engine::WaitSeconds(0.05);
    battle = Battle2::Instance();
    if (!self || !battle || !_scroll) {
        co_return;
    }
    const float duration = _scroll->graveDuration;
    MoveCard(Position(), WorldOf(battle->Flights().GraveControl), grave, _scroll->_graveCurve, duration, grave,
             std::function<void()>{});
    SetScale(0, duration, _scroll->graveScaleCurve);
    co_await engine::WaitSeconds(duration);
    battle = Battle2::Instance();
    if (!self || !battle) {
        co_return;
    }
    // Unlike MoveDeck, this flight also resets the state, so the card in the grave refuses
    // presses.
    _cardState = CardState::None;
    battle->SetShownPileCount(Battle2::Pile::Grave, battle->ShownPileCount(Battle2::Pile::Grave) + 1);
    // The sound at index 4 is optional; a card with fewer than five clips lands silently.
    if (_parent && _parent->_audioClips.size() > 4) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayFx(_parent->_audioClips[4]);
        }
    }
}

engine::Routine SkillCardDrag::MoveVanish() {
    engine::Ref<SkillCardDrag> self(this);
    Battle2* battle = Battle2::Instance();
    if (!battle || !_scroll || !_parent) {
        co_return;
    }
    SetZ(0);
    _parent->SetActivateEffect(false, true);
    util::Show(_vanishEffTrashObj, true);
    // A view without this animator state skips the wait and flies off at once.
    if (_parent->_animator && _parent->_animator->HasState("skillcard_trash")) {
        co_await util::WaitAnimation(_parent->_animator, "skillcard_trash", 0, [] {});
    }
    battle = Battle2::Instance();
    if (!self || !battle || !_scroll || !_parent) {
        co_return;
    }
    const engine::Vector3 start = Position();
    const engine::Vector3 pile = WorldOf(battle->Flights().Vanish);
    // The curve's control point is the middle of the way raised by 4: from (0, 0) to (6, 2) it is
    // (3, 5), so the card arcs upward.
    const engine::Vector3 control = (start + pile) * 0.5f + engine::Vector3{0, 4, 0};
    const float duration = _scroll->vanishDuration;
    // The overload ending in a bool turns the card along its path instead of toward a fixed point.
    MoveCard(start, control, pile, _scroll->_vanishCurve, duration, std::function<void()>{}, false);
    SetScale(0.1f, duration);
    co_await engine::WaitSeconds(duration);
    battle = Battle2::Instance();
    if (!self || !battle || !_parent) {
        co_return;
    }
    if (_parent->_audioClips.size() > 3) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayFx(_parent->_audioClips[3]);
        }
    }
    _cardState = CardState::None;
    battle->SetShownPileCount(Battle2::Pile::Vanish, battle->ShownPileCount(Battle2::Pile::Vanish) + 1);
    // Takes back what the routine switched on at its start, now that the card has landed.
    util::Show(_vanishEffTrashObj, false);
    _parent->PlayAnimation("skillcard_stop_0");
}

engine::Routine SkillCardDrag::MovePermanentVanish() {
    engine::Ref<SkillCardDrag> self(this);
    if (!_parent) {
        co_return;
    }
    SetZ(0);
    util::Show(_foreverVanishEffObj, true);
    _parent->SetActivateEffect(false, true);
    // The card does not fly: the effect plays where it stands, and no shown pile count changes
    // here.
    co_await engine::WaitSeconds(permanentVanishEffectSec());
    if (!self) {
        co_return;
    }
    _cardState = CardState::None;
    for (engine::SceneObject* outline : _outLines) {
        if (auto* image = outline->GetComponent<engine::Image>()) {
            image->SetColor(engine::Color{0, 0, 0, 1});
        }
    }
    util::Show(_foreverVanishEffObj, false);
}

engine::Routine SkillCardDrag::MoveVanishToHand() {
    engine::Ref<SkillCardDrag> self(this);
    Battle2* battle = Battle2::Instance();
    if (!battle || !_scroll) {
        co_return;
    }
    const engine::Vector3 right = WorldOf(battle->Flights().HandRight);
    const float duration = _scroll->_moveCardVanishToHandDuration;
    // The final place equals the curve's end, so the straight run that follows covers no distance
    // and just passes the time until RotateCard.
    MoveAddCard(WorldOf(battle->Flights().Vanish), WorldOf(battle->Flights().VanishToHand), right,
                _scroll->_moveCardVanishToHand, duration, right);
    co_await engine::WaitSeconds(duration);
    battle = Battle2::Instance();
    if (!self || !battle) {
        co_return;
    }
    // MoveAddCard's curve sets Hand as well; the wait and the tween need not finish in the same
    // frame, so the state is made sure of before the count drops.
    _cardState = CardState::Hand;
    battle->SetShownPileCount(Battle2::Pile::Vanish, battle->ShownPileCount(Battle2::Pile::Vanish) - 1);
}

void SkillCardDrag::SetScale(float end, float duration, engine::Ease curve) {
    _scaleTween.Kill();
    if (engine::Transform* transform = CardTransform()) {
        _scaleTween = engine::Tweens::Scale(transform, end, duration);
        _scaleTween.SetEase(curve);
    }
}

void SkillCardDrag::SetRotate(engine::Vector3 pos1, engine::Vector3 pos2, float duration, float delay) {
    (void)delay;
    _rotateTween.Kill();
    if (engine::Transform* transform = CardTransform()) {
        // The angle is worked out once, from the positions passed in, so a card that moves on
        // during the turn is not aimed anew.
        _rotateTween = engine::Tweens::LocalRotateZ(transform, SkillCardScrollView::GetAngle(pos1, pos2), duration);
    }
}
