// The "Live" road in one process, against the fake game server and a real broker: documents, an empty label,
// an archive of the design tables, the login buttons, a guest sign-in, the touch, the agreement and the game
// start with its body and the bearer of the sign-in reply.

#include "IntroTestWorld.h"

#include "game/startup/IntroPopups.h"
#include "game/startup/Intro_Root.h"
#include "game/startup/platform/AuthService.h"
#include "net/MqttClient.h"


namespace {

using testsupport::FakeGameServer;

class IntroLiveRoadTest : public introtest::IntroWorld {};

TEST_F(IntroLiveRoadTest, GuestSignsInAgreesAndSendsTheGameStart) {
    engine::Settings::Current().SetInt("LOCAL_LANGUAGE", 1);
    ServeDocuments();
    MqttClient::Instance()->brokerPort = server.Broker().Port();
    server.Answer("auth/authenticate",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.Authenticate",
                                           {{"AccessToken", "bearer-77"},
                                            {"Expires", nullptr},
                                            {"AccountInfo",
                                             {{"Id", 77},
                                              {"Providers", nlohmann::ordered_json::array(
                                                                {{{"ProviderId", "guest"},
                                                                  {"ProviderUid", Platform::AuthService::GetDeviceId()}}})},
                                              {"Role", "user"}}}}));
    server.Answer("outgame/start", FakeGameServer::Held(FakeGameServer::Status(204)));

    Start("Live");
    ASSERT_TRUE(Until(&Ready)) << "the chain did not reach the title";
    Intro_Root* page = Page();
    ASSERT_TRUE(Until([page] { return page->GoLogin()->ActiveSelf(); }));
    EXPECT_FALSE(page->GoAppleLogin()->ActiveSelf());
    EXPECT_FALSE(page->GoTouch()->ActiveSelf());
    EXPECT_EQ(page->TextVersion()->GetText(), "0.19.3.v1.Live");
    EXPECT_EQ(server.Count("tables/v1/table_data.zip"), 1);

    page->OnClick_Guest();
    ASSERT_TRUE(Until([page] { return page->isFinish; }));
    EXPECT_TRUE(page->GoTouch()->ActiveSelf());
    EXPECT_FALSE(page->GoLogin()->ActiveSelf());
    const FakeGameServer::Request auth = server.Requests("auth/authenticate")[0];
    EXPECT_EQ(auth.Json["ProviderId"], "guest");
    EXPECT_TRUE(auth.Json["FcmToken"].is_null()) << "no cloud-messaging token was reported";

    page->OnClick_Btn_GameStart();
    IntroAgreePopup* agree = Ui()->FindPopup<IntroAgreePopup>();
    ASSERT_NE(agree, nullptr) << "no agreement stored yet";
    Frames(20);
    agree->OnClickStart();
    ASSERT_TRUE(Until([this] { return server.Count("outgame/start") == 1; }));
    EXPECT_EQ(engine::Settings::Current().GetInt("Agreement_77", 0), 1);
    EXPECT_TRUE(page->MoveLobbyScene);

    const FakeGameServer::Request start = server.Requests("outgame/start")[0];
    EXPECT_EQ(start.Json["Id"], "Qorvel.GameStart");
    EXPECT_EQ(start.Json["MCC"], 0);
    EXPECT_EQ(start.Json["Store"], 1);
    EXPECT_EQ(start.Json["OS"], 11);
    EXPECT_EQ(start.Json["UDID"], Platform::AuthService::GetDeviceId());
    EXPECT_EQ(start.Header("Authorization"), "Bearer bearer-77");

    page->OnClick_Btn_GameStart(); // agreed now: straight to the game start, which is sent once per push
    Frames(30);
    EXPECT_EQ(NetworkManager::Instance()->QueuedCount(), 1u) << "only the held game start is queued";
    EXPECT_EQ(server.Count("outgame/start"), 1);
    server.Release();
    ASSERT_TRUE(QueueDone());
}

} // namespace
