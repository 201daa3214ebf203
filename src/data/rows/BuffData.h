#pragma once
// Rows of the status-marker tables: buffs ("Buff.json"), snacks ("InstanceBuff.json"), keyword
// symbols ("Symbol.json"), monster intentions ("Intention.json") and the collection-book name
// tables ("InstanceBuffString.json", "SkillCardString.json").

#include "data/enums/QorvelEnums.h"
#include "engine/record/Record.h"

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
QORVEL_RECORD(BuffData, QORVEL_ENUM_FIELD(Id, Description), QORVEL_ENUM_FIELD(Type, Description),
              QORVEL_ENUM_FIELD(TurnType, Description), QORVEL_FIELD(Icon), QORVEL_FIELD(FxResource),
              QORVEL_FIELD(QuestionMark), QORVEL_FIELD(Overlap), QORVEL_FIELD(isSpecial))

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
QORVEL_RECORD(InstanceBuffData, QORVEL_FIELD(Id), QORVEL_FIELD(InstanceBuffType),
              QORVEL_ENUM_FIELD(BuffType, Description), QORVEL_FIELD(Name), QORVEL_FIELD(Desc), QORVEL_FIELD(Value),
              QORVEL_FIELD(Count), QORVEL_FIELD(Grade), QORVEL_FIELD(Dictionary), QORVEL_ENUM_FIELD(Reset, Description),
              QORVEL_FIELD(StartEffect), QORVEL_FIELD(Symbol), QORVEL_FIELD(Resources))

struct SymbolData {
    std::string Id;
    std::string Name; // string key of the keyword
    std::string Desc; // string key of its explanation
};
QORVEL_RECORD(SymbolData, QORVEL_FIELD(Id), QORVEL_FIELD(Name), QORVEL_FIELD(Desc))

struct IntentionData {
    std::string Id; // the text monster actions name in their intention
    Qorvel::IntentionType Type{};
    std::string Sprite;
};
QORVEL_RECORD(IntentionData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Type, Description), QORVEL_FIELD(Sprite))

struct DictionaryBuffStringData {
    std::string Id;               // a snack id
    std::string OutgameStringKey; // string key of its collection-book name
};
QORVEL_RECORD(DictionaryBuffStringData, QORVEL_FIELD(Id), QORVEL_FIELD(OutgameStringKey))

struct DictionarySkillStringData {
    std::string Id;               // a skill id
    std::string OutgameStringKey; // string key of its collection-book name
};
QORVEL_RECORD(DictionarySkillStringData, QORVEL_FIELD(Id), QORVEL_FIELD(OutgameStringKey))

// Declared row shape; no table loads it.
struct EffectTypeSettingData {
    int Id = 0; // an effect type number
    int isAttack = 0;
};
QORVEL_RECORD(EffectTypeSettingData, QORVEL_FIELD(Id), QORVEL_FIELD(isAttack))

} // namespace Qorvel
