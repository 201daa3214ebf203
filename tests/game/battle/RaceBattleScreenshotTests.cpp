// A race battle entered through the battle scene and drawn headless: the rank strip with its four racers in rank
// order and the race clock on the top bar. The frame is written to <build>/race-battle.png (docs/screenshots/ holds
// a copy).

#include "BattleScenario.h"

#include "game/battle/MultiPlayRankList.h"
#include "game/multi/MultiPlayManager.h"
#include "ui/TimeManager.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/Text.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using battletest::BattleScenario;
using H = Define::HistoryStateType;

// PlayTime starts at 10000, far beyond the 200 seconds the race has run. A rival who has already
// dropped out needs it lowered afterwards, as the test does for the third one. The history entries
// read as time, stage and outcome, and they are moved into the user.
Qorvel::MultiplayUser Rival(const std::string& name, const char* skin, std::vector<Qorvel::PlayHistory> history) {
    Qorvel::MultiplayUser user;
    user.Nickname = name;
    user.CharacterSkinId = skin;
    user.PlayTime = 10000;
    user.PlayHistories = std::move(history);
    return user;
}

class RaceBattleScreenshot : public BattleScenario {
protected:
    // The race data hangs on the object behind Instance(), not on the fixture, so it would outlive
    // the test. It is emptied before the base fixture takes its own world down.
    void TearDown() override {
        MultiPlayManager* race = MultiPlayManager::Instance();
        race->ResetMultiMode();
        race->MultiplayGameInfo.clear();
        BattleScenario::TearDown();
    }
};

TEST_F(RaceBattleScreenshot, TheRankStripShowsFourRacersInRankOrder) {
    auto backend = sdltest::MakeBackend(eng, 1280, 720);
    ASSERT_NE(backend, nullptr);
    ClientGlobalData* state = ClientGlobalData::Instance();
    state->UserInfo->NickName = "Player";
    // Works on a local value and stores it back once the stages are filled in. With no chapter set
    // yet, value_or starts from a default one instead of failing.
    Qorvel::ChapterInfo chapter = state->InGameInfo->ChapterInfo.value_or(Qorvel::ChapterInfo{});
    chapter.Id = 201;
    chapter.StageList.clear();
    // Stages 1 to 10 cover the stages named in the rivals' histories, which run from 2 to 10.
    for (int id = 1; id <= 10; ++id) {
        Qorvel::UserStage stage;
        stage.Id = id;
        chapter.StageList.push_back(stage);
    }
    // Stage 5 puts the player between Rival_B on 6 and Rival_C on 3, hence the third row expected
    // below.
    chapter.CurrentStageID = 5;
    state->InGameInfo->ChapterInfo = chapter;
    state->InGameInfo->MultiplaySlotIndex = 1;
    const std::int64_t now = TimeManager::GetCurrntUTCTime();
    auto game = std::make_shared<Qorvel::MultiplayGameInfo>();
    game->SlotIndex = 1;
    game->GameId = 31;
    game->InGameInfo.emplace();
    game->InGameInfo->GameId = 31;
    // Both ends derive from one reading of the clock, so the race is exactly 600 seconds long with
    // 200 of them gone.
    game->InGameInfo->StartTime = TimeManager::ToDateValue(now - 200);
    game->InGameInfo->EndTime = TimeManager::ToDateValue(now + 400);
    game->InGameInfo->ChapterInfo = chapter;
    // At 200 s: Rival_A on 8, Rival_B on 6, Rival_C retired on 3; the player on 5.
    game->Players = {Rival("Rival_A", "스킨_1_02", {{1000, 8, H::StageClear}, {1500, 10, H::ChapterClear}}),
                     Rival("Rival_B", "스킨_2_01", {{1000, 6, H::StageClear}, {1200, 7, H::GameOver}}),
                     Rival("Rival_C", "스킨_2_02", {{50, 2, H::StageClear}, {120, 3, H::GameOver}})};
    // Matches the time of this rival's GameOver entry, 120, which is earlier than the 200 seconds
    // elapsed.
    game->Players[2].PlayTime = 120;
    MultiPlayManager* race = MultiPlayManager::Instance();
    // The list and the current race hold the same shared object, so the two cannot disagree about
    // players or times.
    race->MultiplayGameInfo = {game};
    race->CurrentMultiGameInfo = game;
    battletest::json data = ScenarioBattleData();
    data["ChapterId"] = 201;
    // Has to be registered before EnterBattle, because entering the scene sends this request.
    server.Answer("ingame/get-battle-data", testsupport::FakeGameServer::Json(data.dump()));

    EnterBattle();
    // An empty queue alone would also be true before the event loop starts, so both conditions are
    // awaited before anything is read.
    ASSERT_TRUE(Pump([&] { return battle->EventLoopRunning() && battle->QueuedEvents().empty(); }));
    backend->Run(30);
    MultiPlayRankList* strip = page->_rankList;
    ASSERT_TRUE(strip->Owner()->ActiveInHierarchy()) << "shown in a race chapter";
    const char* order[] = {"Rival_A", "Rival_B", "Player", "Rival_C"};
    // By stage the order is 8, 6, 5, and the retired racer on 3 comes last. The rows after these
    // four have no racer, and the fifth must be hidden.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(strip->_items[static_cast<std::size_t>(i)]->NickName(), order[i]);
        EXPECT_TRUE(strip->_items[static_cast<std::size_t>(i)]->Owner()->ActiveSelf());
    }
    EXPECT_FALSE(strip->_items[0]->_other->_isRetire->ActiveSelf()) << "still short of its recorded end";
    EXPECT_TRUE(strip->_items[3]->_other->_isRetire->ActiveSelf());
    EXPECT_FALSE(strip->_items[4]->Owner()->ActiveSelf());
    EXPECT_TRUE(hud->RaceClockRunning());
    // The clock's first ranking (the timetable's first entry, then the same entry due at once) reaches the strip's
    // six rows with four racers.
    EXPECT_EQ(log.CountErrors("로직 체크 아이템 갯수 - 6 , 플레이어 리스트 - 4"), 2);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / "race-battle.png");
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
}

} // namespace
