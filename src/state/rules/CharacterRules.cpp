/*
 * Converts an item stack to an owned-item record, finds a character's mission for a level, and
 * lists the cards a level unlocks or upgrades. Both card lists work alike: they filter the deck
 * rows by level, drop enchanted forms through the skill table, and then check the count. The
 * upgrade list relies on the grade-change parsing of the card rules, including its logging of bad
 * parts.
 */
#include "state/rules/CharacterRules.h"

#include "data/Table.h"
#include "data/tables/TableCharacterMission.h"
#include "data/tables/TableSkill.h"
#include "state/rules/CardRules.h"

#include "engine/Log.h"

#include <charconv>
#include <set>

namespace util {
namespace {

const engine::Logger CharacterLog{"state"};

// Drops every card that is the enchanted form of a listed card: a level that brings a card and its enchanted
// form shows the base card alone.
void RemoveEnchantedForms(std::vector<std::string>& ids) {
    // All enchanted ids are collected before anything is erased, because a base card may stand
    // after its enchanted form. If B is the EnchantID of A, the list B, A becomes A. Without the
    // table, or for an id without a row, nothing is dropped.
    const auto* skills = Table::Get<TableSkill>();
    std::set<std::string> enchanted;
    for (const std::string& id : ids) {
        const Qorvel::SkillData* row = skills ? skills->GetSkill(id) : nullptr;
        if (row && !row->EnchantID.empty()) {
            enchanted.insert(row->EnchantID);
        }
    }
    std::erase_if(ids, [&](const std::string& id) { return enchanted.contains(id); });
}

} // namespace

Qorvel::UserItem ToItemInfo(const Qorvel::ItemForm& form) {
    Qorvel::UserItem item;
    item.Count = form.itemValue;
    item.ItemId = form.itemId;
    item.ItemType = form.itemType;
    return item;
}

const Qorvel::UserMission* GetCurrentCharacterMission(const std::vector<const Qorvel::UserMission*>& characterMissions,
                                                      int group, int level) {
    const auto* table = Table::Get<TableCharacterMission>();
    const std::vector<Qorvel::MissionData>* rows = table ? table->GetCharacterMission(group) : nullptr;
    // The bound leaves the last row unused: with 10 rows, level 9 reads index 8 and level 10 gives
    // null. The test for level below 1 keeps level - 1 from going negative before the cast.
    if (!rows || level < 1 || level >= static_cast<int>(rows->size())) {
        return nullptr;
    }
    const std::string& id = (*rows)[static_cast<std::size_t>(level - 1)].Id;
    for (const Qorvel::UserMission* mission : characterMissions) {
        if (mission && mission->Case == id) {
            return mission;
        }
    }
    return nullptr;
}

std::vector<std::string> GetUnLockSkills(int level, const std::vector<Qorvel::CharacterDeckListData>& data) {
    std::vector<std::string> ids;
    for (const Qorvel::CharacterDeckListData& row : data) {
        if (row.UnlockConditionType != ::UnlockCardCondition::Level) {
            continue;
        }
        int target = 0;
        const std::string& text = row.UnlockConditionTarget;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), target);
        // The target must be a number from its first to its last character. A row whose text is
        // not one is passed over without a log.
        if (error == std::errc{} && end == text.data() + text.size() && target == level) {
            ids.push_back(row.CardId);
        }
    }
    // Runs before the count check, so a card listed with its enchanted form counts once towards
    // the limit of three.
    RemoveEnchantedForms(ids);
    if (ids.size() > 3) {
        CharacterLog.Error("언락 카드가 3장 이상임");
    }
    return ids;
}

std::vector<std::string> GetUpgradeSkills(int level, const std::vector<Qorvel::CharacterDeckListData>& data) {
    std::vector<std::string> ids;
    for (const Qorvel::CharacterDeckListData& row : data) {
        if (row.GradeChangeLevel.empty()) {
            continue;
        }
        const std::vector<int> levels = GetGradeChangeLevel(row.GradeChangeLevel);
        // The size tests guard the indexing, as a text whose parts all fail to parse gives an
        // empty list.
        const bool first = !levels.empty() && levels[0] == level;
        const bool second = levels.size() >= 2 && levels[1] == level;
        if (first || second) {
            ids.push_back(row.CardId);
        }
    }
    RemoveEnchantedForms(ids);
    if (ids.size() > 3) {
        CharacterLog.Error("업그레이드 카드가 3장 이상임");
    }
    return ids;
}

} // namespace util
