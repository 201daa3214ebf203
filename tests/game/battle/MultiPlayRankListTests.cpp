// The battle page's race rank strip: rows assigned from the live ranking, re-ranking from a location map with the
// alert around it, the row clips and the delayed rank texts, the opponents' marks on the server clock, and spare
// rows hidden.

#include "game/battle/BattleTestWorld.h"

#include "game/battle/MultiPlayRankList.h"
#include "game/multi/MultiPlayManager.h"
#include "game/multi/RaceRecordFixture.h"
#include "support/ParamName.h"
#include "ui/TimeManager.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using H = Define::HistoryStateType;

// 2025-06-15: far from any device clock the tests run under, so a mark read at the device clock would differ.
constexpr std::int64_t kServerNow = 1'750'000'000;
constexpr int kRaceSeconds = 100;
constexpr int kLastStage = 10;

Qorvel::MultiplayUser Racer(const std::string& name, std::vector<Qorvel::PlayHistory> history, int playTime = 10000) {
    return multitest::RecordedRacer(name, std::move(history), playTime, "스킨_1_01");
}

class RankListTest : public battletest::BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        TimeManager::SetUTCStandard(kServerNow);
        ClientGlobalData* state = ClientGlobalData::Instance();
        state->UserInfo->NickName = "Me";
        Qorvel::ChapterInfo chapter;
        chapter.Id = 201;
        for (int id = 1; id <= kLastStage; ++id) {
            Qorvel::UserStage stage;
            stage.Id = id;
            chapter.StageList.push_back(stage);
        }
        chapter.CurrentStageID = 5;
        run = state->InGameInfo.get();
        run->ChapterInfo = chapter;
        run->MultiplaySlotIndex = 1;
        OpenBattlePage();
        list = page->_rankList;
        ASSERT_NE(list, nullptr);
        list->Owner()->SetActive(true);
        ASSERT_EQ(list->_items.size(), 6u);
    }

    void TearDown() override {
        MultiPlayManager* race = MultiPlayManager::Instance();
        race->ResetMultiMode();
        race->MultiplayGameInfo.clear();
        TimeManager::SetUTCStandard(0);
        BattleWorld::TearDown();
    }

    // The race of slot 1, kRaceSeconds in on the server clock, with these opponents.
    void StartRace(std::vector<Qorvel::MultiplayUser> opponents) {
        multitest::StartRaceRecord({.GameId = 77,
                                    .Start = kServerNow - kRaceSeconds,
                                    .End = kServerNow + 500,
                                    .Chapter = run->ChapterInfo,
                                    .Opponents = std::move(opponents)});
    }

    // A, B and C on stages 9, 8 and 6 and the player on 5: the rows stand A, B, C, Me.
    void StartFourRacers() {
        StartRace({Racer("A", {{1000, 9, H::StageClear}}), Racer("B", {{1000, 8, H::StageClear}}),
                   Racer("C", {{1000, 6, H::StageClear}})});
        list->Setup();
    }

    MultiplayRankItem* Row(int i) const { return list->_items[static_cast<std::size_t>(i)]; }
    static std::string RankText(const MultiplayRankItem* row) {
        const MultiPlayRankPlayer* style = row->_me->Owner()->ActiveSelf() ? row->_me : row->_other;
        return style->_rank->GetText();
    }
    static std::string NameText(const MultiplayRankItem* row) {
        const MultiPlayRankPlayer* style = row->_me->Owner()->ActiveSelf() ? row->_me : row->_other;
        return style->_nickName->GetText();
    }
    bool AlertPlaying(const char* clip) const { return list->_rankAlert->IsPlaying(clip); }

    Qorvel::InGameInfo* run = nullptr;
    MultiPlayRankList* list = nullptr;
};

TEST_F(RankListTest, TheStripCarriesEveryClipItPlaysAndItsRowsStayOnPhoneScreens) {
    for (const char* clip : {MultiPlayRankList::AlertIdle, MultiPlayRankList::AlertIn, MultiPlayRankList::AlertOut}) {
        EXPECT_NE(list->_rankAlert->GetClip(clip), nullptr) << clip;
    }
    for (int i = 0; i < 6; ++i) {
        MultiplayRankItem* row = Row(i);
        EXPECT_EQ(row->_homeRank, i + 1);
        ASSERT_NE(row->_me, nullptr);
        ASSERT_NE(row->_other, nullptr);
        EXPECT_NE(row->_other->_isClear, nullptr);
        EXPECT_NE(row->_other->_isRetire, nullptr);
        for (int a = 1; a <= 6; ++a) {
            EXPECT_NE(row->_rankAni->GetClip(std::to_string(a) + "_idle"), nullptr) << "row " << i << " at " << a;
            for (int b = 1; b <= 6; ++b) {
                if (a != b) {
                    EXPECT_NE(row->_rankAni->GetClip(std::to_string(a) + "_to_" + std::to_string(b)), nullptr)
                        << "row " << i << " " << a << " to " << b;
                }
            }
        }
    }
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        const engine::Rect last = Row(5)->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GE(last.y, 0) << width;
        EXPECT_LE(last.y + last.height, height) << width;
    }
    engine::Screen::Reset();
}

TEST_F(RankListTest, SetupAssignsTheRowsInRankOrderAndHidesTheSpareRows) {
    StartFourRacers();
    const std::vector<std::string> names = {"A", "B", "C", "Me"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(Row(i)->Owner()->ActiveSelf());
        EXPECT_EQ(Row(i)->NickName(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Row(i)->Current(), i + 1);
        EXPECT_EQ(RankText(Row(i)), std::to_string(i + 1));
        EXPECT_EQ(NameText(Row(i)), names[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(Row(i)->_rankAni->IsPlaying(std::to_string(i + 1) + "_idle")) << "rests at its home position";
    }
    EXPECT_TRUE(Row(3)->_me->Owner()->ActiveSelf()) << "the player's own style";
    EXPECT_FALSE(Row(3)->_other->Owner()->ActiveSelf());
    EXPECT_TRUE(Row(0)->_other->Owner()->ActiveSelf());
    EXPECT_TRUE(AlertPlaying(MultiPlayRankList::AlertIdle));
    for (int i = 4; i < 6; ++i) {
        EXPECT_FALSE(Row(i)->Owner()->ActiveSelf()) << "row " << i << " has no racer";
        EXPECT_TRUE(Row(i)->NickName().empty());
    }
}

TEST_F(RankListTest, RefreshRanksDescendingStagesWithTiesInMapOrderAndMovesTheRowsInsideTheAlert) {
    StartFourRacers();
    run->ChapterInfo->CurrentStageID = 7;
    list->RefreshRank({{"A", 5}, {"B", 7}, {"C", 5}}, false);
    EXPECT_TRUE(log.HasError("로직 체크 아이템 갯수 - 6 , 플레이어 리스트 - 4")) << "six rows for four racers";
    EXPECT_TRUE(AlertPlaying(MultiPlayRankList::AlertIn));
    EXPECT_EQ(Row(0)->Current(), 1) << "the rows wait for the alert";

    ASSERT_TRUE(testsupport::RunUntil([&] { return Row(0)->Current() != 1; }, 60, scenetest::kStep));
    // B 1, the player 2 (entered last, below B on the same stage), A 3 and C 4 (map order on stage 5).
    const struct {
        const char* name;
        const char* clip;
        int rank;
    } moves[] = {{"A", "1_to_3", 3}, {"B", "2_to_1", 1}, {"C", "3_to_4", 4}, {"Me", "4_to_2", 2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(moves[i].name);
        EXPECT_EQ(Row(i)->Current(), moves[i].rank);
        EXPECT_TRUE(Row(i)->_rankAni->IsPlaying(moves[i].clip));
        EXPECT_EQ(RankText(Row(i)), std::to_string(i + 1)) << "the text waits 0.05 s";
    }
    Run(4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(RankText(Row(i)), std::to_string(moves[i].rank)) << moves[i].name;
    }
    EXPECT_FALSE(AlertPlaying(MultiPlayRankList::AlertOut)) << "the alert holds half a second first";
    ASSERT_TRUE(testsupport::RunUntil([&] { return AlertPlaying(MultiPlayRankList::AlertOut); }, 60, scenetest::kStep));
}

TEST_F(RankListTest, AnInitRefreshPlaysNoAlertAndAnUnchangedRowRestsOnItsIdleClip) {
    StartFourRacers();
    list->RefreshRank({{"A", 9}, {"B", 6}, {"C", 8}}, true);
    EXPECT_EQ(log.CountErrors("로직 체크 아이템 갯수 - 6 , 플레이어 리스트 - 4"), 1);
    EXPECT_FALSE(AlertPlaying(MultiPlayRankList::AlertIn));
    EXPECT_TRUE(Row(0)->_rankAni->IsPlaying("1_idle")) << "A keeps rank 1, moved at once";
    EXPECT_TRUE(Row(1)->_rankAni->IsPlaying("2_to_3"));
    EXPECT_TRUE(Row(2)->_rankAni->IsPlaying("3_to_2"));
    EXPECT_TRUE(Row(3)->_rankAni->IsPlaying("4_idle"));
    Run(60);
    EXPECT_FALSE(AlertPlaying(MultiPlayRankList::AlertIn));
    EXPECT_FALSE(AlertPlaying(MultiPlayRankList::AlertOut));
}

// The race clock in battle: the timetable's first entry ranks the strip without the alert, a due entry re-ranks it
// with the alert (init false), one entry per tick.
TEST_F(RankListTest, TheRaceClockReRanksTheStripWithItsDueEntries) {
    // At 100 s: A on 9 (it ends stage 9 at 130 s), B on 8, C on 7, the player on 5.
    StartRace({Racer("A", {{80, 6, H::StageClear}, {130, 9, H::StageClear}}), Racer("B", {{1000, 8, H::StageClear}}),
               Racer("C", {{1000, 7, H::StageClear}})});
    list->Setup();
    ASSERT_EQ(Row(0)->NickName(), "A");
    const std::int64_t start = kServerNow - kRaceSeconds;
    hud->SetMultiModeRemainTime(start, start + 600);
    // The timetable: 80 s (the latest past: A on 6), 130 s and 1000 s. The first entry ranks at once without the
    // alert; the same entry is due on the first tick and re-ranks with it.
    EXPECT_EQ(Row(0)->Current(), 3) << "B 1, C 2, A 3";
    EXPECT_EQ(hud->_rankInfo.size(), 2u);
    EXPECT_TRUE(AlertPlaying(MultiPlayRankList::AlertIn));
    ASSERT_TRUE(
        testsupport::RunUntil([&] { return AlertPlaying(MultiPlayRankList::AlertOut); }, 120, scenetest::kStep));
    Run(30);
    TimeManager::SetUTCStandard(start + 131);
    hud->_textTime->SetText("-");
    ASSERT_TRUE(testsupport::RunUntil([&] { return hud->_textTime->GetText() != "-"; }, 90, scenetest::kStep));
    EXPECT_EQ(hud->_rankInfo.size(), 1u);
    EXPECT_TRUE(AlertPlaying(MultiPlayRankList::AlertIn));
    ASSERT_TRUE(testsupport::RunUntil([&] { return Row(0)->Current() == 1; }, 60, scenetest::kStep))
        << "A on stage 9 ranks first";
    EXPECT_EQ(log.CountErrors("로직 체크 아이템 갯수 - 6 , 플레이어 리스트 - 4"), 3) << "six rows, four racers";
}

struct MarkCase {
    std::string Name;
    std::vector<Qorvel::PlayHistory> History;
    int PlayTime;
    bool Clear;
    bool Retired;
};

class RankMarkTest : public RankListTest, public ::testing::WithParamInterface<MarkCase> {};

// The race seconds come from the server clock (kRaceSeconds), not from the device's: at the device's clock every
// opponent would be past its PlayTime and stand on its highest stage.
TEST_P(RankMarkTest, OpponentMarksFollowTheStageAtTheServerRaceTime) {
    const MarkCase& mark = GetParam();
    StartRace({Racer("Opp", mark.History, mark.PlayTime)});
    list->Setup();
    MultiplayRankItem* row = Row(0)->NickName() == "Opp" ? Row(0) : Row(1);
    ASSERT_EQ(row->NickName(), "Opp");
    EXPECT_EQ(row->_other->_isClear->ActiveSelf(), mark.Clear);
    EXPECT_EQ(row->_other->_isRetire->ActiveSelf(), mark.Retired);
    EXPECT_EQ(row->_other->_icon->IsGreyscale(), mark.Retired) << "a retired face is grey";
}

INSTANTIATE_TEST_SUITE_P(
    Marks, RankMarkTest,
    ::testing::Values(MarkCase{"OnTheLastStageBeforeItsClearEntry",
                               {{50, 9, H::StageClear}, {400, 10, H::ChapterClear}},
                               400,
                               true,
                               false},
                      MarkCase{"StillRunningShortOfItsRecordedEnd",
                               {{300, 4, H::StageClear}, {400, 10, H::ChapterClear}},
                               400,
                               false,
                               false},
                      MarkCase{
                          "EndedShortOfTheLastStage", {{50, 2, H::StageClear}, {80, 3, H::GameOver}}, 80, false, true},
                      MarkCase{"WithoutHistory", {}, 10000, false, false}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return testsupport::ParamName(info.param.Name); });

} // namespace
