/*
 * Hands out the table's first row, logging the error again on each call that finds no rows.
 */
#include "data/tables/TableAdmobId.h"

#include "engine/Log.h"

QORVEL_TABLE(TableAdmobId, 50, "AdmobIDs.json")

namespace {
const engine::Logger TableLog{"table"};
}

const Qorvel::AdmobIdData* TableAdmobId::Get() const {
    if (data.empty()) {
        TableLog.Error("AdmobIDs : no row; the advert service has no ids");
        return nullptr;
    }
    return &data.front();
}
