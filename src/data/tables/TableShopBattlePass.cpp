/*
 * Hands out the battle pass price as the table's first row; later rows are ignored, and an empty
 * table is reported as an error.
 */
#include "data/tables/TableShopBattlePass.h"

#include "engine/Log.h"

QORVEL_TABLE(TableShopBattlePass, 76, "Shop_battlepass.json")

namespace {
const engine::Logger TableLog{"table"};
}

const Qorvel::ShopBattlePassData* TableShopBattlePass::GetShopBattlePassData() const {
    if (data.empty()) {
        TableLog.Error("Shop_battlepass : no row; the battle pass has no price");
        return nullptr;
    }
    return &data.front();
}
