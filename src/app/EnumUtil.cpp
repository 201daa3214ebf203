/*
 * Parses the decimal texts behind ToEnumString and ToInt, accepting only text that is wholly one
 * 32-bit number.
 */
#include "app/EnumUtil.h"

#include <charconv>

std::optional<std::int32_t> EnumUtil::ParseDecimal(std::string_view text, bool allowBlanks) {
    if (allowBlanks) {
        constexpr std::string_view blanks = " \t\n\v\f\r";
        std::size_t first = text.find_first_not_of(blanks);
        if (first == std::string_view::npos) {
            return std::nullopt;
        }
        // For " 42 " the first kept index is 1 and the last 2, so the length is 2 - 1 + 1 = 2.
        text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    }
    // from_chars takes '-' but not '+'; a second sign after '+' is no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Both tests matter: "12x" yields 12 but stops early, while "2147483648" is read to the end
    // and reports a range error.
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}
