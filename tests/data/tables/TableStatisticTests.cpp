/*
 * Checks that statistic rows are found by their type and that Korean descriptions in the file
 * become enumerators. Get takes the type as an int, so the tests cast the enumerator for each
 * look-up. The first test uses valid texts and expects an empty log, while the second uses unknown
 * texts and expects warnings with fallback values.
 */
#include "data/tables/TableStatistic.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

TEST(TableStatisticTest, StatisticsAreFoundByTypeFirstRowFirst) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables(folder.Path());
    // Rows 1 and 3 share a type so that the first match can be told from a later one. Row 3 has no
    // RecordType at all, and the check for zero warnings further down shows that an absent column
    // is not reported.
    folder.Write("Statistic.json", R"([
        {"Id":1,"Type":"스테이지클리어","RecordType":"매번","UpdateType":"누적"},
        {"Id":2,"Type":"최고데미지","RecordType":"일일한번","UpdateType":"최소"},
        {"Id":3,"Type":"스테이지클리어","UpdateType":"최대"},
        {"Id":4,"Type":"처치","RecordType":"매번","UpdateType":"최대"}])");
    Table::Load(*TableRegistry::Find<TableStatistic>());
    const TableStatistic* table = Table::Get<TableStatistic>();
    ASSERT_NE(table, nullptr);

    const Qorvel::StatisticData* clear = table->Get(static_cast<int>(Qorvel::StatisticType::StageClear));
    ASSERT_NE(clear, nullptr);
    // Comparing the address proves that row 1 was chosen over row 3 and that no copy was returned.
    EXPECT_EQ(clear, &table->GetRows()[0]);
    EXPECT_EQ(clear->RecordType, Qorvel::StatisticRecordType::Alaways);
    EXPECT_EQ(clear->UpdateType, Qorvel::StatisticUpdateType::Stack);

    const Qorvel::StatisticData* damage = table->Get(static_cast<int>(Qorvel::StatisticType::MaximumDamage));
    ASSERT_NE(damage, nullptr);
    // Id and type are separate: this row is found by its type, and its Id is only read to identify
    // it.
    EXPECT_EQ(damage->Id, 2);
    EXPECT_EQ(damage->RecordType, Qorvel::StatisticRecordType::DailyOnce);
    EXPECT_EQ(damage->UpdateType, Qorvel::StatisticUpdateType::Min);

    EXPECT_EQ(table->Get(static_cast<int>(Qorvel::StatisticType::Kill))->UpdateType, Qorvel::StatisticUpdateType::Max);
    // No row has this type. The result is null, and the log stays empty, as checked below.
    EXPECT_EQ(table->Get(static_cast<int>(Qorvel::StatisticType::Login)), nullptr);
    EXPECT_EQ(table->Get(0), nullptr) << "no row has type 0";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST(TableStatisticTest, AnUnknownTextGivesTheZeroMemberWithAWarning) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables(folder.Path());
    // Each row has one unreadable text: the update type in the first, the statistic type in the
    // second.
    folder.Write("Statistic.json", R"([{"Id":1,"Type":"처치","UpdateType":"최솟값"},{"Id":2,"Type":"없는통계"}])");
    Table::Load(*TableRegistry::Find<TableStatistic>());
    const TableStatistic* table = Table::Get<TableStatistic>();
    ASSERT_NE(table, nullptr);
    // An unknown text does not drop its row, so both rows are still there.
    ASSERT_EQ(table->GetRows().size(), 2u);
    EXPECT_TRUE(log.HasWarning("최솟값"));
    EXPECT_TRUE(log.HasWarning("없는통계"));
    // The first row keeps its valid type and is found by it; only the unreadable column falls back
    // to the enumerator with value zero.
    EXPECT_EQ(table->Get(static_cast<int>(Qorvel::StatisticType::Kill))->UpdateType,
              Qorvel::StatisticUpdateType::Update);
    EXPECT_EQ(table->GetRows()[1].Type, Qorvel::StatisticType{});
    // An unknown text is reported as a warning and does not count as an error.
    EXPECT_EQ(log.CountErrors(), 0);
}

} // namespace
