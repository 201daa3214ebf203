// The crafting templates read and bind their view classes, cover phone screens, and put each row's toggle in its
// list's toggle group (one that may be all off, so a filled list shows nothing chosen).

#include "game/equipment/CraftResultPopups.h"
#include "game/equipment/CraftRoot.h"
#include "game/equipment/CraftSlots.h"
#include "game/items/ItemSlot.h"

#include "app/UIRoot.h"
#include "app/UIViewController.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads the crafting view files from the source tree and checks them without a game world: that
// they bind, that they fit phone screens, and that their parts are wired as the code expects.
// Apart from the binding check, a test makes its own engine, registers the frame and craft views,
// creates the UI root and instantiates a template under one of its stacks. Registration comes
// first because a template can bind just the view classes known by then.
const std::vector<std::string> kCraftTemplates = {"Craft_Root", "Craft_Result_Popup", "Craft_Result_Working_Popup"};

// The key gives both the file name and the template's name. A failed load is recorded here with
// its error text and returns null, so a caller must still assert on the result before using it.
engine::SceneObject* Instantiate(const std::string& key, engine::SceneObject* parent) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    EXPECT_TRUE(loaded) << loaded.ErrorText();
    return loaded ? loaded.Value()->Instantiate(parent) : nullptr;
}

TEST(CraftTemplates, ReadAndBindTheirViewClasses) {
    RegisterCraftViews();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kCraftTemplates),
                ::testing::IsEmpty());
}

TEST(CraftTemplates, FitPhoneScreens) {
    // Declared first, so the engine outlives the pointers taken from its scene below.
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterCraftViews();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    for (const std::string& key : kCraftTemplates) {
        engine::SceneObject* view = Instantiate(key, overlay);
        ASSERT_NE(view, nullptr) << key;
        testsupport::ExpectFitsPhoneScreens(view, key);
    }
}

TEST(CraftTemplates, EachRowsToggleIsInItsListsGroupThatMayBeAllOff) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterCraftViews();
    engine::SceneObject* page = Instantiate("Craft_Root", UIRoot::Create()->Find("StackNormal"));
    ASSERT_NE(page, nullptr);
    for (const char* list : {"Frame/Groups", "Frame/Recipes"}) {
        // The row that gets copied sits beside the viewport, not inside Content, so its toggle
        // can't find the group through its parents; the template has to name it.
        engine::SceneObject* row = page->Find(std::string(list) + "/Row");
        engine::SceneObject* content = page->Find(std::string(list) + "/Viewport/Content");
        ASSERT_NE(row, nullptr) << list;
        ASSERT_NE(content, nullptr) << list;
        auto* toggle = row->GetComponent<engine::Toggle>();
        auto* group = content->GetComponent<engine::ToggleGroup>();
        ASSERT_NE(toggle, nullptr) << list;
        ASSERT_NE(group, nullptr) << list;
        EXPECT_EQ(toggle->Group(), group) << list;
        EXPECT_TRUE(group->AllowSwitchOff()) << list;
        // A row that starts on would make a freshly filled list show a choice nobody made.
        EXPECT_FALSE(toggle->IsOn()) << list;
    }
}

TEST(CraftTemplates, TheWorkingPopupRefusesBackAndCarriesBothClips) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterCraftViews();
    engine::SceneObject* view = Instantiate("Craft_Result_Working_Popup", UIRoot::Create()->Find("StackOverlay"));
    ASSERT_NE(view, nullptr);
    auto* popup = view->GetComponent<CraftResultWorkingPopup>();
    ASSERT_NE(popup, nullptr);
    // Two separate guards: the popup's flag and its own answer to the back action both have to
    // refuse.
    EXPECT_FALSE(popup->ExitOnBack);
    EXPECT_FALSE(popup->OnPreBack());
    ASSERT_NE(popup->_animation, nullptr);
    // The clips are looked up by the names the popup class itself uses, so renaming one in the
    // template alone fails here.
    EXPECT_NE(popup->_animation->GetClip(CraftResultWorkingPopup::InClip), nullptr);
    EXPECT_NE(popup->_animation->GetClip(CraftResultWorkingPopup::OutClip), nullptr);
}

} // namespace
