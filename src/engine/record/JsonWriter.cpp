#include "engine/record/JsonWriter.h"

#include "engine/record/TextCoercion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace engine::detail {
namespace {

// Length of the well-formed UTF-8 sequence at text[at] (lead byte at least 0x80), or 0 when it is
// malformed: overlong, a surrogate, past U+10FFFF or cut short. The same sequences nlohmann rejects.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(text[at + offset]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    const unsigned char second = byte(1);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// Whether none of the eight bytes needs a look of its own: each is printable ASCII other than '"' and '\\'.
bool PlainWord(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t High = 0x8080808080808080ULL;
    const std::uint64_t quote = word ^ (Ones * '"');
    const std::uint64_t backslash = word ^ (Ones * '\\');
    const std::uint64_t special = (word & High) | ((word - Ones * 0x20) & ~word & High) |
                                  ((quote - Ones) & ~quote & High) | ((backslash - Ones) & ~backslash & High);
    return special == 0;
}

// False, with `out` partly written, on malformed UTF-8.
bool AppendEscaped(TextOut& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::size_t run = 0; // start of the bytes not yet copied
    std::size_t at = 0;
    while (at < text.size()) {
        // Most text is plain ASCII: skip it eight bytes at a time, the last few padded with plain bytes.
        for (std::uint64_t word = 0; at < text.size(); at += 8) {
            const std::size_t count = std::min<std::size_t>(8, text.size() - at);
            if (count < 8) {
                word = 0x7878787878787878ULL;
            }
            std::memcpy(&word, text.data() + at, count);
            if (!PlainWord(word)) {
                break;
            }
        }
        if (at >= text.size()) {
            at = text.size();
            break;
        }
        const auto ch = static_cast<unsigned char>(text[at]);
        if (ch >= 0x80) {
            // A run of non-ASCII characters (Korean text) is checked sequence by sequence.
            do {
                const std::size_t length = Utf8SequenceLength(text, at);
                if (length == 0) {
                    return false;
                }
                at += length;
            } while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x80);
            continue;
        }
        if (ch >= 0x20 && ch != '"' && ch != '\\') {
            ++at;
            continue;
        }
        out.Put(text.substr(run, at - run));
        switch (ch) {
        case '"':
            out.Put("\\\"");
            break;
        case '\\':
            out.Put("\\\\");
            break;
        case '\b':
            out.Put("\\b");
            break;
        case '\f':
            out.Put("\\f");
            break;
        case '\n':
            out.Put("\\n");
            break;
        case '\r':
            out.Put("\\r");
            break;
        case '\t':
            out.Put("\\t");
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', Hex[ch >> 4], Hex[ch & 0xF]};
            out.Put(std::string_view(escape, sizeof escape));
            break;
        }
        }
        ++at;
        run = at;
    }
    out.Put(text.substr(run));
    return true;
}

// Plain ASCII text, copied eight bytes at a time as it is checked; false, with nothing kept, otherwise.
bool AppendPlain(TextOut& out, std::string_view text) {
    char* const start = out.Room(text.size() + 8); // the last word may be stored whole
    char* to = start;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8, to += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        if (!PlainWord(word)) {
            return false;
        }
        std::memcpy(to, &word, 8);
    }
    if (const std::size_t count = text.size() - at; count > 0) {
        std::uint64_t word = 0x7878787878787878ULL;
        std::memcpy(&word, text.data() + at, count);
        if (!PlainWord(word)) {
            return false;
        }
        std::memcpy(to, &word, 8);
        to += count;
    }
    out.Advance(to);
    return true;
}

} // namespace

void AppendJsonString(TextOut& out, std::string_view text) {
    const std::size_t start = out.Size();
    out.Put('"');
    if (AppendPlain(out, text) || AppendEscaped(out, text)) {
        out.Put('"');
        return;
    }
    // Malformed UTF-8 is rare: its replacement is left to the document writer, so it matches exactly.
    out.Truncate(start);
    AppendJsonDocument(out, nlohmann::ordered_json(std::string(text)));
}

void AppendJsonString(std::string& out, std::string_view text) {
    TextOut writer(out);
    AppendJsonString(writer, text);
}

namespace {

template <class Integer> void AppendInteger(TextOut& out, Integer value) {
    char* at = out.Room(24);
    // A negative value turns huge here: one test for both signs. Most counts and levels of a body are one digit.
    if (static_cast<std::uint64_t>(value) < 10) {
        *at = static_cast<char>('0' + value);
        out.Advance(at + 1);
        return;
    }
    out.Advance(std::to_chars(at, at + 24, value).ptr);
}

} // namespace

void AppendJsonNumber(TextOut& out, std::int64_t value) {
    AppendInteger(out, value);
}

void AppendJsonNumber(TextOut& out, std::uint64_t value) {
    AppendInteger(out, value);
}

void AppendJsonNumber(TextOut& out, double value) {
    if (!std::isfinite(value)) {
        out.Put("null"); // as nlohmann writes NaN and the infinities
        return;
    }
    // nlohmann's own shortest round-trip form ("1.0", "1e+20"), so the text is the dump's.
    constexpr std::size_t Longest = 64;
    char* at = out.Room(Longest);
    out.Advance(nlohmann::detail::to_chars(at, at + Longest, value));
}

void AppendJsonDocument(TextOut& out, const nlohmann::ordered_json& json) {
    out.Put(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

namespace {

void AppendEnumTextOnce(const EnumCodec& codec, EnumWireForm form, std::int64_t value, TextOut& out) {
    switch (form) {
    case EnumWireForm::Description: {
        std::string_view description = codec.ToDescription(value);
        if (description.empty()) {
            out.Put("null");
        } else {
            AppendJsonString(out, description);
        }
        return;
    }
    case EnumWireForm::Name: {
        std::string_view name = codec.ToName(value);
        if (name.empty()) {
            AppendJsonNumber(out, value);
        } else {
            AppendJsonString(out, name);
        }
        return;
    }
    case EnumWireForm::Number:
        AppendJsonNumber(out, value);
        return;
    }
}

} // namespace

void AppendEnumText(const EnumCodec& codec, EnumWireForm form, std::int64_t value, TextOut& out) {
    // The items of a body mostly repeat one member: the last text written is kept.
    struct Last {
        const EnumCodec* Codec = nullptr;
        EnumWireForm Form = EnumWireForm::Number;
        std::int64_t Value = 0;
        std::string Text;
    };
    thread_local Last last;
    if (last.Codec == &codec && last.Form == form && last.Value == value) {
        out.Put(last.Text);
        return;
    }
    const std::size_t start = out.Size();
    AppendEnumTextOnce(codec, form, value, out);
    last.Codec = &codec;
    last.Form = form;
    last.Value = value;
    last.Text.assign(out.Data() + start, out.Size() - start);
}

void AppendFloatText(float value, TextOut& out) {
    // The shortest decimal that reads back as the same float, as WriteFloat stores it.
    std::optional<double> shortest = std::isfinite(value) ? ParseDouble(FloatToText(value)) : std::nullopt;
    AppendJsonNumber(out, shortest ? *shortest : static_cast<double>(value));
}

} // namespace engine::detail

namespace engine {

void RecordInfo::WriteText(const void* record, std::string& out) const {
    detail::TextOut writer(out);
    WriteText(record, writer);
}

void RecordInfo::WriteText(const void* record, detail::TextOut& out) const {
    out.Put('{');
    bool first = true;
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        const FieldInfo& field = _fields[i];
        const std::string_view keyText = _keyTexts[i];
        out.Put(first ? keyText.substr(1) : keyText);
        first = false;
        if (field.WriteText) {
            field.WriteText(record, out);
        } else {
            nlohmann::ordered_json value;
            field.Write(record, value);
            detail::AppendJsonDocument(out, value);
        }
    }
    if (_extension) {
        const auto& extension =
            *static_cast<const nlohmann::ordered_json*>(_extension->Address(const_cast<void*>(record)));
        if (extension.is_object()) {
            for (auto it = extension.begin(); it != extension.end(); ++it) {
                if (FindExact(it.key())) {
                    continue; // a declared key keeps the field's value
                }
                if (!first) {
                    out.Put(',');
                }
                first = false;
                detail::AppendJsonString(out, it.key());
                out.Put(':');
                detail::AppendJsonDocument(out, it.value());
            }
        }
    }
    out.Put('}');
}

} // namespace engine
