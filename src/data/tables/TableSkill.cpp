/*
 * Looks up skill rows by id or type and keeps the parsed form of their expressions in a map keyed
 * by id and grade. Loading a file fills the map, so GetDetail only reads it and does no parsing of
 * its own. Look-ups that fail are logged here.
 */
#include "data/tables/TableSkill.h"

#include "data/terms/SkillExpr.h"
#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableSkill, 2, "Skill[_0-9]*.json")

namespace {

const engine::Logger TableLog{"table"};

std::string DetailKey(std::string_view skillId, int grade) {
    // Both the writer and GetDetail must build the key here: id "A" with grade 2 is "A,2".
    return fmt::format("{},{}", skillId, grade);
}

} // namespace

void TableSkill::OnLoad(std::span<const Qorvel::SkillData> rows) {
    BaseTableDic::OnLoad(rows);
    for (const Qorvel::SkillData& row : rows) {
        AddDetails(row);
    }
}

void TableSkill::InitDetailList(bool isReset) {
    if (isReset) {
        _dicDetailInfo.clear();
    }
    for (const Qorvel::SkillData& row : data) {
        AddDetails(row);
    }
}

// A repeated id stands for its first row, whose details are already in the map.
void TableSkill::AddDetails(const Qorvel::SkillData& row) {
    const Qorvel::SkillData* first = FindSkill(row.Id);
    // The comparison is by address, so `row` must be an element of `data`; a copy would count as a
    // repeat and give no details.
    if (first != &row) {
        return; // the first row with this id was walked before this one and gave its details then
    }
    int grade = 1;
    for (const std::string& text : first->SkillExprList()) {
        if (text.empty()) {
            continue;
        }
        std::string key = DetailKey(first->Id, grade);
        // Checked before parsing, so a repeated InitDetailList without reset does not parse known
        // expressions again.
        if (!_dicDetailInfo.contains(key)) {
            if (std::optional<Qorvel::Skill_DetailInfo> detail = util::SetDetailnfo(text, first->Id)) {
                _dicDetailInfo.emplace(std::move(key), std::move(*detail));
            }
        }
        // A text that fails to parse still uses up its grade, while an empty one does not. For
        // "x", "", "y" the grades are 1 and 2, and "y" stays grade 2 even when "x" fails.
        ++grade;
    }
}

const Qorvel::SkillData* TableSkill::FindSkill(std::string_view id) const {
    for (const Qorvel::SkillData& row : data) {
        if (row.Id == id) {
            return &row;
        }
    }
    return nullptr;
}

const Qorvel::SkillData* TableSkill::GetSkill(std::string_view SkillID) const {
    const Qorvel::SkillData* row = FindSkill(SkillID);
    if (!row) {
        TableLog.Warning(fmt::format("데이터 없음: {}", SkillID));
    }
    return row;
}

const Qorvel::Skill_DetailInfo* TableSkill::GetDetail(std::string_view skillId, int grade) const {
    auto it = _dicDetailInfo.find(DetailKey(skillId, grade));
    if (it == _dicDetailInfo.end()) {
        TableLog.Error(fmt::format("SkillId : {}, Grade : {} is null", skillId, grade));
        return nullptr;
    }
    return &it->second;
}

const Qorvel::SkillData* TableSkill::GetSkill_byType(int Type) const {
    for (const Qorvel::SkillData& row : data) {
        if (row.Type == Type) {
            return &row;
        }
    }
    TableLog.Warning(fmt::format("데이터 없음: {}", Type));
    return nullptr;
}
