/*
 * Builds the report of a failed cell as one string and hands it to CellLog; the text builders
 * stand apart from the logging calls, so error and warning level share the same text.
 */
#include "data/dsl/CellLog.h"

#include <fmt/format.h>

#include <cassert>

namespace Qorvel::DslUtil {

namespace {
// Called from the asserts alone, so a build with NDEBUG leaves it unused. The size test comes
// first because front() and back() need a label that is not empty.
[[maybe_unused]] bool IsBracketed(std::string_view label) {
    return label.size() >= 2 && label.front() == '[' && label.back() == ']';
}
} // namespace

std::string CellFailureText(std::string_view label, std::string_view phrase, std::string_view cell) {
    assert(IsBracketed(label) && "a cell label is written in brackets");
    return fmt::format("{} {}\n{}", label, phrase, cell);
}

std::string CellExceptionText(std::string_view label, std::string_view error, std::string_view phrase,
                              std::string_view cell) {
    assert(IsBracketed(label) && "a cell label is written in brackets");
    return fmt::format("{} 예외 발생. exception: {}. {}\n{}", label, error, phrase, cell);
}

void LogCellError(std::string_view label, std::string_view phrase, std::string_view cell) {
    CellLog.Error(CellFailureText(label, phrase, cell));
}

void LogCellException(std::string_view label, std::string_view error, std::string_view phrase, std::string_view cell) {
    CellLog.Error(CellExceptionText(label, error, phrase, cell));
}

void LogCellWarning(std::string_view label, std::string_view phrase, std::string_view cell) {
    CellLog.Warning(CellFailureText(label, phrase, cell));
}

} // namespace Qorvel::DslUtil
