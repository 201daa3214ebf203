/*
 * Decodes a nickname from UTF-8 to code points and tests them in passes, so the result names the
 * first broken rule and not the first bad character. Malformed bytes become U+FFFD, which no
 * allowed range contains, so damaged text is refused by the last pass without a separate error
 * path.
 */
#include "state/rules/NicknameRules.h"

#include <vector>

namespace util {
namespace {

constexpr char32_t Invalid = 0xFFFD;

// Code points of UTF-8 text; a malformed or truncated sequence gives U+FFFD for its first byte.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            points.push_back(Invalid);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text: a three-byte lead at 0 in a
        // two-byte text gives 0 + 2 < 2, so the loop below never reads past the end.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: EA B0 80 goes 0x0A, 0x2B0, 0xAC00.
                point = (point << 6) | (next & 0x3F);
            }
        }
        if (!ok || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            points.push_back(Invalid);
            // Only the lead is skipped, so any continuation bytes after it are read again as leads
            // and give one U+FFFD each.
            ++i;
            continue;
        }
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

bool IsAsciiPunctuation(char32_t c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

// Unicode white space.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsAllowed(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x318E) || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

int Utf16Length(std::string_view utf8) {
    int units = 0;
    for (const char32_t c : Decode(utf8)) {
        units += c > 0xFFFF ? 2 : 1;
    }
    return units;
}

NicknameCheck CheckNickname(std::string_view utf8) {
    // One Hangul syllable counts 1 and is too short; one emoji counts 2, passes here and fails at
    // IsAllowed.
    if (Utf16Length(utf8) < 2) {
        return NicknameCheck::TooShort;
    }
    const std::vector<char32_t> points = Decode(utf8);
    // A full pass of its own: "é!" reports SpecialCharacter although the unusable é comes first.
    for (const char32_t c : points) {
        if (IsAsciiPunctuation(c) || IsWhiteSpace(c)) {
            return NicknameCheck::SpecialCharacter;
        }
    }
    for (const char32_t c : points) {
        if (!IsAllowed(c)) {
            return NicknameCheck::UnusableCharacter;
        }
    }
    return NicknameCheck::Ok;
}

std::string_view NicknameCheckKey(NicknameCheck check) {
    switch (check) {
    case NicknameCheck::TooShort:
        return "팝업문구_닉네임최소글자안내";
    case NicknameCheck::SpecialCharacter:
        return "팝업문구_닉네임특수문자안내";
    case NicknameCheck::UnusableCharacter:
        return "팝업문구_닉네임사용불가문자안내";
    case NicknameCheck::Ok:
        break;
    }
    return {};
}

} // namespace util
