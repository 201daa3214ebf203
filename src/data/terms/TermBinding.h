#pragma once
// Shared by the skill and enemy-behaviour binders: turning one call text into a term.

#include "data/dsl/CallTerm.h"
#include "data/dsl/CellText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvel::TermBinding {

// The term of one call text, its name matched against TEnum's description texts; nothing after
// logging `prefix` + name + ">, 값:[args]" when no member matches.
template <class Term, class TEnum>
std::optional<Term> BindCall(std::string_view text, std::string_view prefix,
                             std::vector<std::string> extraArguments = {}) {
    DslUtil::CallTerm call = DslUtil::Parse(text);
    std::optional<TEnum> member = DslUtil::NameToMember<TEnum>(call);
    if (!member) {
        DslUtil::LogTermError(prefix, call);
        return std::nullopt;
    }
    std::vector<std::string> arguments = std::move(call.Arguments);
    for (std::string& extra : extraArguments) {
        arguments.push_back(std::move(extra));
    }
    return Term(*member, std::move(arguments));
}

// Every '&'-joined call of `value`, appended to `out`; false at the first that matches nothing.
template <class Term, class TEnum>
bool BindCalls(std::string_view value, std::string_view prefix, std::vector<Term>& out) {
    for (std::string_view text : DslUtil::Split(value, '&')) {
        std::optional<Term> term = BindCall<Term, TEnum>(text, prefix);
        if (!term) {
            return false;
        }
        out.push_back(std::move(*term));
    }
    return true;
}

} // namespace Qorvel::TermBinding
