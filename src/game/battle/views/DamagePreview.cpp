#include "game/battle/views/DamagePreview.h"

#include <algorithm>

int DamagePreview::GetPlayerDamage(int originValue, int customAtkValue, int stackValue,
                                   const Qorvel::SkillEffect& skillEffect, const PlayerInfo*, const PlayerInfo*,
                                   std::string_view) {
    int flat = customAtkValue;
    if (skillEffect.EffectType == Qorvel::EffectType::StackAttack) {
        flat += stackValue;
    }
    return originValue + flat;
}

int DamagePreview::GetEnemyDamage(int originDamage, const PlayerInfo*, const PlayerInfo*) {
    return std::max(0, originDamage);
}
