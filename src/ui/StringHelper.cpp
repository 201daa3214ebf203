/*
 * Looks up display texts by key and prepares text for the screen: filled templates, clock strings,
 * item and buff names, and text with its blanks removed. The lookups share one replaceable
 * StringSource held in this file, so SetSource has to run before they can find anything. GetString
 * answers a failed lookup with the key itself, and GetStringFormat relies on that to recognise a
 * failure before it passes the text to StringFormat.
 */
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "ui/ItemDisplay.h"

#include <fmt/format.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const engine::Logger StringLog{"ui"};

// The holder is created on first use, so code that runs during static initialization can already
// call it.
StringSource& Source() {
    static StringSource source;
    return source;
}

// The code point at byte i and its length in bytes; a malformed byte stands alone (as U+FFFD), so the
// bytes of the text are kept as they are.
char32_t NextCodepoint(std::string_view text, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t count = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        count = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4;
        c = lead & 0x07;
    }
    // A count of 0 means the byte cannot start a character. A sequence running past the end is
    // caught here as well, before the loop reads its bytes.
    if (count == 0 || i + count > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    for (size_t k = 1; k < count; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        // Each following byte adds six bits: C3 A9 starts with 3, which shifts to C0 and joins 29
        // to give U+00E9.
        c = (c << 6) | (next & 0x3F);
    }
    length = count;
    return c;
}

} // namespace

const CultureInfo StringHelper::_culture_info{};

void StringHelper::SetSource(StringSource source) {
    Source() = std::move(source);
}

// Hands out a copy, which a caller can keep and give back to SetSource later.
StringSource StringHelper::CurrentSource() {
    return Source();
}

std::string StringHelper::GetString(std::string_view key) {
    const StringSource& source = Source();
    // Both members are tested for being set before IsLoaded is called.
    if (!source.IsLoaded || !source.Find || !source.IsLoaded()) {
        StringLog.Warning("string 테이블이 없음");
        return std::string(key);
    }
    const std::optional<std::string_view> text = source.Find(key);
    if (!text) {
        StringLog.Warning(" [" + std::string(key) + "]대한 Key가 연결되어 있지 않음");
        return std::string(key);
    }
    // An empty text counts as a failed lookup, so the key shows up on screen instead of a blank.
    if (text->empty()) {
        StringLog.Warning(" key - " + std::string(key) + "의 value 값이 비어 있음");
        return std::string(key);
    }
    return std::string(*text);
}

std::string StringHelper::GetStringFormat(std::string_view key, std::span<const FormatArg> args) {
    std::string text = GetString(key);
    // The key coming back means there is no template to fill. A row whose text equals its own key
    // is also returned here, unformatted.
    if (text == key) {
        return text;
    }
    FormatResult result = StringFormat::Format(text, args);
    for (const std::string& problem : result.Problems) {
        StringLog.Warning("GetStringFormat [" + std::string(key) + "]: " + problem);
    }
    // Text is a member of a local, which a plain return would copy, so the move is spelled out.
    return std::move(result.Text);
}

std::string StringHelper::TimeToStrHMS(std::int64_t time, std::string_view colorCode) {
    const std::int64_t t = time < 0 ? 0 : time;
    const std::int64_t hours = t / TimeManager::HOUR_SEC;
    const std::int64_t minutes = t % TimeManager::HOUR_SEC / TimeManager::MIN_SEC;
    const std::int64_t seconds = t % TimeManager::MIN_SEC;
    // Hours are not carried over into days, and two digits is only the minimum width, so 100 hours
    // print as three digits.
    std::string text = fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (!colorCode.empty()) {
        return fmt::format("<color={}>{}</color>", colorCode, text);
    }
    return text;
}

std::string StringHelper::FormattedTimeSpanDayPart(std::int64_t second) {
    return FormattedTimeSpanDayPart(TimeSpan(second * engine::DateTime::TicksPerSecond));
}

std::string StringHelper::FormattedTimeSpanDayPart(TimeSpan span) {
    const TimeSpanParts parts = TimeSpanParts::Of(span);
    // Negative spans land here too, and abs drops their sign. From one day on, the template gets
    // days, hours and minutes as values 0 to 2, and seconds are left out.
    if (parts.Days < 1) {
        return fmt::format("{:02}:{:02}:{:02}", std::abs(parts.Hours), std::abs(parts.Minutes),
                           std::abs(parts.Seconds));
    }
    return GetStringFormat("공용_시간출력_2", parts.Days, parts.Hours, parts.Minutes);
}

std::string StringHelper::GetStringThousandMarking(std::int64_t longValue) {
    // Only positive values are grouped: 1234567 gives "1,234,567", while zero and negative values
    // are written as plain digits. N applies to every integer, so the dereference always has a
    // value.
    if (longValue > 0) {
        return *StringFormat::FormatValue(longValue, "N0");
    }
    return fmt::format("{}", longValue);
}

const CultureInfo& StringHelper::GetCultureInfo() {
    return _culture_info;
}

bool StringHelper::IsWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string StringHelper::RemoveWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        const char32_t c = NextCodepoint(text, i, length);
        // Whole characters are tested, so a three-byte blank such as U+3000 goes in one piece.
        // Malformed bytes read as U+FFFD, which is not a blank, and are kept.
        if (!IsWhitespace(c)) {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string StringHelper::Trim(std::string_view text) {
    size_t first = 0;
    size_t end = 0; // one past the last byte of the last non-blank character
    bool seen = false;
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        const char32_t c = NextCodepoint(text, i, length);
        if (!IsWhitespace(c)) {
            if (!seen) {
                first = i;
                seen = true;
            }
            // Moves forward with each non-blank character, so inner blanks survive: " a b " ends
            // with first 1 and end 4, giving "a b".
            end = i + length;
        }
        i += length;
    }
    return seen ? std::string(text.substr(first, end - first)) : std::string();
}

// Nothing is returned only when the item has no name key. A key without a text still gives a
// string, namely the key.
std::optional<std::string> StringHelper::GetItemName(std::int32_t itemType, std::string_view itemId) {
    const std::optional<std::string> key = ItemDisplay::FindNameKey(itemType, itemId);
    if (!key) {
        StringLog.Error(fmt::format("없는 아이템입니다. itemType : {}, itemId : {}", itemType, itemId));
        return std::nullopt;
    }
    return GetString(*key);
}

std::string StringHelper::InstanceBuffName(std::string_view nameKey, int grade) {
    std::string text(nameKey);
    const StringSource& source = Source();
    // Asks the source directly instead of through GetString, so a missing row leaves the name key
    // in place without a warning, and an empty row is taken as it is.
    if (source.IsLoaded && source.Find && source.IsLoaded()) {
        if (const std::optional<std::string_view> row = source.Find(nameKey)) {
            text = std::string(*row);
        }
    }
    return (grade != 0 ? "<color=#FFFD5B>" : "<color=#D1D1D1>") + text + "</color>";
}

std::string StringHelper::InstanceBuffDesc(std::string_view descKey, std::string_view values) {
    std::vector<FormatArg> args;
    size_t start = 0;
    while (true) {
        const size_t comma = values.find(',', start);
        // Empty parts are kept so that positions match the template: "10,,5" gives three values,
        // and an empty input gives one empty value. All are passed as text, so number formats in
        // the template have no effect on them.
        args.emplace_back(
            std::string(values.substr(start, comma == std::string_view::npos ? values.npos : comma - start)));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return GetStringFormat(descKey, std::span<const FormatArg>(args.data(), args.size()));
}
