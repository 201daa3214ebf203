// The first tutorial: its two embedded chapter start popups of the first chapter, the start step's one dark and
// without its own open clip, and the way to the chapter selection.

#include "game/run/RunStartTestWorld.h"

#include "game/tutorials/Tutorials.h"

#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

namespace {

using runstarttest::RunStartTest;

TEST_F(RunStartTest, TheFirstTutorialSetsUpItsTwoStartPopupsForTheFirstChapter) {
    Tutorial_01* tutorial = ui->PushTutorial<Tutorial_01>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->Setup();
    ASSERT_NE(tutorial->_startPopup, nullptr);
    ASSERT_NE(tutorial->_stepStartPopup, nullptr);
    for (SingleModeRewardInfoPopup* popup : {tutorial->_startPopup, tutorial->_stepStartPopup}) {
        EXPECT_EQ(popup->ChapterId(), SingleModeRewardInfoPopup::FirstChapterId);
        EXPECT_FALSE(popup->_goButtonClose->ActiveSelf()) << "a first-time player can only start";
        EXPECT_FALSE(popup->_goButtonInven->ActiveSelf());
        EXPECT_TRUE(popup->_goChapterInfo->ActiveSelf());
    }
    EXPECT_FALSE(tutorial->_startPopup->_goTutorialBlack->ActiveSelf());
    EXPECT_TRUE(tutorial->_stepStartPopup->_goTutorialBlack->ActiveSelf());
    EXPECT_FALSE(tutorial->_stepStartPopup->_animation->PlayAutomatically);
    EXPECT_TRUE(tutorial->_startPopup->_animation->PlayAutomatically);
    log.Clear(); // the design rows hold no chapter 1: its look-ups warn

    tutorial->OnClickSingeMode();
    Run(30);
    SingleMode_Root* page = ui->Find<SingleMode_Root>();
    ASSERT_NE(page, nullptr);
    // The selection is on top; with the first tutorial still open its set-up shows no card.
    EXPECT_EQ(ui->GetTop_StackNormal(), page);
    EXPECT_TRUE(page->ChapterList().empty());
    EXPECT_EQ(page->ContentChildCount(), 0);
}

} // namespace
