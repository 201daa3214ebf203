#pragma once
// Invariant text conversions used by the record readers: no locale, ASCII case folding only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
std::string_view TrimAscii(std::string_view text);

// Optional sign, decimal digits, surrounding blanks allowed; nothing on overflow or other text.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUint64(std::string_view text);
// Optional sign, decimal digits with optional fraction and exponent; finite values only.
std::optional<double> ParseDouble(std::string_view text);

// The shortest text that reads back as the same value ("0.1", "1e+21").
std::string DoubleToText(double value);
std::string FloatToText(float value);

} // namespace engine::detail
