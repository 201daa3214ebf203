/*
 * Checks how a season is found by time, by id and by the server clock. A season runs from its
 * start second up to, but not including, its end second, while the latest started season stays the
 * answer after it has ended. Load writes the JSON, loads the table and hands it to the test, and
 * IdOf turns the found row into a value that can be compared even when there is none. The clock
 * set through TimeManager is shared state, so the test that changes it sets it to 0 at the end.
 */
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "engine/record/DateTime.h"
#include "ui/TimeManager.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::DateTime;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

// For literals that are known to parse, since the result is dereferenced at once.
DateTime At(const char* text) {
    return *DateTime::Parse(text);
}

// The id of a found season, or nothing.
std::optional<int> IdOf(const Qorvel::CommonMultiPlayInfoData* season) {
    // Mapping null to nullopt lets a missing season be compared with the expected value without
    // dereferencing the row.
    return season ? std::optional<int>(season->Id) : std::nullopt;
}

class TableCommonMultiPlayInfoTest : public testing::Test {
protected:
    // The file has to be in place before Table::Load runs. _tables is built together with the
    // fixture, so it already exists when a test calls this.
    const TableCommonMultiPlayInfo* Load(const char* text) {
        _folder.Write("Common_MultiPlay_Info.json", text);
        Table::Load(*TableRegistry::Find<TableCommonMultiPlayInfo>());
        return Table::Get<TableCommonMultiPlayInfo>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

// Season 1 from day 1 to day 10, season 2 from day 12 to day 20.
constexpr const char* kTwoSeasons = R"([
  {"Id":1,"SeasonCook":"IB_1","ChapterID":3,"MatchingTime":10,"SeasonStartTime":"2024-05-01 00:00:00","SeasonEndTime":"2024-05-10 00:00:00"},
  {"Id":2,"SeasonCook":"IB_2","ChapterID":4,"MatchingTime":12,"SeasonStartTime":"2024-05-12 00:00:00","SeasonEndTime":"2024-05-20 00:00:00"}
])";

TEST_F(TableCommonMultiPlayInfoTest, TheRunningAndTheLatestStartedSeasonAtFixedTimes) {
    const TableCommonMultiPlayInfo* seasons = Load(kTwoSeasons);
    ASSERT_NE(seasons, nullptr);

    // An empty optional means that the look-up is expected to return null at that time.
    struct Case {
        const char* Time;
        std::optional<int> Running;
        std::optional<int> Latest;
    };
    const Case cases[] = {
        {"2024-04-30 23:59:59", std::nullopt, std::nullopt}, // before the first start
        {"2024-05-01 00:00:00", 1, 1},                       // the start second belongs to the season
        {"2024-05-09 23:59:59", 1, 1},
        {"2024-05-10 00:00:00", std::nullopt, 1}, // the end second does not
        {"2024-05-11 00:00:00", std::nullopt, 1}, // between seasons: the ended one is the latest
        {"2024-05-11 23:59:59", std::nullopt, 1},
        {"2024-05-12 00:00:00", 2, 2},
        {"2024-05-20 00:00:00", std::nullopt, 2},
        {"2030-01-01 00:00:00", std::nullopt, 2}, // the last season reaches on
    };
    for (const Case& c : cases) {
        // The two look-ups differ only once a season is over: on day 11 nothing runs, but season 1
        // is still the latest. On day 12 at midnight both switch to season 2.
        EXPECT_EQ(IdOf(seasons->GetCommonMultiPlay(At(c.Time))), c.Running) << c.Time;
        EXPECT_EQ(IdOf(seasons->GetLastCommonMultiPlay(At(c.Time))), c.Latest) << c.Time;
    }
    EXPECT_FALSE(_log.HasWarning("")) << "the time look-ups miss silently";
}

TEST_F(TableCommonMultiPlayInfoTest, SeasonColumnsAreRead) {
    const TableCommonMultiPlayInfo* seasons = Load(kTwoSeasons);

    const Qorvel::CommonMultiPlayInfoData* second = seasons->GetCommonMultiPlayInfo(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->SeasonCook, "IB_2");
    EXPECT_EQ(second->ChapterID, 4);
    EXPECT_EQ(second->MatchingTime, 12);
    EXPECT_EQ(second->SeasonEndTime, At("2024-05-20 00:00:00"));
    // Compares pointers, not contents: both look-ups by id have to return the same stored row.
    EXPECT_EQ(seasons->GetRowByKey(1), seasons->GetCommonMultiPlayInfo(1));
}

TEST_F(TableCommonMultiPlayInfoTest, AnUnknownSeasonIdIsLoggedAndFindsNothing) {
    const TableCommonMultiPlayInfo* seasons = Load(kTwoSeasons);

    EXPECT_EQ(seasons->GetCommonMultiPlayInfo(3), nullptr);
    // A look-up by id logs a warning with the missing id, unlike the look-ups by time, for which
    // having no season is a normal answer.
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 3"));
}

TEST_F(TableCommonMultiPlayInfoTest, AnEmptyTableHasNoSeason) {
    const TableCommonMultiPlayInfo* seasons = Load("[]");

    EXPECT_EQ(seasons->GetCommonMultiPlay(At("2024-05-01 00:00:00")), nullptr);
    EXPECT_EQ(seasons->GetLastCommonMultiPlay(At("2024-05-01 00:00:00")), nullptr);
}

TEST_F(TableCommonMultiPlayInfoTest, RowsOutOfOrderGiveTheFirstRowPassingBothTests) {
    // Season 2 is written before season 1: only neighbouring rows are compared.
    const TableCommonMultiPlayInfo* seasons = Load(R"([
      {"Id":2,"SeasonStartTime":"2024-05-12 00:00:00","SeasonEndTime":"2024-05-20 00:00:00"},
      {"Id":1,"SeasonStartTime":"2024-05-01 00:00:00","SeasonEndTime":"2024-05-10 00:00:00"}
    ])");

    EXPECT_EQ(IdOf(seasons->GetLastCommonMultiPlay(At("2024-05-05 00:00:00"))), 1);
    // Season 2 has started on day 15, but so has the row after it, so the search moves on and ends
    // at season 1. The latest season is therefore only right when rows are sorted by start time.
    EXPECT_EQ(IdOf(seasons->GetLastCommonMultiPlay(At("2024-05-15 00:00:00"))), 1);
}

TEST_F(TableCommonMultiPlayInfoTest, TheNoArgumentFormsReadTheServerClock) {
    const TableCommonMultiPlayInfo* seasons = Load(kTwoSeasons);

    // The clock is set in Unix seconds. Day 11 lies in the gap between the seasons, so the two
    // forms without arguments must give different answers.
    TimeManager::SetUTCStandard(At("2024-05-11 00:00:00").ToUnixSeconds());
    EXPECT_EQ(seasons->GetCommonMultiPlay(), nullptr);
    EXPECT_EQ(IdOf(seasons->GetLastCommonMultiPlay()), 1);
    TimeManager::SetUTCStandard(At("2024-05-12 00:00:00").ToUnixSeconds());
    EXPECT_EQ(IdOf(seasons->GetCommonMultiPlay()), 2);
    // The clock is static and outlives this test, so a value left here would carry over into later
    // ones.
    TimeManager::SetUTCStandard(0);
}

TEST(TableCommonMultiPlayInfoDesignTest, TheDesignSeasonRunsThisWinter) {
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    Table::Load(*TableRegistry::Find<TableCommonMultiPlayInfo>());
    const TableCommonMultiPlayInfo* seasons = Table::Get<TableCommonMultiPlayInfo>();
    ASSERT_NE(seasons, nullptr);

    EXPECT_EQ(IdOf(seasons->GetCommonMultiPlay(At("2026-12-26 12:00:00"))), 1);
    EXPECT_EQ(seasons->GetCommonMultiPlay(At("2027-03-01 00:00:00")), nullptr);
    EXPECT_EQ(IdOf(seasons->GetLastCommonMultiPlay(At("2027-03-01 00:00:00"))), 1);
    for (const Qorvel::CommonMultiPlayInfoData& season : seasons->GetRows()) {
        // The end second is excluded, so a season with equal start and end would never run.
        EXPECT_LT(season.SeasonStartTime, season.SeasonEndTime) << season.Id;
        EXPECT_GT(season.MatchingTime, 0) << season.Id;
    }
}

} // namespace
