#include "data/tables/TableCharacterData.h"

QORVEL_TABLE(TableCharacterData, 3, "CharacterData.json")

const Qorvel::CharacterData* TableCharacterData::GetCharacterData(int id) const {
    return GetRowByKey(id); // the index keeps the first row of a repeated Id
}
