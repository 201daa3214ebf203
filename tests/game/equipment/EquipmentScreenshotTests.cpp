// The equipment page and the in-run loadout popup drawn headless through the SDL backend. The frames are written
// to <build>/equipment.png and <build>/loadout.png (docs/screenshots/ holds copies of them).

#include "game/equipment/EquipmentTestWorld.h"

#include "game/equipment/ChapterEquipmentInfo.h"
#include "game/equipment/InventoryPopup.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "state/records/InGameInfo.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/Image.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class EquipmentScreenshotTest : public equipmenttest::EquipmentTest {
protected:
    // The base set-up comes first, since the backend is built on the engine it provides. The
    // popup's view is registered and preloaded here because the second test pushes it. If the
    // backend can't be made, the assertion ends the set-up and the test body doesn't run.
    void SetUp() override {
        equipmenttest::EquipmentTest::SetUp();
        RegisterInventoryPopupView();
        PreloadFile("Chapter_Inventory_Popup");
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
        Own(11, "EQ_W_2", 0, 2);
        Own(12, "EQ_A_1");
        Own(13, "EQ_S_1");
        OwnItem(901, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1, 11);
        OwnItem(902, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_3", 1);
        OwnItem(903, Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 5);
        Equip(0, 11);
    }
    // The reverse of the set-up: the page and the engine's world are taken down while the backend
    // still exists, and the backend goes last.
    void TearDown() override {
        equipmenttest::EquipmentTest::TearDown();
        backend.reset();
    }
    // A failed write is reported with its error text but doesn't stop the test.
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(EquipmentScreenshotTest, ThePageWithTheRightPanelAndTheStatTooltip) {
    SetLevel(4);
    OpenHome(4);
    ASSERT_TRUE(Settle());
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Tab(), EquipmentRoot::TabState::All);
    // Looks for piece 12 by its Seq and not by its cell, because the slotted 11 leads the list.
    // The loop ends at the first match.
    ItemSlot* first = nullptr;
    engine::SceneObject* content = page->Owner()->Find("Right/Scroll/Viewport/Content");
    for (int i = 0; content && i < content->ChildCount() && !first; ++i) {
        auto* icon = content->Child(i)->GetComponent<ItemSlot>();
        if (icon && icon->ShownEquipment() && icon->ShownEquipment()->Seq == 12) {
            first = icon;
        }
    }
    ASSERT_NE(first, nullptr);
    Tap(first->Owner());
    page->OnClickStatDetail();
    // Run through the backend, so that the opened panel and tooltip are drawn into the frame read
    // below.
    backend->Run(20);
    ASSERT_TRUE(Shown(page->_rightPopup->Owner()));
    ASSERT_TRUE(Shown(page->StatToolTip()));
    // The colour count asks for more than 10,000 pixels, a small part of the 1920 by 1080 frame.
    // It proves that the page was drawn, not that it looks right.
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The page's left half (#24313F) shows beside the list.
    EXPECT_GT(sdltest::CountColor(frame, {0x24, 0x31, 0x3F}), 100 * 100);
    Save("equipment.png");
}

TEST_F(EquipmentScreenshotTest, TheInRunLoadoutWithTheCompactPanel) {
    // A single-player run is put in place before the popup is pushed.
    auto run = std::make_shared<Qorvel::InGameInfo>();
    run->GameType = Define::GameType::Single;
    data->InGameInfo = run;
    InventoryPopup* popup = ui->PushPopup<InventoryPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(true);
    backend->Run(20);
    // Slot 0 holds weapon 11, so the tap opens the compact panel, and the second run draws it.
    Tap(popup->EquipmentSlots()[0]->Owner());
    backend->Run(20);
    ASSERT_TRUE(Shown(popup->EquipmentInfo()->Owner()));
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The popup's frame (#2B3A4A) is drawn over the dimmed screen.
    EXPECT_GT(sdltest::CountColor(frame, {0x2B, 0x3A, 0x4A}), 300 * 200);
    Save("loadout.png");
}

} // namespace
