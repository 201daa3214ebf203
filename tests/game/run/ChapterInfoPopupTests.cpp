/*
 * Drives the chapter overview popup headless and checks where its nodes, racer faces, boss marker
 * and rank end up. A test builds a map with Chapter, passes it to Open with a moment in time, and
 * reads the popup's widgets after a few frames. Race tests call StartRace first, because the faces
 * are placed while Open runs Setup. The moment given to Open decides how far the recorded racers
 * have come, while the player's own face follows the held run. The last test covers the separate
 * popup that lists player names.
 */
#include "RunScenario.h"

#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableString.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/multi/MultiModeStageItem.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/ChapterInfoPopup.h"
#include "game/run/SingleModeStageItem.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/SceneObject.h"
#include "engine/record/RecordJson.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"

#include "game/multi/RaceRecordFixture.h"
#include "support/ParamName.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// Race times are in seconds: recorded elapsed times count from this start, so RaceStart + 100 is
// the moment 100 s into the race.
constexpr std::int64_t RaceStart = 1'750'000'000;
constexpr int RaceChapter = 201;

Qorvel::PlayHistory History(double at, int stage) {
    Qorvel::PlayHistory history;
    history.ElapsedTime = at;
    history.Stage = stage;
    return history;
}

Qorvel::MultiplayUser Racer(const std::string& nickname, int playTime, std::vector<Qorvel::PlayHistory> histories) {
    return multitest::RecordedRacer(nickname, std::move(histories), playTime, "");
}

class ChapterInfoPopupTest : public runtest::RunScenarioTest {
protected:
    // The clock is read before a test can move it, since StartRace sets it to race time and
    // TearDown has to put the earlier value back.
    void SetUp() override {
        RunScenarioTest::SetUp();
        ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
        HoldRun(3);
        // Stage id to the second it was cleared. These become the player's own race history, so
        // stage 1 ends at 3 s and stage 2 at 95 s.
        HeldRun()->StageClearSecs = {{1, 3}, {2, 95}};
        clockBefore = TimeManager::GetCurrntUTCTime();
    }

    // The race record and the moved clock are shared through singletons and would leak into the
    // next test. The tables go before the base class takes the scenario down.
    void TearDown() override {
        multitest::ClearRaceRecords();
        TimeManager::SetUTCStandard(clockBefore);
        tables.reset();
        RunScenarioTest::TearDown();
    }

    UIManager& Ui() const { return *UIManager::Instance(); }

    // A map of `count` stages with the first `cleared` cleared.
    Qorvel::ChapterInfo Chapter(int count, int cleared, int id) const {
        // CurrentStageID stays unset here. The popup works the current stage out from the clear
        // list, so 3 cleared stages make stage 4 current.
        Qorvel::ChapterInfo info;
        info.Id = id;
        for (int i = 1; i <= count; ++i) {
            Qorvel::UserStage stage;
            stage.Id = i;
            // Ids run from 1 and the last one is the boss; the rest are normal battles.
            stage.Type = i == count ? Qorvel::StageType::EnemyBoss : Qorvel::StageType::EnemyNormal;
            stage.Monsters = {{1, i == count ? scenario.BossMonster : scenario.NormalMonster}};
            info.StageList.push_back(stage);
            if (i <= cleared) {
                info.ClearList.push_back(i);
            }
        }
        return info;
    }

    // Opens the popup, or sets it up again if it is already open, so a pointer from an earlier
    // call stays the same popup. Setup returns a routine that has to be started and given frames
    // before the nodes can be read.
    ChapterInfoPopup* Open(const Qorvel::ChapterInfo& info, std::int64_t moment) {
        ChapterInfoPopup* popup = Ui().FindPopup<ChapterInfoPopup>();
        if (!popup) {
            popup = Ui().PushPopup<ChapterInfoPopup>();
        }
        // A fatal ASSERT cannot be used in a function that returns a value, so callers must check
        // the result for null themselves.
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->StartRoutine(popup->Setup(info, TimeManager::ToDateValue(moment)));
            Run(10);
        }
        return popup;
    }

    // Three opponents: one who cleared the chapter, one who stopped on stage 3, one still playing stage 2; the
    // record is the run's own game in slot 1 and the server clock stands 100 s into the race.
    void StartRace() {
        std::vector<Qorvel::PlayHistory> all;
        // Stage 1 ends at 8 s, stage 2 at 16 s and so on to stage 10 at 80 s, which is within the
        // 90 s play time and before the clock's 100 s.
        for (int stage = 1; stage <= 10; ++stage) {
            all.push_back(History(stage * 8.0, stage));
        }
        multitest::RaceRecord record;
        record.GameId = HeldRun()->GameId;
        record.Start = RaceStart;
        record.Opponents = {Racer("cleared", 90, all),
                            Racer("retired", 200, {History(30, 1), History(60, 2), History(90, 3)}),
                            Racer("playing", 400, {History(50, 1), History(150, 2), History(300, 3)})};
        multitest::StartRaceRecord(std::move(record));
        // The popup must be opened after this, as the placing reads both the record and the clock.
        TimeManager::SetUTCStandard(RaceStart + 100);
    }

    // Returns null when no face carries the name. Empty entries of the list are skipped.
    MultiModePlayerThumbnail* Face(ChapterInfoPopup& popup, const std::string& nickname) const {
        for (MultiModePlayerThumbnail* face : popup._thumbnails) {
            if (face && face->Nickname() == nickname) {
                return face;
            }
        }
        return nullptr;
    }
    // The stage id of the node a face stands under, or 0.
    static int StageUnder(MultiModePlayerThumbnail* face) {
        engine::SceneObject* floor = face ? face->Owner()->Parent() : nullptr;
        // A face hangs on a floor object below its node, so the search goes up from the floor. A
        // null face or a floor outside a node gives 0, which is no stage id.
        MultiModeStageItem* node = floor ? floor->GetComponentInParent<MultiModeStageItem>(true) : nullptr;
        return node ? node->stage.Id : 0;
    }

    std::unique_ptr<testsupport::TableFixture> tables;
    std::int64_t clockBefore = 0;
};

// Slots is how many slot widths the content is expected to have moved left.
struct ScrollCase {
    std::string Name;
    int Cleared;
    int Slots;
};

class ChapterInfoScroll : public ChapterInfoPopupTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ChapterInfoScroll, ScrollsToTheCurrentStage) {
    ChapterInfoPopup* popup = Open(Chapter(20, GetParam().Cleared, scenario.ChapterId), RaceStart);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentID(), GetParam().Cleared + 1);
    // The content of a 20-stage chapter is 22 slots wide, two more than it has stages.
    const float w = popup->_content->GetRect().width / 22.0f;
    // With a width of 0 each expected offset would be 0 too, and an unlaid content would pass.
    ASSERT_GT(w, 0.0f);
    EXPECT_FLOAT_EQ(popup->_content->AnchoredPosition().x, -w * static_cast<float>(GetParam().Slots));
}

// The shift equals the number of cleared stages up to 14 and then holds: 3 cleared gives 3 slots,
// 14 gives 14, and 17 still gives 14.
INSTANTIATE_TEST_SUITE_P(Cases, ChapterInfoScroll,
                         testing::Values(ScrollCase{"Cleared17", 17, 14}, ScrollCase{"Cleared3", 3, 3},
                                         ScrollCase{"Cleared14", 14, 14}, ScrollCase{"Cleared0", 0, 0}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(ChapterInfoPopupTest, SingleChapterShowsNodesNoFacesNoRankAndItsGradeTooltip) {
    ChapterInfoPopup* popup = Open(Chapter(10, 3, scenario.ChapterId), RaceStart);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_chapterName->GetText(), StringHelper::GetString("챕터_이름_101"));
    // StageInfo counts from 0 and stage ids from 1. With 3 cleared, indexes 0 to 2 are clear and
    // index 3 is current.
    for (int i = 0; i < 10; ++i) {
        MultiModeStageItem* node = popup->StageInfo(i);
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(node->stage.Id, i + 1);
        EXPECT_EQ(node->IsClear(), i < 3) << i;
        EXPECT_EQ(node->IsCurrent(), i == 3) << i;
    }
    EXPECT_EQ(popup->StageInfo(3)->State(), "Slot_Select_idle");
    EXPECT_EQ(popup->StageInfo(9)->State(), "Slot_Boss_Safe");
    for (MultiModePlayerThumbnail* face : popup->_thumbnails) {
        EXPECT_FALSE(face->Owner()->ActiveSelf());
    }
    EXPECT_FALSE(popup->_myRankInfo->ActiveSelf());
    EXPECT_EQ(popup->_textTooltipTitle->GetText(), StringHelper::GetString("싱글모드_난이도명칭_GRADE_0"));
    EXPECT_EQ(popup->_textTooltip->GetText(), StringHelper::GetString("챕터_난이도설명_0"));
    EXPECT_FALSE(popup->_toolTip->ActiveSelf());
    popup->OnClickToolTipBtn();
    EXPECT_TRUE(popup->_toolTip->ActiveSelf());
    popup->OnClickToolTipBtn();
    EXPECT_FALSE(popup->_toolTip->ActiveSelf());
}

// The limit itself still shows the marker: it is up at 0.9 and gone at 0.91. Each move needs a
// frame before the marker follows it.
TEST_F(ChapterInfoPopupTest, BossMarkerHidesPastNineTenthsAndScrollsToTheEnd) {
    ChapterInfoPopup* popup = Open(Chapter(20, 3, scenario.ChapterId), RaceStart);
    ASSERT_NE(popup, nullptr);
    AlertBoss* boss = popup->_bossThumbnail;
    // The thumbnail name depends on the boss stage alone, so the chapter id 1 passed here has no
    // effect.
    EXPECT_EQ(boss->_bossImg->GetSprite().Name, AlertBoss::BossThumbnailName(Chapter(20, 3, 1).StageList.back()));
    popup->_rect->SetHorizontalNormalizedPosition(0.9f);
    Run(1);
    EXPECT_TRUE(boss->Owner()->ActiveSelf());
    popup->_rect->SetHorizontalNormalizedPosition(0.91f);
    Run(1);
    EXPECT_FALSE(boss->Owner()->ActiveSelf());
    popup->_rect->SetHorizontalNormalizedPosition(0.1f);
    Run(1);
    // The tap moves the scroll at once, with no frame in between.
    boss->OnClick();
    EXPECT_NEAR(popup->_rect->HorizontalNormalizedPosition(), 1.0f, 0.001f);
}

TEST_F(ChapterInfoPopupTest, RacePlacesEveryRacerWhereTheyStandAndShowsTheRank) {
    StartRace();
    ChapterInfoPopup* popup = Open(Chapter(10, 2, RaceChapter), RaceStart + 100);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(log.CountErrors("플레이어 수 맞추기"), 0);
    EXPECT_TRUE(popup->_myRankInfo->ActiveSelf());
    // At 100 s one racer is on stage 10, the player on stage 4, and the other two on 3 and 2,
    // which puts the player second.
    EXPECT_EQ(popup->_rank->GetText(), StringHelper::GetStringFormat("인게임팝업_간이챕터맵_경쟁모드_순위", "2"));
    EXPECT_EQ(popup->_textTooltipTitle->GetText(), StringHelper::GetStringFormat("공용스트링_대균열_인자", 0));

    MultiModePlayerThumbnail* cleared = Face(*popup, "cleared");
    MultiModePlayerThumbnail* retired = Face(*popup, "retired");
    MultiModePlayerThumbnail* playing = Face(*popup, "playing");
    MultiModePlayerThumbnail* me = Face(*popup, "tester");
    ASSERT_TRUE(cleared && retired && playing && me);
    EXPECT_TRUE(cleared->IsClear());
    EXPECT_FALSE(cleared->IsRetire());
    EXPECT_EQ(StageUnder(cleared), 10);
    EXPECT_TRUE(retired->IsRetire());
    EXPECT_FALSE(retired->IsClear());
    // The last entry of this racer ends at 90 s on stage 3, so at 100 s nothing more is recorded
    // and the face stays there as retired.
    EXPECT_EQ(StageUnder(retired), 3);
    EXPECT_FALSE(playing->IsRetire());
    EXPECT_FALSE(playing->IsClear());
    // Its stage 1 ended at 50 s and stage 2 ends at 150 s, so 100 s falls in stage 2.
    EXPECT_EQ(StageUnder(playing), 2);
    EXPECT_TRUE(me->IsMe());
    EXPECT_FALSE(me->IsRetire());
    EXPECT_FALSE(me->IsClear());
    ASSERT_TRUE(HeldRun()->ChapterInfo);
    // By clear times the player would stand on stage 2, the last one recorded. The run's map
    // decides instead.
    EXPECT_EQ(StageUnder(me), HeldRun()->ChapterInfo->CurrentStageID) << "the run's current stage";
    for (MultiModePlayerThumbnail* face : popup->_thumbnails) {
        EXPECT_TRUE(face->Owner()->ActiveSelf());
    }
}

// The server clock still stands at 100 s for the second Open, so this shows that the moment passed
// to Setup is the one that counts.
TEST_F(ChapterInfoPopupTest, AStoppedClockPlacesTheRacersAtTheStopTime) {
    StartRace();
    ChapterInfoPopup* popup = Open(Chapter(10, 2, RaceChapter), RaceStart + 100);
    ASSERT_NE(popup, nullptr);
    // Reopened with an earlier stop: the faces move back to where they stood then.
    Open(Chapter(10, 2, RaceChapter), RaceStart + 20);
    // At 20 s this racer has ended stages 1 and 2 (8 s and 16 s) and is in stage 3 until 24 s. The
    // other two are still in stage 1, which ends at 30 s and 50 s.
    EXPECT_EQ(StageUnder(Face(*popup, "cleared")), 3);
    EXPECT_FALSE(Face(*popup, "cleared")->IsClear());
    EXPECT_EQ(StageUnder(Face(*popup, "retired")), 1);
    EXPECT_FALSE(Face(*popup, "retired")->IsRetire());
    EXPECT_EQ(StageUnder(Face(*popup, "playing")), 1);
}

// The chapter id is that of a race but no record was started, which must leave the faces hidden
// without logging an error.
TEST_F(ChapterInfoPopupTest, ARaceWithoutACurrentRacePlacesNoOneAndHidesTheRank) {
    ChapterInfoPopup* popup = Open(Chapter(10, 2, RaceChapter), RaceStart);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_myRankInfo->ActiveSelf());
    for (MultiModePlayerThumbnail* face : popup->_thumbnails) {
        EXPECT_FALSE(face->Owner()->ActiveSelf());
    }
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(ChapterInfoPopupTest, ARaceWithTooFewRacersSaysSoAndPlacesThoseItHas) {
    StartRace();
    // Removed before Open, because the player count is compared while the popup sets itself up.
    MultiPlayManager::Instance()->CurrentMultiGameInfo->Players.pop_back();
    ChapterInfoPopup* popup = Open(Chapter(10, 2, RaceChapter), RaceStart + 100);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(log.CountErrors("플레이어 수 맞추기"), 1);
    EXPECT_EQ(StageUnder(Face(*popup, "retired")), 3);
    EXPECT_NE(Face(*popup, "tester"), nullptr);
}

TEST_F(ChapterInfoPopupTest, ARefillAfterCloseWritesNothing) {
    ChapterInfoPopup* popup = Open(Chapter(10, 3, scenario.ChapterId), RaceStart);
    ASSERT_NE(popup, nullptr);
    MultiModeStageItem* first = popup->StageInfo(0);
    ASSERT_NE(first, nullptr);
    popup->Close();
    Run(30);
    // No stage of this chapter has the id 777, so a fill callback still attached after Close would
    // overwrite it and show up. Popup and node are used after Close, so the test relies on a
    // closed popup being kept.
    first->stage.Id = 777;
    popup->stageListScroll->InitData(10);
    EXPECT_EQ(first->stage.Id, 777);
}

TEST_F(ChapterInfoPopupTest, StageNodeTimesOfThePlayerFollowTheRunClears) {
    StartRace();
    const Qorvel::MultiplayUser me = MultiPlayManager::Instance()->GetPlayer(1);
    EXPECT_EQ(me.Nickname, "tester");
    EXPECT_EQ(me.PlayTime, std::numeric_limits<int>::max()) << "the player never counts as finished";
    ASSERT_EQ(me.PlayHistories.size(), 2u);
    EXPECT_EQ(me.PlayHistories[0].Stage, 1);
    EXPECT_EQ(me.PlayHistories[1].ElapsedTime, 95);
    // Stage 1 ended at 3 s and stage 2 at 95 s, so 50 s falls in stage 2 and 1 s in stage 1. Past
    // the last entry the last recorded stage is kept, as at 500 s.
    EXPECT_EQ(MultiPlayManager::GetStage(me, 50), 2);
    EXPECT_EQ(MultiPlayManager::GetStage(me, 1), 1);
    EXPECT_EQ(MultiPlayManager::GetStage(me, 500), 2);
}

TEST_F(ChapterInfoPopupTest, PlayerListShowsTheNicknamesTheStageAndItsTitle) {
    ChapterPlayerInfoPopup* list = Ui().PushPopup<ChapterPlayerInfoPopup>();
    ASSERT_NE(list, nullptr);
    list->Setup({"alpha", "beta"}, 3, true);
    Run(2);
    EXPECT_EQ(list->_stage->GetText(), "3Page");
    EXPECT_EQ(list->_title->GetText(), StringHelper::GetString("팝업_리타이어플레이어"));
    std::vector<std::string> shown;
    // The scroll can hold more row views than there are names, so inactive rows are left out.
    for (int i = 0; i < list->_infiniteScroll->ViewCount(); ++i) {
        auto* row = dynamic_cast<ChapterPlayerInfoPopupItem*>(list->_infiniteScroll->View(i));
        if (row && row->Owner()->ActiveSelf()) {
            shown.push_back(row->_textNickName->GetText());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"alpha", "beta"}));
    // The flag picks the title: true for retired players, false for those still fighting. A second
    // Setup on the open popup must replace it.
    list->Setup({"gamma"}, 4, false);
    EXPECT_EQ(list->_title->GetText(), StringHelper::GetString("팝업_전투중인플레이어"));
}

} // namespace
