#pragma once
// Rows of the monster tables: monsters ("Monster[_0-9]*.json"), monster groups per stage kind
// ("Monster_Detail_Normal|Elite|Boss.json") and species ("Species.json").

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct MonsterData {
    std::string Id;
    int MinHp = 0;
    int MaxHp = 0;
    int Cognition = 0;
    std::string Name;     // string key
    std::string Desc;     // string key
    std::string Sprite;   // model name
    std::string Prepare;  // enemy-behaviour text of the preparation actions
    std::string Behavior; // enemy-behaviour text of the regular actions
    std::string Special;  // enemy-behaviour text of the special actions
    std::string Group;
    std::string Species; // a Species.json Type
    Qorvel::MonsterType Type{};
};
QORVEL_RECORD_DECLARE(MonsterData)

// One monster group; also the element of the chapter map's group pick lists.
struct MonsterDetailData {
    int Id = 0;
    int Level = 0;
    std::string Pivot1; // monster ids at positions 1 to 3; empty for an empty position
    std::string Pivot2;
    std::string Pivot3;
};
QORVEL_RECORD_DECLARE(MonsterDetailData)

struct SpeciesData {
    std::string Id;
    std::string Type;       // the species text monster rows and equipment options use
    std::string NameString; // string key of the species name
};
QORVEL_RECORD_DECLARE(SpeciesData)

} // namespace Qorvel
