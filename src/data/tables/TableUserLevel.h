#pragma once
// The user level curve ("UserLevel.json"), rows by ascending Exp.

#include "data/BaseTable.h"
#include "data/rows/LobbyData.h"

class TableUserLevel final : public BaseTable<Qorvel::UserLevelData> {
public:
    // The Level of the first row whose Exp is greater than `experience` (reaching a row's Exp
    // already belongs to the next row); the last row's Level once every Exp is reached. 0, with a
    // warning logged, when the table has no rows.
    int GetUserLevel(int experience) const;
    // The first row whose Level is `level`; null when none is.
    const Qorvel::UserLevelData* GetUserLevelData(int level) const;
};
