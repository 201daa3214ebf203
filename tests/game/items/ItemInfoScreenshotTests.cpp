// The item information popup drawn headless through the SDL backend: a weapon weaker than the one equipped with its
// card, two gems and an open socket bubble, and a random box with the stepper at its limit. The frames are written
// to <build>/item-info.png and <build>/item-info-box.png (docs/screenshots/ holds copies of them).

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/cards/SkillCardInfo.h"
#include "game/items/ItemInfoPanels.h"
#include "game/items/ItemInfoPopup.h"
#include "state/rules/EquipmentRules.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The lobby fixture supplies the engine, the UI and a profile; this class adds a headless SDL
// backend for real frames and helpers that fill the profile's lists. Those lists must be filled
// before the popup is set up.
class ItemInfoScreenshotTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        RegisterItemInfoPopupView();
        for (const char* key : {"Equipment_ItemDetails_Popup", "Common_Card_Popup"}) {
            PreloadFile(key);
        }
        // Made after the base set-up because it needs eng. The fixed 1920x1080 size matters, as
        // the pixel minimums in the tests are absolute numbers. A null backend stops the test
        // before its body runs.
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        lobbytest::LobbyTest::TearDown();
        backend.reset();
    }
    // Writes the last frame drawn, so frames must have been run first. A failed write is recorded
    // without ending the test.
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }
    // The ASSERT leaves just this helper: a missing node fails the test, but the caller goes on to
    // its next line.
    void TapAt(engine::SceneObject* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        backend->Run(2);
    }
    // The profile's list gets one copy and the caller another, so later edits to the returned
    // piece do not reach the profile.
    Qorvel::UserEquipment Own(std::int64_t seq, const char* id, int exp, int sockets) {
        Qorvel::UserEquipment piece = util::SetUserEquipmentInfo(static_cast<int>(seq), id, exp, 0, sockets);
        data->UserInfo->UserEquipmentList.push_back(piece);
        return piece;
    }
    // mountedOn is the Seq of the piece that holds the gem, which is how the two rows are linked.
    void OwnGem(std::int64_t seq, const char* id, std::int64_t mountedOn) {
        Qorvel::UserItem gem;
        gem.Seq = seq;
        gem.ItemType = Define::ITEM_TYPE::ITEM_TYPE_GEM;
        gem.ItemId = id;
        gem.Count = 1;
        gem.Durability = 5;
        gem.EquipmentIndex = mountedOn;
        gem.CreateTime = TimeManager::GetCurrntUTCTime() - 60;
        data->UserInfo->UserItemList.push_back(gem);
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(ItemInfoScreenshotTest, AWeakerWeaponWithItsCardTwoGemsAndABubble) {
    SetLevel(15);
    data->UserInfo->CharacterList->front().Level = 40;
    Own(1, "EQ_W_5", 100, 0);
    // The equipment slot stores the Seq of a piece. Both pieces are EQ_W_5, but the equipped one
    // has 100 exp against 0, so the popup has a loss to show in _minusStat.
    data->UserInfo->UserEquipmentSlotList[0] = 1;
    const Qorvel::UserEquipment shown = Own(2, "EQ_W_5", 0, 3);
    OwnGem(3, "GEM_3", 2);
    OwnGem(4, "GEM_1", 2);
    ItemInfoPopup* popup = ui->PushPopup<ItemInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->SetTargetEquipment(shown);
    popup->Setup(ItemInfoState::Equipment, false, nullptr);
    backend->Run(30);
    // Tapping the first gem opens its description bubble, checked below through _gemDescViews[0].
    TapAt(popup->Owner()->Find("Frame/EquipmentInfo/Gems/0"));
    backend->Run(5);
    EquipmentInfo* info = popup->_equipmentInfo;
    ASSERT_TRUE(info->_minusStat._obj->ActiveSelf());
    ASSERT_TRUE(info->_equipmentCard->Owner()->ActiveSelf());
    ASSERT_TRUE(info->_gemDescViews[0]->ActiveSelf());
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The popup's frame (#232833) and the bubble (#11151C) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x23, 0x28, 0x33}), 20000);
    // A minimum rather than an exact count, so small layout changes pass: 10000 is under half a
    // percent of the 2073600 pixels.
    EXPECT_GT(sdltest::CountColor(frame, {0x11, 0x15, 0x1C}), 10000);
    Save("item-info.png");
}

TEST_F(ItemInfoScreenshotTest, ABoxOfFortyWithTheStepperAtSixteen) {
    Qorvel::UserItem box;
    box.Seq = 9;
    box.ItemType = Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX;
    box.ItemId = "BOX_1";
    box.Count = 40;
    data->UserInfo->UserItemList.push_back(box);
    ItemInfoPopup* popup = ui->PushPopup<ItemInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->SetTargetItem(box);
    popup->Setup(ItemInfoState::Etc, false, nullptr);
    backend->Run(30);
    // The stack holds 40 but Max stops at 16, so the limit reached here is not the number owned.
    TapAt(popup->Owner()->Find("Frame/Buttons/MultiCountBtns/Max"));
    ASSERT_EQ(popup->_useItemCountText->GetText(), "16");
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The stepper buttons (#3B4C5E) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x3B, 0x4C, 0x5E}), 3000);
    Save("item-info-box.png");
}

} // namespace
