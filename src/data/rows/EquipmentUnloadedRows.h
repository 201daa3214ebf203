/*
 * Declares four plain records whose members start at zero, false or empty. Each is paired with a
 * field table in RowTables.cpp, so adding or renaming a member here means changing that table too.
 */
#pragma once
// Equipment row shapes that no table loads; the server settles their meaning.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct EquipmentStatProbData {
    int Id = 0;
    int Stat = 0;
    int Prob = 0;
};
QORVEL_RECORD_DECLARE(EquipmentStatProbData)

struct Equipment_Grade_Enchant_Setting {
    int Id = 0;
    std::string GradeString;
    int GradeLimitCount = 0;
    int GradeScrollCount = 0;
    int GradeGoldCount = 0;
    std::string Resource;
};
QORVEL_RECORD_DECLARE(Equipment_Grade_Enchant_Setting)

struct DefaultEquipmentData {
    // Ends in "ID", unlike CharacterId in CharacterSkinData; the field table uses this spelling.
    int CharacterID = 0;
    std::string Weapon;
    std::string Armor;
    std::string BookMark;
    std::string Accessory;
};
QORVEL_RECORD_DECLARE(DefaultEquipmentData)

struct TranscendenceProbData {
    int TranscendenceLevel = 0;
    bool IsSafe = false;
    int BasicPercent = 0;
};
QORVEL_RECORD_DECLARE(TranscendenceProbData)

} // namespace Qorvel
