// The developer sign-in panel on the title page of a "Local" build, against the fake game server: presets,
// the empty id, the mode "Local" that skips the sign-in, and the test sign-in followed by the game start.

#include "IntroTestWorld.h"

#include "game/devconsole/FakeLogin.h"
#include "game/startup/Intro_Root.h"

#include "engine/ui/widgets/InputField.h"

namespace {

using testsupport::FakeGameServer;

// Each test calls OpenPanel first or right after preparing settings and server replies. On a
// timeout OpenPanel returns nullptr, so the ASSERT_NE that follows it stops the test before the
// panel is used.
class FakeLoginTest : public introtest::IntroWorld {
protected:
    // The Local chain up to the panel.
    FakeLogin* OpenPanel() {
        Start("Local");
        if (!Until(&Ready)) {
            return nullptr;
        }
        // The page pointer is copied into the lambda, and Panel() is tested for null before its
        // owner, because the wait polls from a moment when the panel may not exist yet.
        Intro_Root* page = Page();
        // The page makes the panel from its own template when the Local road shows it.
        return Until([page] { return page->Panel() && page->Panel()->Owner()->ActiveInHierarchy(); }) ? page->Panel()
                                                                                                     : nullptr;
    }
};

TEST_F(FakeLoginTest, ThePanelShowsInLocalWithTheStoredFieldsAndNoLoginButtons) {
    // The three values are stored before OpenPanel, so the fields can show them as soon as the
    // panel is up.
    engine::Settings::Current().SetString("STRING_ID", "1001");
    engine::Settings::Current().SetString("STRING_IP", "10.0.0.5");
    engine::Settings::Current().SetString("STRING_PORT", "8080");
    FakeLogin* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->IdField()->GetText(), "1001");
    EXPECT_EQ(panel->IpField()->GetText(), "10.0.0.5");
    EXPECT_EQ(panel->PortField()->GetText(), "8080");
    EXPECT_FALSE(Page()->GoLogin()->ActiveSelf());
    EXPECT_EQ(Page()->TextVersion()->GetText(), "0.19.-.-.Local");
}

// A preset writes two things at different times: the mode goes to the settings on the click, while
// host and port only change the input fields.
TEST_F(FakeLoginTest, PresetsStoreTheModeAndFillOnlyTheFields) {
    FakeLogin* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->OnClickDev();
    EXPECT_EQ(engine::Settings::Current().GetString("FAKE_LOGIN_STRING"), "Dev");
    EXPECT_EQ(panel->IpField()->GetText(), FakeLogin::DevHost);
    EXPECT_EQ(panel->PortField()->GetText(), "443");
    panel->OnClickLocal();
    EXPECT_EQ(engine::Settings::Current().GetString("FAKE_LOGIN_STRING"), "Local");
    EXPECT_EQ(panel->IpField()->GetText(), "127.0.0.1");
    EXPECT_EQ(panel->PortField()->GetText(), "5000");
    // The fallback "none" is what comes back for a key that was not stored, so it tells an
    // unwritten address from one stored as empty text.
    EXPECT_EQ(engine::Settings::Current().GetString("STRING_IP", "none"), "none") << "stored only by start";
}

TEST_F(FakeLoginTest, AnEmptyIdStoresNothingAndSendsNothing) {
    FakeLogin* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // An address is typed although the id stays empty, so a start that stored the fields before
    // checking the id would show up in STRING_IP.
    panel->IpField()->SetText("1.2.3.4");
    panel->GameStart();
    // Ten frames give a wrongly queued request time to reach the server before the request list is
    // checked.
    Frames(10);
    EXPECT_NE(Ui()->FindPopup<MessageBoxConfirm>(), nullptr);
    EXPECT_EQ(engine::Settings::Current().GetString("STRING_IP", "none"), "none");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FakeLoginTest, LocalModeSendsTheGameStartWithoutSigningIn) {
    // The reply is held so that the start request stays open while its headers and stored id are
    // checked. Release has to come before QueueDone, which waits for that reply.
    server.Answer("outgame/start", FakeGameServer::Held(FakeGameServer::Status(204)));
    FakeLogin* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->OnClickLocal();
    panel->IdField()->SetText("1001");
    panel->GameStart();
    ASSERT_TRUE(Until([this] { return server.Count("outgame/start") == 1; }));
    EXPECT_EQ(server.Count("auth/authenticate"), 0);
    const FakeGameServer::Request start = server.Requests("outgame/start")[0];
    // With the sign-in skipped there is no token, so the typed id travels in its own header and
    // Authorization is empty.
    EXPECT_EQ(start.Header("x-authorized-user-id"), "1001");
    EXPECT_EQ(start.Header("Authorization"), "");
    EXPECT_EQ(start.Json["Store"], -1);
    EXPECT_EQ(start.Json["MCC"], 0);
    EXPECT_EQ(engine::Settings::Current().GetString("STRING_ID"), "1001");
    server.Release();
    ASSERT_TRUE(QueueDone());
}

TEST_F(FakeLoginTest, WithoutAModeTheTestSignInGoesFirst) {
    server.Answer("auth/authenticate",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.Authenticate",
                                           {{"AccessToken", "dev-token"},
                                            {"Expires", nullptr},
                                            {"AccountInfo", {{"Id", 1001}, {"Role", "user"}}}}));
    server.Answer("outgame/start", FakeGameServer::Held(FakeGameServer::Status(204)));
    FakeLogin* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // No preset is clicked here, so no mode is chosen and GameStart takes the road through
    // auth/authenticate.
    panel->IdField()->SetText("1001");
    panel->GameStart();
    ASSERT_TRUE(Until([this] { return server.Count("outgame/start") == 1; }));
    const FakeGameServer::Request auth = server.Requests("auth/authenticate")[0];
    EXPECT_EQ(auth.Json["ProviderId"], "test");
    EXPECT_EQ(auth.Json["ProviderUid"], "1001");
    // The token is the AccessToken of the sign-in reply above, which shows that the start waited
    // for that reply and used it.
    EXPECT_EQ(server.Requests("outgame/start")[0].Header("Authorization"), "Bearer dev-token");
    server.Release();
    ASSERT_TRUE(QueueDone());
}

TEST_F(FakeLoginTest, AFailedTestSignInIsReportedAndThePanelStaysUsable) {
    server.Answer("auth/authenticate", FakeGameServer::Status(500, "down"));
    FakeLogin* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->IdField()->SetText("1001");
    panel->GameStart();
    // The box marks the end of the failed exchange, so the counts below are read after both error
    // lines are written.
    ASSERT_TRUE(Until([] { return BoxCount() > 0; }));
    EXPECT_TRUE(log.HasError("Login Failed: Request Fail: (")) << "the sign-in reports the failed exchange";
    EXPECT_EQ(log.CountErrors("/auth/authenticate):down"), 2) << "the queue's line and the sign-in's";
    EXPECT_EQ(server.Count("outgame/start"), 0);
    EXPECT_TRUE(panel->Owner()->ActiveInHierarchy());
}

} // namespace
