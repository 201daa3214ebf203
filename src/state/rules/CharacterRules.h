#pragma once
// The character questions of the character page, its level-up result and its benefits browser: an item stack
// as an owned-item record for the item views, a character's current level mission, and the cards a level
// unlocks or upgrades. They read the loaded tables and change nothing. Main thread only.

#include "data/ItemForm.h"
#include "data/rows/CharacterData.h"
#include "state/records/UserItem.h"
#include "state/records/UserMission.h"

#include <string>
#include <vector>

namespace util {

// A fresh record: Count = the stack's amount, ItemId and ItemType from the stack, every other field default.
Qorvel::UserItem ToItemInfo(const Qorvel::ItemForm& form);

// The mission a character of `group` at `level` must complete next: the first record of characterMissions whose
// Case is the Id of the group's mission row level - 1; null at or past the last level (level >= the number of
// rows), when the group has no mission rows, or when no record has that Case.
const Qorvel::UserMission* GetCurrentCharacterMission(const std::vector<const Qorvel::UserMission*>& characterMissions,
                                                      int group, int level);

// The CardId of every deck row, in row order, unlocked by reaching `level` (UnlockConditionType Level with that
// target), without the enchanted forms of cards also listed. More than three logs an error; all are returned.
std::vector<std::string> GetUnLockSkills(int level, const std::vector<Qorvel::CharacterDeckListData>& data);
// The CardId of every deck row, in row order, whose first or second grade-change level is `level` (later ones are
// not read), without enchanted forms as above. More than three logs an error; all are returned.
std::vector<std::string> GetUpgradeSkills(int level, const std::vector<Qorvel::CharacterDeckListData>& data);

} // namespace util
