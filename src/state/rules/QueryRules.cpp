/*
 * Answers questions about the current run's snacks and cards, and keeps the mission map and the
 * advert records up to date. CreateMission builds the missions from the tables and replaces the
 * whole map; AddMissions then overlays received records on it. Both go through ToMissionCategory,
 * which sets each State and sorts the records into categories, so the mission queries only read
 * what was stored then. The list queries return pointers into the stored vectors, which dangle
 * once those vectors are replaced or reallocated.
 */
#include "state/rules/QueryRules.h"

#include "data/Table.h"
#include "data/tables/TableCategoryMission.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterMission.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableMission.h"
#include "data/tables/TableSpotMission.h"
#include "data/tables/TableStatistic.h"
#include "engine/Log.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInstanceBuffInfo.h"
#include "state/rules/CardRules.h"
#include "ui/TimeManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger QueryLog{"state"};

// The name serves only the warning. A missing table is returned as null, so each caller decides
// whether to stop or to go on without it.
template <class T> const T* LoadedTable(std::string_view name) {
    const T* table = Table::Get<T>();
    if (!table) {
        QueryLog.Warning(fmt::format("{} is not loaded", name));
    }
    return table;
}

// The held snacks, each with its row; snacks without a row are left out (the look-up logs them).
template <class Keep>
std::vector<const Qorvel::UserInstanceBuffInfo*> FilterSnacks(const ClientGlobalData& data, Keep keep) {
    std::vector<const Qorvel::UserInstanceBuffInfo*> snacks;
    if (!data.InGameInfo) {
        return snacks;
    }
    const TableInstanceBuff* table = LoadedTable<TableInstanceBuff>("TableInstanceBuff");
    if (!table) {
        return snacks;
    }
    for (const Qorvel::UserInstanceBuffInfo& snack : data.InGameInfo->UserInstanceBuffList) {
        const Qorvel::InstanceBuffData* row = table->GetInstanceBuff(snack.InstanceBuffId.value_or(""));
        if (row && keep(snack, *row, *table)) {
            // The address is that of the element in the run's own list, which is why the loop
            // variable has to be a reference.
            snacks.push_back(&snack);
        }
    }
    return snacks;
}

bool NotSeasonSnack(const Qorvel::UserInstanceBuffInfo&, const Qorvel::InstanceBuffData& row,
                    const TableInstanceBuff&) {
    return row.BuffType != Qorvel::BuffType::SeasonBuff;
}

// Appends to the list instead of replacing it, so CategoryList can join two sources; the filter
// reads the stored State and does not work it out again.
void AppendAll(std::vector<const Qorvel::UserMission*>& out, const std::vector<Qorvel::UserMission>& missions,
               bool onlyCompleteable) {
    for (const Qorvel::UserMission& mission : missions) {
        if (!onlyCompleteable || mission.State == Qorvel::MissionStateType::Completeable) {
            out.push_back(&mission);
        }
    }
}

std::vector<const Qorvel::UserMission*> CategoryList(const ClientGlobalData& data, Qorvel::MissionCategoryType type,
                                                     bool onlyCompleteable) {
    std::vector<const Qorvel::UserMission*> missions;
    auto found = data.Missions.find(type);
    if (found == data.Missions.end() || !found->second) {
        return missions;
    }
    // Category missions come before common ones in the result, each group in its stored order.
    AppendAll(missions, found->second->CategoryMissions, onlyCompleteable);
    AppendAll(missions, found->second->CommonMissions, onlyCompleteable);
    return missions;
}

// Puts each received record in the place of the first local record with its Case, keeping the local GroupId.
void MergeList(std::vector<Qorvel::UserMission>& local, std::vector<Qorvel::UserMission>& received) {
    // Records are moved out of the received list, which is left with emptied entries and must not
    // be read afterwards.
    for (Qorvel::UserMission& mission : received) {
        auto target = std::find_if(local.begin(), local.end(),
                                   [&](const Qorvel::UserMission& own) { return own.Case == mission.Case; });
        if (target == local.end()) {
            QueryLog.Info(fmt::format("mission {} has no local entry; not merged", mission.Case));
            continue;
        }
        // The GroupId has to be copied across before the move below overwrites the local record,
        // or the group that CreateMission assigned would be lost.
        mission.GroupId = target->GroupId;
        *target = std::move(mission);
    }
}

} // namespace

std::vector<const Qorvel::UserInstanceBuffInfo*> ClientGlobalData::GetChangableInstanceBuffList() const {
    return FilterSnacks(*this, NotSeasonSnack);
}

std::vector<const Qorvel::UserInstanceBuffInfo*> ClientGlobalData::GetRemovableInstanceBuffList() const {
    return FilterSnacks(*this, NotSeasonSnack);
}

std::vector<const Qorvel::UserInstanceBuffInfo*> ClientGlobalData::GetUpgradableInstanceBuffList() const {
    return FilterSnacks(*this, [](const Qorvel::UserInstanceBuffInfo& snack, const Qorvel::InstanceBuffData& row,
                                  const TableInstanceBuff& table) {
        if (row.BuffType == Qorvel::BuffType::SeasonBuff || row.BuffType == Qorvel::BuffType::DeBuff) {
            return false;
        }
        // The count matters only for rows that have a reset type; with IBResetType::None a snack
        // with Count 0 stays in the running.
        if (row.Reset != Qorvel::IBResetType::None && snack.Count == 0) {
            return false; // used up
        }
        const std::vector<Qorvel::InstanceBuffData>& rows = table.GetRows();
        // An upgrade exists when another row of the same InstanceBuffType has a higher grade: with
        // grades 1, 2 and 3 in the table, a grade 2 snack qualifies and a grade 3 one does not.
        // The grades need not be adjacent or sorted.
        return std::any_of(rows.begin(), rows.end(), [&](const Qorvel::InstanceBuffData& other) {
            return other.InstanceBuffType == row.InstanceBuffType && other.Grade > row.Grade;
        });
    });
}

// Lists the deck cards that may be taken out: cards without a skill row, cards whose skill names
// an equipment and cards without a grade are left out, then those marked ImpossibleRemove, and
// last those of another type than the one asked for.
std::vector<const Qorvel::Skill_UserInfo*> ClientGlobalData::GetRemoveCardList(Qorvel::SkillType skillType) const {
    std::vector<const Qorvel::Skill_UserInfo*> cards;
    if (!InGameInfo) {
        return cards;
    }
    const Qorvel::InGameInfo& run = *InGameInfo;
    for (const Qorvel::Skill_UserInfo& card : run.UserDeckList) {
        const Qorvel::SkillData* skill = util::GetSkill(card.SkillId.value_or(""));
        if (!skill || !skill->EquipmentID.empty()) {
            continue;
        }
        const std::optional<int> grade = util::GetSkillGrade(skill->Id, run.Character, -1);
        if (!grade) {
            continue;
        }
        // A card without detail info has no options to forbid its removal, so it goes on to the
        // type test.
        if (const Qorvel::Skill_DetailInfo* detail = util::GetDetailSkill(skill->Id, *grade)) {
            const bool fixed =
                std::any_of(detail->Options.begin(), detail->Options.end(), [](const Qorvel::SkillOption& option) {
                    return option.SkillOptionType == Qorvel::SkillOptionType::ImpossibleRemove;
                });
            if (fixed) {
                continue;
            }
        }
        // SkillType::None works as "any type" and switches the filter off.
        if (skillType != Qorvel::SkillType::None && skillType != skill->skillType) {
            continue;
        }
        cards.push_back(&card);
    }
    return cards;
}

void ClientGlobalData::CreateMission() {
    std::vector<Qorvel::MissionData> rows;
    const TableCharacterData* characters = LoadedTable<TableCharacterData>("TableCharacterData");
    const TableCharacterMission* characterMissions = LoadedTable<TableCharacterMission>("TableCharacterMission");
    // Character missions need both tables; if either is missing they are left out, while the
    // missions of the other tables are still added.
    if (characters && characterMissions) {
        for (const Qorvel::CharacterData& character : characters->GetRows()) {
            const std::vector<Qorvel::MissionData>* levelMissions =
                characterMissions->GetCharacterMission(character.Group);
            if (!levelMissions) {
                continue;
            }
            // The row is taken by value because the table is read-only and the copy needs the
            // character's group; ToUserMission later carries that GroupId into the player record.
            for (Qorvel::MissionData row : *levelMissions) {
                row.GroupId = character.Group;
                rows.push_back(std::move(row));
            }
        }
    }
    // The lambda is generic because the three tables are different types. A table that is not
    // loaded adds nothing.
    const auto appendRows = [&rows](const auto* table) {
        if (table) {
            rows.insert(rows.end(), table->GetRows().begin(), table->GetRows().end());
        }
    };
    appendRows(LoadedTable<TableMission>("TableMission"));
    appendRows(LoadedTable<TableCategoryMission>("TableCategoryMission"));
    appendRows(LoadedTable<TableSpotMission>("TableSpotMission"));

    std::vector<Qorvel::UserMission> missions;
    missions.reserve(rows.size());
    for (const Qorvel::MissionData& row : rows) {
        missions.push_back(util::ToUserMission(row));
    }
    // Replaces the whole map, so progress merged earlier is gone and AddMissions has to run after
    // this, not before.
    Missions = util::ToMissionCategory(std::move(missions));
}

void ClientGlobalData::AddMissions(std::vector<Qorvel::UserMission> missions) {
    // Sorting the received records the same way as the local ones sets their State anew and drops
    // closed spot missions, so a record is only ever compared with local ones of its own category.
    util::MissionMap received = util::ToMissionCategory(std::move(missions));
    for (auto& [type, category] : received) {
        auto local = Missions.find(type);
        // Only existing entries are updated; a category that is not held locally is passed over,
        // and no mission is added here.
        if (local == Missions.end() || !local->second) {
            continue;
        }
        MergeList(local->second->CategoryMissions, category->CategoryMissions);
        MergeList(local->second->CommonMissions, category->CommonMissions);
    }
}

// Returns the records whose stored State is Completeable; those InProgress or Completed are left
// out.
std::vector<const Qorvel::UserMission*>
ClientGlobalData::GetUncompleteMissions(Qorvel::MissionCategoryType type) const {
    return CategoryList(*this, type, true);
}

std::vector<const Qorvel::UserMission*> ClientGlobalData::GeteMissions(Qorvel::MissionCategoryType type) const {
    return CategoryList(*this, type, false);
}

// The new list is moved into the existing vector, not into a new shared one, so any other holder
// of AdList sees the change.
void ClientGlobalData::RefreshAdList(std::vector<Qorvel::UserAdInfo> ads) {
    if (!AdList) {
        AdList = std::make_shared<std::vector<Qorvel::UserAdInfo>>();
    }
    *AdList = std::move(ads);
}

void ClientGlobalData::UpdateAdList(std::vector<Qorvel::UserAdInfo> ads) {
    if (!AdList) {
        AdList = std::make_shared<std::vector<Qorvel::UserAdInfo>>();
    }
    std::vector<Qorvel::UserAdInfo>& stored = *AdList;
    // An empty list takes over everything received. After that only adverts already known by AdId
    // are replaced: with 1 and 2 stored, receiving 2 and 3 updates 2 and ignores 3.
    if (stored.empty()) {
        stored = std::move(ads);
        return;
    }
    for (Qorvel::UserAdInfo& ad : ads) {
        auto target = std::find_if(stored.begin(), stored.end(),
                                   [&](const Qorvel::UserAdInfo& own) { return own.AdId == ad.AdId; });
        if (target != stored.end()) {
            *target = std::move(ad);
        }
    }
}

namespace util {

Qorvel::UserMission ToUserMission(const Qorvel::MissionData& row) {
    Qorvel::UserMission mission;
    mission.Case = row.Id;
    mission.Progress = 0;
    mission.State = Qorvel::MissionStateType::InProgress;
    mission.GroupId = row.GroupId;
    return mission;
}

Qorvel::MissionStateType GetState(const Qorvel::UserMission& mission) {
    // A clear time settles the state before any table is read, so a completed mission stays
    // Completed even if its row is gone.
    if (mission.ClearTime) {
        return Qorvel::MissionStateType::Completed;
    }
    const TableMission* missions = LoadedTable<TableMission>("TableMission");
    const Qorvel::MissionData* row = missions ? missions->GetAllMission(mission.Case) : nullptr;
    if (!row) {
        QueryLog.Warning(fmt::format("데이터 없음: {}", mission.Case));
        return Qorvel::MissionStateType::InProgress;
    }
    const TableStatistic* statistics = LoadedTable<TableStatistic>("TableStatistic");
    const Qorvel::StatisticData* statistic = statistics ? statistics->Get(static_cast<int>(row->Goal)) : nullptr;
    // A missing statistic is only logged; the mission is then judged by the usual upward
    // comparison at the end.
    if (!statistic) {
        QueryLog.Warning(fmt::format("데이터 없음: {}", static_cast<int>(row->Goal)));
    }
    // A Min statistic counts down to its goal: a best time or a fewest-turns record.
    if (statistic && statistic->UpdateType == Qorvel::StatisticUpdateType::Min) {
        // With a goal of 10, a progress of 8 is Completeable here and 12 is InProgress; the
        // comparison at the end gives the opposite for both.
        return mission.Progress <= row->GoalCount ? Qorvel::MissionStateType::Completeable
                                                  : Qorvel::MissionStateType::InProgress;
    }
    return mission.Progress >= row->GoalCount ? Qorvel::MissionStateType::Completeable
                                              : Qorvel::MissionStateType::InProgress;
}

MissionMap ToMissionCategory(std::vector<Qorvel::UserMission> missions) {
    MissionMap categories;
    // Every category gets an object up front, so the lookups below find one to append to and a
    // category without missions is still present, but empty.
    for (const auto& entry : engine::EnumInfo<Qorvel::MissionCategoryType>::Entries()) {
        categories.emplace(entry.Value, std::make_shared<Qorvel::MissionCategory>());
    }
    const TableMission* missionTable = LoadedTable<TableMission>("TableMission");
    if (!missionTable) {
        return categories;
    }
    // These three are fetched without a warning; each null is handled in the chain below, where
    // that source simply matches nothing.
    const TableSpotMission* spotTable = Table::Get<TableSpotMission>();
    const TableCharacterMission* characterTable = Table::Get<TableCharacterMission>();
    const TableCategoryMission* categoryTable = Table::Get<TableCategoryMission>();
    // Read once, so all spot missions of one call are measured against the same moment.
    const engine::DateTime now = TimeManager::GetCurrentDateTime();

    for (Qorvel::UserMission& mission : missions) {
        if (!missionTable->GetAllMission(mission.Case)) {
            continue;
        }
        // Must come before the branches, which move the record away.
        mission.State = GetState(mission);
        // The order of the chain decides where an id found in several tables goes. A closed spot
        // mission ends in this branch and is dropped without being tried against the later tables.
        if (const Qorvel::MissionData* spot = spotTable ? spotTable->Get(mission.Case) : nullptr) {
            // Both bounds are exclusive: a mission from 10:00 to 12:00 is closed at exactly 10:00
            // and at exactly 12:00, and one lacking either time is never open.
            const bool open = spot->StartTime && *spot->StartTime < now && spot->EndTime && now < *spot->EndTime;
            if (open) {
                categories[spot->Category]->CommonMissions.push_back(std::move(mission));
            }
        } else if (const Qorvel::MissionData* daily = missionTable->Get(mission.Case)) {
            categories[daily->Category]->CommonMissions.push_back(std::move(mission));
        } else if (const Qorvel::MissionData* level = characterTable ? characterTable->Get(mission.Case) : nullptr) {
            categories[level->Category]->CommonMissions.push_back(std::move(mission));
        } else if (const Qorvel::MissionData* category = categoryTable ? categoryTable->Get(mission.Case) : nullptr) {
            categories[category->Category]->CategoryMissions.push_back(std::move(mission));
        } else {
            QueryLog.Warning(fmt::format("check mission - {}", mission.Case));
        }
    }
    return categories;
}

} // namespace util
