#pragma once
// The skill expression cell: a YAML map keyed by Qorvel::SkillProperty texts, e.g.
//   효과: 일반공격(6)&버프(약점,2)
//   대상: 선택적군
//   옵션: 소멸
// 효과, 조건, 대상 and 옵션 give '&'-joined calls named by description text; 코스트, 이펙트,
// 타이포 and other keys are ignored. An effect call may carry a tail "?alt|alt" after its
// arguments: each alternative becomes one more argument, its calls written with "&&" between them
// standing as ';'. Failures are logged (domain "table") and give nothing.

#include "data/dsl/CellMap.h"
#include "data/terms/SkillTerms.h"

#include <optional>
#include <string>
#include <string_view>

namespace Qorvel::DslUtil {

// The detail of one expression cell, its SkillId left empty; nothing after an error log when the
// cell holds no YAML document, is not a map of texts, or names a term that matches no description.
// Spaces (U+0020) are removed and every ':' gets one space after it first, so "효과:일반공격(6)"
// reads like "효과: 일반공격 (6)".
std::optional<Skill_DetailInfo> ParseYamlSkill(std::string_view str);

// The text under 효과 exactly as written, the cell read as YAML without ParseYamlSkill's rewriting
// (so a space must follow each key's ':'); nothing, quietly, for an empty cell, one that is not a
// map, or one without 효과.
std::optional<std::string> GetSkillExprEffect(std::string_view str);

} // namespace Qorvel::DslUtil

namespace util {

// Nothing for an empty text; else ParseYamlSkill(skillText) with SkillId = skillId.
std::optional<Qorvel::Skill_DetailInfo> SetDetailnfo(std::string_view skillText, std::string_view skillId);

// Fills `skill` from a skill cell's map (효과, 조건, 대상, 옵션, in that order). False after an
// error log naming the term when a name matches no description; `skill` is then partly filled.
bool Setup(Qorvel::Skill_DetailInfo& skill, const Qorvel::DslUtil::CellMap& dic);

} // namespace util
