// The chapter clear and game over results, opened by the run's reply handlers from replies that come through the
// request queue from the fake game server: the score lines frame by frame, the total, the rewards, the race rank
// and season experience, the advert bonus, and the way back to the lobby (once).

#include "RunScenario.h"

#include "data/tables/TableAd.h"
#include "data/tables/TableAdmobId.h"
#include "data/tables/TableChapterClearAdReward.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableScoreInfo.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/home/StageLobby.h"
#include "game/multi/MultiModeRoomEscapeStepUpResultPopup.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/RunResultPopups.h"
#include "game/startup/platform/AD.h"
#include "game/startup/platform/AdPopups.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "platform/RewardedVideo.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"
#include "ui/TextLerpValue.h"
#include "ui/TimeManager.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SortingGroup.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

#include "support/FrameDriver.h"
#include "support/ParamName.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Define::UserState;
using nlohmann::ordered_json;

// Length of one step at 60 frames a second. Frame counts expected below are multiples of it: 24
// frames are 0.4 s between score lines, 30 frames are 0.5 s between game over rewards.
constexpr float Frame60 = 1.0f / 60.0f;
// Fixed UTC seconds that SetUp gives to TimeManager. StartRace subtracts from the same value, so a
// racer's own running time does not depend on the machine's clock.
constexpr std::int64_t Now = 1'760'000'000;

// One reward entry as the server sends it. nlohmann json turns a brace list into an object when
// every element is a pair starting with a string, as here; a brace list of several Stack results
// therefore becomes an array. The keys start in lower case, unlike the ItemList entries in
// ClearPayload.
ordered_json Stack(const char* type, const char* id, int value) {
    return {{"itemType", type}, {"itemId", id}, {"itemValue", value}};
}

// Reply body for a chapter clear. UserState and ItemList are not part of what the popup shows: the
// leaving test expects to find them in the user's state once the popup has been left.
ordered_json ClearPayload(std::vector<int> scores, ordered_json rewards) {
    ordered_json payload = {
        {"Cheat", false},
        {"ScoreInfo", scores},
        {"isHighScore", true},
        {"UserState", static_cast<int>(UserState::IsLobby)},
        {"ItemList", ordered_json::array({{{"Seq", 9}, {"ItemType", "토큰"}, {"ItemId", "T_1"}, {"Count", 4}}})}};
    // A default ordered_json() is null and leaves out the "Reward" key, while
    // ordered_json::array() is not null and sends a bundle with an empty list. Tests use both, so
    // keep the two apart.
    if (!rewards.is_null()) {
        payload["Reward"] = {{"RewardList", rewards}};
    }
    return payload;
}

// Reply body for a game over, with the same null rule for rewards as ClearPayload. It carries no
// user state or item list, and it is not a high score.
ordered_json GameOverPayload(std::vector<int> scores, ordered_json rewards) {
    ordered_json payload = {{"GiveUp", false}, {"ScoreInfo", scores}, {"isHighScore", false}};
    if (!rewards.is_null()) {
        payload["Reward"] = {{"RewardList", rewards}};
    }
    return payload;
}

// Pads the scores with zeros to 11 entries; the position in the list decides which line a score
// belongs to. Scores({0, 300, 200, 0, 50}) has values at 1, 2 and 4, so three lines are expected.
// A head longer than 11 would be cut.
std::vector<int> Scores(std::initializer_list<int> head) {
    std::vector<int> scores(head);
    scores.resize(11, 0);
    return scores;
}

// Counts direct children that are switched on, so inactive ones left under the view do not count
// as lines or slots. A null node gives 0.
int Children(engine::SceneObject* node) {
    int active = 0;
    for (int i = 0; node && i < node->ChildCount(); ++i) {
        active += node->Child(i)->ActiveSelf() ? 1 : 0;
    }
    return active;
}

std::string ChildText(engine::SceneObject* parent, int index, const char* path) {
    engine::SceneObject* node = parent->Child(index)->Find(path);
    return node ? node->GetComponent<engine::Text>()->GetText() : std::string("<none>");
}

// Presses the button found under the popup, so the wiring from button to handler is tested as
// well; tests that call OnClickExitDungeon directly skip that part. The ASSERT leaves only this
// helper: with a missing node the test is marked failed but the caller runs on.
void Press(UIViewController* view, const std::string& path) {
    engine::SceneObject* node = view ? view->Owner()->Find(path) : nullptr;
    ASSERT_NE(node, nullptr) << path;
    node->GetComponent<engine::Button>()->Press();
}

class RunResultTest : public runtest::RunScenarioTest {
protected:
    // The base scenario comes first, since the tables, the scripted answers and the held run are
    // all set up on top of it.
    void SetUp() override {
        RunScenarioTest::SetUp();
        ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
        ASSERT_TRUE(tables->Load<TableScoreInfo>() && tables->Load<TableChapterClearAdReward>() &&
                    tables->Load<TableAd>() && tables->Load<TableAdmobId>() && tables->Load<TableCommonItemInfo>() &&
                    tables->Load<TableEquipment>() && tables->Load<TableEquipmentGem>());
        // Advert state is static, so it is reset here as well as in TearDown; no test then starts
        // with what another one left. The reset comes before the environment is set for this test.
        platform::RewardedVideo::ResetForTest();
        AD::ResetForTest();
        AD::SetEnvironment("Local", [] { return false; });
        TimeManager::SetUTCStandard(Now);
        // Installs only the run and advert reply handlers, which is enough to open the results and
        // to take the advert's reward.
        ReceivePacketHandler::Register_RecvHandlers(
            {&ReceivePacketHandler::RegisterRunHandlers, &ReceivePacketHandler::RegisterAdHandlers});
        // When the lobby scene is loaded, this puts a StageLobby in it, so leaving a result runs
        // into a real lobby entry with its own move-lobby request. The answer to that request is
        // scripted on the next line.
        OnLobbyScene = [] { engine::SceneObject::Create("StageLobby")->AddComponent<StageLobby>(); };
        Answer("outgame/move-lobby", Envelope("MoveLobby", ordered_json::object()));
        // The results' score lines and reward icons come from these pools.
        for (const char* key : {"Common_ADBonusConfirm_Popup", "Common_ChapterClear_Element", "Icon_Items"}) {
            PreloadFile(key);
        }
        HoldRun(9);
    }

    void TearDown() override {
        // The lobby's own handlers are not installed here: the lobby entry's reply finds none.
        log.CountErrors("Qorvel.LocalResponse.MoveLobby");
        // The race belongs to the manager and not to this fixture, so its game and its
        // changed-points mark are cleared by hand. Otherwise a later test without StartRace could
        // be taken for a race.
        if (MultiPlayManager* race = MultiPlayManager::Instance()) {
            race->CurrentMultiGameInfo.reset();
            race->SetIsChangePoint(false);
        }
        AD::ResetForTest();
        platform::RewardedVideo::ResetForTest();
        RunScenarioTest::TearDown();
        // The tables are released last and so outlive everything the base class takes down.
        tables.reset();
    }

    UIManager& Ui() const { return *UIManager::Instance(); }

    // The last stage's leave answered with the chapter clear, through the queue.
    DungeonClearPopup* ClearThroughQueue(const ordered_json& payload) {
        // The answer is scripted before the request goes out, and then frames are pumped until the
        // reply handler has opened the popup. A function that returns a value cannot use ASSERT,
        // so a timeout is an EXPECT failure plus a null result, which callers check before going
        // on.
        Answer("outgame/clear-stage-out-game", Envelope("ClearChapter", payload));
        NetworkManager::Instance()->Request(Qorvel::Paths::ClearStageOutgame, Qorvel::ClearStageOutgame{});
        EXPECT_TRUE(Pump([&] { return Ui().FindPopup<DungeonClearPopup>() != nullptr; }));
        return Ui().FindPopup<DungeonClearPopup>();
    }
    // The give-up answered with the game over, through the queue.
    GameOverPopup* GameOverThroughQueue(const ordered_json& payload) {
        // Same path as ClearThroughQueue, with a body that says the player gave up. It also
        // returns null when the popup never opens.
        Answer("outgame/game-over", Envelope("GameOver", payload));
        Qorvel::GameOver body;
        body.GiveUp = true;
        NetworkManager::Instance()->Request(Qorvel::Paths::GameOver, body);
        EXPECT_TRUE(Pump([&] { return Ui().FindPopup<GameOverPopup>() != nullptr; }));
        return Ui().FindPopup<GameOverPopup>();
    }
    // Frames of 1/60 s until the condition holds; the frames it took, or -1.
    template <class F> int StepUntil(F condition, int maxFrames = 600) {
        // The condition is tested before each frame, so one that already holds returns 0 without
        // advancing time, and a result of 30 means exactly 30 frames were run. The default limit
        // of 600 frames is 10 s.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return i;
            }
            testsupport::RunFrames(1, Frame60);
        }
        // Tests once more after the last frame, so a condition met by that very frame returns
        // maxFrames and not -1.
        return condition() ? maxFrames : -1;
    }
    int RequestCount(std::string_view path) const { return static_cast<int>(server.Requests(path).size()); }

    // A race whose player has run for `ownSeconds`, with opponents at the given play times (all at the run's
    // current stage) and one without any history.
    void StartRace(int ownSeconds, std::vector<int> opponentTimes) {
        // Needs a held run, because the stage is read from its chapter info and its game type is
        // changed at the end. Call it before the result is opened: the popup works out the rank
        // and the season experience from this state.
        MultiPlayManager* race = MultiPlayManager::Instance();
        Qorvel::MultiplayGameInfo game;
        game.InGameInfo.emplace();
        // Puts the start in the past: with ownSeconds at 600 the player has been running for 600 s
        // at Now.
        game.InGameInfo->StartTime = TimeManager::ToDateValue(Now - ownSeconds);
        const int stage = HeldRun()->ChapterInfo->CurrentStageID;
        for (int time : opponentTimes) {
            Qorvel::MultiplayUser racer;
            racer.Nickname = "racer" + std::to_string(time);
            racer.PlayTime = time;
            Qorvel::PlayHistory history;
            history.ElapsedTime = time;
            // Every opponent's only history entry is for the player's own stage, so the elapsed
            // time is the only thing in which they differ when ranked.
            history.Stage = stage;
            racer.PlayHistories.push_back(history);
            game.Players.push_back(racer);
        }
        // Has a play time of 1 but no history. In the race without opponents this is the only
        // other player and the rank is still 1, so a racer without history does not count as
        // ahead.
        Qorvel::MultiplayUser idle;
        idle.Nickname = "idle";
        idle.PlayTime = 1;
        game.Players.push_back(idle);
        race->CurrentMultiGameInfo = std::make_shared<Qorvel::MultiplayGameInfo>(game);
        race->MultiplaySeasonId = 1; // its mark is among the assets
        // Standing before the result: grade 3 with 40 points. Replies that repeat 3 and 40 count
        // as unchanged, and replies with 4 and 0 or 4 and 1 count as changed.
        race->MultiplayRiftGrade = 3;
        race->MultiplayRiftPoint = 40;
        HeldRun()->GameType = Define::GameType::Multi;
    }

    std::unique_ptr<testsupport::TableFixture> tables;
};

// ---- chapter clear -------------------------------------------------------------------------------------------

TEST_F(RunResultTest, ClearShowsTheNonZeroLinesEvery24FramesTheTotalTheRewardsThenTheButtons) {
    // The scores add up to 550 and fill three lines; the three reward stacks are expected as two
    // slots, because the gold is merged into 150.
    DungeonClearPopup* popup = ClearThroughQueue(ClearPayload(
        Scores({0, 300, 200, 0, 50}), {Stack("골드", "0", 100), Stack("골드", "0", 50), Stack("장비", "EQ_W_0", 1)}));
    ASSERT_NE(popup, nullptr);
    // The button group stays hidden until the whole presentation has run, so the tests use its
    // appearance as the sign that the presentation is over.
    EXPECT_FALSE(popup->_btnGroup->ActiveSelf());
    EXPECT_EQ(popup->_chapterImage->GetSprite().Name, "chapter_01_Start");
    EXPECT_EQ(popup->_title->GetSprite().Name, "chapter_01");
    EXPECT_EQ(popup->_textChapterGrade->GetText(), StringHelper::GetString("싱글모드_난이도명칭_GRADE_0"));
    EXPECT_FALSE(popup->_rankObj->ActiveSelf()) << "no race";

    std::vector<int> shownAt;
    int frame = 0;
    // Looks first, then steps, and records at most one line per frame. Two lines appearing
    // together would be recorded one frame apart and fail the check for 24. The limit of 240
    // frames keeps a stuck presentation from hanging the test.
    for (; frame < 240 && shownAt.size() < 3; ++frame) {
        if (Children(popup->_scoreTextView) > static_cast<int>(shownAt.size())) {
            shownAt.push_back(frame);
        }
        testsupport::RunFrames(1, Frame60);
    }
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_EQ(shownAt[1] - shownAt[0], 24);
    EXPECT_EQ(shownAt[2] - shownAt[1], 24);
    EXPECT_EQ(ChildText(popup->_scoreTextView, 0, "Text_Entry"), StringHelper::GetString("인게임_점수_클리어층"));
    EXPECT_EQ(ChildText(popup->_scoreTextView, 0, "Text_Score"), "300");
    // The third line shown belongs to entry 4 of the scores. Its label must follow the entry and
    // not the place on screen, since entry 3 is zero and has no line.
    EXPECT_EQ(ChildText(popup->_scoreTextView, 2, "Text_Entry"), StringHelper::GetString("인게임_점수_최고데미지"));
    // All lines are out, but the score part is still running: the total comes after them.
    EXPECT_TRUE(popup->IsProgressingScore());

    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    EXPECT_EQ(popup->TotalScore(), 550);
    EXPECT_EQ(popup->_totalScoreText->Owner()->GetComponent<engine::Text>()->GetText(), "550");
    EXPECT_TRUE(popup->_goHighScore->ActiveSelf());
    EXPECT_TRUE(popup->_adRewardBubble->ActiveSelf()) << "the single chapter has a bonus row";
    ASSERT_EQ(Children(popup->_rewardView), 2) << "100 and 50 gold merged, the piece on its own";
    ItemSlot* gold = popup->_rewardView->Child(0)->GetComponent<ItemSlot>();
    EXPECT_EQ(gold->_count->GetText(), "150");
    EXPECT_FLOAT_EQ(popup->_rewardView->Child(0)->GetComponent<engine::Transform>()->LocalScale().x, 0.7f);
    EXPECT_EQ(popup->_rewardView->Child(1)->GetComponent<ItemSlot>()->Type(), Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT);

    // The model of the current skin sits on layer "2", order 5.
    ASSERT_NE(popup->CharacterModel(), nullptr);
    auto* sorting = popup->CharacterModel()->GetComponent<engine::SortingGroup>();
    ASSERT_NE(sorting, nullptr);
    EXPECT_EQ(sorting->sortingLayerName, "2");
    EXPECT_EQ(sorting->sortingOrder, 5);
    // The advert preview: the row's gold, then the battle-pass experience.
    ASSERT_EQ(popup->AdPreview().size(), 2u);
    EXPECT_EQ(popup->AdPreview()[1].itemType, Define::ITEM_TYPE::ITEM_TYPE_BATTLE_PASS_EXP);
    // The preview has two entries, so the third preview slot is switched off.
    EXPECT_FALSE(popup->_reward[2]->Owner()->ActiveSelf());
    EXPECT_FALSE(popup->OnPreBack());
}

TEST_F(RunResultTest, ARaceRanksTiesAheadAddsATenthOfTheTotalAndSkipsTheGradePopupWhenNothingChanged) {
    // The player has run for 600 s, against 550 and 600. Rank 2 means that just one of the two
    // counts as ahead, so the tie and the player without history both leave the rank alone or the
    // other one does.
    StartRace(600, {550, 600});
    ordered_json payload = ClearPayload(Scores({0, 1000, 234}), {Stack("골드", "0", 10)});
    // The same grade and points as StartRace set, so the reply changes nothing and no grade popup
    // may follow.
    payload["MultiplayGrade"] = 3;
    payload["MultiplayPoint"] = 40;
    DungeonClearPopup* popup = ClearThroughQueue(payload);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_rankObj->ActiveSelf());
    EXPECT_EQ(popup->_rank->GetText(), "Rank: 2");
    // The race's entry is added behind the server's gold, so it is at index 1. Its value comes
    // from the total of the scores, 1000 + 234, and not from the reply's rewards.
    ASSERT_EQ(popup->Reward.RewardList.size(), 2u);
    EXPECT_EQ(popup->Reward.RewardList[1].itemType, Define::ITEM_TYPE::ITEM_TYPE_SEASON_EXP);
    EXPECT_EQ(popup->Reward.RewardList[1].itemValue, 123) << "trunc(1234 x 0.1f)";
    EXPECT_FALSE(MultiPlayManager::Instance()->isChangePoint());

    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    // With the advert marked as already shown, leaving skips the advert offer and opens the reward
    // popup at once.
    HeldRun()->ShowAd = true;
    popup->OnClickExitDungeon();
    CommonRewardPopup* reward = Ui().FindPopup<CommonRewardPopup>();
    ASSERT_NE(reward, nullptr);
    reward->OnClickClose();
    EXPECT_EQ(Ui().FindPopup<MultiModeRoomEscapeStepUpResultPopup>(), nullptr);
    EXPECT_TRUE(Pump([&] { return RequestCount("outgame/move-lobby") == 1; }));
}

TEST_F(RunResultTest, AChangedRaceGradeGoesThroughTheGradePopupBeforeTheLobby) {
    StartRace(100, {});
    // Null rewards: the reply has no bundle, and the reward list holds just the season experience,
    // trunc(10 x 0.1f) = 1.
    ordered_json payload = ClearPayload(Scores({0, 10}), ordered_json());
    payload["MultiplayGrade"] = 4;
    payload["MultiplayPoint"] = 0;
    DungeonClearPopup* popup = ClearThroughQueue(payload);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_rank->GetText(), "Rank: 1");
    EXPECT_TRUE(MultiPlayManager::Instance()->isChangePoint());
    EXPECT_EQ(MultiPlayManager::Instance()->MultiplayRiftGrade, 4);
    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    HeldRun()->ShowAd = true;
    popup->OnClickExitDungeon(); // only the race's season experience: the reward popup first
    ASSERT_NE(Ui().FindPopup<CommonRewardPopup>(), nullptr);
    Ui().FindPopup<CommonRewardPopup>()->OnClickClose();
    auto* grade = Ui().FindPopup<MultiModeRoomEscapeStepUpResultPopup>();
    ASSERT_NE(grade, nullptr);
    EXPECT_FALSE(MultiPlayManager::Instance()->isChangePoint()) << "the grade popup clears it";
    // Half a second of frames with no lobby load shows that the exit is held back by the popup and
    // is not merely slow.
    PumpFrames(30);
    EXPECT_EQ(loads["Lobby"], 0) << "the lobby waits for the grade popup";
    ASSERT_GE(StepUntil([&] { return grade->_goOkBtn->ActiveSelf(); }), 0) << "OK shows once the stars have moved";
    Press(grade, "Frame/OkButton");
    EXPECT_TRUE(Pump([&] { return RequestCount("outgame/move-lobby") == 1; }));
    EXPECT_EQ(loads["Lobby"], 1);
}

// Grade and Point are what the reply reports, to be compared with the 3 and 40 from StartRace.
// StepUp tells whether the grade popup must open, and Name becomes part of the test's name.
struct RaceGameOverCase {
    std::string Name;
    int Grade;
    int Point;
    bool StepUp;
};

class RaceGameOverTest : public RunResultTest, public ::testing::WithParamInterface<RaceGameOverCase> {};

// The race stood at grade 3 with 40 points before the game over.
TEST_P(RaceGameOverTest, ContinuePlaysTheStepUpWhenTheGradeChangedElseGoesToTheLobbyAtOnce) {
    const RaceGameOverCase& c = GetParam();
    StartRace(100, {});
    ordered_json payload = GameOverPayload(Scores({0, 40}), ordered_json());
    payload["MultiplayGrade"] = c.Grade;
    payload["MultiplayPoint"] = c.Point;
    GameOverPopup* popup = GameOverThroughQueue(payload);
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(StepUntil([&] { return popup->_goBtn->ActiveSelf(); }), 0);
    Press(popup, "Frame/BackButton");
    // The race's season experience comes first.
    CommonRewardPopup* reward = Ui().FindPopup<CommonRewardPopup>();
    ASSERT_NE(reward, nullptr);
    reward->OnClickClose();
    auto* grade = Ui().FindPopup<MultiModeRoomEscapeStepUpResultPopup>();
    // Fatal in both directions: a missing popup and an unwanted one both end the test here, so the
    // branch below can go by the pointer alone.
    ASSERT_EQ(grade != nullptr, c.StepUp);
    if (grade) {
        PumpFrames(30);
        EXPECT_EQ(RequestCount("outgame/move-lobby"), 0) << "the lobby waits for OK";
        ASSERT_GE(StepUntil([&] { return grade->_goOkBtn->ActiveSelf(); }), 0);
        Press(grade, "Frame/OkButton");
    }
    EXPECT_TRUE(Pump([&] { return RequestCount("outgame/move-lobby") == 1; }));
    // Runs on after the first request, so that a second lobby load or request would still be seen
    // by the exact counts below.
    PumpFrames(30);
    EXPECT_EQ(loads["Lobby"], 1);
    EXPECT_EQ(RequestCount("outgame/move-lobby"), 1);
}

INSTANTIATE_TEST_SUITE_P(Grades, RaceGameOverTest,
                         ::testing::Values(RaceGameOverCase{"GradeUp", 4, 1, true},
                                           RaceGameOverCase{"Unchanged", 3, 40, false}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RunResultTest, LeavingOffersTheAdvertThenTheRewardPopupWhoseCloseExitsOnce) {
    DungeonClearPopup* popup = ClearThroughQueue(ClearPayload(Scores({0, 5}), {Stack("골드", "0", 100)}));
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    Press(popup, "Frame/Buttons/ExitButton");
    AdMessageBoxConfirm* offer = Ui().FindPopup<AdMessageBoxConfirm>();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(popup->_characterModelRoot->ActiveSelf()) << "the model hides under the offer";
    // Closing the offer is not a refusal of the advert: the player stays on the result, the model
    // comes back and no reward popup opens. Click_OK further down is the way to leave without an
    // advert.
    offer->Click_Close();
    EXPECT_TRUE(popup->_characterModelRoot->ActiveSelf());
    EXPECT_EQ(Ui().FindPopup<CommonRewardPopup>(), nullptr);

    Press(popup, "Frame/Buttons/ExitButton");
    ASSERT_NE(Ui().FindPopup<AdMessageBoxConfirm>(), nullptr) << "offered again";
    Ui().FindPopup<AdMessageBoxConfirm>()->Click_OK();
    CommonRewardPopup* reward = Ui().FindPopup<CommonRewardPopup>();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->ItemSlots().size(), 1u) << "no bonus without an advert";
    // Closed twice with no frame in between. The second close reaches the exit again and must not
    // start another one, which the counts of 1 at the end confirm.
    reward->OnClickClose();
    reward->OnClickClose();
    EXPECT_TRUE(popup->IsMoving());
    // Checked before any frame is run: the run is dropped and the reply's user state and item list
    // are in place as soon as the reward popup closes, ahead of the lobby's request.
    EXPECT_EQ(HeldRun(), nullptr);
    EXPECT_EQ(State().UserInfo->State, UserState::IsLobby);
    ASSERT_EQ(State().UserInfo->UserItemList.size(), 1u);
    EXPECT_EQ(State().UserInfo->UserItemList[0].ItemId, "T_1");
    // Waits for at least one request and not for exactly one, so a double exit would not time out
    // here but show up in the exact count below.
    EXPECT_TRUE(Pump([&] { return RequestCount("outgame/move-lobby") >= 1; }));
    PumpFrames(30);
    EXPECT_EQ(loads["Lobby"], 1);
    EXPECT_EQ(RequestCount("outgame/move-lobby"), 1);
}

TEST_F(RunResultTest, EmptyRewardsGoStraightToTheLobby) {
    // An empty array sends a bundle without entries. With nothing to double or to show, both the
    // advert offer and the reward popup are skipped.
    DungeonClearPopup* popup = ClearThroughQueue(ClearPayload(Scores({0, 5}), ordered_json::array()));
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    Press(popup, "Frame/Buttons/ExitButton");
    EXPECT_EQ(Ui().FindPopup<AdMessageBoxConfirm>(), nullptr);
    EXPECT_EQ(Ui().FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(HeldRun(), nullptr);
    EXPECT_TRUE(Pump([&] { return RequestCount("outgame/move-lobby") == 1; }));
    EXPECT_EQ(loads["Lobby"], 1);
}

// The code is the result code in the reply's envelope. Both cases carry the same reward body, so
// the code alone decides whether the bonus is granted.
struct AdvertCase {
    std::string name;
    std::string code;
    bool granted;
};

class ClearAdvert : public RunResultTest, public testing::WithParamInterface<AdvertCase> {};

TEST_P(ClearAdvert, OnlyAGrantedRewardMarksTheBonusAndOpensTheRewardPopup) {
    const AdvertCase& c = GetParam();
    Answer(
        "ad/reward/AD_CHAPTER_CLEAR",
        Envelope("AdReward",
                 {{"AdId", "AD_CHAPTER_CLEAR"},
                  {"Reward", {{"RewardList", ordered_json::array({Stack("골드", "0", 300), Stack("골드", "0", 20)})}}},
                  {"Remained", 0}},
                 c.code));
    DungeonClearPopup* popup = ClearThroughQueue(ClearPayload(Scores({0, 5}), {Stack("골드", "0", 100)}));
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    popup->OnClickExitDungeon();
    ASSERT_NE(Ui().FindPopup<AdMessageBoxConfirm>(), nullptr);
    Ui().FindPopup<AdMessageBoxConfirm>()->Click_Ad();
    // The server counts a request before its reply has been handled, so the queue must be idle
    // too. The few frames after it give the reward popup time to open.
    ASSERT_TRUE(Pump([&] { return RequestCount("ad/reward/AD_CHAPTER_CLEAR") == 1 && QueueIdle(); }));
    PumpFrames(5);
    CommonRewardPopup* reward = Ui().FindPopup<CommonRewardPopup>();
    EXPECT_EQ(popup->AdReward().has_value(), c.granted);
    // The run is still held in both cases, since nothing has left the result yet. A refused advert
    // leaves ShowAd false, which is why the next exit offers it again.
    EXPECT_EQ(HeldRun()->ShowAd, c.granted);
    EXPECT_EQ(popup->_adBtnImg[0]->GetMaterial() != nullptr, c.granted) << "grey only after a granted reward";
    if (!c.granted) {
        EXPECT_EQ(reward, nullptr);
        EXPECT_FALSE(log.HasInfo("추가 보상 획득 완료"));
        popup->OnClickExitDungeon();
        EXPECT_NE(Ui().FindPopup<AdMessageBoxConfirm>(), nullptr) << "the advert is offered again";
        EXPECT_TRUE(log.HasError("보상 관련 처리 확인")) << "the refused reward is logged";
        return;
    }
    ASSERT_NE(reward, nullptr);
    // The clear's 100 gold comes first without a bonus mark, followed by the advert's 300 and 20
    // with one. Merging the advert's gold would leave two slots.
    ASSERT_EQ(reward->ItemSlots().size(), 3u);
    EXPECT_FALSE(reward->ItemSlots()[0]->_bonus->ActiveSelf());
    EXPECT_TRUE(reward->ItemSlots()[1]->_bonus->ActiveSelf());
    EXPECT_TRUE(reward->ItemSlots()[2]->_bonus->ActiveSelf());
    EXPECT_EQ(reward->ItemSlots()[2]->_count->GetText(), "20") << "bonus stacks are not merged";
    EXPECT_TRUE(log.HasInfo("추가 보상 획득 완료"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearAdvert,
                         testing::Values(AdvertCase{"Granted", "Success", true}, AdvertCase{"Refused", "Fail", false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RunResultTest, TheAdvertButtonGreysAtItsPickCountAndStillWorks) {
    // Replaces the advert table with a single row whose numbers the test controls: a pick count of
    // 2, no battle-pass experience and 5 season experience.
    testsupport::TempTableFolder folder;
    folder.Write("Ad.json",
                 R"([{"Id":"AD_CHAPTER_CLEAR","RewardType":"챕터클리어","Reset":"일일","AdvertisePickCount":2,
        "RewardInfo":"타입:골드,아이디:0,수량:300","IngameCount":0,"BattlePassExp":0,"MultiModeExp":5,"Prob":"-1","AddValue":0}])");
    testsupport::TableFixture own{folder.Path()};
    ASSERT_TRUE(own.Load<TableAd>());
    Qorvel::UserAdInfo watched;
    watched.AdId = "AD_CHAPTER_CLEAR";
    // Equal to the row's AdvertisePickCount, so the button is already grey when the popup opens,
    // before any advert has been watched here.
    watched.Count = 2;
    State().AdList = std::make_shared<std::vector<Qorvel::UserAdInfo>>(std::vector<Qorvel::UserAdInfo>{watched});
    DungeonClearPopup* popup = ClearThroughQueue(ClearPayload(Scores({0, 5}), {Stack("골드", "0", 100)}));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->_adBtnImg[0]->GetMaterial(), nullptr);
    EXPECT_NE(popup->_adBtnImg[1]->GetMaterial(), nullptr);
    ASSERT_EQ(popup->AdPreview().size(), 2u);
    // This row gives 0 battle-pass and 5 season experience, so the second preview entry is season
    // experience; an amount of 0 gets no entry.
    EXPECT_EQ(popup->AdPreview()[1].itemType, Define::ITEM_TYPE::ITEM_TYPE_SEASON_EXP);
    Answer("ad/reward/AD_CHAPTER_CLEAR",
           Envelope("AdReward", {{"AdId", "AD_CHAPTER_CLEAR"},
                                 {"Reward", {{"RewardList", ordered_json::array({Stack("골드", "0", 300)})}}}}));
    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    // The grey material is only a look: pressing the button must still request the advert reward
    // and open the popup.
    Press(popup, "Frame/Buttons/AdButton");
    ASSERT_TRUE(Pump([&] { return Ui().FindPopup<CommonRewardPopup>() != nullptr; }));
    CommonRewardPopup* reward = Ui().FindPopup<CommonRewardPopup>();
    ASSERT_EQ(reward->ItemSlots().size(), 3u) << "reward, the advert's gold, then its season experience";
    EXPECT_EQ(reward->ItemSlots()[2]->_count->GetText(), "5");
    // Loads the advert table from the fixture's own folder again, so the single test row does not
    // stay in use.
    tables->Load<TableAd>();
}

TEST_F(RunResultTest, ItemInformationHidesTheModelWhileOpenAndGemsShowTheirActiveTime) {
    DungeonClearPopup* popup = ClearThroughQueue(ClearPayload(
        Scores({0, 5}), {Stack("마법보석", "GEM_1", 1), Stack("장비", "EQ_W_0", 1), Stack("골드", "0", 9)}));
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    // The slots keep the order of the reply: gem, equipment, gold. The kind of item decides which
    // state the information popup opens in.
    popup->_rewardView->Child(0)->GetComponent<ItemSlot>()->OnClickItem();
    ItemInfoPopup* info = Ui().FindPopup<ItemInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->State(), ItemInfoState::Gem);
    ASSERT_TRUE(info->TargetItem.has_value());
    EXPECT_FALSE(popup->_characterModelRoot->ActiveSelf());
    info->Close();
    // Gives the closing popup some frames before the model is expected back and before the next
    // slot is clicked.
    PumpFrames(20);
    EXPECT_TRUE(popup->_characterModelRoot->ActiveSelf());

    popup->_rewardView->Child(1)->GetComponent<ItemSlot>()->OnClickItem();
    ASSERT_NE(Ui().FindPopup<ItemInfoPopup>(), nullptr);
    EXPECT_EQ(Ui().FindPopup<ItemInfoPopup>()->State(), ItemInfoState::Equipment);
    EXPECT_EQ(Ui().FindPopup<ItemInfoPopup>()->TargetEquipment->EquipmentId.value_or(""), "EQ_W_0");
    Ui().FindPopup<ItemInfoPopup>()->Close();
    PumpFrames(20);
}

TEST_F(RunResultTest, ALateClearWithoutARunShowsNoArtNoRankAndStillReachesTheLobby) {
    StartRace(30, {10});
    // Drops the run but leaves the race in the manager. The rank and the chapter art need the run
    // and disappear, while the season experience is still added: trunc(5 x 0.1f) = 0, and even an
    // entry of 0 is put in the list.
    State().InGameInfo.reset();
    // Hands the reply straight to its handler without a request, so the popup can be looked up on
    // the next line with no frames pumped.
    Deliver("ClearChapter", ClearPayload(Scores({0, 5}), ordered_json()));
    DungeonClearPopup* popup = Ui().FindPopup<DungeonClearPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_chapterImage->HasSprite());
    EXPECT_FALSE(popup->_rankObj->ActiveSelf());
    EXPECT_FALSE(popup->_addBtn[0]->ActiveSelf()) << "no chapter row, no bonus row";
    ASSERT_EQ(popup->Reward.RewardList.size(), 1u) << "an absent bundle is an empty one, with the race's entry";
    ASSERT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    popup->OnClickExitDungeon();
    ASSERT_NE(Ui().FindPopup<CommonRewardPopup>(), nullptr);
    Ui().FindPopup<CommonRewardPopup>()->OnClickClose();
    EXPECT_TRUE(Pump([&] { return loads["Lobby"] == 1; }));
}

TEST_F(RunResultTest, AMissingClipDoesNotStopThePresentation) {
    // Opened by hand and not through a reply, because the clips must be gone before Setup starts
    // the presentation.
    DungeonClearPopup* popup = Ui().PushPopup<DungeonClearPopup>();
    ASSERT_NE(popup, nullptr);
    popup->_animation->RemoveClip(DungeonClearPopup::InClip);
    popup->_rewardAni->RemoveClip(DungeonClearPopup::RewardClip);
    Qorvel::LocalResponse::ClearChapter reply;
    reply.ScoreInfo = Scores({0, 7});
    popup->Setup(reply);
    // The steps must not wait for the end of a clip that cannot play, or the buttons would never
    // show and this would return -1.
    EXPECT_GE(StepUntil([&] { return popup->_btnGroup->ActiveSelf(); }), 0);
    EXPECT_EQ(popup->TotalScore(), 7);
    EXPECT_GE(log.CountErrors(DungeonClearPopup::InClip), 1);
    // The result is not checked: the test makes no claim about how often the reward clip is
    // reported.
    log.CountErrors(DungeonClearPopup::RewardClip);
}

// ---- game over -----------------------------------------------------------------------------------------------

TEST_F(RunResultTest, GameOverWithAllZerosShowsNoLinesCountsToZeroAndShowsTheRewardsOneEvery30Frames) {
    GameOverPopup* popup = GameOverThroughQueue(
        GameOverPayload(Scores({}), {Stack("골드", "0", 10), Stack("장비", "EQ_W_0", 1), Stack("골드", "0", 5)}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_characterImg->GetSprite().Name, "C_Character1_Default_Dead");
    EXPECT_EQ(popup->_chapterImg->GetSprite().Name, "chapter_01");
    EXPECT_FALSE(popup->_goHighScore->ActiveSelf());
    EXPECT_FALSE(popup->_rewardScrollObj->ActiveSelf());
    // The first reward only marks a starting point, whatever frame it comes at. The next StepUntil
    // counts from there, which makes its 30 the exact gap between two rewards.
    const int first = StepUntil([&] { return Children(popup->_rewardView) == 1; });
    ASSERT_GE(first, 0);
    EXPECT_EQ(Children(popup->_scoreTextView), 0);
    EXPECT_EQ(popup->TotalScore(), 0);
    // With every score at zero there are no lines, yet the total is still shown, as 0.
    EXPECT_TRUE(popup->_totalScoreText->Owner()->ActiveSelf());
    EXPECT_EQ(StepUntil([&] { return Children(popup->_rewardView) == 2; }), 30);
    // Both rewards are out, but the button still has to wait for the reveal to finish.
    EXPECT_FALSE(popup->_goBtn->ActiveSelf());
    ASSERT_GE(StepUntil([&] { return popup->_goBtn->ActiveSelf(); }), 0);
    EXPECT_EQ(Children(popup->_rewardView), 2) << "merged gold and the piece";
    EXPECT_FALSE(popup->IsProgressingReward());
    EXPECT_FALSE(popup->OnPreBack());
}

TEST_F(RunResultTest, GameOverWithoutRewardsLeavesStraightAndADoubleTapExitsOnce) {
    GameOverPopup* popup = GameOverThroughQueue(GameOverPayload(Scores({0, 40}), ordered_json()));
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(StepUntil([&] { return popup->_goBtn->ActiveSelf(); }), 0);
    EXPECT_FALSE(popup->_rewardScrollObj->ActiveSelf());
    Press(popup, "Frame/BackButton");
    // The second press comes before any frame has run, so only the popup's own state can stop a
    // second exit.
    Press(popup, "Frame/BackButton");
    EXPECT_EQ(Ui().FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(HeldRun(), nullptr);
    EXPECT_TRUE(Pump([&] { return RequestCount("outgame/move-lobby") >= 1; }));
    PumpFrames(30);
    EXPECT_EQ(loads["Lobby"], 1);
    EXPECT_EQ(RequestCount("outgame/move-lobby"), 1);
}

TEST_F(RunResultTest, GameOverRewardPopupCloseExitsOnceThoughReachedTwice) {
    // Unlike the test above, there is a reward here, so the exit runs from the closing of the
    // reward popup and not from the button. Both routes must lead to one lobby load.
    GameOverPopup* popup = GameOverThroughQueue(GameOverPayload(Scores({0, 40}), {Stack("골드", "0", 10)}));
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(StepUntil([&] { return popup->_goBtn->ActiveSelf(); }), 0);
    Press(popup, "Frame/BackButton");
    CommonRewardPopup* reward = Ui().FindPopup<CommonRewardPopup>();
    ASSERT_NE(reward, nullptr);
    reward->OnClickClose();
    reward->OnClickClose();
    EXPECT_TRUE(popup->IsMovingToLobby());
    PumpFrames(60);
    EXPECT_EQ(loads["Lobby"], 1);
    EXPECT_EQ(RequestCount("outgame/move-lobby"), 1);
}

TEST_F(RunResultTest, GameOverInARaceAddsATenthOfTheTotalTruncated) {
    StartRace(10, {});
    GameOverPopup* popup = GameOverThroughQueue(GameOverPayload(Scores({0, 90, 5}), ordered_json()));
    ASSERT_NE(popup, nullptr);
    // The reply has no bundle, so the race's entry is the only one and sits at index 0.
    ASSERT_EQ(popup->Reward.RewardList.size(), 1u);
    EXPECT_EQ(popup->Reward.RewardList[0].itemType, Define::ITEM_TYPE::ITEM_TYPE_SEASON_EXP);
    EXPECT_EQ(popup->Reward.RewardList[0].itemValue, 9) << "trunc(95 x 0.1f)";
}

TEST_F(RunResultTest, GameOverHoldsTheScrollsAtTheirEndsOnlyWhileRevealing) {
    ordered_json rewards = ordered_json::array();
    // Four different types, so none of them merge, followed by eight pieces of equipment that stay
    // separate: 12 slots in all. If the pieces merged there would be just 5, and the wait for 9
    // below would fail.
    for (const char* type : {"골드", "캐시", "스태미너", "유료캐시"}) {
        rewards.push_back(Stack(type, "0", 1));
    }
    for (int i = 0; i < 8; ++i) {
        rewards.push_back(Stack("장비", "EQ_W_0", 1));
    }
    GameOverPopup* popup = GameOverThroughQueue(GameOverPayload(Scores({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), rewards));
    ASSERT_NE(popup, nullptr);
    // Entries 1 to 10 are not zero, so ten lines appear. The list is then pushed to the top, and
    // one frame must bring it back to the bottom.
    ASSERT_GE(StepUntil([&] { return Children(popup->_scoreTextView) == 10; }), 0);
    popup->_scoreScrollRect->SetVerticalNormalizedPosition(1);
    testsupport::RunFrames(1, Frame60);
    EXPECT_FLOAT_EQ(popup->_scoreScrollRect->VerticalNormalizedPosition(), 0.0f) << "held at the bottom";
    // Nine of the 12 rewards are out, so the reveal is still going on and the scroll must be held
    // at its right end.
    ASSERT_GE(StepUntil([&] { return Children(popup->_rewardView) == 9; }), 0);
    popup->_rewardScrollRect->SetHorizontalNormalizedPosition(0);
    testsupport::RunFrames(1, Frame60);
    EXPECT_FLOAT_EQ(popup->_rewardScrollRect->HorizontalNormalizedPosition(), 1.0f) << "held at the right end";
    ASSERT_GE(StepUntil([&] { return popup->_goBtn->ActiveSelf(); }), 0);
    // The same push after the reveal must last: over two frames nothing may pull the list back, so
    // the player can scroll freely.
    popup->_rewardScrollRect->SetHorizontalNormalizedPosition(0);
    testsupport::RunFrames(2, Frame60);
    EXPECT_FLOAT_EQ(popup->_rewardScrollRect->HorizontalNormalizedPosition(), 0.0f) << "free once revealed";
}

// The flag picks which of the two results is opened over the music; the expected silence is the
// same for both.
struct MusicCase {
    std::string name;
    bool clear;
};

class ResultMusic : public RunResultTest, public testing::WithParamInterface<MusicCase> {};

// On top, either result fades the music to silence (the track keeps playing, silent).
TEST_P(ResultMusic, OnTopFadesTheMusicOut) {
    // The test builds its own music player, starting at full volume, so the final 0 can only come
    // from the fade. The audio source is added before BackgroundMusic.
    engine::SceneObject* player = engine::SceneObject::Create("Music");
    auto* source = player->AddComponent<engine::AudioSource>();
    source->SetClip(std::make_shared<engine::AudioClip>("BGM_Ingame_Chapter_1", 60.0));
    source->SetVolume(1.0f);
    player->AddComponent<BackgroundMusic>();
    ASSERT_NE(BackgroundMusic::Instance(), nullptr);
    if (GetParam().clear) {
        ASSERT_NE(ClearThroughQueue(ClearPayload(Scores({0, 5}), ordered_json())), nullptr);
    } else {
        ASSERT_NE(GameOverThroughQueue(GameOverPayload(Scores({0, 5}), ordered_json())), nullptr);
    }
    // Five seconds at 60 frames a second, if PumpFrames steps at that rate, is ample time for the
    // fade.
    PumpFrames(300);
    EXPECT_FLOAT_EQ(BackgroundMusic::Instance()->Source()->Volume(), 0.0f);
    // Destroyed at once and before TearDown, so the music player does not remain for the next
    // case.
    engine::Object::DestroyImmediate(player);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultMusic,
                         testing::Values(MusicCase{"ChapterClear", true}, MusicCase{"GameOver", false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

} // namespace
