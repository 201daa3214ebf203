/*
 * Reads transcendence cells into a card, a stat or both, and looks up the step rows of a numbered
 * setting. The cell reader works line by line and gives up the whole cell at the first wrong line.
 * The row helpers are static and work on the list that GetTranscendenceLevelSetting returns.
 */
#include "data/tables/TableTranscendenceLevelSetting.h"

#include "data/TypesUtil.h"
#include "data/dsl/CallTerm.h"
#include "data/dsl/CellLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string>

QORVEL_TABLE(TableTranscendenceLevelSetting, 30, "TranscendenceLevelSetting[_0-9]*.json")

namespace {

constexpr std::string_view transcendenceLabel = "[장비 초월 YAML 구문 오류]";
constexpr std::string_view transcendencePhrase = "테이블에 입력된 스킬 원본 데이터";

std::optional<int> ReadInt32(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12" gives 12, while "12%", " 12", "+12" and a value
    // beyond int give nothing.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

namespace Qorvel::DslUtil {

std::optional<TranscendenceData> ParseTranscendenceValue(std::string_view str) {
    const std::optional<std::string_view> cardKey = EnumUtil::GetDescription(Qorvel::TranscendenceAddType::Card);
    const std::optional<std::string_view> statKey = EnumUtil::GetDescription(Qorvel::TranscendenceAddType::Stat);
    auto fail = [&](std::string_view error) -> std::optional<TranscendenceData> {
        // Parts already read are dropped too: a good card line does not survive a wrong stat line.
        LogCellException(transcendenceLabel, error, transcendencePhrase, str);
        return std::nullopt;
    };

    TranscendenceData result;
    std::size_t start = 0;
    // The `<=` lets an empty cell run once as one empty line. For "a\nb", of size 3, the passes
    // start at 0 and 2, and the next start, 4, ends the loop.
    while (start <= str.size()) {
        std::size_t end = str.find('\n', start);
        if (end == std::string_view::npos) {
            end = str.size();
        }
        std::string_view line = str.substr(start, end - start);
        start = end + 1;
        // Cells saved with CR LF line ends read the same as LF ones.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }

        const std::size_t colon = line.find(':');
        // Without a colon this is the whole line, so a bare key is still recognised and reaches
        // the error below instead of being skipped.
        const std::string_view key = line.substr(0, colon);
        const bool isCard = cardKey && key == *cardKey;
        const bool isStat = statKey && key == *statKey;
        if (!isCard && !isStat) {
            continue;
        }
        if (colon == std::string_view::npos) {
            return fail(fmt::format("no ':' after {}", key));
        }
        std::string_view value = line.substr(colon + 1);
        // Keeps the text up to a second colon: "key:A:B" gives "A".
        value = value.substr(0, value.find(':'));

        if (isCard) {
            result.SkillCard = std::string(value);
            continue;
        }
        const CallTerm term = Parse(value);
        const std::optional<Qorvel::EquipmentBasicStatusType> stat =
            NameToMember<Qorvel::EquipmentBasicStatusType>(term);
        if (!stat) {
            return fail(fmt::format("unknown stat '{}'", term.Name.value_or("")));
        }
        if (term.Arguments.empty()) {
            return fail(fmt::format("{} has no amount", *term.Name));
        }
        // Only the first argument is read; further ones are ignored.
        const std::optional<int> amount = ReadInt32(term.Arguments[0]);
        if (!amount) {
            return fail(fmt::format("amount '{}' of {} is not an integer", term.Arguments[0], *term.Name));
        }
        result.Stat = StatAddElement{*stat, *amount};
    }
    return result;
}

} // namespace Qorvel::DslUtil

const TableTranscendenceLevelSetting::Rows*
TableTranscendenceLevelSetting::GetTranscendenceLevelSetting(int settingNumber) const {
    return GetRowByKey("TranscendenceLevelSetting_" + std::to_string(settingNumber));
}

const Qorvel::TranscendenceLevelSettingData* TableTranscendenceLevelSetting::StepRow(const Rows* rows, int step) {
    // Null is accepted, so the result of GetTranscendenceLevelSetting can be passed in unchecked.
    if (!rows) {
        return nullptr;
    }
    for (const Qorvel::TranscendenceLevelSettingData& row : *rows) {
        if (row.TranscendenceLevel == step) {
            return &row;
        }
    }
    return nullptr;
}

int TableTranscendenceLevelSetting::HighestStep(const Rows* rows) {
    // Starting from 0 means the result is never negative, whatever the rows hold.
    int highest = 0;
    if (rows) {
        for (const Qorvel::TranscendenceLevelSettingData& row : *rows) {
            highest = std::max(highest, row.TranscendenceLevel);
        }
    }
    return highest;
}
