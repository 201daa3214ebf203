/*
 * Trims, compares and converts short texts without keeping any state. The number parsers share one
 * path: TrimAscii drops the blanks, StripPlus drops one plus sign, and from_chars must then use up
 * all that is left, so "12x" gives nothing rather than 12. The views that come back from trimming
 * point into the caller's characters.
 */
#include "engine/record/TextCoercion.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine::detail {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Drops a leading '+', which from_chars does not take; "+-1" stays invalid.
std::string_view StripPlus(std::string_view text) {
    // A lone "+" is kept for from_chars to reject; "++1" loses one sign and fails on the second.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    text = StripPlus(TrimAscii(text));
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "9223372036854775808" sets the error as out of range; "12.5" sets none but stops at the
    // point, which the end test catches.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> ParseUint64(std::string_view text) {
    text = StripPlus(TrimAscii(text));
    std::uint64_t value = 0;
    // For an unsigned type from_chars takes no minus sign, so "-1" fails here instead of wrapping
    // around.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = StripPlus(TrimAscii(text));
    if (text.empty()) {
        return std::nullopt;
    }
    // from_chars also reads "inf", "nan" and hexadecimal-free forms; only finite decimal numbers count.
    char first = text[0] == '-' ? (text.size() > 1 ? text[1] : '\0') : text[0];
    if (!(first == '.' || (first >= '0' && first <= '9'))) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1e" parses as 1 and stops before the e, so the end test rejects it.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string DoubleToText(double value) {
    return fmt::format("{}", value);
}

std::string FloatToText(float value) {
    // Formatted as a float, 0.1f gives "0.1"; widened to double first it would give
    // "0.10000000149011612".
    return fmt::format("{}", value);
}

} // namespace engine::detail
