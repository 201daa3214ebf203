// The templates of starting a run read, bind their view classes, and fit the three phone screens.

#include "game/lobby/home/LobbyViews.h"
#include "game/run/RunHandlers.h"
#include "game/run/SingleMode_Root.h"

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

#include <string>
#include <vector>

namespace {

// These templates are measured against the whole screen. The chapter card is kept apart because it
// is measured inside the carousel that holds it.
const std::vector<std::string> kScreens = {"SingleMode_ChapterInfo_List", "SingleMode_RewardInfo_Popup",
                                           "Lobby_SelectGameMode_Popup", "StaminaBuy_Popup", "Tutorial_01",
                                           "MultiMode_Root"};
constexpr const char* kCard = "SingleMode_Chapter_Title";

// Has to run before a template is read or instantiated, since templates refer to view classes by
// their registered names.
void RegisterAll() {
    RegisterUIFrameViews();
    RegisterLobbyViews();
    RegisterRunViews();
    RegisterRunStartViews();
}

TEST(RunStartTemplates, ReadAndBindTheirViewClasses) {
    RegisterAll();
    std::vector<std::string> keys = kScreens;
    keys.push_back(kCard);
    // The check returns its findings as a list, so a failure prints every entry instead of a bare
    // false.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", keys), ::testing::IsEmpty());
}

// A template that fails to load records its error and gives null, so a caller that goes on to use
// the object has to test for null first.
engine::SceneObject* Make(const std::string& key, engine::SceneObject* parent) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    EXPECT_TRUE(loaded) << loaded.ErrorText();
    return loaded ? loaded.Value()->Instantiate(parent) : nullptr;
}

TEST(RunStartTemplates, ScreensFitPhoneScreens) {
    engine::Engine eng;
    RegisterAll();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    for (const std::string& key : kScreens) {
        testsupport::ExpectFitsPhoneScreens(Make(key, overlay), key);
    }
}

// A chapter card lies inside the carousel's height and the screen, at each size.
TEST(RunStartTemplates, TheChapterCardFitsTheCarousel) {
    engine::Engine eng;
    RegisterAll();
    engine::SceneObject* overlay = UIRoot::Create()->Find("StackOverlay");
    engine::SceneObject* page = Make("SingleMode_ChapterInfo_List", overlay);
    ASSERT_NE(page, nullptr);
    engine::SceneObject* content = page->Find("Carousel/Viewport/Content");
    ASSERT_NE(content, nullptr);
    engine::SceneObject* card = Make(kCard, content);
    ASSERT_NE(card, nullptr);
    // The first two sizes are both 16:9, and 2436 by 1125 is much wider at about 2.17:1, so the
    // card is tried on two screen shapes.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        // Both rectangles are read again after each size change, because the layout follows the
        // screen.
        const engine::Rect carousel = page->Find("Carousel")->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Rect rect = card->GetComponent<engine::RectTransform>()->WorldRect();
        // Half a unit of slack absorbs rounding: a carousel from 100 to 600 accepts a card from
        // 99.5 to 600.5.
        EXPECT_GE(rect.y, carousel.y - 0.5f) << width;
        EXPECT_LE(rect.y + rect.height, carousel.y + carousel.height + 0.5f) << width;
        EXPECT_LE(rect.width, static_cast<float>(width)) << width;
        // The parts are checked sideways only, against the card and not the screen.
        for (const char* part : {"Prev", "Next", "Cover", "Difficulty", "Effects", "LockInfo"}) {
            const engine::Rect inner = card->Find(part)->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_GE(inner.x, rect.x - 0.5f) << part << " " << width;
            EXPECT_LE(inner.x + inner.width, rect.x + rect.width + 0.5f) << part << " " << width;
        }
    }
    // The screen size is static and would carry over into later tests. The assertions that can end
    // this test early all come before the first SetSize.
    engine::Screen::Reset();
}

} // namespace
