/*
 * Turns cell text into a CallTerm and logs calls whose name matched nothing.
 */
#include "data/dsl/CallTerm.h"

#include "data/dsl/CellLog.h"
#include "data/dsl/CellText.h"

#include <fmt/format.h>

namespace Qorvel::DslUtil {

CallTerm Parse(std::string_view text) {
    // The pieces are views into this string, so it must outlive them; the term takes copies.
    const std::string compact = RemoveWhitespace(text);
    std::vector<std::string_view> pieces;
    for (std::string_view piece : Split(compact, "()")) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    }
    CallTerm term;
    if (pieces.empty()) {
        return term;
    }
    term.Name.emplace(pieces[0]);
    // "A()" leaves one piece, hence no arguments rather than one empty argument.
    if (pieces.size() > 1) {
        for (std::string_view argument : Split(pieces[1], ',')) {
            term.Arguments.emplace_back(argument);
        }
    }
    return term;
}

void LogTermError(std::string_view prefix, const CallTerm& term) {
    CellLog.Error(fmt::format("{}{}>, 값:[{}]", prefix, term.Name.value_or(""), Join(term.Arguments, ",")));
}

} // namespace Qorvel::DslUtil
