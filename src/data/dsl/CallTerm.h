#pragma once
// The call syntax of the table-cell language, NAME(arg,arg), and the turn of a call's name into an
// enumeration member through the member's description text.

#include "data/TypesUtil.h"
#include "engine/Enum.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvel::DslUtil {

// One call: its name (nothing for a text with no name) and its arguments in order, empty ones kept.
struct CallTerm {
    std::optional<std::string> Name;
    std::vector<std::string> Arguments;

    friend bool operator==(const CallTerm&, const CallTerm&) = default;
};

// Reads one call text; never fails. White space anywhere is removed first, then the text is split at
// every '(' and ')' with empty pieces dropped: the first piece is the name, the second piece split at
// ',' gives the arguments, further pieces are ignored. So " 일반공격( 10 , 2 )" is 일반공격 with 10 and 2,
// "소멸" and "소멸()" have no arguments, "A(1,,2)" has three (the middle one empty), "A(1)(2)" only 1,
// "(5)" is named 5, and "" or "()" has no name. ':' is no separator here: "효과 : A(6)" is named "효과:A".
CallTerm Parse(std::string_view text);

// The member of T whose description text is the call's name exactly; nothing for a call without a
// name or a name that no description matches (a member name or a number never matches).
template <engine::ReflectedEnum T> std::optional<T> NameToMember(const CallTerm& term) {
    return term.Name ? TypesUtil::FromDescription<T>(*term.Name) : std::nullopt;
}

// Logs, at error level, the binder's error for a call whose name matched nothing:
// prefix + name + ">, 값:[" + the arguments joined by "," + "]",
// e.g. LogTermError("[스킬효과입력오류] <효과:", term) gives "[스킬효과입력오류] <효과:A>, 값:[1,2]".
void LogTermError(std::string_view prefix, const CallTerm& term);

} // namespace Qorvel::DslUtil

namespace util {

// Same as Qorvel::DslUtil::Parse.
inline Qorvel::DslUtil::CallTerm Parse(std::string_view text) {
    return Qorvel::DslUtil::Parse(text);
}

} // namespace util
