/*
 * Builds Enemy_Behaviour records in two stages: each line of the cell is cut into a key:value map,
 * then util::Setup binds the map's entries to the record's fields. Calls go through TermBinding,
 * while the two plain texts go through BindText. A failed bind comes back as false and discards
 * the whole cell, so a caller gets the behaviours of all lines or nothing.
 */
#include "data/terms/EnemyBehaviourParser.h"

#include "data/dsl/CellLog.h"
#include "data/dsl/CellText.h"
#include "data/terms/TermBinding.h"

#include <fmt/format.h>

namespace Qorvel::DslUtil {

std::optional<std::vector<Enemy_Behaviour>> ParseYamlEnemyBehaviour(std::optional<std::string_view> str) {
    if (!str) {
        return std::nullopt;
    }
    std::vector<Enemy_Behaviour> behaviours;
    for (std::string_view line : Split(*str, '\n')) {
        Enemy_Behaviour behaviour;
        // Setup accepts a map without any of its keys, so a blank line binds to a default
        // behaviour and list positions stay in step with the lines of the cell.
        if (!util::Setup(behaviour, ParseCustomEnemyBehaviour(line))) {
            LogCellError("[적행동 세팅 실패]", "테이블에 입력된 스킬 원본 데이터", *str);
            return std::nullopt;
        }
        behaviours.push_back(std::move(behaviour));
    }
    return behaviours;
}

CellMap ParseCustomEnemyBehaviour(std::string_view str) {
    return ParsePairs(str, ";");
}

} // namespace Qorvel::DslUtil

namespace util {

namespace {

using namespace Qorvel;

// 이전턴(1)=2 gives "2": the text after the first '=' up to the next one, as written.
std::optional<std::string> PreviousTurnArgument(std::string_view term) {
    const std::size_t first = term.find('=');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // Without a second '=' the inner find gives npos and substr keeps the whole rest. "a=b=c"
    // gives "b", and "a=" gives an empty text, which still counts as an argument.
    std::string_view rest = term.substr(first + 1);
    return std::string(rest.substr(0, rest.find('=')));
}

bool BindConditions(std::string_view value, std::vector<EnemyBehaviourCondition>& out) {
    for (std::string_view text : DslUtil::Split(value, '&')) {
        std::optional<EnemyBehaviourCondition> condition =
            TermBinding::BindCall<EnemyBehaviourCondition, EnemyBehaviourConditionType>(text,
                                                                                        "[스킬조건입력오류] <조건:");
        if (!condition) {
            return false;
        }
        // The replacement drops whatever the call held in parentheses: 이전턴(1)=2 ends with the
        // single argument "2", and the 1 is gone.
        if (condition->EnemyBehaviourConditionType == EnemyBehaviourConditionType::PreviousTurn) {
            if (std::optional<std::string> argument = PreviousTurnArgument(text)) {
                condition->Conditions = {std::move(*argument)};
            }
        }
        out.push_back(std::move(*condition));
    }
    return true;
}

// 의도 and 이펙트 must not be given empty.
bool BindText(const std::string& value, std::string_view key, std::string& out) {
    // Only a key that is present gets here; Setup leaves the field empty for a missing one.
    if (value.empty()) {
        DslUtil::CellLog.Error(fmt::format("[행동의도입력오류] <{}:{}>", key, value));
        return false;
    }
    out = value;
    return true;
}

} // namespace

bool Setup(Qorvel::Enemy_Behaviour& behavior, const Qorvel::DslUtil::CellMap& dic) {
    using TermBinding::BindCalls;
    // The pointer refers into `dic`, so it is good only while the map lives.
    auto value = [&](const char* key) -> const std::string* {
        auto it = dic.find(key);
        return it == dic.end() ? nullptr : &it->second;
    };
    // Each step runs only when its key is present, and the first failure ends the binding. Fields
    // bound earlier stay filled, so the caller has to drop the record on false.
    if (const std::string* conditions = value("조건");
        conditions && !BindConditions(*conditions, behavior.Conditions)) {
        return false;
    }
    if (const std::string* effects = value("효과");
        effects && !BindCalls<SkillEffect, EffectType>(*effects, "[스킬효과입력오류] <효과:", behavior.Effects)) {
        return false;
    }
    if (const std::string* targets = value("대상");
        targets && !BindCalls<SkillTarget, TargetType>(*targets, "[스킬타겟입력오류] <타겟:", behavior.Targets)) {
        return false;
    }
    if (const std::string* intention = value("의도"); intention && !BindText(*intention, "의도", behavior.Intention)) {
        return false;
    }
    if (const std::string* fx = value("이펙트"); fx && !BindText(*fx, "이펙트", behavior.FXResource)) {
        return false;
    }
    return true;
}

} // namespace util
