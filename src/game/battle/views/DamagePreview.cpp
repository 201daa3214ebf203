/*
 * Predicts the damage of a player's card and of a monster's attack without changing any battle
 * state. Both previews add flat bonuses to the base, apply the attacker's summed percent, add
 * Power, and then apply the target's percent and the Boxing factor. The inputs are the buff maps
 * and snacks of the two PlayerInfo views, the equipment options of the running battle and, for
 * monsters, the chapter options. Each percent step truncates to a whole number, so changing the
 * order of the steps changes results.
 */
#include "game/battle/views/DamagePreview.h"

#include "data/Table.h"
#include "data/TypesUtil.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSpecies.h"
#include "game/battle/Battle2.h"
#include "game/battle/views/PlayerInfo.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/rules/CardRules.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace {

using Qorvel::BuffId;
using IB = Qorvel::InstanceBuffType;

// Drops spaces at both ends and one leading plus, then needs the rest to be a whole number: " +15
// " gives 15, while "1.5", "15%" and an empty text give nothing. Callers turn nothing into 0.
std::optional<int> Whole(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// "30,2" gives "30"; a text without a comma is returned whole. The result points into the
// argument's text, which has to outlive it.
std::string_view FirstPart(std::string_view text) {
    const std::size_t comma = text.find(',');
    return comma == std::string_view::npos ? text : text.substr(0, comma);
}

// Asks only whether the buff is in the map, so one with a turn count of 0 is found too. A null
// view has no buffs, which lets callers pass a missing combatant. The pointer refers to the view's
// own map entry and is for use at once, not for keeping.
const Qorvel::BuffInfo* Present(const PlayerInfo* view, BuffId id) {
    if (!view) {
        return nullptr;
    }
    auto it = view->_BuffMap.find(id);
    return it == view->_BuffMap.end() ? nullptr : &it->second;
}

// Stricter than Present: the turn count has to be at least 1. Which of the two a buff is tested
// with is part of its rule, so they can't be exchanged freely.
const Qorvel::BuffInfo* Active(const PlayerInfo* view, BuffId id) {
    const Qorvel::BuffInfo* info = Present(view, id);
    return info && info->TurnCount >= 1 ? info : nullptr;
}

int Snack(const PlayerInfo* view, IB type) {
    return view ? view->GetInstanceBuffValue(static_cast<int>(type)) : 0;
}

const Qorvel::InstanceBuffData* SnackRow(const Qorvel::UserInstanceBuffInfo& snack) {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    return table ? table->GetInstanceBuff(snack.InstanceBuffId.value_or("")) : nullptr;
}

const Qorvel::InstanceBuffData* FirstSnackRow(const PlayerInfo* view, IB type) {
    const Qorvel::UserInstanceBuffInfo* snack = view ? view->GetInstanceBuff(static_cast<int>(type)) : nullptr;
    return snack ? SnackRow(*snack) : nullptr;
}

// x + x * p / 100, truncated toward zero; nothing when p is 0.
int AddPercent(int x, int p) {
    // Truncation works in both directions: 7 with 25 gives 7 + 1 = 8, and 7 with -25 gives 7 - 1 =
    // 6. A percent below -100 turns a positive x negative.
    return p == 0 ? x : x + (x * p / 100);
}

int Scale(int x, float factor) {
    // The cast drops the fraction, so 15 at 0.5 gives 7.
    return static_cast<int>(static_cast<float>(x) * factor);
}

Qorvel::StageType StageTypeNow() {
    const Battle2* battle = Battle2::Instance();
    return battle ? battle->Stage().Type : Qorvel::StageType::None;
}

// Null both without a battle and when no option of this type is held, so callers need a single
// test. Otherwise it gives the option's values by key.
const engine::OrderedMap<std::string, int>* Option(Qorvel::EquipmentOptionType type) {
    const Battle2* battle = Battle2::Instance();
    if (!battle) {
        return nullptr;
    }
    auto it = battle->EquipmentOptions().find(type);
    return it == battle->EquipmentOptions().end() ? nullptr : &it->second;
}

// The equipment option's values whose key is the species of the combatant's monster row.
int SpeciesOption(Qorvel::EquipmentOptionType type, const PlayerInfo* view) {
    const auto* option = Option(type);
    const Qorvel::MonsterData* row = view ? util::GetMonster(view->_monsterId) : nullptr;
    const TableSpecies* species = Table::Get<TableSpecies>();
    int sum = 0;
    if (option && row) {
        for (const auto& [key, value] : *option) {
            // The key has to match the monster's species exactly and also be known to the species
            // table; without that table nothing is added.
            if (row->Species == key && species && species->IsContainSpecies(key)) {
                sum += value;
            }
        }
    }
    return sum;
}

int StageOption(Qorvel::EquipmentOptionType type) {
    const auto* option = Option(type);
    int sum = 0;
    if (option) {
        const Qorvel::StageType stage = StageTypeNow();
        for (const auto& [key, value] : *option) {
            // The keys are texts, so each is turned into a stage type first; a key that names none
            // is skipped.
            const auto named = Qorvel::TypesUtil::FromDescription<Qorvel::StageType>(key);
            if (named && *named == stage) {
                sum += value;
            }
        }
    }
    return sum;
}

// Target-side percentages shared by both previews: Weak (with the attacker's Focus), the three AddWeak steps,
// Anger, VeryAnger and FlexibleGloves.
int TargetPercent(const PlayerInfo* attacker, const PlayerInfo* target) {
    // The checks are independent and add up. A target with Weak, AddWeak1 and Anger, hit by an
    // attacker with Focus at 10, gives 40 + 10 + 15 - 20 = 45. Focus counts only while the target
    // is Weak, and a negative sum lowers the damage.
    int t = 0;
    if (Active(target, BuffId::Weak)) {
        t += 40;
        if (const auto* focus = Active(attacker, BuffId::Focus)) {
            t += focus->TurnCount;
        }
    }
    if (Active(target, BuffId::AddWeak1)) {
        t += 15;
    }
    if (Active(target, BuffId::AddWeak2)) {
        t += 30;
    }
    if (Active(target, BuffId::AddWeak3)) {
        t += 45;
    }
    if (Active(target, BuffId::Anger)) {
        t -= 20;
    }
    if (Active(target, BuffId::VeryAnger)) {
        t -= 50;
    }
    if (const auto* gloves = Active(target, BuffId::FlexibleGloves)) {
        t -= gloves->TurnCount;
    }
    return t;
}

} // namespace

// Collects flat attack in c and the attacker's percent in a, then the target's percent in t. For
// example, originValue 6 with customAtkValue 2 and a at 25 gives 8 + 2 = 10, Power 3 makes 13, a
// Weak target adds 40 percent for 13 + 5 = 18, and Boxing halves that to 9. A null attacker or
// target simply adds none of its buffs.
int DamagePreview::GetPlayerDamage(int originValue, int customAtkValue, int stackValue,
                                   const Qorvel::SkillEffect& skillEffect, const PlayerInfo* triggerInfo,
                                   const PlayerInfo* targetInfo, std::string_view skillcardID) {
    // Flat attack: the card's value, plus the stack of a stack attack.
    int c = customAtkValue;
    if (skillEffect.EffectType == Qorvel::EffectType::StackAttack) {
        c += stackValue;
    }
    // Percent bonus: the attacker's snacks (a first-use snack adds flat attack instead).
    int a = 0;
    if (triggerInfo) {
        for (const Qorvel::UserInstanceBuffInfo& snack : triggerInfo->_userInstanceBuffList) {
            const Qorvel::InstanceBuffData* row = SnackRow(snack);
            if (!row) {
                continue;
            }
            // Counts only while the snack's Count is 0. It goes into c, so the percent bonus
            // raises it as well.
            if (row->InstanceBuffType == static_cast<int>(IB::INSTANCE_BUFF_FIRST_USE_CARD_INCREASE_ATTACK) &&
                snack.Count == 0) {
                c += Whole(row->Value).value_or(0);
            } else if (row->InstanceBuffType == static_cast<int>(IB::INSTANCE_BUFF_ATTACK_TWICE_ADD_ABNORMAL)) {
                // Only the part before the comma is the percent; the whole text would not parse as
                // a number and would add 0.
                a += Whole(FirstPart(row->Value)).value_or(0);
            }
        }
    }
    // The attacker's buffs that change the percent.
    if (Active(triggerInfo, BuffId::Exhaust)) {
        a -= 25;
    }
    if (Active(triggerInfo, BuffId::AddExhaust)) {
        a -= 20;
    }
    if (const auto* cook = Active(triggerInfo, BuffId::CookEvenOdd)) {
        a += cook->TurnCount;
    }
    // Black Wing doubles the result of flat and percent.
    const bool blackWing = Present(triggerInfo, BuffId::BlackWing) != nullptr;
    // Gladius and basic fitness count for type-1 cards only.
    const Qorvel::SkillData* card = util::GetSkill(skillcardID);
    // An id without a skill row leaves both buffs out.
    if (card && card->Type == 1) {
        if (const auto* gladius = Present(triggerInfo, BuffId::Gladius)) {
            a += gladius->TurnCount;
        }
        if (const auto* fitness = Present(triggerInfo, BuffId::BasicFitness)) {
            a += fitness->TurnCount;
        }
    }
    // The executioner's axe counts only in its "0" state.
    if (const auto* axe = Present(triggerInfo, BuffId::ExecutionerAxe); axe && axe->AdditionalValue == "0") {
        a += axe->TurnCount;
    }
    for (BuffId id : {BuffId::BloodyBless, BuffId::Ginseng, BuffId::AttackIncrease}) {
        if (const auto* buff = Active(triggerInfo, id)) {
            a += buff->TurnCount;
        }
    }
    // Doubling comes before Power, so Power is not doubled: 10 at 25 percent is 12, doubled 24,
    // and Power 3 gives 27.
    int v = Scale(AddPercent(originValue + c, a), blackWing ? 2.0f : 1.0f);
    // Power adds flat damage after the percent.
    if (const auto* power = Present(triggerInfo, BuffId::Power)) {
        v += power->TurnCount;
    }
    // Without a target the preview is the attacker's side alone.
    if (!targetInfo) {
        return v;
    }
    // The target's side: percent from its buffs, the attacker's snacks and the equipment options.
    int t = 0;
    // The sword needs one of three buffs on the target, and having several of them counts once. It
    // assigns t instead of adding, so it has to stay ahead of the other target bonuses.
    if (const auto* sword = Present(triggerInfo, BuffId::ShortSword);
        sword && (Present(targetInfo, BuffId::Weak) || Present(targetInfo, BuffId::Exhaust) ||
                  Present(targetInfo, BuffId::Corrosion))) {
        t = sword->TurnCount;
    }
    if (Active(targetInfo, BuffId::Defence)) {
        if (const auto* row = FirstSnackRow(triggerInfo, IB::INSTANCE_BUFF_DEFENCE_TWICE_DAMAGE)) {
            t += Whole(row->Value).value_or(0);
        }
    }
    const float g = Active(targetInfo, BuffId::Boxing) ? 0.5f : 1.0f;
    t += TargetPercent(triggerInfo, targetInfo);
    if (const auto* option = Option(Qorvel::EquipmentOptionType::EOT_ATTACK_INCREASE_ENEMY_BUFF_TYPE)) {
        for (const auto& [key, value] : *option) {
            const auto buff = Qorvel::TypesUtil::FromDescription<BuffId>(key);
            // Each option key names a buff, and every one found on the target adds its value,
            // whatever its turn count.
            if (buff && Present(targetInfo, *buff)) {
                t += value;
            }
        }
    }
    t += SpeciesOption(Qorvel::EquipmentOptionType::EOT_ATTACK_INCREASE_SPECIES, targetInfo);
    t += StageOption(Qorvel::EquipmentOptionType::EOT_ATTACK_INCREASE_STAGE_TYPE);
    const int r = Scale(AddPercent(v, t), g);
    // Crouch: a hit above its turn count deals its extra value instead.
    if (const auto* crouch = Present(targetInfo, BuffId::Crouch); crouch && crouch->TurnCount < r) {
        // Compared with the final number, after Boxing, and only when strictly above: with turn
        // count 10 a hit of 10 stays 10, and a hit of 11 becomes the extra value. Text that isn't
        // a number gives 0.
        return Whole(crouch->AdditionalValue).value_or(0);
    }
    return r;
}

// Here triggerPlayer is the monster and targetPlayer the player whose snacks and options change
// the attack. Either may be null and then adds nothing.
int DamagePreview::GetEnemyDamage(int originDamage, const PlayerInfo* triggerPlayer, const PlayerInfo* targetPlayer) {
    // The chapter option that raises monster attack.
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (state && state->InGameInfo) {
        const auto& options = state->InGameInfo->ChapterOptionInfo;
        if (auto it = options.find(Qorvel::ChapterOptionInfoType::IncreaseMonsterAttack); it != options.end()) {
            // Applied to the base alone and truncated before the other percents are summed, so it
            // compounds with them.
            originDamage = AddPercent(originDamage, it->second);
        }
    }
    // The target's snacks against every enemy attack, then those against this stage type (flat and percent).
    int a = Snack(targetPlayer, IB::INSTANCE_BUFF_ENEMY_ATTACK_INCREASE) -
            Snack(targetPlayer, IB::INSTANCE_BUFF_ENEMY_ATTACK_DECREASE);
    int f = 0;
    // f collects flat changes and a percent changes; stage types outside these three add neither.
    switch (StageTypeNow()) {
    case Qorvel::StageType::EnemyNormal:
        f = Snack(targetPlayer, IB::INSTANCE_BUFF_NORMAL_ATTACK_INCREASE) -
            Snack(targetPlayer, IB::INSTANCE_BUFF_NORMAL_ATTACK_DECREASE);
        a += Snack(targetPlayer, IB::INSTANCE_BUFF_NORMAL_ATTACK_INCREASE_RATE) -
             Snack(targetPlayer, IB::INSTANCE_BUFF_NORMAL_ATTACK_DECREASE_RATE);
        break;
    case Qorvel::StageType::EnemyElite:
        f = Snack(targetPlayer, IB::INSTANCE_BUFF_ELITE_ATTACK_INCREASE) -
            Snack(targetPlayer, IB::INSTANCE_BUFF_ELITE_ATTACK_DECREASE);
        a += Snack(targetPlayer, IB::INSTANCE_BUFF_ELITE_ATTACK_INCREASE_RATE) -
             Snack(targetPlayer, IB::INSTANCE_BUFF_ELITE_ATTACK_DECREASE_RATE);
        break;
    case Qorvel::StageType::EnemyBoss:
        f = Snack(targetPlayer, IB::INSTANCE_BUFF_BOSS_ATTACK_INCREASE) -
            Snack(targetPlayer, IB::INSTANCE_BUFF_BOSS_ATTACK_DECREASE);
        a += Snack(targetPlayer, IB::INSTANCE_BUFF_BOSS_ATTACK_INCREASE_RATE) -
             Snack(targetPlayer, IB::INSTANCE_BUFF_BOSS_ATTACK_DECREASE_RATE);
        break;
    default:
        break;
    }
    // The player's equipment options against this monster's species and the stage type.
    a -= SpeciesOption(Qorvel::EquipmentOptionType::EOT_ATTACK_DECREASE_SPECIES, triggerPlayer);
    a -= StageOption(Qorvel::EquipmentOptionType::EOT_ATTACK_DECREASE_STAGE_TYPE);
    // A season snack without a second part adds nothing.
    if (const auto* row = FirstSnackRow(targetPlayer, IB::SEASON_INSTANCE_BUFF_ENEMY_HPCHANGE_ATTACKUP)) {
        const std::size_t comma = row->Value.find(',');
        if (comma != std::string::npos) {
            const std::string second = row->Value.substr(comma + 1);
            char* end = nullptr;
            const float x = std::strtof(second.c_str(), &end);
            // The second part is a multiplier turned into a percent change: "1.5" adds 50 and
            // "0.5" takes off 50. strtof leaves end at the start when it reads no number; without
            // this test such text would count as 0 and take off 100.
            if (end != second.c_str()) {
                a += static_cast<int>(x * 100.0f) - 100;
            }
        }
    }
    // The attacking monster's own buffs.
    if (const auto* bless = Active(triggerPlayer, BuffId::BloodyBless)) {
        a += bless->TurnCount;
    }
    if (Active(triggerPlayer, BuffId::Exhaust)) {
        a -= 25;
    }
    if (Active(triggerPlayer, BuffId::AddExhaust)) {
        a -= 20;
    }
    // Anger and VeryAnger raise the attack here, while TargetPercent lowers the damage for a
    // target that has them. Both can apply together, for 150.
    if (Active(triggerPlayer, BuffId::Anger)) {
        a += 50;
    }
    if (Active(triggerPlayer, BuffId::VeryAnger)) {
        a += 100;
    }
    if (const auto* cook = Active(triggerPlayer, BuffId::CookEvenOdd)) {
        a += cook->TurnCount;
    }
    if (const auto* increase = Active(triggerPlayer, BuffId::AttackIncrease)) {
        a += increase->TurnCount;
    }
    // Base 10 with f 2 and a 25 gives 12 + 3 = 15. Power is added afterwards and so is not raised
    // by a.
    int v = AddPercent(f + originDamage, a);
    if (const auto* power = Present(triggerPlayer, BuffId::Power)) {
        v += power->TurnCount;
    }
    // The target's percent, then Boxing halves; a preview never goes below 0.
    const float m = Active(targetPlayer, BuffId::Boxing) ? 0.5f : 1.0f;
    const int o = TargetPercent(triggerPlayer, targetPlayer);
    const int result = Scale(AddPercent(v, o), m);
    return result < 0 ? 0 : result;
}
