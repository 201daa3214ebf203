#pragma once
// Rich-text markup of text widgets, parsed into runs of equal style. Tags:
//   <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name (aqua, black, blue, brown, cyan, darkblue,
//   fuchsia, green, grey, lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver,
//   teal, white, yellow), the value bare or in double or single quotes; </color>
//   <b></b>, <i></i>, <size=N></size>
// Tags nest. A tag that is not closed by its matching end tag (or an end tag without its opening
// one), and anything else in angle brackets, stays in the text as written.

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string Text;          // UTF-8, tags removed
    std::optional<Color> Tint; // innermost colour tag
    bool Bold = false;
    bool Italic = false;
    std::optional<int> Size; // innermost size tag
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Runs in text order; adjacent runs always differ in style; no empty runs.
    static std::vector<TextRun> Parse(std::string_view text);
    // The visible text (tags removed).
    static std::string Strip(std::string_view text);
    // A colour value as a colour tag takes it (quotes allowed); nothing when it is not one.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine
