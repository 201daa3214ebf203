#pragma once
// The battle's damage previews: the number a player's attack or a monster's attack is predicted to deal. The
// modifiers of buffs, snacks, stage and equipment options are not applied yet: both previews answer the base
// value, which is exact when none applies (the monster preview never below 0).

#include <string>
#include <string_view>

namespace Qorvel {
class SkillEffect;
} // namespace Qorvel

class PlayerInfo;

class DamagePreview {
public:
    static int GetPlayerDamage(int originValue, int customAtkValue, int stackValue,
                               const Qorvel::SkillEffect& skillEffect, const PlayerInfo* triggerInfo,
                               const PlayerInfo* targetInfo, std::string_view skillcardID);
    static int GetEnemyDamage(int originDamage, const PlayerInfo* triggerPlayer, const PlayerInfo* targetPlayer);
};
