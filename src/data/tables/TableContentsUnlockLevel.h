#pragma once
// The user levels at which lobby features open ("ContentsUnlockLevel.json"), by Define::ContentsUnlockType number.

#include "data/BaseTable.h"
#include "data/rows/LobbyData.h"

class TableContentsUnlockLevel final : public BaseTable<Qorvel::ContentsUnlockData> {
public:
    // The first row whose Id is `id`; null when none is.
    const Qorvel::ContentsUnlockData* GetContentsUnlockData(int id) const;
};
