/*
 * Turns a group number into a file key, so 4 asks for "EquipmentCard_PROB_4"; no card is drawn
 * here.
 */
#include "data/tables/TableEquipmentCardProb.h"

QORVEL_TABLE(TableEquipmentCardProb, 33, "EquipmentCard_PROB[_0-9]*.json")

const std::vector<Qorvel::EquipmentCardProbData>* TableEquipmentCardProb::GetEquipmentCardProb(int index) const {
    return GetRowByKey("EquipmentCard_PROB_" + std::to_string(index));
}
