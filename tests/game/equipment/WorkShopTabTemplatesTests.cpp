// The templates of the workshop's result popups and recycle row read and bind their view classes, cover phone
// screens, and carry the clips the popups play; the working popup refuses the back action.

#include "game/equipment/WorkShopResultPopups.h"

#include "app/UIRoot.h"
#include "app/UIViewController.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ViewTemplate.h"

#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads the view files from the source tree and tests them twice over: a template check on every
// key in this list, then live popups built under the overlay object of a new UI root. Each test
// registers the view classes before it reads a template. The tests that build popups also need an
// engine first, and register the frame views before the root is created.
const std::vector<std::string> kTemplates = {"Workshop_Result_Working_Popup", "Workshop_Result_Popup",
                                             "Workshop_Recycle_Material"};

// A failed load is recorded with the loader's own text and gives null. The check is an EXPECT
// because gtest's fatal asserts can't be used in a function that returns a value, so callers must
// assert on the result before using it.
engine::SceneObject* Instantiate(const std::string& key, engine::SceneObject* parent) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    EXPECT_TRUE(loaded) << loaded.ErrorText();
    return loaded ? loaded.Value()->Instantiate(parent) : nullptr;
}

TEST(WorkShopTabTemplates, ReadAndBindTheirViewClasses) {
    RegisterWorkShopTabViews();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kTemplates), ::testing::IsEmpty());
}

TEST(WorkShopTabTemplates, PopupsFitPhoneScreens) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterWorkShopTabViews();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    for (const std::string key : {"Workshop_Result_Working_Popup", "Workshop_Result_Popup"}) {
        engine::SceneObject* view = Instantiate(key, overlay);
        // A fatal failure leaves the whole test, so if the first popup can't be built the second
        // one is not measured.
        ASSERT_NE(view, nullptr) << key;
        testsupport::ExpectFitsPhoneScreens(view, key);
    }
}

TEST(WorkShopTabTemplates, PopupsCarryTheirClipsAndTheWorkingPopupRefusesBack) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterWorkShopTabViews();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    engine::SceneObject* working = Instantiate("Workshop_Result_Working_Popup", overlay);
    ASSERT_NE(working, nullptr);
    auto* dog = working->GetComponent<WorkShopDogResultPopup>();
    ASSERT_NE(dog, nullptr);
    EXPECT_FALSE(dog->ExitOnBack);
    EXPECT_FALSE(dog->OnPreBack());
    ASSERT_NE(dog->_ani, nullptr);
    EXPECT_NE(dog->_ani->GetClip(WorkShopDogResultPopup::TranscendClip), nullptr);
    EXPECT_NE(dog->_ani->GetClip(WorkShopDogResultPopup::RegenerateClip), nullptr);

    engine::SceneObject* result = Instantiate("Workshop_Result_Popup", overlay);
    ASSERT_NE(result, nullptr);
    auto* popup = result->GetComponent<WorkShopResultPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_ani, nullptr);
    EXPECT_NE(popup->_ani->GetClip(WorkShopResultPopup::PositiveClip), nullptr);
    EXPECT_NE(popup->_ani->GetClip(WorkShopResultPopup::NegativeClip), nullptr);
    ASSERT_NE(popup->_starAni, nullptr);
    // The clip names are the prefix followed by 1 to 5. The step is streamed into the message so
    // that a missing clip is reported by its number.
    for (int step = 1; step <= 5; ++step) {
        EXPECT_NE(popup->_starAni->GetClip(WorkShopResultPopup::StarClipPrefix + std::to_string(step)), nullptr)
            << step;
    }
}

} // namespace
