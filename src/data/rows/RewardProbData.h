#pragma once
// Rows of the run-reward files: the reward card list ("Reward_1.json") and the probability groups the
// server draws stage rewards from (one file per group). The client loads them; only the server reads
// the probability columns. CardProbData is also the element of the card-shop offers the server sends.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct Reward {
    int Id = 0;
    int SkillCardId = 0; // a skill card in numeric form
};
QORVEL_RECORD_DECLARE(Reward)

// A "Gold_Reward_PROB_" row: a badge amount between Min and Max.
struct BadgeRewardProbData {
    int Id = 0;
    int Min = 0;
    int Max = 0;
    int Prob = 0;
};
QORVEL_RECORD_DECLARE(BadgeRewardProbData)

struct ItemRewardProbData {
    int Id = 0;
    int Prob = 0;
};
QORVEL_RECORD_DECLARE(ItemRewardProbData)

struct EquipmentCardProbData {
    int Id = 0;
    std::string SkillCardID; // skill id of the equipment card
    int Prob = 0;
    int ActiveCondition = 0;
};
QORVEL_RECORD_DECLARE(EquipmentCardProbData)

// A "CardProb_<character>_<n>" row, and one slot of a card-shop offer: the shop reads only CardId
// and Price there, an empty CardId being a sold-out slot.
struct CardProbData {
    int Id = 0;
    std::string CardId; // skill id of the card
    int Price = 0;      // in badges
    int Default_Prob = 0;
    int Max_Prob = 0;
    int stage_value = 0;
};
QORVEL_RECORD_DECLARE(CardProbData)

struct InstanceBuffProbData {
    std::string Id; // snack id
    int Prob = 0;
};
QORVEL_RECORD_DECLARE(InstanceBuffProbData)

// Columns of design files that only the server reads; no table loads them.
struct RewardProbData {
    int Id = 0;
    std::string Reward;
    int Prob = 0;
};
QORVEL_RECORD_DECLARE(RewardProbData)

struct CardRemoveRateData {
    int Id = 0;
    int Prob_Default = 0;
    int Prob_Max = 0;
    int LuckValue = 0;
};
QORVEL_RECORD_DECLARE(CardRemoveRateData)

struct CardRewardProbData {
    int Id = 0;
    int CardId = 0;
    int Prob = 0;
};
QORVEL_RECORD_DECLARE(CardRewardProbData)

struct InstanceBuffGradeProbData {
    std::string Id;
    int Connected_prob = 0;
    int Prob_default = 0;
    int Prob_max = 0;
    int LuckValue = 0;
};
QORVEL_RECORD_DECLARE(InstanceBuffGradeProbData)

struct MedicalKitRateData {
    int Id = 0;
    int Kit_Id = 0;
    int Prob_Default = 0;
    int Prob_Max = 0;
    int LuckValue = 0;
};
QORVEL_RECORD_DECLARE(MedicalKitRateData)

} // namespace Qorvel

// A "Reward_Rank_PROB_" row: one value per finishing place, first to twelfth, and one for a retired player.
struct RewardRankProbData {
    int Id = 0;
    std::string Reward;
    int First = 0;
    int Second = 0;
    int Third = 0;
    int Fourth = 0;
    int Fifth = 0;
    int Sixth = 0;
    int Seventh = 0;
    int Eighth = 0;
    int Ninth = 0;
    int Tenth = 0;
    int Eleventh = 0;
    int Twelfth = 0;
    int Retire = 0;
};
QORVEL_RECORD_DECLARE(RewardRankProbData)
