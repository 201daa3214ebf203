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
    std::vector<std::string> ours;
    for (const std::string& problem : testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views")) {
        if (problem.find("Common_Loading") != std::string::npos) {
            ours.push_back(problem);
        }
    }
    EXPECT_THAT(ours, ::testing::IsEmpty());
}

TEST(CommonLoadingTemplate, CoversPhoneScreensAndHoldsBothClips) {
    engine::Engine eng;
    RegisterSceneFlowFrameViews();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    auto loaded = engine::ViewTemplate::Load(QORVEL_SOURCE_DIR "/assets/views/Common_Loading.json", "Common_Loading");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
    auto* curtain = view->GetComponent<CommonLoadingPopup>();
    ASSERT_NE(curtain, nullptr);
    ASSERT_NE(curtain->ClipPlayer(), nullptr);
    EXPECT_NE(curtain->ClipPlayer()->GetClip(std::string(CommonLoadingPopup::FadeInClip)), nullptr);
    EXPECT_NE(curtain->ClipPlayer()->GetClip(std::string(CommonLoadingPopup::FadeOutClip)), nullptr);
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        const engine::Rect screen = view->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_NEAR(screen.width, width, 0.5f) << width;
        EXPECT_NEAR(screen.height, height, 0.5f) << width;
        for (int i = 0; i < view->ChildCount(); ++i) {
            const engine::Rect part = view->Child(i)->GetComponent<engine::RectTransform>()->WorldRect();
            const std::string where = view->Child(i)->Name() + " " + std::to_string(width);
            EXPECT_GE(part.x, screen.x - 0.5f) << where;
            EXPECT_GE(part.y, screen.y - 0.5f) << where;
            EXPECT_LE(part.x + part.width, screen.x + screen.width + 0.5f) << where;
            EXPECT_LE(part.y + part.height, screen.y + screen.height + 0.5f) << where;
        }
    }
    engine::Screen::Reset();
}

} // namespace
