#pragma once
// The battle's damage previews: the number a player's attack or a monster's attack is predicted to deal, with
// the modifiers of the buffs of both sides, the snacks, the stage type and the equipment options applied (the
// monster preview never below 0). The server's result is what counts; this only shows what to expect.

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
