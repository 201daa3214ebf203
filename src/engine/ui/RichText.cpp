/*
 * Turns marked-up text into runs of uniform style in three passes. Tokenize cuts the text into
 * literals and recognised tags, MatchTags marks the pairs that close properly, and Parse walks the
 * tokens with a stack of saved styles, writing unmatched tags out as text. Tokens are views into
 * the input, which must stay alive during the parse, while the finished runs own their text. Strip
 * is built on Parse, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct Token {
    enum class Type { Literal, Open, Close } Kind = Type::Literal;
    TagKind Tag = TagKind::Color;
    std::string_view Raw; // the literal text, or the whole tag as written
    Color TintValue;
    int SizeValue = 0;
    // Set by MatchTags on both halves of a pair; a tag left false is output from Raw as ordinary
    // text.
    bool Matched = false;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The size test must come first because this form of std::equal assumes the second range is as
    // long as the first. The casts matter for UTF-8 bytes: tolower is undefined for negative
    // values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Unquote(std::string_view v) {
    // Requiring two characters keeps a lone quote from serving as both opener and closer. One pair
    // is removed at most.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

struct NamedColor {
    std::string_view Name;
    Color Value;
};

constexpr NamedColor NamedColors[] = {
    {"aqua", Color::FromBytes(0, 255, 255)},     {"black", Color::FromBytes(0, 0, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},       {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", Color::FromBytes(0, 255, 255)},     {"darkblue", Color::FromBytes(0, 0, 160)},
    {"fuchsia", Color::FromBytes(255, 0, 255)},  {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},   {"lightblue", Color::FromBytes(173, 216, 230)},
    {"lime", Color::FromBytes(0, 255, 0)},       {"magenta", Color::FromBytes(255, 0, 255)},
    {"maroon", Color::FromBytes(128, 0, 0)},     {"navy", Color::FromBytes(0, 0, 128)},
    {"olive", Color::FromBytes(128, 128, 0)},    {"orange", Color::FromBytes(255, 165, 0)},
    {"purple", Color::FromBytes(128, 0, 128)},   {"red", Color::FromBytes(255, 0, 0)},
    {"silver", Color::FromBytes(192, 192, 192)}, {"teal", Color::FromBytes(0, 128, 128)},
    {"white", Color::FromBytes(255, 255, 255)},  {"yellow", Color::FromBytes(255, 255, 0)},
};

// Reads the inside of one "<...>" as a tag; false when it is no tag we know.
bool ReadTag(std::string_view inner, Token& token) {
    const bool closing = !inner.empty() && inner.front() == '/';
    if (closing) {
        inner.remove_prefix(1);
    }
    const size_t eq = inner.find('=');
    // Without '=' eq is npos, and substr then takes the whole string as the name.
    const std::string_view name = inner.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);
    const bool hasValue = eq != std::string_view::npos;

    TagKind kind;
    if (EqualsNoCase(name, "color")) {
        kind = TagKind::Color;
    } else if (EqualsNoCase(name, "b")) {
        kind = TagKind::Bold;
    } else if (EqualsNoCase(name, "i")) {
        kind = TagKind::Italic;
    } else if (EqualsNoCase(name, "size")) {
        kind = TagKind::Size;
    } else {
        return false;
    }
    token.Tag = kind;
    if (closing) {
        token.Kind = Token::Type::Close;
        // An end tag carrying a value is not a tag and stays in the text.
        return !hasValue;
    }
    token.Kind = Token::Type::Open;
    switch (kind) {
    case TagKind::Color: {
        if (!hasValue) {
            return false;
        }
        const auto c = RichText::ParseColor(value);
        if (!c) {
            return false;
        }
        token.TintValue = *c;
        return true;
    }
    case TagKind::Size: {
        const std::string_view digits = Unquote(value);
        int size = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        // from_chars stops at the first character it can't use, so end must reach the end of the
        // value: 12px is rejected, as are an empty value, zero, a negative number and one too
        // large for int.
        if (!hasValue || ec != std::errc{} || end != digits.data() + digits.size() || size <= 0) {
            return false;
        }
        token.SizeValue = size;
        return true;
    }
    case TagKind::Bold:
    case TagKind::Italic:
        return !hasValue;
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t literalStart = 0;
    size_t i = 0;
    auto flushLiteral = [&](size_t end) {
        // Adjacent tags have no text between them, and skipping the empty span avoids a useless
        // token.
        if (end > literalStart) {
            Token t;
            t.Raw = text.substr(literalStart, end - literalStart);
            tokens.push_back(t);
        }
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            // No '>' follows this point, so no later '<' can be closed either; the final flush
            // takes the rest as a literal.
            break;
        }
        Token tag;
        if (ReadTag(text.substr(i + 1, close - i - 1), tag)) {
            // Must run before literalStart moves past the tag, or the text in front of it would be
            // lost.
            flushLiteral(i);
            tag.Raw = text.substr(i, close - i + 1);
            tokens.push_back(tag);
            i = close + 1;
            literalStart = i;
        } else {
            ++i; // the '<' is plain text; a tag may still start after it
        }
    }
    flushLiteral(text.size());
    return tokens;
}

void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.Kind == Token::Type::Open) {
            open.push_back(i);
        } else if (t.Kind == Token::Type::Close) {
            // An end tag is compared with the innermost open tag alone. If b and then i are opened
            // and b is closed, i is on top, so the b pair stays unmatched. This keeps matched
            // pairs from crossing, which the style stack in Parse relies on.
            if (!open.empty() && tokens[open.back()].Tag == t.Tag) {
                tokens[open.back()].Matched = true;
                t.Matched = true;
                open.pop_back();
            }
        }
    }
}

struct Style {
    // Empty Tint or Size means that no tag of that kind is in effect.
    std::optional<Color> Tint;
    bool Bold = false;
    bool Italic = false;
    std::optional<int> Size;
    bool operator==(const Style&) const = default;
};

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    // A leading '#' commits to hexadecimal: a malformed value fails here and is not looked up
    // among the names.
    if (!value.empty() && value.front() == '#') {
        const auto c = Color32::ParseHex(value);
        if (!c) {
            return std::nullopt;
        }
        return c->ToColor();
    }
    for (const NamedColor& named : NamedColors) {
        if (EqualsNoCase(named.Name, value)) {
            return named.Value;
        }
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);

    std::vector<TextRun> runs;
    std::vector<std::pair<TagKind, Style>> stack; // style before each open tag
    Style style;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Literals and unmatched tags arrive as separate tokens, and a nested tag may repeat
            // the current style, so equal neighbours are joined here to keep adjacent runs
            // different.
            if (last.Tint == style.Tint && last.Bold == style.Bold && last.Italic == style.Italic &&
                last.Size == style.Size) {
                last.Text.append(piece);
                return;
            }
        }
        runs.push_back(TextRun{std::string(piece), style.Tint, style.Bold, style.Italic, style.Size});
    };
    for (const Token& t : tokens) {
        if (t.Kind == Token::Type::Literal || !t.Matched) {
            append(t.Raw);
            continue;
        }
        if (t.Kind == Token::Type::Open) {
            // Saves the style before changing it, so closing size 20 inside size 30 returns to 30.
            stack.emplace_back(t.Tag, style);
            switch (t.Tag) {
            case TagKind::Color:
                style.Tint = t.TintValue;
                break;
            case TagKind::Bold:
                style.Bold = true;
                break;
            case TagKind::Italic:
                style.Italic = true;
                break;
            case TagKind::Size:
                style.Size = t.SizeValue;
                break;
            }
        } else {
            // Matched pairs nest, so the top entry belongs to this tag's opener and the stack
            // can't be empty here. Restoring the whole style undoes just what that opener changed.
            style = stack.back().second;
            stack.pop_back();
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text)) {
        out += run.Text;
    }
    return out;
}

} // namespace engine
