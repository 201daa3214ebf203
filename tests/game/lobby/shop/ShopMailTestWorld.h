/*
 * Gives shop and mailbox tests a base fixture in which a screen, its request queue and its server
 * all run inside the test process. SetUp loads the tables, resets the profile in ClientGlobalData
 * and points the hooks at the fixture's own members. A request then travels from a screen through
 * NetworkManager to the fake server, and its reply returns through the registered handlers into
 * that shared data. Because exchanges run on other threads, a test waits with AwaitRequests or
 * AwaitIdle before reading results. TearDown removes the hooks and clears the shared data for the
 * next test.
 */
#pragma once
// The shop and mailbox screens on the view frame with their templates from assets/views, the message boxes,
// a small master-data folder (adverts, common items, equipment, offers written per test), a signed-in
// profile, the server clock at a fixed moment, the fake game server behind the request queue with the shop
// and mail handlers bound, and the HUD calls counted.

#include "game/lobby/home/CommonRewardPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/shop/ShopMailHandlers.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxTestSupport.h"
#include "app/views/ShortageBox.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableShop.h"
#include "data/tables/TableShopGacha.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/ReceivePacketHandler.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserInfo.h"
#include "state/rules/CurrencyRules.h"
#include "support/FakeGameServer.h"
#include "support/SentRequests.h"
#include "support/TableFixture.h"
#include "support/Wait.h"
#include "ui/FakeStrings.h"
#include "ui/TimeManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Declared at global scope on purpose: inside shopmailtest the same line would name a different
// function and the call in SetUp would not link.
void RegisterCardViews();

namespace shopmailtest {

// 2026-01-01 00:00:00 UTC.
inline constexpr std::int64_t Now = 1767225600;
// The same instant as Now in text form; change both together.
inline constexpr const char* NowText = "2026-01-01 00:00:00";

inline constexpr const char* AdRows = R"([
  {"Id": "AD_3", "AdvertisePickCount": 3}, {"Id": "AD_1", "AdvertisePickCount": 1},
  {"Id": "AD_ANY", "AdvertisePickCount": -1}])";
// Cash and gold share the ID "0", so Type is what tells their rows apart, while the token has an
// ID of its own.
inline constexpr const char* ItemRows = R"([
  {"Type": 0, "ID": "0", "NameKey": "아이템_이름_캐시", "Resource": "icon_cash"},
  {"Type": 2, "ID": "0", "NameKey": "아이템_이름_골드", "Resource": "icon_gold"},
  {"Type": 9, "ID": "TOKEN_X", "NameKey": "아이템_이름_토큰", "Resource": "icon_token"}])";
inline constexpr const char* EquipmentRows = R"([{"Id": "EQ_1", "Sprite": "eq_sword", "Name": "장비_1"}])";

// A derived fixture calls this SetUp before its own steps, and can then write more files into the
// folder and load their tables, as ShopRootTest does with its offers.
class ShopMailTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterCardViews();
        RegisterShopMailViews();
        for (const char* key : {"Shop_Root", "Shop_PackageView_Popup", "Mail_Popup", "Mail_View_Popup",
                                "Common_RewardCompleted_Popup", "ItemSlot"}) {
            PreloadFile(key);
        }
        // The files have to exist before the Load calls below, which read them from this folder.
        folder.Write("Ad.json", AdRows);
        folder.Write("Common_Item.json", ItemRows);
        folder.Write("Equipment.json", EquipmentRows);
        tables.Load<TableAd>();
        tables.Load<TableCommonItemInfo>();
        tables.Load<TableEquipment>();

        TimeManager::SetUTCStandard(Now);
        data = ClientGlobalData::Instance();
        // The profile and advert list become fresh, empty objects that tests can fill directly,
        // whereas the mail list starts as null until something sets it.
        data->UserInfo = std::make_shared<Qorvel::UserInfo>();
        data->AdList = std::make_shared<std::vector<Qorvel::UserAdInfo>>();
        data->MailList.reset();
        data->_langType = Define::LangType::KR;
        // This hook and those below capture the fixture, so they must not outlive it; TearDown
        // takes them out.
        util::SetShortageMessageHook([this](const std::string& text) { shortages.push_back(text); });
        lobbyhud::SetHooks({[this] { ++hudShown; }, [this] { ++hudCurrency; }, [this] { ++hudAlert; }});
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterShopMailHandlers});
        // A default empty reply, since ShopRoot requests this path when it comes to the top. A
        // test that needs other records calls Answer again for the same path.
        server.Answer("ad/callback", testsupport::FakeGameServer::Envelope(
                                         "Qorvel.LocalResponse.GetAdList", {{"AdList", nlohmann::ordered_json::array()}}));
        for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"상점_가챠샵_가챠버튼", "{0}회 뽑기"},
                 {"아웃게임_상점_구매안내_뽑기확인", "{0}을(를) 뽑으시겠습니까?"},
                 {"아웃게임_상점_구매안내_구입확인", "{0}을(를) 구매하시겠습니까?"},
                 {"공용스트링_남은시간_일", "일"},
                 {"공용스트링_남은시간_시간", "시간"},
                 {"공용스트링_남은시간_분", "분"}}) {
            texts.Set(key, text);
        }
    }

    // Everything that still points into this fixture is unhooked here, before the base TearDown
    // and before the members are destroyed. The data object is shared between tests, so its
    // pointers are dropped too.
    void TearDown() override {
        ReceivePacketHandler::Register_RecvHandlers({});
        ServerDefine::BindWebUrlSource();
        lobbyhud::SetHooks({});
        util::SetShortageMessageHook(nullptr);
        data->UserInfo.reset();
        data->AdList.reset();
        data->MailList.reset();
        TimeManager::SetUTCStandard(0);
        uitest::MessageBoxTest::TearDown();
    }

    // Frames, yielding to the exchanges on their threads, until the server has seen `count` requests for the path.
    ::testing::AssertionResult AwaitRequests(const std::string& path, int count) {
        // Passes on `count` or more, so a surplus request is not noticed here; a test that cares
        // has to check the exact number itself.
        return testsupport::WaitUntil([&] { return server.Count(path) >= count; }, fmt::format("{} x {}", count, path),
                                      uitest::kStep);
    }
    // Frames until the request queue is empty and the server has every request sent so far.
    void AwaitIdle() {
        ASSERT_TRUE(testsupport::WaitUntil(
            [] {
                NetworkManager* network = NetworkManager::Instance();
                // No NetworkManager counts as an empty queue, so the wait ends at once instead of
                // dereferencing null.
                return !network || network->QueuedCount() == 0;
            },
            "the request queue to empty", uitest::kStep));
        ASSERT_TRUE(testsupport::ServerHasAllSent(log, server));
        // Two more frames let the screens react to the replies before the test looks at them.
        Run(2);
    }

    // The open OK-Cancel box's message, or "" when none is open.
    std::string BoxText() const {
        // A box without a text object also gives "", so an empty result alone does not prove that
        // no box is open.
        auto* box = ui->FindPopup<MessageBoxConfirm>();
        return box && box->textMessage ? box->textMessage->GetText() : std::string();
    }
    void AnswerBox(bool ok) {
        auto* box = ui->FindPopup<MessageBoxConfirm>();
        ASSERT_NE(box, nullptr);
        // Goes through the same click methods as the buttons, then runs two frames for the effect
        // to show.
        ok ? box->Click_OK() : box->Click_Cancel();
        Run(2);
    }

    static std::string DateText(std::int64_t unixSeconds) {
        return engine::DateTime::FromUnixSeconds(unixSeconds).ToIsoString();
    }

    // Gold comes first and cash second; both are plain integers, so swapped arguments would
    // compile unnoticed.
    static nlohmann::ordered_json Currency(std::int64_t gold, std::int64_t cash) {
        return {{"Gold", gold}, {"Cash", cash}, {"PaidCash", 0}, {"Stamina", 0},
                {"StaminaLastChargeTime", "2026-01-01T00:00:00"}};
    }

    // Must stay declared before `tables`, which is initialised from its path; members are built in
    // declaration order and destroyed in reverse.
    testsupport::TempTableFolder folder;
    testsupport::TableFixture tables{folder.Path()};
    uitest::FakeStrings texts;
    testsupport::FakeGameServer server;
    // Not owned: the ClientGlobalData instance, fetched in SetUp.
    ClientGlobalData* data = nullptr;
    std::vector<std::string> shortages;
    // The three counters only go up, through the hooks set in SetUp. A test that counts its own
    // calls zeroes them first.
    int hudShown = 0;
    int hudCurrency = 0;
    int hudAlert = 0;
};

} // namespace shopmailtest
