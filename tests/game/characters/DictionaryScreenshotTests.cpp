// The card book and the card view drawn headless through the SDL backend. The frames are written to
// <build>/card-book.png and <build>/card-view.png (docs/screenshots/ holds copies of them).

#include "DictionaryTestWorld.h"

#include "data/tables/TableSkill.h"
#include "game/characters/DictionaryCard.h"
#include "game/characters/DictionaryCardPopup.h"
#include "game/characters/DictionaryCardViewPopup.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/CanvasGroup.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Runs the dictionary world on an SDL backend with a 1920 by 1080 frame. The tests advance it
// through the backend, check the last frame and save it as an image.
class DictionaryScreenshotTest : public dictionarytest::DictionaryTest {
protected:
    // The backend is built on the engine, so the base set-up comes first.
    void SetUp() override {
        dictionarytest::DictionaryTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    // The world is torn down while the backend still exists, and the backend is released last.
    void TearDown() override {
        dictionarytest::DictionaryTest::TearDown();
        backend.reset();
    }
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(DictionaryScreenshotTest, ACharacterTabWithShadedCards) {
    auto* book = ui->Push<DictionaryCardPopup>();
    ASSERT_NE(book, nullptr);
    book->Setup();
    backend->Run(5);
    Tap(book->Owner(), "Frame/ShowReinforce");
    backend->Run(40);
    int shaded = 0;
    for (DictionaryCard* card : ShownItems<DictionaryCard>(book->_cardScroll)) {
        shaded += card->_canvasGroup->Alpha() < 1.0f ? 1 : 0;
    }
    // The two are C1_SPECIAL, which needs level 2, and C1_SKIN_CARD, whose skin is not bought.
    EXPECT_EQ(shaded, 2);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The selected tab entry (#2F80ED) and the unshaded cards' faces (#232833) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x2F, 0x80, 0xED}), 200 * 60);
    // The limits are lower bounds in pixels, 200 * 60 = 12000 and 3 * 100 * 100 = 30000, so small
    // layout shifts do not fail the test.
    EXPECT_GT(sdltest::CountColor(frame, {0x23, 0x28, 0x33}), 3 * 100 * 100);
    Save("card-book.png");
}

TEST_F(DictionaryScreenshotTest, ALockedSkinCard) {
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    Qorvel::UserCharacter record;
    record.Id = 1;
    record.Level = 1;
    view->Setup(0, {*Table::Get<TableSkill>()->GetSkill("C1_SKIN_CARD")}, record);
    backend->Run(40);
    // Without the bought skin the card is locked at any level; the check keeps an image without
    // the lock from being saved.
    ASSERT_TRUE(view->_lock->ActiveSelf());
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    Save("card-view.png");
}

} // namespace
