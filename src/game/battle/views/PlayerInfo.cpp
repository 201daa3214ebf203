/*
 * Drives the view of one combatant in battle, a monster or the player: HP bars, damage numbers,
 * buff icons, the intention bubble, hurt and death motions, and pointer input. SetInfo binds a
 * unit and resets what a reused view may still carry; after that SetHp, SetUnitHP and
 * RefreshBuffUI apply changes as routines spread over several frames. They share _CurHP, _MaxHP,
 * _BuffMap, _effectList and _intentionArr, which must be current before CoBarRun or
 * RefreshBehaviour reads them. A change that empties the front bar leads into a death sequence
 * that reports to Battle2. Several routines look up the battle or a component again after a wait,
 * because it may have gone meanwhile.
 */
#include "game/battle/views/PlayerInfo.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableIntention.h"
#include "game/battle/Battle2.h"
#include "game/battle/BattleDefine.h"
#include "game/battle/BattleHud.h"
#include "game/battle/hand/SkillCardDrag.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/BattleEffect.h"
#include "game/battle/views/BattlePopups.h"
#include "game/battle/views/DamagePreview.h"
#include "game/battle/views/DamageText.h"
#include "game/battle/views/IcoBuff.h"
#include "game/battle/views/SmallBattleViews.h"
#include "game/cards/SkillCardInfo.h"
#include "net/messages/BattleMessages.h"
#include "state/rules/CardRules.h"
#include "ui/StringFormat.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

const engine::Logger Log{"battle"};

// Strict parse: spaces at both ends are dropped and the whole remainder must be a decimal int. "
// 12 " gives 12, while "12a", "+5", an empty text or a number too large for int give nullopt,
// which the callers turn into 0.
std::optional<int> WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Unlike WholeNumber this also strips tabs and line ends. A text of blanks alone comes back empty.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

void DestroyChildren(engine::SceneObject* node) {
    if (!node) {
        return;
    }
    // Walks from the last child down, so the indices still to visit stay valid even if a destroyed
    // child leaves the list at once.
    for (int i = node->ChildCount() - 1; i >= 0; --i) {
        engine::Object::Destroy(node->Child(i));
    }
}

// With either node missing nothing moves, so a model that lacks the wanted pivot child leaves the
// node under its present parent.
void PlaceAt(engine::SceneObject* node, engine::SceneObject* anchor) {
    if (!node || !anchor) {
        return;
    }
    node->SetParent(anchor);
    if (auto* transform = node->GetComponent<engine::Transform>()) {
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
}

void SetLocal(engine::SceneObject* node, engine::Vector3 position) {
    if (node) {
        if (auto* transform = node->GetComponent<engine::Transform>()) {
            transform->SetLocalPosition(position);
        }
    }
}

// Null while no battle exists, so callers test it. Routines call it again after a wait instead of
// trusting a pointer taken before.
Battle2* Battle() {
    return Battle2::Instance();
}

} // namespace

void PlayerInfo::Awake() {
    Handlers().Register("OnClickPlayerInfo", this, &PlayerInfo::OnClickPlayerInfo);
    Handlers().Register("OnPointerEnter", this, &PlayerInfo::OnPointerEnter);
    Handlers().Register("OnPointerExit", this, &PlayerInfo::OnPointerExit);
    Handlers().Register("ChangeWeapon", this, &PlayerInfo::ChangeWeapon);
    Handlers().Register("CoSetTimeScale", engine::HandlerRegistry::Handler([this](int sec) {
                            // The running slow motion is stopped first: its RestoreScale sets the
                            // scale back to 1, and that has to happen before the new run sets 0.5.
                            StopRoutine("TimeScale");
                            StartRoutine("TimeScale", CoSetTimeScale(static_cast<float>(sec)));
                        }));
}

// The class is the index of the first MonsterPivot entry found anywhere in the sprite name, so the
// order of the entries decides when a name contains two of them. No match gives -1.
int PlayerInfo::SizeClassOf(std::string_view sprite) {
    for (int k = 0; k < static_cast<int>(MonsterPivot.size()); ++k) {
        if (sprite.find(MonsterPivot[static_cast<std::size_t>(k)]) != std::string_view::npos) {
            return k;
        }
    }
    return -1;
}

// The index is shared by the effect, appear and shadow lists, the children of the number pivots
// and the death effect choice. It is -1 when no monster row is bound, and users of it must handle
// that.
int PlayerInfo::SizeClass() const {
    return _monster ? SizeClassOf(_monster->Sprite) : -1;
}

// Rebinds the view to a unit. The model must already be in _CharacterModel, because the anchors
// are placed from its pivots or its height.
void PlayerInfo::SetInfo(const Qorvel::IngamePlayer& unit) {
    StartRoutine("RestartIntention", CoRestartIntentionAnimation());
    util::Show(_questionMark, false);
    util::Show(_goBuffPivot, true);
    util::Show(_gauge, true);

    _index = unit._Index;
    _pivot = unit._Pivot;
    if (Owner()->Parent()) {
        // The index is clamped to the existing siblings: _index 5 under a parent with 3 children
        // becomes 2, and a negative one becomes 0.
        Owner()->SetSiblingIndex(std::max(0, std::min(_index, Owner()->Parent()->ChildCount() - 1)));
    }
    SetHpText(unit._CurHP, unit._MaxHP);
    _isDead = false;
    _equipmentList = unit._EquipemtSlotList;

    for (engine::SceneObject* pivot : {_damagePivot, _overlapDamagePivot}) {
        if (!pivot) {
            continue;
        }
        // The owners are collected before any is released, so handing a number back to the pool
        // cannot disturb the walk over the pivot's children.
        std::vector<engine::Ref<engine::SceneObject>> numbers;
        for (DamageText* number : pivot->GetComponentsInChildren<DamageText>(false)) {
            numbers.emplace_back(number->Owner());
        }
        for (const auto& number : numbers) {
            GlobalPoolManager::Get()->Release(number);
        }
    }
    // A total left from the former unit would make the first hit on this one count as a follow-up
    // and show a combined number.
    _overlapDamage = 0;

    util::Show(_goAttackTarget, false);
    util::Show(_AttackTargetIcon, false);
    util::Show(_AttackTargetCheck, false);

    OriginHpSet(unit._CurHP, unit._MaxHP);
    _CurHP = unit._CurHP;
    _MaxHP = unit._MaxHP;
    _AtkValue = unit._AtkValue;
    _defenceValue = unit._defenceValue;
    _LuckValue = unit._LuckValue;
    _totalDamageinBattle = unit._TotalDamageinBattle;

    // Emptied so that RefreshBuffUI, started at the end, finds no earlier buffs: each buff of the
    // unit then counts as new and the previous shield as 0.
    _BuffMap.clear();
    _userInstanceBuffList = unit._UserInstanceBuffList;
    _monsterId = unit._MonsterId.value_or("");

    // Cleared before the lookup, so a player, an unknown monster id or a sprite without a size
    // class does not keep the former unit's row or damage effect.
    _monster = nullptr;
    _damageEffectObj = nullptr;
    if (IsMonster()) {
        _monster = util::GetMonster(_monsterId);
        if (_monster) {
            // The nodes of every size are hidden first and then only those of the matching class
            // come on; otherwise a reused view could show two shadows of different sizes.
            for (auto* list : {&_monsterEffectPivots, &_monsterAppearPivots, &_monsterShadows}) {
                for (engine::SceneObject* node : *list) {
                    util::Show(node, false);
                }
            }
            const int k = SizeClass();
            if (k >= 0) {
                const auto i = static_cast<std::size_t>(k);
                // Each list is checked on its own, since the lists come from the view's bindings
                // and one may be shorter than the number of size classes.
                if (i < _monsterEffectPivots.size()) {
                    _damageEffectObj = _monsterEffectPivots[i];
                }
                if (i < _monsterAppearPivots.size()) {
                    util::Show(_monsterAppearPivots[i], true);
                }
                if (i < _monsterShadows.size()) {
                    util::Show(_monsterShadows[i], true);
                }
            }
        }
    }

    util::Show(_modelPivot, true);
    engine::SceneObject* model = _CharacterModel.Get();
    // Monster anchors hang on the model's own pivots and so move with it. The player's anchors
    // stay where they are in the hierarchy and get heights from the model's rectangle: 300 high
    // puts the centre at 150 and the top at 300. Without a model or rectangle all three sit at 0.
    if (IsMonster()) {
        if (model) {
            PlaceAt(_goEffectDamage, model->Find("Center_Pivot"));
            PlaceAt(_goEffectPivot, model->Find("Center_Pivot"));
            PlaceAt(_goEffectTopPivot, model->Find("Top_Pivot"));
        }
    } else {
        float height = 0;
        if (model) {
            if (auto* rect = model->GetComponent<engine::RectTransform>()) {
                height = rect->Size().y;
            }
        }
        SetLocal(_goEffectPivot, {0, height * 0.5f, 0});
        SetLocal(_goEffectBottomPivot, {0, 0, 0});
        SetLocal(_goEffectTopPivot, {0, height, 0});
    }

    // Icons under _goBuffPivot are destroyed here, so _buffIconList has to be emptied in the same
    // step, or RefreshBuffUI would look for existing icons in a stale list.
    for (engine::SceneObject* anchor :
         {_goEffectPivot, _goEffectTopPivot, _goEffectBottomPivot, _goLargeBuffPivot, _goBuffPivot}) {
        DestroyChildren(anchor);
    }
    _buffIconList.clear();

    _effectList.clear();
    if (IsMonster() && _goIntention) {
        if (model) {
            PlaceAt(_goIntention, model->Find("Top_Pivot"));
        }
        _goIntention->SetActive(false);
        if (_intentionText) {
            _intentionText->SetText("");
        }
    }
    _intentionArr = {};

    // The shield parts stay hidden until RefreshBuffUI meets a Defence or EXDefence buff and turns
    // them on.
    if (defenseObject) {
        for (int i = 0; i < defenseObject->ChildCount(); ++i) {
            defenseObject->Child(i)->SetActive(false);
        }
    }
    if (_sliderFill) {
        _sliderFill->SetColor(NoShieldColor);
    }

    if (!IsMonster()) {
        ShowLowHealth(unit._CurHP, unit._MaxHP);
    }

    // With no buffs the routine is not started at all, which is enough because the icons, shield
    // and bar colour were reset above.
    if (!unit._BuffMap.empty()) {
        BuffMap buffs;
        for (const auto& [id, info] : unit._BuffMap) {
            buffs.insert_or_assign(id, info);
        }
        StartRoutine(RefreshBuffUI(std::move(buffs)));
    }
}

// Switching the component off for one frame and on again restarts it. The second test is needed
// because the component may be gone once the frame has passed.
engine::Routine PlayerInfo::CoRestartIntentionAnimation() {
    if (!_intentionAnimation) {
        co_return;
    }
    _intentionAnimation->SetEnabled(false);
    co_await engine::NextFrame();
    if (_intentionAnimation) {
        _intentionAnimation->SetEnabled(true);
    }
}

// For a monster the routine lasts until the appear clip has ended and the idle clip has begun. For
// the player it only starts the motion and returns, so awaiting it does not wait for the player to
// appear.
engine::Routine PlayerInfo::PlayApearAni() {
    if (IsMonster()) {
        if (_animation) {
            std::function<void()> ended = [] {};
            // A summon beyond the three slots appears with its slot's clip.
            std::string clip = "monster_appear_" + std::to_string(_index);
            if (!_animation->GetClip(clip)) {
                clip = "monster_appear_" + std::to_string(_pivot);
            }
            co_await util::WaitAnimation(_animation, clip, ended);
            if (_animation) {
                _animation->Play("monster_idle_0");
            }
        }
    } else if (_playerAnimator) {
        _playerAnimator->Play("player_appear", 0, 0);
    }
}

void PlayerInfo::SetHpText(int current, int max) {
    if (_hpText) {
        _hpText->SetText(std::to_string(current) + "/" + std::to_string(max));
    }
}

// Passes the result both ways, so healing above the threshold also switches the warning off. A
// maximum of 0 counts as a share of 0 instead of dividing by zero.
void PlayerInfo::ShowLowHealth(int current, int max) const {
    Battle2* battle = Battle();
    if (!battle) {
        return;
    }
    const float share = max == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(max);
    battle->ShowLowHealthWarning(share <= LowHealthShare);
}

// A view without a front bar reports 0, the same value as an empty bar.
float PlayerInfo::FrontShare() const {
    return _slider ? _slider->Value() : 0.0f;
}

// Sets both bars at once, with no trailing run as after a hit: 30 of 120 puts each at 0.25.
void PlayerInfo::OriginHpSet(int current, int max) {
    SetHpText(current, max);
    const float share = max == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(max);
    for (engine::Slider* bar : {_slider, _sliderAfter}) {
        if (bar) {
            bar->SetValue(share);
        }
    }
    if (!IsMonster()) {
        BattleHud::SetHP(current, max, true);
    }
}

// The children of a number pivot are ordered like the size classes, so class 2 uses child 2. The
// player, a monster without a class and a pivot with too few children fall back to the pivot
// itself.
engine::SceneObject* PlayerInfo::NumberAnchor(engine::SceneObject* pivot) const {
    const int k = IsMonster() ? SizeClass() : -1;
    if (pivot && k >= 0 && k < pivot->ChildCount()) {
        return pivot->Child(k);
    }
    return pivot;
}

// Takes a number from the pool and fills it, but does not animate it; the caller hands the result
// to PlayNumber. Null means that the pool gave no copy or that the copy has no DamageText.
DamageText* PlayerInfo::ShowNumber(engine::SceneObject* anchor, int value, int style) {
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(BattleDefine::DamageText, anchor);
    if (!copy) {
        return nullptr;
    }
    copy->SetActive(true);
    DamageText* number = copy->GetComponent<DamageText>();
    if (number) {
        switch (static_cast<NumberStyle>(style)) {
        case NumberStyle::Hit:
            number->Setup(value, false, anchor, IsMonster());
            break;
        case NumberStyle::Shield:
            number->Setup(value, true, anchor, IsMonster());
            break;
        case NumberStyle::Total:
        // Both totals share one set-up; only the flag differs, telling the running total apart
        // from the one that closes a series of hits.
        case NumberStyle::TotalEnd:
            number->Setup_Overlap(value, anchor, static_cast<NumberStyle>(style) == NumberStyle::TotalEnd, IsMonster());
            break;
        }
    }
    return number;
}

void PlayerInfo::PlayNumber(DamageText* number, bool isLast) {
    if (number) {
        // The routine is started on the number, not on this view, so the animation belongs to the
        // pooled object it moves.
        number->StartRoutine("Play", number->PlayDamageTextAni(isLast, _intentionAnimation));
    }
}

// Shows a pooled effect for a limited time. The returned pointer is meant for adjusting it right
// away, as SetHp does with the shield effect, not for keeping.
engine::SceneObject* PlayerInfo::ShowEffect(std::string_view group, engine::SceneObject* anchor, float seconds) {
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(group, anchor);
    if (!copy) {
        return nullptr;
    }
    copy->SetActive(true);
    if (auto* transform = copy->GetComponent<engine::Transform>()) {
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
    if (Battle2* battle = Battle()) {
        // Runs on the battle, so the delayed clean-up does not depend on the routines of this
        // view, which may be released sooner.
        battle->StartRoutine(battle->DelayDelete(seconds, copy));
    }
    return copy.Get();
}

// A loss arrives as negative damage, a gain as positive, and curHP is the value after the change.
// Example of two quick hits, -12 and -8 with isLast: the first shows only its own number and
// leaves _overlapDamage at 12; the second shows its number and a closing total of 20.
engine::Routine PlayerInfo::SetHp(Qorvel::LocalResponse::ChangeHP response) {
    engine::Ref<PlayerInfo> self(this);
    int curHP = response.curHP;
    if (curHP < 1) {
        curHP = 0;
        _isDead = true;
    }
    // The total before this hit is kept, because a value other than 0 is what marks the hit as a
    // follow-up. The first hit of a series shows no total, which would only repeat its own number.
    const int overlap = _overlapDamage;
    if (response.damage < 1) {
        if (IsMonster() && _intentionAnimation && _intentionAnimation->GetClip("IntentionIdle_attacked")) {
            _intentionAnimation->Play("IntentionIdle_attacked");
        }
        // Subtracting a negative damage raises the total: 12 - (-8) = 20. A damage of 0 leaves it
        // unchanged, and gains do not reach this line.
        _overlapDamage = _overlapDamage - response.damage;
    }
    engine::SceneObject* numberAnchor = NumberAnchor(_damagePivot);
    engine::SceneObject* overlapAnchor = NumberAnchor(_overlapDamagePivot);

    float numberLength = 0;
    // When the shield took the whole hit, for example defenceDamage 5 with damage 0, no damage
    // number or total appears, only the shield number further down.
    const bool absorbed = response.defenceDamage > 0 && response.damage == 0;
    if (!absorbed) {
        ShowEffect(BattleDefine::DamageEffect, _goEffectDamage ? _goEffectDamage : _goEffectPivot, 1.0f);
        DamageText* number = ShowNumber(numberAnchor, response.damage, static_cast<int>(NumberStyle::Hit));
        if (response.damage < 0 && IsMonster() && _damageEffectObj) {
            StartRoutine(CoToggleDamageEffect());
        }
        if (number) {
            // Between the hit number and the total only one gets the closing flag: the hit number
            // when it stands alone, otherwise the total.
            PlayNumber(number, overlap == 0 && response.isLast && IsMonster());
            numberLength = number->AniLength();
        }
        if (overlap != 0 && _overlapDamage > 0) {
            const auto style = response.isLast ? NumberStyle::TotalEnd : NumberStyle::Total;
            if (DamageText* total = ShowNumber(overlapAnchor, _overlapDamage, static_cast<int>(style))) {
                PlayNumber(total, response.isLast && IsMonster());
            }
        }
        // Restarted with every number, so the total lives as long as the newest number plays. A
        // hit after that begins a new series.
        StopRoutine("OverlapReset");
        StartRoutine("OverlapReset", CoResetOverlap(numberLength));
    }
    if (response.defenceDamage > 0) {
        // Damage that gets past the shield selects the break effect; a shield that held gets the
        // hit effect.
        engine::SceneObject* fx =
            ShowEffect(response.damage < 0 ? BattleDefine::ShieldBreakEffect : BattleDefine::ShieldHitEffect,
                       _goEffectPivot, 1.0f);
        if (fx && IsMonster()) {
            if (auto* transform = fx->GetComponent<engine::Transform>()) {
                transform->SetLocalEulerAngles({0, 180, 0});
            }
        }
        if (DamageText* shield =
                ShowNumber(numberAnchor, response.defenceDamage, static_cast<int>(NumberStyle::Shield))) {
            PlayNumber(shield, response.isLast);
        }
    }

    SetHpText(curHP, response.maxHP);
    // Must be set before CoBarRun starts, since that routine computes its target from _CurHP and
    // not from the response.
    _CurHP = curHP;
    if (!IsMonster()) {
        BattleHud::SetHP(curHP, response.maxHP, true);
        ShowLowHealth(curHP, response.maxHP);
    }

    if (!response.fxType.empty()) {
        Battle2* battle = Battle();
        if (battle && battle->CardInUse() &&
            battle->CardInUse()->_Skillcard.skillType != Qorvel::SkillType::Attack) {
            StartRoutine(ShowCardFx(response.fxType, 0));
        }
        if (response.triggerPlayerIndex != 0) {
            StartRoutine(ShowCardFx(response.fxType, 0));
        }
        // The hurt motion depends on fxType: a change without one still moves numbers and bars but
        // plays no hurt clip. CoHurt itself ignores damage of 0 or more.
        StartRoutine("Hurt", CoHurt(IsMonster(), response.damage, response.triggerPlayerIndex, response.isLast));
    }

    const float share = response.maxHP == 0 ? 0.0f : static_cast<float>(curHP) / static_cast<float>(response.maxHP);
    // The front bar jumps to the new share while the bar behind it runs down to it. It has to be
    // set before the death check, which reads the bar's value.
    if (_slider) {
        _slider->SetValue(share);
    }
    StartRoutine(CoBarRun(_sliderAfter, 0));

    if (FrontShare() <= 0) {
        // Awaited rather than started, so whoever waits for SetHp also waits for the death
        // sequence.
        co_await CoDeath(numberLength);
    }
    (void)self;
}

// Replays the effect by turning it off for one frame and on again.
engine::Routine PlayerInfo::CoToggleDamageEffect() {
    engine::SceneObject* effect = _damageEffectObj;
    if (!effect) {
        co_return;
    }
    effect->SetActive(false);
    co_await engine::NextFrame();
    // SetInfo may have bound another unit during the frame; the effect comes back on only while it
    // is still the current one.
    if (_damageEffectObj == effect) {
        effect->SetActive(true);
    }
}

engine::Routine PlayerInfo::CoResetOverlap(float seconds) {
    co_await engine::WaitSeconds(seconds);
    _overlapDamage = 0;
}

// Lets the trailing bar fall with growing speed, from 0 and gaining 2 per second. With frames of
// 0.1 s a bar at 1.0 goes 1.0, 0.98, 0.94. It only moves down: when the target lies above the bar,
// the loop does not run and the bar keeps its value.
engine::Routine PlayerInfo::CoBarRun(engine::Slider* bar, float delay) {
    if (!bar) {
        co_return;
    }
    if (delay > 0) {
        co_await engine::WaitSeconds(delay);
    }
    engine::Ref<engine::Slider> held(bar);
    float v = bar->Value();
    // Read after the delay, so the run aims at the HP as it stands when the bar starts to move.
    const float target = _MaxHP == 0 ? 0.0f : static_cast<float>(_CurHP) / static_cast<float>(_MaxHP);
    float speed = 0;
    while (held && target <= v) {
        const float frame = engine::Time::DeltaTime();
        v = v - frame * speed;
        speed = speed + 2 * frame;
        held->SetValue(v);
        if (v < target) {
            break;
        }
        co_await engine::NextFrame();
    }
}

// For a monster the hurt clip plays for each loss, but the return to idle comes only with the last
// hit and only while it lives. A dying monster is not put back to idle, which lets CoDeath see the
// hurt clip come to its end.
engine::Routine PlayerInfo::CoHurt(bool isEnemy, int damage, int triggerIndex, bool isLast) {
    if (damage >= 0) {
        co_return;
    }
    if (isEnemy) {
        if (!_animation) {
            co_return;
        }
        _animation->Stop();
        std::function<void()> ended = [] {};
        co_await util::WaitAnimation(_animation, "common_monster_damage", ended);
        if (!_isDead && isLast && _animation) {
            co_await util::WaitAnimation(_animation, "common_monster_damage_end", ended);
            if (_animation) {
                _animation->Play("monster_idle_0");
            }
        }
    } else if (triggerIndex == 0) {
        ShowEffect(BattleDefine::SelfInjuryEffect, _goEffectPivot, 1.0f);
        if (_playerAnimator) {
            _playerAnimator->Play("player_damage_0", 0, 0);
        }
    } else if (_playerAnimator) {
        std::function<void()> ended = [] {};
        co_await util::WaitAnimation(_playerAnimator, "player_knockback_in", ended);
        if (_playerAnimator) {
            _playerAnimator->Play("player_knockback_out", 0, 0);
        }
    }
}

// Ends in one of three ways. The player waits for the damage number and then triggers the game
// over; a boss only hands its index to the battle; any other monster plays its death here and is
// then reported through MonsterDead.
engine::Routine PlayerInfo::CoDeath(float numberLength) {
    StartRoutine("HideIntention", CoHideIntentionAni());
    Battle2* battle = Battle();
    if (!IsMonster()) {
        if (numberLength > 0) {
            co_await engine::WaitSeconds(numberLength);
        }
        // Looked up again because the battle may have ended during the wait.
        if ((battle = Battle())) {
            battle->ShakeScreen();
            battle->GameOver(battle->PendingGameOver());
        }
        co_return;
    }
    if (_monster && _monster->Type == Qorvel::MonsterType::Boss) {
        if (battle) {
            battle->ShakeScreen();
            battle->SetBossIndex(_index);
        }
        co_return;
    }
    util::Show(_goBuffPivot, false);
    // The hurt clip plays out first; the looping idle clip never ends, so it does not hold the death back.
    engine::Ref<engine::Animation> clip(_animation);
    auto playing = [clip] { return clip && clip->IsPlaying() && !clip->IsPlaying("monster_idle_0"); };
    co_await engine::WaitWhile(playing);
    if ((battle = Battle())) {
        battle->ShakeScreen();
    }
    const int k = SizeClass();
    // Class 1 and class 2 have their own effects; class 0 and a monster without a class share the
    // small one.
    const std::string_view death = k == 1   ? BattleDefine::MonsterDeadMiddle
                                   : k == 2 ? BattleDefine::MonsterDeadLarge
                                            : BattleDefine::MonsterDeadSmall;
    ShowEffect(death, _goEffectBottomPivot, 1.0f);
    // Has to run before MonsterDead, while this view is still the one entry in the enemy list;
    // that is how the last death is recognised.
    if ((battle = Battle()) && battle->Enemies().size() == 1 && battle->Enemies().front().Get() == this) {
        battle->PlayBackgroundClip("Battle_Root_bg_black_cutin_attack_out");
    }
    if (_animation) {
        std::function<void()> ended = [] {};
        co_await util::WaitAnimation(_animation, "common_monster_die", ended);
    }
    // Hides the model itself and leaves its pivot on, unlike RunAway and CoDelayedUnitHp, which
    // hide the pivot that SetInfo shows again.
    if (_modelPivot && _modelPivot->ChildCount() > 0) {
        _modelPivot->Child(0)->SetActive(false);
    }
    if ((battle = Battle())) {
        battle->MonsterDead(_index);
    }
}

// Works on a copy of the unit, so clamping a negative HP to 0 leaves the response untouched.
// Without unit information nothing happens.
engine::Routine PlayerInfo::SetUnitHP(Qorvel::LocalResponse::SetUnitHP response) {
    if (!response.UnitInfo) {
        co_return;
    }
    Qorvel::IngamePlayer unit = *response.UnitInfo;
    if (unit._CurHP <= 0) {
        unit._CurHP = 0;
        _isDead = true;
    }
    co_await CoDelayedUnitHp(std::move(unit), response.ChangeHp);
}

// Nothing on screen changes during the first two seconds; the number, text and bars then follow
// together.
engine::Routine PlayerInfo::CoDelayedUnitHp(Qorvel::IngamePlayer unit, int changeHp) {
    co_await engine::WaitSeconds(2);
    // Uses the HP shown so far, so it must be computed before _CurHP is overwritten below. With
    // _CurHP 30 and changeHp 50 the number is -20 and _overlapDamage grows by 20.
    const int shown = _CurHP - changeHp;
    if (shown <= 0) {
        _overlapDamage += changeHp - _CurHP;
    }
    if (DamageText* number = ShowNumber(NumberAnchor(_damagePivot), shown, static_cast<int>(NumberStyle::Hit))) {
        PlayNumber(number, false);
    }
    SetHpText(unit._CurHP, unit._MaxHP);
    _CurHP = unit._CurHP;
    _MaxHP = unit._MaxHP;
    if (!IsMonster()) {
        BattleHud::SetHP(unit._CurHP, unit._MaxHP, true);
    }
    if (_slider) {
        _slider->SetValue(unit._MaxHP == 0 ? 0.0f : static_cast<float>(unit._CurHP) / static_cast<float>(unit._MaxHP));
    }
    // The trailing bar waits a second. By then _CurHP and _MaxHP hold the new values, from which
    // the run takes its target.
    StartRoutine(CoBarRun(_sliderAfter, 1.0f));
    // A shorter death than CoDeath: the clip is started without being waited for, the model is
    // hidden at once and the battle is told one second later.
    if (FrontShare() <= 0) {
        if (_animation) {
            _animation->Play("common_monster_die");
        }
        StartRoutine("HideIntention", CoHideIntentionAni());
        util::Show(_modelPivot, false);
        co_await engine::WaitSeconds(1);
        if (Battle2* battle = Battle()) {
            battle->MonsterDead(_index);
        }
    }
}

// Compares the new buffs with the ones shown so far: shield first, then changed or new buffs, then
// removed ones. New icons and removals are spread out by waits, so the view may be gone in
// between, and self is tested after each wait.
engine::Routine PlayerInfo::RefreshBuffUI(BuffMap buffMap) {
    engine::Ref<PlayerInfo> self(this);
    using Qorvel::BuffId;
    // Local copies of the old and new state, because the waits below allow another call to replace
    // _BuffMap while this one is still walking through it.
    const BuffMap before = _BuffMap;
    const auto old = before.find(BuffId::Defence);
    const int previousShield = old != before.end() ? old->second.TurnCount : 0;
    _BuffMap = std::move(buffMap);
    const BuffMap now = _BuffMap;

    engine::Animation* shieldClips = defenseObject ? defenseObject->GetComponent<engine::Animation>() : nullptr;
    auto playShield = [shieldClips](std::string_view clip) {
        if (shieldClips && shieldClips->GetClip(clip)) {
            shieldClips->Stop();
            shieldClips->Play(clip);
        }
    };
    const bool shielded = now.contains(BuffId::Defence) || now.contains(BuffId::EXDefence);
    // The break clip plays only when Defence was there before and neither shield buff remains.
    if (!shielded && old != before.end()) {
        playShield("Battle_CharInfo_break_defense");
    }
    if (_sliderFill) {
        _sliderFill->SetColor(_sliderColors[shielded ? 1 : 0]);
    }

    // Plays the hurt motion for a harmful buff. Power is judged by its sign: a negative count
    // hurts even though its row is not of the debuff type.
    auto followUp = [this](const Qorvel::BuffData* row, const Qorvel::BuffInfo& info) {
        const bool hurts =
            row && (row->Type == Qorvel::BuffType::DeBuff || (row->Id == BuffId::Power && info.TurnCount < 0));
        if (!_isChangeBuff || !hurts) {
            return;
        }
        if (IsMonster()) {
            // The view is passed as a parameter and not captured: parameters are copied into the
            // routine's frame, whereas captures would die with this temporary lambda at the end of
            // the statement, before the routine resumes.
            StartRoutine("BuffHurt", [](engine::Ref<PlayerInfo> view) -> engine::Routine {
                std::function<void()> ended = [] {};
                if (view && view->_animation) {
                    co_await util::WaitAnimation(view->_animation, "common_monster_buff", ended);
                }
                if (view && view->_animation) {
                    view->_animation->Play("monster_idle_0");
                }
            }(engine::Ref<PlayerInfo>(this)));
        } else if (_playerAnimator) {
            _playerAnimator->Play("player_damage_0", 0, 0);
        }
    };

    for (const auto& [id, info] : now) {
        if (!self) {
            co_return;
        }
        const Qorvel::BuffData* row = BuffRow(id);
        // Shield buffs get no icon in the row. They are shown by the shield object and its number,
        // which is why this branch ends with continue.
        if (id == BuffId::Defence || id == BuffId::EXDefence) {
            if (defenseObjectText) {
                defenseObjectText->SetText(std::to_string(info.TurnCount));
            }
            if (defenseObject) {
                for (int i = 0; i < defenseObject->ChildCount(); ++i) {
                    defenseObject->Child(i)->SetActive(true);
                }
            }
            // Going from 5 to 8 plays the effect and the gain clip, from 8 to 3 the decrease clip.
            // An equal count plays nothing, nor does a count that fell to 0.
            if (previousShield < info.TurnCount) {
                // A shield without its own effect uses the shield hit effect.
                PlayBuffEffect(row && !row->FxResource.empty() ? std::string_view(row->FxResource)
                                                               : BattleDefine::ShieldHitEffect);
                _isChangeBuff = true;
                playShield("Battle_CharInfo_get_defense");
            } else if (info.TurnCount >= 1 && info.TurnCount < previousShield) {
                playShield("Battle_CharInfo_decrease_defense");
            }
            continue;
        }
        auto was = before.find(id);
        // Only a new buff or a different TurnCount counts as a change. An existing icon is
        // refreshed further down in either case.
        const bool changed = was == before.end() || was->second.TurnCount != info.TurnCount;
        if (changed) {
            _isChangeBuff = true;
            if (row && !row->FxResource.empty()) {
                PlayBuffEffect(row->FxResource);
            }
            if (!IsMonster() && _skeletalAnimation && _skeletalAnimation->HasAnimation("buff")) {
                // The buff motion plays once on track 0 and the looping idle is queued behind it;
                // without the second call the model would not go back to idle.
                _skeletalAnimation->SetAnimation(0, "buff", false);
                _skeletalAnimation->AddAnimation(0, "idle", true);
            }
        }
        IcoBuff* icon = nullptr;
        for (const engine::Ref<IcoBuff>& shown : _buffIconList) {
            if (shown && shown->_buff.BuffId == id) {
                icon = shown.Get();
            }
        }
        if (icon) {
            icon->RefreshBuff(info, this, false, false);
            followUp(row, info);
            continue;
        }
        engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(BattleDefine::IconBuff, _goBuffPivot);
        IcoBuff* added = copy ? copy->GetComponent<IcoBuff>() : nullptr;
        if (!added) {
            continue;
        }
        copy->SetActive(true);
        if (auto* transform = copy->GetComponent<engine::Transform>()) {
            transform->SetLocalScale(engine::Vector3::One());
        }
        // Put last among its siblings, so the icons stand in the order in which they were added.
        copy->SetAsLastSibling();
        added->SetBuff(info, this);
        added->PlayLargeAni(_goLargeBuffPivot, false);
        // Listed before the wait, so another refresh during that half second finds this icon
        // instead of adding a second one for the same buff.
        _buffIconList.emplace_back(added);
        // Holds the next buff back, so the large labels of several new buffs appear one after
        // another. Refreshed icons skip this wait.
        co_await engine::WaitSeconds(0.5);
        if (!self) {
            co_return;
        }
        if (id == BuffId::DontTouch || id == BuffId::Suprise) {
            // Only the model that has this child knows the two motions; any other skips them.
            engine::SceneObject* model = _CharacterModel ? _CharacterModel->Find("main/Lv03_Monster_0004") : nullptr;
            auto* skeleton = model ? model->GetComponent<engine::SkeletalModel>() : nullptr;
            if (skeleton) {
                const bool out = id == BuffId::DontTouch;
                skeleton->SetAnimation(0, out ? "Atk_out" : "Atk_in", false);
                skeleton->AddAnimation(0, out ? "out_idle" : "idle", true);
            }
        }
        followUp(row, info);
    }

    // Collected first because the release loop erases from _buffIconList and waits in between;
    // walking the list itself there would break. All the removal animations are started before the
    // first icon is released.
    std::vector<engine::Ref<IcoBuff>> removed;
    for (const engine::Ref<IcoBuff>& icon : _buffIconList) {
        if (icon && !now.contains(icon->_buff.BuffId)) {
            removed.push_back(icon);
        }
    }
    for (const engine::Ref<IcoBuff>& icon : removed) {
        icon->RefreshBuff(icon->_buff, this, true, true);
        icon->PlayLargeAni(_goLargeBuffPivot, true);
    }
    for (const engine::Ref<IcoBuff>& icon : removed) {
        if (!self) {
            co_return;
        }
        // Taken off the list before it goes back to the pool, so the list does not keep an icon
        // that another view may pick up.
        std::erase(_buffIconList, icon);
        if (icon) {
            GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(icon->Owner()));
        }
        co_await engine::WaitSeconds(0.5);
    }
    if (self) {
        // The intention's damage depends on the buffs, so the bubble is drawn again once the icons
        // are settled.
        RefreshBehaviour(false);
    }
}

// The last two characters of the resource name choose the anchor, in either case: a name ending in
// "_B" plays at the bottom, "_t" at the top, anything else at the centre.
void PlayerInfo::PlayBuffEffect(std::string_view fxResource) {
    std::string tail(fxResource.size() >= 2 ? fxResource.substr(fxResource.size() - 2) : fxResource);
    // The characters pass as unsigned char because std::tolower is undefined for negative values,
    // which bytes outside ASCII can have where char is signed.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    engine::SceneObject* anchor = tail == "_b"   ? _goEffectBottomPivot
                                  : tail == "_t" ? _goEffectTopPivot
                                                 : _goEffectPivot;
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(BattleDefine::CommonBattleEffect, anchor);
    if (!copy) {
        return;
    }
    if (auto* transform = copy->GetComponent<engine::Transform>()) {
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
    // Only a copy without a BattleEffect is switched on here; otherwise the component's SetUp
    // takes over.
    if (auto* effect = copy->GetComponent<BattleEffect>()) {
        effect->SetUp(std::string(fxResource));
    } else {
        copy->SetActive(true);
    }
}

// No list means no change. An empty list does change something: it clears the effects, and
// RefreshBehaviour then hides the bubble. An empty intention text keeps the intentions already
// set.
void PlayerInfo::SetBehaviour(const std::optional<std::vector<Qorvel::SkillEffect>>& effectList,
                              std::string_view intention) {
    if (!effectList) {
        return;
    }
    _effectList = *effectList;
    if (!intention.empty()) {
        // Both slots are cleared before parsing, so a single intention leaves the second one null
        // and its image hidden. "A & B" fills slot 0 with the row of "A" and slot 1 with that of
        // "B"; the blanks around the sign are trimmed.
        _intentionArr = {};
        const TableIntention* table = Table::Get<TableIntention>();
        std::size_t slot = 0;
        std::size_t start = 0;
        // Only two intentions have a place on screen; further parts are ignored.
        while (slot < _intentionArr.size() && start <= intention.size()) {
            const std::size_t amp = intention.find('&', start);
            const std::string part =
                Trimmed(intention.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start));
            _intentionArr[slot++] = table ? table->GetIntention(part) : nullptr;
            if (amp == std::string_view::npos) {
                break;
            }
            start = amp + 1;
        }
    }
    RefreshBehaviour(false);
}

// Announces a changed intention: the normal bubble is drawn first, then the special set, and the
// change clip plays to its end before the idle clip resumes and the normal bubble is refreshed.
engine::Routine PlayerInfo::SetSpecialBehaviour(std::optional<std::vector<Qorvel::SkillEffect>> effectList,
                                                std::string intention) {
    if (!effectList) {
        co_return;
    }
    _effectList = *effectList;
    SetBehaviour(effectList, intention);
    RefreshBehaviour(true);
    if (_intentionAnimation) {
        std::function<void()> ended = [] {};
        co_await util::WaitAnimation(_intentionAnimation, "IntentionIdle_change", ended);
        if (_intentionAnimation) {
            _intentionAnimation->Play("IntentionIdle");
        }
    }
    RefreshBehaviour(false);
}

// Grades the damage against the player's maximum HP. With a maximum of 100 a total of 20 is "-약",
// 40 is "-중" and 50 or more is "-강". With a maximum of 0, as when there is no player, a total of 0
// already gets "-강".
std::string_view PlayerInfo::StrengthSuffix(int total, int playerMaxHp) {
    const float max = static_cast<float>(playerMaxHp);
    const float t = static_cast<float>(total);
    if (max * 0.3f > t) {
        return "-약";
    }
    if (max * 0.5f > t) {
        return "-중";
    }
    return "-강";
}

// Returns the damage per hit and the number of hits, taken from the first effect that is an
// attack; later attacks do not add to it. The count stays 0 for single hits, which
// RefreshBehaviour treats as one.
std::pair<int, int> PlayerInfo::IntentionDamage() const {
    using Qorvel::EffectType;
    // A missing argument becomes an empty text, which ends up as 0 in the number parsing rather
    // than reading past the end.
    auto arg = [](const Qorvel::SkillEffect& effect, std::size_t i) -> std::string {
        return i < effect.Effects.size() ? effect.Effects[i] : std::string();
    };
    for (const Qorvel::SkillEffect& effect : _effectList) {
        int d = 0;
        int n = 0;
        switch (effect.EffectType) {
        case EffectType::NormalAttack:
        case EffectType::SelfDestruction:
            d = CalcDamage(arg(effect, 0));
            break;
        case EffectType::NormalAttackCount:
            d = CalcDamage(arg(effect, 0));
            n = WholeNumber(arg(effect, 1)).value_or(0);
            break;
        case EffectType::SpecialStrikeAttack: {
            // Without the strike buff there is nothing to strike with.
            auto it = _BuffMap.find(Qorvel::BuffId::SpecialStrike);
            if (it != _BuffMap.end()) {
                // The strike is the buff's count times its additional value: 3 times 4 passes 12
                // to CalcDamage. An unreadable value counts as 0.
                const int per = WholeNumber(it->second.AdditionalValue).value_or(0);
                d = CalcDamage(std::to_string(it->second.TurnCount * per));
            }
            break;
        }
        case EffectType::ShieldAttack: {
            auto it = _BuffMap.find(Qorvel::BuffId::Defence);
            d = it != _BuffMap.end() ? CalcDamage(std::to_string(it->second.TurnCount)) : 0;
            break;
        }
        default:
            // Effects that do not attack are passed over, so an attack further down the list can
            // still supply the numbers.
            continue;
        }
        Battle2* battle = Battle();
        if (battle && battle->Player()) {
            auto ascetic = battle->Player()->_BuffMap.find(Qorvel::BuffId::Asceticism);
            if (ascetic != battle->Player()->_BuffMap.end()) {
                // Applied after the calculation because it replaces the result: while the player
                // has this buff its count is the damage per hit, whatever the attack was.
                d = ascetic->second.TurnCount;
            }
        }
        return {d, n};
    }
    return {0, 0};
}

// Redraws the bubble from _effectList, _intentionArr and the current buffs. isSpecial selects the
// second set of images used during the change clip. Call it again whenever one of those inputs
// changes.
void PlayerInfo::RefreshBehaviour(bool isSpecial) {
    engine::Image* image = isSpecial ? _intentionImage_Speical : _intentionImage;
    engine::Image* backImage = isSpecial ? _intentionBackImage_Speical : _intentionBackImage;
    engine::Text* text = isSpecial ? _intentionText_Speical : _intentionText;
    engine::Image* bubble = isSpecial ? _intentionBubble_Special : _intentionBubble;
    if (text) {
        text->SetText("");
    }
    // An empty effect list hides the bubble even if intentions are still set, so after
    // SetOffBehaviour later refreshes keep it hidden.
    if (_effectList.empty()) {
        util::Show(_goIntention, false);
        return;
    }
    const Qorvel::IntentionData* first = _intentionArr[0];
    if (first) {
        util::Show(_goIntention, true);
        Battle2* battle = Battle();
        // The idle clip is not started for the special set, where SetSpecialBehaviour runs its
        // change clip, nor while an attack animation is playing.
        if (!isSpecial && !(battle && battle->AttackAnimationPlaying()) && _intentionAnimation &&
            _intentionAnimation->GetClip("IntentionIdle")) {
            _intentionAnimation->Play("IntentionIdle");
        }
    }
    const auto [d, n] = IntentionDamage();
    if (backImage) {
        util::Show(backImage->Owner(), _intentionArr[1] != nullptr);
    }
    auto setBubble = [&](std::string_view sprite) {
        if (bubble) {
            bubble->SetSprite(IntentionAtlas, std::string(sprite));
        }
        if (isSpecial && _intentionBubble_SpecialRed) {
            _intentionBubble_SpecialRed->SetSprite(IntentionAtlas, std::string(sprite));
        }
    };
    // The plain bubble is the default on each redraw; an attack intention in the loop below
    // replaces it. Without this reset the attack bubble would stay on after a change to a harmless
    // intention.
    setBubble("Speech_Bubble_H135");
    // Damage 7 with 3 hits makes a total of 21, which also decides the strength suffix. With 0 or
    // 1 hits the total is the damage itself.
    const int total = n >= 2 ? d * n : d;
    Battle2* battle = Battle();
    const int playerMax = battle && battle->Player() ? battle->Player()->_MaxHP : 0;
    const std::string suffix(StrengthSuffix(total, playerMax));
    bool textSet = false;
    for (std::size_t i = 0; i < _intentionArr.size(); ++i) {
        const Qorvel::IntentionData* intention = _intentionArr[i];
        engine::Image* target = i == 0 ? image : backImage;
        if (!intention) {
            continue;
        }
        std::string sprite = intention->Sprite;
        if (intention->Type == Qorvel::IntentionType::Attack) {
            setBubble("Speech_Bubble_H164");
            // Only this intention has sprites by strength; other attack rows use the sprite of
            // their row as it is.
            if (intention->Id == "일반공격") {
                sprite += suffix;
            }
            if (text) {
                text->SetText(std::to_string(total));
            }
            textSet = true;
        } else if (intention->Type == Qorvel::IntentionType::AttackCount) {
            // A multi-hit attack takes a fixed sprite name in place of the row's own, and its text
            // keeps the two factors apart: "7x3" instead of 21.
            sprite = "연속공격" + suffix;
            setBubble("Speech_Bubble_H164");
            if (text) {
                text->SetText(std::to_string(d) + "x" + std::to_string(n));
            }
            textSet = true;
        }
        if (target) {
            target->SetSprite(IntentionAtlas, sprite);
        }
    }
    if (text) {
        // The text node is on only when an attack wrote a number into it, so other intentions show
        // just their image.
        util::Show(text->Owner(), textSet);
    }
    // An open information popup of this monster follows its intentions.
    if (UIManager* ui = UIManager::Instance(); ui && IsMonster()) {
        if (auto* popup = ui->FindPopup<Battle_Buff_Popup>(); popup && popup->_triggerPlayer.Get() == this) {
            popup->SetUp(_intentionArr, this);
        }
    }
}

// Clearing both lists matters as much as hiding the node: RefreshBuffUI ends with a redraw, which
// would bring the bubble back if effects were left.
void PlayerInfo::SetOffBehaviour() {
    _effectList.clear();
    _intentionArr = {};
    util::Show(_goIntention, false);
}

engine::Routine PlayerInfo::CoHideIntentionAni() {
    // A hidden intention plays no clip, so waiting for one would hold the battle for good.
    if (_intentionAnimation && _intentionAnimation->GetClip("IntentionFadeOut") &&
        _intentionAnimation->Owner()->ActiveInHierarchy()) {
        std::function<void()> ended = [] {};
        co_await util::WaitAnimation(_intentionAnimation, "IntentionFadeOut", ended);
    }
    SetOffBehaviour();
}

// A normal monster's routine lasts until the attack clip has ended. Other types use the skeletal
// model and return when the attack motion begins, with idle queued behind it.
engine::Routine PlayerInfo::MonsterAttackAnimation() {
    if (!IsMonster() || !_monster) {
        co_return;
    }
    if (_monster->Type == Qorvel::MonsterType::Normal) {
        if (_animation) {
            std::function<void()> ended = [] {};
            co_await util::WaitAnimation(_animation, "common_monster_attack", ended);
            if (_animation) {
                _animation->Play("monster_idle_0");
            }
        }
        co_return;
    }
    engine::SkeletalModel* skeleton = _skeletalAnimation;
    // All three motions are required before the first one starts, so a model that lacks one does
    // not stop halfway; it only logs a warning.
    if (skeleton && skeleton->HasAnimation("attack_ready") && skeleton->HasAnimation("attack") &&
        skeleton->HasAnimation("idle")) {
        skeleton->SetAnimation(0, "attack_ready", false);
        co_await engine::WaitSeconds(skeleton->Duration("attack_ready"));
        // Read from the member again because ClearModelMonster may have dropped the model during
        // the wait.
        if (_skeletalAnimation) {
            _skeletalAnimation->SetAnimation(0, "attack", false);
            _skeletalAnimation->AddAnimation(0, "idle", true);
        }
        co_return;
    }
    Log.Warning("new attack ani type boss");
}

// The name is taken by value because the routine may outlast the caller's string while it waits.
engine::Routine PlayerInfo::ShowCardFx(std::string fxName, float delay) {
    if (delay > 0) {
        co_await engine::WaitSeconds(delay);
    }
    PlayBuffEffect(fxName);
}

engine::Routine PlayerInfo::Co_ShowImageText(Qorvel::LocalResponse::UseSkillCard response) {
    engine::Ref<engine::SceneObject> copy =
        GlobalPoolManager::Get()->Acquire(BattleDefine::BattleTypography, _goTypography);
    if (!copy) {
        co_return;
    }
    // Set up before the copy is switched on, so a reused copy does not show its former lettering
    // first.
    if (auto* lettering = copy->GetComponentInChildren<Typography>(true)) {
        lettering->Setup(response.typography);
    }
    copy->SetActive(true);
    engine::Ref<engine::Animation> clip(copy->GetComponent<engine::Animation>());
    if (clip) {
        clip->Play();
        while (clip && clip->IsPlaying()) {
            co_await engine::NextFrame();
        }
    }
    // Tested again after the frames spent on the clip, since the copy may have been destroyed in
    // the meantime.
    if (copy) {
        GlobalPoolManager::Get()->Release(copy);
    }
}

// Leaves with the die clip but without the death effect or screen shake. MonsterDead is still
// called, so the battle treats the slot as it does after a death.
engine::Routine PlayerInfo::RunAway() {
    if (_animation) {
        std::function<void()> ended = [] {};
        co_await util::WaitAnimation(_animation, "common_monster_die", ended);
    }
    SetOffBehaviour();
    util::Show(_modelPivot, false);
    if (Battle2* battle = Battle()) {
        battle->MonsterDead(_index);
    }
}

void PlayerInfo::SetOnclickChar(std::function<void(int)> callback) {
    _cbSelectCharacter = std::move(callback);
}

// Damage is positive here, unlike in SetHp. Only the Defence count is added to the HP: with 20 HP
// and a shield of 5, 25 is lethal and 24 is not. Without a selected card the answer is false.
bool PlayerInfo::MonsterDeathCheck(int damage) const {
    Battle2* battle = Battle();
    if (!battle || !battle->Hand() || !battle->Hand()->SelectCard) {
        return false;
    }
    int guard = 0;
    if (auto it = _BuffMap.find(Qorvel::BuffId::Defence); it != _BuffMap.end()) {
        guard = it->second.TurnCount;
    }
    return damage >= _CurHP + guard;
}

// The player gets only the target icon. A monster shows one of two marks, and the other is hidden
// each time, so a changed preview cannot leave both on. An uncertain value, isQuestion, rules out
// the kill mark.
void PlayerInfo::OnTargetObj(bool isOn, int damageValue, bool isQuestion) {
    _isOnTarget = isOn;
    util::Show(_AttackTargetIcon, isOn);
    if (!IsMonster()) {
        return;
    }
    if (MonsterDeathCheck(damageValue) && !isQuestion) {
        util::Show(_MonsterTargetKillCheck, isOn);
        util::Show(_MonsterTargetCheck, false);
    } else {
        util::Show(_MonsterTargetCheck, isOn);
        util::Show(_MonsterTargetKillCheck, false);
    }
}

void PlayerInfo::ExpressAttackValueInAllTarget(std::string_view text) {
    if (_attackChangeValue) {
        _attackChangeValue->SetText(std::string(text));
    }
    util::Show(_attackChange, true);
}

// Hides the value by scaling it to zero, not by switching it off. ExpressAttackValueInAllTarget
// does not undo that, so OnPointerEnter sets the scale back to one before it shows a text.
void PlayerInfo::InitAttackValue() {
    if (_attackChange) {
        if (auto* transform = _attackChange->GetComponent<engine::Transform>()) {
            transform->SetLocalScale(engine::Vector3::Zero());
        }
    }
    util::Show(_questionMark, false);
}

void PlayerInfo::ClearModelMonster() {
    if (_modelPivot && _modelPivot->ChildCount() > 0) {
        // SetInfo may have hung these four anchors on the model. They are moved back under the
        // view before the model is destroyed, or they would go with it and the reused view would
        // lack them. The bottom anchor is not among them because SetInfo leaves it in place.
        engine::SceneObject* model = _modelPivot->Child(0);
        // The set-up hangs the intention and effect anchors on the model; a reused view keeps them.
        for (engine::SceneObject* anchor : {_goIntention, _goEffectDamage, _goEffectPivot, _goEffectTopPivot}) {
            if (anchor && anchor != model && anchor->IsChildOf(model)) {
                anchor->SetParent(Owner());
            }
        }
        engine::Object::Destroy(model);
    }
    // These refer to the model just removed or to components tied to it, so they are cleared
    // together; other methods treat null as no model.
    _CharacterModel = nullptr;
    _skeletalAnimation = nullptr;
    _playerAnimator = nullptr;
    _animation = nullptr;
}

// Empties the same anchors as SetInfo, and _buffIconList with them, so no destroyed icon stays
// listed.
void PlayerInfo::ClearBuffEffect() {
    for (engine::SceneObject* anchor :
         {_goEffectPivot, _goEffectTopPivot, _goEffectBottomPivot, _goLargeBuffPivot, _goBuffPivot}) {
        DestroyChildren(anchor);
    }
    _buffIconList.clear();
    util::Show(_MonsterTargetCheck, false);
    util::Show(_MonsterTargetKillCheck, false);
}

void PlayerInfo::ChangeWeapon() {
    engine::SceneObject* model = _CharacterModel.Get();
    if (auto* weapon = model ? model->GetComponentInChildren<CharacterWeaponChange>(true) : nullptr) {
        // Both bounds have one digit, so the name keeps three digits: 4 gives "w_004".
        weapon->Setup("w_00" + std::to_string(engine::Random::Range(1, 9)));
    }
}

void PlayerInfo::SetMonsterObj(engine::SceneObject* obj) {
    if (!obj || !_charPortrait) {
        return;
    }
    obj->SetParent(_charPortrait->Owner());
    if (auto* transform = obj->GetComponent<engine::Transform>()) {
        // Scale and position are reset after the change of parent, so the model sits at the
        // portrait's origin whatever its former place was.
        transform->SetLocalScale(engine::Vector3::One());
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
}

engine::Routine PlayerInfo::CoSetTimeScale(float sec) {
    // A view released mid-wait stops this routine; the battle must not stay slowed after it.
    struct RestoreScale {
        // Runs both when the wait ends and when the routine is dropped halfway. The engine is
        // tested first because the routine may be torn down after the engine itself.
        ~RestoreScale() {
            if (engine::Engine::CurrentOrNull()) {
                engine::Time::SetTimeScale(1);
            }
        }
    } restore;
    engine::Time::SetTimeScale(0.5f);
    co_await engine::WaitSeconds(sec);
}

// A registered callback takes the click alone and no popup opens. Otherwise the monster and player
// popups exclude each other: opening one closes the other, and one that is already open is filled
// again instead of being pushed twice.
void PlayerInfo::OnClickPlayerInfo() {
    if (_cbSelectCharacter) {
        _cbSelectCharacter(_index);
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (IsMonster()) {
        if (auto* mine = ui->FindPopup<Battle_PlayerBuff_Popup>()) {
            mine->Close();
        }
        auto* popup = ui->FindPopup<Battle_Buff_Popup>();
        if (!popup) {
            popup = ui->PushPopup<Battle_Buff_Popup>();
        }
        if (popup) {
            popup->SetUp(_intentionArr, this);
        }
        return;
    }
    if (auto* monster = ui->FindPopup<Battle_Buff_Popup>()) {
        monster->Close();
    }
    auto* popup = ui->FindPopup<Battle_PlayerBuff_Popup>();
    if (!popup) {
        popup = ui->PushPopup<Battle_PlayerBuff_Popup>();
    }
    if (popup) {
        popup->SetUp(_BuffMap);
    }
}

// Reacts only on a monster and only while a card is selected. When no enemy is being chosen, the
// target, the preview and the marks are cleared instead.
void PlayerInfo::OnPointerEnter() {
    Battle2* battle = Battle();
    if (!battle || !IsMonster()) {
        return;
    }
    SkillCardScrollView* hand = battle->Hand();
    if (!hand || !hand->SelectCard) {
        return;
    }
    if (battle->SelectingEnemy()) {
        battle->SetSelectedTarget(this);
        // Stays 0 for a card that is not an attack or that hits all targets, because the preview
        // is skipped then; the kill mark is therefore judged with 0 damage.
        int value = 0;
        SkillCardInfo* card = hand->SelectCard.Get();
        if (battle->Player() && card->_Skillcard.skillType == Qorvel::SkillType::Attack && card->Drag() &&
            !card->Drag()->AllTarget()) {
            const std::string text = battle->Player()->ShowDamageToolTip(value, this);
            if (battle->Player()->_attackChange) {
                if (auto* transform = battle->Player()->_attackChange->GetComponent<engine::Transform>()) {
                    transform->SetLocalScale(engine::Vector3::One());
                }
            }
            battle->Player()->ExpressAttackValueInAllTarget(text);
        }
        OnTargetObj(true, value,
                    battle->Player() && battle->Player()->_questionMark &&
                        battle->Player()->_questionMark->ActiveSelf());
    } else {
        battle->SetSelectedTarget(nullptr);
        if (battle->Player()) {
            battle->Player()->InitAttackValue();
        }
        OnTargetObj(false, 0, false);
    }
}

// Clears without asking for a selected card, so the marks also go when the card was played or put
// back while the pointer was over the view.
void PlayerInfo::OnPointerExit() {
    OnTargetObj(false, 0, false);
    if (Battle2* battle = Battle()) {
        if (battle->Player()) {
            battle->Player()->InitAttackValue();
        }
        battle->SetSelectedTarget(nullptr);
    }
}

// Text that is not a whole number counts as a base of 0. This view and the player are both passed
// on, so the preview can take their state into account.
int PlayerInfo::CalcDamage(std::string_view originDamage) const {
    Battle2* battle = Battle();
    return DamagePreview::GetEnemyDamage(WholeNumber(originDamage).value_or(0), this,
                                         battle ? battle->Player() : nullptr);
}

// Adds up all entries of the type: values "5" and "3" give 8. Entries without a row are skipped,
// and a value that is not a whole number adds 0.
int PlayerInfo::GetInstanceBuffValue(int instanceBuffType) const {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    if (!table) {
        return 0;
    }
    int sum = 0;
    for (const Qorvel::UserInstanceBuffInfo& snack : _userInstanceBuffList) {
        const Qorvel::InstanceBuffData* row = table->GetInstanceBuff(snack.InstanceBuffId.value_or(""));
        if (row && row->InstanceBuffType == instanceBuffType) {
            sum += WholeNumber(row->Value).value_or(0);
        }
    }
    return sum;
}

const Qorvel::UserInstanceBuffInfo* PlayerInfo::GetInstanceBuff(int instanceBuffType) const {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    if (!table) {
        return nullptr;
    }
    for (const Qorvel::UserInstanceBuffInfo& snack : _userInstanceBuffList) {
        const Qorvel::InstanceBuffData* row = table->GetInstanceBuff(snack.InstanceBuffId.value_or(""));
        if (row && row->InstanceBuffType == instanceBuffType) {
            // Points into _userInstanceBuffList, so it is valid only until SetInfo replaces that
            // list. The first match is returned, whereas GetInstanceBuffValue sums them all.
            return &snack;
        }
    }
    return nullptr;
}
