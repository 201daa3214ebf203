#pragma once
// Equipment row shapes that no table loads; the server settles their meaning.

#include "engine/record/Record.h"

#include <string>

namespace Qorvel {

struct EquipmentStatProbData {
    int Id = 0;
    int Stat = 0;
    int Prob = 0;
};
QORVEL_RECORD(EquipmentStatProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Stat), QORVEL_FIELD(Prob))

struct Equipment_Grade_Enchant_Setting {
    int Id = 0;
    std::string GradeString;
    int GradeLimitCount = 0;
    int GradeScrollCount = 0;
    int GradeGoldCount = 0;
    std::string Resource;
};
QORVEL_RECORD(Equipment_Grade_Enchant_Setting, QORVEL_FIELD(Id), QORVEL_FIELD(GradeString),
              QORVEL_FIELD(GradeLimitCount), QORVEL_FIELD(GradeScrollCount), QORVEL_FIELD(GradeGoldCount),
              QORVEL_FIELD(Resource))

struct DefaultEquipmentData {
    int CharacterID = 0;
    std::string Weapon;
    std::string Armor;
    std::string BookMark;
    std::string Accessory;
};
QORVEL_RECORD(DefaultEquipmentData, QORVEL_FIELD(CharacterID), QORVEL_FIELD(Weapon), QORVEL_FIELD(Armor),
              QORVEL_FIELD(BookMark), QORVEL_FIELD(Accessory))

struct TranscendenceProbData {
    int TranscendenceLevel = 0;
    bool IsSafe = false;
    int BasicPercent = 0;
};
QORVEL_RECORD(TranscendenceProbData, QORVEL_FIELD(TranscendenceLevel), QORVEL_FIELD(IsSafe), QORVEL_FIELD(BasicPercent))

} // namespace Qorvel
