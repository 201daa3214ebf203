/*
 * Answers card, monster, stage and chapter questions by fetching the loaded tables on each call
 * and parsing the small texts kept in their cells. Grade questions run from the card and character
 * to a deck row, whose grade-change text is split into thresholds and compared with a level. That
 * threshold parsing is shared by the grade, expression and level-list functions, so a change to it
 * moves all three. No state is kept between calls apart from the logger, and most bad cell text is
 * logged and skipped instead of ending the call.
 */
#include "state/rules/CardRules.h"

#include "data/Table.h"
#include "data/dsl/CallTerm.h"
#include "data/dsl/CellText.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableSkill.h"
#include "data/terms/SkillExpr.h"
#include "engine/Log.h"
#include "ui/StringHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace util {
namespace {

const engine::Logger CardLog{"state"};

template <class T> const T* LoadedTable(std::string_view name) {
    // The pointer can be null even after the warning, so callers still have to test it.
    const T* table = Table::Get<T>();
    if (!table) {
        CardLog.Warning(fmt::format("{} is not loaded", name));
    }
    return table;
}

// The threshold of one grade-change part: the first argument of its call, a decimal integer.
std::optional<int> PartThreshold(std::string_view part) {
    // A call without arguments and a first argument that is no integer both fall through to the
    // one error log at the end.
    const Qorvel::DslUtil::CallTerm term = Qorvel::DslUtil::Parse(part);
    if (!term.Arguments.empty()) {
        engine::Result<std::int32_t> level = Qorvel::DslUtil::ToInt32(term.Arguments.front());
        if (level) {
            return level.Value();
        }
    }
    CardLog.Error(fmt::format("[GradeChangeLevel 입력오류] <{}>", part));
    return std::nullopt;
}

// How many thresholds of the text are at or below the level; unparsable parts are logged and not counted.
int PassedThresholds(std::string_view gradeChangeText, int level) {
    int passed = 0;
    if (gradeChangeText.empty()) {
        return passed;
    }
    // Each part is tested on its own, so order does not matter and a threshold equal to the level
    // counts. Thresholds 20, 10 and 30 give 2 at level 20.
    for (std::string_view part : Qorvel::DslUtil::Split(gradeChangeText, ':')) {
        std::optional<int> threshold = PartThreshold(part);
        if (threshold && *threshold <= level) {
            ++passed;
        }
    }
    return passed;
}

// Goes from the character id to its row, from the row's Group to the deck list, and takes the
// first deck row with the card. Null has several causes (a table not loaded, an unknown character,
// a group without a deck, a card not listed) that the caller cannot tell apart. The result points
// into the vector the table handed out, so it must not outlive it.
const Qorvel::CharacterDeckListData* FindDeckRow(std::string_view skillId, int characterId) {
    const TableCharacterData* characters = LoadedTable<TableCharacterData>("TableCharacterData");
    const TableCharacterDeckList* decks = LoadedTable<TableCharacterDeckList>("TableCharacterDeckList");
    if (!characters || !decks) {
        return nullptr;
    }
    const Qorvel::CharacterData* character = characters->GetCharacterData(characterId);
    if (!character) {
        return nullptr;
    }
    const std::vector<Qorvel::CharacterDeckListData>* deck = decks->GetCharacterDeckList(character->Group);
    if (!deck) {
        return nullptr;
    }
    auto found = std::find_if(deck->begin(), deck->end(),
                              [&](const Qorvel::CharacterDeckListData& row) { return row.CardId == skillId; });
    return found == deck->end() ? nullptr : &*found;
}

// An empty effect is folded into "no effect", so callers have a single case to handle.
std::optional<std::string> EffectOf(std::string_view cell) {
    std::optional<std::string> effect = Qorvel::DslUtil::GetSkillExprEffect(cell);
    if (!effect || effect->empty()) {
        return std::nullopt;
    }
    return effect;
}

} // namespace

std::optional<int> GetSkillGrade(std::string_view skillId, const Qorvel::UserCharacter& character, int settingLevel) {
    const Qorvel::SkillData* skill = GetSkill(skillId);
    if (!skill) {
        return std::nullopt;
    }
    const Qorvel::CharacterDeckListData* deckRow = FindDeckRow(skillId, character.Id);
    if (!deckRow) {
        // These cards may be absent from a deck list without that being an error, so they leave
        // before the log below.
        if (skill->Grade == 1000 || !skill->EquipmentID.empty()) {
            return 1;
        }
        // Logging does not end the call yet: a skill with CharacterId below 2 still gets grade 1
        // further down.
        CardLog.Error(fmt::format("not found character decklist : {}", skillId));
    }
    // Only -1 selects the character's own level; any other value, 0 included, is compared as
    // given.
    const int level = settingLevel == -1 ? character.Level : settingLevel;
    if (skill->CharacterId < 2) {
        return 1;
    }
    if (!deckRow) {
        // A character's card outside its deck list has no grade rule to follow.
        return std::nullopt;
    }
    if (deckRow->GradeChangeLevel.empty()) {
        return 1;
    }
    // Grades start at 1. With thresholds 5 and 10, level 4 gives 1, level 5 gives 2 and level 10
    // gives 3.
    return 1 + PassedThresholds(deckRow->GradeChangeLevel, level);
}

const Qorvel::SkillData* GetSkill(std::string_view skillId) {
    const TableSkill* skills = LoadedTable<TableSkill>("TableSkill");
    return skills ? skills->GetSkill(skillId) : nullptr;
}

const Qorvel::Skill_DetailInfo* GetDetailSkill(std::string_view skillId, int grade) {
    const TableSkill* skills = LoadedTable<TableSkill>("TableSkill");
    return skills ? skills->GetDetail(skillId, grade) : nullptr;
}

std::optional<Qorvel::Skill_UserInfo> GetUserSkill(std::string_view skillId, int instanceId, int grade) {
    const Qorvel::SkillData* skill = GetSkill(skillId);
    if (!skill) {
        return std::nullopt;
    }
    Qorvel::Skill_UserInfo card;
    card.InstanceId = instanceId;
    card.SkillId = std::string(skillId);
    card.Cost = skill->Cost;
    // -1 marks a card without a use limit read from the table; it stays unless a Durability option
    // parses below.
    card.Durability = -1;
    card.MaxDurability = -1;
    const Qorvel::Skill_DetailInfo* detail = GetDetailSkill(skillId, grade);
    if (!detail) {
        // A missing grade entry is no failure: the card goes out with its cost and the -1
        // durabilities.
        return card;
    }
    auto durability = std::find_if(detail->Options.begin(), detail->Options.end(), [](const Qorvel::SkillOption& o) {
        return o.SkillOptionType == Qorvel::SkillOptionType::Durability;
    });
    if (durability != detail->Options.end()) {
        // An option without arguments is turned into an error result, so that it and an unparsable
        // number meet in the same log below.
        engine::Result<std::int32_t> uses = durability->Options.empty()
                                                ? engine::Result<std::int32_t>(engine::Error{"no argument"})
                                                : Qorvel::DslUtil::ToInt32(durability->Options.front());
        if (uses) {
            card.Durability = uses.Value();
            card.MaxDurability = uses.Value();
        } else {
            CardLog.Error(fmt::format("[내구성 입력오류] <{}>, {}", skillId, uses.ErrorText()));
        }
    }
    return card;
}

std::optional<std::string> GetSkillEffect(std::string_view skillId, int grade) {
    const Qorvel::SkillData* skill = GetSkill(skillId);
    if (!skill) {
        return std::nullopt;
    }
    const std::vector<std::string> expressions = skill->SkillExprList();
    // Checked before the subtraction and the cast to an unsigned index, since grade 0 would
    // otherwise wrap to a huge position.
    if (grade < 1 || grade > static_cast<int>(expressions.size())) {
        CardLog.Warning(fmt::format("{}: no expression of grade {}", skillId, grade));
        return std::nullopt;
    }
    std::optional<std::string> effect = EffectOf(expressions[static_cast<std::size_t>(grade - 1)]);
    if (!effect) {
        return std::nullopt;
    }
    std::string joined;
    joined.reserve(effect->size());
    for (std::size_t i = 0; i < effect->size(); ++i) {
        // Skipping the second '&' consumes the pair as one separator: "A&&B" becomes "A;B" and
        // "&&&" becomes ";&". At the last character compare sees a single character, so a lone
        // trailing '&' is copied.
        if (effect->compare(i, 2, "&&") == 0) {
            joined += ';';
            ++i;
        } else {
            joined += (*effect)[i];
        }
    }
    return joined;
}

std::optional<std::string> GetSkillEffectGrade(std::string_view skillId, int expressionGrade) {
    const Qorvel::SkillData* skill = GetSkill(skillId);
    if (!skill) {
        return std::nullopt;
    }
    // Decided ahead of the switch, so an equipment card answers for every expressionGrade, even
    // one outside 1 to 3.
    if (!skill->EquipmentID.empty()) {
        return EffectOf(skill->SkillExprGrade_1);
    }
    switch (expressionGrade) {
    case 1:
        return EffectOf(skill->SkillExprGrade_1);
    case 2:
        return EffectOf(skill->SkillExprGrade_2);
    case 3:
        return EffectOf(skill->SkillExprGrade_3);
    default:
        return std::nullopt; // the effect of an empty cell
    }
}

std::optional<std::string> GetSkillExpr(std::string_view gradeChangeText, const Qorvel::SkillData& skill,
                                        const Qorvel::UserCharacter& character) {
    const std::vector<std::string> expressions = skill.SkillExprList();
    const int passed = PassedThresholds(gradeChangeText, character.Level);
    // The count is used directly as a zero-based index: no threshold passed selects entry 0, and a
    // row with three expressions allows counts 0 to 2.
    if (passed >= static_cast<int>(expressions.size())) {
        CardLog.Warning(fmt::format("{}: no expression after {} grade changes", skill.Id, passed));
        return std::nullopt;
    }
    return expressions[static_cast<std::size_t>(passed)];
}

std::vector<int> GetGradeChangeLevel(std::string_view gradeChangeText) {
    std::vector<int> levels;
    if (gradeChangeText.empty()) {
        return levels;
    }
    for (std::string_view part : Qorvel::DslUtil::Split(gradeChangeText, ':')) {
        // A part left out moves the later ones forward. GetUpgradeSkills reads entries 0 and 1 by
        // position, so it sees the first two thresholds that parse.
        if (std::optional<int> threshold = PartThreshold(part)) {
            levels.push_back(*threshold);
        }
    }
    return levels;
}

const Qorvel::SkillData* GetSkill_byType(int type) {
    const TableSkill* skills = LoadedTable<TableSkill>("TableSkill");
    return skills ? skills->GetSkill_byType(type) : nullptr;
}

std::vector<const Qorvel::SkillData*> GetSkillIds() {
    std::vector<const Qorvel::SkillData*> rows;
    if (const TableSkill* skills = LoadedTable<TableSkill>("TableSkill")) {
        rows.reserve(skills->GetRows().size());
        for (const Qorvel::SkillData& row : skills->GetRows()) {
            rows.push_back(&row);
        }
    }
    return rows;
}

std::vector<Qorvel::Skill_UserInfo> GetAllCardList() {
    const TableSkill* skills = LoadedTable<TableSkill>("TableSkill");
    return skills ? skills->GetAllCardList<Qorvel::Skill_UserInfo>() : std::vector<Qorvel::Skill_UserInfo>{};
}

const Qorvel::MonsterData* GetMonster(std::string_view monsterId) {
    const TableMonster* monsters = LoadedTable<TableMonster>("TableMonster");
    return monsters ? monsters->GetMonster(monsterId) : nullptr;
}

std::string GetStageTypeImage(int stageType) {
    // The stage type is the index, so the empty entry at 0 must stay to keep the others aligned.
    // Type 0 and an out-of-range type both come out as an empty string.
    static constexpr std::array<std::string_view, 8> icons{
        "",
        "Icon_Stage_GeneralBattle",
        "Icon_Stage_EliteBattle",
        "Icon_Stage_Boss",
        "Icon_Stage_Shelter",
        "Icon_Stage_Event",
        "Icon_Stage_Start",
        "Icon_Stage_SnackTruck",
    };
    if (stageType < 0 || stageType >= static_cast<int>(icons.size())) {
        return {};
    }
    return std::string(icons[static_cast<std::size_t>(stageType)]);
}

std::optional<std::string> GetStageTypeErrorEffect(int stageType) {
    // Uses the numbering of the icon array above, where 4 is the shelter.
    switch (stageType) {
    case 1:
        return "error_monster_nomal";
    case 2:
        return "error_monster_elite";
    case 3:
        return "error_monster_boss";
    case 4:
        return "error_monster_rest";
    default:
        return std::nullopt;
    }
}

std::map<int, int> GetMultiChapterIDMap(std::string_view text) {
    std::map<int, int> ids;
    for (std::string_view line : Qorvel::DslUtil::SplitLines(text)) {
        if (Qorvel::DslUtil::Trim(line).empty()) {
            continue;
        }
        const std::vector<std::string_view> parts = Qorvel::DslUtil::Split(line, ':');
        // Exactly two parts are required, so "1:2:3" is refused as a whole and not read as 1:2.
        // Both halves carry an error in that case and the shared check below logs the line once.
        engine::Result<std::int32_t> key =
            parts.size() == 2 ? Qorvel::DslUtil::ToInt32(parts[0]) : engine::Error{"not key:value"};
        engine::Result<std::int32_t> value =
            parts.size() == 2 ? Qorvel::DslUtil::ToInt32(parts[1]) : engine::Error{"not key:value"};
        if (!key || !value) {
            CardLog.Error(fmt::format("[MultiChapterID 입력오류] <{}>", line));
            continue;
        }
        // emplace leaves an existing entry alone: after "1:10", a line "1:20" is logged and the
        // map still holds 10.
        if (!ids.emplace(key.Value(), value.Value()).second) {
            CardLog.Warning(fmt::format("[MultiChapterID 중복] <{}>", line));
        }
    }
    return ids;
}

std::string GetNextActiveCardId(std::string_view text, std::string_view cardId, std::string_view equipmentId) {
    const std::vector<std::string_view> lines = Qorvel::DslUtil::Split(text, '\n');
    // A line without ':' names no card.
    const auto cardOf = [](std::string_view line) -> std::optional<std::string_view> {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        // Only the first ':' separates, so any further colon stays part of the card id.
        return Qorvel::DslUtil::Trim(line.substr(colon + 1));
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line without ':' gives an empty optional, which equals no cardId, not even an empty
        // one.
        if (cardOf(lines[i]) == cardId) {
            if (i + 1 == lines.size()) {
                return {};
            }
            // For the lines "a:101" and "b:102", card 101 gives "102" and card 102 gives an empty
            // string. A next line without ':' also gives an empty string, so callers cannot tell
            // it from the end of the list.
            return std::string(cardOf(lines[i + 1]).value_or(std::string_view{}));
        }
    }
    CardLog.Error(fmt::format("[ActiveCardId 입력오류] <타겟:{}>, 값:[{}]", equipmentId, text));
    return {};
}

std::optional<std::vector<std::string>> GetUnlockChapterName(const Qorvel::CharacterData& character) {
    if (character.UnlockCondition == "-1") {
        return std::nullopt;
    }
    std::vector<std::string> names;
    const TableChapterCommon* chapters = LoadedTable<TableChapterCommon>("TableChapterCommon");
    if (!chapters) {
        // An empty list here differs from the empty optional above: a condition exists, but no
        // name could be found for it.
        return names;
    }
    for (std::string_view part : Qorvel::DslUtil::Split(character.UnlockCondition, ';')) {
        engine::Result<std::int32_t> id = Qorvel::DslUtil::ToInt32(part);
        if (!id) {
            CardLog.Error(
                fmt::format("[UnlockCondition 입력오류] <{}>, 값:[{}]", character.Id, character.UnlockCondition));
            continue;
        }
        if (const Qorvel::ChapterCommonInfoData* chapter = chapters->GetChapterCommon(id.Value())) {
            names.push_back(StringHelper::GetString(chapter->Chapter_Name));
        }
    }
    return names;
}

// The first Durability option decides alone; if its argument is unusable, later ones are not tried
// and nothing is logged. GetUserSkill, by contrast, takes whatever integer ToInt32 yields, without
// asking for a value above 0.
std::optional<int> GetDurability(const Qorvel::Skill_DetailInfo* detail) {
    if (!detail) {
        return std::nullopt;
    }
    for (const Qorvel::SkillOption& option : detail->Options) {
        if (option.SkillOptionType != Qorvel::SkillOptionType::Durability) {
            continue;
        }
        if (option.Options.empty()) {
            return std::nullopt;
        }
        const std::string& text = option.Options.front();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Comparing end with the end of the text demands that the whole argument is the number, so
        // "12a" is refused although from_chars reads 12 from it.
        if (error == std::errc{} && end == text.data() + text.size() && value > 0) {
            return value;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace util
