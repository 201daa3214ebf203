#pragma once
// Card-reward groups of each character, one per "CardProb_<character id>_<n>" file.

#include "data/BaseTable.h"
#include "data/rows/RewardProbData.h"

#include <string>
#include <vector>

class TableCardProb final : public BaseTableListDic<std::string, Qorvel::CardProbData> {
public:
    // The rows of the file "CardProb_" + characterId + "_" + prob (decimal, no leading zeros), in file order; null,
    // silently, when no such file was loaded.
    const std::vector<Qorvel::CardProbData>* GetCharacterMission(int characterId, int prob) const;
};
