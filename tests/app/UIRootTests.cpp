/*
 * Checks the UI root that hosts the manager: its five stack roots, their drawing order, its life
 * across scene unloads, and how the current manager is found. The fixture tests use the root made
 * during set-up and push views through its manager. The last two tests stand apart from that
 * fixture and check the frame's own template files, first for binding and then for screen
 * coverage.
 */
#include "app/UIRoot.h"

#include "UIFrameTestSupport.h"

#include "app/UIManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace uitest;

using UIRootTest = UIFrameTest;

// The child must exist and carry a Canvas, since neither lookup is checked for null.
int SortOrderOf(engine::SceneObject* root, std::string_view child) {
    return root->Find(child)->GetComponent<engine::Canvas>()->SortingOrder();
}

// Each manager stack must point at the child of the matching name, and sorting orders must
// strictly rise from page to overlay. Equal values would fail, as they would leave the order
// between stacks undecided.
TEST_F(UIRootTest, StackRootsDrawPageHudPopupTutorialOverlay) {
    EXPECT_EQ(root->Name(), "UI Root_Back");
    ASSERT_NE(root->Find("StackNormal"), nullptr);
    EXPECT_EQ(ui->stackNormal->root.Get(), root->Find("StackNormal"));
    EXPECT_EQ(ui->stackHud->root.Get(), root->Find("StackHud"));
    EXPECT_EQ(ui->stackPopup->root.Get(), root->Find("StackPopup"));
    EXPECT_EQ(ui->stackTutorial->root.Get(), root->Find("StackTutorial"));
    EXPECT_EQ(ui->stackOverlay->root.Get(), root->Find("StackOverlay"));
    EXPECT_LT(SortOrderOf(root, "StackNormal"), SortOrderOf(root, "StackHud"));
    EXPECT_LT(SortOrderOf(root, "StackHud"), SortOrderOf(root, "StackPopup"));
    EXPECT_LT(SortOrderOf(root, "StackPopup"), SortOrderOf(root, "StackTutorial"));
    EXPECT_LT(SortOrderOf(root, "StackTutorial"), SortOrderOf(root, "StackOverlay"));
}

// The views fill the screen, so a ray through the centre of 1280 x 720, at (640, 360), passes
// through one from each stack. Hits are expected front to back.
TEST_F(UIRootTest, OverlayViewCoversViewsOfEveryOtherStack) {
    engine::Screen::SetSize(1280, 720);
    ui->Push<TestPage>();
    ui->PushHud<TestHud>();
    ui->PushPopup<TestPopup>();
    ui->PushTutorial<TestPopup>("PopupB");
    TestPopup* overlay = ui->PushOverlay<TestPopup>("PopupC");
    auto hits = engine::GraphicRaycaster::RaycastAll({640, 360});
    ASSERT_EQ(hits.size(), 5u);
    const std::vector<std::string> expected = {"PopupC", "PopupB", "TestPopup", "TestHud", "TestPage"};
    for (size_t i = 0; i < hits.size(); ++i) {
        // The object hit is the BG image, so the view's name is read from its parent.
        EXPECT_EQ(hits[i].GameObject->Parent()->Name(), expected[i]) << i;
    }
    (void)overlay;
}

// The page is pushed while Level is the active scene, yet it must belong to the kept root and not
// to that scene. Otherwise unloading Level would take the page with it.
TEST_F(UIRootTest, RootSurvivesASceneUnloadWithItsViews) {
    EXPECT_TRUE(root->KeptAcrossLoads());
    engine::Scene* scene = eng.CreateScene("Level");
    eng.SetActiveScene(scene);
    TestPage* page = ui->Push<TestPage>();
    eng.UnloadScene(scene);
    EXPECT_EQ(UIManager::Instance(), ui);
    EXPECT_EQ(ui->Find<TestPage>(), page);
}

// Creating a second root replaces the current manager. Destroying it leaves Instance null,
// although the first root still exists, so there is no fallback to the earlier manager until
// FindOrCreate is called.
TEST_F(UIRootTest, ManagerFindsItsCameraAndTheLatestManagerWins) {
    ASSERT_NE(ui->UICamera(), nullptr);
    EXPECT_EQ(ui->UICamera()->Owner()->Parent(), root);
    engine::SceneObject* second = UIRoot::Create();
    EXPECT_EQ(UIManager::Instance()->Owner(), second);
    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_EQ(UIRoot::FindOrCreate()->Name(), "UI Root_Back");
}

// The stack is hidden before the page's close clip has finished. Closing must not depend on the
// stack root being active, so after 32 frames, twice the clip length, no removed view may be left
// waiting.
TEST_F(UIRootTest, HiddenPageStackStillFinishesItsCloses) {
    TestPage* page = ui->Push<TestPage>("CloseClipPage");
    page->Close();
    ui->SetStackVisible(false);
    EXPECT_FALSE(root->Find("StackNormal")->ActiveSelf());
    Run(2 * kClipFrames);
    EXPECT_EQ(ui->stackNormal->GetRemovedViewCount(), 0);
    EXPECT_FALSE(GeneralLockOpen());
    ui->SetStackVisible(true);
    EXPECT_TRUE(root->Find("StackNormal")->ActiveSelf());
}

// Only the blocker's active state is changed here; deactivating its object is enough to enable the
// manager again without destroying it.
TEST_F(UIRootTest, BlockerSwitchesTheManagerOffWhileActive) {
    engine::SceneObject* blocker = engine::SceneObject::Create("Blocker");
    blocker->AddComponent<UIManagerBlocker>();
    EXPECT_FALSE(ui->Enabled());
    blocker->SetActive(false);
    EXPECT_TRUE(ui->Enabled());
}

// ---- the frame's own templates -----------------------------------------------------------------------------

const std::vector<std::string> kFrameTemplates = {"Common_Lock_Popup", "WaitingLockPacket", "LoadingIndicator",
                                                  "Loading_Root"};

TEST(UIFrameTemplates, ReadAndBindTheirViewClasses) {
    RegisterUIFrameViews();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kFrameTemplates),
                ::testing::IsEmpty());
}

// Every frame view covers the whole screen, at phone resolutions.
TEST(UIFrameTemplates, CoverTheScreenAtPhoneResolutions) {
    // This test does not use the fixture, so it needs its own engine, registration and root.
    engine::Engine eng;
    RegisterUIFrameViews();
    engine::SceneObject* uiRoot = UIRoot::Create();
    engine::SceneObject* overlay = uiRoot->Find("StackOverlay");
    for (const std::string& key : kFrameTemplates) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
        // The size changes after the view exists, so the rectangle must follow each new size and
        // not just the one in force at creation. Half a pixel of rounding is allowed.
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
            engine::Screen::SetSize(width, height);
            engine::Rect rect = view->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_NEAR(rect.x, 0.0f, 0.5f) << key << " " << width;
            EXPECT_NEAR(rect.y, 0.0f, 0.5f) << key << " " << width;
            EXPECT_NEAR(rect.width, width, 0.5f) << key << " " << width;
            EXPECT_NEAR(rect.height, height, 0.5f) << key << " " << width;
        }
    }
    // The screen size is static state, so it is reset to keep the last tested resolution from
    // reaching later tests.
    engine::Screen::Reset();
}

} // namespace
