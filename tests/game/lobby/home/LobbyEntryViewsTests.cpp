// The lobby home page's and the level-up popup's templates bind, and the popup shows one step to the new level at
// three phone sizes (the home page's own tests cover its nickname and level).

#include "game/lobby/home/LobbyEntryViews.h"
#include "game/lobby/options/LobbyPlayerLevelUpPopup.h"
#include "game/lobby/home/Lobby_Root.h"

#include "app/UIFrameTestSupport.h"
#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/records/UserInfo.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Preloads both templates before each test, so a popup can be pushed by its class alone. The
// shared client state is kept in a member because TearDown has to put it back by hand.
class LobbyEntryViewsTest : public uitest::UIFrameTest {
protected:
    void SetUp() override {
        UIFrameTest::SetUp();
        RegisterLobbyEntryViews();
        PreloadFile("Lobby_Root");
        PreloadFile("Lobby_PlayerLevelUp_Popup");
        state = ClientGlobalData::Instance();
        ASSERT_NE(state, nullptr);
    }

    void TearDown() override {
        // The state comes from Instance() and not from this fixture, so the profile and the
        // first-connect flag are cleared here, before the base fixture is taken down.
        state->UserInfo = nullptr;
        state->isFirstConnect = false;
        UIFrameTest::TearDown();
    }

    // Every text lies inside the screen at each of the three sizes.
    static void ExpectOnScreen(const UIViewController* view, const std::vector<const engine::Text*>& texts) {
        // 1280x720 and 1920x1080 share the 16:9 shape and test scaling alone; 2436x1125 is about
        // 2.17:1 and tests a wider layout.
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
            engine::Screen::SetSize(width, height);
            // The view's own rectangle serves as the bounds for the texts. The two checks after it
            // first show that it matches the size just set, within half a unit.
            const engine::Rect screen = view->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_NEAR(screen.width, width, 0.5f) << width;
            EXPECT_NEAR(screen.height, height, 0.5f) << width;
            for (const engine::Text* text : texts) {
                const engine::Rect rect = text->GetComponent<engine::RectTransform>()->WorldRect();
                // A text collapsed to zero width could still pass the four edge checks below, so
                // its width is checked separately.
                EXPECT_GT(rect.width, 0) << text->Owner()->Path();
                EXPECT_GE(rect.x, screen.x) << text->Owner()->Path() << " " << width;
                EXPECT_LE(rect.x + rect.width, screen.x + screen.width) << text->Owner()->Path() << " " << width;
                EXPECT_GE(rect.y, screen.y) << text->Owner()->Path() << " " << width;
                EXPECT_LE(rect.y + rect.height, screen.y + screen.height) << text->Owner()->Path() << " " << width;
            }
        }
    }

    ClientGlobalData* state = nullptr;
};

TEST_F(LobbyEntryViewsTest, TemplatesBindEveryMember) {
    // The checker returns a list of problems, and matching it against IsEmpty prints those entries
    // when the test fails.
    EXPECT_THAT(
        testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"Lobby_Root", "Lobby_PlayerLevelUp_Popup"}),
        ::testing::IsEmpty());
}

TEST_F(LobbyEntryViewsTest, LevelUpPopupShowsOneStepToTheNewLevelAtEverySize) {
    LobbyPlayerLevelUpPopup* popup = ui->PushPopup<LobbyPlayerLevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->BeforeTextUserLevel(), nullptr);
    ASSERT_NE(popup->CurrentTextUserLevel(), nullptr);
    // Setup takes the new level only. The old one is derived as one less, so 5 must give "4" and
    // "5".
    popup->Setup(5);
    EXPECT_EQ(popup->BeforeTextUserLevel()->GetText(), "4");
    EXPECT_EQ(popup->CurrentTextUserLevel()->GetText(), "5");
    ExpectOnScreen(popup, {popup->BeforeTextUserLevel(), popup->CurrentTextUserLevel()});
}

} // namespace
