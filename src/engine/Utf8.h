#pragma once
// UTF-8 helpers: decoding to code points (a malformed sequence becomes U+FFFD, one per bad byte)
// and encoding back.

#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codepoints);
void Append(std::string& out, char32_t codepoint);
// Number of code points.
size_t Length(std::string_view text);

} // namespace engine::utf8
