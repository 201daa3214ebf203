/*
 * Drives the season result, new season and ranking popups inside the lobby test world and reads
 * back what they draw. A test pushes a popup, hands it data through its setup method, lets the
 * world run where rows, clocks or other popups need it, and then checks texts and the active state
 * of objects. Scroll rows are found again by the data index in their object name. Missing design
 * data is expected to give warnings and a partly drawn popup, not errors.
 */
#include "game/lobby/home/LobbyTestWorld.h"

#include "game/items/ItemSlot.h"
#include "game/multi/MultiModeNewSeasonPopup.h"
#include "game/multi/MultiModeRankingPopup.h"
#include "game/multi/MultiModeSeasonResultPopup.h"
#include "game/stations/SnackViewPopup.h"
#include "game/stations/StationPickViews.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Transform.h"
#include "engine/ui/Text.h"

#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return testsupport::ParamName(info.param.Name);
}

const std::vector<std::string> kMultiPopups = {"MultiMode_SeasonResult_Popup", "MultiMode_NewSeason_Popup",
                                               "MultiMode_Ranking_Popup"};

// A null pointer counts as hidden, so a true result also proves that the member is bound, while a
// false one does not.
bool Shown(const engine::SceneObject* node) {
    return node && node->ActiveSelf();
}
bool Shown(const engine::Component* part) {
    return part && part->Owner()->ActiveSelf();
}

// The lobby world with the race popups' templates (the design tables: season 1 runs now, its cook is
// "snack_season_1", rift grade 1 races chapter 201).
class MultiPopupsTest : public lobbytest::LobbyTest {
protected:
    // The base class goes first because it builds the world the registrations and preloads below
    // rely on.
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        RegisterStationPickViews(); // the season cook's detail popup
        PreloadFile("MultiMode_SeasonResult_Popup");
        PreloadFile("Dictionary_SnackView_Popup");
    }
    void TearDown() override {
        // One test raises the shared rift grade to 4; it goes back to 0 before the base class
        // takes the world down.
        race->MultiplayRiftGrade = 0;
        lobbytest::LobbyTest::TearDown();
    }

    // The visible rows of a list, by the data index they show.
    template <class Row> std::map<int, Row*> Rows(InfiniteScroll* list) const {
        std::map<int, Row*> rows;
        for (int i = 0; list && i < list->ViewCount(); ++i) {
            auto* row = dynamic_cast<Row*>(list->View(i));
            if (row && row->Owner()->ActiveSelf()) {
                rows[std::stoi(row->Owner()->Name())] = row;
            }
        }
        return rows;
    }

    // Grade 3 and character 1 are the same for each line, so the tests expect the grade text "3"
    // for any entry drawn from here.
    static Qorvel::RankingEntry Entry(int rank, const char* nickname, int score) {
        Qorvel::RankingEntry entry;
        entry.Rank = rank;
        entry.Nickname = nickname;
        entry.GameScore = score;
        entry.Grade = 3;
        entry.CharacterId = 1;
        return entry;
    }
};

TEST_F(MultiPopupsTest, TemplatesBindEveryMemberAndFitPhoneScreens) {
    // The check returns a list of problems, so a failure prints what is wrong with which template
    // instead of a plain false.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kMultiPopups), ::testing::IsEmpty());
    testsupport::ExpectFitsPhoneScreens(ui->PushPopup<MultiModeSeasonResultPopup>()->Owner(), "season result");
    testsupport::ExpectFitsPhoneScreens(ui->PushPopup<MultiModeNewSeasonPopup>()->Owner(), "new season");
    testsupport::ExpectFitsPhoneScreens(ui->PushPopup<MultiModeRankingPopup>()->Owner(), "ranking");
}

// ---- season result

TEST_F(MultiPopupsTest, ANoScoreResultShowsOnlyTheNoRecordMarksAndLeavesTheRecordAlone) {
    MultiModeSeasonResultPopup* popup = ui->PushPopup<MultiModeSeasonResultPopup>();
    ASSERT_NE(popup, nullptr);
    Qorvel::LocalResponse::MultiplaySeasonResult result;
    result.SeasonId = 1;
    result.Rank = 7;
    // The score alone decides that there is no record: the rank of 7 is set and must still not be
    // drawn.
    result.GameScore = 0;
    popup->Setup(result);
    ASSERT_EQ(popup->_recordObj.size(), 3u);
    EXPECT_TRUE(Shown(popup->_recordObj[0]));
    EXPECT_TRUE(Shown(popup->_recordObj[1]));
    EXPECT_FALSE(Shown(popup->_recordObj[2]));
    EXPECT_EQ(popup->_textRanking->GetText(), "") << "rank, grade, time and score stay as the template drew them";
    EXPECT_EQ(popup->_textScore->GetText(), "");
    EXPECT_EQ(popup->_textBestTime->GetText(), "");
    for (ItemSlot* icon : popup->_rewardList) {
        EXPECT_FALSE(Shown(icon)) << "no reward, no icon";
    }
}

TEST_F(MultiPopupsTest, AScoredResultDrawsTheRecordTheChapterTheNewGradeAndTheRewards) {
    // The new grade is read from the race service, while the grade of the finished season comes
    // from PrevGrade, so 4 and 3 must end up in different texts.
    race->MultiplayRiftGrade = 4;
    MultiModeSeasonResultPopup* popup = ui->PushPopup<MultiModeSeasonResultPopup>();
    ASSERT_NE(popup, nullptr);
    Qorvel::LocalResponse::MultiplaySeasonResult result;
    result.SeasonId = 1;
    result.Rank = 12;
    result.PrevGrade = 3;
    result.ClearTime = 59;
    result.GameScore = 870;
    result.Reward.emplace();
    Qorvel::ItemForm gold;
    gold.itemType = Define::ITEM_TYPE::ITEM_TYPE_GOLD;
    gold.itemValue = 300;
    result.Reward->RewardList = {gold, gold};
    popup->Setup(result);
    EXPECT_FALSE(Shown(popup->_recordObj[0]));
    EXPECT_TRUE(Shown(popup->_recordObj[2]));
    EXPECT_EQ(popup->_textRanking->GetText(), "12");
    EXPECT_EQ(popup->_textRiftGrade->GetText(), "3");
    EXPECT_EQ(popup->_textBestTime->GetText(), StringHelper::TimeToStrHMS(59));
    EXPECT_EQ(popup->_textScore->GetText(), "870");
    EXPECT_EQ(popup->_textChapterName->GetText(), StringHelper::GetString("챕터_이름_201"));
    EXPECT_EQ(popup->_textNewRiftGrade->GetText(), "4");
    // The popup has four fixed icons; two rewards fill the first two and the rest are hidden.
    ASSERT_EQ(popup->_rewardList.size(), 4u);
    EXPECT_TRUE(Shown(popup->_rewardList[0]));
    EXPECT_TRUE(Shown(popup->_rewardList[1]));
    EXPECT_FALSE(Shown(popup->_rewardList[2]));
}

// The chapter name is reached through the season's row, so without one it stays empty. Rank and
// score come from the result itself and are drawn as usual.
TEST_F(MultiPopupsTest, ASeasonWithoutARowDrawsTheRestAndLogsTheMiss) {
    MultiModeSeasonResultPopup* popup = ui->PushPopup<MultiModeSeasonResultPopup>();
    ASSERT_NE(popup, nullptr);
    Qorvel::LocalResponse::MultiplaySeasonResult result;
    result.SeasonId = 0;
    result.GameScore = 10;
    result.Rank = 2;
    popup->Setup(result);
    EXPECT_TRUE(log.HasWarning("데이터 없음: 0"));
    EXPECT_EQ(popup->_textChapterName->GetText(), "");
    EXPECT_EQ(popup->_textRanking->GetText(), "2");
    EXPECT_EQ(log.CountErrors(), 0);
}

// ---- new season

struct GradeCase {
    const char* Name;
    int Grade;
    std::vector<bool> Marks;
};

class GradeMarksTest : public ::testing::TestWithParam<GradeCase> {};

// Grade 0 lights mark 0 alone, and grades 1 to 3 light marks 1 up to the grade, so 3 gives marks
// 1, 2 and 3. Any other grade tested, below 0 or above 3, lights only the last mark.
TEST_P(GradeMarksTest, LightTheMarksOfTheSnackGrade) {
    EXPECT_EQ(MultiModeNewSeasonPopup::GradeMarks(GetParam().Grade, 5), GetParam().Marks);
}

INSTANTIATE_TEST_SUITE_P(SnackGrades, GradeMarksTest,
                         ::testing::Values(GradeCase{"Plain", 0, {true, false, false, false, false}},
                                           GradeCase{"One", 1, {false, true, false, false, false}},
                                           GradeCase{"Three", 3, {false, true, true, true, false}},
                                           GradeCase{"Four", 4, {false, false, false, false, true}},
                                           GradeCase{"Five", 5, {false, false, false, false, true}},
                                           GradeCase{"Negative", -1, {false, false, false, false, true}}),
                         CaseName<GradeCase>);

TEST_F(MultiPopupsTest, TheNewSeasonShowsItsChapterCookAndEquipmentAndCountsDownToZero) {
    MultiModeNewSeasonPopup* popup = ui->PushPopup<MultiModeNewSeasonPopup>();
    ASSERT_NE(popup, nullptr);
    // Read before Setup so that the expected remaining time starts from the same second the popup
    // counts from.
    const std::int64_t shownAt = TimeManager::GetCurrntUTCTime();
    popup->Setup(1, Qorvel::UserEquipment{});
    EXPECT_EQ(popup->_textTitleName->GetText(), StringHelper::GetStringFormat("아웃게임_새시즌팝업_타이틀", 1));
    EXPECT_EQ(popup->_chapterName->GetText(), StringHelper::GetString("챕터_이름_201"));
    ASSERT_TRUE(popup->_snackData.has_value());
    EXPECT_EQ(popup->_snackData->Id, "snack_season_1");
    EXPECT_EQ(popup->_seasonBuffName->GetText(), StringHelper::GetString(popup->_snackData->Name));
    ASSERT_EQ(popup->_seasonBuffGradeObjs.size(), 5u);
    EXPECT_TRUE(Shown(popup->_seasonBuffGradeObjs[0])) << "the cook's grade 0";
    EXPECT_FALSE(Shown(popup->_seasonBuffGradeObjs[4]));
    ASSERT_TRUE(popup->_seasonEquipment->ShownEquipmentKind().has_value());
    // The UserEquipment passed in is default-built, and the season's kind is shown all the same.
    EXPECT_EQ(popup->_seasonEquipment->ShownEquipmentKind()->Id, "EQ_S_1");
    EXPECT_EQ(popup->_equipName->GetText(), StringHelper::GetString("EQUIP_NAME_S_1"));
    const std::int64_t end = lobbytest::UnixAt("2027-03-01 00:00:00");
    EXPECT_EQ(popup->_seasonTime->GetText(), StringHelper::FormattedTimeSpanDayPart(end - shownAt));

    // The clock is now 30 seconds past the end, so the plain difference would be -30. The label is
    // checked after Run because moving the clock draws nothing by itself.
    TimeManager::SetUTCStandard(end + 30);
    Run(61);
    EXPECT_EQ(popup->_seasonTime->GetText(), StringHelper::FormattedTimeSpanDayPart(0)) << "never a negative time";
    // Turning the clock back leaves 100 seconds to go, yet the label must stay at zero: a
    // countdown that reached its end does not start again.
    TimeManager::SetUTCStandard(end - 100);
    Run(121);
    EXPECT_EQ(popup->_seasonTime->GetText(), StringHelper::FormattedTimeSpanDayPart(0)) << "the countdown has ended";
}

TEST_F(MultiPopupsTest, TheSeasonCookOpensItsSnackDetail) {
    MultiModeNewSeasonPopup* popup = ui->PushPopup<MultiModeNewSeasonPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(1, Qorvel::UserEquipment{});
    // The world runs before the click and again after it, so both the popup and the detail it
    // opens have settled before the lookup.
    Run(2);
    popup->OnClickSnack();
    Run(2);
    EXPECT_NE(ui->FindPopup<SnackViewPopup>(), nullptr);
}

// The chapter still appears here, unlike in the season result popup, because this popup finds it
// through the rift and not through the season's row.
TEST_F(MultiPopupsTest, ASeasonWithoutRowsDrawsWhatThereIsAndLogsTheMisses) {
    race->MultiplaySeasonId = 0;
    MultiModeNewSeasonPopup* popup = ui->PushPopup<MultiModeNewSeasonPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(0, Qorvel::UserEquipment{});
    Run(2);
    EXPECT_TRUE(log.HasWarning("데이터 없음: 0")) << "the season row";
    EXPECT_TRUE(log.HasWarning("데이터 없음: season equipment 0"));
    EXPECT_FALSE(popup->_snackData.has_value());
    EXPECT_FALSE(Shown(popup->_seasonEquipment));
    EXPECT_EQ(popup->_chapterName->GetText(), StringHelper::GetString("챕터_이름_201")) << "the rift still has its row";
    // Without a cook there is nothing to show, so the click must do nothing rather than open an
    // empty detail.
    popup->OnClickSnack();
    EXPECT_EQ(ui->FindPopup<SnackViewPopup>(), nullptr);
    EXPECT_EQ(log.CountErrors(), 0);
}

// ---- ranking

TEST_F(MultiPopupsTest, TheRankingListsTheLinesWithMedalsTheOwnLookAndAnUnrankedOwnLine) {
    MultiModeRankingPopup* popup = ui->PushPopup<MultiModeRankingPopup>();
    ASSERT_NE(popup, nullptr);
    Qorvel::LocalResponse::MultiplayRanking ranking;
    // "Tester" is the player and stands in the list at rank 2, but MyRanking is not set. The own
    // line follows MyRanking alone, so it is drawn as unranked.
    ranking.TopRankings = {Entry(1, "Alpha", 900), Entry(2, "Tester", 800), Entry(5, "Zed", 100)};
    popup->SetUp(ranking);
    Run(3);
    EXPECT_FALSE(Shown(popup->_playerNull));
    EXPECT_EQ(popup->_text1RankName->GetText(), "Alpha");
    EXPECT_FALSE(Shown(popup->_rewardPopup)) << "the reward sheet starts hidden";

    // An unranked own line uses placeholders: the "none" string for score and grade, a zero time
    // and a dash. The dash needs the number text visible, so no medal may be lit.
    MultiModeRankingPopupItem* own = popup->_myRaking;
    EXPECT_EQ(own->_textName->GetText(), "Tester");
    EXPECT_EQ(own->_textScore->GetText(), StringHelper::GetString("공용스트링_없음"));
    EXPECT_EQ(own->_textRiftGrade->GetText(), StringHelper::GetString("공용스트링_없음"));
    EXPECT_EQ(own->_textClearTime->GetText(), "00:00:00");
    EXPECT_EQ(own->_textRanking->GetText(), "-");
    EXPECT_TRUE(Shown(own->_textRanking));
    for (engine::SceneObject* medal : own->_goTopRanking) {
        EXPECT_FALSE(Shown(medal));
    }

    // The keys are positions in TopRankings. Rank 5 sits at index 2 and shows its number, so the
    // medal depends on the rank and not on the place in the list.
    std::map<int, MultiModeRankingPopupItem*> rows = Rows<MultiModeRankingPopupItem>(popup->_infiniteScroll);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(Shown(rows[0]->_goTopRanking[0]));
    EXPECT_FALSE(Shown(rows[0]->_textRanking)) << "a medal instead of the number";
    EXPECT_FALSE(Shown(rows[0]->_goMy)) << "index 0 is not highlighted";
    // The player's row is the one at index 1, whose nickname is the player's own.
    EXPECT_TRUE(Shown(rows[1]->_goMy));
    EXPECT_EQ(rows[1]->_textName->GetText(), "Tester");
    EXPECT_EQ(rows[2]->_textRanking->GetText(), "5");
    EXPECT_TRUE(Shown(rows[2]->_textRanking));
    EXPECT_EQ(rows[2]->_textScore->GetText(), "100");
    EXPECT_EQ(rows[2]->_textRiftGrade->GetText(), "3");
    EXPECT_EQ(rows[2]->_textClearTime->GetText(), "") << "a ranking line has no clear time";
}

TEST_F(MultiPopupsTest, NoTopRankingsShowTheNoRankingTextAndKeepTheFirstName) {
    MultiModeRankingPopup* popup = ui->PushPopup<MultiModeRankingPopup>();
    ASSERT_NE(popup, nullptr);
    Qorvel::LocalResponse::MultiplayRanking ranking;
    // The own line and the list are independent: a rank of 40 is drawn even though there are no
    // top lines.
    ranking.MyRanking = Entry(40, "Tester", 50);
    popup->SetUp(ranking);
    Run(3);
    EXPECT_TRUE(Shown(popup->_playerNull));
    EXPECT_EQ(popup->_text1RankName->GetText(), "-") << "the template text";
    EXPECT_TRUE(Rows<MultiModeRankingPopupItem>(popup->_infiniteScroll).empty());
    EXPECT_EQ(popup->_myRaking->_textRanking->GetText(), "40");
    EXPECT_EQ(popup->_myRaking->_textScore->GetText(), "50");
}

// Min and Max are strings because a band may be given in ranks or in percent, and the percent sign
// changes how it is shown.
struct BandCase {
    const char* Name;
    const char* Min;
    const char* Max;
    int Badge;        // 1-based badge shown, 0 for none
    const char* Text; // nullptr: the text is hidden
};

class SeasonRewardBandTest : public MultiPopupsTest, public ::testing::WithParamInterface<BandCase> {};

// Equal bounds name a single place: 1 shows badge 1, while 11 has no badge among the three and
// shows "11". Different bounds are joined with "~". "1%" to "10%" begins with a 1 but is still a
// range, so it gets text and no badge.
TEST_P(SeasonRewardBandTest, ShowsABadgeOrTheBandText) {
    MultiModeRankingPopup* popup = ui->PushPopup<MultiModeRankingPopup>();
    ASSERT_NE(popup, nullptr);
    popup->SetUp({});
    // The sheet starts hidden and has no rows to borrow until it is opened and the world has run.
    popup->OnclickReward();
    Run(3);
    ASSERT_TRUE(Shown(popup->_rewardPopup));
    std::map<int, SeasonRewardListItem*> rows = Rows<SeasonRewardListItem>(popup->_rewardPopup->infiniteScroll);
    ASSERT_FALSE(rows.empty());
    // Any visible row will do, because Setup below replaces the band it was drawn with.
    SeasonRewardListItem* row = rows.begin()->second;
    Qorvel::MultiPlayRewardSeason band;
    band.Min = GetParam().Min;
    band.Max = GetParam().Max;
    band.RewardItem1 = "타입:골드,아이디:0,수량:100";
    row->Setup(band, 1);
    ASSERT_EQ(row->_goTopRanking.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Badge counts from 1 and the vector from 0, so a Badge of 0 matches no position and
        // expects all three hidden.
        EXPECT_EQ(Shown(row->_goTopRanking[static_cast<std::size_t>(i)]), GetParam().Badge == i + 1)
            << "badge " << i + 1;
    }
    EXPECT_EQ(Shown(row->_textNormalRanking), GetParam().Text != nullptr);
    if (GetParam().Text) {
        EXPECT_EQ(row->_textNormalRanking->GetText(), GetParam().Text);
    }
    EXPECT_FALSE(Shown(row->_goCover)) << "odd index";
}

INSTANTIATE_TEST_SUITE_P(RewardBands, SeasonRewardBandTest,
                         ::testing::Values(BandCase{"FirstPlace", "1", "1", 1, nullptr},
                                           BandCase{"EleventhPlaceWithThreeBadges", "11", "11", 0, "11"},
                                           BandCase{"RankRange", "4", "10", 0, "4~10"},
                                           BandCase{"PercentRange", "11%", "30%", 0, "11%~30%"},
                                           BandCase{"PercentFromOne", "1%", "10%", 0, "1%~10%"}),
                         CaseName<BandCase>);

TEST_F(MultiPopupsTest, TheRewardSheetListsEveryBandAndReusesItsIcons) {
    MultiModeRankingPopup* popup = ui->PushPopup<MultiModeRankingPopup>();
    ASSERT_NE(popup, nullptr);
    popup->SetUp({});
    popup->OnclickReward();
    Run(3);
    MultiModeRankingRewardPopup* sheet = popup->_rewardPopup;
    EXPECT_EQ(sheet->rewardList.size(), 6u) << "every row of the design table";
    // Holds just the rows currently visible, which may be fewer than the six bands, so only index
    // 0 is looked up.
    std::map<int, SeasonRewardListItem*> rows = Rows<SeasonRewardListItem>(sheet->infiniteScroll);
    ASSERT_TRUE(rows.count(0));
    SeasonRewardListItem* first = rows[0];
    EXPECT_TRUE(Shown(first->_goCover)) << "even index";
    ASSERT_EQ(first->Icons().size(), 2u) << "the first band has two reward cells";
    for (ItemSlot* icon : first->Icons()) {
        EXPECT_TRUE(Shown(icon));
        EXPECT_EQ(icon->Owner()->GetComponent<engine::Transform>()->LocalScale().x, 0.6f);
        // Icons are created under the row's pivot and scaled down to 0.6, which a check of
        // visibility alone would miss.
        EXPECT_EQ(icon->Owner()->Parent(), first->_goRewardPivot);
    }
    // Drawn again with one cell: no new icon, the second hidden.
    Qorvel::MultiPlayRewardSeason one = sheet->rewardList[1];
    first->Setup(one, 0);
    // The row keeps its icons between draws. Going from two rewards to one hides the second icon
    // instead of destroying it, so a row reused while scrolling must hide what it no longer needs
    // or it would show another band's reward.
    ASSERT_EQ(first->Icons().size(), 2u);
    EXPECT_TRUE(Shown(first->Icons()[0]));
    EXPECT_FALSE(Shown(first->Icons()[1]));

    // The sheet's close hides it; the ranking stays.
    sheet->Close();
    EXPECT_FALSE(Shown(sheet));
    EXPECT_NE(ui->FindPopup<MultiModeRankingPopup>(), nullptr);
}

} // namespace
