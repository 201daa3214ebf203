/*
 * Returns a copy of the string key, not the translated text; a missing id and an empty key cell
 * look alike to the caller.
 */
#include "data/tables/TableDictionaryBuffString.h"

QORVEL_TABLE(TableDictionaryBuffString, 40, "InstanceBuffString.json")

std::string TableDictionaryBuffString::GetDictionaryBuffString(std::string_view id) const {
    for (const Qorvel::DictionaryBuffStringData& row : data) {
        if (row.Id == id) {
            return row.OutgameStringKey;
        }
    }
    return {};
}
