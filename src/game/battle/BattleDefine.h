/*
 * Gives the battle code fixed names for the pooled views and effects it asks for. NewCardView, for
 * example, passes Card_Skill to GlobalPoolManager to acquire a card.
 */
#pragma once
// Pool-group names (view-template keys) of the battle's views and effects.

#include <string_view>

// Only a scope for constants, so no object of it is needed. The views point at string literals,
// which live as long as the program, and may be stored freely.
struct BattleDefine {
    static constexpr std::string_view Card_Skill = "Common_SkillCard";
    static constexpr std::string_view Card_Common = "Common_Card_Slot";
    static constexpr std::string_view InstanceBuffSymbolInfo = "InstanceBuff_Symbol";
    static constexpr std::string_view IconBuff = "Icon_Buff";
    static constexpr std::string_view IconBuffLarge = "Icon_Buff_large";
    static constexpr std::string_view PlayerInfo = "Battle_PlayerInfo";
    static constexpr std::string_view MonsterInfo = "Battle_MonsterInfo";
    static constexpr std::string_view DamageText = "Battle_DamageText";
    static constexpr std::string_view DamageEffect = "eff_sequence_damage_C";
    static constexpr std::string_view ShieldHitEffect = "shield_hit_C";
    static constexpr std::string_view ShieldBreakEffect = "shield_break_C";
    // The three sizes end in _B and the boss in _C, so the four names cannot be built from one
    // pattern.
    static constexpr std::string_view MonsterDeadSmall = "eff_sequence_destroy_Lv01_B";
    static constexpr std::string_view MonsterDeadMiddle = "eff_sequence_destroy_Lv02_B";
    static constexpr std::string_view MonsterDeadLarge = "eff_sequence_destroy_Lv03_B";
    static constexpr std::string_view MonsterDeadBoss = "eff_sequence_destroy_boss_C";
    static constexpr std::string_view CommonBattleEffect = "Battle_Effect";
    static constexpr std::string_view SelfInjuryEffect = "eff_sequence_hit_selfinjury_B";
    static constexpr std::string_view BattleDropItem = "Battle_Drop_Item";
    static constexpr std::string_view BattleTypography = "eff_typography";
};
