/*
 * Checks the multi mode view templates against the classes that use them, working from the JSON
 * under assets/views. Each test first registers the view classes, because a template can bind only
 * to classes known by then. One test runs the pages and character views through a common checker,
 * another instantiates each page under the UI root's overlay to measure it, and the last looks
 * inside the root page for the clips, colours and curve its doors rely on.
 */
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiModeChapterInfoPopup.h"
#include "game/multi/MultiModeDoor.h"
#include "game/multi/MultiModeRoot.h"
#include "game/multi/MultiModeWaitingRoom.h"
#include "game/run/ChapterInfoPopup.h"
#include "ui/UiWidgetReaders.h"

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

const std::vector<std::string> kPages = {"MultiMode_Root", "MultiMode_WaitingRoom", "MultiMode_ChapterInfo_Popup",
                                         "MultiMode_Chapter"};

// The character views the tiles load: a play and a battle view per design skin.
const std::vector<std::string> kCharacterViews = {
    "Player/Character_1/Play_Thumbnail/Play_C_Character1_Default",
    "Player/Character_1/Play_Thumbnail/Play_C_Character1_Skin02",
    "Player/Character_2/Play_Thumbnail/Play_C_Character2_Default",
    "Player/Character_2/Play_Thumbnail/Play_C_Character2_Skin02",
    "Player/Character_1/Battle_Thumbnail/Battle_C_Character1_Default",
    "Player/Character_1/Battle_Thumbnail/Battle_C_Character1_Skin02",
    "Player/Character_2/Battle_Thumbnail/Battle_C_Character2_Default",
    "Player/Character_2/Battle_Thumbnail/Battle_C_Character2_Skin02",
};

// Each test calls this for itself, so each can run alone. In a full run it is called several times
// in one process, so the registrations must bear repeating.
void RegisterRaceViews() {
    MultiModeRoot::Register();
    RegisterUiWidgetReaders();  // the slot list
    RegisterChapterInfoViews(); // the race slots, their boss alert and the face markers
    RegisterViewClass<MultiModeChapter>("MultiModeChapter");
}

TEST(MultiModeTemplates, ReadAndBindTheirViewClasses) {
    RegisterRaceViews();
    std::vector<std::string> keys = kPages;
    keys.insert(keys.end(), kCharacterViews.begin(), kCharacterViews.end());
    // The checker returns a list of problems, so a failure prints them together instead of
    // stopping at the first. The path is joined by the preprocessor, which needs QORVEL_SOURCE_DIR
    // to be a string literal.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", keys), ::testing::IsEmpty());
}

TEST(MultiModeTemplates, FitPhoneScreens) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterRaceViews();
    // The frame views are registered before the root is created, and the overlay found in it
    // becomes the parent that the pages are laid out in.
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    for (const std::string& key : kPages) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        // Value() is used right below, so a failed load has to end the test here with its error
        // text.
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        testsupport::ExpectFitsPhoneScreens(loaded.Value()->Instantiate(overlay), key);
    }
}

TEST(MultiModeTemplates, TheDoorsCarryTheClipsTheyWaitFor) {
    engine::Engine eng;
    RegisterRaceViews();
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/MultiMode_Root.json",
                                             "MultiMode_Root");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    engine::SceneObject* view = loaded.Value()->Instantiate();
    auto* page = view->GetComponent<MultiModeRoot>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Doors().size(), 3u);
    for (MultiModeDoor* door : page->Doors()) {
        ASSERT_NE(door->_ani, nullptr);
        for (const char* clip : {"MultiMode_Door_Ready", "MultiMode_Door_OnAir", "MultiMode_Door_Ready_action"}) {
            // Play returns false for a clip the door doesn't have, which makes it a lookup by
            // name. No frames run between the calls, so nothing has to finish playing.
            EXPECT_TRUE(door->_ani->Play(clip)) << clip;
        }
        EXPECT_EQ(door->_textColors.size(), 3u);
        EXPECT_EQ(door->_backgroundColors.size(), 3u);
        EXPECT_EQ(door->_shinyColors.size(), 3u);
    }
    // An end time above zero means the curve spans some time, which an empty one would not.
    EXPECT_GT(page->Curve().EndTime(), 0.0f);
    // The view was instantiated without a parent, so the test destroys it itself.
    engine::Object::DestroyImmediate(view);
}

} // namespace
