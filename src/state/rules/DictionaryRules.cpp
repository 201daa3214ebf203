/*
 * Picks skill rows for the card book by matching a group's deck entries to skills on the card id.
 * GetCharacterSkillCard builds a list from the skill table, and GetConditionCard narrows a given
 * list by comparing the character's level with the level ParseUnlockLevel reads from the deck
 * entry. Both selections reach the deck through DeckOf, return copies of the rows, and answer with
 * an empty list after a warning when the deck cannot be found.
 */
#include "state/rules/DictionaryRules.h"

#include "data/Table.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableSkill.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace util {
namespace {

const engine::Logger DictionaryLog{"state"};

// Null stands both for a table that is not loaded and for a group the table answers with null, so
// callers need only one check.
const std::vector<Qorvel::CharacterDeckListData>* DeckOf(int groupId) {
    const auto* decks = Table::Get<TableCharacterDeckList>();
    return decks ? decks->GetCharacterDeckList(groupId) : nullptr;
}

} // namespace

std::optional<int> ParseUnlockLevel(const Qorvel::CharacterDeckListData& entry) {
    const std::string& text = entry.UnlockConditionTarget;
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and takes no plus sign, and the ptr test requires the
    // whole text to be used: "12" gives 12, while "12a", " 12" and a number too large for int give
    // nothing.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        DictionaryLog.Error(fmt::format("[UnlockConditionTarget 입력오류] <{}>, 값:[{}]", entry.CardId, text));
        return std::nullopt;
    }
    return value;
}

std::vector<Qorvel::SkillData> GetCharacterSkillCard(int groupId, bool containHarmful, bool isDictionary) {
    std::vector<Qorvel::SkillData> result;
    const auto* deck = DeckOf(groupId);
    const auto* skills = Table::Get<TableSkill>();
    if (!deck || !skills) {
        DictionaryLog.Warning(fmt::format("데이터 없음: CharacterDeckList_{}", groupId));
        return result;
    }
    // One look-up per skill row: the book counts every tab at each opening.
    std::unordered_set<std::string_view> listed;
    // The set holds views of the deck's own strings, so the deck rows must stay in place until the
    // skill loop ends. With isDictionary, one entry whose Dictionary is 1 is enough to list a card
    // that has several.
    for (const Qorvel::CharacterDeckListData& entry : *deck) {
        if (!isDictionary || entry.Dictionary == 1) {
            listed.insert(entry.CardId);
        }
    }
    for (const Qorvel::SkillData& skill : skills->GetRows()) {
        if (!listed.contains(skill.Id)) {
            continue;
        }
        if (!containHarmful &&
            (skill.skillType == Qorvel::SkillType::Curse || skill.skillType == Qorvel::SkillType::Abnormal)) {
            continue;
        }
        result.push_back(skill);
    }
    return result;
}

std::vector<Qorvel::SkillData> GetConditionCard(const Qorvel::UserCharacter& character, int groupId,
                                                const std::vector<Qorvel::SkillData>& skillDatas, bool unlock) {
    std::vector<Qorvel::SkillData> result;
    const auto* deck = DeckOf(groupId);
    if (!deck) {
        DictionaryLog.Warning(fmt::format("데이터 없음: CharacterDeckList_{}", groupId));
        return result;
    }
    std::unordered_map<std::string_view, const Qorvel::CharacterDeckListData*> first;
    for (const Qorvel::CharacterDeckListData& entry : *deck) {
        first.emplace(entry.CardId, &entry); // keeps the first entry of a card
    }
    for (const Qorvel::SkillData& skill : skillDatas) {
        auto found = first.find(skill.Id);
        const Qorvel::CharacterDeckListData* entry = found == first.end() ? nullptr : found->second;
        if (!entry || entry->UnlockConditionType != UnlockCardCondition::Level) {
            continue;
        }
        const std::optional<int> target = ParseUnlockLevel(*entry);
        // Level 10 reaches target "10" but not "11". An unreadable target leaves this false, so
        // that card is returned when unlock is false.
        const bool reached = target && character.Level >= *target;
        if (reached == unlock) {
            result.push_back(skill);
        }
    }
    return result;
}

} // namespace util
