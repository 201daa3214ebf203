#pragma once
// The battle-restart price ("BattleRestart.json"); the row with Id 1 is the live setting.

#include "data/BaseTable.h"
#include "data/ItemForm.h"
#include "data/rows/RunOptionData.h"

#include <optional>

class TableBattleRestart final : public BaseTable<Qorvel::BattleRestartData> {
public:
    // The first row, in file order, whose Id is 1; null when none is.
    const Qorvel::BattleRestartData* Get() const;

    // The first item form of the live row's NeedItem1 (the ticket price) or NeedItem2 (the cash
    // price). Nothing, after the warning "데이터 없음: BattleRestart NeedItem1" (or NeedItem2), when
    // there is no live row or the cell parses to no form ("-1", an empty or broken cell; the parser
    // logs the broken cell).
    std::optional<Qorvel::ItemForm> GetTicketPrice() const;
    std::optional<Qorvel::ItemForm> GetCashPrice() const;
};
