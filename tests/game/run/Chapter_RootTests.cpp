/*
 * Pushes a Chapter_Root page through UIManager and calls its Setup by hand, once behind a faded-in
 * loading curtain and once without one. The log and Curtain() then tell whether a fade-out ran.
 */
#include "game/run/Chapter_Root.h"

#include "../SceneFlowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using scenetest::kClipFrames;

class Chapter_RootTest : public gamescenetest::GameSceneFlowTest {
protected:
    void SetUp() override {
        GameSceneFlowTest::SetUp();
        StartInIntro();
    }
};

TEST_F(Chapter_RootTest, SetupFadesTheOpenCurtainOutAndClosesIt) {
    engine::Task<void> fade = UISceneLoader::Instance()->FadeInAsync();
    ASSERT_TRUE(RunUntilDone(fade));
    ASSERT_NE(Curtain(), nullptr);
    Chapter_Root* page = UIManager::Instance()->Push<Chapter_Root>();
    ASSERT_NE(page, nullptr);
    page->Setup();
    EXPECT_TRUE(log.HasInfo("#11 loading fade out"));
    // The curtain must last as long as its clip: still there after kClipFrames - 1 frames, gone
    // two frames later.
    Run(kClipFrames - 1);
    EXPECT_NE(Curtain(), nullptr);
    Run(2);
    EXPECT_EQ(Curtain(), nullptr);
    EXPECT_EQ(UIManager::Instance()->Find<Chapter_Root>(), page);
}

TEST_F(Chapter_RootTest, SetupWithoutACurtainChangesNothing) {
    Chapter_Root* page = UIManager::Instance()->Push<Chapter_Root>();
    ASSERT_NE(page, nullptr);
    page->Setup();
    Run(2);
    EXPECT_FALSE(log.HasInfo("#11 loading fade out"));
    EXPECT_EQ(Curtain(), nullptr);
}

} // namespace
