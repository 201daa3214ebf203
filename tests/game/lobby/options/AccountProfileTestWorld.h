#pragma once
// The lobby test world with what the account and profile popups reach: a signed-in guest account 1001 on the
// account service (identity stand-in set up), the scripted platform stand-ins reset, the music player and the
// sound manager, the nickname and account reply handlers, the popups' templates, and a scene loader whose
// "Clear" scene only counts its loads (the restart). Frames are 1/60 s.

#include "game/lobby/home/LobbyTestWorld.h"
#include "../../startup/StartupTestSupport.h"

#include "app/locks/CommonPopupLockPacket.h"
#include "app/scenes/CommonLoadingPopup.h"
#include "app/scenes/SceneFlowViews.h"
#include "app/scenes/UISceneLoader.h"
#include "game/lobby/home/LobbyEntryViews.h"
#include "game/lobby/options/LobbyOptionPopup.h"
#include "game/lobby/options/LobbyPlayerInfoPopup.h"
#include "game/lobby/options/NickNameSettingPopup.h"
#include "game/lobby/options/NicknameHandlers.h"
#include "game/lobby/options/SupportLinks.h"
#include "game/startup/platform/AccountHandlers.h"
#include "game/startup/platform/AuthService.h"
#include "platform/CloudMessaging.h"
#include "platform/DeviceServices.h"
#include "platform/FacebookSdk.h"
#include "platform/GoogleSignIn.h"
#include "platform/IdentityService.h"
#include "platform/PlayGames.h"
#include "platform/PushNotifications.h"
#include "platform/Tracking.h"
#include "state/platform/Auth.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/Paths.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace accounttest {

using testsupport::FakeGameServer;

using introtest::ResetStandIns;

inline void BindAccountProfileHandlers(ReceivePacketHandler::HandlerTable& table) {
    lobbytest::BindLobbyHandlers(table);
    ReceivePacketHandler::RegisterAccountHandlers(table);
    ReceivePacketHandler::RegisterNicknameHandlers(table);
    // The link reply is read by the account service's own promise.
    table.Add([](Qorvel::LocalResponse::LinkProvider&, Qorvel::ProtocolEnum::ResultCode) {});
}

inline nlohmann::ordered_json AccountJson(std::int64_t id, const std::string& provider, const std::string& uid) {
    return {{"Id", id},
            {"Providers", nlohmann::ordered_json::array({{{"ProviderId", provider}, {"ProviderUid", uid}}})},
            {"Role", "user"},
            {"Block", {{"Status", false}, {"StartDate", "2024-03-01T00:00:00"}, {"EndDate", "2024-04-01T00:00:00"}}}};
}

class AccountProfileTest : public lobbytest::LobbyTest {
protected:
    static constexpr std::int64_t kUserId = 1001;

    void SetUp() override {
        engine::Paths::SetPersistentDataPath(temp.Path());
        ResetStandIns();
        lobbytest::LobbyTest::SetUp();
        RegisterSceneFlowFrameViews();
        RegisterLobbyEntryViews();
        for (const char* key : {"Common_Loading", "Lobby_NicknameSetting_Popup", "Chapter_Inventory_Popup",
                                "Lobby_PlayerLevelUp_Popup"}) {
            PreloadFile(key);
        }
        ReceivePacketHandler::Register_RecvHandlers({&BindAccountProfileHandlers});
        platform::DeviceServices::SetQuitHandler([this] { ++quits; });

        auto account = std::make_shared<Qorvel::AccountInfo>();
        account->Id = kUserId;
        account->Providers.push_back({"guest", Platform::AuthService::GetDeviceId()});
        Platform::Auth::Instance()->AuthUser = account;
        service = Platform::AuthService::Instance();
        ASSERT_NE(service, nullptr);
        lobby::SetSupportConfig(std::nullopt);
        log.Clear();
    }

    void TearDown() override {
        LobbyOptionPopup::LinkOverride = {};
        lobby::SetSupportConfig(std::nullopt);
        platform::DeviceServices::SetQuitHandler({});
        if (Platform::Auth* auth = Platform::Auth::Instance()) {
            auth->AuthUser = nullptr;
        }
        lobbytest::LobbyTest::TearDown();
        UISceneLoader::ResetInstance();
        ResetStandIns();
        engine::Paths::SetPersistentDataPath({});
    }

    // A scene loader with an asset catalog and a "Clear" scene that counts its loads, for the tests that restart
    // the client (the lobby's other tests run without a catalog, whose missing music would be an error).
    void EnableRestart() {
        scenes.emplace();
        catalog.emplace();
        catalog->SetAssetRoot(temp.Path() / "assets");
        catalog->SetCacheFolder(temp.Path() / "cache");
        scenes->RegisterScene("Clear", [this](engine::Scene&) { ++loads["Clear"]; });
        engine::SceneObject::Create("UISceneLoader")->AddComponent<UISceneLoader>();
        ASSERT_NE(UISceneLoader::Instance(), nullptr);
    }

    // The music player (made only by the tests that need it: the lobby home plays its music when one exists).
    BackgroundMusic* MusicPlayer() {
        if (!BackgroundMusic::Instance()) {
            engine::SceneObject* player = engine::SceneObject::Create("Music");
            player->AddComponent<engine::AudioSource>();
            player->AddComponent<BackgroundMusic>();
        }
        return BackgroundMusic::Instance();
    }

    // The identity set-up of the account service, as the intro scene runs it.
    void InitializeService() {
        service->Initialize();
        Run(20);
        ASSERT_TRUE(service->IsIdentityReady());
    }

    LobbyOptionPopup* OpenOptions() {
        LobbyOptionPopup* popup = ui->PushPopup<LobbyOptionPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup();
        }
        Run(2);
        return popup;
    }

    // Texts of the open message boxes, lowest first.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (MessageBoxConfirm* box : ui->FindAllPopup<MessageBoxConfirm>()) {
            texts.push_back(box->textMessage ? box->textMessage->GetText() : std::string());
        }
        return texts;
    }
    // Answers the topmost box.
    void Answer(bool ok) {
        std::vector<MessageBoxConfirm*> open = ui->FindAllPopup<MessageBoxConfirm>();
        ASSERT_FALSE(open.empty());
        if (ok) {
            open.back()->Click_OK();
        } else {
            open.back()->Click_Cancel();
        }
        Run(30);
    }
    void CloseBoxes() {
        while (!ui->FindAllPopup<MessageBoxConfirm>().empty()) {
            Answer(true);
        }
    }
    bool OverlayUp() const { return ui->FindOverlay<CommonPopupLockPacket>() != nullptr; }
    static std::string Text(const std::string& key) { return StringHelper::GetString(key); }

    std::optional<engine::SceneManager> scenes;
    std::optional<engine::AssetCatalog> catalog;
    std::map<std::string, int> loads;
    Platform::AuthService* service = nullptr;
    int quits = 0;
};

} // namespace accounttest
