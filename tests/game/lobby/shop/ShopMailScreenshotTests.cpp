// The shop's draw and goods pages, the mailbox and an opened mail drawn headless through the SDL backend at
// 1920x1080, from the repository's design tables. Each frame is written to <build>/<name>.png
// (docs/screenshots/shop-draws.png, shop-goods.png, mailbox.png and mail-view.png are copies of them).

#include "game/lobby/shop/MailContentViewPopup.h"
#include "game/lobby/shop/MailPopup.h"
#include "game/lobby/shop/ShopRoot.h"

#include "game/lobby/shop/ShopMailTestWorld.h"

#include "data/ItemDisplaySourceBinding.h"
#include "data/StringSourceBinding.h"
#include "ui/ItemDisplay.h"

#include "engine/sdl/Backend.h"
#include "sdl/SdlTestSupport.h"

#include <SDL.h>

#include <filesystem>

namespace {

// Fixture that swaps the small test tables, texts and clock of ShopMailTest for the design's own
// and renders through a software-readable backend. The base SetUp has to run first, because it
// creates the profile and advert list that are filled here, and the backend is built from its
// engine.
class ShopMailScreenshot : public shopmailtest::ShopMailTest {
protected:
    void SetUp() override {
        ShopMailTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
        // Loaded after the base fixture's few rows, so the pages read the design's rows and not
        // the test's. Swapping the two steps would leave the small tables on screen.
        design.emplace(testsupport::TableFixture::DesignFolder());
        design->LoadAll();
        BindStringSource(); // the design's own texts in place of the test's table
        BindItemDisplaySource();
        TimeManager::SetUTCStandard(1767225600 + 40 * 86400); // 2026-02-10
        data->UserInfo->Cash = 800;
        data->UserInfo->Gold = 4000;
        Qorvel::UserAdInfo views;
        views.AdId = "AD_GACHA_CONSUME";
        views.Count = 3;
        // The base SetUp left an empty list, so this is the one advert record the page can find:
        // three views of AD_GACHA_CONSUME.
        data->AdList->push_back(views);
        log.Clear();
    }
    void TearDown() override {
        // The backend goes before the base TearDown takes down the engine it was made from. The
        // item display source is bound again after the design tables are released.
        backend.reset();
        design.reset();
        BindItemDisplaySource();
        ShopMailTest::TearDown();
    }

    // Runs 20 frames so that layout and entry clips can advance before the picture is taken. The
    // ASSERT leaves this helper alone, so the caller's own checks still run when no frame was
    // produced.
    void Save(const char* name) {
        backend->Run(20);
        SDL_Surface* frame = backend->LastFrame();
        ASSERT_NE(frame, nullptr);
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / (std::string(name) + ".png"));
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    // Builds a mail whose expiry is relative to the fixture's clock, so SetUp must have set that
    // clock first: 1800 gives a mail with half an hour left. The text is stored under "kr",
    // matching the KR language the base fixture selects.
    static Qorvel::UserMail Mail(std::int64_t seq, int state, std::int64_t secondsLeft, const char* subject,
                                 std::vector<Qorvel::ItemForm> rewards) {
        Qorvel::UserMail mail;
        mail.Seq = seq;
        mail.State = state;
        mail.Expires = engine::DateTime::FromUnixSeconds(TimeManager::GetCurrntUTCTime() + secondsLeft);
        mail.Messages = {{"kr", subject, std::string(subject) + "\n보상을 받아 가세요."}};
        mail.Rewards = std::move(rewards);
        return mail;
    }
    static Qorvel::ItemForm Stack(Define::ITEM_TYPE type, const char* id, std::int64_t amount) {
        Qorvel::ItemForm stack;
        stack.itemType = type;
        stack.itemId = id;
        stack.itemValue = amount;
        return stack;
    }

    std::unique_ptr<engine::sdl::Backend> backend;
    std::optional<testsupport::TableFixture> design;
};

TEST_F(ShopMailScreenshot, ShopDraws) {
    auto* page = ui->Push<ShopRoot>();
    ASSERT_NE(page, nullptr);
    page->Setup(Qorvel::ShopCategory::ConsumeGacha);
    Save("shop-draws");
    // Depends on the design tables and on the date set in SetUp, so editing the offers or their
    // sale windows can change this number.
    EXPECT_EQ(page->_gachaMap.size(), 3u);
}

TEST_F(ShopMailScreenshot, ShopGoods) {
    auto* page = ui->Push<ShopRoot>();
    ASSERT_NE(page, nullptr);
    page->Setup(Qorvel::ShopCategory::Currency);
    Save("shop-goods");
    EXPECT_EQ(page->_shopDataList.size(), 3u);
}

TEST_F(ShopMailScreenshot, Mailbox) {
    using Define::ITEM_TYPE;
    auto* popup = ui->PushPopup<MailPopup>();
    ASSERT_NE(popup, nullptr);
    // The four mails spread over states 0, 1 and 2, over remaining times of 30 minutes, 3 hours, 2
    // days and 5 days, and over no, one and two rewards, so one picture shows the different row
    // looks.
    popup->Setup({Mail(1, 2, 5 * 86400, "출석 보상", {Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 500)}),
                  Mail(2, 0, 1800, "점검 보상", {Stack(ITEM_TYPE::ITEM_TYPE_CASH, "0", 100),
                                                 Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 3000)}),
                  Mail(3, 1, 3 * 3600, "공지", {}),
                  Mail(4, 0, 2 * 86400, "이벤트 보상", {Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_EVENT", 3)})});
    Save("mailbox");
    EXPECT_EQ(popup->_mails.size(), 4u);
}

TEST_F(ShopMailScreenshot, MailView) {
    using Define::ITEM_TYPE;
    auto* view = ui->PushPopup<MailContentViewPopup>();
    ASSERT_NE(view, nullptr);
    // Mail 2 of the mailbox picture with a stamina stack added; each of the three stacks should
    // give one reward item.
    view->Setup(Mail(2, 0, 1800, "점검 보상",
                     {Stack(ITEM_TYPE::ITEM_TYPE_CASH, "0", 100), Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 3000),
                      Stack(ITEM_TYPE::ITEM_TYPE_STAMINA, "0", 20)}));
    Save("mail-view");
    EXPECT_EQ(view->_rewardItems.size(), 3u);
}

} // namespace
