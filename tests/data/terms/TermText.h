#pragma once
// Compact text of parsed terms for golden tables: "NormalAttack(6) Buff(약점,2)", member names
// and arguments as parsed.

#include "data/terms/EnemyBehaviour.h"
#include "data/terms/SkillTerms.h"
#include "engine/Enum.h"

#include <string>
#include <vector>

namespace termtext {

template <class Term> std::string Terms(const std::vector<Term>& terms) {
    std::string out;
    for (const Term& term : terms) {
        if (!out.empty()) {
            out += ' ';
        }
        out += engine::EnumToName(term.Type());
        out += '(';
        for (std::size_t i = 0; i < term.Parameters().size(); ++i) {
            out += (i ? "," : "") + term.Parameters()[i];
        }
        out += ')';
    }
    return out;
}

} // namespace termtext
