// The combatant view: hit-point changes with their numbers and deaths, the intentions and their strength, the
// marks of an aimed card and the taps.

#include "BattleTestWorld.h"

#include "game/battle/views/DamagePreview.h"
#include "game/battle/views/DamageText.h"
#include "game/battle/views/SmallBattleViews.h"
#include "game/cards/SkillCardInfo.h"
#include "net/messages/BattleMessages.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/HandlerRegistry.h"
#include "engine/ui/widgets/Slider.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using battletest::BattleWorld;
using battletest::json;
using battletest::Unit;
using Qorvel::LocalResponse::ChangeHP;

// Feeds hand-made hit-point messages, effect lists and buffs to the combatant views of a running
// battle and checks the numbers, bars, marks and intentions they show. Hits go through SetHp as a
// routine: what it does before its first wait can be checked at once, while deaths, trailing bars
// and timed resets need frames to pass. Intentions go through SetBehaviour, which reads the
// player's hit points and buffs, so tests prepare those first. The later tests call operations by
// handler name or from an animation event, and cover the time scale and the shared random
// generator that these touch.
ChangeHP Hit(int damage, int shield, int cur, int max, bool isLast = true) {
    ChangeHP hit;
    hit.damage = damage;
    hit.defenceDamage = shield;
    hit.curHP = cur;
    hit.maxHP = max;
    hit.isLast = isLast;
    hit.triggerPlayerIndex = 0;
    return hit;
}

// The numbers come in hierarchy order, which lets a test take the last one as the newest when
// older numbers are still under the pivot.
std::vector<DamageText*> Numbers(engine::SceneObject* pivot) {
    std::vector<DamageText*> numbers;
    for (DamageText* number : pivot->GetComponentsInChildren<DamageText>(false)) {
        numbers.push_back(number);
    }
    return numbers;
}

class PlayerInfoTest : public BattleWorld {
protected:
    // Tests start from a settled battle in which index 1 is the monster under test. Both pointers
    // belong to this battle, so a test that replaces the battle has to look its views up again.
    void SetUp() override {
        BattleWorld::SetUp();
        StartDirect(BattleData());
        ASSERT_TRUE(RunUntilLoop());
        Run(40); // appear animations
        slime = battle->FindPlayerInfo(1);
        player = battle->Player();
        ASSERT_NE(slime, nullptr);
    }

    PlayerInfo* slime = nullptr;
    PlayerInfo* player = nullptr;
};

TEST_F(PlayerInfoTest, AHitFullyAbsorbedByTheShieldShowsOnlyTheShieldNumber) {
    // In these messages a loss is a negative damage and a heal a positive one, while the part
    // taken by the shield is a positive number of its own. Here damage is 0 and the shield takes
    // 5, so hit points stay at 13 and nothing is added to the running total.
    slime->StartRoutine(slime->SetHp(Hit(0, 5, 13, 13)));
    std::vector<DamageText*> shown = Numbers(slime->_damagePivot);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->AniName(), DamageText::DefenceClip);
    EXPECT_EQ(shown[0]->Label()->GetText(), "5");
    EXPECT_EQ(slime->_goEffectPivot->Find("shield_hit_C") != nullptr, true);
    EXPECT_EQ(slime->_overlapDamage, 0);
    EXPECT_TRUE(Numbers(slime->_overlapDamagePivot).empty());
}

TEST_F(PlayerInfoTest, TwoQuickHitsShowTheirOwnNumbersAndAYellowTotal) {
    // The first hit is marked as not the last. The second comes 5 frames later, while the total is
    // still open: 3 + 4 gives 7, and its last flag selects the closing clip of the total.
    slime->StartRoutine(slime->SetHp(Hit(-3, 0, 10, 13, false)));
    Run(5);
    slime->StartRoutine(slime->SetHp(Hit(-4, 0, 6, 13, true)));
    std::vector<DamageText*> totals = Numbers(slime->_overlapDamagePivot);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0]->Label()->GetText(), "7");
    EXPECT_EQ(totals[0]->AniName(), DamageText::TotalEndClip);
    EXPECT_EQ(totals[0]->Label()->GetColor(), DamageText::Yellow);
    EXPECT_EQ(Numbers(slime->_damagePivot).size(), 2u);
    Run(40); // one number's length after the last hit
    EXPECT_EQ(slime->_overlapDamage, 0);
    // The count is taken just before the next hit, so the check holds whether or not the old total
    // has already left the pivot. A single hit adds to _overlapDamage but brings up no total of
    // its own.
    const std::size_t totalsShown = Numbers(slime->_overlapDamagePivot).size();
    slime->StartRoutine(slime->SetHp(Hit(-1, 0, 5, 13)));
    EXPECT_EQ(Numbers(slime->_overlapDamagePivot).size(), totalsShown) << "a later hit starts a new total";
    EXPECT_EQ(slime->_overlapDamage, 1);
}

TEST_F(PlayerInfoTest, AHealShowsAGreenNumberAndLeavesTheTrailingBarAndTheTotal) {
    player->StartRoutine(player->SetHp(Hit(-20, 0, 50, 80)));
    // The trailing bar must have come to rest after the loss, or its own movement would be
    // mistaken for an effect of the heal.
    Run(120);
    const float trailing = player->_sliderAfter->Value();
    player->StartRoutine(player->SetHp(Hit(10, 0, 60, 80)));
    std::vector<DamageText*> shown = Numbers(player->_damagePivot);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()->AniName(), DamageText::HealClip);
    EXPECT_EQ(shown.back()->Label()->GetColor(), DamageText::Green);
    Run(30);
    EXPECT_FLOAT_EQ(player->_sliderAfter->Value(), trailing);
    // 60 / 80 is 0.75: the front bar follows the heal while the trailing bar keeps the value it
    // had before.
    EXPECT_FLOAT_EQ(player->_slider->Value(), 0.75f);
    EXPECT_EQ(player->_hpText->GetText(), "60/80");
    EXPECT_EQ(hud->TextHp()->GetText(), "60/80");
}

TEST_F(PlayerInfoTest, TheTrailingBarRunsDownToTheFrontBar) {
    slime->StartRoutine(slime->SetHp(Hit(-6, 0, 7, 13)));
    // The front bar jumps to 7 / 13, about 0.538, within the call itself, while the trailing bar
    // still stands at full.
    EXPECT_NEAR(slime->_slider->Value(), 7.0f / 13.0f, 1e-6);
    EXPECT_FLOAT_EQ(slime->_sliderAfter->Value(), 1.0f);
    Run(120);
    // The trailing bar moves in steps and may end slightly below the front bar, so a band of 0.05
    // under 7 / 13 is accepted instead of an exact value.
    EXPECT_LE(slime->_sliderAfter->Value(), 7.0f / 13.0f);
    EXPECT_GT(slime->_sliderAfter->Value(), 7.0f / 13.0f - 0.05f);
}

TEST_F(PlayerInfoTest, MinusThreeHitPointsArriveAsZeroAndTheMonsterDiesAndLeavesTheBattle) {
    // The server may send hit points below zero. The view clamps -3 to 0 before it writes the text
    // and marks the death, both within this call; leaving the enemy list takes further frames.
    slime->StartRoutine(slime->SetHp(Hit(-16, 0, -3, 13)));
    EXPECT_TRUE(slime->_isDead);
    EXPECT_EQ(slime->_CurHP, 0);
    EXPECT_EQ(slime->_hpText->GetText(), "0/13");
    ASSERT_TRUE(testsupport::RunUntil([&] { return battle->Enemies().size() == 1; }, 200, scenetest::kStep));
    EXPECT_EQ(battle->Enemies()[0]->_index, 2);
    // Death hides the model under the pivot, whereas running away hides the pivot itself.
    EXPECT_FALSE(slime->_modelPivot->Child(0)->ActiveSelf()) << "the model is hidden";
    EXPECT_FALSE(slime->_goIntention->ActiveSelf());
}

TEST_F(PlayerInfoTest, TheLastMonstersDeathAlsoDarkensTheBackground) {
    // The other monster is taken out first, which makes this one the last.
    battle->MonsterDead(2);
    slime->StartRoutine(slime->SetHp(Hit(-13, 0, 0, 13)));
    // The clip is waited for before the list is checked, because a clip that has finished no
    // longer counts as playing.
    ASSERT_TRUE(
        testsupport::RunUntil([&] { return page->_bgClips->IsPlaying("Battle_Root_bg_black_cutin_attack_out"); },
                              200, scenetest::kStep));
    ASSERT_TRUE(testsupport::RunUntil([&] { return battle->Enemies().empty(); }, 200, scenetest::kStep));
}

TEST_F(PlayerInfoTest, ABossDeathHandsOverToTheController) {
    // SetUp has already started an ordinary battle, so its controller and pages are removed and
    // given two frames to go before the boss battle starts. From here on slime and player refer to
    // the first battle and are not used.
    engine::Object::DestroyImmediate(battle->Owner());
    UIManager::Instance()->Clear();
    Run(2);
    StartDirect(BattleData("보스전투", {Unit(1, 2, "slime_king", 60, 60)}));
    ASSERT_TRUE(RunUntilLoop());
    PlayerInfo* boss = battle->FindPlayerInfo(1);
    ASSERT_NE(boss, nullptr);
    boss->StartRoutine(boss->SetHp(Hit(-60, 0, 0, 60)));
    Run(60);
    EXPECT_EQ(battle->BossIndex(), 1);
    // An ordinary monster would leave the list by itself. The boss stays in it, and the controller
    // is told its index instead.
    EXPECT_EQ(battle->Enemies().size(), 1u) << "the controller plays the boss's end";
}

TEST_F(PlayerInfoTest, ThePlayerAtLowHealthShowsTheDangerBox) {
    EXPECT_FALSE(page->_dangerBox->ActiveSelf());
    // The limit includes 0.2: 16 / 80 shows the box, and one point more, 17 / 80 = 0.2125, hides
    // it again.
    player->StartRoutine(player->SetHp(Hit(-54, 0, 16, 80)));
    EXPECT_TRUE(page->_dangerBox->ActiveSelf()) << "16 / 80 is 0.2";
    player->StartRoutine(player->SetHp(Hit(1, 0, 17, 80)));
    EXPECT_FALSE(page->_dangerBox->ActiveSelf());
}

// Name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SuffixCase {
    std::string Name;
    int Total;
    int MaxHp;
    std::string Suffix;
};

// StrengthSuffix is static and works on two plain numbers, so this fixture starts no battle.
class SuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(SuffixTest, StrengthIsJudgedInSinglePrecision) {
    EXPECT_EQ(PlayerInfo::StrengthSuffix(GetParam().Total, GetParam().MaxHp), GetParam().Suffix);
}

// The values stand on both sides of each limit. 30 / 100 in float equals 0.3f, but widened to
// double it lies slightly above 0.3, so comparing in mixed precision would turn Thirty into the
// middle strength. With no player, 0 / 0 is not a number in float and compares false with every
// limit; the strongest suffix is expected.
INSTANTIATE_TEST_SUITE_P(Totals, SuffixTest,
                         ::testing::Values(SuffixCase{"Thirty", 30, 100, "-약"},
                                           SuffixCase{"ThirtyOne", 31, 100, "-중"},
                                           SuffixCase{"FortyNine", 49, 100, "-중"}, SuffixCase{"Fifty", 50, 100, "-강"},
                                           SuffixCase{"NoPlayer", 0, 0, "-강"}),
                         [](const ::testing::TestParamInfo<SuffixCase>& info) { return info.param.Name; });

TEST_F(PlayerInfoTest, AnAttackIntentionShowsThePredictedDamageAndItsStrength) {
    // A maximum of 100 makes the damage read as a percentage. It must be set before SetBehaviour,
    // which works out the strength from it.
    player->_MaxHP = 100;
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttack, {"30"}}}, "공격");
    EXPECT_TRUE(slime->_goIntention->ActiveSelf());
    EXPECT_EQ(slime->_intentionText->GetText(), "30");
    EXPECT_EQ(slime->_intentionImage->GetSprite().Name, "intent_attack");
    EXPECT_EQ(slime->_intentionBubble->GetSprite().Name, "Speech_Bubble_H164");
    // The back image belongs to a second intention, and this text names one.
    EXPECT_FALSE(slime->_intentionBackImage->Owner()->ActiveSelf());
}

TEST_F(PlayerInfoTest, ACountedAttackShowsDamageTimesCountAndJudgesTheTotal) {
    player->_MaxHP = 100;
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttackCount, {"7", "3"}}},
                        "연속공격");
    // The text keeps damage and count apart, but the sprite is chosen from their product: 7 * 3 =
    // 21 of 100 is weak, and 40 * 1 = 40 of 100 is middle.
    EXPECT_EQ(slime->_intentionText->GetText(), "7x3");
    EXPECT_EQ(slime->_intentionImage->GetSprite().Name, "연속공격-약") << "judged on 21";
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttackCount, {"40", "1"}}},
                        "연속공격");
    EXPECT_EQ(slime->_intentionText->GetText(), "40x1");
    EXPECT_EQ(slime->_intentionImage->GetSprite().Name, "연속공격-중") << "a count of 1 is judged on 40";
}

TEST_F(PlayerInfoTest, AnIntentionTextWithMoreThanTwoPartsKeepsTheFirstTwo) {
    // The text is split at the ampersand and its parts fill the intention slots in order. The
    // third part is dropped, and the second one switches the back image on.
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttack, {"4"}}},
                        "공격 & 디버프 & 버프");
    ASSERT_NE(slime->_intentionArr[0], nullptr);
    ASSERT_NE(slime->_intentionArr[1], nullptr);
    EXPECT_EQ(slime->_intentionArr[1]->Id, "디버프");
    EXPECT_TRUE(slime->_intentionBackImage->Owner()->ActiveSelf());
}

TEST_F(PlayerInfoTest, AnEmptyIntentionTextKeepsThePreviousIntentions) {
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttack, {"4"}}}, "공격");
    // The empty text leaves the slots alone, but the new effect list is still taken, so the number
    // changes from 4 to 9.
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttack, {"9"}}}, "");
    ASSERT_NE(slime->_intentionArr[0], nullptr);
    EXPECT_EQ(slime->_intentionText->GetText(), "9");
}

TEST_F(PlayerInfoTest, SpecialStrikeWithoutItsBuffPredictsNothingAndWithItTurnsTimesValue) {
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::SpecialStrikeAttack, {}}}, "공격");
    // The pair is the damage and the hit count; an attack without a count answers 0 as its second
    // value.
    EXPECT_EQ(slime->IntentionDamage(), (std::pair<int, int>{0, 0}));
    Qorvel::BuffInfo strike;
    strike.BuffId = Qorvel::BuffId::SpecialStrike;
    strike.TurnCount = 3;
    strike.AdditionalValue = "4";
    // The buff goes in after SetBehaviour, so IntentionDamage must read the map at the time of the
    // call: 3 turns * 4 = 12.
    slime->_BuffMap.insert_or_assign(Qorvel::BuffId::SpecialStrike, strike);
    EXPECT_EQ(slime->IntentionDamage(), (std::pair<int, int>{12, 0}));
}

TEST_F(PlayerInfoTest, AsceticismOnThePlayerReplacesThePredictedDamage) {
    Qorvel::BuffInfo ascetic;
    ascetic.BuffId = Qorvel::BuffId::Asceticism;
    ascetic.TurnCount = 2;
    // The buff has to be on the player before SetBehaviour writes the text. The 12 of the attack
    // is then replaced by 2, the buff's turn count.
    player->_BuffMap.insert_or_assign(Qorvel::BuffId::Asceticism, ascetic);
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttack, {"12"}}}, "공격");
    EXPECT_EQ(slime->_intentionText->GetText(), "2");
}

TEST_F(PlayerInfoTest, AMissingEffectListIsIgnored) {
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttack, {"4"}}}, "공격");
    // Without an effect list the call changes nothing, not even the intention named by its text;
    // an empty text, by contrast, still lets new effects through.
    slime->SetBehaviour(std::nullopt, "방어");
    EXPECT_EQ(slime->_intentionArr[0]->Id, "공격");
}

TEST_F(PlayerInfoTest, TheKillMarkShowsWhenTheHeldCardsDamageReachesHitPointsAndShield) {
    battle->Hand()->SelectCard = nullptr;
    // Even 100 damage is no kill without a held card, so the checks below need one from the pool.
    EXPECT_FALSE(slime->MonsterDeathCheck(100)) << "no card held";
    engine::Ref<engine::SceneObject> card = GlobalPoolManager::Get()->Acquire("Common_SkillCard", page->Owner());
    battle->Hand()->SelectCard = card->GetComponent<SkillCardInfo>();
    Qorvel::BuffInfo guard;
    guard.BuffId = Qorvel::BuffId::Defence;
    guard.TurnCount = 4;
    slime->_BuffMap.insert_or_assign(Qorvel::BuffId::Defence, guard);
    // 13 hit points and 4 shield make 17: 16 damage falls one short and 17 is exactly enough.
    EXPECT_FALSE(slime->MonsterDeathCheck(16));
    EXPECT_TRUE(slime->MonsterDeathCheck(17));
    // The arguments are whether the monster is aimed at, the card's damage, and whether that
    // damage is shown as a question mark. The kill mark and the plain mark exclude each other: the
    // same 17 shows the kill when the damage is known and the plain mark when it is not.
    slime->OnTargetObj(true, 17, false);
    EXPECT_TRUE(slime->_MonsterTargetKillCheck->ActiveSelf());
    EXPECT_FALSE(slime->_MonsterTargetCheck->ActiveSelf());
    slime->OnTargetObj(true, 17, true);
    EXPECT_FALSE(slime->_MonsterTargetKillCheck->ActiveSelf()) << "a question mark hides the kill";
    EXPECT_TRUE(slime->_MonsterTargetCheck->ActiveSelf());
    slime->OnTargetObj(false, 0, false);
    EXPECT_FALSE(slime->_MonsterTargetCheck->ActiveSelf());
    EXPECT_FALSE(slime->_isOnTarget);
    GlobalPoolManager::Get()->Release(card);
}

TEST_F(PlayerInfoTest, ATapWithATargetCallbackCallsItAndOpensNothing) {
    int picked = -1;
    // The callback receives the battle index of the tapped view, here 1, and takes the place of
    // the popup.
    slime->SetOnclickChar([&](int index) { picked = index; });
    slime->OnClickPlayerInfo();
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(UIManager::Instance()->GetPopupCount(), 0);
}

TEST_F(PlayerInfoTest, RunAwayHidesTheMonsterAndLeavesTheBattle) {
    // The monster is given an intention first, so that there is something for RunAway to hide.
    slime->SetBehaviour(std::vector<Qorvel::SkillEffect>{{Qorvel::EffectType::NormalAttack, {"4"}}}, "공격");
    slime->StartRoutine(slime->RunAway());
    ASSERT_TRUE(testsupport::RunUntil([&] { return battle->Enemies().size() == 1; }, 100, scenetest::kStep));
    EXPECT_FALSE(slime->_modelPivot->ActiveSelf());
    EXPECT_FALSE(slime->_goIntention->ActiveSelf());
}

TEST_F(PlayerInfoTest, CardEffectsPickTheirAnchorByTheNamesEnding) {
    // The endings _B and _t choose the bottom and top anchors. The centre serves both _C and a
    // name without an ending, so an unknown name still gets a place.
    for (auto [fx, anchor] :
         {std::pair{"fx_hit_B", slime->_goEffectBottomPivot}, std::pair{"fx_hit_t", slime->_goEffectTopPivot},
          std::pair{"fx_hit_C", slime->_goEffectPivot}, std::pair{"fx_hit", slime->_goEffectPivot}}) {
        // Two of the cases share the centre anchor and earlier effects may still hang there, so
        // the growth is measured and not the total.
        const int before = anchor->ChildCount();
        slime->StartRoutine(slime->ShowCardFx(fx, 0));
        EXPECT_EQ(anchor->ChildCount(), before + 1) << fx;
    }
}

TEST_F(PlayerInfoTest, SnackValuesSumByTypeAndSkipValuesThatAreNoWholeNumber) {
    // An empty list answers 0 for the sum and null for the entry.
    EXPECT_EQ(player->GetInstanceBuffValue(3), 0);
    EXPECT_EQ(player->GetInstanceBuff(3), nullptr);
    // The list mixes one snack of another type, two of type 3 and an id that has no row; the last
    // is passed over without an error. The sum runs over the matching entries, while
    // GetInstanceBuff stops at the first of them.
    player->_userInstanceBuffList.resize(4);
    player->_userInstanceBuffList[0].InstanceBuffId = "snack_power_1";
    player->_userInstanceBuffList[1].InstanceBuffId = "snack_heal_1";
    player->_userInstanceBuffList[2].InstanceBuffId = "snack_heal_2";
    player->_userInstanceBuffList[3].InstanceBuffId = "no_such_snack";
    EXPECT_EQ(player->GetInstanceBuffValue(3), 13) << "5 + 8";
    ASSERT_NE(player->GetInstanceBuff(3), nullptr);
    EXPECT_EQ(player->GetInstanceBuff(3)->InstanceBuffId, "snack_heal_1") << "the first in list order";
    EXPECT_EQ(player->GetInstanceBuff(77), nullptr);
}

TEST_F(PlayerInfoTest, TheMonsterPreviewAnswersTheBaseValueNeverBelowZero) {
    EXPECT_EQ(slime->CalcDamage("10"), 10);
    // Text that is not a number counts as 0.
    EXPECT_EQ(slime->CalcDamage("x"), 0);
    EXPECT_EQ(DamagePreview::GetEnemyDamage(-4, slime, player), 0);
    // The same three numbers give 10 for StackAttack and 7 for NormalAttack, so the effect type
    // alone decides how they are combined.
    EXPECT_EQ(
        DamagePreview::GetPlayerDamage(5, 2, 3, {Qorvel::EffectType::StackAttack, {}}, player, slime, "C1_STRIKE"), 10);
    EXPECT_EQ(
        DamagePreview::GetPlayerDamage(5, 2, 3, {Qorvel::EffectType::NormalAttack, {}}, player, slime, "C1_STRIKE"), 7);
}

} // namespace

namespace {

TEST_F(PlayerInfoTest, BuffsKeepTheServersKeyOrderFromTheMessageToTheView) {
    Qorvel::IngamePlayer unit;
    // The keys stand in reverse alphabetical order, so a map that sorted them by name would fail
    // here.
    ASSERT_TRUE(engine::ReadJson(R"({"_Index": 1, "_Pivot": 1, "_MonsterId": "slime", "_CurHP": 5, "_MaxHP": 13,
        "_BuffMap": {"Weak": {"BuffId": "Weak", "TurnCount": 2}, "Power": {"BuffId": "Power", "TurnCount": 1},
                     "Defence": {"BuffId": "Defence", "TurnCount": 4}}})",
                                 unit));
    std::vector<Qorvel::BuffId> order;
    for (const auto& [id, info] : unit._BuffMap) {
        order.push_back(id);
    }
    EXPECT_EQ(order,
              (std::vector<Qorvel::BuffId>{Qorvel::BuffId::Weak, Qorvel::BuffId::Power, Qorvel::BuffId::Defence}));
    slime->SetInfo(unit);
    // One frame passes before the view's own map is read.
    Run(1);
    std::vector<Qorvel::BuffId> shown;
    for (const auto& [id, info] : slime->_BuffMap) {
        shown.push_back(id);
    }
    EXPECT_EQ(shown, order);
    EXPECT_EQ(slime->_BuffMap.at(Qorvel::BuffId::Defence).TurnCount, 4);
}

} // namespace

// ---- operations that templates and animation events bind

namespace {

// The shared generator, put back as the test found it.
class SharedRandom {
public:
    // The generator is copied by value and written back through the reference that Shared returns.
    // The destructor also runs when an ASSERT leaves the test early, so the fixed seed does not
    // leak into later tests.
    SharedRandom() : _saved(engine::Random::Shared()) {}
    ~SharedRandom() { engine::Random::Shared() = _saved; }

private:
    engine::Rng _saved;
};

TEST_F(PlayerInfoTest, ChangeWeaponShowsARandomWeaponFromOneToEightOnTheModelsWeaponImage) {
    ASSERT_TRUE(player->_CharacterModel);
    engine::SceneObject* weaponNode = engine::SceneObject::Create("Weapon", player->_CharacterModel.Get());
    // The image is added before the weapon component, which finds it on its own node; the
    // assertion below makes sure of that before any sprite is compared.
    auto* image = weaponNode->AddComponent<engine::Image>();
    auto* weapon = weaponNode->AddComponent<CharacterWeaponChange>();
    ASSERT_EQ(weapon->weaponImage, image);

    SharedRandom keep;
    engine::Random::Seed(20261230);
    // A second generator with the same seed predicts the draw. The prediction holds as long as
    // ChangeWeapon takes exactly one number from the shared generator, with the same range.
    engine::Rng replay(20261230);
    // The model's own node calls it as a button or an animation event there would.
    ASSERT_TRUE(engine::InvokeHandler(weaponNode, "ChangeWeapon", 0));
    EXPECT_EQ(image->GetSprite().Atlas, weapon->spriteAtlas);
    // The upper end of Range is exclusive, so 1 to 9 gives the weapons 1 to 8.
    EXPECT_EQ(image->GetSprite().Name, "w_00" + std::to_string(replay.Range(1, 9)));

    std::set<std::string> shown;
    // With 400 draws from 8 weapons, the chance of missing a given one is (7/8)^400, practically
    // nothing, and the fixed seed makes each run draw the same sequence. The exact set also shows
    // that no 0 or 9 turns up.
    for (int i = 0; i < 400; ++i) {
        player->ChangeWeapon();
        shown.insert(image->GetSprite().Name);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"w_001", "w_002", "w_003", "w_004", "w_005", "w_006", "w_007", "w_008"}));
}

TEST_F(PlayerInfoTest, SetMonsterObjHangsTheObjectUnderThePortraitAtScaleOneAndTheOrigin) {
    engine::SceneObject* obj = engine::SceneObject::Create("Summoned", page->Owner());
    auto* transform = obj->AddComponent<engine::Transform>();
    // Scale and position start away from their defaults, so that the reset done by SetMonsterObj
    // can be seen.
    transform->SetLocalScale({2, 3, 1});
    transform->SetLocalPosition({40, -25, 5});
    slime->SetMonsterObj(obj);
    ASSERT_NE(slime->_charPortrait, nullptr);
    EXPECT_EQ(obj->Parent(), slime->_charPortrait->Owner());
    EXPECT_EQ(transform->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(transform->LocalPosition(), engine::Vector3::Zero());
    // Null is accepted and leaves the object hung before in its place.
    slime->SetMonsterObj(nullptr); // nothing to hang
    EXPECT_EQ(obj->Parent(), slime->_charPortrait->Owner());
}

TEST_F(PlayerInfoTest, AnAnimationEventSlowsTheBattleToHalfSpeedForItsSecondsOfGameTime) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = "slow_motion";
    clip->Length = 0.25f;
    engine::AnimationEvent slow;
    // The event lies exactly one test step into the clip, so the first frame reaches it. Its
    // integer parameter is the length of the slow motion in seconds.
    slow.Time = 0.125f;
    slow.FunctionName = "CoSetTimeScale";
    slow.IntParameter = 1;
    clip->Events.push_back(slow);
    ASSERT_NE(slime->_animation, nullptr);
    slime->_animation->AddClip(clip);
    ASSERT_TRUE(slime->_animation->Play("slow_motion"));

    // Both 0.125 and 0.0625 are exact in binary, so the summed time carries no rounding error.
    // After the event, 14 frames make 0.875 s, still short of the one second, and 3 more make
    // 1.0625 s, just past it.
    constexpr float step = 0.125f; // 0.0625 s of game time a frame at half speed
    testsupport::RunFrames(1, step);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    testsupport::RunFrames(14, step);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f) << "0.875 s of game time";
    testsupport::RunFrames(3, step);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PlayerInfoTest, ASlowMotionStoppedEarlyStillRestoresFullSpeed) {
    ASSERT_TRUE(engine::InvokeHandler(slime->Owner(), "CoSetTimeScale", 5));
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // Ten frames are far less than the 5 seconds asked for, so the return to full speed must come
    // from the stop and not from the wait running out.
    Run(10);
    slime->StopRoutine("TimeScale");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    ASSERT_TRUE(engine::InvokeHandler(slime->Owner(), "CoSetTimeScale", 5));
    // Deactivating the owner ends the routine without StopRoutine, and the speed must come back on
    // this path too, or the whole game would stay at half speed.
    slime->Owner()->SetActive(false); // the view goes back to its pool mid-wait
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The view is made active again so that the teardown finds the battle as it was.
    slime->Owner()->SetActive(true);
}

} // namespace
