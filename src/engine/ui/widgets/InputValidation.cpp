/*
 * Decides for one character at a time whether it may enter a text at a given position, and in
 * which form. Validate picks the rule by content type and returns the character to insert,
 * possibly in another case, or 0 to refuse it. The rules look only at the text passed in and keep
 * no state, so callers must remove any selected text first and insert the result at the same
 * position.
 */
#include "engine/ui/widgets/InputValidation.h"

#include <string_view>

namespace engine::InputValidation {

namespace {
bool IsDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}
bool IsAsciiLetter(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
}
bool IsLower(char32_t ch) {
    return ch >= U'a' && ch <= U'z';
}
bool IsUpper(char32_t ch) {
    return ch >= U'A' && ch <= U'Z';
}
// Only ASCII letters change; a Greek or Cyrillic letter comes back as it was.
char32_t ToUpper(char32_t ch) {
    return IsLower(ch) ? ch - 32 : ch;
}
char32_t ToLower(char32_t ch) {
    return IsUpper(ch) ? ch + 32 : ch;
}

constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

char32_t ValidateNumber(const std::u32string& text, size_t pos, char32_t ch, bool decimal) {
    // In "-5" a digit at position 0 is refused, and so is a second sign. This test has to come
    // before the digit test, which would let the digit in.
    if (pos == 0 && !text.empty() && text[0] == U'-') {
        return 0; // nothing goes before the sign
    }
    if (IsDigit(ch)) {
        return ch;
    }
    if (ch == U'-' && pos == 0) {
        return ch;
    }
    // The point may stand anywhere after a sign, also first, so ".5" can be typed.
    if (decimal && ch == U'.' && text.find(U'.') == std::u32string::npos) {
        return ch;
    }
    return 0;
}

char32_t ValidateName(const std::u32string& text, size_t pos, char32_t ch) {
    // Zero stands for no neighbour at either end of the text.
    const char32_t before = pos > 0 ? text[pos - 1] : 0;
    const char32_t after = pos < text.size() ? text[pos] : 0;
    if (IsLetter(ch)) {
        // A letter starting a word is upper case; one inside a word (not after an apostrophe) lower.
        if (IsLower(ch) && (pos == 0 || before == U' ')) {
            return ToUpper(ch);
        }
        // Typing "mCD" gives "Mcd", while after the apostrophe in "O'" both "b" and "B" stay as
        // typed.
        if (IsUpper(ch) && pos > 0 && before != U' ' && before != U'\'') {
            return ToLower(ch);
        }
        return ch;
    }
    // Both neighbours count: in "Ann Lee" a space is refused at position 3 as well as at 4.
    const bool besideSeparator = before == U' ' || before == U'\'' || after == U' ' || after == U'\'';
    if (ch == U'\'') {
        return text.find(U'\'') == std::u32string::npos && !besideSeparator ? ch : 0;
    }
    if (ch == U' ') {
        return pos != 0 && !besideSeparator ? ch : 0;
    }
    return 0;
}

char32_t ValidateEmail(const std::u32string& text, size_t pos, char32_t ch) {
    if (IsAsciiLetter(ch) || IsDigit(ch)) {
        return ch;
    }
    if (ch == U'@') {
        return text.find(U'@') == std::u32string::npos ? ch : 0;
    }
    if (kEmailSpecials.find(ch) != std::u32string_view::npos) {
        return ch;
    }
    if (ch == U'.') {
        const char32_t before = pos > 0 ? text[pos - 1] : 0;
        const char32_t after = pos < text.size() ? text[pos] : 0;
        // Refuses a point next to another on either side, so "a.b" takes none at position 1 or 2.
        return before != U'.' && after != U'.' ? ch : 0;
    }
    return 0;
}
} // namespace

bool IsLetter(char32_t ch) {
    if (IsAsciiLetter(ch)) {
        return true;
    }
    // This range also contains the multiplication and division signs, 0xD7 and 0xF7, which are not
    // letters.
    if (ch >= 0xC0 && ch <= 0x24F) {
        return ch != 0xD7 && ch != 0xF7;
    }
    return (ch >= 0x370 && ch <= 0x3FF && ch != 0x37E && ch != 0x387) ||     // Greek
           (ch >= 0x400 && ch <= 0x4FF) ||                                   // Cyrillic
           (ch >= 0x1100 && ch <= 0x11FF) ||                                 // Hangul jamo
           (ch >= 0x3041 && ch <= 0x30FF && ch != 0x30A0 && ch != 0x30FB) || // kana
           (ch >= 0x3131 && ch <= 0x318E) ||                                 // Hangul compatibility jamo
           (ch >= 0x4E00 && ch <= 0x9FFF) ||                                 // CJK ideographs
           (ch >= 0xA960 && ch <= 0xA97F) ||                                 // Hangul jamo extended A
           (ch >= 0xAC00 && ch <= 0xD7A3) ||                                 // Hangul syllables
           (ch >= 0xD7B0 && ch <= 0xD7FF);                                   // Hangul jamo extended B
}

bool IsMasked(InputContentType type) {
    return type == InputContentType::Password || type == InputContentType::Pin;
}

// The cases need no default, because a value outside the enum falls through to the refusal at the
// end.
char32_t Validate(InputContentType type, const std::u32string& text, size_t pos, char32_t ch) {
    switch (type) {
    case InputContentType::Standard:
    case InputContentType::Password:
        return ch;
    case InputContentType::IntegerNumber:
        return ValidateNumber(text, pos, ch, false);
    case InputContentType::DecimalNumber:
        return ValidateNumber(text, pos, ch, true);
    case InputContentType::Pin:
        return IsDigit(ch) ? ch : 0;
    case InputContentType::Alphanumeric:
        return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case InputContentType::Name:
        return ValidateName(text, pos, ch);
    case InputContentType::EmailAddress:
        return ValidateEmail(text, pos, ch);
    }
    return 0;
}

} // namespace engine::InputValidation
