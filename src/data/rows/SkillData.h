#pragma once
// One row of the skill files ("Skill[_0-9]*.json"): a skill card.

#include "data/enums/GlobalEnums.h"
#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>
#include <vector>

namespace Qorvel {

struct SkillData {
    std::string Id;        // skill card id; the table key
    int Type = 0;          // a Qorvel::SkillCardType value
    std::string BG;        // illustration sprite
    int CharacterId = 0;   // owning character; 0 or less: none
    CommandType Command{}; // dragged onto a target or played at once
    Qorvel::SkillType skillType{};
    std::string EquipmentID; // the equipment granting the card; empty otherwise
    int Grade = 0;           // 1000: needs no character deck-list entry
    std::string EnchantID;   // the enchanted form of this card
    int Cost = 0;            // energy cost
    std::string SkillExprGrade_1;
    std::string SkillExprGrade_2;
    std::string SkillExprGrade_3;
    std::string Symbol; // Symbol.json ids separated by ';'

    // The three expressions in grade order, empty ones included.
    std::vector<std::string> SkillExprList() const { return {SkillExprGrade_1, SkillExprGrade_2, SkillExprGrade_3}; }
};
QORVEL_RECORD_DECLARE(SkillData)

} // namespace Qorvel
