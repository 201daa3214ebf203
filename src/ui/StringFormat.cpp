/*
 * Numbers are turned into text here, and composite templates are filled with the results. Format
 * scans a template and hands each item to FormatValue, which wraps a numeric argument in a Numeric
 * and passes it to FormatNumber; that picks a standard letter or a custom pattern. Apart from
 * hexadecimal, the number is first expanded into a Decimal, and rounding, padding and grouping
 * work on its digits, so no binary rounding creeps in along the way. An empty optional means that
 * the format does not apply; it travels back up to Format, which records a problem and writes the
 * item as it stands.
 */
#include "ui/StringFormat.h"

#include "engine/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// |value| as decimal digits: Digits without leading or trailing zeros (empty for zero) and the exponent of
// the first digit, so 123.4 is {"1234", 2} and 0.05 is {"5", -2}.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;

    bool IsZero() const { return Digits.empty(); }
};

// Restores the form the other helpers count on. "00500" with exponent 2 loses two leading zeros,
// so the exponent drops to 0, and then becomes "5". Trailing zeros go without touching the
// exponent, because it belongs to the first digit.
void Normalize(Decimal& d) {
    const size_t first = d.Digits.find_first_not_of('0');
    if (first == std::string::npos) {
        // Zero has this one form, no digits and exponent 0. Negative is left as it was, so a
        // writer must test IsZero before it puts out a sign.
        d.Digits.clear();
        d.Exponent = 0;
        return;
    }
    d.Digits.erase(0, first);
    d.Exponent -= static_cast<int>(first);
    d.Digits.erase(d.Digits.find_last_not_of('0') + 1);
}

// Digits with a '.' somewhere (or none) and optional leading zeros, as fmt writes fixed notation.
Decimal FromFixedText(std::string_view text, bool negative) {
    Decimal d;
    d.Negative = negative;
    const size_t point = text.find('.');
    const std::string_view intPart = text.substr(0, point);
    d.Digits.assign(intPart);
    if (point != std::string_view::npos) {
        d.Digits.append(text.substr(point + 1));
    }
    // The exponent is that of the first digit before normalizing: "0.05" starts as digits "005"
    // with exponent 0, and Normalize strips two zeros to give "5" and -2.
    d.Exponent = static_cast<int>(intPart.size()) - 1;
    Normalize(d);
    return d;
}

Decimal FromUnsigned(std::uint64_t value, bool negative) {
    // Going through integer text instead of a double keeps all digits of values above 2^53.
    return FromFixedText(fmt::format("{}", value), negative);
}

// The exact decimal expansion of a finite double (every double is a finite binary fraction).
Decimal ExactDecimal(double value) {
    // signbit also reports -0.0 as negative, which a comparison with 0 would not.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return Decimal{negative, {}, 0};
    }
    int exp2 = 0;
    const double mantissa = std::frexp(magnitude, &exp2); // magnitude = mantissa * 2^exp2, mantissa in [0.5, 1)
    // A double has at most 53 significant bits, so the scaled mantissa is a whole number and the
    // cast drops nothing.
    auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    int scale = exp2 - 53;
    // Halving while the number is even finds the smallest power of two in the denominator. 0.75
    // ends as bits 3 and scale -2, so two fraction digits are enough; 0.1 ends at scale -55 and
    // needs 55.
    while (scale < 0 && bits % 2 == 0) {
        bits /= 2;
        scale++;
    }
    const int fractionDigits = scale < 0 ? -scale : 0; // 2^-k has exactly k decimal fraction digits
    return FromFixedText(fmt::format("{:.{}f}", magnitude, fractionDigits), negative);
}

// The shortest digits that read back as the same value (of its own precision).
template <class F> Decimal ShortestDecimal(F value) {
    Decimal d;
    d.Negative = std::signbit(value);
    // fmt picks the shortest digits for the type it is given, which is why this is a template:
    // 0.1f gives "0.1", while the same value widened to double would give a longer string.
    const std::string text = fmt::format("{}", std::fabs(value)); // "123.45", "1e+16", "1.5e-05"
    const size_t e = text.find('e');
    const std::string_view mantissa = std::string_view(text).substr(0, e);
    d = FromFixedText(mantissa, d.Negative);
    // The written exponent is added to the one found in the mantissa: "1.5e-05" gives "15" with 0,
    // then -5. Zero is left out so that its exponent stays 0.
    if (e != std::string::npos && !d.IsZero()) {
        d.Exponent += std::atoi(text.c_str() + e + 1);
    }
    return d;
}

// Keeps the first `keep` (at least 1) digits, rounding to the nearest, ties to the even digit.
void RoundToDigits(Decimal& d, int keep) {
    // With no digit beyond the kept ones there is nothing to round, and d.Digits[cut] below would
    // not be a dropped digit.
    if (keep < 1 || keep >= static_cast<int>(d.Digits.size())) {
        return;
    }
    const auto cut = static_cast<size_t>(keep);
    const char first = d.Digits[cut];
    // A '5' is an exact tie only when it is the last stored digit. Keeping one digit, 2.5 becomes
    // 2 and 3.5 becomes 4, but 2.51 becomes 3.
    const bool restNonZero = d.Digits.size() > cut + 1; // no trailing zeros are stored
    const bool up =
        first > '5' || (first == '5' && restNonZero) || (first == '5' && (d.Digits[cut - 1] - '0') % 2 == 1);
    d.Digits.resize(cut);
    if (up) {
        size_t i = cut;
        // The carry runs left through nines. 9.99 kept to two digits turns "99" into "00", gets a
        // '1' in front and exponent 1, and so reads as 10.
        while (i > 0 && d.Digits[i - 1] == '9') {
            d.Digits[i - 1] = '0';
            i--;
        }
        if (i == 0) {
            d.Digits.insert(d.Digits.begin(), '1');
            d.Exponent++;
        } else {
            d.Digits[i - 1]++;
        }
    }
    // A carry leaves zeros at the end, and a plain cut can expose some, so the digits are brought
    // back to their stored form.
    Normalize(d);
}

// Rounds to `decimals` digits after the point.
void RoundToDecimals(Decimal& d, int decimals) {
    if (d.IsZero()) {
        return;
    }
    // Counts the digits from the first one to the last kept place: 123.456 has exponent 2, so one
    // decimal keeps 2 + 1 + 1 = 4 digits and gives 123.5.
    const int keep = d.Exponent + 1 + decimals;
    if (keep > 0) {
        RoundToDigits(d, keep);
        return;
    }
    // Every digit is dropped; the value becomes one unit of the last kept place or zero.
    const bool up = keep == 0 && (d.Digits[0] > '5' || (d.Digits[0] == '5' && d.Digits.size() > 1));
    // With keep at 0 the first digit sits just below the last kept place: 0.006 to two decimals
    // becomes 0.01, while 0.5 to none is a tie and goes to the even 0. With a negative keep the
    // value is under a tenth of that unit and becomes zero.
    if (up) {
        d.Digits = "1";
        d.Exponent = -decimals;
    } else {
        d.Digits.clear();
        d.Exponent = 0;
    }
}

// The digits before the point (no leading zeros, empty below 1) and exactly `decimals` digits after it.
void FixedParts(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart) {
    intPart.clear();
    fracPart.clear();
    auto digitAt = [&](int exponent) { // digit of the 10^exponent place
        const int index = d.Exponent - exponent;
        // Places outside the stored digits read as '0'. This supplies the zeros that Normalize
        // removed at the end (1200 is stored as "12") and those between the point and the first
        // digit of a value such as 0.05.
        return (index >= 0 && index < static_cast<int>(d.Digits.size())) ? d.Digits[static_cast<size_t>(index)] : '0';
    };
    if (!d.IsZero()) {
        // A negative exponent skips this loop and leaves intPart empty; callers that want a
        // leading "0" add it themselves.
        for (int e = d.Exponent; e >= 0; --e) {
            intPart.push_back(digitAt(e));
        }
    }
    for (int j = 1; j <= decimals; ++j) {
        fracPart.push_back(digitAt(-j));
    }
}

std::string Group(std::string_view digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        // Separators are placed by the number of digits still to come, so "1234567" gets one with
        // 6 left and one with 3 left. The test for more than 0 keeps a comma off the end.
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) {
            out.push_back(',');
        }
    }
    return out;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
    // Rounding comes before the sign is chosen: -0.001 with two decimals has become zero by then
    // and is written "0.00", not "-0.00". The Decimal is taken by value, so the caller's digits
    // stay unrounded.
    RoundToDecimals(d, decimals);
    std::string intPart;
    std::string fracPart;
    FixedParts(d, decimals, intPart, fracPart);
    if (intPart.empty()) {
        intPart.assign(1, '0');
    }
    std::string out = (d.Negative && !d.IsZero()) ? "-" : "";
    out += grouped ? Group(intPart) : intPart;
    if (decimals > 0) {
        out += '.';
        out += fracPart;
    }
    return out;
}

std::string ExponentText(int exponent, int minDigits, bool upper) {
    // minDigits is a minimum width: 5 is written "005" for 3 digits, and 300 is still written in
    // full for 2.
    return fmt::format("{}{}{:0{}}", upper ? 'E' : 'e', exponent < 0 ? '-' : '+', std::abs(exponent), minDigits);
}

// "d.ddd" followed by the exponent; `decimals` < 0 keeps every digit, otherwise exactly that many.
std::string Scientific(const Decimal& d, int decimals, int minExponentDigits, bool upper) {
    std::string out = (d.Negative && !d.IsZero()) ? "-" : "";
    // Zero stores no digits, so a "0" stands in to give digits[0] something to read.
    const std::string digits = d.IsZero() ? "0" : d.Digits;
    out += digits[0];
    std::string rest = digits.substr(1);
    if (decimals >= 0) {
        // This only cuts or pads and does not round, so the caller has to round to decimals + 1
        // digits first. 1234.5 with two decimals arrives as "123" and becomes "1.23E+003".
        rest.resize(static_cast<size_t>(decimals), '0');
    }
    if (!rest.empty()) {
        out += '.';
        out += rest;
    }
    out += ExponentText(d.IsZero() ? 0 : d.Exponent, minExponentDigits, upper);
    return out;
}

// The general form of already rounded digits: fixed notation for exponents in (-5, limit), else exponent form.
std::string General(const Decimal& d, int limit, bool upper) {
    if (d.IsZero()) {
        return "0";
    }
    if (d.Exponent > -5 && d.Exponent < limit) {
        std::string intPart;
        std::string fracPart;
        // The fraction length is whatever the stored digits need: 123.4 has 4 digits and exponent
        // 2, giving 1. For 1200 the result would be -2, which is raised to 0.
        const int decimals = std::max(0, static_cast<int>(d.Digits.size()) - 1 - d.Exponent);
        FixedParts(d, decimals, intPart, fracPart);
        std::string out = d.Negative ? "-" : "";
        out += intPart.empty() ? "0" : intPart;
        if (!fracPart.empty()) {
            out += '.' + fracPart;
        }
        return out;
    }
    return Scientific(d, -1, 2, upper);
}

enum class Kind { Signed, Unsigned, Single, Double };

// One finite or non-finite number on its way through the formatter. Type says which of the value
// fields counts; the others stay at 0.
struct Numeric {
    Kind Type;
    std::int64_t Signed = 0;
    std::uint64_t Unsigned = 0;
    double Floating = 0; // also holds a float, exactly
    int Bytes = 8;       // of the integer type given

    bool IsIntegral() const { return Type == Kind::Signed || Type == Kind::Unsigned; }
    Decimal Exact() const {
        switch (Type) {
        case Kind::Signed:
            // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose
            // magnitude 2^63 does not fit in a signed one.
            return FromUnsigned(Signed < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(Signed)
                                           : static_cast<std::uint64_t>(Signed),
                                Signed < 0);
        case Kind::Unsigned:
            return FromUnsigned(Unsigned, false);
        default:
            return ExactDecimal(Floating);
        }
    }
    Decimal Shortest() const {
        if (Type == Kind::Single) {
            // Narrowing back to float is what selects the short single-precision digits; the
            // double holds the same value but needs more digits to be read back.
            return ShortestDecimal(static_cast<float>(Floating));
        }
        if (Type == Kind::Double) {
            return ShortestDecimal(Floating);
        }
        return Exact();
    }
};

// Handles the values that have no decimal expansion. The caller must ask this before anything
// calls Exact on a floating value.
std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return std::nullopt;
}

// Applies one standard letter to a finite number. Nothing is returned for a letter without a case
// here, and for D and X on floating values. An absent precision differs from 0: each letter then
// uses its own default.
std::optional<std::string> Standard(const Numeric& n, char letter, std::optional<int> precision) {
    const bool upper = letter >= 'A' && letter <= 'Z';
    // Both cases share one switch, while upper remembers the case for the hexadecimal digits and
    // the exponent mark.
    const char kind = static_cast<char>(upper ? letter : letter - 'a' + 'A');
    switch (kind) {
    case 'D': {
        if (!n.IsIntegral()) {
            return std::nullopt;
        }
        const Decimal d = n.Exact();
        std::string digits;
        std::string fracPart;
        FixedParts(d, 0, digits, fracPart);
        if (digits.empty()) {
            digits.assign(1, '0');
        }
        // The precision counts digits without the sign, so -5 under "D3" is padded to "005" first
        // and then becomes "-005".
        if (precision && static_cast<int>(digits.size()) < *precision) {
            digits.insert(0, static_cast<size_t>(*precision) - digits.size(), '0');
        }
        return (d.Negative ? "-" : "") + digits;
    }
    case 'X': {
        if (!n.IsIntegral()) {
            return std::nullopt;
        }
        std::uint64_t bits = n.Type == Kind::Signed ? static_cast<std::uint64_t>(n.Signed) : n.Unsigned;
        // Widening a negative value to 64 bits fills the upper bits with ones, and the mask cuts
        // them back to the type's own size: a 2-byte -1 keeps 16 bits and prints "FFFF".
        // Eight-byte values skip it, as a shift by 64 would be undefined.
        if (n.Type == Kind::Signed && n.Bytes < 8) {
            bits &= (std::uint64_t{1} << (8 * n.Bytes)) - 1;
        }
        const int digits = precision.value_or(0);
        return upper ? fmt::format("{:0{}X}", bits, digits) : fmt::format("{:0{}x}", bits, digits);
    }
    case 'E': {
        Decimal d = n.Exact();
        const int decimals = precision.value_or(6);
        // One digit stands before the point, hence the extra one.
        RoundToDigits(d, decimals + 1);
        return Scientific(d, decimals, 3, upper);
    }
    case 'F':
        return Fixed(n.Exact(), precision.value_or(2), false);
    case 'N':
        return Fixed(n.Exact(), precision.value_or(2), true);
    case 'P': {
        Decimal d = n.Exact();
        // Multiplying by 100 is a shift of the exponent, so it adds no rounding error: 0.125
        // becomes 12.5 and prints as "12.50 %".
        d.Exponent += 2;
        return Fixed(d, precision.value_or(2), true) + " %";
    }
    case 'G':
    case 'R': {
        // Only G with a positive precision rounds the exact digits; "G0", a bare G and R in any
        // form go on to the unrounded output below.
        if (kind == 'G' && precision && *precision > 0) {
            Decimal d = n.Exact();
            RoundToDigits(d, *precision);
            // The precision is also the limit for fixed notation: 1234.5 under "G3" has exponent
            // 3, which is not below 3, so it prints "1.23E+03".
            return General(d, *precision, upper);
        }
        if (n.IsIntegral()) {
            // The largest int as limit keeps integers out of exponent form, however long they are.
            return General(n.Exact(), std::numeric_limits<int>::max(), upper);
        }
        return General(n.Shortest(), n.Type == Kind::Single ? 7 : 15, upper);
    }
    default:
        return std::nullopt;
    }
}

// ---- custom numeric patterns -----------------------------------------------------------------------------

enum class Token { Zero, Hash, Point, Comma, Percent, Literal };

// One element of a custom pattern. Text is filled for literals only.
struct Piece {
    Token Type;
    std::string Text; // for literals
};

// Splits a pattern into sections at unquoted ';' and each section into pieces; nothing for an exponent
// pattern ("0.0E+0"), which is not supported.
std::optional<std::vector<std::vector<Piece>>> ParseCustom(std::string_view pattern) {
    // Starting with one section means sections.back() is valid from the first character, and even
    // an empty pattern yields a section.
    std::vector<std::vector<Piece>> sections(1);
    auto literal = [&](std::string_view text) {
        auto& section = sections.back();
        // Neighbouring literal bytes are joined into one piece, so a multi-byte character that
        // arrives byte by byte comes out whole.
        if (!section.empty() && section.back().Type == Token::Literal) {
            section.back().Text += text;
        } else {
            section.push_back({Token::Literal, std::string(text)});
        }
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
        case '0':
            sections.back().push_back({Token::Zero, {}});
            break;
        case '#':
            sections.back().push_back({Token::Hash, {}});
            break;
        case '.':
            sections.back().push_back({Token::Point, {}});
            break;
        case ',':
            sections.back().push_back({Token::Comma, {}});
            break;
        case '%':
            sections.back().push_back({Token::Percent, {}});
            break;
        case ';':
            sections.emplace_back();
            break;
        case '\\':
            // The escaped character is consumed here and loses its special meaning. A backslash at
            // the very end has nothing to escape and is dropped.
            if (i + 1 < pattern.size()) {
                literal(pattern.substr(++i, 1));
            }
            break;
        case '\'':
        case '"': {
            const size_t end = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal. Setting i to the closing
            // quote lets the loop's own step move past it.
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            literal(pattern.substr(i + 1, stop - i - 1));
            i = stop;
            break;
        }
        case 'E':
        case 'e':
            // An E counts as an exponent only when a '0' follows, directly or after a sign;
            // otherwise it is an ordinary letter in the text.
            if (i + 1 < pattern.size() &&
                (pattern[i + 1] == '0' || ((pattern[i + 1] == '+' || pattern[i + 1] == '-') && i + 2 < pattern.size() &&
                                           pattern[i + 2] == '0'))) {
                return std::nullopt;
            }
            literal(pattern.substr(i, 1));
            break;
        default:
            literal(pattern.substr(i, 1));
            break;
        }
    }
    if (sections.size() > 3) {
        sections.resize(3);
    }
    return sections;
}

bool IsPlaceholder(Token t) {
    return t == Token::Zero || t == Token::Hash;
}

std::optional<std::string> Custom(const Numeric& n, std::string_view pattern) {
    auto parsed = ParseCustom(pattern);
    if (!parsed) {
        return std::nullopt;
    }
    Decimal value = n.Exact();
    const auto& sections = *parsed;
    const std::vector<Piece>* section = &sections[0];
    bool signInSection = false;
    // An empty section does not count: zero under "0;-0;" or a negative value under "0;" falls
    // back to an earlier section.
    if (value.IsZero() && sections.size() == 3 && !sections[2].empty()) {
        section = &sections[2];
    } else if (value.Negative && sections.size() >= 2 && !sections[1].empty()) {
        section = &sections[1];
        // The negative section supplies its own marking, so no '-' is added: -5 under "0;(0)"
        // prints "(5)".
        signInSection = true;
    }
    const std::vector<Piece>& pieces = *section;

    const auto pointIt =
        std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.Type == Token::Point; });
    // Without a '.' this equals pieces.size(), so the loops up to point cover the whole section
    // and the ones after it do nothing.
    const size_t point = static_cast<size_t>(pointIt - pieces.begin());

    int intPlaceholders = 0;
    int firstZero = -1;
    int lastIntPlaceholder = -1;
    for (size_t i = 0; i < point; ++i) {
        if (IsPlaceholder(pieces[i].Type)) {
            if (pieces[i].Type == Token::Zero && firstZero < 0) {
                firstZero = intPlaceholders;
            }
            intPlaceholders++;
            lastIntPlaceholder = static_cast<int>(i);
        }
    }
    // From the first '0' on, each integer placeholder demands a digit, even a '#'. "#,##0" has
    // four placeholders with the zero at position 3, giving 1; "0##" gives 3.
    const int minInt = firstZero < 0 ? 0 : intPlaceholders - firstZero;
    // A ',' between two digit placeholders groups; the ones right after the last integer placeholder scale.
    bool grouped = false;
    int scaleCommas = 0;
    bool seenPlaceholder = false;
    for (size_t i = 0; i < point; ++i) {
        if (IsPlaceholder(pieces[i].Type)) {
            seenPlaceholder = true;
        } else if (pieces[i].Type == Token::Comma && seenPlaceholder) {
            // Each scaling comma divides by 1000: 1234567 under "0,," has two of them, becomes
            // 1.234567 and prints "1". Commas ahead of the first placeholder do nothing.
            if (static_cast<int>(i) < lastIntPlaceholder) {
                grouped = true;
            } else {
                scaleCommas++;
            }
        }
    }
    int maxFrac = 0;
    int minFrac = 0;
    for (size_t i = point + (point < pieces.size() ? 1 : 0); i < pieces.size(); ++i) {
        if (IsPlaceholder(pieces[i].Type)) {
            maxFrac++;
            if (pieces[i].Type == Token::Zero) {
                // The last '0' fixes how many decimals are always written, so "0.0#0#" has a
                // minimum of 3 and a maximum of 4.
                minFrac = maxFrac;
            }
        }
    }
    const int percents = static_cast<int>(
        std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.Type == Token::Percent; }));
    if (!value.IsZero()) {
        // Percent signs and scaling commas both move the exponent, and this has to happen before
        // rounding so that the decimals kept are those of the number shown.
        value.Exponent += 2 * percents - 3 * scaleCommas;
    }
    RoundToDecimals(value, maxFrac);
    std::string intDigits;
    std::string fracDigits;
    FixedParts(value, maxFrac, intDigits, fracDigits);
    if (static_cast<int>(intDigits.size()) < minInt) {
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');
    }
    int fracLength = maxFrac;
    // Zeros are dropped only in the optional part: 1.5 under "0.0##" has fraction digits "500" and
    // keeps one of them.
    while (fracLength > minFrac && fracDigits[static_cast<size_t>(fracLength) - 1] == '0') {
        fracLength--;
    }

    std::string out;
    // The sign goes ahead of all literals, so -5 under "$0" prints "-$5". A value rounded to zero
    // gets none.
    if (value.Negative && !value.IsZero() && !signInSection) {
        out += '-';
    }
    const int length = static_cast<int>(intDigits.size());
    auto emitDigit = [&](int index) {
        out.push_back(intDigits[static_cast<size_t>(index)]);
        const int left = length - 1 - index;
        if (grouped && left > 0 && left % 3 == 0) {
            out.push_back(',');
        }
    };
    int placeholder = 0;
    bool digitsWritten = false;
    for (size_t i = 0; i < point; ++i) {
        const Piece& piece = pieces[i];
        if (IsPlaceholder(piece.Type)) {
            // Digits are aligned to the placeholders from the right, and the first placeholder
            // also takes the surplus. 12345 under "00-00" starts at index 1, writes "12", then
            // "3", the dash, and "45". With too few digits the index is negative and a '#' writes
            // nothing.
            const int index = length - intPlaceholders + placeholder;
            if (placeholder == 0) {
                for (int k = 0; k <= index; ++k) {
                    emitDigit(k);
                }
            } else if (index >= 0) {
                emitDigit(index);
            }
            placeholder++;
            digitsWritten = true;
        } else if (piece.Type == Token::Percent) {
            out += '%';
        } else if (piece.Type == Token::Literal) {
            out += piece.Text;
        }
    }
    // This covers patterns such as ".00", where 12.5 must still print "12.50". A pattern with
    // neither placeholder nor point writes its literals alone.
    if (!digitsWritten && point < pieces.size()) {
        // No integer placeholders: the integer digits still stand before the point.
        for (int k = 0; k < length; ++k) {
            emitDigit(k);
        }
    }
    if (point < pieces.size()) {
        // When all optional decimals were trimmed the point goes too, so 3 under "0.##" is "3".
        if (fracLength > 0) {
            out += '.';
        }
        int fracIndex = 0;
        for (size_t i = point + 1; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            // Only the first '.' is the decimal point; later ones, and commas after it, match no
            // branch here and leave no trace.
            if (IsPlaceholder(piece.Type)) {
                if (fracIndex < fracLength) {
                    out.push_back(fracDigits[static_cast<size_t>(fracIndex)]);
                }
                fracIndex++;
            } else if (piece.Type == Token::Percent) {
                out += '%';
            } else if (piece.Type == Token::Literal) {
                out += piece.Text;
            }
        }
    }
    return out;
}

// Tells "F2" from a pattern such as "00". The length limit allows two precision digits; anything
// longer is read as a custom pattern. A single letter always counts as standard, even one that
// Standard then refuses.
bool IsStandardFormat(std::string_view format) {
    if (format.empty() || format.size() > 3) {
        return false;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
        return false;
    }
    return std::all_of(format.begin() + 1, format.end(), [](char d) { return d >= '0' && d <= '9'; });
}

std::optional<std::string> FormatNumber(const Numeric& n, std::string_view format) {
    if (n.Type == Kind::Single || n.Type == Kind::Double) {
        // Checked ahead of the format, so NaN and the infinities print the same way under any
        // format.
        if (auto special = NonFinite(n.Floating)) {
            return special;
        }
    }
    if (format.empty()) {
        return Standard(n, 'G', std::nullopt);
    }
    if (IsStandardFormat(format)) {
        std::optional<int> precision;
        if (format.size() > 1) {
            // atoi needs a terminated string, which a view into the format is not, hence the copy.
            // IsStandardFormat has already limited this to two digits.
            precision = std::atoi(std::string(format.substr(1)).c_str());
        }
        return Standard(n, format[0], precision);
    }
    return Custom(n, format);
}

// Names a value inside a problem message, with text in quotes so that it can be told from a
// number.
std::string Describe(const FormatArg& arg) {
    auto general = StringFormat::FormatValue(arg, {});
    if (arg.Type() == FormatArg::Kind::Text) {
        return "\"" + *general + "\"";
    }
    return general.value_or("?");
}

} // namespace

std::optional<std::string> StringFormat::FormatValue(const FormatArg& value, std::string_view format) {
    switch (value.Type()) {
    case FormatArg::Kind::Text:
        return value.Text();
    case FormatArg::Kind::Bool:
        return std::string(value.Boolean() ? "True" : "False");
    case FormatArg::Kind::Signed:
        // The braces fill Numeric by position: Type, Signed, Unsigned, Floating, Bytes. Reordering
        // those fields would change what all four of these calls mean.
        return FormatNumber(Numeric{Kind::Signed, value.Signed(), 0, 0, value.Bytes()}, format);
    case FormatArg::Kind::Unsigned:
        return FormatNumber(Numeric{Kind::Unsigned, 0, value.Unsigned(), 0, value.Bytes()}, format);
    case FormatArg::Kind::Single:
        return FormatNumber(Numeric{Kind::Single, 0, 0, value.Floating(), 8}, format);
    case FormatArg::Kind::Double:
        return FormatNumber(Numeric{Kind::Double, 0, 0, value.Floating(), 8}, format);
    }
    return std::nullopt;
}

FormatResult StringFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    FormatResult result;
    std::string& out = result.Text;
    out.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            // A lone '}' is reported but still written, so the text loses nothing.
            result.Problems.push_back(fmt::format("'}}' at byte {} closes no format item", i));
            out += '}';
            i++;
            continue;
        }
        if (c != '{') {
            out += c;
            i++;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        size_t j = i + 1;
        bool valid = true;
        size_t index = 0;
        const size_t indexStart = j;
        // Seven digits at most keep the index from overflowing. An eighth is left unread, and
        // since it is neither ',' nor ':' nor '}' the item is rejected below.
        while (j < n && format[j] >= '0' && format[j] <= '9' && j - indexStart < 7) {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            j++;
        }
        valid = j > indexStart;
        auto skipBlanks = [&] {
            while (j < n && format[j] == ' ') {
                j++;
            }
        };
        int alignment = 0;
        if (valid) {
            skipBlanks();
            if (j < n && format[j] == ',') {
                j++;
                skipBlanks();
                // A minus sign asks for left alignment; the width itself is read as a positive
                // number of up to five digits.
                const bool left = j < n && format[j] == '-';
                if (left) {
                    j++;
                }
                const size_t alignStart = j;
                while (j < n && format[j] >= '0' && format[j] <= '9' && j - alignStart < 5) {
                    alignment = alignment * 10 + (format[j] - '0');
                    j++;
                }
                valid = j > alignStart;
                if (left) {
                    alignment = -alignment;
                }
                skipBlanks();
            }
        }
        std::string_view itemFormat;
        if (valid && j < n && format[j] == ':') {
            const size_t itemFormatStart = ++j;
            // The item's format ends at the first brace of either kind, so a '{' inside it makes
            // the whole item invalid.
            while (j < n && format[j] != '}' && format[j] != '{') {
                j++;
            }
            itemFormat = format.substr(itemFormatStart, j - itemFormatStart);
        }
        valid = valid && j < n && format[j] == '}';
        if (!valid) {
            // Written as it stands up to its closing brace, if it has one before the next item.
            size_t end = i + 1;
            // Stopping short of a '{' lets the next item be parsed as usual: "{a {0}" writes "{a "
            // and then fills {0}.
            while (end < n && format[end] != '}' && format[end] != '{') {
                end++;
            }
            if (end < n && format[end] == '}') {
                end++;
            }
            result.Problems.push_back(fmt::format("'{{' at byte {} opens no format item", i));
            out += format.substr(i, end - i);
            i = end;
            continue;
        }
        const std::string_view item = format.substr(i, j + 1 - i);
        // Moved on before the checks, so that each `continue` below resumes after the item instead
        // of reading it again.
        i = j + 1;
        if (index >= args.size()) {
            result.Problems.push_back(
                fmt::format("format item {} names value {}, but {} given", item, index, args.size()));
            out += item;
            continue;
        }
        std::optional<std::string> text = FormatValue(args[index], itemFormat);
        if (!text) {
            result.Problems.push_back(fmt::format("format item {} does not apply to {}", item, Describe(args[index])));
            out += item;
            continue;
        }
        const auto width = static_cast<size_t>(std::abs(alignment));
        const size_t length = engine::utf8::Length(*text);
        // The width is a minimum: longer text is never cut. "42" becomes "   42" under alignment 5
        // and "42   " under -5. The length comes from the utf8 helper, not from the byte count.
        if (length < width) {
            const std::string pad(width - length, ' ');
            *text = alignment > 0 ? pad + *text : *text + pad;
        }
        out += *text;
    }
    return result;
}
