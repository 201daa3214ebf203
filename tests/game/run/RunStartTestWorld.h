#pragma once
// The lobby of lobbytest::LobbyTest (design tables, a level-1 player with 60 stamina, the server clock on
// 2026-12-26 12:00 UTC in the first season, the fake game server) with what starting a run adds: the run's views
// and the chapter card, the chapter start, reward, price and loadout templates, the asset folder of the source
// tree, and the run's, shop's and lobby's reply handlers. Settings live in the test's temporary folder.

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/home/LobbyLinks.h"
#include "game/lobby/shop/ShopMailHandlers.h"
#include "game/run/LobbyChapterTitle.h"
#include "game/run/RunHandlers.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/run/SingleMode_Root.h"

#include "app/views/MessageBoxToast.h"
#include "ui/StringHelper.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace runstarttest {

using testsupport::FakeGameServer;
using nlohmann::ordered_json;

inline void BindRunStartHandlers(ReceivePacketHandler::HandlerTable& table) {
    lobbytest::BindLobbyHandlers(table);
    ReceivePacketHandler::RegisterRunHandlers(table);
    ReceivePacketHandler::RegisterShopMailHandlers(table);
    // The season result's own handler is the race mode's; the tests only see that it was asked for.
    table.Add([](Qorvel::LocalResponse::MultiplaySeasonResult&, Qorvel::ProtocolEnum::ResultCode) {});
}

class RunStartTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/assets");
        RegisterRunViews();
        RegisterRunStartViews();
        RegisterCommonRewardPopupView();
        for (const char* key : {"SingleMode_Chapter_Title", "SingleMode_RewardInfo_Popup", "Common_RewardCompleted_Popup",
                                "Chapter_Inventory_Popup", "Common_ConfirmPurchase_Popup", "ItemSlot"}) {
            PreloadFile(key);
        }
        ReceivePacketHandler::Register_RecvHandlers({&BindRunStartHandlers});
        log.Clear();
    }
    void TearDown() override {
        LobbyLinks::Reset();
        lobbytest::LobbyTest::TearDown();
    }

    // The chapter selection pushed and set up, after frames enough for its open clip.
    SingleMode_Root* OpenSelection() {
        SingleMode_Root* page = ui->Push<SingleMode_Root>();
        EXPECT_NE(page, nullptr);
        if (page) {
            page->Setup();
        }
        Run(30);
        return page;
    }
    void ClearChapters(std::initializer_list<int> ids) {
        if (!data->UserInfo->ClearChapterList) {
            data->UserInfo->ClearChapterList.emplace();
        }
        for (int id : ids) {
            Qorvel::ChapterClearInfo cleared;
            cleared.Id = id;
            cleared.isClear = true;
            data->UserInfo->ClearChapterList->push_back(cleared);
        }
    }
    // A player past both tutorial chapters: every single-mode group is listed.
    void Veteran() {
        ClearTutorials({"1"});
        ClearChapters({1000, 1001});
    }
    static std::vector<int> CardIds(const SingleMode_Root& page) {
        std::vector<int> ids;
        for (const LobbyChapterTitle* card : page.ChapterList()) {
            ids.push_back(card->ChapterCommonInfo().Id);
        }
        return ids;
    }
    std::string ToastText() const {
        MessageBoxToast* toast = ui->FindOverlay<MessageBoxToast>();
        return toast && toast->textMessage ? toast->textMessage->GetText() : std::string();
    }
    static std::string Text(const char* key) { return StringHelper::GetString(key); }

    engine::AssetCatalog catalog;
};

} // namespace runstarttest
