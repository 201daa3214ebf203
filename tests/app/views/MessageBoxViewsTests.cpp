/*
 * Loads the message box and toast templates from the source tree and checks them in two ways: that
 * their JSON reads and binds to registered view classes, and that each one, instantiated under the
 * overlay stack, fits phone screens. Both tests walk the same key list, so a template added there
 * gets both checks.
 */
#include "app/views/MessageBoxViews.h"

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

const std::vector<std::string> kBoxTemplates = {"Common_OK_Popup",  "Common_ConfirmPurchase_Popup",
                                                "MessageBoxSimple", "Common_System_Popup",
                                                "PopupMessage",     "Toast_Lock"};

TEST(MessageBoxTemplates, ReadAndBindTheirViewClasses) {
    RegisterMessageBoxViews();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kBoxTemplates),
                ::testing::IsEmpty());
}

// Each box covers the screen and keeps its frame inside it, at phone resolutions.
TEST(MessageBoxTemplates, FitPhoneScreens) {
    engine::Engine eng;
    RegisterUIFrameViews();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    for (const std::string& key : kBoxTemplates) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        // An assertion, because Value() is taken on the next line. A template that fails to load
        // therefore ends the test and leaves the later keys unchecked.
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* view = loaded.Value()->Instantiate(overlay);
        testsupport::ExpectFitsPhoneScreens(view, key);
    }
}

} // namespace
