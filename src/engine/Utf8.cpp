/*
 * Converts between UTF-8 bytes and code points without ever failing: whatever cannot be
 * represented becomes U+FFFD. Decode checks each sequence in full before accepting it, and Encode
 * builds on Append, which picks the byte length from the size of the code point.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t Replacement = 0xFFFD;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound, as each code point or replacement uses up at least one
    // byte.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a sequence.
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // Checked before the loop below, which reads up to text[i + extra]. Two bytes E2 82 at the
        // end need index i + 2, so each yields a replacement.
        if (i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(Replacement); // truncated sequence
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82, then
            // 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        // Reject overlong forms, surrogates and values past U+10FFFF.
        static constexpr char32_t MinForLength[4] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 give 0, below the 0x80 minimum for two bytes, and are refused.
        if (!ok || cp < MinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(Replacement);
            // Only the lead byte is skipped, so a valid character right after a broken lead is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    // Keeps the output valid UTF-8 for any input value.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = Replacement;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 splits into 0x03 and 0x29, giving the bytes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t cp : codepoints) {
        Append(out, cp);
    }
    return out;
}

size_t Length(std::string_view text) {
    // Malformed bytes count too, one for each replacement.
    return Decode(text).size();
}

} // namespace engine::utf8
