#pragma once
// One monster action as the enemy-behaviour language and the server's combatant records describe
// it. In JSON every field travels under its own name; condition members by member NAME ("Rate").

#include "data/dsl/DslBase.h"
#include "data/enums/QorvelEnums.h"
#include "data/terms/SkillTerms.h"
#include "engine/record/RecordInfo.h"

#include <string>
#include <vector>

namespace Qorvel {

class EnemyBehaviourCondition final : public DslBase<Qorvel::EnemyBehaviourConditionType> {
public:
    EnemyBehaviourCondition() = default;
    EnemyBehaviourCondition(Qorvel::EnemyBehaviourConditionType type, std::vector<std::string> conditions)
        : EnemyBehaviourConditionType(type), Conditions(std::move(conditions)) {}

    const std::vector<std::string>& Parameters() const override { return Conditions; }
    Qorvel::EnemyBehaviourConditionType Type() const override { return EnemyBehaviourConditionType; }

    Qorvel::EnemyBehaviourConditionType EnemyBehaviourConditionType{};
    std::vector<std::string> Conditions;
};
QORVEL_RECORD_DECLARE(EnemyBehaviourCondition)

struct Enemy_Behaviour {
    int index = 0; // place in its list, set by the server; the text parser leaves 0
    std::vector<EnemyBehaviourCondition> Conditions;
    std::vector<SkillEffect> Effects;
    std::vector<SkillTarget> Targets;
    std::string Intention; // Intention.json ids joined by '&', at most two
    std::string FXResource;
};
QORVEL_RECORD_DECLARE(Enemy_Behaviour)

} // namespace Qorvel
