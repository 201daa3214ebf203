#pragma once
// The card questions screens ask again and again: a card's grade for a character (never stored with the
// card: it follows from the character's level), the effect text of a grade, a fresh deck card built from
// a skill row, and the icon and effect names of a stage kind. They read the loaded tables and change
// nothing; a miss is logged and answered with nothing. Main thread only.

#include "data/rows/CharacterData.h"
#include "data/rows/MonsterData.h"
#include "data/rows/SkillData.h"
#include "data/terms/SkillTerms.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserCharacter.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

// The card's grade for the character at settingLevel (-1: the character's own Level): 1, plus one for
// every ':'-separated part of the card's GradeChangeLevel in the character group's deck list whose
// threshold (the part's first call argument) is at or below the level; the parts need not be sorted.
// A skill of no character (CharacterId below 2), a card without grade-change text, and an equipment
// card or a skill of Grade 1000 missing from the deck list are grade 1. Nothing, logged, when the skill
// row is missing, or when a character's card is missing from the deck list ("not found character
// decklist : <id>"). A part without a whole-number threshold is logged and not counted.
std::optional<int> GetSkillGrade(std::string_view skillId, const Qorvel::UserCharacter& character,
                                 int settingLevel = -1);

// The skill row; null (logged by the table) when absent.
const Qorvel::SkillData* GetSkill(std::string_view skillId);
// The parsed expression of that skill and grade; null after the table's error log when absent.
const Qorvel::Skill_DetailInfo* GetDetailSkill(std::string_view skillId, int grade);

// A fresh deck card of the skill: InstanceId and SkillId as given, Cost from the row, Durability and
// MaxDurability the first argument of the grade's Durability option (-1 without one), Grade, C_AtkValue
// and Stack 0. Nothing when the skill row is missing.
std::optional<Qorvel::Skill_UserInfo> GetUserSkill(std::string_view skillId, int instanceId, int grade);

// The effect text (효과) of the skill's expression of that grade (1 to 3) with every "&&" turned into ";";
// nothing when the cell has no effect text, the grade is outside 1 to 3 or the row is missing.
std::optional<std::string> GetSkillEffect(std::string_view skillId, int grade);

// The effect text of SkillExprGrade_1, _2 or _3 for expression grade 1, 2 or 3 (always _1 for an
// equipment card), as written; nothing for any other grade, an empty effect or a missing row.
std::optional<std::string> GetSkillEffectGrade(std::string_view skillId, int expressionGrade);

// The SkillExprList entry whose index is the number of the text's thresholds at or below the
// character's level; nothing, logged, when more thresholds are passed than the row has expressions.
std::optional<std::string> GetSkillExpr(std::string_view gradeChangeText, const Qorvel::SkillData& skill,
                                        const Qorvel::UserCharacter& character);

// The thresholds of a grade-change text in text order; parts without one are logged and left out.
std::vector<int> GetGradeChangeLevel(std::string_view gradeChangeText);

// The first skill row of that card kind; null (logged by the table) when none.
const Qorvel::SkillData* GetSkill_byType(int type);
// Every skill row in table order.
std::vector<const Qorvel::SkillData*> GetSkillIds();
// One card per skill row in table order: SkillId, Cost and InstanceId -1, durability -1.
std::vector<Qorvel::Skill_UserInfo> GetAllCardList();
// The monster row; null (logged by the table) when absent.
const Qorvel::MonsterData* GetMonster(std::string_view monsterId);

// The map icon of a stage kind (Qorvel::StageType as int); empty for a value without one.
std::string GetStageTypeImage(int stageType);
// The effect a stage node plays when it cannot be entered, for the battle kinds and the rest place;
// nothing for the others.
std::optional<std::string> GetStageTypeErrorEffect(int stageType);

// One entry per "key:value" line of decimal integers. Empty lines are skipped; a line that does not
// parse is logged and skipped; of a repeated key the first line wins, the later one is logged.
std::map<int, int> GetMultiChapterIDMap(std::string_view text);

// In a list of "label:card id" lines, the card id of the line after the first line with cardId; empty
// for the last line. When no line has cardId, the error "[ActiveCardId 입력오류] <타겟:<equipmentId>>,
// 값:[<text>]" is logged and the result is empty.
std::string GetNextActiveCardId(std::string_view text, std::string_view cardId, std::string_view equipmentId);

// The localized names of the chapters (';'-separated ids) the character's UnlockCondition names, in
// order; nothing when the condition is "-1". An id that is no number, or has no chapter row, is logged
// and left out.
std::optional<std::vector<std::string>> GetUnlockChapterName(const Qorvel::CharacterData& character);

// The uses a card grade allows: the first argument of its first Durability option when that is a whole number
// above 0; none without a grade, such an option or such a number.
std::optional<int> GetDurability(const Qorvel::Skill_DetailInfo* detail);

} // namespace util
