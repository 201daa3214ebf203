// The templates of the options, language, player info, level-up, nickname and loadout popups: they read and bind
// their view classes, and every part stays on screen at phone resolutions.

#include "game/lobby/home/LobbyEntryViews.h"
#include "game/lobby/home/LobbyViews.h"

#include "app/UIRoot.h"
#include "app/UIViewController.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks five popup templates, first for reading and binding, then for fit at three phone
// resolutions. The fit test instantiates each popup once under StackOverlay, then changes the
// screen size under the live view and walks its whole tree again for each size. It therefore also
// covers how an existing layout follows a resize. The screen size is process-wide and is reset
// after the last template.
const std::vector<std::string> kTemplates = {"Lobby_Option_Popup", "Lobby_PlayerInfo_Popup",
                                             "Lobby_PlayerLevelUp_Popup", "Lobby_NicknameSetting_Popup",
                                             "Chapter_Inventory_Popup"};

TEST(AccountProfileTemplates, ReadAndBindTheirViewClasses) {
    RegisterLobbyViews();
    RegisterLobbyEntryViews();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kTemplates), ::testing::IsEmpty());
}

// Each view covers the screen, and every node of it, hidden panels included, lies inside the screen.
TEST(AccountProfileTemplates, EveryPartFitsPhoneScreens) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterLobbyViews();
    RegisterLobbyEntryViews();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    for (const std::string& key : kTemplates) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
        ASSERT_NE(view, nullptr) << key;
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
            engine::Screen::SetSize(width, height);
            // Read again after each SetSize, since the bounds for all descendants come from the
            // view's own rectangle at the current size.
            const engine::Rect screen = view->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_NEAR(screen.width, width, 0.5f) << key << " " << width;
            EXPECT_NEAR(screen.height, height, 0.5f) << key << " " << width;
            // A std::function held by name lets the lambda call itself through its reference
            // capture. It also captures screen and width by reference, so it must not be used
            // outside this loop pass.
            std::function<void(engine::SceneObject*, const std::string&)> check = [&](engine::SceneObject* node,
                                                                                      const std::string& path) {
                // Nothing here looks at the active flag, which is how hidden panels get measured
                // as well.
                for (int i = 0; i < node->ChildCount(); ++i) {
                    engine::SceneObject* child = node->Child(i);
                    const std::string at = path + "/" + child->Name();
                    // A node without a RectTransform has nothing to measure, but the walk still
                    // goes down into its children.
                    if (auto* rect = child->GetComponent<engine::RectTransform>()) {
                        const engine::Rect part = rect->WorldRect();
                        // All four edges get half a unit of slack for rounding. With the view at x
                        // = 0 and 2436 wide, a part may start at -0.5 and end at 2436.5.
                        EXPECT_GE(part.x, screen.x - 0.5f) << at << " " << width;
                        EXPECT_GE(part.y, screen.y - 0.5f) << at << " " << width;
                        EXPECT_LE(part.x + part.width, screen.x + screen.width + 0.5f) << at << " " << width;
                        EXPECT_LE(part.y + part.height, screen.y + screen.height + 0.5f) << at << " " << width;
                    }
                    // Passes on the path built so far, so a failure names the node as
                    // template/parent/child followed by the screen width.
                    check(child, at);
                }
            };
            // The walk starts with the children; the view itself was already compared with the
            // screen size above.
            check(view, key);
        }
    }
    // Puts the static screen size back so that later tests in the same process do not inherit
    // 2436x1125.
    engine::Screen::Reset();
}

} // namespace
