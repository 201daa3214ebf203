#pragma once
// The parsed terms of a skill expression (effects, targets, conditions, options) and the parsed
// expression itself. The same terms describe monster actions in server messages, where each
// travels as {"<value field>": member NAME, "<argument field>": [texts]}; Type and Parameters
// never travel.

#include "data/dsl/DslBase.h"
#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>
#include <vector>

namespace Qorvel {

class SkillEffect final : public DslBase<Qorvel::EffectType> {
public:
    SkillEffect() = default;
    SkillEffect(Qorvel::EffectType type, std::vector<std::string> effects)
        : EffectType(type), Effects(std::move(effects)) {}

    const std::vector<std::string>& Parameters() const override { return Effects; }
    Qorvel::EffectType Type() const override { return EffectType; }

    Qorvel::EffectType EffectType{};
    std::vector<std::string> Effects;
};
QORVEL_RECORD_DECLARE(SkillEffect)

class SkillTarget final : public DslBase<Qorvel::TargetType> {
public:
    SkillTarget() = default;
    SkillTarget(Qorvel::TargetType type, std::vector<std::string> targets)
        : TargetType(type), Targets(std::move(targets)) {}

    const std::vector<std::string>& Parameters() const override { return Targets; }
    Qorvel::TargetType Type() const override { return TargetType; }

    Qorvel::TargetType TargetType{};
    std::vector<std::string> Targets;
};
QORVEL_RECORD_DECLARE(SkillTarget)

class SkillCondition final : public DslBase<Qorvel::ConditionType> {
public:
    SkillCondition() = default;
    SkillCondition(Qorvel::ConditionType type, std::vector<std::string> conditions)
        : ConditionType(type), Conditions(std::move(conditions)) {}

    const std::vector<std::string>& Parameters() const override { return Conditions; }
    Qorvel::ConditionType Type() const override { return ConditionType; }

    Qorvel::ConditionType ConditionType{};
    std::vector<std::string> Conditions;
};
QORVEL_RECORD_DECLARE(SkillCondition)

class SkillOption final : public DslBase<Qorvel::SkillOptionType> {
public:
    SkillOption() = default;
    SkillOption(Qorvel::SkillOptionType type, std::vector<std::string> options)
        : SkillOptionType(type), Options(std::move(options)) {}

    const std::vector<std::string>& Parameters() const override { return Options; }
    Qorvel::SkillOptionType Type() const override { return SkillOptionType; }

    Qorvel::SkillOptionType SkillOptionType{};
    std::vector<std::string> Options;
};
QORVEL_RECORD_DECLARE(SkillOption)

// One parsed skill expression: its terms in cell order.
struct Skill_DetailInfo {
    std::string SkillId; // the row the expression belongs to
    std::vector<SkillEffect> Effects;
    std::vector<SkillTarget> Targets;
    std::vector<SkillCondition> Conditions;
    std::vector<SkillOption> Options;
    std::string FXResource; // no cell key fills it
    std::string Typography; // no cell key fills it
};
QORVEL_RECORD_DECLARE(Skill_DetailInfo)

} // namespace Qorvel
