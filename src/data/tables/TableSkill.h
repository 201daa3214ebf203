#pragma once
// The skill table: every skill card, with each row's expressions parsed once at load into a
// Qorvel::Skill_DetailInfo kept under "<id>,<grade>" (the n-th non-empty expression of a row is
// grade n; the first row with an id wins).

#include "data/BaseTable.h"
#include "data/rows/SkillData.h"
#include "data/terms/SkillTerms.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TableSkill final : public BaseTableDic<std::string, Qorvel::SkillData> {
public:
    // Builds the details of every loaded row; with isReset the map is emptied first. Existing
    // entries are never replaced, so a second call without reset adds nothing.
    void InitDetailList(bool isReset);

    // The first row with that id (exact); null after the warning "데이터 없음: <id>".
    const Qorvel::SkillData* GetSkill(std::string_view SkillID) const;
    // The detail of that id and grade; null after the error "SkillId : <id>, Grade : <grade> is null".
    const Qorvel::Skill_DetailInfo* GetDetail(std::string_view skillId, int grade) const;
    // The first row of that card kind; null after the warning "데이터 없음: <type>".
    const Qorvel::SkillData* GetSkill_byType(int Type) const;

    // One fresh run-deck card per row, in file order, with SkillId, Cost and InstanceId -1 set and
    // every other field at its default. Card is the run state's deck-card record.
    template <class Card> std::vector<Card> GetAllCardList() const {
        std::vector<Card> cards;
        cards.reserve(data.size());
        for (const Qorvel::SkillData& row : data) {
            Card& card = cards.emplace_back();
            card.SkillId = row.Id;
            card.Cost = row.Cost;
            card.InstanceId = -1;
        }
        return cards;
    }

protected:
    // Indexes the file's rows, then parses the expressions of these rows only: rows of earlier
    // files were parsed by their own load and would give the same details again.
    void OnLoad(std::span<const Qorvel::SkillData> rows) override;

private:
    const Qorvel::SkillData* FindSkill(std::string_view id) const;
    void AddDetails(const Qorvel::SkillData& row);

    std::unordered_map<std::string, Qorvel::Skill_DetailInfo> _dicDetailInfo;
};
