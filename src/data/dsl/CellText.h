#pragma once
// Text primitives of the table-cell language. All of them are safe on Korean text: white space is
// matched on decoded UTF-8 code points, never byte by byte, and the separators are ASCII characters,
// which never occur inside a multi-byte sequence. Malformed UTF-8 is kept byte for byte.

#include "engine/Result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Qorvel::DslUtil {

// White space as the cells mean it: tab, line feed, vertical tab, form feed, carriage return, U+0085
// and every Unicode space and line or paragraph separator (U+0020, U+00A0, U+1680, U+2000 to U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsWhiteSpace(char32_t codepoint);

// The text without any white-space character anywhere in it.
std::string RemoveWhitespace(std::string_view text);

// The text without white space at either end (a view into `text`).
std::string_view Trim(std::string_view text);

// The pieces between the separators, empty pieces kept: "a,,b" gives "a", "", "b"; "" gives one empty
// piece. `separators` lists single ASCII characters, any of which splits. Views into `text`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);
std::vector<std::string_view> Split(std::string_view text, char separator);

// The lines of the text, split at "\n" and at "\r\n" (one break), empty lines kept; a break at the end
// gives a last, empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// One key:value item: the key is the text before the first ':', the value the text between the first
// and the second ':' (anything after a second ':' is dropped); nothing when the item has no ':'.
// Neither part is trimmed.
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view item);

// The texts joined with `separator` between them.
std::string Join(std::span<const std::string> texts, std::string_view separator);

// A decimal whole number: optional blanks around it, an optional sign, digits. The error says what was
// wrong with the text (no number, or out of range).
engine::Result<std::int64_t> ToInt64(std::string_view text);
engine::Result<std::int32_t> ToInt32(std::string_view text);

} // namespace Qorvel::DslUtil
