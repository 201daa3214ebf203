#pragma once
// The lobby as the move-lobby reply leaves it, for the lobby tests: the UI root with the lobby's templates of
// assets/views preloaded, the design tables of design/ExcelJson with their strings, a signed-in player of level 1
// (character 1 in its default skin), the server clock in the first design season (2026-12-26 12:00 UTC), and a
// fake game server on loopback that answers the lobby's reads ("mission", "ad/callback", "mail/get") with empty
// successes unless a test scripts otherwise. Frames are 1/60 s.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/tables/TableUserLevel.h"
#include "game/equipment/EquipmentHandlers.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/home/LobbyHandlers.h"
#include "game/lobby/home/LobbyLinks.h"
#include "game/lobby/home/LobbyViews.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/multi/MultiPlayManager.h"
#include "game/multi/MultiplayHandlers.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/SingleMode_Root.h"
#include "game/tutorials/TutorialHandlers.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/ReceivePacketHandler.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/input/EventSystem.h"
#include "engine/record/DateTime.h"
#include "engine/ui/Screen.h"

#include "support/FakeGameServer.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lobbytest {

using testsupport::FakeGameServer;

inline const std::vector<std::string> kLobbyTemplates = {
    "Lobby_Root",
    "Lobby_Root_BottomMenu",
    "Hud_Lobby",
    "Mission_Popup",
    "EventPopup_SpecialMission_Popup",
    "BattlePass_Popup",
    "Shop_Root",
    "Mail_Popup",
    "Lobby_Option_Popup",
    "Lobby_PlayerInfo_Popup",
    "Lobby_SelectGameMode_Popup",
    "StaminaBuy_Popup",
    "Equipment_Root",
    "Workshop_Root",
    "Craft_Root",
    "Character_Root",
    "Dictionary_Root",
    "MultiMode_Ranking_Popup",
    "MultiMode_NewSeason_Popup",
    "Tutorial_01",
    "Tutorial_06_NickName",
    "Tutorial_09_BattlePass",
    "Tutorial_10_Shop",
    "Tutorial_11_Craft",
    "Tutorial_12_Multi_Guide",
    "Tutorial_13_Workshop_Reinforce",
    "Tutorial_14_Workshop_Transcendence",
    "Tutorial_15_Workshop_Decomposition",
    "Tutorial_16_Workshop_GemSocket",
    "Tutorial_21_Character",
};

// Unix seconds of a design-data date text.
inline std::int64_t UnixAt(const char* text) {
    return TimeManager::ToUTCTime(std::string_view(text));
}

inline void BindLobbyHandlers(ReceivePacketHandler::HandlerTable& table) {
    ReceivePacketHandler::RegisterLobbyHandlers(table);
    ReceivePacketHandler::RegisterEquipmentHandlers(table);
    ReceivePacketHandler::RegisterMultiplayHandlers(table);
    // The advert list's own handler does nothing (the callers act on their promise); it is not the lobby's.
    table.Add([](Qorvel::LocalResponse::GetAdList&, Qorvel::ProtocolEnum::ResultCode) {});
    ReceivePacketHandler::RegisterTutorialHandlers(table);
}

class LobbyTest : public ::testing::Test {
protected:
    static constexpr const char* kNow = "2026-12-26 12:00:00";

    void SetUp() override {
        engine::Settings::OpenCurrent(temp.Path() / "settings.db");
        engine::Screen::SetSize(1920, 1080);
        util::ResetLockPacketRequests();
        RegisterUIFrameViews();
        RegisterMessageBoxViews();
        RegisterLobbyViews();
        // The run's pages the lobby opens (registered by the run's own views at start-up).
        RegisterViewClass<SingleMode_Root>("SingleMode_Root");
        MultiModeRoot::Register();
        BindStringSource();
        BindAppFrameSources();
        tables.emplace(TableFolder());
        tables->LoadAll();
        ASSERT_TRUE(tables->Finished());
        for (const char* key : {"Common_OK_Popup", "Common_System_Popup", "Common_Lock_Popup", "WaitingLockPacket"}) {
            PreloadFile(key);
        }
        for (const std::string& key : kLobbyTemplates) {
            PreloadFile(key);
        }
        for (const char* key : {"SingleMode_ChapterInfo_List", "MultiMode_Root", "MultiMode_WaitingRoom"}) {
            PreloadFile(key);
        }
        UIRoot::Create();
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        TimeManager::testAddTime = 0;
        TimeManager::SetUTCStandard(UnixAt(kNow));

        data = ClientGlobalData::Instance();
        race = MultiPlayManager::Instance();
        ASSERT_NE(data, nullptr);
        ASSERT_NE(race, nullptr);
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->UserId = 1001;
        profile->NickName = "Tester";
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
        profile->Gold = 1200;
        profile->Cash = 30;
        profile->PaidCash = 12;
        profile->Stamina = 60;
        profile->StaminaLastChargeTime = TimeManager::ToDateValue(UnixAt(kNow));
        profile->State = Define::UserState::IsLobby;
        data->UserInfo = profile;
        data->CreateMission();
        race->MultiplaySeasonId = 1;

        ReceivePacketHandler::Register_RecvHandlers({&BindLobbyHandlers});
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        server.Answer("mission", FakeGameServer::Envelope("Qorvel.LocalResponse.Missions", {{"Data", nlohmann::ordered_json::array()}}));
        server.Answer("ad/callback",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.GetAdList", {{"AdList", nlohmann::ordered_json::array()}}));
        server.Answer("outgame/tutorial-clear", FakeGameServer::Envelope("Qorvel.LocalResponse.TutorialClear"));
        server.Answer("mail/get",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList", {{"MailList", nlohmann::ordered_json::array()}}));
        log.Clear();
    }

    void TearDown() override {
        // A read still on its way holds its promise's callbacks until it ends.
        if (NetworkManager::Instance()) {
            EXPECT_TRUE(Settle());
        }
        LobbyLinks::Reset();
        ServerDefine::BindWebUrlSource();
        ReceivePacketHandler::Register_RecvHandlers({});
        TimeManager::testAddTime = 0;
        TimeManager::SetUTCStandard(0);
        util::ResetLockPacketRequests();
        for (const std::string& group : groups) {
            GlobalPoolManager::Get()->Destroy(group);
        }
        engine::Screen::Reset();
        tables.reset();
        engine::Settings::CloseCurrent();
    }

    // The tables of the test: the design rows unless a test changes some.
    virtual std::filesystem::path TableFolder() { return testsupport::TableFixture::DesignFolder(); }

    void PreloadFile(const std::string& key) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
        groups.push_back(key);
    }

    static void Run(int frames) { testsupport::RunFrames(frames, testsupport::kFrame); }

    // Frames, yielding to the loopback exchanges on their threads, until `done` holds.
    template <class F> static testing::AssertionResult Pump(F&& done) {
        return testsupport::WaitUntil(std::forward<F>(done), "the lobby's exchanges", testsupport::kFrame);
    }
    // Lets every queued exchange finish and be handled.
    static ::testing::AssertionResult Settle() {
        NetworkManager* network = NetworkManager::Instance();
        ::testing::AssertionResult done = Pump([network] { return network->QueuedCount() == 0; });
        Run(2);
        return done;
    }

    // The player's total exp at the start of `level` (the previous row's Exp; 0 for level 1).
    static int ExpOfLevel(int level) {
        const auto* levels = Table::Get<TableUserLevel>();
        const Qorvel::UserLevelData* row = levels ? levels->GetUserLevelData(level - 1) : nullptr;
        return row ? row->Exp : 0;
    }
    void SetLevel(int level) { data->UserInfo->Exp = ExpOfLevel(level); }
    void ClearTutorials(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            data->UserInfo->TutorialList.push_back({id});
        }
    }

    // The home page pushed (which pushes the HUD) and set up the way the move-lobby reply does.
    Lobby_Root* OpenHome(int level, bool isLevelChange = false) {
        Lobby_Root* home = ui->Push<Lobby_Root>();
        EXPECT_NE(home, nullptr);
        if (home) {
            home->Setup(level, isLevelChange);
        }
        data->LobbyState = Define::LobbyState::Lobby;
        return home;
    }
    Hud_Lobby* Hud() const { return ui->FindHud<Hud_Lobby>(); }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const FakeGameServer::Request& request : server.Requests()) {
            paths.push_back(request.Path);
        }
        return paths;
    }

    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    engine::EventSystem events;
    std::optional<testsupport::TableFixture> tables;
    FakeGameServer server;
    std::vector<std::string> groups;
    UIManager* ui = nullptr;
    ClientGlobalData* data = nullptr;
    MultiPlayManager* race = nullptr;
};

} // namespace lobbytest
