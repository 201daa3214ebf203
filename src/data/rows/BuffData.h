#pragma once
// Rows of the status-marker tables: buffs ("Buff.json"), snacks ("InstanceBuff.json"), keyword
// symbols ("Symbol.json"), monster intentions ("Intention.json") and the collection-book name
// tables ("InstanceBuffString.json", "SkillCardString.json").

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct BuffData {
    Qorvel::BuffId Id{};             // the key, written as its description ("파워")
    Qorvel::BuffType Type{};         // good, bad or season marker
    Qorvel::BuffTurnType TurnType{}; // how the turn count runs down
    std::string Icon;
    std::string FxResource; // played when the buff arrives; empty for none
    int QuestionMark = 0;   // 1: the damage tooltip shows its question mark
    int Overlap = 0;
    int isSpecial = 0;
};
QORVEL_RECORD_DECLARE(BuffData)

// A snack: a run-long passive bonus.
struct InstanceBuffData {
    std::string Id;
    int InstanceBuffType = 0;    // a Qorvel::InstanceBuffType value
    Qorvel::BuffType BuffType{}; // good, bad or season snack
    std::string Name;            // string key
    std::string Desc;            // string key of a format text filled from Value
    std::string Value;           // numbers separated by ','
    int Count = 0;               // remaining count of a fresh snack
    int Grade = 0;               // 0: plain grade
    int Dictionary = 0;          // 1: in the collection book
    Qorvel::IBResetType Reset{}; // when the remaining count drops
    std::string StartEffect;
    std::string Symbol;    // Symbol.json id; empty for none
    std::string Resources; // image name
};
QORVEL_RECORD_DECLARE(InstanceBuffData)

struct SymbolData {
    std::string Id;
    std::string Name; // string key of the keyword
    std::string Desc; // string key of its explanation
};
QORVEL_RECORD_DECLARE(SymbolData)

struct IntentionData {
    std::string Id; // the text monster actions name in their intention
    Qorvel::IntentionType Type{};
    std::string Sprite;
};
QORVEL_RECORD_DECLARE(IntentionData)

struct DictionaryBuffStringData {
    std::string Id;               // a snack id
    std::string OutgameStringKey; // string key of its collection-book name
};
QORVEL_RECORD_DECLARE(DictionaryBuffStringData)

struct DictionarySkillStringData {
    std::string Id;               // a skill id
    std::string OutgameStringKey; // string key of its collection-book name
};
QORVEL_RECORD_DECLARE(DictionarySkillStringData)

// Declared row shape; no table loads it.
struct EffectTypeSettingData {
    int Id = 0; // an effect type number
    int isAttack = 0;
};
QORVEL_RECORD_DECLARE(EffectTypeSettingData)

} // namespace Qorvel
