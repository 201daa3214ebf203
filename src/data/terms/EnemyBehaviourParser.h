#pragma once
// The enemy-behaviour language: one action per line; a line is ';'-separated key:value items keyed
// by Qorvel::EnemyBehaviourProperty texts (조건, 효과, 대상, 의도, 이펙트), e.g.
//   조건:확률(50)&턴마다(2);효과:일반공격(8);대상:플레이어;의도:공격;이펙트:fx_slash
// Conditions, effects and targets are '&'-joined calls named by description text; a 이전턴 condition
// takes as its one argument the text after its '=' (이전턴(1)=2 gives 2). Failures are logged
// (domain "table") and give nothing.

#include "data/dsl/CellMap.h"
#include "data/terms/EnemyBehaviour.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Qorvel::DslUtil {

// One behaviour per line ('\n'), in order; a final line break gives one more, empty behaviour, and
// an empty text one empty behaviour. Nothing for a missing cell, and, after logging
// "[적행동 세팅 실패] ..." with the whole text, when any line fails to bind.
std::optional<std::vector<Enemy_Behaviour>> ParseYamlEnemyBehaviour(std::optional<std::string_view> str);

// The key:value pairs of one line: items split at ';'; key before the first ':', value up to the
// second ':', both trimmed; a repeated key keeps the last value; items without ':' are dropped.
CellMap ParseCustomEnemyBehaviour(std::string_view str);

} // namespace Qorvel::DslUtil

namespace util {

// Fills `behavior` from one line's pairs (조건, 효과, 대상, 의도, 이펙트, in that order). False
// after an error log when a call's name matches no description or 의도 or 이펙트 is given empty.
// A 이전턴 condition without '=' keeps its own arguments.
bool Setup(Qorvel::Enemy_Behaviour& behavior, const Qorvel::DslUtil::CellMap& dic);

} // namespace util
