#pragma once
// Composite formatting of string-table texts: "{index[,alignment][:format]}" items, "{{" and "}}" for
// literal braces, numbers written in the invariant culture ("," groups, "." decimals).
//
// Formats a number understands: standard ones, a letter with an optional precision of up to two digits
// (D, E, F, G, N, P, X, either case), and custom patterns of '0', '#', '.', ',', '%', quoted or escaped
// literals and up to three ';' sections ("00", "000", "#,##0.##"). An empty format is the general form:
// integers in plain decimal; floating values in their shortest round-trip digits, in exponent form
// ("1E+15", "1E-05") when the exponent is 15 or more (7 for single precision) or -5 or less. X and x take
// integers only: hexadecimal digits in that letter case, zero-padded to the precision, negative values in
// the two's complement of their own type's size ((short)-1 is "FFFF"). Fixed-point
// results are rounded to the nearest representable result, ties to the even digit. Texts and booleans
// ignore the format.
//
// Nothing throws: an item the values cannot fill (an index past the given values, a format that does not
// apply, an unclosed brace) is written as it stands in the text and reported in Problems.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// One value to fill a format item with.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Single, Double, Bool, Text };

    FormatArg(bool value) : _kind(Kind::Bool), _bool(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>) FormatArg(T value) {
        _bytes = static_cast<int>(sizeof(T));
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = static_cast<std::int64_t>(value);
        } else {
            _kind = Kind::Unsigned;
            _unsigned = static_cast<std::uint64_t>(value);
        }
    }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E)
    = delete; // say which text of an enumeration is meant
    FormatArg(float value) : _kind(Kind::Single), _floating(static_cast<double>(value)) {}
    FormatArg(double value) : _kind(Kind::Double), _floating(value) {}
    FormatArg(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}
    FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}
    FormatArg(std::string text) : _kind(Kind::Text), _text(std::move(text)) {}

    Kind Type() const { return _kind; }
    std::int64_t Signed() const { return _signed; }
    std::uint64_t Unsigned() const { return _unsigned; }
    // The size of the integer type given, in bytes (8 for other kinds): a negative value in hexadecimal is
    // written in that many bytes of two's complement.
    int Bytes() const { return _bytes; }
    double Floating() const { return _floating; } // a single-precision value, exactly
    bool Boolean() const { return _bool; }
    const std::string& Text() const { return _text; }

private:
    Kind _kind = Kind::Signed;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    double _floating = 0;
    bool _bool = false;
    int _bytes = 8;
    std::string _text;
};

struct FormatResult {
    std::string Text;
    // One line per part of the text that could not be filled and was written as it stands.
    std::vector<std::string> Problems;
};

class StringFormat {
public:
    // The composite format filled with args.
    static FormatResult Format(std::string_view format, std::span<const FormatArg> args);
    static FormatResult Format(std::string_view format, std::initializer_list<FormatArg> args) {
        return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
    }

    // One value under a format ("00", "F2", "N0", "" ...); nothing when the format does not apply to it.
    static std::optional<std::string> FormatValue(const FormatArg& value, std::string_view format);
};
