/*
 * Cuts, trims and reads cell text held as UTF-8. The white-space functions rest on a decoder that
 * takes one code point at a time and steps over a malformed byte singly, so a loop over it moves
 * forward on any input. The splitting functions search for separators byte by byte and return
 * views, so the caller's text must outlive the pieces. Both integer widths go through one 64-bit
 * reader, whose three outcomes choose between the value and the two error texts.
 */
#include "data/dsl/CellText.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <system_error>

namespace Qorvel::DslUtil {

namespace {

struct Decoded {
    char32_t Codepoint; // U+FFFD for a malformed byte
    std::size_t Length; // bytes taken: the whole sequence, or one malformed byte
};

// One code point of `text` at `position`; a byte that starts no well-formed sequence is taken alone.
Decoded DecodeAt(std::string_view text, std::size_t position) {
    constexpr Decoded malformed{0xFFFD, 1};
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t extra = 0;
    char32_t codepoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = lead & 0x07;
    } else {
        return malformed;
    }
    // A sequence needs extra + 1 bytes. With two bytes left and the lead 0xE3 (extra = 2), 2 <= 2
    // rejects it before the loop could read past the end.
    if (text.size() - position <= extra) {
        return malformed;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[position + k]);
        if ((next & 0xC0) != 0x80) {
            return malformed;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    // The smallest code point allowed for each number of extra bytes. The bytes C0 A0 decode to
    // 0x20, which is below 0x80, so an overlong blank counts as malformed and is not taken for a
    // space.
    static constexpr char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    if (codepoint < minimum[extra] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        return malformed;
    }
    return {codepoint, extra + 1};
}

// Length of the white-space code point that ends at `end`, or 0.
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end) {
    // Step back over at most three continuation bytes to where the last sequence would start.
    std::size_t start = end - 1;
    // For U+3000 (E3 80 80) with `end` 3, start goes from 2 back to 0, and the decoded length 3
    // reaches `end` again. The caller must pass an `end` above 0, since start begins one byte
    // before it.
    while (end - start < 4 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    Decoded decoded = DecodeAt(text, start);
    // A last byte that ends no well-formed sequence is malformed, which is no white space.
    return start + decoded.Length == end && IsWhiteSpace(decoded.Codepoint) ? decoded.Length : 0;
}

// The range runs from tab to carriage return. Wider blanks such as U+3000 are not stripped from a
// number, so they make the text no number.
bool IsAsciiBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// OutOfRange is kept apart from NoNumber so that the callers can word the two errors differently.
enum class WholeRead { Number, NoNumber, OutOfRange };

// Optional ASCII blanks, an optional sign, decimal digits, optional blanks.
WholeRead ReadWhole(std::string_view text, std::int64_t& out) {
    while (!text.empty() && IsAsciiBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiBlank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes '-' but not '+'; "+-1" stays no number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that does not fit, so an `end` short of the text
    // means something follows the digits: "12a" is no number. This test precedes the range test,
    // so an oversized number followed by a letter is reported as no number too.
    if (text.empty() || end != text.data() + text.size()) {
        return WholeRead::NoNumber;
    }
    if (error == std::errc::result_out_of_range) {
        return WholeRead::OutOfRange;
    }
    return error == std::errc() ? WholeRead::Number : WholeRead::NoNumber;
}

} // namespace

bool IsWhiteSpace(char32_t codepoint) {
    switch (codepoint) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return codepoint >= 0x2000 && codepoint <= 0x200A;
    }
}

std::string RemoveWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        Decoded decoded = DecodeAt(text, position);
        // A malformed byte decodes as U+FFFD, which is no white space, so it is copied as it stands.
        if (!IsWhiteSpace(decoded.Codepoint)) {
            out.append(text.substr(position, decoded.Length));
        }
        position += decoded.Length;
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        Decoded decoded = DecodeAt(text, begin);
        if (!IsWhiteSpace(decoded.Codepoint)) {
            break;
        }
        begin += decoded.Length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t length = WhiteSpaceBefore(text, end);
        // A white-space sequence reaching back before `begin` must not be cut, or `end` would pass
        // `begin` and the length given to substr would wrap around.
        if (length == 0 || end - length < begin) {
            break;
        }
        end -= length;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find_first_of(separators, start);
        // The rest after the last separator is a piece even when it is empty, so the result holds
        // at least one piece: "a," gives "a" and "". Here start may equal text.size(), which
        // substr accepts.
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The one-character view points at the parameter, which lives until the call returns; the
    // pieces refer to `text` and not to it.
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    for (std::string_view& line : lines) {
        // "a\r\nb" was split into "a\r" and "b"; one '\r' is taken off the end of a line, and a
        // '\r' elsewhere in it stays.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    return lines;
}

std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view item) {
    std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = item.substr(colon + 1);
    // Without a second ':' find gives npos, and substr then keeps the whole rest. For "a:" the
    // rest is empty, so the value is an empty text and the pair still exists.
    return std::pair{item.substr(0, colon), rest.substr(0, rest.find(':'))};
}

std::string Join(std::span<const std::string> texts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            out.append(separator);
        }
        out.append(texts[i]);
    }
    return out;
}

engine::Result<std::int64_t> ToInt64(std::string_view text) {
    std::int64_t value = 0;
    switch (ReadWhole(text, value)) {
    case WholeRead::Number:
        return value;
    case WholeRead::OutOfRange:
        return engine::MakeError(fmt::format("\"{}\" is out of the 64-bit range", text));
    case WholeRead::NoNumber:
        break;
    }
    return engine::MakeError(fmt::format("\"{}\" is not a whole number", text));
}

engine::Result<std::int32_t> ToInt32(std::string_view text) {
    std::int64_t value = 0;
    switch (ReadWhole(text, value)) {
    case WholeRead::Number:
        // "3000000000" fits in 64 bits and is read as a number, fails here and falls through to
        // the same error as a text beyond 64 bits.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value);
        }
        [[fallthrough]];
    case WholeRead::OutOfRange:
        return engine::MakeError(fmt::format("\"{}\" is out of the 32-bit range", text));
    case WholeRead::NoNumber:
        break;
    }
    return engine::MakeError(fmt::format("\"{}\" is not a whole number", text));
}

} // namespace Qorvel::DslUtil
