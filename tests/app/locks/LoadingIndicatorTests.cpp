/*
 * Checks the static Show, Hide and Current calls of the loading indicator against the UI manager's
 * overlay stack. They work on one indicator at most: Show reuses it, Hide takes it away, and
 * Current tells whether it is still there. The fixture preloads the templates before a test shows
 * the views.
 */
#include "app/locks/LoadingIndicator.h"

#include "../UIFrameTestSupport.h"

#include "app/locks/Loading_Root.h"

#include "engine/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

class LoadingIndicatorTest : public UIFrameTest {
protected:
    void SetUp() override {
        UIFrameTest::SetUp();
        PreloadFile("LoadingIndicator");
        PreloadFile("Loading_Root");
    }
    void TearDown() override {
        // Done while the UI still exists; it does nothing when the test has already hidden the
        // indicator.
        LoadingIndicator::Hide();
        UIFrameTest::TearDown();
    }
};

TEST_F(LoadingIndicatorTest, ShowPushesOneIndicatorAndHideRemovesIt) {
    LoadingIndicator::Show(false);
    LoadingIndicator::Show(false);
    EXPECT_EQ(ui->stackOverlay->FindAll<LoadingIndicator>().size(), 1u);
    LoadingIndicator* shown = LoadingIndicator::Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->loadingIcon->Owner()->ActiveSelf()); // as the template left it

    LoadingIndicator::Hide();
    EXPECT_EQ(ui->FindOverlay<LoadingIndicator>(), nullptr);
    EXPECT_EQ(LoadingIndicator::Current(), nullptr);
    LoadingIndicator::Hide(); // none shown: nothing

    LoadingIndicator::Show(false);
    EXPECT_NE(ui->FindOverlay<LoadingIndicator>(), nullptr);
}

TEST_F(LoadingIndicatorTest, IconShowsOnRequestAndIsHiddenWithTheIndicator) {
    LoadingIndicator::Show(true);
    LoadingIndicator* shown = LoadingIndicator::Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->loadingIcon->Owner()->ActiveSelf());
    LoadingIndicator::Show(false); // leaves the icon as it is
    EXPECT_TRUE(shown->loadingIcon->Owner()->ActiveSelf());
    LoadingIndicator::Hide();
    // The pointer is read after Hide, so this relies on the view's object outliving its removal
    // from the overlay.
    EXPECT_FALSE(shown->loadingIcon->Owner()->ActiveSelf());
}

TEST_F(LoadingIndicatorTest, RefusesTheBackActionWhileTheLoadingPageAllowsIt) {
    LoadingIndicator::Show(true);
    EXPECT_FALSE(ui->Back());
    EXPECT_NE(LoadingIndicator::Current(), nullptr);
    LoadingIndicator::Hide();
    // The counterpart: this page lets the back action close it, so the refusal above came from the
    // indicator.
    ASSERT_NE(ui->Push<Loading_Root>(), nullptr);
    EXPECT_TRUE(ui->Back());
    EXPECT_EQ(ui->Find<Loading_Root>(), nullptr);
}

TEST_F(LoadingIndicatorTest, ClearedIndicatorIsNotTakenForAShownOne) {
    LoadingIndicator::Show(false);
    // This removes the view without Hide, so Current has to notice that it is gone; otherwise the
    // next Show would push nothing.
    ui->ClearOverlay();
    EXPECT_EQ(LoadingIndicator::Current(), nullptr);
    LoadingIndicator::Show(false);
    EXPECT_NE(ui->FindOverlay<LoadingIndicator>(), nullptr);
}

} // namespace
