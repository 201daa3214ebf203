#pragma once
// JSON text for the record readers: loading a file with the parser's padding, and parsing text
// into a JsonValue. Tables and messages use this path; an nlohmann document binds through
// NlohmannValue instead.

#include "engine/Result.h"
#include "engine/record/JsonValue.h"

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Bytes the parser may read past the end of a text; a text with this much spare capacity is
// parsed where it lies, any other is copied first.
inline constexpr std::size_t JsonTextPadding = 64;

// The whole file, with JsonTextPadding bytes of capacity reserved past its end.
Result<std::string> LoadJsonFile(const std::filesystem::path& path);

// Makes sure `text` has the padding in its capacity (reallocating at most once).
void ReserveJsonPadding(std::string& text);

namespace detail {

// Parses `text` (a leading UTF-8 byte order mark is skipped) and hands its root to `bind`;
// `capacity` is how many bytes from text.data() may be read. An error names the first malformed
// place; values bound before it was found are the caller's to discard.
Result<void> ParseJsonText(std::string_view text, std::size_t capacity, ReadContext& context,
                           FunctionRef<void(JsonValue&)> bind, JsonReader reader = JsonReader::Stream);

// One walk over a parsed document: its root handed to `Walk`, issues and a failure going to `Context`.
struct JsonPass {
    ReadContext& Context;
    FunctionRef<void(JsonValue&)> Walk;
};

// Parses `text` once and walks its root once per pass, rewound in between. The first pass checks the
// whole document as ParseJsonText does, so a later pass starts only on a well-formed text (and skips
// what it leaves unread); the error is the first failing pass's.
Result<void> ParseJsonTextPasses(std::string_view text, std::size_t capacity, std::initializer_list<JsonPass> passes,
                                 JsonReader reader = JsonReader::Stream);

} // namespace detail
} // namespace engine
