/*
 * Converts single JSON values into booleans, integers, floating-point numbers, texts, dates,
 * enumeration members and free-form JSON, and writes enumerations and floats back. A reader first
 * looks at the token's kind, then picks the conversion for it; when none fits, it reports to the
 * ReadContext and leaves `out` untouched, so the caller's field can keep its value. Most readers
 * pass through WithReader into a template body that is compiled once for DomValue and once for
 * JsonValue, while dates and free-form JSON use the virtual interface alone. The readers keep no
 * state of their own between calls.
 */
#include "engine/record/FieldCodec.h"

#include "engine/record/DocumentValue.h"

#include <cmath>
#include <type_traits>

namespace engine::detail {
namespace {

// Calls `read` with the document reader's value behind `value` when it has one (plain inline reads), else with
// `value` itself (the virtual interface).
template <class F> decltype(auto) WithReader(JsonValue& value, F&& read) {
    // `read` is instantiated for both types, so its body has to compile, and return the same type,
    // for DomValue and JsonValue alike. DomValue is final, which lets the compiler call its
    // overrides directly.
    if (DomValue* document = AsDocument(value)) {
        return read(*document);
    }
    return read(value);
}

// The text a scalar token stands for when a text is asked of it.
template <class V> std::string ScalarText(V& value) {
    // Null, arrays and objects give an empty text, so callers sort those kinds out beforehand.
    switch (value.Kind()) {
    case JsonKind::Integer:
        return std::to_string(value.Int64());
    case JsonKind::Unsigned:
        return std::to_string(value.Uint64());
    case JsonKind::Double:
        return DoubleToText(value.Double());
    case JsonKind::Bool:
        return value.Bool() ? "true" : "false";
    case JsonKind::String:
        return std::string(value.String());
    default:
        return {};
    }
}

// Numbers count as true unless they are zero, but only whole-number tokens do: 1.0 is a Double
// token and ends in the mismatch, as does null. Texts are trimmed and compared without case, so "
// True " reads as true while "1" is refused.
template <class V> bool ReadBoolOf(V& value, ReadContext& context, bool& out) {
    switch (value.Kind()) {
    case JsonKind::Bool:
        out = value.Bool();
        return true;
    case JsonKind::Integer:
        out = value.Int64() != 0;
        return true;
    case JsonKind::Unsigned:
        // An Unsigned token holds a value above the signed 64-bit range, so it can't be zero.
        out = true;
        return true;
    case JsonKind::String: {
        std::string_view text = TrimAscii(value.String());
        if (EqualsIgnoringAsciiCase(text, "true")) {
            out = true;
            return true;
        }
        if (EqualsIgnoringAsciiCase(text, "false")) {
            out = false;
            return true;
        }
        break;
    }
    default:
        break;
    }
    context.Mismatch("a boolean", value);
    return false;
}

// One reader for both signs: T is std::int64_t or std::uint64_t, and [min, max] lies within T.
template <class T, class V> bool ReadWhole(V& value, ReadContext& context, T min, T max, T& out) {
    std::optional<T> number;
    switch (value.Kind()) {
    case JsonKind::Integer:
        // Without the sign test, -1 read for an unsigned field would wrap to 18446744073709551615
        // and pass the range check of a 64-bit field.
        if (std::is_signed_v<T> || value.Int64() >= 0) {
            number = static_cast<T>(value.Int64());
        }
        break;
    case JsonKind::Unsigned:
        // Only above the signed range, so never a signed field's value.
        if constexpr (std::is_unsigned_v<T>) {
            number = value.Uint64();
        }
        break;
    case JsonKind::Double: {
        double d = value.Double();
        // A whole number written with a fraction or exponent ("3.0", "1e3"); the bounds are exact doubles.
        if (std::trunc(d) == d && d >= static_cast<double>(min) && d < static_cast<double>(max) + 1.0) {
            // The bounds have to be tested before this cast, since converting a double outside T's
            // range is undefined. With the largest int64 as max, the upper bound rounds to 2^63
            // and is exclusive, so 2^63 itself is refused. NaN fails the trunc comparison and
            // infinity fails a bound.
            number = static_cast<T>(d);
        }
        break;
    }
    case JsonKind::String:
        if constexpr (std::is_signed_v<T>) {
            number = ParseInt64(value.String());
        } else {
            number = ParseUint64(value.String());
        }
        break;
    default:
        break;
    }
    // Every kind of token meets the field's range here, texts included: with max 255, both 300 and
    // "300" are reported as not being "an integer from 0 to 255".
    if (number && *number >= min && *number <= max) {
        out = *number;
        return true;
    }
    context.Mismatch(fmt::format("an integer from {} to {}", min, max), value);
    return false;
}

} // namespace

bool ReadBool(JsonValue& value, ReadContext& context, bool& out) {
    return WithReader(value, [&](auto& v) { return ReadBoolOf(v, context, out); });
}

bool ReadSigned(JsonValue& value, ReadContext& context, std::int64_t min, std::int64_t max, std::int64_t& out) {
    return WithReader(value, [&](auto& v) { return ReadWhole(v, context, min, max, out); });
}

bool ReadUnsigned(JsonValue& value, ReadContext& context, std::uint64_t max, std::uint64_t& out) {
    // The lower bound is typed because T is deduced from both bounds; a plain 0 would make the
    // deduction conflict.
    return WithReader(value, [&](auto& v) { return ReadWhole(v, context, std::uint64_t{0}, max, out); });
}

namespace {

template <class V> bool ReadFloatingOf(V& value, ReadContext& context, bool singlePrecision, double& out) {
    std::optional<double> number;
    switch (value.Kind()) {
    case JsonKind::Integer:
        // Whole numbers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        number = static_cast<double>(value.Int64());
        break;
    case JsonKind::Unsigned:
        number = static_cast<double>(value.Uint64());
        break;
    case JsonKind::Double:
        number = value.Double();
        break;
    case JsonKind::String:
        number = ParseDouble(value.String());
        break;
    default:
        break;
    }
    // The value is narrowed only to test it: 1e39 is a valid double but too large for a float, so
    // a single-precision field refuses it. `out` still receives the double, and the caller narrows
    // it.
    if (number && (!singlePrecision || std::isfinite(static_cast<float>(*number)))) {
        out = *number;
        return true;
    }
    context.Mismatch(singlePrecision ? "a single-precision number" : "a number", value);
    return false;
}

// Only arrays and objects are refused. Null succeeds with an empty text, so unlike a mismatch it
// does overwrite what the field held.
template <class V> bool ReadTextOf(V& value, ReadContext& context, std::string& out) {
    switch (value.Kind()) {
    case JsonKind::String:
        out.assign(value.String());
        return true;
    case JsonKind::Null:
        out.clear();
        return true;
    case JsonKind::Integer:
    case JsonKind::Unsigned:
    case JsonKind::Double:
    case JsonKind::Bool:
        out = ScalarText(value);
        return true;
    default:
        context.Mismatch("text", value);
        return false;
    }
}

} // namespace

bool ReadFloating(JsonValue& value, ReadContext& context, bool singlePrecision, double& out) {
    return WithReader(value, [&](auto& v) { return ReadFloatingOf(v, context, singlePrecision, out); });
}

bool ReadText(JsonValue& value, ReadContext& context, std::string& out) {
    return WithReader(value, [&](auto& v) { return ReadTextOf(v, context, out); });
}

// Numbers and null end in the same mismatch as an unreadable text; an optional date handles null
// and "" before it gets here.
bool ReadDate(JsonValue& value, ReadContext& context, DateTime& out) {
    if (value.Kind() == JsonKind::String) {
        if (std::optional<DateTime> date = DateTime::Parse(value.String())) {
            out = *date;
            return true;
        }
    }
    context.Mismatch("a date-time text", value);
    return false;
}

// Copies the whole tree by calling itself for each element and member, so the recursion goes as
// deep as the document nests. Every kind has a JSON form, hence the result is always true.
bool ReadDynamic(JsonValue& value, ReadContext& context, nlohmann::ordered_json& out) {
    switch (value.Kind()) {
    case JsonKind::Null:
        out = nullptr;
        break;
    case JsonKind::Bool:
        out = value.Bool();
        break;
    case JsonKind::Integer:
        out = value.Int64();
        break;
    case JsonKind::Unsigned:
        out = value.Uint64();
        break;
    case JsonKind::Double:
        out = value.Double();
        break;
    case JsonKind::String:
        out = std::string(value.String());
        break;
    case JsonKind::Array:
        // Set before the loop so that an empty array is stored as [] and nothing remains of the
        // earlier value.
        out = nlohmann::ordered_json::array();
        value.ForEachElement([&](JsonValue& element) {
            nlohmann::ordered_json item;
            ReadDynamic(element, context, item);
            out.push_back(std::move(item));
        });
        break;
    case JsonKind::Object:
        out = nlohmann::ordered_json::object();
        value.ForEachMember([&](std::string_view key, JsonValue& member) {
            nlohmann::ordered_json item;
            ReadDynamic(member, context, item);
            // A repeated key overwrites its earlier value but keeps its first position:
            // {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
            out[std::string(key)] = std::move(item);
        });
        break;
    }
    return true;
}

bool IsEmptyText(JsonValue& value) {
    // Blanks are not trimmed, so " " does not count as empty.
    return WithReader(value, [](auto& v) { return v.Kind() == JsonKind::String && v.String().empty(); });
}

namespace {

// The Description form looks up description texts only; the Name and Number forms share one path
// that takes either names or numbers. `optional` affects nothing but the report about an unknown
// description.
template <class V>
EnumRead ReadEnumOf(V& value, ReadContext& context, const EnumCodec& codec, EnumWireForm form, bool optional,
                    std::int64_t& out) {
    JsonKind kind = value.Kind();
    if (form == EnumWireForm::Description) {
        if (kind == JsonKind::Null) {
            return EnumRead::NoValue;
        }
        if (kind == JsonKind::Array || kind == JsonKind::Object) {
            context.Mismatch(fmt::format("a description text of {}", codec.TypeName), value);
            return EnumRead::Mismatch;
        }
        // Any other token is taken as text; a number as its decimal digits.
        std::string scratch;
        std::string_view text;
        if (kind == JsonKind::String) {
            text = value.String();
        } else {
            scratch = ScalarText(value);
            // `text` is only a view, so `scratch` has to live until the look-up and the report are
            // done.
            text = scratch;
        }
        if (std::optional<std::int64_t> member = codec.FromDescription(text)) {
            out = *member;
            return EnumRead::Member;
        }
        // Reported, yet not a mismatch: on NoValue the caller zeroes or clears the field instead
        // of keeping its old value.
        context.UnknownMember(codec.TypeName, text, optional);
        return EnumRead::NoValue;
    }
    if (kind == JsonKind::String) {
        std::string_view text = value.String();
        // The exact look-up goes first so that names differing only in case stay distinct; a
        // number in text form is the last resort.
        std::optional<std::int64_t> member = codec.FromName(text);
        if (!member) {
            member = codec.FromNameIgnoringCase(text);
        }
        if (!member) {
            member = ParseInt64(text);
        }
        // The range is that of the underlying type, not of the declared members. For an 8-bit
        // unsigned enumeration "200" is accepted even if no member has that value, while "300" is
        // a mismatch.
        if (member && codec.InRange(*member)) {
            out = *member;
            return EnumRead::Member;
        }
    } else if (kind == JsonKind::Integer && codec.InRange(value.Int64())) {
        // Only Integer tokens are taken, so 3.0 is a mismatch here although an integer field would
        // accept it.
        out = value.Int64();
        return EnumRead::Member;
    }
    context.Mismatch(fmt::format("a member of {}", codec.TypeName), value);
    return EnumRead::Mismatch;
}

} // namespace

EnumRead ReadEnum(JsonValue& value, ReadContext& context, const EnumCodec& codec, EnumWireForm form, bool optional,
                  std::int64_t& out) {
    return WithReader(value, [&](auto& v) { return ReadEnumOf(v, context, codec, form, optional, out); });
}

void WriteEnum(const EnumCodec& codec, EnumWireForm form, std::int64_t value, nlohmann::ordered_json& out) {
    switch (form) {
    case EnumWireForm::Description: {
        std::string_view description = codec.ToDescription(value);
        if (description.empty()) {
            out = nullptr; // a member without a description text, or a value that names no member
        } else {
            out = std::string(description);
        }
        return;
    }
    case EnumWireForm::Name: {
        std::string_view name = codec.ToName(value);
        if (name.empty()) {
            // Falling back to the number keeps the value readable, since ReadEnumOf takes whole
            // numbers in this form too.
            out = value;
        } else {
            out = std::string(name);
        }
        return;
    }
    case EnumWireForm::Number:
        out = value;
        return;
    }
}

// Follows the same order as the Name form of ReadEnumOf, because JSON keys are always texts and a
// number arrives as "7". It reports nothing itself; KeyFromText does that when this returns false.
bool EnumKeyFromText(std::string_view text, const EnumCodec& codec, std::int64_t& out) {
    std::optional<std::int64_t> member = codec.FromName(text);
    if (!member) {
        member = codec.FromNameIgnoringCase(text);
    }
    if (!member) {
        member = ParseInt64(text);
    }
    if (member && codec.InRange(*member)) {
        out = *member;
        return true;
    }
    return false;
}

std::string EnumKeyToText(const EnumCodec& codec, std::int64_t value) {
    std::string_view name = codec.ToName(value);
    // A value without a name becomes its decimal digits, which EnumKeyFromText turns back into the
    // same number.
    return name.empty() ? std::to_string(value) : std::string(name);
}

void WriteFloat(float value, nlohmann::ordered_json& out) {
    // Written as the shortest decimal that reads back as the same float ("0.1", not 0.10000000149011612).
    std::optional<double> shortest = std::isfinite(value) ? ParseDouble(FloatToText(value)) : std::nullopt;
    // Infinity and NaN skip the text step and are widened directly.
    out = shortest ? *shortest : static_cast<double>(value);
}

} // namespace engine::detail
