/*
 * Covers the season reward bands, the ranking points and the rift grades of multiplayer. The first
 * tests work on band objects built in memory: collecting reward cells, parsing an edge such as
 * "10%" and turning a pair of edges into display text. The fixture tests then load the three
 * tables from JSON written to a temporary folder, and the design test runs the same band methods
 * and the DSL parsers over the design data. Texts that cannot be parsed show up as empty optionals
 * or empty lists, which the checks look for.
 */
#include "data/ItemForm.h"
#include "data/tables/TableCommonRiftInfo.h"
#include "data/tables/TableMultiPlayRewardPoint.h"
#include "data/tables/TableMultiPlayRewardSeason.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Qorvel::MultiPlayRewardSeason;
using testsupport::TableFixture;
using testsupport::TempTableFolder;
using Strings = std::vector<std::string>;

// Builds a band with only its two edges set; the reward cells stay empty.
MultiPlayRewardSeason Band(std::string min, std::string max) {
    MultiPlayRewardSeason band;
    band.Min = std::move(min);
    band.Max = std::move(max);
    return band;
}

TEST(MultiPlayRewardSeasonTest, TheRewardListSkipsEmptyCells) {
    MultiPlayRewardSeason band;
    // RewardItem2 is left empty between two filled cells, so the list must close the gap and keep
    // the cell order, giving two entries and not three.
    band.RewardItem1 = "타입:캐시,아이디:0,수량:1";
    band.RewardItem3 = "타입:골드,아이디:0,수량:2";
    EXPECT_EQ(band.GetRewardList(), (Strings{"타입:캐시,아이디:0,수량:1", "타입:골드,아이디:0,수량:2"}));

    // The list is built from the current cells, so filling RewardItem5 shows up in the next call.
    // The text "5" comes back unchanged, which shows that the list does not check or parse its
    // cells.
    band.RewardItem5 = "5";
    EXPECT_EQ(band.GetRewardList().size(), 3u);
    EXPECT_EQ(band.GetRewardList().back(), "5");
    EXPECT_TRUE(MultiPlayRewardSeason{}.GetRewardList().empty());
}

TEST(MultiPlayRewardSeasonTest, BandEdgesArePlacesOrPercentages) {
    struct Case {
        const char* Cell;
        std::optional<double> Value;
        bool Percent;
    };
    // An edge is a non-negative number with at most one percent sign, at the end. Blanks around it
    // are ignored, so " 10 " reads as place 10, while "10%" has the same value but is marked as a
    // percentage. A lone "%", a sign in the middle as in "1%0", a doubled sign and a minus give no
    // edge.
    const Case cases[] = {
        {"4", 4, false},
        {" 10 ", 10, false},
        {"10%", 10, true},
        {"12.5%", 12.5, true},
        {"0", 0, false},
        {"%", std::nullopt, false},
        {"", std::nullopt, false},
        {"abc", std::nullopt, false},
        {"1%0", std::nullopt, false},
        {"-3", std::nullopt, false},
        {"1.2.3", std::nullopt, false},
        {"10%%", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::optional<Qorvel::RankingBandEdge> edge = MultiPlayRewardSeason::ParseBandEdge(c.Cell);
        // Presence is compared first because both optionals are dereferenced below; a mismatch
        // ends the test there.
        ASSERT_EQ(edge.has_value(), c.Value.has_value()) << '"' << c.Cell << '"';
        if (edge) {
            EXPECT_EQ(edge->Value, *c.Value) << c.Cell;
            EXPECT_EQ(edge->Percent, c.Percent) << c.Cell;
        }
    }
}

TEST(MultiPlayRewardSeasonTest, BandsShowAsOnePlaceOrARange) {
    struct Case {
        const char* Min;
        const char* Max;
        bool Single;
        std::optional<std::string> Text;
    };
    // Equal edges are one place and show a single number, so 4 and 4 give "4", while 4 and 10 give
    // "4~10". Percent signs are kept on both sides. One unreadable edge is enough to leave the
    // whole band without text, as with "1" and "x".
    const Case cases[] = {
        {"4", "4", true, "4"},
        {"4", "10", false, "4~10"},
        {"10%", "30%", false, "10%~30%"},
        {"31%", "100%", false, "31%~100%"},
        {"1", "x", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const MultiPlayRewardSeason band = Band(c.Min, c.Max);
        EXPECT_EQ(band.IsSinglePlace(), c.Single) << c.Min << "~" << c.Max;
        EXPECT_EQ(band.GetBandText(), c.Text) << c.Min << "~" << c.Max;
    }
}

class MultiPlayTablesTest : public testing::Test {
protected:
    // Writes the JSON before loading, so the table sees the new text. The caller must pass the
    // file name that table T reads.
    template <class T> const T* Load(const char* file, const char* text) {
        _folder.Write(file, text);
        return _tables.Load<T>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(MultiPlayTablesTest, RankingPointsAreFoundByPlaceAndAMissIsLogged) {
    const TableMultiPlayRewardPoint* points = Load<TableMultiPlayRewardPoint>(
        "MultiPlay_Reward_Point.json",
        R"([{"Ranking":1,"Point":30},{"Ranking":2,"Point":20},{"Ranking":1,"Point":99}])");
    ASSERT_NE(points, nullptr);

    ASSERT_NE(points->GetMultiPlayRewardPoint(1), nullptr);
    EXPECT_EQ(points->GetMultiPlayRewardPoint(1)->Point, 30);
    EXPECT_EQ(points->GetMultiPlayRewardPoint(2)->Point, 20);
    // The log is checked before the failing lookup, so the warning found afterwards can only come
    // from the search for place 5.
    EXPECT_FALSE(_log.HasWarning("데이터 없음"));
    EXPECT_EQ(points->GetMultiPlayRewardPoint(5), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 5"));
}

// Unlike the ranking points, a missing grade returns null without a warning, so a caller that
// needs a message must log it itself.
TEST_F(MultiPlayTablesTest, RiftGradesAreFoundByGradeSilently) {
    const TableCommonRiftInfo* rift = Load<TableCommonRiftInfo>("Common_Rift_Info.json", R"([
      {"Grade":1,"Exp":"note","NextPoint":3,"ChapterID":1,"RewardView":"타입:골드,아이디:0,최소:1,최대:2","RewardProbNumber":"1;2"},
      {"Grade":2,"NextPoint":4,"ChapterID":2}
    ])");
    ASSERT_NE(rift, nullptr);

    ASSERT_NE(rift->Get(1), nullptr);
    EXPECT_EQ(rift->Get(1)->NextPoint, 3);
    EXPECT_EQ(rift->Get(1)->RewardView, "타입:골드,아이디:0,최소:1,최대:2");
    EXPECT_EQ(rift->Get(2)->ChapterID, 2);
    EXPECT_EQ(rift->Get(7), nullptr);
    EXPECT_FALSE(_log.HasWarning(""));
}

TEST_F(MultiPlayTablesTest, SeasonBandsKeepFileOrder) {
    const TableMultiPlayRewardSeason* bands = Load<TableMultiPlayRewardSeason>("MultiPlay_Reward_Season.json", R"([
      {"Min":"1","Max":"1","RewardItem1":"a","RewardItem2":"","RewardItem3":"c"},
      {"Min":"10%","Max":"30%","RewardItem1":"d"}
    ])");
    ASSERT_NE(bands, nullptr);
    ASSERT_EQ(bands->GetRows().size(), 2u);

    // The empty second cell is dropped from the first band, which leaves "a" and "c".
    EXPECT_EQ(bands->GetRows()[0].GetRewardList(), (Strings{"a", "c"}));
    EXPECT_EQ(bands->GetRows()[1].GetBandText(), "10%~30%");
}

TEST(MultiPlayTablesDesignTest, GradesBandsAndPointsAreConsistent) {
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    Table::Load(*TableRegistry::Find<TableCommonRiftInfo>());
    Table::Load(*TableRegistry::Find<TableMultiPlayRewardSeason>());
    Table::Load(*TableRegistry::Find<TableMultiPlayRewardPoint>());
    const TableCommonRiftInfo* rift = Table::Get<TableCommonRiftInfo>();
    const TableMultiPlayRewardSeason* bands = Table::Get<TableMultiPlayRewardSeason>();
    const TableMultiPlayRewardPoint* points = Table::Get<TableMultiPlayRewardPoint>();
    ASSERT_TRUE(rift && bands && points);

    ASSERT_FALSE(rift->GetRows().empty());
    for (const Qorvel::CommonRiftInfo& grade : rift->GetRows()) {
        // The lookup must return the address of the row being visited; if two rows shared a grade,
        // at least one of them would get the other's address and fail.
        EXPECT_EQ(rift->Get(grade.Grade), &grade) << "grades are unique";
        const std::vector<Qorvel::ViewForm> view = Qorvel::DslUtil::ParseViewForm(grade.RewardView);
        EXPECT_FALSE(view.empty()) << grade.Grade;
    }

    ASSERT_FALSE(bands->GetRows().empty());
    for (const Qorvel::MultiPlayRewardSeason& band : bands->GetRows()) {
        // Text exists only when both edges parse, so this one check validates Min and Max
        // together.
        EXPECT_TRUE(band.GetBandText().has_value()) << band.Min << "~" << band.Max;
        const Strings rewards = band.GetRewardList();
        ASSERT_FALSE(rewards.empty()) << band.Min;
        for (const std::string& reward : rewards) {
            EXPECT_FALSE(Qorvel::DslUtil::ParseItemForm(reward).empty()) << reward;
        }
    }
    // The first band in the file must cover exactly one place, which ties the design data to its
    // row order.
    EXPECT_TRUE(bands->GetRows().front().IsSinglePlace());

    ASSERT_NE(points->GetMultiPlayRewardPoint(1), nullptr);
    EXPECT_GT(points->GetMultiPlayRewardPoint(1)->Point, 0);
    EXPECT_FALSE(log.HasWarning(""));
    EXPECT_EQ(log.CountErrors(), 0);
}

} // namespace
