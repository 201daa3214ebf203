#pragma once
// One row of "MultiPlay_Reward_Season.json": one ranking band of the season rewards. Min and Max are
// place numbers, or percentages when written with a trailing "%".

#include "engine/record/RecordInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvel {

// One edge of a ranking band as the reward list shows it.
struct RankingBandEdge {
    double Value = 0;
    bool Percent = false; // the cell carried a "%"
};

struct MultiPlayRewardSeason {
    std::string Min;         // first place of the band
    std::string Max;         // last place of the band
    std::string RewardItem1; // item-form cells; empty ones are skipped
    std::string RewardItem2;
    std::string RewardItem3;
    std::string RewardItem4;
    std::string RewardItem5;

    // The non-empty reward cells, RewardItem1 to RewardItem5 in that order; a new list each call.
    std::vector<std::string> GetRewardList() const;

    // A band cell as a decimal number (blanks around it allowed), the "%" removed first when the cell
    // is not a plain number; nothing for any other form.
    static std::optional<RankingBandEdge> ParseBandEdge(std::string_view cell);
    // Whether the band is one place: both cells read and their numbers are equal. False when either
    // cell cannot be read.
    bool IsSinglePlace() const;
    // The band as the reward list writes it: the number alone for a single place, otherwise
    // Min + "~" + Max, each followed by "%" when its cell carried one; nothing when a cell cannot be
    // read.
    std::optional<std::string> GetBandText() const;
};
QORVEL_RECORD_DECLARE(MultiPlayRewardSeason)

} // namespace Qorvel
