/*
 * Turns a group number into its file's name, so 7 asks for "EquipmentOptionProb_7"; nothing is
 * drawn here.
 */
#include "data/tables/TableEquipmentOptionProb.h"

#include <string>

QORVEL_TABLE(TableEquipmentOptionProb, 25, "EquipmentOptionProb[_0-9]*.json")

const std::vector<Qorvel::EquipmentOptionProbData>* TableEquipmentOptionProb::GetEquipmentOptionProb(int id) const {
    return GetRowByKey("EquipmentOptionProb_" + std::to_string(id));
}
