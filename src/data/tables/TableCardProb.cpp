/*
 * Builds a file-name key from two numbers: 3 and 2 look up "CardProb_3_2".
 */
#include "data/tables/TableCardProb.h"

QORVEL_TABLE(TableCardProb, 10, "CardProb_.*.json")

const std::vector<Qorvel::CardProbData>* TableCardProb::GetCharacterMission(int characterId, int prob) const {
    return GetRowByKey("CardProb_" + std::to_string(characterId) + "_" + std::to_string(prob));
}
