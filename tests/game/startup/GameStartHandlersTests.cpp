// The game start, lobby entry and refresh replies against the fake game server on loopback: the clock base, the
// follow-up reads one after the other, the move to the scene "Lobby" and its entry request, the lobby home and
// the level-up popup, a held race, the activity report, and replies that carry no profile.

#include "game/startup/GameStartHandlers.h"

#include "../SceneFlowTestSupport.h"

#include "game/equipment/CraftHandlers.h"
#include "game/lobby/home/LobbyEntryViews.h"
#include "game/lobby/options/LobbyPlayerLevelUpPopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/home/StageLobby.h"
#include "game/multi/MultiPlayManager.h"
#include "game/multi/MultiplayHandlers.h"
#include "game/multi/MultiModeViews.h"
#include "game/startup/platform/AccountHandlers.h"
#include "game/tutorials/TutorialHandlers.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/PopupMessage.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/ReceivePacketHandler.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/SignInMessages.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"
#include "ui/SoundManager.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

#include "support/FakeGameServer.h"
#include "support/TableFixture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::FakeGameServer;
using Json = nlohmann::ordered_json;

// The order is part of the test: a position here picks the matching held reply, and the first i +
// 1 entries are the exact requests expected at step i. Position 3 is the craft read and position 4
// the battle pass.
const std::vector<std::string> kChain = {"mail/get", "mission", "multi/get-multiplay-season-info",
                                         "craft/get-craft-list", "outgame/battle-pass-refresh"};

// Level 1 below 100 exp, 2 below 300, 3 below 600 (design/ExcelJson/UserLevel.json).
Json Profile(int exp, int state = 10, const char* nickname = "Tester") {
    // The profile has no level of its own; tests choose it through Exp. For example 120 lies
    // between 100 and 300 and gives level 2, while 350 lies between 300 and 600 and gives level 3.
    return {{"UserId", 1001},
            {"NickName", nickname},
            {"Exp", exp},
            {"State", state},
            {"Gold", 50},
            {"CurrentCharacterId", 1},
            {"CharacterList", Json::array({{{"Level", 1}, {"Id", 1}, {"CurrentSkinId", "스킨_1_01"}}})}};
}

// The default time is one minute and thirty seconds after the epoch, so a clock based on it starts
// at 90.
Json GameStartReply(const Json& profile, const char* serverTime = "1970-01-01T00:01:30") {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.GameStart",
                                        {{"UserInfo", profile}, {"serverTime", serverTime}});
}

// The list is static because the handlers below are plain lambdas without a fixture. It outlives
// each test, so SetUp has to clear it.
std::vector<std::string>& Handled() {
    static std::vector<std::string> handled;
    return handled;
}

// Stand-ins for the lobby's handlers of the chain's replies, noting each reply they see.
void BindLobbyStandIns(ReceivePacketHandler::HandlerTable& table) {
    using Qorvel::ProtocolEnum::ResultCode;
    // Only mail, missions and battle pass are noted here. The season and craft replies go to the
    // real handlers, so they add nothing to Handled() and are checked through the state they
    // change.
    table.Add([](Qorvel::LocalResponse::UserMailList&, ResultCode) { Handled().push_back("UserMailList"); });
    table.Add([](Qorvel::LocalResponse::Missions&, ResultCode) { Handled().push_back("Missions"); });
    table.Add([](Qorvel::LocalResponse::BattlePassRefresh&, ResultCode) { Handled().push_back("BattlePassRefresh"); });
    // The lobby home's own reads once it opens; the callers act on their promises.
    table.Add([](Qorvel::LocalResponse::GetAdList&, ResultCode) {});
    ReceivePacketHandler::RegisterTutorialHandlers(table);
}

// Fixture that feeds server replies straight into the real handlers and watches the requests,
// scenes and pages that follow. A test sets the server's answers first, then calls Dispatch, then
// waits with Await, since a handler may send its next request at once. The derived parameterised
// fixtures share this set-up.
class LobbyEntryTest : public gamescenetest::GameSceneFlowTest {
protected:
    // The base set-up runs first, and the views, tables, scene and handlers are all in place
    // before StartInIntro. A failed ASSERT in here skips the test body but still runs TearDown,
    // which is why TearDown checks its singletons for null.
    void SetUp() override {
        GameSceneFlowTest::SetUp();
        engine::Paths::SetPersistentDataPath(temp.Path());
        RegisterLobbyEntryViews();
        // The fixture's title scene is a stand-in: a lobby that found no title controller would load it again.
        StageLobby::SetIntroCheck({});
        // The home page pushes its HUD, and on a first connect the first tutorial, whose title comes from the
        // language's atlas.
        for (const char* key : {"Lobby_Root", "Hud_Lobby", "Tutorial_01", "Lobby_PlayerLevelUp_Popup"}) {
            PreloadFile(key);
        }
        // Each atlas is a folder plus a .spriteatlas file of the same name, and both are copied.
        // These filesystem calls throw on error, so an atlas absent from the source tree fails the
        // set-up at once.
        const std::filesystem::path sprites = temp.Path() / "assets" / "Bundles" / "Sprite";
        std::filesystem::create_directories(sprites);
        for (const char* atlas : {"Atlas_Localize_KR", "Atlas_Localize_EN"}) {
            const std::filesystem::path from = std::filesystem::path(QORVEL_SOURCE_DIR) / "assets/Bundles/Sprite";
            std::filesystem::copy(from / atlas, sprites / atlas, std::filesystem::copy_options::recursive);
            std::filesystem::copy_file(from / (std::string(atlas) + ".spriteatlas"),
                                       sprites / (std::string(atlas) + ".spriteatlas"));
        }
        // The tables have to be loaded before any reply is handled: levels are looked up from Exp,
        // and the game start builds the local missions from them.
        ASSERT_GT(tables.LoadAll(), 0);
        ASSERT_TRUE(tables.Finished());
        // The counter goes up after the scene is built, so loads["Lobby"] == 1 means the lobby
        // scene is in place, and 0 proves that the chain has not moved on.
        scenes.RegisterScene("Lobby", [this](engine::Scene& scene) {
            StageLobby::BuildScene(scene);
            ++loads["Lobby"];
        });
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterAccountHandlers,
                                                     &ReceivePacketHandler::RegisterGameStartHandlers,
                                                     &ReceivePacketHandler::RegisterMultiplayHandlers,
                                                     &ReceivePacketHandler::RegisterCraftHandlers, &BindLobbyStandIns});
        Handled().clear();
        // The lambda captures the fixture and reads its server's address on each call, so it must
        // not be used after the fixture is gone. TearDown binds the usual source again once the
        // queue is empty.
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        StartInIntro();
        // The singletons are fetched only after the intro has started. The flag and the race are
        // then reset, so that nothing left in them steers the first MoveLobby reply.
        state = ClientGlobalData::Instance();
        ASSERT_NE(state, nullptr);
        state->isLevelUp = false;
        if (MultiPlayManager* race = MultiPlayManager::Instance()) {
            race->ResetMultiMode();
        }
        ui = UIManager::Instance();
    }

    // The order matters: the queue is drained while the server and handlers are still there, then
    // the address source, handlers and global data are reset, and the base tears down after that.
    void TearDown() override {
        // A read still on its way holds its promise's callbacks until it ends.
        if (NetworkManager* network = NetworkManager::Instance()) {
            EXPECT_TRUE(Await([network] { return network->QueuedCount() == 0; }));
        }
        // The lobby's music has no sound file in the tree: an opened home page logs its miss.
        log.CountErrors("BGM_OUTGAME_LOBBY");
        ServerDefine::BindWebUrlSource();
        ReceivePacketHandler::Register_RecvHandlers({});
        // Clear is followed by an explicit reset of isLevelUp, so the next test does not start
        // with a pending level-up.
        if (ClientGlobalData* data = ClientGlobalData::Instance()) {
            data->Clear();
            data->isLevelUp = false;
        }
        GameSceneFlowTest::TearDown();
        engine::Paths::SetPersistentDataPath({});
    }

    // Every read of the chain and the lobby entry answered with Success.
    void AnswerEverything(const Json& moveLobbyProfile) {
        // These are standing answers that serve any number of requests; a test overrides one by
        // calling Answer or AnswerOnce afterwards. The move-lobby reply carries the caller's
        // profile, so its level can differ from that of the game start reply.
        server.Answer("mail/get",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList", {{"MailList", Json::array()}}));
        server.Answer("mission", FakeGameServer::Envelope("Qorvel.LocalResponse.Missions", {{"Data", Json::array()}}));
        server.Answer("multi/get-multiplay-season-info",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo",
                                               {{"SeasonId", 7},
                                                {"Grade", 2},
                                                {"Point", 40},
                                                {"Exp", 1200},
                                                {"MaxScore", 880},
                                                {"ProvideEquipment", true},
                                                {"MultplayGameInfoList", Json::array()}}));
        server.Answer("craft/get-craft-list",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.GetCraftList",
                                               {{"CraftList", Json::array({{{"CraftId", "CR_3"}, {"Count", 2}}})}}));
        server.Answer("outgame/battle-pass-refresh", FakeGameServer::Envelope("Qorvel.LocalResponse.BattlePassRefresh",
                                                                              {{"BattlePass", Json::object()}}));
        server.Answer("ad/callback",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.GetAdList", {{"AdList", Json::array()}}));
        server.Answer("outgame/tutorial-clear", FakeGameServer::Envelope("Qorvel.LocalResponse.TutorialClear"));
        server.Answer("outgame/move-lobby",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.MoveLobby", {{"UserInfo", moveLobbyProfile}}));
    }

    // The handler runs inside this call, so a test may check the clock, the profile or an opened
    // page on its next line. The ASSERT ends only this helper, not the calling test.
    void Dispatch(const Json& envelope) { ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(envelope.dump())); }

    // Frames, yielding to the transfers on their threads, until the condition holds.
    template <class F> static testing::AssertionResult Await(F&& condition) {
        // kStep is the frame time handed to the wait, so the game clock moves on while waiting. A
        // test that must keep the clock still calls WaitUntil itself with 0.0f.
        return testsupport::WaitUntil(std::forward<F>(condition), "the start-up chain", scenetest::kStep);
    }

    // Lists the paths of all requests so far in the order the server recorded them, repeats
    // included, so comparing the whole list checks order and absence together.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const FakeGameServer::Request& request : server.Requests()) {
            paths.push_back(request.Path);
        }
        return paths;
    }

    // What is loaded, for a failure's message.
    static std::string Scenes() {
        std::string text = "active: " + ActiveSceneName() + "; loaded:";
        for (engine::Scene* scene : engine::Engine::Current().LoadedScenes()) {
            text += " " + scene->Name();
        }
        // This text is built for failure messages, when there may be no manager, page or owner, so
        // each pointer is tested before use.
        UIManager* ui = UIManager::Instance();
        UIViewController* top = ui ? ui->GetTop() : nullptr;
        return text + "; top page: " + (top && top->Owner() ? top->Owner()->Name() : std::string("none"));
    }

    // Gives an empty string when no box is open, so tests use the same call to wait for a box and
    // to show that there is none.
    std::string BoxText() const {
        MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        return box ? box->textMessage->GetText() : std::string();
    }

    // The tables and the server live as long as one test. The two pointers below are not owned;
    // SetUp fills them after the intro scene has started.
    testsupport::TableFixture tables{testsupport::TableFixture::DesignFolder()};
    FakeGameServer server;
    ClientGlobalData* state = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(LobbyEntryTest, ServerTimeOfTheGameStartIsTheClockBaseCountedOnByFrames) {
    AnswerEverything(Profile(0));
    // The chain waits at its first read while the clock is read, then goes on to the lobby.
    server.AnswerOnce("mail/get", FakeGameServer::Held(FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList",
                                                                                {{"MailList", Json::array()}})));
    // The held reply was registered after the standing answers and serves one request only. The
    // mail read made later by the lobby entry therefore gets the standing answer and is not held.
    Dispatch(GameStartReply(Profile(0)));
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), 90);
    // Five frames of 0.5 s add 2.5 s to the base of 90. The clock gives whole seconds, so 92.5
    // reads as 92.
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Current().RunFrame(0.5f);
    }
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), 92) << "whole seconds of the frames' time later";
    EXPECT_EQ(TimeManager::ToUTCTime(state->LastLogLoginTime), 90) << "the report time is the game start's";
    ASSERT_NE(state->UserInfo, nullptr);
    EXPECT_EQ(state->UserInfo->NickName, "Tester");
    EXPECT_TRUE(state->isFirstConnect);
    EXPECT_FALSE(state->Missions.empty()) << "the local missions are built from the design tables";
    // Released only once it is held: a release before the read arrives would leave it held for good.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server.HeldCount() == 1; }, "the held mail read", 0.0f));
    server.Release();
    // Waiting for the lobby lets the chain run to its end, so its scene change does not fall into
    // TearDown.
    EXPECT_TRUE(Await([&] { return ui->Find<Lobby_Root>() != nullptr; }));
}

TEST_F(LobbyEntryTest, TheFiveReadsGoOutOneAfterTheOtherThenTheLobbyOpensWithTheRepliesLevel) {
    AnswerEverything(Profile(350, 10, "Moved")); // level 3
    // The replies stand in the same order as kChain, because the loop below pairs them by index.
    const std::vector<FakeGameServer::Reply> replies = {
        FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList", {{"MailList", Json::array()}}),
        FakeGameServer::Envelope("Qorvel.LocalResponse.Missions", {{"Data", Json::array()}}),
        FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo", {{"SeasonId", 7},
                                                                              {"Grade", 2},
                                                                              {"Point", 40},
                                                                              {"Exp", 1200},
                                                                              {"MaxScore", 880},
                                                                              {"ProvideEquipment", true},
                                                                              {"MultplayGameInfoList", Json::array()}}),
        FakeGameServer::Envelope("Qorvel.LocalResponse.GetCraftList",
                                 {{"CraftList", Json::array({{{"CraftId", "CR_3"}, {"Count", 2}}})}}),
        FakeGameServer::Envelope("Qorvel.LocalResponse.BattlePassRefresh", {{"BattlePass", Json::object()}}),
    };
    for (std::size_t i = 0; i < kChain.size(); ++i) {
        // Each first request is held, so the test decides when the chain may go on. The second
        // mail/get, sent by the lobby entry, finds no held reply left and gets the standing one.
        server.AnswerOnce(kChain[i], FakeGameServer::Held(replies[i]));
    }
    Dispatch(GameStartReply(Profile(120))); // level 2

    // One turn per read: wait until read i is held at the server, check that nothing ran ahead,
    // then release it. The wait needs both counts, since a request that was only queued could not
    // be released yet.
    for (std::size_t i = 0; i < kChain.size(); ++i) {
        ASSERT_TRUE(Await([&] { return server.Count(kChain[i]) == 1 && server.HeldCount() == 1; })) << kChain[i];
        // A few extra frames give a request sent too early the chance to appear before the list is
        // compared.
        Run(5);
        // Traced: 0 at i = 0, 1 after the mail, 2 after the missions. It stays 2 at i = 3 and i =
        // 4, because the season and craft replies go to real handlers that do not write to this
        // list.
        EXPECT_EQ(Handled().size(), std::min<std::size_t>(i, 2)) << "the replies before were handled first";
        ASSERT_EQ(Paths(), std::vector<std::string>(kChain.begin(), kChain.begin() + static_cast<long>(i) + 1))
            << "nothing goes out before the reply of " << kChain[i];
        EXPECT_EQ(loads["Lobby"], 0);
        // At i = 3 the season reply, number 2 in the chain, has been released and the craft read
        // is waiting, so the season's values must already be in the manager.
        if (i == 3) {
            EXPECT_EQ(MultiPlayManager::Instance()->MultiplaySeasonId, 7) << "the season reply was handled first";
            EXPECT_EQ(MultiPlayManager::Instance()->SeasonMaxScore, 880);
            EXPECT_EQ(MultiPlayManager::Instance()->MultiPlaySeasonExp, 1200);
            EXPECT_TRUE(MultiPlayManager::Instance()->ProvideSeasonEquipment);
        }
        // At i = 4 the craft reply has been handled and the battle pass read is waiting, so the
        // crafted item must be in the profile.
        if (i == 4) {
            ASSERT_EQ(state->UserInfo->CraftList.size(), 1u) << "the craft reply was handled first";
            EXPECT_EQ(state->UserInfo->CraftList[0].CraftId, "CR_3");
        }
        server.Release();
    }

    // The move-lobby request is sent by the lobby scene and not by the chain, which is why it
    // follows the scene load counted below.
    ASSERT_TRUE(Await([&] { return server.Count("outgame/move-lobby") == 1; }));
    EXPECT_EQ(Handled(), (std::vector<std::string>{"UserMailList", "Missions", "BattlePassRefresh"}));
    EXPECT_EQ(loads["Lobby"], 1);
    ASSERT_TRUE(Await([&] { return ui->Find<Lobby_Root>() != nullptr; }));
    Lobby_Root* lobby = ui->Find<Lobby_Root>();
    // The game start brought 120 exp, level 2, and the move-lobby reply 350 exp, level 3. The page
    // opens with the old level and the popup then announces the new one.
    EXPECT_EQ(lobby->userLevel, 2) << "set up with the level known before the reply";
    EXPECT_EQ(lobby->TextUserLevel()->GetText(), "2");
    EXPECT_EQ(lobby->TextNickName()->GetText(), "Moved");
    EXPECT_EQ(state->UserInfo->Exp, 350) << "the move-lobby reply's profile is stored";
    EXPECT_EQ(state->LobbyState, Define::LobbyState::Lobby);
    EXPECT_FALSE(state->isFirstConnect) << "the first lobby set-up ends the first connection";
    ASSERT_TRUE(Await([&] { return ui->FindPopup<LobbyPlayerLevelUpPopup>() != nullptr; }));
    EXPECT_EQ(ui->FindPopup<LobbyPlayerLevelUpPopup>()->CurrentTextUserLevel()->GetText(), "3");
    // The second mail read is the last of the expected requests, so waiting for it makes the list
    // below complete.
    ASSERT_TRUE(Await([&] { return server.Count("mail/get") == 2; })) << "the lobby entry asks for the mail again";
    const std::vector<std::string> paths = Paths();
    const std::vector<std::string> expected = {"mail/get",
                                               "mission",
                                               "multi/get-multiplay-season-info",
                                               "craft/get-craft-list",
                                               "outgame/battle-pass-refresh",
                                               "outgame/move-lobby",
                                               "mail/get"};
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(ActiveSceneName(), "Lobby") << "the lobby stays: " << Scenes();
    EXPECT_EQ(server.Requests("multi/get-multiplay-season-info")[0].Method, "POST");
    EXPECT_EQ(server.Requests("mission")[0].Method, "GET");
    EXPECT_TRUE(server.Requests("craft/get-craft-list")[0].Body.empty()) << "sent without a body";
}

TEST_F(LobbyEntryTest, AFailingMissionReadStopsTheChainBeforeTheLobby) {
    AnswerEverything(Profile(0));
    // Set after AnswerEverything so that it replaces the good mission answer. The mail read still
    // succeeds, which puts the failure at the chain's second step.
    server.Answer("mission", FakeGameServer::Status(500));
    Dispatch(GameStartReply(Profile(0)));
    ASSERT_TRUE(Await([&] { return !BoxText().empty(); })) << "the transport's failure box";
    // The box alone does not prove that the chain ended. Thirty more frames would let a third read
    // or a scene load show itself.
    Run(30);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"mail/get", "mission"}));
    EXPECT_EQ(loads["Lobby"], 0);
    EXPECT_NE(ActiveSceneName(), "Lobby");
    EXPECT_EQ(ui->Find<Lobby_Root>(), nullptr);
    EXPECT_EQ(log.CountErrors("/mission):"), 2) << "the queue's line and the chain's";
    EXPECT_TRUE(log.HasError("GameStart: the chain stopped"));
}

// The player's sound switches, applied by the chain before the move to the lobby.
struct SoundCase {
    std::string Name;
    std::optional<int> Music;   // "SetBGM_" + user id; nothing: not stored
    std::optional<int> Effects; // "SetFX_" + user id
    // The two expected results for the audio sources. A switch that is not stored or is 1 plays;
    // any other number, such as 0 or 2, mutes.
    bool MusicMuted;
    bool EffectsMuted;
};

class SoundSettingsTest : public LobbyEntryTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSettingsTest, TheStoredSwitchesMuteOrPlayBeforeTheLobby) {
    // The test builds its own music object. The AudioSource goes on before BackgroundMusic, whose
    // Source() is used just below.
    engine::SceneObject* holder = engine::SceneObject::Create("BackgroundMusic");
    holder->AddComponent<engine::AudioSource>();
    BackgroundMusic* music = holder->AddComponent<BackgroundMusic>();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Both start the other way round, so that each switch is seen to be applied.
    music->Source()->SetMute(!GetParam().MusicMuted);
    sound->GetSound(false)->Source()->SetMute(!GetParam().EffectsMuted);
    // The keys end in the user's id, so the test and the chain must use the same one. With
    // different ids the chain would find nothing stored and play both, and the muting cases would
    // fail.
    const std::int64_t user = state->UserId();
    engine::Settings& settings = engine::Settings::Current();
    // An empty optional writes no key at all, which is a different case from a stored 0.
    if (GetParam().Music) {
        settings.SetInt("SetBGM_" + std::to_string(user), *GetParam().Music);
    }
    if (GetParam().Effects) {
        settings.SetInt("SetFX_" + std::to_string(user), *GetParam().Effects);
    }
    AnswerEverything(Profile(0));
    Dispatch(GameStartReply(Profile(0)));
    // The lobby load comes after the switches are applied, so once it is counted both mute states
    // are final.
    ASSERT_TRUE(Await([&] { return loads["Lobby"] == 1; }));
    EXPECT_EQ(music->Source()->Mute(), GetParam().MusicMuted);
    EXPECT_EQ(sound->GetSound(false)->Source()->Mute(), GetParam().EffectsMuted);
}

// The empty braces stand for a switch that was never stored. The last case stores 2 to show that
// the test is for the value 1 and not for zero.
INSTANTIATE_TEST_SUITE_P(Switches, SoundSettingsTest,
                         ::testing::Values(SoundCase{"NothingStoredPlaysBoth", {}, {}, false, false},
                                           SoundCase{"BothOff", 0, 0, true, true},
                                           SoundCase{"OnlyMusicOff", 0, 1, true, false},
                                           SoundCase{"OnlyEffectsOff", {}, 0, false, true},
                                           SoundCase{"AnyOtherValueMutes", 2, 1, true, false}),
                         [](const auto& info) { return info.param.Name; });

// One reply that should carry a profile but does not. Id is the full message name, and it is also
// expected in the text shown to the player.
struct MissingProfileCase {
    std::string Name;
    std::string Id;
    bool WrongType = false; // the profile is sent, as a number
};

class MissingProfileTest : public LobbyEntryTest, public ::testing::WithParamInterface<MissingProfileCase> {};

TEST_P(MissingProfileTest, AReplyWithoutAProfileIsLoggedShownAndChangesNothing) {
    PreloadFile("PopupMessage");
    AnswerEverything(Profile(0));
    // The test keeps its own pointer to this profile, so the later comparison notices a replaced
    // object even if its contents were equal.
    auto held = std::make_shared<Qorvel::UserInfo>();
    held->Exp = 120;
    held->NickName = "Held";
    held->State = Define::UserState::IsLobby;
    state->UserInfo = held;
    // The clock starts far above the reply's time of 90 seconds. Had the handler taken that time,
    // the reading would fall below 5000; the frames run meanwhile can only raise it.
    TimeManager::SetUTCStandard(5000);
    Json payload = {{"serverTime", "1970-01-01T00:01:30"}};
    // A number in place of the object is present but unreadable as a profile. It must end in the
    // same error as a field that is absent.
    if (GetParam().WrongType) {
        payload["UserInfo"] = 5;
    }
    Dispatch(FakeGameServer::EnvelopeJson(GetParam().Id, payload));
    Run(30);
    EXPECT_EQ(state->UserInfo, held) << "the profile held so far stays";
    EXPECT_EQ(state->UserInfo->NickName, "Held");
    EXPECT_GE(TimeManager::GetCurrntUTCTime(), 5000) << "the clock is not reset";
    // A handled game start would set this flag, so false shows that the handler stopped before it
    // changed any state.
    EXPECT_FALSE(state->isFirstConnect);
    EXPECT_TRUE(server.Requests().empty()) << "no read, no mail request";
    EXPECT_EQ(ui->Find<Lobby_Root>(), nullptr);
    EXPECT_EQ(loads["Lobby"], 0);
    EXPECT_TRUE(log.HasError("carries no UserInfo"));
    PopupMessage* shown = ui->FindHud<PopupMessage>();
    ASSERT_NE(shown, nullptr) << "the player sees that the reply failed";
    EXPECT_EQ(shown->textMessage->GetText(), "ErrorId : " + GetParam().Id + ", the reply carries no UserInfo");
}

// Both message types that bring a profile are covered, and the wrong type is tried on the game
// start.
INSTANTIATE_TEST_SUITE_P(Replies, MissingProfileTest,
                         ::testing::Values(MissingProfileCase{"GameStart", "Qorvel.LocalResponse.GameStart"},
                                           MissingProfileCase{"MoveLobby", "Qorvel.LocalResponse.MoveLobby"},
                                           MissingProfileCase{"GameStartProfileOfTheWrongType",
                                                              "Qorvel.LocalResponse.GameStart", true}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(LobbyEntryTest, MoveLobbyAfterALevelUpShowsTheNewLevelAndSetsTheLobbyUpWithTheOldOne) {
    AnswerEverything(Profile(0));
    auto held = std::make_shared<Qorvel::UserInfo>();
    // Held and new exp, 350 and 360, are both level 3, so comparing the two profiles shows no
    // level-up. Only the flag can bring up the popup here.
    held->Exp = 350; // level 3, reached by the reward that set the flag
    state->UserInfo = held;
    state->isLevelUp = true;
    Dispatch(FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.MoveLobby", {{"UserInfo", Profile(360)}}));

    EXPECT_FALSE(state->isLevelUp) << "cleared";
    Lobby_Root* lobby = ui->Find<Lobby_Root>();
    ASSERT_NE(lobby, nullptr);
    // The level before is one below the level reached: 3 gives 2. The page shows that old level,
    // while the popup shows the step from 2 to 3.
    EXPECT_EQ(lobby->userLevel, 2);
    EXPECT_EQ(lobby->TextUserLevel()->GetText(), "2");
    LobbyPlayerLevelUpPopup* popup = ui->FindPopup<LobbyPlayerLevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->BeforeTextUserLevel()->GetText(), "2");
    EXPECT_EQ(popup->CurrentTextUserLevel()->GetText(), "3");
    ASSERT_TRUE(Await([&] { return server.Count("mail/get") == 1; }));
    EXPECT_EQ(server.Requests("mail/get")[0].Method, "GET");
}

TEST_F(LobbyEntryTest, MoveLobbyWithoutALevelChangeOpensNoPopupAndReusesTheOpenLobby) {
    AnswerEverything(Profile(0));
    state->UserInfo = std::make_shared<Qorvel::UserInfo>();
    // 120 and the reply's 150 both lie between 100 and 300, so the level stays 2, and the flag is
    // off after SetUp.
    state->UserInfo->Exp = 120;
    state->UserInfo->CurrentCharacterId = 1;
    state->UserInfo->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
    Lobby_Root* open = ui->Push<Lobby_Root>();
    ASSERT_NE(open, nullptr);
    Dispatch(FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.MoveLobby", {{"UserInfo", Profile(150)}}));
    // The pointer is compared, so a second lobby page pushed over the first would fail the test
    // even if it looked the same.
    EXPECT_EQ(ui->Find<Lobby_Root>(), open);
    EXPECT_EQ(open->TextUserLevel()->GetText(), "2");
    EXPECT_EQ(ui->FindPopup<LobbyPlayerLevelUpPopup>(), nullptr);
}

TEST_F(LobbyEntryTest, MoveLobbyOutsideTheLobbyStateStoresTheProfileAndOpensNothing) {
    AnswerEverything(Profile(0));
    state->UserInfo = std::make_shared<Qorvel::UserInfo>();
    // State 20 is the chapter state, while 700 exp would be a level-up over the empty held
    // profile. That makes the absence of a popup a result of the state and not of the level.
    Dispatch(FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.MoveLobby", {{"UserInfo", Profile(700, 20)}}));
    EXPECT_TRUE(log.HasError("Wrong State"));
    EXPECT_EQ(state->UserInfo->State, Define::UserState::IsChapter);
    EXPECT_EQ(ui->Find<Lobby_Root>(), nullptr);
    EXPECT_EQ(ui->FindPopup<LobbyPlayerLevelUpPopup>(), nullptr);
    ASSERT_TRUE(Await([&] { return server.Count("mail/get") == 1; })) << "the mail request is still queued";
}

TEST_F(LobbyEntryTest, MoveLobbyWithAHeldRaceResetsItAndAsksForTheSeasonUnderTheLock) {
    AnswerEverything(Profile(0));
    // The season answer is held so that the input lock can be seen while the request is out. Its
    // id 9 differs from the 7 of the standing answer, which shows later that this reply was the
    // one handled.
    server.AnswerOnce(
        "multi/get-multiplay-season-info",
        FakeGameServer::Held(FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo", {{"SeasonId", 9}})));
    // Back from a race, the season reply opens the season page, which asks for the season's result.
    RegisterViewClass<MultiModeRoot>("MultiModeRoot");
    PreloadFile("MultiMode_Root");
    server.Answer("multi/multiplay-season-result", FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult"));
    state->UserInfo = std::make_shared<Qorvel::UserInfo>();
    MultiPlayManager* race = MultiPlayManager::Instance();
    // A race counts as held while this pointer is set. The slot gets 2 so that its reset to -1 can
    // be seen.
    race->CurrentMultiGameInfo = std::make_shared<Qorvel::MultiplayGameInfo>();
    race->MatchingMultiModeSlotIndex = 2;
    Dispatch(FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.MoveLobby", {{"UserInfo", Profile(0)}}));

    EXPECT_EQ(race->CurrentMultiGameInfo, nullptr);
    EXPECT_EQ(race->MatchingMultiModeSlotIndex, -1);
    // Checked straight after Dispatch, before any frame has run, so the lock must go up when the
    // request is made and not when it is sent.
    EXPECT_GT(util::PendingLockPacketRequests(), 0) << "the season read raises the lock";
    ASSERT_TRUE(Await([&] { return server.HeldCount() == 1; }));
    // The home page opened by the reply reads the missions and the advert records before the season.
    EXPECT_EQ(Paths(),
              (std::vector<std::string>{"mail/get", "mission", "ad/callback", "multi/get-multiplay-season-info"}));
    EXPECT_EQ(server.Requests("multi/get-multiplay-season-info")[0].Method, "POST");
    EXPECT_GT(util::PendingLockPacketRequests(), 0) << "still up while the reply is out";
    // The reply lowers the lock again. Had it stayed up, the wait for zero below would time out.
    server.Release();
    ASSERT_TRUE(Await([&] { return util::PendingLockPacketRequests() == 0; }));
    EXPECT_EQ(race->MultiplaySeasonId, 9);
    ASSERT_TRUE(Await([&] { return server.Count("multi/multiplay-season-result") == 1; }));
    EXPECT_NE(ui->Find<MultiModeRoot>(), nullptr);
}

TEST_F(LobbyEntryTest, TwoActivityReportRepliesLeaveTheLaterTime) {
    // The report time comes from the game clock and not from the reply, so the base is set by hand
    // to have a known number.
    TimeManager::SetUTCStandard(1000);
    Dispatch(FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.LogLogin"));
    EXPECT_EQ(TimeManager::ToUTCTime(state->LastLogLoginTime), 1000);
    // Six frames of 0.5 s make 3 s, so the second report is stamped 1003. That reply carries the
    // result "Fail", and the time moves on all the same.
    for (int i = 0; i < 6; ++i) {
        engine::Engine::Current().RunFrame(0.5f);
    }
    Dispatch(FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.LogLogin", {}, "Fail"));
    EXPECT_EQ(TimeManager::ToUTCTime(state->LastLogLoginTime), 1003);
}

TEST_F(LobbyEntryTest, AFailedRefreshShowsItsBoxAndGoesBackToTheIntroOnceClosed) {
    Dispatch(FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.AuthRefresh", {{"UserId", "1"}}, "Fail"));
    Run(2);
    ASSERT_EQ(BoxText(), "재인증 실패!.");
    // The intro has already been loaded by the set-up, so the test compares with this count and
    // expects exactly one more load after the click.
    const int introLoads = loads["Intro"];
    Run(20);
    EXPECT_EQ(loads["Intro"], introLoads) << "nothing moves while the box is open";
    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    ASSERT_TRUE(Await([&] { return loads["Intro"] == introLoads + 1; }));
}

TEST_F(LobbyEntryTest, ASuccessfulRefreshIsOnlyLogged) {
    // Same message as in the failing case but with the default result; neither a box nor a page
    // change is expected, only the log line.
    Dispatch(FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.AuthRefresh", {{"UserId", "1"}}));
    Run(5);
    EXPECT_TRUE(log.HasInfo("AuthRefresh Success!!"));
    EXPECT_EQ(BoxText(), "");
}

// The lobby scene's one request by the profile's state.
struct EntryCase {
    std::string Name;
    // The number is cast straight to the profile's state before the scene loads, so it has to be
    // one of that enum's values.
    int State;
    std::string Path; // "" for none
};

class StageLobbyTest : public LobbyEntryTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(StageLobbyTest, TheSceneAsksWhereThePlayerStands) {
    state->UserInfo = std::make_shared<Qorvel::UserInfo>();
    state->UserInfo->State = static_cast<Define::UserState>(GetParam().State);
    // All three paths get a plain answer whatever the case expects. A request to the wrong one
    // then completes and fails on the path comparison, instead of ending as a transport error.
    for (const char* path : {"outgame/move-lobby", "outgame/move-chapter", "outgame/request-ingameinfo"}) {
        server.Answer(path, FakeGameServer::Envelope("Qorvel.ResponseHeader"));
    }
    scenes.LoadScene("Lobby");
    Run(2);
    // State 0 belongs to no place, so no request may go out and the lock must stay down; a lock
    // without a request would never be lifted by a reply.
    if (GetParam().Path.empty()) {
        EXPECT_EQ(util::PendingLockPacketRequests(), 0);
        Run(30);
        EXPECT_TRUE(server.Requests().empty());
        return;
    }
    EXPECT_GT(util::PendingLockPacketRequests(), 0) << "sent with the input lock";
    ASSERT_TRUE(Await([&] { return server.Requests().size() == 1; }));
    const FakeGameServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.Path, GetParam().Path);
    EXPECT_EQ(request.Method, "POST");
    // Only the battle request has a body. Both ids are 0 because the profile was made empty and
    // only its state was set.
    if (GetParam().State == 30) {
        EXPECT_EQ(request.Json["StageID"], 0);
        EXPECT_EQ(request.Json["ChapterID"], 0);
    } else {
        EXPECT_TRUE(request.Body.empty());
    }
    // Thirty more frames show that the request is tied to the scene load and is not repeated on
    // each frame.
    Run(30);
    EXPECT_EQ(server.Requests().size(), 1u) << "once per scene load";
}

INSTANTIATE_TEST_SUITE_P(States, StageLobbyTest,
                         ::testing::Values(EntryCase{"None", 0, ""}, EntryCase{"Lobby", 10, "outgame/move-lobby"},
                                           EntryCase{"Chapter", 20, "outgame/move-chapter"},
                                           EntryCase{"Battle", 30, "outgame/request-ingameinfo"}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(LobbyEntryTest, WithoutAProfileTheLobbySceneSendsNothing) {
    // With no profile there is no state to choose a request by, so the scene must load without
    // reading it and send nothing.
    state->UserInfo = nullptr;
    scenes.LoadScene("Lobby");
    Run(30);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LobbyEntryTest, TheLobbySceneRunsTheIntroCheckWhenWoken) {
    int checks = 0;
    StageLobby::SetIntroCheck([&] { ++checks; });
    scenes.LoadScene("Lobby");
    Run(2);
    // The check refers to a local variable of this test, so it is taken out again before that
    // variable goes out of scope.
    StageLobby::SetIntroCheck({});
    EXPECT_EQ(checks, 1);
}

} // namespace
