#pragma once
// The local checks of a new nickname, made before the server is asked, in this order: at least 2 UTF-16 units;
// no ASCII punctuation and no white space of any kind; only Hangul syllables, Hangul compatibility letters,
// ASCII letters and digits. There is no upper bound here: the input field limits the length.

#include <string>
#include <string_view>

namespace util {

enum class NicknameCheck { Ok, TooShort, SpecialCharacter, UnusableCharacter };

// The length in UTF-16 units of UTF-8 text (a character outside the basic plane counts 2; a malformed byte 1).
int Utf16Length(std::string_view utf8);
// The first rule the name breaks, or Ok.
NicknameCheck CheckNickname(std::string_view utf8);
// The OK box key of a broken rule; empty for Ok.
std::string_view NicknameCheckKey(NicknameCheck check);

} // namespace util
