/*
 * Turns a band's two text cells into numbers and then into the label shown for it, and gathers its
 * reward cells. IsSinglePlace and GetBandText both parse Min and Max afresh through ParseBandEdge
 * on each call, so nothing is cached and a changed cell takes effect at once. A cell that cannot
 * be read comes out as an empty optional, not as an exception.
 */
#include "data/rows/MultiPlayRewardSeason.h"

#include "engine/record/Record.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

namespace Qorvel {

namespace {

// The result is a view into the caller's text, so it must not outlive it. Text of blanks alone
// comes back empty.
std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Digits with at most one decimal point; no sign, no exponent.
std::optional<double> ParseDecimal(std::string_view text) {
    if (text.empty() || text == ".") {
        return std::nullopt;
    }
    bool point = false;
    // This scan keeps out forms that from_chars would accept, such as "-1", "1e3" or "inf". Both
    // ".5" and "5." pass.
    for (char c : text) {
        if (c == '.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number out of double's range sets error, and the end check insists that the whole text was
    // used.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string EdgeText(const RankingBandEdge& edge) {
    return fmt::format("{}{}", edge.Value, edge.Percent ? "%" : "");
}

} // namespace

std::vector<std::string> MultiPlayRewardSeason::GetRewardList() const {
    std::vector<std::string> rewards;
    // The loop goes through pointers so that a cell is copied only when it is kept.
    for (const std::string* cell : {&RewardItem1, &RewardItem2, &RewardItem3, &RewardItem4, &RewardItem5}) {
        if (!cell->empty()) {
            rewards.push_back(*cell);
        }
    }
    return rewards;
}

std::optional<RankingBandEdge> MultiPlayRewardSeason::ParseBandEdge(std::string_view cell) {
    const std::string_view text = TrimBlanks(cell);
    if (std::optional<double> plain = ParseDecimal(text)) {
        return RankingBandEdge{*plain, false};
    }
    if (!text.empty() && text.back() == '%') {
        // The second trim allows blanks before the sign: "5 %" is cut to "5 ", then "5", and gives
        // 5 with Percent set. A lone "%" leaves empty text and is refused.
        if (std::optional<double> percent = ParseDecimal(TrimBlanks(text.substr(0, text.size() - 1)))) {
            return RankingBandEdge{*percent, true};
        }
    }
    return std::nullopt;
}

bool MultiPlayRewardSeason::IsSinglePlace() const {
    const std::optional<RankingBandEdge> min = ParseBandEdge(Min);
    const std::optional<RankingBandEdge> max = ParseBandEdge(Max);
    return min && max && min->Value == max->Value;
}

std::optional<std::string> MultiPlayRewardSeason::GetBandText() const {
    const std::optional<RankingBandEdge> min = ParseBandEdge(Min);
    const std::optional<RankingBandEdge> max = ParseBandEdge(Max);
    if (!min || !max) {
        return std::nullopt;
    }
    if (min->Value == max->Value) {
        return fmt::format("{}", min->Value);
    }
    return EdgeText(*min) + "~" + EdgeText(*max);
}

// Only the stored cells are listed; the parsed edges are worked out on demand and are not part of
// the record.
QORVEL_RECORD(MultiPlayRewardSeason, QORVEL_FIELD(Min), QORVEL_FIELD(Max), QORVEL_FIELD(RewardItem1),
              QORVEL_FIELD(RewardItem2), QORVEL_FIELD(RewardItem3), QORVEL_FIELD(RewardItem4),
              QORVEL_FIELD(RewardItem5))

} // namespace Qorvel
