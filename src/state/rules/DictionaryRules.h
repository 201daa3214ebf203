#pragma once
// The card selections of the card book: a character's listed cards and those whose level condition the
// character has (or has not) reached. They read the loaded tables and change nothing; a miss is logged and
// answered with an empty list. Main thread only.

#include "data/rows/CharacterData.h"
#include "data/rows/SkillData.h"
#include "state/records/UserCharacter.h"

#include <optional>
#include <string_view>
#include <vector>

namespace util {

// The skill rows of the deck list of groupId, in skill-table order: those with a deck entry of their Id (with
// isDictionary, an entry whose Dictionary is 1), Curse and Abnormal cards only with containHarmful.
std::vector<Qorvel::SkillData> GetCharacterSkillCard(int groupId, bool containHarmful, bool isDictionary);

// The skills of skillDatas, in order, whose first deck entry of groupId has a Level condition the character's
// Level has reached (unlock) or not (!unlock). None and Skin conditions and skills without an entry never go
// in; a Level target that is not a whole number is logged and counts as not reached.
std::vector<Qorvel::SkillData> GetConditionCard(const Qorvel::UserCharacter& character, int groupId,
                                                const std::vector<Qorvel::SkillData>& skillDatas, bool unlock);

// The level a Level condition's target names; nothing, after an error log naming the card, when it is not a
// whole number.
std::optional<int> ParseUnlockLevel(const Qorvel::CharacterDeckListData& entry);

} // namespace util
