#pragma once
// The playable characters ("CharacterData.json"), keyed by Id.

#include "data/BaseTable.h"
#include "data/rows/CharacterData.h"

class TableCharacterData final : public BaseTableDic<int, Qorvel::CharacterData> {
public:
    // The first row, in file order, whose Id is `id`; null when none is.
    const Qorvel::CharacterData* GetCharacterData(int id) const;
};
