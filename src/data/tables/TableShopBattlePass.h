#pragma once
// The paid battle pass price ("Shop_battlepass.json", one row).

#include "data/BaseTable.h"
#include "data/rows/ShopData.h"

class TableShopBattlePass final : public BaseTable<Qorvel::ShopBattlePassData> {
public:
    // The first row; null, with an error logged, when the file held none.
    const Qorvel::ShopBattlePassData* GetShopBattlePassData() const;
};
