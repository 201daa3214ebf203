/*
 * Turns a group number into the name of its file, so 3 asks for "CharacterDeckList_3".
 */
#include "data/tables/TableCharacterDeckList.h"

#include <fmt/format.h>

QORVEL_TABLE(TableCharacterDeckList, 11, "CharacterDeckList_.*.json")

const std::vector<Qorvel::CharacterDeckListData>* TableCharacterDeckList::GetCharacterDeckList(int group) const {
    return GetRowByKey(fmt::format("CharacterDeckList_{}", group));
}
