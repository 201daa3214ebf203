#pragma once
// The character rules of an input field's content types: which character may be typed at a
// position of a text, and in which form.

#include <string>

namespace engine {

enum class InputContentType {
    Standard,      // anything
    IntegerNumber, // digits, a leading '-'
    DecimalNumber, // digits, a leading '-', one '.'
    Alphanumeric,  // ASCII letters and digits
    Name,          // letters; each word capitalised; single spaces and one apostrophe between letters
    EmailAddress,  // ASCII letters, digits, one '@', the address special characters, no ".."
    Password,      // anything, shown masked
    Pin            // digits only, shown masked
};

namespace InputValidation {

// The character to insert when `ch` is typed at code point `pos` of `text` (nothing selected); 0
// when it is refused.
char32_t Validate(InputContentType type, const std::u32string& text, size_t pos, char32_t ch);
// Whether the field shows its text masked.
bool IsMasked(InputContentType type);
// Letters for the Name rule: ASCII, Latin, Greek, Cyrillic, Hangul, kana and CJK ideographs.
bool IsLetter(char32_t ch);

} // namespace InputValidation

} // namespace engine
