// The lobby home page and the level-up popup: their templates bind at three phone sizes, and Setup shows the
// nickname and the levels it is given.

#include "game/lobby/LobbyEntryViews.h"
#include "game/lobby/LobbyPlayerLevelUpPopup.h"
#include "game/lobby/Lobby_Root.h"

#include "app/UIFrameTestSupport.h"
#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the page and the popup against the shared ClientGlobalData instance. Tests put a UserInfo
// on it before calling Setup, and TearDown takes it off again.
class LobbyEntryViewsTest : public uitest::UIFrameTest {
protected:
    void SetUp() override {
        UIFrameTest::SetUp();
        RegisterLobbyEntryViews();
        // Both templates are preloaded before a test pushes its view.
        PreloadFile("Lobby_Root");
        PreloadFile("Lobby_PlayerLevelUp_Popup");
        state = ClientGlobalData::Instance();
        ASSERT_NE(state, nullptr);
    }

    void TearDown() override {
        // The instance is shared, so a user or flag left here would be visible to whichever test
        // runs next in the process.
        state->UserInfo = nullptr;
        state->isFirstConnect = false;
        UIFrameTest::TearDown();
    }

    // Every text lies inside the screen at each of the three sizes.
    static void ExpectOnScreen(const UIViewController* view, const std::vector<const engine::Text*>& texts) {
        // The last size, 2436 by 1125, is still set when the helper returns; the tests call it as
        // their final step.
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
            engine::Screen::SetSize(width, height);
            // Read again for each size, since the rectangles change with the screen. The first two
            // checks prove that the view's root fills the screen, so its rectangle can stand for
            // the screen below.
            const engine::Rect screen = view->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_NEAR(screen.width, width, 0.5f) << width;
            EXPECT_NEAR(screen.height, height, 0.5f) << width;
            for (const engine::Text* text : texts) {
                const engine::Rect rect = text->GetComponent<engine::RectTransform>()->WorldRect();
                // A collapsed rectangle of zero width could pass the four edge checks, so it is
                // ruled out first.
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
    std::vector<std::string> ours;
    // The check covers the whole views folder, and only problems naming these templates are kept.
    // A broken template elsewhere does not fail this test, but any problem text containing
    // "LevelUp" does.
    for (const std::string& problem : testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views")) {
        if (problem.find("Lobby_Root") != std::string::npos || problem.find("LevelUp") != std::string::npos) {
            ours.push_back(problem);
        }
    }
    EXPECT_THAT(ours, ::testing::IsEmpty());
}

TEST_F(LobbyEntryViewsTest, LobbyHomeShowsTheNicknameAndTheGivenLevelAtEverySize) {
    state->UserInfo = std::make_shared<Qorvel::UserInfo>();
    state->UserInfo->NickName = "플레이어 1001";
    state->UserInfo->Exp = 9999; // the page shows the level it is given, not the one of the exp
    // Set so that the later check has something to detect: the flag must be false once Setup has
    // returned.
    state->isFirstConnect = true;
    Lobby_Root* page = ui->Push<Lobby_Root>();
    ASSERT_NE(page, nullptr);
    // Fatal checks, because the texts are dereferenced below and an unbound one would crash the
    // run instead of failing it.
    ASSERT_NE(page->TextNickName(), nullptr);
    ASSERT_NE(page->TextUserLevel(), nullptr);
    // Level 4 is passed while the exp is 9999, so a page that worked out the level from the exp
    // would print something else.
    page->Setup(4, false);
    EXPECT_EQ(page->userLevel, 4);
    EXPECT_EQ(page->TextNickName()->GetText(), "플레이어 1001");
    EXPECT_EQ(page->TextUserLevel()->GetText(), "4");
    EXPECT_FALSE(state->isFirstConnect);
    ExpectOnScreen(page, {page->TextNickName(), page->TextUserLevel()});
}

TEST_F(LobbyEntryViewsTest, LobbyHomeWithoutANicknameShowsNoneAndASecondSetupRedraws) {
    // NickName is left at its default, which must appear as empty text and not as a placeholder.
    state->UserInfo = std::make_shared<Qorvel::UserInfo>();
    Lobby_Root* page = ui->Push<Lobby_Root>();
    ASSERT_NE(page, nullptr);
    page->Setup(1, false);
    EXPECT_EQ(page->TextNickName()->GetText(), "");
    // Changed on the record while the page is open. The page is only expected to pick it up at the
    // next Setup, which must read the nickname afresh and not reuse the first value.
    state->UserInfo->NickName = "Later";
    page->Setup(2, true);
    EXPECT_EQ(page->TextNickName()->GetText(), "Later");
    EXPECT_EQ(page->TextUserLevel()->GetText(), "2");
}

TEST_F(LobbyEntryViewsTest, LevelUpPopupShowsOneStepToTheNewLevelAtEverySize) {
    LobbyPlayerLevelUpPopup* popup = ui->PushPopup<LobbyPlayerLevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->BeforeTextUserLevel(), nullptr);
    ASSERT_NE(popup->CurrentTextUserLevel(), nullptr);
    // Only the new level is passed; the popup derives the earlier one by subtracting one, so 5
    // gives "4" and "5".
    popup->Setup(5);
    EXPECT_EQ(popup->BeforeTextUserLevel()->GetText(), "4");
    EXPECT_EQ(popup->CurrentTextUserLevel()->GetText(), "5");
    ExpectOnScreen(popup, {popup->BeforeTextUserLevel(), popup->CurrentTextUserLevel()});
}

} // namespace
