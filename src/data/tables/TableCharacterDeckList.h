#pragma once
// The card list of each character group's deck ("CharacterDeckList_<group>.json"), one row list per file.

#include "data/BaseTable.h"
#include "data/rows/CharacterData.h"

#include <string>
#include <vector>

class TableCharacterDeckList final : public BaseTableListDic<std::string, Qorvel::CharacterDeckListData> {
public:
    // The rows of the file key "CharacterDeckList_" + group, in file order; null when that file was not loaded.
    const std::vector<Qorvel::CharacterDeckListData>* GetCharacterDeckList(int group) const;
};
