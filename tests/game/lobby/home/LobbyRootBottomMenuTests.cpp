/*
 * Loads the bottom menu button's template on its own, without the lobby fixture, and checks which
 * of its objects are shown when it is switched between open and locked. SetUp registers the view
 * classes, instantiates the template under a fresh UI root and keeps the menu component for the
 * test.
 */
#include "game/lobby/home/LobbyRootBottomMenu.h"

#include "game/lobby/home/LobbyViews.h"

#include "app/UIRoot.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LobbyRootBottomMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUIFrameViews();
        RegisterLobbyViews();
        auto loaded = engine::ViewTemplate::Load(QORVEL_SOURCE_DIR "/assets/views/Lobby_Root_BottomMenu.json",
                                                 "Lobby_Root_BottomMenu");
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* view = loaded.Value()->Instantiate(UIRoot::Create()->Find("StackOverlay"));
        ASSERT_NE(view, nullptr);
        Menu = view->GetComponent<LobbyRootBottomMenu>();
        ASSERT_NE(Menu, nullptr);
    }

    // Returns true for an empty list, which is why the test first asserts that both lists hold two
    // objects.
    static bool AllShown(const std::vector<engine::SceneObject*>& objects, bool shown) {
        for (engine::SceneObject* o : objects) {
            if (o->ActiveSelf() != shown) {
                return false;
            }
        }
        return true;
    }

    // Declared before the engine, so it is built first and destroyed last, and covers the engine's
    // whole life.
    testsupport::LogCapture Log;
    engine::Engine Eng;
    LobbyRootBottomMenu* Menu = nullptr;
};

// The open look and the locked look swap as a whole, from either starting state and when set twice alike; the
// new-content mark keeps whatever it showed.
TEST_F(LobbyRootBottomMenuTest, SetActiveObjSwapsTheOpenAndLockedLooks) {
    ASSERT_EQ(Menu->_contents.size(), 2u);
    ASSERT_EQ(Menu->_inActinves.size(), 2u);
    ASSERT_NE(Menu->_newIcon, nullptr);
    Menu->_newIcon->SetActive(false);
    // The order covers both changes and both repeats: false, then true twice, then false twice.
    for (bool active : {false, true, true, false, false}) {
        SCOPED_TRACE(active);
        Menu->SetActiveObj(active);
        EXPECT_TRUE(AllShown(Menu->_contents, active));
        EXPECT_TRUE(AllShown(Menu->_inActinves, !active));
        EXPECT_FALSE(Menu->_newIcon->ActiveSelf());
    }
    // The loop ran with the mark hidden; this repeats the check with it shown, so that code
    // forcing it either way would fail.
    Menu->_newIcon->SetActive(true);
    Menu->SetActiveObj(true);
    EXPECT_TRUE(Menu->_newIcon->ActiveSelf());
    EXPECT_TRUE(AllShown(Menu->_contents, true));
    EXPECT_TRUE(AllShown(Menu->_inActinves, false));
}

} // namespace
