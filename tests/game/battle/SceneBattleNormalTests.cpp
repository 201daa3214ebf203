// The battle scene's entry: the stacks it builds, the race clock, the loading popup and the battle request.

#include "BattleScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiPlayManager.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using battletest::BattleScenario;

// The popup is pushed before the entry so there is something to clear. Its object is looked at
// again afterwards, so the test relies on clearing to deactivate it and not to free it at once.
TEST_F(BattleScenario, TheEntryClearsTheStacksThenAsksForTheBattleWithAGet) {
    engine::SceneObject* stale = UIManager::Instance()->PushPopup<MessageBoxConfirm>()->Owner();
    EnterBattle();
    EXPECT_FALSE(stale->ActiveInHierarchy()) << "the stacks were cleared";
    EXPECT_EQ(UIManager::Instance()->GetPopupCount(), 0);
    // Fatal on purpose: the next line indexes the first request and needs it to exist.
    ASSERT_EQ(server.Count("ingame/get-battle-data"), 1);
    EXPECT_EQ(server.Requests("ingame/get-battle-data")[0].Method, "GET");
    Hud_Battle* bar = UIManager::Instance()->FindHud<Hud_Battle>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->RaceClockRunning()) << "no current race";
}

TEST_F(BattleScenario, ACurrentRaceStartsTheRaceClockWithItsTimesInServerSeconds) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    race->CurrentMultiGameInfo = std::make_shared<Qorvel::MultiplayGameInfo>();
    race->CurrentMultiGameInfo->InGameInfo = Qorvel::InGameInfoSimple{};
    const std::int64_t now = TimeManager::GetCurrntUTCTime();
    // One clock reading gives both ends: the race began 100 seconds ago and has 3500 left, 3600 in
    // all.
    race->CurrentMultiGameInfo->InGameInfo->StartTime = engine::DateTime::FromUnixSeconds(now - 100);
    race->CurrentMultiGameInfo->InGameInfo->EndTime = engine::DateTime::FromUnixSeconds(now + 3500);
    EnterBattle();
    Hud_Battle* bar = UIManager::Instance()->FindHud<Hud_Battle>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->RaceClockRunning());
    // The last tick drew the seconds to the race's end on the server clock, now or a second ago.
    const std::int64_t left = now + 3500 - TimeManager::GetCurrntUTCTime();
    EXPECT_THAT(bar->_textTime->GetText(),
                ::testing::AnyOf(StringHelper::TimeToStrHMS(left), StringHelper::TimeToStrHMS(left + 1)));
    // The manager is shared between tests, and the entry test above expects no race clock, so the
    // current race must not remain set.
    race->CurrentMultiGameInfo.reset();
}

TEST_F(BattleScenario, ALoadingPopupUnderTheScreenStackRootShowsAtMostThirtyPercent) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/LoadingBattle.json",
                                             "LoadingBattle");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    // The popup is instantiated directly under the UI manager's object and not pushed on a stack,
    // which is why OnPush is called by hand. It has to be there before EnterBattle for the entry
    // to raise its percentage from 0.
    engine::SceneObject* object = loaded.Value()->Instantiate(UIManager::Instance()->Owner());
    auto* loading = object->GetComponent<LoadingBattle>();
    loading->OnPush();
    EXPECT_EQ(loading->loadingPercent.Value(), "0%");
    EnterBattle();
    Run(3);
    EXPECT_EQ(loading->loadingPercent.Value(), "30%");
}

} // namespace
