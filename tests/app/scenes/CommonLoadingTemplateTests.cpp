/*
 * Checks the curtain's view file from assets/views: that it binds to its view class, fits phone
 * screens and holds the two fade clips. Both tests register the view classes before they read the
 * file, as the binding depends on them.
 */
#include "app/scenes/CommonLoadingPopup.h"

#include "app/UIRoot.h"
#include "app/scenes/SceneFlowViews.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CommonLoadingTemplate, ReadsAndBindsItsViewClass) {
    RegisterSceneFlowFrameViews();
    // The check returns its findings as a list, so an empty one means that the file reads and
    // binds.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"Common_Loading"}),
                ::testing::IsEmpty());
}

TEST(CommonLoadingTemplate, CoversPhoneScreensAndHoldsBothClips) {
    engine::Engine eng;
    RegisterSceneFlowFrameViews();
    // The view is placed under the UI root's overlay node, so its layout is worked out against
    // that parent.
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    auto loaded = engine::ViewTemplate::Load(QORVEL_SOURCE_DIR "/assets/views/Common_Loading.json", "Common_Loading");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
    auto* curtain = view->GetComponent<CommonLoadingPopup>();
    ASSERT_NE(curtain, nullptr);
    ASSERT_NE(curtain->ClipPlayer(), nullptr);
    EXPECT_NE(curtain->ClipPlayer()->GetClip(std::string(CommonLoadingPopup::FadeInClip)), nullptr);
    EXPECT_NE(curtain->ClipPlayer()->GetClip(std::string(CommonLoadingPopup::FadeOutClip)), nullptr);
    testsupport::ExpectFitsPhoneScreens(view, "Common_Loading");
}

} // namespace
