/*
 * Returns a copy of a card's string key, not its text; a missing id and an empty key cell look
 * alike to the caller.
 */
#include "data/tables/TableDictionarySkillString.h"

QORVEL_TABLE(TableDictionarySkillString, 41, "SkillCardString.json")

std::string TableDictionarySkillString::GetDictionarySkillString(std::string_view id) const {
    for (const Qorvel::DictionarySkillStringData& row : data) {
        if (row.Id == id) {
            return row.OutgameStringKey;
        }
    }
    return {};
}
