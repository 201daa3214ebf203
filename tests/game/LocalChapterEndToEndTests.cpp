// The shipped first-chapter scenario played through, in-process: the client wired as the executable wires it, the
// local server's scenario logic on a loopback port answering from design/LocalServer/first_chapter.json, and a
// real broker for its mail push. Driven only by pointer events (and typed text) on view paths, frame by frame:
// sign in, Play, the chapter, its start point, two battles won card by card, their rewards, the event, the rest
// place, the boss, the clear, and the lobby again with the mailbox mark lit by the push.

#include "game/GameWiring.h"
#include "game/battle/Battle2.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/SceneBattleNormal.h"
#include "game/battle/hand/SkillCardDrag.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/SkillCardInfo.h"
#include "game/characters/CharacterMain.h"
#include "game/characters/DictionaryRoot.h"
#include "game/devconsole/FakeLogin.h"
#include "game/equipment/CraftRoot.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/home/LobbyLinks.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/home/StageLobby.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/missions/MissionPassLinks.h"
#include "game/run/ChapterStageStart.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/run/LobbyChapterTitle.h"
#include "game/run/RewardCardPopup.h"
#include "game/run/RewardListPopup.h"
#include "game/run/RunResultPopups.h"
#include "game/run/RunSeams.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/run/SingleModeStageItem.h"
#include "game/run/SingleMode_Root.h"
#include "game/startup/Intro_Root.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/StartupWiring.h"
#include "game/startup/platform/AdPopups.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/SnackResultPopup.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/StackUIViewController.h"
#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "net/NetworkManager.h"
#include "net/ReceivePacketHandler.h"
#include "net/ServerDefine.h"
#include "net/TablePatcher.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewBinding.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/InputField.h"

#include "LocalServer.h"
#include "startup/StartupTestSupport.h"
#include "support/Clocks.h"
#include "support/LogCapture.h"
#include "support/MosquittoBroker.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kNow = 1798513200; // 2026-12-29 03:00:00 UTC, the server's clock and the device's
constexpr const char* kBrokerVariable = "QORVEL_MQTT_BROKER_LOCAL";
constexpr float kStep = 1.0f / 60.0f;

std::filesystem::path ShippedScenario() {
    return std::filesystem::path(QORVEL_SOURCE_DIR) / "design/LocalServer/first_chapter.json";
}

// The local server's request lines, as it writes them.
class RequestLog {
public:
    localserver::LocalServer::LineWriter Writer() {
        return [this](const std::string& line) {
            std::lock_guard lock(_mutex);
            _lines.push_back(Json::parse(line));
        };
    }
    std::vector<Json> Requests() const {
        std::lock_guard lock(_mutex);
        std::vector<Json> requests;
        for (const Json& line : _lines) {
            if (line.contains("path")) {
                requests.push_back(line);
            }
        }
        return requests;
    }
    std::vector<Json> Pushes() const {
        std::lock_guard lock(_mutex);
        std::vector<Json> pushes;
        for (const Json& line : _lines) {
            if (line.contains("push")) {
                pushes.push_back(line);
            }
        }
        return pushes;
    }
    int Count(std::string_view path) const {
        int count = 0;
        for (const Json& request : Requests()) {
            count += request["path"] == path ? 1 : 0;
        }
        return count;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Json> _lines;
};

// The process environment variable set for the life of a guard, put back after.
class EnvironmentAt {
public:
    EnvironmentAt(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentAt() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    EnvironmentAt(const EnvironmentAt&) = delete;
    EnvironmentAt& operator=(const EnvironmentAt&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

class LocalChapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(temp.Path());
        engine::Settings::OpenCurrent(temp / "settings.db");
        introtest::ResetStandIns();
        platform::DeviceServices::SetPermissionGranted(std::string(SceneIntro::StoragePermission), true);
        platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        catalog.SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        catalog.SetCacheFolder(temp / "cache");
        TablePatcher::SetLocalSource(std::filesystem::path(QORVEL_SOURCE_DIR) / "design/ExcelJson");
        ServerDefine::BindWebUrlSource();
        server.emplace(localserver::LocalServer::LoadScenario(ShippedScenario()), 0, requests.Writer(),
                       localserver::LocalServerOptions{.BrokerPort = broker.Port(), .Now = [] { return kNow; }});
        _registrations = Startup::HandlerRegistrations();
        _lobbyTemplates = Startup::ExtraLobbyTemplateKeys();
        _seams = RunSeams::Current();
        _showAd = LobbyLinks::ShowAd;
        _showReward = LobbyLinks::ShowReward;
        Game::Install(scenes);
    }

    void TearDown() override {
        // The repository carries no sound files: every effect the run plays logs its miss.
        log.CountErrors("audio clip 'FX_sound/");
        StageLobby::SetIntroCheck({});
        // The view pools outlive the engine: take back what the preloads of the title, the lobby (with every
        // feature's templates) and the battle filed.
        SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
        for (const std::vector<std::string>& keys :
             {SceneIntro::IntroTemplateKeys(), SceneIntro::LobbyTemplateKeys(), Startup::ExtraLobbyTemplateKeys(),
              SceneBattleNormal::BattleTemplateNames()}) {
            for (const std::string& key : keys) {
                if (pools->ContainsPool(key)) {
                    pools->Destroy(key);
                }
            }
        }
        server.reset();
        // What Install bound for the whole process, put back as the other tests expect it.
        Startup::SetHandlerRegistrations(_registrations);
        ReceivePacketHandler::Register_RecvHandlers({});
        Startup::ExtraLobbyTemplateKeys() = _lobbyTemplates;
        RunSeams::Current() = _seams;
        LobbyLinks::ShowAd = _showAd;
        LobbyLinks::ShowReward = _showReward;
        lobbyhud::SetHooks({});
        MissionPassLinks::Set(MissionPassLinks::Calls{});
        NetworkManager::SetResultRoutineSource({});
        UIManager::SetPopupStackClearedHook({});
        SceneObjectPoolContainer::SetNewCopyHook({});
        if (ClientGlobalData* state = ClientGlobalData::Instance()) {
            state->Clear();
            state->UserInfo.reset();
            state->InGameInfo.reset();
        }
        // The sign-in loaded the design tables in its own language: later tests must not read them.
        Table::Clear();
        TablePatcher::SetLocalSource({});
        ServerDefine::BindWebUrlSource();
        introtest::ResetStandIns();
        engine::Settings::CloseCurrent();
        engine::Paths::SetPersistentDataPath({});
    }

    // Frames of 1/60 s, yielding to the server, the broker and the transfers, until the condition holds.
    template <class F>::testing::AssertionResult Await(F&& condition, std::string_view what) {
        return testsupport::WaitUntil(std::forward<F>(condition), what, kStep, std::chrono::seconds(60));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Current().RunFrame(kStep);
        }
    }

    static UIManager& Ui() { return *UIManager::Instance(); }

    // The open view of T on any stack, the topmost stacks first.
    template <class T> static T* Open() {
        UIManager* ui = UIManager::Instance();
        if (!ui) {
            return nullptr;
        }
        for (T* view :
             {ui->FindOverlay<T>(), ui->FindTutorial<T>(), ui->FindPopup<T>(), ui->Find<T>(), ui->FindHud<T>()}) {
            if (view && view->Owner()->ActiveInHierarchy()) {
                return view;
            }
        }
        return nullptr;
    }

    // The view-template key of a view's class.
    static std::string KeyOf(const UIViewController* view) {
        if (!view) {
            return {};
        }
        const std::type_index type(typeid(*view));
        for (const engine::ComponentType* known : engine::ViewClasses::All()) {
            if (known->Type == type) {
                return known->TemplateKey;
            }
        }
        return "<unregistered>";
    }
    // The template key of the top page, and of the view over everything (a popup, else the page).
    static std::string TopPage() {
        StackUIViewController* stack = Ui().stackNormal.Get();
        UIViewController* top = stack ? stack->Top() : nullptr;
        return top && !top->WillBeHide ? KeyOf(top) : std::string();
    }
    static std::string TopView() { return KeyOf(Ui().GetTop()); }

    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveInHierarchy(); }
    template <class T> static engine::SceneObject* NodeOf(std::string_view path) {
        T* view = Open<T>();
        engine::SceneObject* root = view ? view->Owner() : nullptr;
        return root && !path.empty() ? root->Find(path) : root;
    }

    static engine::Vector2 Centre(const engine::SceneObject* node) {
        return node->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    // A press and release on the centre of the node, then one frame.
    void Tap(const engine::SceneObject* node, std::string_view what) {
        ASSERT_TRUE(Shown(node)) << what << " is not shown (top: " << TopView() << ")";
        const engine::Vector2 at = Centre(node);
        events.PointerDown(at);
        events.PointerUp(at);
        Frames(1);
    }
    // Taps the node at `path` of the open view of T, once it shows.
    template <class T> void Tap(std::string_view path) {
        const std::string what = fmt::format("{}:{}", typeid(T).name(), path);
        ASSERT_TRUE(Await([&] { return Shown(NodeOf<T>(path)); }, what)) << "top: " << TopView();
        ASSERT_NO_FATAL_FAILURE(Tap(NodeOf<T>(path), what));
    }
    void Type(const engine::SceneObject* field, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(Tap(field, field ? field->Name() : "a field"));
        events.TextInput(text);
        Frames(1);
    }

    // The page of template `key` on top with nothing over it, and no request of the queue left in flight.
    ::testing::AssertionResult Settled(const std::string& key) {
        ::testing::AssertionResult settled = Await(
            [&] {
                NetworkManager* network = NetworkManager::Instance();
                return TopPage() == key && TopView() == key && network && network->QueuedCount() == 0 &&
                       !network->IsProgress();
            },
            "page " + key + " on top");
        if (!settled) {
            settled << " (on top: " << TopView() << ")";
        }
        return settled;
    }

    // The paths the server was asked since the last call, in order (the push's mail reads left out: the push
    // comes when it comes), with their bodies.
    std::vector<Json> NewRequests() {
        std::vector<Json> all = requests.Requests();
        std::vector<Json> fresh;
        for (std::size_t i = _seen; i < all.size(); ++i) {
            if (all[i]["path"] != "mail/get") {
                fresh.push_back(all[i]);
            }
        }
        _seen = all.size();
        return fresh;
    }
    static std::vector<std::string> PathsOf(const std::vector<Json>& lines) {
        std::vector<std::string> paths;
        for (const Json& line : lines) {
            paths.push_back(line["path"].get<std::string>());
        }
        return paths;
    }
    static Json BodyOf(const std::vector<Json>& lines, std::string_view path) {
        for (const Json& line : lines) {
            if (line["path"] == path) {
                return line["body"];
            }
        }
        return nullptr;
    }

    // ---- the run's steps ---------------------------------------------------------------------------------------

    void SignIn(const std::string& id);
    void EnterStage(int stageId);
    void WinBattle(bool boss);
    void TakeStageRewards();

    engine::SceneObject* StageButton(int stageId) {
        Chapter_Root* page = Open<Chapter_Root>();
        ChapterView* map = page ? page->SelectedChapterInfo() : nullptr;
        SingleModeStageItem* node = map ? map->Node(stageId - 1) : nullptr;
        return node ? node->Owner()->Find("Slot/Button") : nullptr;
    }

    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    testsupport::DeviceClockAt clock{engine::DateTime::FromUnixSeconds(kNow)};
    testsupport::MosquittoBroker broker;
    EnvironmentAt brokerAddress{kBrokerVariable, fmt::format("127.0.0.1:{}", broker.Port())};
    engine::Engine eng;
    engine::SceneManager scenes;
    engine::AssetCatalog catalog;
    engine::EventSystem events;
    RequestLog requests;
    std::optional<localserver::LocalServer> server;

private:
    std::size_t _seen = 0;
    std::vector<ReceivePacketHandler::Registration> _registrations;
    std::vector<std::string> _lobbyTemplates;
    RunSeams _seams;
    decltype(LobbyLinks::ShowAd) _showAd;
    decltype(LobbyLinks::ShowReward) _showReward;
};

// The developer sign-in panel of the "Local" build: the id, the server's host and port typed, then its start.
void LocalChapterTest::SignIn(const std::string& id) {
    ASSERT_TRUE(Await(
        [] {
            Intro_Root* title = Open<Intro_Root>();
            FakeLogin* panel = title ? title->Panel() : nullptr;
            return panel && Shown(panel->Owner()) && panel->IdField();
        },
        "the developer sign-in panel"));
    FakeLogin* panel = Open<Intro_Root>()->Panel();
    ASSERT_NO_FATAL_FAILURE(Type(panel->IdField()->Owner(), id));
    ASSERT_NO_FATAL_FAILURE(Type(panel->IpField()->Owner(), "127.0.0.1"));
    ASSERT_NO_FATAL_FAILURE(Type(panel->PortField()->Owner(), std::to_string(server->Port())));
    ASSERT_NO_FATAL_FAILURE(Tap<Intro_Root>("FakeLogin/BtnStart"));
}

// The current stage's node on the map pressed.
void LocalChapterTest::EnterStage(int stageId) {
    ASSERT_TRUE(Settled("Chapter_Root"));
    ASSERT_TRUE(Await([&] { return Shown(StageButton(stageId)); }, fmt::format("the node of stage {}", stageId)));
    // The nodes come in one after another; the map takes presses once they stand.
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(Tap(StageButton(stageId), fmt::format("stage {}", stageId)));
}

// Plays the first card of the hand on the monster, turn after turn, until the battle is won: the stage reward
// list, or for the boss the chapter clear.
void LocalChapterTest::WinBattle(bool boss) {
    ASSERT_TRUE(Await([] { return Battle2::Instance() && Battle2::Instance()->EventLoopRunning(); }, "the battle"));
    auto won = [boss] { return boss ? Open<DungeonClearPopup>() != nullptr : Open<RewardListPopup>() != nullptr; };
    // The winning play's reply marks the battle cleared before its last events have played.
    auto cleared = [&won] { return won() || (Battle2::Instance() && Battle2::Instance()->IsClear()); };
    auto idle = [] {
        NetworkManager* network = NetworkManager::Instance();
        return network && network->QueuedCount() == 0 && !network->IsProgress();
    };
    for (int play = 0; play < 10 && !won(); ++play) {
        Battle2* battle = Battle2::Instance();
        ASSERT_TRUE(Await(
            [&] {
                if (won()) {
                    return true;
                }
                Battle2* now = Battle2::Instance();
                return now && !now->IsEnemyTurn() && now->QueuedEvents().empty() && !now->EventPlaying() &&
                       !now->HandCards().empty() &&
                       std::all_of(now->HandCards().begin(), now->HandCards().end(), [](const auto& card) {
                           return card && card->Drag()->_cardState == CardState::Hand;
                       });
            },
            "a hand at rest in the player's turn"));
        if (won()) {
            break;
        }
        Frames(20);
        battle = Battle2::Instance();
        const int before = requests.Count("battle/use-skillcard");
        SkillCardInfo* card = battle->HandCards().front().Get();
        PlayerInfo* monster = battle->FindPlayerInfo(1);
        ASSERT_NE(monster, nullptr);
        const engine::Vector2 from = Centre(card->Owner());
        const engine::Vector2 to = Centre(monster->_charPortrait->Owner());
        events.PointerDown(from);
        Frames(3);
        events.PointerMove({from.x, from.y + 40});
        Frames(3);
        events.PointerMove({to.x, to.y + 30});
        Frames(3);
        events.PointerMove(to);
        Frames(3);
        events.PointerUp(to);
        ASSERT_TRUE(Await([&] { return requests.Count("battle/use-skillcard") == before + 1; }, "the card's play"));
        ASSERT_TRUE(Await(idle, "the play's reply"));
        ASSERT_TRUE(Await(
            [&] {
                Battle2* now = Battle2::Instance();
                return cleared() || (now && now->QueuedEvents().empty() && !now->EventPlaying());
            },
            "the play's events"));
        if (cleared()) {
            break;
        }
        Frames(30);
        // One card a turn: the end of the turn, the enemy's phase, the next turn.
        const int turns = requests.Count("battle/turn-end");
        const int given = requests.Count("battle/give-turn");
        ASSERT_NO_FATAL_FAILURE(Tap<Ingame_Root>("Shaking_Group2/Button_EndTurn/ON"));
        ASSERT_TRUE(Await([&] { return requests.Count("battle/turn-end") == turns + 1; }, "the end of the turn"));
        ASSERT_TRUE(Await([&] { return requests.Count("battle/give-turn") == given + 1; }, "the next turn"));
    }
    ASSERT_TRUE(Await(won, boss ? "the chapter clear" : "the stage reward list"));
}

// The won battle's list: the badges come by themselves, the card choice is opened and its first card taken, then
// next.
void LocalChapterTest::TakeStageRewards() {
    ASSERT_TRUE(Await([] { return Open<RewardListPopup>() != nullptr; }, "the reward list"));
    ASSERT_TRUE(Await(
        [] {
            RewardListPopup* list = Open<RewardListPopup>();
            RewardListItem* row = list ? list->ItemOf(Qorvel::RewardTypes::Card) : nullptr;
            return row && Shown(row->Owner()->Find("pivot/Button"));
        },
        "the card row"));
    // The list takes presses once its rows have come in: a press before that is lost, as a player's would be.
    for (int press = 0; press < 10 && !Open<RewardCardPopup>(); ++press) {
        ASSERT_NO_FATAL_FAILURE(
            Tap(Open<RewardListPopup>()->ItemOf(Qorvel::RewardTypes::Card)->Owner()->Find("pivot/Button"), "card row"));
        Frames(30);
    }
    ASSERT_NO_FATAL_FAILURE(Tap<RewardCardPopup>("Frame/Cards/Slot0/Card/Front"));
    ASSERT_NO_FATAL_FAILURE(Tap<RewardCardPopup>("Frame/Cards/Slot0/ReceiveButton"));
    ASSERT_NO_FATAL_FAILURE(Tap<EnchantCardResult>("Root/OK"));
    ASSERT_TRUE(Await([] { return Open<EnchantCardResult>() == nullptr; }, "the card result closed"));
    ASSERT_NO_FATAL_FAILURE(Tap<RewardListPopup>("Frame/Next/Normal"));
}

TEST_F(LocalChapterTest, SignInPlayTheFirstChapterThroughAndComeBackToTheLobbyWithTheMailMark) {
    scenes.LoadScene(Startup::BootScene);

    // Sign in: the lobby home.
    ASSERT_NO_FATAL_FAILURE(SignIn("1001"));
    ASSERT_TRUE(Settled("Lobby_Root"));
    std::vector<Json> step = NewRequests();
    ASSERT_FALSE(step.empty());
    EXPECT_EQ(step.front()["path"], "auth/authenticate");
    EXPECT_EQ(BodyOf(step, "outgame/start")["Id"], "Qorvel.GameStart");

    // Play, the single mode, the first chapter's card and its start.
    ASSERT_NO_FATAL_FAILURE(Tap<Lobby_Root>("Bottom_Right/Bottom_Play"));
    ASSERT_NO_FATAL_FAILURE(Tap<LobbySelectGameModepopup>("main_pivot/Single"));
    ASSERT_TRUE(Settled("SingleMode_ChapterInfo_List"));
    SingleMode_Root* selection = Open<SingleMode_Root>();
    ASSERT_FALSE(selection->ChapterList().empty());
    LobbyChapterTitle* first = selection->ChapterList().front();
    EXPECT_EQ(first->ChapterCommonInfo().Id, 101);
    ASSERT_NO_FATAL_FAILURE(Tap(first->Owner(), "the first chapter's card"));
    ASSERT_NO_FATAL_FAILURE(Tap<SingleModeRewardInfoPopup>("Frame/StartButton"));

    // The start point: its snack, then next.
    ASSERT_TRUE(Await([] { return TopPage() == "Chapter_StageStart"; }, "the start point"));
    ASSERT_NO_FATAL_FAILURE(Tap<SnackResultPopup>("Frame/Buttons/OK"));
    ASSERT_NO_FATAL_FAILURE(Tap<ChapterStageStart>("BtnNext"));
    ASSERT_TRUE(Settled("Chapter_Root"));
    step = NewRequests();
    EXPECT_EQ(PathsOf(step), (std::vector<std::string>{"outgame/singleplay-start", "outgame/move-chapter",
                                                       "ingame/start-point-buff"}));
    EXPECT_EQ(BodyOf(step, "outgame/singleplay-start")["ChapterID"], 101);

    // Two battles, each won card by card, each with its rewards.
    for (const int stageId : {2, 3}) {
        SCOPED_TRACE(fmt::format("stage {}", stageId));
        ASSERT_NO_FATAL_FAILURE(EnterStage(stageId));
        ASSERT_TRUE(Await([] { return TopPage() == "Battle_Root"; }, "the battle page"));
        ASSERT_NO_FATAL_FAILURE(WinBattle(false));
        ASSERT_NO_FATAL_FAILURE(TakeStageRewards());
        ASSERT_TRUE(Settled("Chapter_Root"));
        step = NewRequests();
        ASSERT_FALSE(step.empty());
        EXPECT_EQ(step.front()["path"], "ingame/battle-start");
        EXPECT_EQ(BodyOf(step, "ingame/battle-start")["StageID"], stageId);
        EXPECT_EQ(BodyOf(step, "ingame/battle-start")["ChapterID"], 101);
        EXPECT_EQ(BodyOf(step, "ingame/reward-skill-card")["selectSkillCardID"], "C1_STRIKE_E");
        EXPECT_EQ(step.back()["path"], "outgame/move-chapter");
        const std::vector<std::string> paths = PathsOf(step);
        for (const char* path : {"ingame/get-battle-data", "battle/give-turn", "battle/use-skillcard",
                                 "battle/turn-end", "ingame/reward-badge", "ingame/clear-stage-ingame"}) {
            EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
        }
    }

    // The event: its second choice, then on.
    ASSERT_NO_FATAL_FAILURE(EnterStage(4));
    ASSERT_TRUE(Await([] { return TopPage() == "Chapter_Event"; }, "the event"));
    ASSERT_NO_FATAL_FAILURE(Tap<EventPopup>("Buttons/Button1/Positive"));
    // The reply finishes the event: its first button turns into the way on.
    ASSERT_TRUE(Await([] { return Open<EventPopup>() && Open<EventPopup>()->IsFinished(); }, "the event finished"));
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(Tap<EventPopup>("Buttons/Button0/Positive"));
    ASSERT_TRUE(Settled("Chapter_Root"));
    step = NewRequests();
    EXPECT_EQ(PathsOf(step), (std::vector<std::string>{"ingame/event-button-select", "outgame/clear-stage-out-game"}));
    EXPECT_EQ(BodyOf(step, "ingame/event-button-select")["stageId"], 4);
    EXPECT_EQ(BodyOf(step, "ingame/event-button-select")["selectIndex"], 1);

    // The rest place: the heal, then leave.
    ASSERT_NO_FATAL_FAILURE(EnterStage(5));
    ASSERT_TRUE(Await([] { return TopPage() == "Chapter_RestingPlace"; }, "the rest place"));
    ASSERT_NO_FATAL_FAILURE(Tap<RestPopup>("Contents/Heal/On/Btn"));
    ASSERT_NO_FATAL_FAILURE(Tap<MessageBoxConfirm>("Frame/BtnConfirm"));
    ASSERT_NO_FATAL_FAILURE(Tap<RestPopup>("BtnLeave"));
    ASSERT_TRUE(Settled("Chapter_Root"));
    step = NewRequests();
    EXPECT_EQ(PathsOf(step), (std::vector<std::string>{"ingame/shop-recovery", "outgame/clear-stage-out-game"}));
    EXPECT_EQ(BodyOf(step, "ingame/shop-recovery")["Stage"]["Id"], 5);

    // The boss, the chapter clear and its rewards, the lobby.
    ASSERT_NO_FATAL_FAILURE(EnterStage(6));
    ASSERT_NO_FATAL_FAILURE(WinBattle(true));
    ASSERT_NO_FATAL_FAILURE(Tap<DungeonClearPopup>("Frame/Buttons/ExitButton"));
    // The chapter's clear advert is offered; its plain OK takes the rewards without it.
    ASSERT_NO_FATAL_FAILURE(Tap<AdMessageBoxConfirm>("Frame/OK"));
    ASSERT_NO_FATAL_FAILURE(Tap<CommonRewardPopup>("Frame/CloseButton"));
    ASSERT_TRUE(Settled("Lobby_Root"));
    step = NewRequests();
    ASSERT_FALSE(step.empty());
    EXPECT_EQ(BodyOf(step, "ingame/battle-start")["StageID"], 6);
    const std::vector<std::string> home = PathsOf(step);
    EXPECT_NE(std::find(home.begin(), home.end(), "outgame/move-lobby"), home.end());

    // The mail push of the scenario lit the mailbox mark.
    ASSERT_TRUE(Await([] { return Shown(NodeOf<Hud_Lobby>("TopRight/Mail/Alert")); }, "the mailbox mark"));
    ASSERT_EQ(requests.Pushes().size(), 1u);
    EXPECT_EQ(requests.Pushes()[0]["push"], "kt/user/1001");
    EXPECT_EQ(requests.Pushes()[0]["sent"], true);
}

// The lobby rooms' pages open in the installed client: a page whose template the sign-in did not load would push
// nothing, and tapping its room would do nothing.
TEST_F(LocalChapterTest, EveryLobbyRoomsPageOpensAfterTheSignIn) {
    scenes.LoadScene(Startup::BootScene);
    ASSERT_NO_FATAL_FAILURE(SignIn("1001"));
    ASSERT_TRUE(Settled("Lobby_Root"));
    struct Room {
        const char* key;
        std::function<UIViewController*()> push;
    };
    const std::vector<Room> rooms = {
        {"Equipment_Root", [] { return Ui().Push<EquipmentRoot>(); }},
        {"Workshop_Root", [] { return Ui().Push<WorkShopRoot>(); }},
        {"Craft_Root", [] { return Ui().Push<CraftRoot>(); }},
        {"Dictionary_Root", [] { return Ui().Push<DictionaryRoot>(); }},
        {"Character_Root", [] { return Ui().Push<CharacterMain>(); }},
    };
    for (const Room& room : rooms) {
        SCOPED_TRACE(room.key);
        UIViewController* page = room.push();
        ASSERT_NE(page, nullptr);
        Frames(2);
        EXPECT_EQ(TopPage(), room.key);
        page->Close();
        ASSERT_TRUE(Settled("Lobby_Root"));
    }
}

// Every id the shipped scenario's chapter names is a design row the client reads, and the popup's first chapter is
// the first tutorial's: a renamed row would otherwise show up only as a blank node or a missing card mid-run.
TEST(LocalChapterScenario, NamesOnlyRowsOfTheDesignTables) {
    auto rows = [](const std::string& table) {
        std::ifstream file(std::filesystem::path(QORVEL_SOURCE_DIR) / "design/ExcelJson" / (table + ".json"));
        return Json::parse(file);
    };
    auto ids = [&](const std::string& table, const char* key = "Id") {
        std::vector<Json> found;
        for (const Json& row : rows(table)) {
            found.push_back(row[key]);
        }
        return found;
    };
    auto has = [](const std::vector<Json>& list, const Json& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    const Json scenario = localserver::LocalServer::LoadScenario(ShippedScenario());
    const Json& replies = scenario["replies"];

    const std::vector<Json> chapters = ids("Chapter_CommonSetting_1");
    const std::vector<Json> monsters = ids("Monster");
    const std::vector<Json> events = ids("Event");
    const std::vector<Json> skills = ids("Skill");
    const Json chapterInfo = replies["outgame/move-chapter"][0]["ChapterInfo"];
    EXPECT_TRUE(has(chapters, chapterInfo["Id"])) << chapterInfo["Id"];
    EXPECT_TRUE(has(ids("Chapter_Reward", "ChapterID"), chapterInfo["Id"]));
    for (const Json& stage : chapterInfo["StageList"]) {
        const Json stageMonsters = stage.value("Monsters", Json::object());
        for (const auto& [pivot, monster] : stageMonsters.items()) {
            EXPECT_TRUE(has(monsters, monster)) << "stage " << stage["Id"] << ": " << monster;
        }
        if (stage.contains("EventId")) {
            EXPECT_TRUE(has(events, stage["EventId"])) << stage["EventId"];
        }
    }
    for (const Json& card : replies["outgame/move-chapter"][0]["UserDeckList"]) {
        EXPECT_TRUE(has(skills, card["SkillId"])) << card["SkillId"];
    }
    for (const Json& battle : replies["battle/use-skillcard"]) {
        for (const Json& message : battle["responseList"]) {
            if (message["Id"] == "Qorvel.LocalResponse.ClearStageIngame" && message["RewardList"].contains("3")) {
                for (const Json& card : message["RewardList"]["3"]) {
                    EXPECT_TRUE(has(skills, card)) << card;
                }
            }
        }
    }
    const Json snack = replies["ingame/start-point-buff"]["UserInstanceBuffInfo"]["InstanceBuffId"];
    EXPECT_TRUE(has(ids("InstanceBuff"), snack)) << snack;

    bool firstTutorialChapter = false;
    for (const Json& row : rows("Chapter_CommonSetting_1")) {
        firstTutorialChapter = firstTutorialChapter || (row["Id"] == SingleModeRewardInfoPopup::FirstChapterId &&
                                                        row["ChapterGroup"] == SingleMode_Root::FirstTutorialGroup);
    }
    EXPECT_TRUE(firstTutorialChapter) << SingleModeRewardInfoPopup::FirstChapterId;
}

} // namespace
