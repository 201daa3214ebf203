/*
 * Checks the queue of UI events: how an event is queued behind the one it depends on, and which
 * timing takes which event out. The tests add events to the manager, compare the queue's types and
 * order through Types(), then process one timing at a time and look at what is left and whether
 * the chapter page has opened. The manager is shared between tests, so the fixture empties its
 * queue before and after each one.
 */
#include "game/run/UIEventManager.h"

#include "game/run/Chapter_Root.h"

#include "../SceneFlowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = UIEventManager::UIEventType;
using Timing = UIEventManager::UIEventTiming;

class UIEventManagerTest : public gamescenetest::GameSceneFlowTest {
protected:
    void SetUp() override {
        GameSceneFlowTest::SetUp();
        StartInIntro();
        events = UIEventManager::Instance();
        ASSERT_NE(events, nullptr);
        events->UIEventDatas.clear();
    }
    void TearDown() override {
        events->UIEventDatas.clear();
        GameSceneFlowTest::TearDown();
    }
    std::vector<Type> Types() const {
        std::vector<Type> types;
        for (const auto& e : events->UIEventDatas) {
            types.push_back(e.Type);
        }
        return types;
    }
    UIEventManager* events = nullptr;
};

TEST_F(UIEventManagerTest, AStageInfoEventComesAfterItsScenarioStageWithTheSameParam) {
    events->AddUIEvent(Type::ShowStageInfoPopup, std::string("chapter 101"));
    ASSERT_EQ(Types(), (std::vector<Type>{Type::ShowScenarioStage, Type::ShowStageInfoPopup}));
    EXPECT_EQ(std::any_cast<std::string>(events->UIEventDatas[0].param), "chapter 101");
    EXPECT_EQ(std::any_cast<std::string>(events->UIEventDatas[1].param), "chapter 101");
    events->AddDependencies(Type::ShowInfraCenter, 1);
    events->AddDependencies(Type::ShowScenarioStage, 1);
    EXPECT_EQ(events->UIEventDatas.size(), 2u) << "only a stage-info event has a dependency";
    events->AddDependencies(Type::ShowStageInfoPopup, 2);
    // AddDependencies appends only the scenario stage that the event needs, at the end of the
    // queue, and not the stage-info event itself.
    EXPECT_EQ(Types(), (std::vector<Type>{Type::ShowScenarioStage, Type::ShowStageInfoPopup, Type::ShowScenarioStage}));
}

TEST_F(UIEventManagerTest, EachTimingHandlesItsOwnEventsAndLeavesTheRestQueued) {
    events->AddUIEvent(Type::ShowInfraCenter, 0);
    // This one call queues two events, so the queue now holds the infra centre, the scenario stage
    // and the stage info, in that order.
    events->AddUIEvent(Type::ShowStageInfoPopup, 0);
    // The chapter page's timing takes the stage-info event only.
    events->ProcessUIEvent(Timing::ChapterRoot_Setup, nullptr);
    EXPECT_EQ(Types(), (std::vector<Type>{Type::ShowInfraCenter, Type::ShowScenarioStage}));
    EXPECT_EQ(UIManager::Instance()->Find<Chapter_Root>(), nullptr);
    // The lobby's timing opens the chapter page for the scenario stage.
    events->ProcessUIEvent(Timing::LobbyRoot, nullptr);
    EXPECT_EQ(Types(), (std::vector<Type>{Type::ShowInfraCenter}));
    EXPECT_NE(UIManager::Instance()->Find<Chapter_Root>(), nullptr);
    // Processing both timings again shows that an event without a handler stays in the queue and
    // is not dropped.
    events->ProcessUIEvent(Timing::StageInfo_Setup, nullptr);
    events->ProcessUIEvent(Timing::LobbyRoot, nullptr);
    EXPECT_EQ(Types(), (std::vector<Type>{Type::ShowInfraCenter})) << "nothing handles the infra centre";
}

TEST_F(UIEventManagerTest, AnEmptyQueueDoesNothing) {
    events->ProcessUIEvent(Timing::LobbyRoot, nullptr);
    EXPECT_TRUE(events->UIEventDatas.empty());
    EXPECT_EQ(UIManager::Instance()->Find<Chapter_Root>(), nullptr);
}

} // namespace
