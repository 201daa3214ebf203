#pragma once
// The buff table ("Buff.json"): how each status effect on a combatant is shown, keyed by buff id.

#include "data/BaseTable.h"
#include "data/rows/BuffData.h"

class TableBuff final : public BaseTableDic<Qorvel::BuffId, Qorvel::BuffData> {
public:
    // The first row with that id; null after the warning "데이터 없음: <member name>" (the number
    // when no member has that value).
    const Qorvel::BuffData* GetBuff(Qorvel::BuffId buffID) const;
};
