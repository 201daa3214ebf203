#pragma once
// The one shape in which a table cell that fails to parse is reported: a bracketed Korean label naming
// the data kind, a phrase naming the raw cell data, a line break and the raw cell text as it stood.

#include "engine/Log.h"

#include <string>
#include <string_view>

namespace Qorvel::DslUtil {

// Cell diagnostics share the table loader's log domain.
inline const engine::Logger CellLog{"table"};

// label + " " + phrase + "\n" + cell, e.g. ("[보상정보 세팅 실패]", "테이블에 입력된 원본 데이터", cell).
// An empty cell leaves the line ending in the line break.
std::string CellFailureText(std::string_view label, std::string_view phrase, std::string_view cell);

// label + " 예외 발생. exception: " + error + ". " + phrase + "\n" + cell: a reader error (a YAML
// syntax error) with the cell it was raised on.
std::string CellExceptionText(std::string_view label, std::string_view error, std::string_view phrase,
                              std::string_view cell);

// The texts above, logged at error level (domain "table").
void LogCellError(std::string_view label, std::string_view phrase, std::string_view cell);
void LogCellException(std::string_view label, std::string_view error, std::string_view phrase, std::string_view cell);

// CellFailureText at warning level, for a cell that still yields a value but looks mistyped.
void LogCellWarning(std::string_view label, std::string_view phrase, std::string_view cell);

} // namespace Qorvel::DslUtil
