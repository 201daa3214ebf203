/*
 * Checks UTF-8 decoding and encoding on Korean, symbol and emoji text, and on malformed input,
 * where bad bytes turn into U+FFFD instead of ending the conversion.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace utf8 = engine::utf8;

namespace {

TEST(Utf8Test, DecodesAndEncodesKoreanAndAstral) {
    const std::string text = "체력 A😀";
    const std::u32string cps = utf8::Decode(text);
    ASSERT_EQ(cps.size(), 5u);
    EXPECT_EQ(cps[0], U'체');
    EXPECT_EQ(cps[2], U' ');
    EXPECT_EQ(cps[4], U'\U0001F600');
    EXPECT_EQ(utf8::Encode(cps), text);
    EXPECT_EQ(utf8::Length("★★★"), 3u);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    // The sequence breaks off after two of its three bytes, and each of them gives its own U+FFFD:
    // 1 + 2 = 3.
    const std::u32string truncated = utf8::Decode("a\xEC\xB2");
    ASSERT_EQ(truncated.size(), 3u);
    EXPECT_EQ(truncated[1], U'\uFFFD');
    EXPECT_EQ(truncated[2], U'\uFFFD');
    EXPECT_EQ(utf8::Decode("\xC0\xAF"), (std::u32string{U'\uFFFD', U'\uFFFD'})); // overlong '/'
    EXPECT_EQ(utf8::Decode("\xED\xA0\x80").front(), U'\uFFFD');                  // surrogate
    // The literal is split because in one piece the b would be read as another hex digit of the
    // escape.
    EXPECT_EQ(utf8::Decode("\xFF"
                           "b"),
              (std::u32string{U'\uFFFD', U'b'}));
    EXPECT_EQ(utf8::Encode(std::u32string{0xD800}), "\xEF\xBF\xBD");
}

} // namespace
