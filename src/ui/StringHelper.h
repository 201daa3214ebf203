#pragma once
// Texts of string-table keys in the client's language, with their fallbacks, formatting and the shared
// number and time texts. The string table itself lives above this layer and plugs in through SetSource
// when the data layer starts; until its table is loaded every text is its key.
//
// A miss never throws: the key itself is shown and one warning names the miss. Main thread only.

#include "ui/StringFormat.h"
#include "ui/TimeManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The number conventions of every text: the invariant culture.
struct CultureInfo {
    std::string_view Name; // "" for the invariant culture
    char NumberGroupSeparator = ',';
    char NumberDecimalSeparator = '.';
};

// Where StringHelper reads texts from.
struct StringSource {
    // Whether the string table is loaded now.
    std::function<bool()> IsLoaded;
    // The text of the row of key (empty when the row has none); nothing when no row has that key.
    // Asked only while IsLoaded answers true; the view is read before the next call.
    std::function<std::optional<std::string_view>(std::string_view key)> Find;
};

class StringHelper {
public:
    // Replaces the source of texts; a source without both functions means "no table".
    static void SetSource(StringSource source);
    // The source in use (a test keeps it to put it back).
    static StringSource CurrentSource();

    // The text of key, or key itself with a warning: "string 테이블이 없음" when the table is not loaded,
    // " [<key>]대한 Key가 연결되어 있지 않음" when no row has the key, " key - <key>의 value 값이 비어
    // 있음" when its text is empty.
    static std::string GetString(std::string_view key);

    // GetString(key) as a composite format filled with args (StringFormat.h). When the look-up gave the
    // key back, the key unformatted. Items the args cannot fill are shown as written, each with a warning.
    static std::string GetStringFormat(std::string_view key, std::span<const FormatArg> args);
    template <class... Args> static std::string GetStringFormat(std::string_view key, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return GetStringFormat(key, std::span<const FormatArg>(list.data(), list.size()));
    }

    // The localized name of an item: GetString of the name key its table row holds (ItemDisplay.h). Nothing,
    // with the error "없는 아이템입니다. itemType : <type number>, itemId : <id>", when the row is missing.
    static std::optional<std::string> GetItemName(std::int32_t itemType, std::string_view itemId);

    // The name of a snack (a row with Name and Grade) wrapped in its grade colour (InstanceBuffName).
    template <class Snack> static std::string GetInstanceBuffName(const Snack& snack) {
        return InstanceBuffName(snack.Name, snack.Grade);
    }
    // The description of a snack (a row with Desc and Value): InstanceBuffDesc.
    template <class Snack> static std::string GetInstanceBuffDesc(const Snack& snack) {
        return InstanceBuffDesc(snack.Desc, snack.Value);
    }
    // The text of nameKey straight from the string table (its row's text even when empty, no warning), else
    // the key; as "<color=#FFFD5B>text</color>" when grade is not 0, else "<color=#D1D1D1>text</color>".
    static std::string InstanceBuffName(std::string_view nameKey, int grade);
    // GetStringFormat(descKey) filled with the pieces of values split at every ",", as texts, in order.
    static std::string InstanceBuffDesc(std::string_view descKey, std::string_view values);

    // "HH:mm:ss" of max(time, 0) seconds, hours not wrapped at 24 ("25:01:01"); wrapped as
    // "<color=C>text</color>" when colorCode is not empty.
    static std::string TimeToStrHMS(std::int64_t time, std::string_view colorCode = {});

    // Under one whole day "hh:mm:ss" of the span's parts without its sign; from one day on the text of
    // "공용_시간출력_2" with {0} days, {1} hours and {2} minutes.
    static std::string FormattedTimeSpanDayPart(std::int64_t second);
    static std::string FormattedTimeSpanDayPart(TimeSpan span);

    // Above 0 with "," between groups of three digits ("1,234,567"); otherwise the plain number ("-1000").
    static std::string GetStringThousandMarking(std::int64_t longValue);

    static const CultureInfo& GetCultureInfo();

    // Text with every Unicode white-space character removed, and text without leading and trailing
    // white space; both work on UTF-8 code points, so a Korean character is never split.
    static std::string RemoveWhitespace(std::string_view text);
    static std::string Trim(std::string_view text);
    static bool IsWhitespace(char32_t codepoint);

private:
    static const CultureInfo _culture_info;
};
