/*
 * Checks each template in the shared lobby list in two ways: that it reads and binds to its view
 * class, and that its instance fits phone screens. Both tests walk kLobbyTemplates, so a template
 * added there is covered without a change here.
 */
#include "game/lobby/home/LobbyTestWorld.h"

#include "game/lobby/home/LobbyViews.h"

#include "app/UIRoot.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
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

using lobbytest::kLobbyTemplates;

TEST(LobbyTemplates, ReadAndBindTheirViewClasses) {
    RegisterLobbyViews();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kLobbyTemplates),
                ::testing::IsEmpty());
}

// Each view covers the screen and keeps its parts inside it, at phone resolutions.
TEST(LobbyTemplates, FitPhoneScreens) {
    // Created before the UI root and the views, and as a local it outlives their use in the loop.
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterLobbyViews();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    for (const std::string& key : kLobbyTemplates) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        // Stops the test at the first template that fails to load, so later ones are not checked
        // in that run.
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
        testsupport::ExpectFitsPhoneScreens(view, key);
    }
}

} // namespace
