#pragma once
// The on-screen view of one combatant (templates "Battle_PlayerInfo" and "Battle_MonsterInfo") with the client's
// mirror of its battle state: hit points and shield, buffs and snacks, the announced intentions of a monster,
// target and kill marks while a card is aimed, and the model's appear, attack, hurt and death animations.
// Index 0 is the player; monsters have 1 and up and stand in slot _pivot (1 to 3). Filled by SetInfo each time
// the controller places a combatant. Main thread only.

#include "app/UIResourceKey.h"
#include "app/UIViewController.h"
#include "data/rows/BuffData.h"
#include "data/rows/MonsterData.h"
#include "data/terms/SkillTerms.h"
#include "state/records/IngamePlayer.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/record/OrderedMap.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Animator;
class Image;
class SceneObject;
class SkeletalModel;
class Slider;
class Text;
} // namespace engine

namespace Qorvel::LocalResponse {
struct ChangeHP;
struct SetUnitHP;
struct UseSkillCard;
} // namespace Qorvel::LocalResponse

class PlayerInfo : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_PlayerInfo"};
    static constexpr engine::Color NoShieldColor{1, 0, 0.0627f, 1};
    static constexpr engine::Color ShieldColor{0, 0.3843f, 1, 1};
    static constexpr float LowHealthShare = 0.2f;
    // Size classes of monster models, by the text their Sprite holds.
    static constexpr std::array<std::string_view, 3> MonsterPivot{"Lv01", "Lv02", "Lv03"};

    using BuffMap = engine::OrderedMap<Qorvel::BuffId, Qorvel::BuffInfo>;

    PlayerInfo() = default;
    PlayerInfo(const PlayerInfo& other) : UIViewController(other) {}
    template <class V> static void DescribeBindings(engine::ViewBindings<V>& b);

    // ---- mirrored state
    int _index = 0;
    int _pivot = 0;
    int _CurHP = 0;
    int _MaxHP = 0;
    int _AtkValue = 0;
    int _defenceValue = 0;
    int _LuckValue = 0;
    int _totalDamageinBattle = 0;
    std::vector<std::optional<Qorvel::UserEquipment>> _equipmentList =
        std::vector<std::optional<Qorvel::UserEquipment>>(Qorvel::IngamePlayer::EquipmentSlotCount);
    std::vector<Qorvel::UserInstanceBuffInfo> _userInstanceBuffList;
    BuffMap _BuffMap;
    std::string _monsterId;
    const Qorvel::MonsterData* _monster = nullptr;
    std::vector<Qorvel::SkillEffect> _effectList;
    std::array<const Qorvel::IntentionData*, 2> _intentionArr{};
    bool _isDead = false;
    int _overlapDamage = 0;
    bool _isOnTarget = false;
    bool _isChangeBuff = false;
    // The icons of the buff row, in the server's order.
    std::vector<engine::Ref<class IcoBuff>> _buffIconList;
    // Bar fill without shield (0) and with shield (1).
    std::array<engine::Color, 2> _sliderColors{NoShieldColor, ShieldColor};
    std::function<void(int)> _cbSelectCharacter;

    // ---- the model, set by the controller once loaded
    engine::Ref<engine::SceneObject> _CharacterModel;
    engine::SkeletalModel* _skeletalAnimation = nullptr;
    engine::Animator* _playerAnimator = nullptr;
    engine::Animation* _animation = nullptr;

    bool IsMonster() const { return _index != 0; }
    // 0, 1 or 2: the first size class whose text the monster row's Sprite holds; -1 without one.
    int SizeClass() const;
    static int SizeClassOf(std::string_view sprite);

    // ---- operations
    void SetInfo(const Qorvel::IngamePlayer& ingamePlayer);
    engine::Routine PlayApearAni();
    void OriginHpSet(int current, int max);
    engine::Routine SetHp(Qorvel::LocalResponse::ChangeHP response);
    engine::Routine SetUnitHP(Qorvel::LocalResponse::SetUnitHP response);
    // The buff row update to the new map: shield and bar colour, new, changed and removed icons with their labels
    // and waits, the buff's effect and the follow-up hurt or buff animation; then the intentions are redrawn.
    engine::Routine RefreshBuffUI(BuffMap buffMap);
    // A pooled "Battle_Effect" at the anchor the effect name ends with ("_b", "_c", "_t"), started with it.
    void PlayBuffEffect(std::string_view fxResource);
    void SetBehaviour(const std::optional<std::vector<Qorvel::SkillEffect>>& effectList, std::string_view intention);
    engine::Routine SetSpecialBehaviour(std::optional<std::vector<Qorvel::SkillEffect>> effectList,
                                        std::string intention);
    void RefreshBehaviour(bool isSpecial);
    void SetOffBehaviour();
    engine::Routine CoHideIntentionAni();
    engine::Routine MonsterAttackAnimation();
    engine::Routine ShowCardFx(std::string fxName, float delay);
    // The card-use lettering named by the reply's typography under _goTypography, for the length of its clip.
    engine::Routine Co_ShowImageText(Qorvel::LocalResponse::UseSkillCard response);
    engine::Routine RunAway();
    void SetOnclickChar(std::function<void(int)> callback);
    void OnTargetObj(bool isOn, int damageValue, bool isQuestion);
    void ExpressAttackValueInAllTarget(std::string_view text);
    void InitAttackValue();
    void ClearModelMonster();
    void ClearBuffEffect();
    bool MonsterDeathCheck(int damage) const;
    void OnClickPlayerInfo();
    // Bound by templates and animation events ("ChangeWeapon"; "CoSetTimeScale" with whole seconds).
    // The model's weapon image (its CharacterWeaponChange) shows "w_00" followed by a number drawn from 1 to 8.
    void ChangeWeapon();
    // Hangs obj under the portrait image's object at scale 1 and local position 0.
    void SetMonsterObj(engine::SceneObject* obj);
    // The engine's time scale is 0.5 for sec seconds of game time, then 1 (also when the routine is stopped early).
    engine::Routine CoSetTimeScale(float sec);
    virtual void OnPointerEnter();
    virtual void OnPointerExit();

    // ---- damage previews
    // The monster preview of the number in the text, this view attacking the player's view.
    int CalcDamage(std::string_view originDamage) const;
    // Sum of the whole-number Values of the snacks whose row has that type; 0 when none.
    int GetInstanceBuffValue(int instanceBuffType) const;
    // The first snack whose row has that type, or none.
    const Qorvel::UserInstanceBuffInfo* GetInstanceBuff(int instanceBuffType) const;
    // The text of the player's damage bubble for the card the hand holds against the target (none: a card that
    // hits every enemy), and in totalValue the number the kill check uses.
    std::string ShowDamageToolTip(int& totalValue, const PlayerInfo* target) const;
    // The total of a bubble text: the number, or the product of the two sides of an "x" (colour tags removed).
    static int ToolTipTotal(std::string_view text);

    // ---- the strength suffix and intention text (exposed for the tests of their numbers)
    static std::string_view StrengthSuffix(int total, int playerMaxHp);
    // The damage d and count n of the first effect the intention reads.
    std::pair<int, int> IntentionDamage() const;

    // ---- view parts
    engine::Slider* _slider = nullptr;
    engine::Slider* _sliderAfter = nullptr;
    engine::Image* _sliderFill = nullptr;
    engine::Text* _hpText = nullptr;
    engine::SceneObject* _gauge = nullptr;
    engine::SceneObject* defenseObject = nullptr;
    engine::Text* defenseObjectText = nullptr;
    engine::SceneObject* _goBuffPivot = nullptr;
    engine::SceneObject* _goLargeBuffPivot = nullptr;
    engine::SceneObject* _goIntention = nullptr;
    engine::Image* _intentionImage = nullptr;
    engine::Image* _intentionBackImage = nullptr;
    engine::Text* _intentionText = nullptr;
    engine::Image* _intentionBubble = nullptr;
    engine::Image* _intentionImage_Speical = nullptr;
    engine::Image* _intentionBackImage_Speical = nullptr;
    engine::Text* _intentionText_Speical = nullptr;
    engine::Image* _intentionBubble_Special = nullptr;
    engine::Image* _intentionBubble_SpecialRed = nullptr;
    engine::Animation* _intentionAnimation = nullptr;
    engine::SceneObject* _damagePivot = nullptr;
    engine::SceneObject* _overlapDamagePivot = nullptr;
    engine::SceneObject* _goEffectPivot = nullptr;
    engine::SceneObject* _goEffectTopPivot = nullptr;
    engine::SceneObject* _goEffectBottomPivot = nullptr;
    engine::SceneObject* _goEffectDamage = nullptr;
    engine::SceneObject* _goTypography = nullptr;
    engine::Animation* _cardUseEffectAni = nullptr;
    engine::SceneObject* _goAttackTarget = nullptr;
    engine::SceneObject* _AttackTargetIcon = nullptr;
    engine::SceneObject* _AttackTargetCheck = nullptr;
    engine::SceneObject* _MonsterTargetCheck = nullptr;
    engine::SceneObject* _MonsterTargetKillCheck = nullptr;
    engine::SceneObject* _questionMark = nullptr;
    engine::SceneObject* _attackChange = nullptr;
    engine::Text* _attackChangeValue = nullptr;
    engine::SceneObject* _modelPivot = nullptr;
    engine::Image* _charPortrait = nullptr;
    std::vector<engine::SceneObject*> _monsterEffectPivots;
    std::vector<engine::SceneObject*> _monsterAppearPivots;
    std::vector<engine::SceneObject*> _monsterShadows;
    engine::SceneObject* _damageEffectObj = nullptr;
    std::string IntentionAtlas = "Assets/Bundles/Atlas/Intention.spriteatlas";

protected:
    void Awake() override;

private:
    engine::Routine CoRestartIntentionAnimation();
    engine::Routine CoResetOverlap(float seconds);
    engine::Routine CoBarRun(engine::Slider* bar, float delay);
    engine::Routine CoHurt(bool isEnemy, int damage, int triggerIndex, bool isLast);
    engine::Routine CoDeath(float numberLength);
    engine::Routine CoToggleDamageEffect();
    engine::Routine CoDelayedUnitHp(Qorvel::IngamePlayer unit, int changeHp);
    engine::SceneObject* NumberAnchor(engine::SceneObject* pivot) const;
    enum class NumberStyle { Hit, Shield, Total, TotalEnd };
    class DamageText* ShowNumber(engine::SceneObject* anchor, int value, int style);
    void PlayNumber(class DamageText* number, bool isLast);
    engine::SceneObject* ShowEffect(std::string_view group, engine::SceneObject* anchor, float seconds);
    void SetHpText(int current, int max);
    void ShowLowHealth(int current, int max) const;
    float FrontShare() const;
};

// Battle_MonsterInfo: the same view class with the monster's template.
class MonsterInfo : public PlayerInfo {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_MonsterInfo"};
    MonsterInfo() = default;
    MonsterInfo(const MonsterInfo& other) : PlayerInfo(other) {}
};

template <class V> void PlayerInfo::DescribeBindings(engine::ViewBindings<V>& b) {
    b.Bind(&PlayerInfo::_slider, "gauge/Bar");
    b.Bind(&PlayerInfo::_sliderAfter, "gauge/BarAfter");
    b.Bind(&PlayerInfo::_sliderFill, "gauge/Bar/Fill");
    b.Bind(&PlayerInfo::_hpText, "gauge/Text");
    b.Bind(&PlayerInfo::_gauge, "gauge");
    b.Bind(&PlayerInfo::defenseObject, "Defense");
    b.Bind(&PlayerInfo::defenseObjectText, "Defense/Text");
    b.Bind(&PlayerInfo::_goBuffPivot, "BuffPivot");
    b.Bind(&PlayerInfo::_goLargeBuffPivot, "LargeBuffPivot");
    b.Bind(&PlayerInfo::_goIntention, "Intention");
    b.Bind(&PlayerInfo::_intentionAnimation, "Intention");
    b.Bind(&PlayerInfo::_intentionImage, "Intention/Image");
    b.Bind(&PlayerInfo::_intentionBackImage, "Intention/BackImage");
    b.Bind(&PlayerInfo::_intentionText, "Intention/Text");
    b.Bind(&PlayerInfo::_intentionBubble, "Intention/Bubble");
    b.Bind(&PlayerInfo::_intentionImage_Speical, "Intention/ImageSpecial");
    b.Bind(&PlayerInfo::_intentionBackImage_Speical, "Intention/BackImageSpecial");
    b.Bind(&PlayerInfo::_intentionText_Speical, "Intention/TextSpecial");
    b.Bind(&PlayerInfo::_intentionBubble_Special, "Intention/BubbleSpecial");
    b.Bind(&PlayerInfo::_intentionBubble_SpecialRed, "Intention/BubbleSpecialRed");
    b.Bind(&PlayerInfo::_damagePivot, "DamagePivot");
    b.Bind(&PlayerInfo::_overlapDamagePivot, "OverlapDamagePivot");
    b.Bind(&PlayerInfo::_goEffectPivot, "EffectPivot");
    b.Bind(&PlayerInfo::_goEffectTopPivot, "EffectTopPivot");
    b.Bind(&PlayerInfo::_goEffectBottomPivot, "EffectBottomPivot");
    b.Bind(&PlayerInfo::_goEffectDamage, "EffectDamage");
    b.Bind(&PlayerInfo::_goTypography, "Typography");
    b.Bind(&PlayerInfo::_cardUseEffectAni, "CardUseEffect");
    b.Bind(&PlayerInfo::_goAttackTarget, "AttackTarget");
    b.Bind(&PlayerInfo::_AttackTargetIcon, "AttackTarget/Icon");
    b.Bind(&PlayerInfo::_AttackTargetCheck, "AttackTarget/Check");
    b.Bind(&PlayerInfo::_MonsterTargetCheck, "AttackTarget/MonsterCheck");
    b.Bind(&PlayerInfo::_MonsterTargetKillCheck, "AttackTarget/MonsterKillCheck");
    b.Bind(&PlayerInfo::_questionMark, "QuestionMark");
    b.Bind(&PlayerInfo::_attackChange, "AttackChange");
    b.Bind(&PlayerInfo::_attackChangeValue, "AttackChange/Value");
    b.Bind(&PlayerInfo::_modelPivot, "ModelPivot");
    b.Bind(&PlayerInfo::_charPortrait, "Portrait");
    b.Bind(&PlayerInfo::_monsterEffectPivots, {"SizePivots/Effect0", "SizePivots/Effect1", "SizePivots/Effect2"});
    b.Bind(&PlayerInfo::_monsterAppearPivots, {"SizePivots/Appear0", "SizePivots/Appear1", "SizePivots/Appear2"});
    b.Bind(&PlayerInfo::_monsterShadows, {"SizePivots/Shadow0", "SizePivots/Shadow1", "SizePivots/Shadow2"});
}
