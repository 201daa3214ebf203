#pragma once
// Rows of the playable characters: the characters ("CharacterData.json"), each group's deck list
// ("CharacterDeckList_<group>.json") and per-level stats ("CharacterLevelSetting_<group>.json"),
// and each character's skins ("CharacterSkin_<character id>.json").

#include "data/enums/GlobalEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct CharacterData {
    int Id = 0;
    int Group = 0; // selects the deck list, level settings and level missions
    std::string NameKey;
    std::string DeckList;
    std::string UnlockCondition; // chapter ids separated by ';' to clear before buying; "-1" entries ignored
    std::string Material;        // item forms; the first is the price
};
QORVEL_RECORD_DECLARE(CharacterData)

struct CharacterDeckListData {
    std::string CardId; // skill id
    ::UnlockCardCondition UnlockConditionType{};
    int Dictionary = 0;                // 1 when listed in the card dictionary
    std::string UnlockConditionTarget; // the skin id for Skin, the character level in decimal for Level
    std::string GradeChangeLevel;      // calls whose first argument is a level, separated by ':'
};
QORVEL_RECORD_DECLARE(CharacterDeckListData)

struct CharacterLevelSettingData {
    int Level = 0;
    int Hp = 0;
    int Attack = 0;
    int Defence = 0;
    int Health = 0;
    int Luck = 0;
    std::string LevelUpMissionId;
    std::string ClearPrice; // item forms: price of skipping the level's mission
};
QORVEL_RECORD_DECLARE(CharacterLevelSettingData)

} // namespace Qorvel

// One skin of a character.
struct CharacterSkinData {
    std::string Id;
    int CharacterId = 0;
    std::string Name;
    std::string Resources; // model asset part; the portrait sprite is "C_" + Resources
    int Attack = 0;
    int Defence = 0;
    int Luck = 0;
    int Health = 0;
    int LimitLevel = 0;     // character level needed to buy it
    std::string UnlockCard; // skill id of the card it unlocks, empty or "-1" for none
    std::string Material;   // item forms: the price
};
QORVEL_RECORD_DECLARE(CharacterSkinData)
