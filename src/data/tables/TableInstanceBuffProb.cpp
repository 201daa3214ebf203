/*
 * Turns a group number into its file key, 3 into "InstanceBuff_Prob_3", and returns that list.
 */
#include "data/tables/TableInstanceBuffProb.h"

QORVEL_TABLE(TableInstanceBuffProb, 42, "InstanceBuff_Prob[_0-9]*.json")

const std::vector<Qorvel::InstanceBuffProbData>* TableInstanceBuffProb::GetInstanceBuffProbList(int index) const {
    return GetRowByKey("InstanceBuff_Prob_" + std::to_string(index));
}
