#pragma once
// One row of "Equipment.json": one equipment kind (grade, slot type, base stat, sockets, the numbers of
// its reinforce, transcendence and disassembly settings, its five transcendence cells, card and season).

#include "data/enums/GlobalEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct EquipmentData {
    std::string Id;
    EquipmentGrade Grade{};
    int ReinforceSettingNumber = 0;     // "EquipmentSetting_" + n
    int TranscendenceSettingNumber = 0; // "TranscendenceLevelSetting_" + n
    EquipmentType Type{};
    std::string Sprite;
    std::string SkillCardId; // "-1" for none
    std::string Transcendence_1;
    std::string Transcendence_2;
    std::string Transcendence_3;
    std::string Transcendence_4;
    std::string Transcendence_5;
    int DefaultStat = 0;
    int Socket = 0;          // highest socket count
    int DisassembleProb = 0; // "EquipmentDisassembleProb_" + n
    int Dictionary = 0;      // 1 lists the kind in the equipment book
    int Season = 0;          // season id of season equipment; 0 or less for ordinary equipment
    std::string Name;
    std::string Desc;
};
QORVEL_RECORD_DECLARE(EquipmentData)

} // namespace Qorvel
