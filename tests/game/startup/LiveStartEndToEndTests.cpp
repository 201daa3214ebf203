// The whole start of a "Live" client in-process, from the first scene to the lobby home, against the fake game
// server (documents, a label of size 0, an archive of design/ExcelJson) and a real broker: a guest signs in, starts
// the game, the five reads go out one after the other, the scene "Lobby" asks for the lobby entry, the lobby home
// shows the reply's level and the player's push topic is subscribed. After a restart through "Clear" the guest is
// signed in again without the login buttons.

#include "game/lobby/home/LobbyEntryWiring.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/home/StageLobby.h"
#include "game/multi/MultiPlayManager.h"
#include "game/startup/IntroPopups.h"
#include "game/startup/Intro_Root.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/StartupWiring.h"
#include "game/startup/platform/AuthService.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/scenes/UISceneLoader.h"
#include "data/Table.h"
#include "net/MqttClient.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/messages/LobbyMessages.h"
#include "platform/CloudMessaging.h"
#include "platform/DeviceServices.h"
#include "platform/FacebookSdk.h"
#include "platform/GoogleSignIn.h"
#include "platform/HostActivity.h"
#include "platform/IdentityService.h"
#include "platform/PlayGames.h"
#include "platform/PushNotifications.h"
#include "platform/RewardedVideo.h"
#include "platform/Tracking.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

#include "StartupTestSupport.h"
#include "support/FakeGameServerDocuments.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using introtest::DesignArchive;
using introtest::ResetStandIns;

using testsupport::FakeGameServer;
using Json = nlohmann::ordered_json;

constexpr std::int64_t kAccount = 777;

std::vector<std::string>& LobbyReplies() {
    static std::vector<std::string> seen;
    return seen;
}

// The lobby's own handlers of the chain's replies are not part of the start; these stand in for them.
void BindLobbyStandIns(ReceivePacketHandler::HandlerTable& table) {
    using Qorvel::ProtocolEnum::ResultCode;
    table.Add([](Qorvel::LocalResponse::UserMailList&, ResultCode) { LobbyReplies().push_back("UserMailList"); });
    table.Add([](Qorvel::LocalResponse::Missions&, ResultCode) { LobbyReplies().push_back("Missions"); });
    table.Add([](Qorvel::LocalResponse::BattlePassRefresh&, ResultCode) { LobbyReplies().push_back("BattlePass"); });
}



class LiveStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(temp.Path());
        engine::Settings::OpenCurrent(temp / "settings.db");
        ResetStandIns();
        platform::DeviceServices::SetPermissionGranted(std::string(SceneIntro::StoragePermission), true);
        platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        catalog.SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        catalog.SetCacheFolder(temp / "cache");

        ServerDefine::SetDocumentServer("Live", server.Http().Url());
        testsupport::ServedDocuments documents;
        documents.Version = fmt::format(R"({{"live":{{"clientVersion":"19","tableUrl":"{}","authUrl":"{}",)"
                                        R"("tableVersion":"v1","bundleVersion":"1.0.0"}}}})",
                                        server.Http().Url("/tables"), server.BaseUrl());
        testsupport::ServeDocuments(server, documents);
        testsupport::ServeArchive(server, "tables/v1/table_data.zip", DesignArchive());
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        AnswerTheGame();

        Startup::InstallStartup();
        Startup::AddHandlerRegistration(&BindLobbyStandIns);
        Startup::RegisterStartupScenes(scenes, {"Live", 19});
        LobbyEntry::Install(scenes);
        LobbyReplies().clear();
    }

    void TearDown() override {
        engine::Log::SetEnabled(true); // the "Live" chain switched it off
        StageLobby::SetIntroCheck({});
        // The view pools outlive the engine: take back what the chain's two preloads filed.
        for (const std::vector<std::string>& keys :
             {SceneIntro::IntroTemplateKeys(), SceneIntro::LobbyTemplateKeys()}) {
            for (const std::string& key : keys) {
                GlobalPoolManager::Get()->Destroy(key);
            }
        }
        // The chain loaded the design tables in its own language: later tests must not read them.
        Table::Clear();
        ServerDefine::BindWebUrlSource();
        ServerDefine::SetDocumentServer("Live", "");
        ResetStandIns();
        engine::Settings::CloseCurrent();
        engine::Paths::SetPersistentDataPath({});
    }

    void AnswerTheGame() {
        const Json account = {{"Id", kAccount},
                              {"Providers", Json::array({{{"ProviderId", "guest"}, {"ProviderUid", "device"}}})},
                              {"Role", "user"}};
        server.Answer(
            "auth/authenticate",
            FakeGameServer::Envelope("Qorvel.LocalResponse.Authenticate",
                                     {{"AccessToken", "access-777"}, {"Expires", nullptr}, {"AccountInfo", account}}));
        const Json profile = {{"UserId", kAccount}, {"NickName", "Guest777"}, {"Exp", 350}, {"State", 10}};
        server.Answer("outgame/start",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.GameStart",
                                               {{"UserInfo", profile}, {"serverTime", "2026-05-01T10:00:00"}}));
        server.Answer("mail/get",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList", {{"MailList", Json::array()}}));
        server.Answer("mission", FakeGameServer::Envelope("Qorvel.LocalResponse.Missions", {{"Data", Json::array()}}));
        server.Answer("multi/get-multiplay-season-info",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo", {{"SeasonId", 1}}));
        server.Answer("craft/get-craft-list",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.GetCraftList", {{"CraftList", Json::array()}}));
        server.Answer("outgame/battle-pass-refresh", FakeGameServer::Envelope("Qorvel.LocalResponse.BattlePassRefresh",
                                                                              {{"BattlePass", Json::object()}}));
        server.Answer("outgame/move-lobby",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.MoveLobby", {{"UserInfo", profile}}));
    }

    // Frames of 1/60 s, yielding to the transfers on their threads, until the condition holds.
    template <class F>
    static ::testing::AssertionResult Await(F&& condition,
                                            std::chrono::milliseconds deadline = testsupport::kWaitDeadline) {
        return testsupport::WaitUntil(std::forward<F>(condition), "the start-up", 1.0f / 60.0f, deadline);
    }

    void ReachTheLobby();

    static Intro_Root* Title() {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->Find<Intro_Root>() : nullptr;
    }
    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveInHierarchy(); }

    std::vector<std::string> PathsAfter(std::string_view first) const {
        std::vector<std::string> paths;
        bool started = false;
        for (const FakeGameServer::Request& request : server.Requests()) {
            started = started || request.Path == first;
            if (started && !request.Path.starts_with("version/") && !request.Path.starts_with("tables/")) {
                paths.push_back(request.Path);
            }
        }
        return paths;
    }

    // Publishes a season reply on the topic until its handler has stored the season (the "Live" build writes no
    // log to look at).
    bool PushReaches(const std::string& topic) {
        const std::string text = R"({"Id":"Qorvel.LocalResponse.MultiplaySeasonInfo","ResultCode":"Success",)"
                                 R"("SeasonId":42})";
        for (int i = 0; i < 40; ++i) {
            server.Publish(topic, text);
            if (Await([] { return MultiPlayManager::Instance()->MultiplaySeasonId == 42; },
                      std::chrono::milliseconds(250))) {
                return true;
            }
        }
        return false;
    }

    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    engine::SceneManager scenes;
    engine::AssetCatalog catalog;
    testsupport::FakeGameServerWithBroker server;
};

// From the first scene to the lobby home: the login buttons, a guest sign-in, the touch area, the agreement.
void LiveStartTest::ReachTheLobby() {
    scenes.LoadScene(Startup::BootScene);
    ASSERT_TRUE(Await([] { return Title() && Shown(Title()->GoLogin()); })) << "the login buttons after the load";
    MqttClient* push = MqttClient::Instance();
    ASSERT_NE(push, nullptr);
    // The channel object is made here with its defaults; point it at the test broker and connect it.
    push->brokerAddress = server.Broker().Host();
    push->brokerPort = server.Broker().Port();
    push->Connect();
    Intro_Root* title = Title();
    EXPECT_FALSE(Shown(title->GoAppleLogin()));
    EXPECT_FALSE(Shown(title->GoTouch()));

    title->OnClick_Guest();
    ASSERT_TRUE(Await([&] { return Shown(title->GoTouch()); })) << "signed in";
    title->OnClick_Btn_GameStart();
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(Await([&] { return ui->FindPopup<IntroAgreePopup>() != nullptr; }));
    IntroAgreePopup* agreement = ui->FindPopup<IntroAgreePopup>();
    agreement->OnClickAgree(true);
    agreement->OnClickPush(true);
    agreement->OnClickStart();
    ASSERT_TRUE(Await([&] { return ui->Find<Lobby_Root>() != nullptr; })) << "the lobby home opens";
}

TEST_F(LiveStartTest, AGuestGoesFromTheFirstSceneToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(ReachTheLobby());
    Lobby_Root* lobby = UIManager::Instance()->Find<Lobby_Root>();
    EXPECT_EQ(lobby->userLevel, 3) << "the level of the game start's profile";
    EXPECT_EQ(lobby->TextNickName()->GetText(), "Guest777");
    engine::Scene* active = engine::SceneManager::Current().ActiveScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Name(), "Lobby");

    const std::vector<std::string> expected = {"outgame/start",
                                               "mail/get",
                                               "mission",
                                               "multi/get-multiplay-season-info",
                                               "craft/get-craft-list",
                                               "outgame/battle-pass-refresh",
                                               "outgame/move-lobby"};
    std::vector<std::string> paths = PathsAfter("outgame/start");
    ASSERT_GE(paths.size(), expected.size());
    paths.resize(expected.size());
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(LobbyReplies(), (std::vector<std::string>{"UserMailList", "Missions", "BattlePass"}));
    const FakeGameServer::Request start = server.Requests("outgame/start").at(0);
    EXPECT_EQ(start.Json["MCC"], 0);
    EXPECT_EQ(start.Json["Store"], 1);
    EXPECT_EQ(start.Json["OS"], 11);
    EXPECT_EQ(start.Json["UDID"], Platform::AuthService::GetDeviceId());
    EXPECT_EQ(start.Header("Authorization"), "Bearer access-777");
    EXPECT_EQ(MultiPlayManager::Instance()->MultiplaySeasonId, 1) << "the game start's season read";
    EXPECT_TRUE(PushReaches(fmt::format("kt/user/{}", kAccount))) << server.Broker().LogText();
}

// Disabled: the title page keeps the canvas scaler it found on its first push, and the restart's wipe destroys
// that scaler with the UI root, so the next push of the pooled page writes freed memory (AddressSanitizer stops
// here). Enable once the page looks its scaler up again after a restart.
TEST_F(LiveStartTest, AfterARestartThroughClearTheGuestSignsInAgainWithoutButtons) {
    ASSERT_NO_FATAL_FAILURE(ReachTheLobby());
    // The restart: every scene object but the kept ones goes, and "Intro" runs the whole chain again.
    const int authBefore = server.Count("auth/authenticate");
    UISceneLoader::Instance()->MoveTo("Clear");
    ASSERT_TRUE(Await([&] { return server.Count("auth/authenticate") == authBefore + 1; }))
        << "the last login type signs in again";
    ASSERT_TRUE(Await([] { return Title() && Shown(Title()->GoTouch()); }));
    EXPECT_FALSE(Shown(Title()->GoLogin())) << "no login buttons";
    EXPECT_EQ(server.Requests("auth/authenticate").back().Json["ProviderId"], "guest");
}

} // namespace
