/*
 * Turns a group number into a file key, so 2 asks for "CharacterLevelSetting_2", and returns that
 * file's whole row list.
 */
#include "data/tables/TableCharacterLevelSetting.h"

#include <fmt/format.h>

QORVEL_TABLE(TableCharacterLevelSetting, 8, "CharacterLevelSetting_.*.json")

const std::vector<Qorvel::CharacterLevelSettingData>*
TableCharacterLevelSetting::GetCharacterLevelSetting(int group) const {
    return GetRowByKey(fmt::format("CharacterLevelSetting_{}", group));
}
