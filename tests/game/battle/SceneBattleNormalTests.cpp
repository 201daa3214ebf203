// The battle scene's entry: the stacks it builds, the race clock, the loading popup and the battle request.

#include "BattleScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/multi/MultiPlayManager.h"

#include "engine/assets/ViewTemplate.h"

#include <gtest/gtest.h>

namespace {

using battletest::BattleScenario;

TEST_F(BattleScenario, TheEntryClearsTheStacksThenAsksForTheBattleWithAGet) {
    engine::SceneObject* stale = UIManager::Instance()->PushPopup<MessageBoxConfirm>()->Owner();
    EnterBattle();
    EXPECT_FALSE(stale->ActiveInHierarchy()) << "the stacks were cleared";
    EXPECT_EQ(UIManager::Instance()->GetPopupCount(), 0);
    ASSERT_EQ(server.Count("ingame/get-battle-data"), 1);
    EXPECT_EQ(server.Requests("ingame/get-battle-data")[0].Method, "GET");
    EXPECT_FALSE(log.HasInfo("race clock")) << "no current race";
}

TEST_F(BattleScenario, ACurrentRaceStartsTheRaceClockWithItsTimesInServerSeconds) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    race->CurrentMultiGameInfo = std::make_shared<Qorvel::MultiplayGameInfo>();
    race->CurrentMultiGameInfo->InGameInfo = Qorvel::InGameInfoSimple{};
    race->CurrentMultiGameInfo->InGameInfo->StartTime = engine::DateTime::FromUnixSeconds(1000);
    race->CurrentMultiGameInfo->InGameInfo->EndTime = engine::DateTime::FromUnixSeconds(4600);
    EnterBattle();
    EXPECT_TRUE(log.HasInfo("race clock 1000 - 4600"));
    race->CurrentMultiGameInfo.reset();
}

TEST_F(BattleScenario, ALoadingPopupUnderTheScreenStackRootShowsAtMostThirtyPercent) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/LoadingBattle.json",
                                             "LoadingBattle");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    engine::SceneObject* object = loaded.Value()->Instantiate(UIManager::Instance()->Owner());
    auto* loading = object->GetComponent<LoadingBattle>();
    loading->OnPush();
    EXPECT_EQ(loading->loadingPercent.Value(), "0%");
    EnterBattle();
    Run(3);
    EXPECT_EQ(loading->loadingPercent.Value(), "30%");
}

} // namespace
