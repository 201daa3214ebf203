/*
 * Checks the list queries on ClientGlobalData and the mission state rule against small tables
 * written for the purpose. The fixture writes the JSON files, loads every table, sets the clock to
 * Now and clears the log; a test then puts its own run, missions or adverts into the shared
 * ClientGlobalData and queries it. Missions need a fixed order of calls: CreateMission builds the
 * local records from the tables, and AddMissions then only fills in records that already exist
 * there. The snack and card lists hold pointers into the stored records, so they stay valid only
 * while those records are neither replaced nor moved.
 */
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"
#include "state/rules/QueryRules.h"

#include "data/Table.h"
#include "data/TableRegistry.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// The server clock of the mission tests; spot windows are written around it.
const engine::DateTime Now = *engine::DateTime::FromParts(2026, 6, 1, 12, 0, 0);

// Returns the time with its JSON quotes, so that a caller can pass a bare null in the same place.
// At(-100) gives 11:58:20 on the day of Now.
std::string At(int secondsFromNow) {
    return fmt::format("\"{}\"", Now.AddTicks(secondsFromNow * engine::DateTime::TicksPerSecond).ToIsoString());
}

// Only SP_OPEN has Now strictly inside its window, from 100 seconds before to 100 seconds after.
// SP_CLOSED ended one second ago, SP_NOW starts on the very second of Now, and two rows have null
// for one end.
std::string SpotRows() {
    const auto row = [](const char* id, const std::string& start, const std::string& end) {
        // fmt reads doubled braces as literal ones. The two time slots stand without quotes
        // because At brings its own.
        return fmt::format(
            R"({{"Id":"{}","Goal":"로그인","Category":"스팟미션","GoalCount":1,"StartTime":{},"EndTime":{}}})", id,
            start, end);
    };
    return "[" + row("SP_OPEN", At(-100), At(100)) + "," + row("SP_FUTURE", At(100), At(200)) + "," +
           row("SP_CLOSED", At(-200), At(-1)) + "," + row("SP_NOSTART", "null", At(100)) + "," +
           row("SP_NOEND", At(-100), "null") + "," + row("SP_NOW", At(0), At(100)) + "]";
}

// Members are built before the constructor body runs: the log first, then the engine, the folder
// and the table fixture that takes the folder's path. Keep that order when adding members.
class QueryRulesTest : public testing::Test {
protected:
    QueryRulesTest() {
        // Each kind has a grade 1 and a grade 2 row, so a grade 1 snack has something to be
        // upgraded to and a grade 2 one has not. The reset text 없음 means none, so only the B_RESET
        // rows can be used up.
        _folder.Write("InstanceBuff.json", R"j([
          {"Id":"B_GOOD1","InstanceBuffType":3,"BuffType":"버프","Grade":1,"Reset":"없음"},
          {"Id":"B_GOOD2","InstanceBuffType":3,"BuffType":"버프","Grade":2,"Reset":"없음"},
          {"Id":"B_BAD1","InstanceBuffType":5,"BuffType":"디버프","Grade":1,"Reset":"없음"},
          {"Id":"B_BAD2","InstanceBuffType":5,"BuffType":"디버프","Grade":2,"Reset":"없음"},
          {"Id":"B_SEASON1","InstanceBuffType":1001,"BuffType":"시즌","Grade":1,"Reset":"없음"},
          {"Id":"B_SEASON2","InstanceBuffType":1001,"BuffType":"시즌","Grade":2,"Reset":"없음"},
          {"Id":"B_RESET1","InstanceBuffType":7,"BuffType":"버프","Grade":1,"Reset":"배틀종료시-1"},
          {"Id":"B_RESET2","InstanceBuffType":7,"BuffType":"버프","Grade":2,"Reset":"배틀종료시-1"}
        ])j");
        // The cards differ in what keeps them from being removed: R_EQUIP belongs to equipment,
        // R_FIXED carries the option 제거불가 (cannot be removed), R_LATEFIX gains that option in
        // grade 2, and R_NODECK has a skill row but appears in no deck list below.
        _folder.Write("Skill.json", R"j([
          {"Id":"R_ATK","CharacterId":1,"Grade":1,"skillType":"공격","SkillExprGrade_1":"효과: 일반공격(6)"},
          {"Id":"R_DEF","CharacterId":1,"Grade":1,"skillType":"방어","SkillExprGrade_1":"효과: 내버프(방어,5)"},
          {"Id":"R_EQUIP","CharacterId":1,"Grade":1,"skillType":"공격","EquipmentID":"EQ_1",
           "SkillExprGrade_1":"효과: 일반공격(3)"},
          {"Id":"R_FIXED","CharacterId":1,"Grade":1,"skillType":"공격","SkillExprGrade_1":"효과: 일반공격(6)\n옵션: 제거불가"},
          {"Id":"R_LATEFIX","CharacterId":2,"Grade":1,"skillType":"공격",
           "SkillExprGrade_1":"효과: 일반공격(6)","SkillExprGrade_2":"효과: 일반공격(9)\n옵션: 제거불가"},
          {"Id":"R_NODECK","CharacterId":2,"Grade":1,"skillType":"공격","SkillExprGrade_1":"효과: 일반공격(6)"}
        ])j");
        _folder.Write("CharacterData.json", R"j([{"Id":1,"Group":1},{"Id":2,"Group":2}])j");
        _folder.Write("CharacterDeckList_1.json", R"j([{"CardId":"R_ATK"},{"CardId":"R_DEF"},{"CardId":"R_FIXED"}])j");
        // 레벨(5) makes the card change to grade 2 at character level 5; at level 4 it is still
        // grade 1.
        _folder.Write("CharacterDeckList_2.json", R"j([{"CardId":"R_LATEFIX","GradeChangeLevel":"레벨(5)"}])j");
        // A mission's Goal names a statistic by its Type, and UpdateType decides the direction of
        // the comparison: with 최소 (minimum) a mission is done at or below its goal, otherwise at
        // or above it. 미션완료, the goal of C_DAILY, has no row here.
        _folder.Write("Statistic.json", R"j([
          {"Id":1,"Type":"로그인","RecordType":"매번","UpdateType":"갱신"},
          {"Id":2,"Type":"처치","RecordType":"매번","UpdateType":"누적"},
          {"Id":3,"Type":"플레이","RecordType":"매번","UpdateType":"최소"}
        ])j");
        _folder.Write("Mission.json", R"j([
          {"Id":"M_DAILY","Goal":"로그인","Category":"일일미션","GoalCount":1},
          {"Id":"M_WEEKLY","Goal":"처치","Category":"주간미션","GoalCount":10},
          {"Id":"M_MIN","Goal":"플레이","Category":"일일미션","GoalCount":5}
        ])j");
        _folder.Write("CategoryMission.json", R"j([
          {"Id":"C_DAILY","Goal":"미션완료","Category":"일일미션","GoalCount":3}
        ])j");
        // The 1 in the file name ends up as the GroupId of these missions, which the AddMissions
        // test relies on.
        _folder.Write("CharacterMission_1.json", R"j([
          {"Id":"L1_1","Goal":"플레이","Category":"캐릭터미션","GoalCount":1},
          {"Id":"L1_2","Goal":"처치","Category":"캐릭터미션","GoalCount":2}
        ])j");
        _folder.Write("SpotMission.json", SpotRows());
        for (const TableClass* table : Table::GetTables()) {
            Table::Load(*table);
        }
        _data = ClientGlobalData::Instance();
        // Spot windows are compared with this clock, so it must be set to Now before a test calls
        // CreateMission.
        TimeManager::SetUTCStandard(Now.ToUnixSeconds());
        // Drops whatever loading the tables logged, so that a test sees only messages from its own
        // calls.
        _log.Clear();
    }

    Qorvel::UserInstanceBuffInfo Snack(const char* id, int count) {
        Qorvel::UserInstanceBuffInfo snack;
        snack.index = _nextIndex++;
        snack.InstanceBuffId = id;
        snack.Count = count;
        return snack;
    }

    // Builds a record as the server would send it. UserId 5 lets a test see that the fields were
    // taken over; State is left at its default, since the code under test works it out.
    Qorvel::UserMission Received(const char* id, std::int64_t progress, int groupId = 0) {
        Qorvel::UserMission mission;
        mission.UserId = 5;
        mission.Case = id;
        mission.Progress = progress;
        mission.GroupId = groupId;
        return mission;
    }

    std::vector<std::string> Cases(const std::vector<Qorvel::UserMission>& missions) {
        std::vector<std::string> cases;
        for (const Qorvel::UserMission& mission : missions) {
            cases.push_back(mission.Case);
        }
        return cases;
    }

    // The id sits in a different member for each record type, and only the chosen branch is
    // compiled, so a type without the other members still works. An absent snack or skill id
    // becomes an empty string. List order is kept, as the tests compare it.
    template <class T> static std::vector<std::string> Ids(const std::vector<const T*>& records) {
        std::vector<std::string> ids;
        for (const T* record : records) {
            if constexpr (std::is_same_v<T, Qorvel::UserInstanceBuffInfo>) {
                ids.push_back(record->InstanceBuffId.value_or(""));
            } else if constexpr (std::is_same_v<T, Qorvel::Skill_UserInfo>) {
                ids.push_back(record->SkillId.value_or(""));
            } else {
                ids.push_back(record->Case);
            }
        }
        return ids;
    }

    // at() throws when the category is missing, so CreateMission must have run.
    const Qorvel::MissionCategory& Category(Qorvel::MissionCategoryType type) { return *_data->Missions.at(type); }

    testsupport::LogCapture _log;
    engine::Engine _engine;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
    ClientGlobalData* _data = nullptr;
    int _nextIndex = 0;
};

using Strings = std::vector<std::string>;

TEST_F(QueryRulesTest, SnackListsLeaveOutSeasonSnacksAndSnacksWithoutRow) {
    _data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    // Only B_SEASON1 and B_GONE should fall out, the latter with a warning as it has no table row.
    // Bad snacks and snacks with a count of 0 are still offered in both lists.
    _data->InGameInfo->UserInstanceBuffList = {Snack("B_GOOD1", 0), Snack("B_SEASON1", 1), Snack("B_BAD1", 1),
                                               Snack("B_GONE", 1), Snack("B_RESET1", 0)};

    const Strings offered{"B_GOOD1", "B_BAD1", "B_RESET1"};
    EXPECT_EQ(Ids(_data->GetChangableInstanceBuffList()), offered);
    EXPECT_EQ(Ids(_data->GetRemovableInstanceBuffList()), offered);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: B_GONE"));
    // The lists hold the stored records themselves.
    EXPECT_EQ(_data->GetChangableInstanceBuffList().front(), &_data->InGameInfo->UserInstanceBuffList.front());
}

TEST_F(QueryRulesTest, UpgradeListOffersGoodSnacksThatHaveAHigherGradeAndAreNotUsedUp) {
    _data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    _data->InGameInfo->UserInstanceBuffList = {
        Snack("B_GOOD1", 0),   // Reset None: a count of 0 does not use it up
        Snack("B_GOOD2", 3),   // highest grade of its kind
        Snack("B_BAD1", 3),    // bad snack
        Snack("B_SEASON1", 3), // season snack
        Snack("B_RESET1", 0),  // used up
        Snack("B_RESET1", 2),  // counts left
    };
    EXPECT_EQ(Ids(_data->GetUpgradableInstanceBuffList()), (Strings{"B_GOOD1", "B_RESET1"}));
    // The id alone cannot tell the two B_RESET1 snacks apart; the count of 2 shows that the one
    // with counts left was kept.
    EXPECT_EQ(_data->GetUpgradableInstanceBuffList().back()->Count, 2);
}

TEST_F(QueryRulesTest, SnackAndCardListsOfNoRunAreEmpty) {
    _data->InGameInfo = nullptr;
    EXPECT_TRUE(_data->GetChangableInstanceBuffList().empty());
    EXPECT_TRUE(_data->GetUpgradableInstanceBuffList().empty());
    EXPECT_TRUE(_data->GetRemovableInstanceBuffList().empty());
    EXPECT_TRUE(_data->GetRemoveCardList(Qorvel::SkillType::None).empty());
}

class RemoveCardTest : public QueryRulesTest {
protected:
    // Starts a new run each time, so a second call in a test replaces the first deck, and pointers
    // obtained from that deck must not be used any more. The level matters because it selects the
    // grade of a card.
    void Deck(int characterId, int level, const Strings& skillIds) {
        _data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
        _data->InGameInfo->Character.Id = characterId;
        _data->InGameInfo->Character.Level = level;
        int instance = 0;
        for (const std::string& id : skillIds) {
            Qorvel::Skill_UserInfo card;
            card.InstanceId = instance++;
            card.SkillId = id;
            _data->InGameInfo->UserDeckList.push_back(card);
        }
    }
};

TEST_F(RemoveCardTest, EquipmentCardsAndImpossibleRemoveCardsAreNeverOffered) {
    // R_ATK is in the deck twice and each copy is a card of its own: the third offer must be the
    // fifth card of the deck, which the address check settles.
    Deck(1, 1, {"R_ATK", "R_EQUIP", "R_DEF", "R_FIXED", "R_ATK"});
    const std::vector<const Qorvel::Skill_UserInfo*> cards = _data->GetRemoveCardList(Qorvel::SkillType::None);
    EXPECT_EQ(Ids(cards), (Strings{"R_ATK", "R_DEF", "R_ATK"}));
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[2], &_data->InGameInfo->UserDeckList[4]);
}

TEST_F(RemoveCardTest, SkillTypeNarrowsTheOffer) {
    Deck(1, 1, {"R_ATK", "R_DEF", "R_FIXED"});
    // R_FIXED is an attack card as well, so this also shows that asking for its type does not
    // bring it back.
    EXPECT_EQ(Ids(_data->GetRemoveCardList(Qorvel::SkillType::Attack)), (Strings{"R_ATK"}));
    EXPECT_EQ(Ids(_data->GetRemoveCardList(Qorvel::SkillType::Defense)), (Strings{"R_DEF"}));
    EXPECT_TRUE(_data->GetRemoveCardList(Qorvel::SkillType::Curse).empty());
}

TEST_F(RemoveCardTest, TheCurrentGradesExpressionDecides) {
    Deck(2, 4, {"R_LATEFIX"});
    EXPECT_EQ(Ids(_data->GetRemoveCardList(Qorvel::SkillType::None)), (Strings{"R_LATEFIX"}));
    Deck(2, 5, {"R_LATEFIX"}); // grade 2 carries ImpossibleRemove
    EXPECT_TRUE(_data->GetRemoveCardList(Qorvel::SkillType::None).empty());
}

TEST_F(RemoveCardTest, CardsWithoutRowOrGradeAreNotOffered) {
    // Two different misses: R_NODECK has a skill row but no deck list entry to give its grade,
    // which logs an error, while R_MISSING has no skill row, which logs a warning.
    Deck(2, 5, {"R_NODECK", "R_MISSING"});
    EXPECT_TRUE(_data->GetRemoveCardList(Qorvel::SkillType::None).empty());
    EXPECT_TRUE(_log.HasError("not found character decklist : R_NODECK"));
    EXPECT_TRUE(_log.HasWarning("데이터 없음: R_MISSING"));
}

TEST_F(QueryRulesTest, MissionStateRules) {
    struct Case {
        const char* Id;
        std::int64_t Progress;
        bool Cleared;
        Qorvel::MissionStateType State;
    };
    using State = Qorvel::MissionStateType;
    // For an ordinary statistic 9 of 10 is InProgress and 10 is Completeable; for a Min statistic
    // with goal 5 it runs the other way, so 5 is done and 6 is not. ClearTime overrides both.
    const std::vector<Case> cases{
        {"M_DAILY", 0, false, State::InProgress},   // 0 of 1
        {"M_DAILY", 1, false, State::Completeable}, // goal reached
        {"M_DAILY", 7, false, State::Completeable},
        {"M_DAILY", 0, true, State::Completed}, // a clear time wins whatever the progress
        {"M_WEEKLY", 9, false, State::InProgress},
        {"M_WEEKLY", 10, false, State::Completeable},
        {"M_MIN", 0, false, State::Completeable}, // a Min statistic counts down: a fresh record is done
        {"M_MIN", 5, false, State::Completeable},
        {"M_MIN", 6, false, State::InProgress},
        {"M_MIN", 6, true, State::Completed},
        {"L1_1", 1, false, State::Completeable}, // Min statistic, character mission
        {"C_DAILY", 3, false, State::Completeable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.Id, c.Progress));
        Qorvel::UserMission mission = Received(c.Id, c.Progress);
        if (c.Cleared) {
            mission.ClearTime = Now;
        }
        EXPECT_EQ(util::GetState(mission), c.State);
    }
    // The category mission's statistic has no row: the plain rule, with a warning.
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 16"));
}

TEST_F(QueryRulesTest, CreateMissionSortsEveryRowIntoItsCategory) {
    _data->CreateMission();
    // All five categories must exist even without rows, as Season shows, so that later lookups
    // find them.
    ASSERT_EQ(_data->Missions.size(), 5u);
    std::vector<Qorvel::MissionCategoryType> order;
    for (const auto& [type, category] : _data->Missions) {
        order.push_back(type);
        ASSERT_NE(category, nullptr);
    }
    EXPECT_EQ(order, (std::vector<Qorvel::MissionCategoryType>{
                         Qorvel::MissionCategoryType::Daily, Qorvel::MissionCategoryType::Weekly,
                         Qorvel::MissionCategoryType::Season, Qorvel::MissionCategoryType::Character,
                         Qorvel::MissionCategoryType::Spot}));

    EXPECT_EQ(Cases(Category(Qorvel::MissionCategoryType::Daily).CommonMissions), (Strings{"M_DAILY", "M_MIN"}));
    EXPECT_EQ(Cases(Category(Qorvel::MissionCategoryType::Daily).CategoryMissions), (Strings{"C_DAILY"}));
    EXPECT_EQ(Cases(Category(Qorvel::MissionCategoryType::Weekly).CommonMissions), (Strings{"M_WEEKLY"}));
    EXPECT_TRUE(Category(Qorvel::MissionCategoryType::Season).CommonMissions.empty());
    EXPECT_EQ(Cases(Category(Qorvel::MissionCategoryType::Character).CommonMissions), (Strings{"L1_1", "L1_2"}));

    const Qorvel::UserMission& level = Category(Qorvel::MissionCategoryType::Character).CommonMissions.front();
    EXPECT_EQ(level.GroupId, 1);
    EXPECT_EQ(level.Progress, 0);
    EXPECT_EQ(level.State, Qorvel::MissionStateType::Completeable); // Min statistic at 0
    EXPECT_EQ(Category(Qorvel::MissionCategoryType::Daily).CommonMissions.front().State,
              Qorvel::MissionStateType::InProgress);
}

// Both bounds must be present and the start is exclusive: a list built one second later would hold
// SP_NOW too.
TEST_F(QueryRulesTest, SpotMissionsAreListedOnlyInsideTheirWindow) {
    _data->CreateMission();
    // Not yet open, closed, without a start or an end, and starting exactly now: all left out.
    EXPECT_EQ(Cases(Category(Qorvel::MissionCategoryType::Spot).CommonMissions), (Strings{"SP_OPEN"}));
}

TEST_F(QueryRulesTest, AddMissionsPutsServerRecordsInPlaceAndKeepsTheLocalGroup) {
    _data->CreateMission();
    Qorvel::UserMission cleared = Received("M_DAILY", 1, 0);
    cleared.ClearTime = Now;
    // The order differs from the local lists and L1_2 comes with group 7; neither may change what
    // is stored. NO_ROW has no table row and must be passed over.
    _data->AddMissions({Received("L1_2", 2, 7), cleared, Received("M_MIN", 9), Received("NO_ROW", 1)});

    const std::vector<Qorvel::UserMission>& levels = Category(Qorvel::MissionCategoryType::Character).CommonMissions;
    EXPECT_EQ(Cases(levels), (Strings{"L1_1", "L1_2"}));
    EXPECT_EQ(levels[1].GroupId, 1); // the server said 7
    EXPECT_EQ(levels[1].UserId, 5);
    EXPECT_EQ(levels[1].Progress, 2);
    EXPECT_EQ(levels[1].State, Qorvel::MissionStateType::Completeable);

    const std::vector<Qorvel::UserMission>& daily = Category(Qorvel::MissionCategoryType::Daily).CommonMissions;
    EXPECT_EQ(Cases(daily), (Strings{"M_DAILY", "M_MIN"}));
    // Progress 1 of 1 alone would be Completeable; the clear time makes it Completed. M_MIN at 9
    // is above its goal of 5 and so goes from Completeable to InProgress.
    EXPECT_EQ(daily[0].State, Qorvel::MissionStateType::Completed);
    EXPECT_EQ(daily[1].State, Qorvel::MissionStateType::InProgress);
    EXPECT_EQ(daily[1].Progress, 9);
}

TEST_F(QueryRulesTest, AddMissionsWithoutLocalCounterpartLeavesTheListAsItIs) {
    _data->CreateMission();
    // A spot mission that opened after the list was built has no local record.
    _data->Missions.at(Qorvel::MissionCategoryType::Spot)->CommonMissions.clear();
    // SP_OPEN has a table row, so the missing local record is the reason it is not added.
    _data->AddMissions({Received("SP_OPEN", 1)});
    EXPECT_TRUE(Category(Qorvel::MissionCategoryType::Spot).CommonMissions.empty());
}

TEST_F(QueryRulesTest, AddMissionsBeforeCreateMissionChangesNothing) {
    _data->Missions.clear();
    _data->AddMissions({Received("M_DAILY", 1)});
    EXPECT_TRUE(_data->Missions.empty());
}

TEST_F(QueryRulesTest, MissionListsOfACategoryPutCategoryMissionsFirst) {
    _data->CreateMission();
    // Afterwards each daily mission is Completeable: M_DAILY at 1 of 1, C_DAILY at 3 of 3 and
    // M_MIN at 0 under its goal of 5.
    _data->AddMissions({Received("M_DAILY", 1), Received("C_DAILY", 3)});
    EXPECT_EQ(Ids(_data->GeteMissions(Qorvel::MissionCategoryType::Daily)), (Strings{"C_DAILY", "M_DAILY", "M_MIN"}));
    // GetUncompleteMissions lists Completeable missions, so M_WEEKLY, InProgress at 0 of 10, is
    // missing from it but present in GeteMissions.
    EXPECT_EQ(Ids(_data->GetUncompleteMissions(Qorvel::MissionCategoryType::Daily)),
              (Strings{"C_DAILY", "M_DAILY", "M_MIN"}));
    EXPECT_TRUE(_data->GetUncompleteMissions(Qorvel::MissionCategoryType::Weekly).empty());
    EXPECT_EQ(Ids(_data->GeteMissions(Qorvel::MissionCategoryType::Weekly)), (Strings{"M_WEEKLY"}));

    // A missing category gives an empty list, not an exception.
    _data->Missions.clear();
    EXPECT_TRUE(_data->GeteMissions(Qorvel::MissionCategoryType::Daily).empty());
}

Qorvel::UserAdInfo Ad(const char* id, int count) {
    Qorvel::UserAdInfo ad;
    ad.AdId = id;
    ad.Count = count;
    return ad;
}

// Reduces the records to id and count in stored order, so duplicates and their positions take part
// in the comparison.
std::vector<std::pair<std::string, int>> AdCounts(const std::vector<Qorvel::UserAdInfo>& ads) {
    std::vector<std::pair<std::string, int>> counts;
    for (const Qorvel::UserAdInfo& ad : ads) {
        counts.emplace_back(ad.AdId, ad.Count);
    }
    return counts;
}

using Counts = std::vector<std::pair<std::string, int>>;

TEST_F(QueryRulesTest, RefreshAdListReplacesTheRecords) {
    _data->AdList = nullptr;
    // An empty answer still creates the list, so AdList is no longer null after a refresh.
    _data->RefreshAdList({});
    ASSERT_NE(_data->AdList, nullptr);
    EXPECT_TRUE(_data->AdList->empty());

    _data->RefreshAdList({Ad("A", 1), Ad("B", 2)});
    _data->RefreshAdList({Ad("C", 3)});
    EXPECT_EQ(AdCounts(*_data->AdList), (Counts{{"C", 3}}));
}

TEST_F(QueryRulesTest, UpdateAdListReplacesStoredRecordsByAdvertId) {
    // On a list that already has records an update changes entries but not their number or order;
    // the 9 left in the second A shows that matching stops at the first hit.
    _data->RefreshAdList({Ad("A", 1), Ad("B", 2), Ad("A", 9)});
    _data->UpdateAdList({Ad("A", 5), Ad("Z", 1)});
    // The first record of the id is replaced; an unknown id is not added.
    EXPECT_EQ(AdCounts(*_data->AdList), (Counts{{"A", 5}, {"B", 2}, {"A", 9}}));
}

TEST_F(QueryRulesTest, UpdateAdListIntoAnEmptyOrAbsentListAppendsEverything) {
    _data->AdList = nullptr;
    // With nothing stored there is nothing to match, so both A records are appended, duplicate
    // included. A list emptied by clear() is treated like a null one.
    _data->UpdateAdList({Ad("A", 1), Ad("A", 2)});
    ASSERT_NE(_data->AdList, nullptr);
    EXPECT_EQ(AdCounts(*_data->AdList), (Counts{{"A", 1}, {"A", 2}}));

    _data->AdList->clear();
    _data->UpdateAdList({Ad("B", 4)});
    EXPECT_EQ(AdCounts(*_data->AdList), (Counts{{"B", 4}}));
}

} // namespace
