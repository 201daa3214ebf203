// The monster-pattern test scene as a developer drives it: the scene started by itself, its loading, the stage
// builds through the page's toggles and buttons, the test battle request on the real request queue against the
// fake game server (addressed through the stored developer host and port), and the reply's move to the battle.

#include "game/devconsole/MonsterPatternIntro.h"
#include "game/lobby/home/LobbyLinks.h"
#include "game/lobby/home/StageLobby.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/missions/MissionPassLinks.h"
#include "game/run/RunSeams.h"

#include "app/CommonExtensions.h"
#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/locks/CommonPopupLockPacket.h"
#include "app/scenes/UISceneLoader.h"
#include "data/Table.h"
#include "data/tables/TableMonster.h"
#include "game/GameWiring.h"
#include "game/battle/SceneBattleNormal.h"
#include "game/devconsole/TextLocalize.h"
#include "game/devconsole/UILocalizeManager.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/StartupWiring.h"
#include "net/NetworkManager.h"
#include "net/ReceivePacketHandler.h"
#include "net/ServerDefine.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/input/EventSystem.h"
#include "engine/record/RecordJson.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/InputField.h"

#include "game/startup/StartupTestSupport.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"
#include "support/Wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Pair;
using testsupport::FakeGameServer;

// The length of one frame at 60 frames a second, used by Frames and by the waits alike. Frames(30)
// is thus half a second of game time.
constexpr float kStep = 1.0f / 60.0f;
// The Id the fake server puts in its replies. The client logs it followed by a colon and the
// result, for example ":Fail", and the tests look for that line.
constexpr std::string_view kReplyId = "Qorvel.LocalResponse.BattleStart_Test";

// Runs the game's real wiring against a server in the same process. Game::Install binds hooks and
// lists that are static, so the fixture saves those that have a value worth keeping before the
// install and puts them back afterwards, while the others are set back to empty.
class MonsterPatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(temp / "data");
        engine::Settings::OpenCurrent(temp / "settings.db");
        introtest::ResetStandIns();
        util::ResetLockPacketRequests();
        platform::DeviceServices::SetLanguage(platform::SystemLanguage::English);
        catalog.SetAssetRoot(fs::path(QORVEL_SOURCE_DIR) / "assets");
        catalog.SetCacheFolder(temp / "cache");
        // The data folder an earlier ordinary start filled: the design tables, with the test's monster groups.
        fs::create_directories(temp / "tables");
        // The tables are copied so that a test can replace one, such as a monster group, without
        // touching the files of the source tree.
        for (const auto& entry : fs::directory_iterator(fs::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson")) {
            fs::copy_file(entry.path(), temp / "tables" / entry.path().filename());
        }
        Table::SetTablePath(temp / "tables");
        engine::Settings::Current().SetString(ServerDefine::IpSetting, "127.0.0.1");
        // The port is known only once the server is running. It is a member and so was built
        // before SetUp, and the address is stored before the scene starts sending.
        engine::Settings::Current().SetString(ServerDefine::PortSetting, std::to_string(server.Port()));
        ServerDefine::BindWebUrlSource();
        // These values have to be saved before Game::Install, which replaces them. Saved after it,
        // they would bring the installed hooks back in TearDown and carry them into other tests.
        _registrations = Startup::HandlerRegistrations();
        _lobbyTemplates = Startup::ExtraLobbyTemplateKeys();
        _shuffle = CommonExtensions::rand;
        _seams = RunSeams::Current();
        _showAd = LobbyLinks::ShowAd;
        _showReward = LobbyLinks::ShowReward;
        Game::Install(scenes);
        // A new record for each test, so State starts as None and a test can tell whether a reply
        // changed it.
        ClientGlobalData::Instance()->UserInfo = std::make_shared<Qorvel::UserInfo>();
    }

    void TearDown() override {
        SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
        // The tests stop at different points: a failed language load never reaches the lobby
        // templates, and few tests get as far as the battle. Each key is therefore checked before
        // its pool is destroyed, which also covers a key that is in more than one list.
        for (const std::vector<std::string>& keys : {SceneIntro::IntroTemplateKeys(), SceneIntro::LobbyTemplateKeys(),
                                                     SceneBattleNormal::BattleTemplateNames()}) {
            for (const std::string& key : keys) {
                if (pools->ContainsPool(key)) {
                    pools->Destroy(key);
                }
            }
        }
        // Tests reseed this shared generator, and the draws of later tests would otherwise depend
        // on the last seed used.
        CommonExtensions::rand = _shuffle;
        Startup::SetHandlerRegistrations(_registrations);
        StageLobby::SetIntroCheck({});
        ReceivePacketHandler::Register_RecvHandlers({});
        Startup::ExtraLobbyTemplateKeys() = _lobbyTemplates;
        // What Install bound for the whole process, put back as the other tests expect it.
        RunSeams::Current() = _seams;
        LobbyLinks::ShowAd = _showAd;
        LobbyLinks::ShowReward = _showReward;
        lobbyhud::SetHooks({});
        MissionPassLinks::Set(MissionPassLinks::Calls{});
        NetworkManager::SetResultRoutineSource({});
        UIManager::SetPopupStackClearedHook({});
        SceneObjectPoolContainer::SetNewCopyHook({});
        UISceneLoader::ResetInstance();
        util::ResetLockPacketRequests();
        // The state object is a singleton, so the flags a test sets would outlive it. Tapping the
        // login button sets isPatternTest, and the loading sets IntroResourceLoadComplted. The
        // next test would then see both as already done.
        if (ClientGlobalData* state = ClientGlobalData::Instance()) {
            state->Clear();
            state->UserInfo.reset();
            state->InGameInfo.reset();
            state->isPatternTest = false;
            state->IntroResourceLoadComplted = false;
        }
        TextLocalize::Clear();
        Table::Clear();
        // The table path here and the data path below point into this test's temp folder and must
        // not stay set once the folder goes with the fixture.
        Table::SetTablePath({});
        ServerDefine::BindWebUrlSource();
        introtest::ResetStandIns();
        engine::Settings::CloseCurrent();
        engine::Paths::SetPersistentDataPath({});
    }

    // One monster group file of the data folder: rows of (Id, Level, Pivot1, Pivot2, Pivot3).
    void WriteGroup(const std::string& kind, const std::vector<std::vector<std::string>>& rows) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // Each row must hold five texts, since they are indexed without a check. Id and Level
        // become numbers, and std::stoi throws if one has no digits. The pivots stay text and may
        // be empty. The file has to be written before the scene starts, because the tables are
        // read during its loading.
        for (const auto& row : rows) {
            list.push_back({{"Id", std::stoi(row[0])},
                            {"Level", std::stoi(row[1])},
                            {"Pivot1", row[2]},
                            {"Pivot2", row[3]},
                            {"Pivot3", row[4]}});
        }
        temp.Write("tables/Monster_Detail_" + kind + ".json", list.dump(1));
    }

    // Looks the page up afresh on each call, because a second start of the scene replaces it and a
    // kept pointer would dangle. Gives null while the canvas does not exist.
    static Qorvel::MonsterPatternIntro* Page() {
        engine::SceneObject* canvas = engine::SceneObject::FindByName("MonsterPatternCanvas");
        return canvas ? canvas->GetComponentInChildren<Qorvel::MonsterPatternIntro>(true) : nullptr;
    }

    ::testing::AssertionResult Until(const std::function<bool()>& condition, std::string_view what) {
        return testsupport::WaitUntil(condition, what, kStep);
    }

    // Starts the scene and waits until the page's loading has switched the login button on.
    Qorvel::MonsterPatternIntro* StartScene() {
        scenes.LoadScene("MonsterPattern");
        Frames(1); // a page of an earlier start goes at the end of this frame
        // Without the frame above, a second start could end this wait at once on the earlier page,
        // which is still there and already ready. A wait that runs out gives null, so callers
        // check the result before they use the page.
        if (!Until([] { return Page() && Page()->IsReady(); }, "the test page's loading")) {
            return nullptr;
        }
        return Page();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Current().RunFrame(kStep);
        }
    }

    // A press and release on the centre of the page's node at `path`, handled in one frame.
    void Tap(const std::string& path) {
        // The tap goes through the event system and not straight to the button's handler, so it
        // needs a node that is visible and laid out. A failed ASSERT leaves only this function:
        // the calling test carries on and fails at its own checks.
        engine::SceneObject* node = Page() ? Page()->Owner()->Find(path) : nullptr;
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Frames(1);
    }

    // Sets the field's text directly instead of typing it key by key. The page must be loaded and
    // the path must exist, as neither is checked here.
    void Type(const std::string& path, const std::string& text) {
        Page()->Owner()->Find(path)->GetComponent<engine::InputField>()->SetText(text);
    }

    std::string StateText() { return Page()->StateText()->GetText(); }

    // The input lock during a request is an overlay of the UI manager. With no manager there is
    // nothing to lock, which counts as not open.
    static bool RequestLockOpen() {
        UIManager* ui = UIManager::Instance();
        return ui && ui->FindOverlay<CommonPopupLockPacket>() != nullptr;
    }

    // Both conditions are needed: a request that has left the queue is still under way until its
    // reply is handled. With no network manager there is nothing to wait for, and the answer is
    // true.
    static bool QueueDone() {
        NetworkManager* network = NetworkManager::Instance();
        return !network || (network->QueuedCount() == 0 && !network->IsProgress());
    }

    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    engine::SceneManager scenes;
    engine::AssetCatalog catalog;
    engine::EventSystem events;
    FakeGameServer server;

private:
    // Values from before Game::Install, held only so that TearDown can put them back.
    std::vector<ReceivePacketHandler::Registration> _registrations;
    std::vector<std::string> _lobbyTemplates;
    engine::Rng _shuffle;
    RunSeams _seams;
    decltype(LobbyLinks::ShowAd) _showAd;
    decltype(LobbyLinks::ShowReward) _showReward;
};

TEST_F(MonsterPatternTest, TheSceneLoadsByItselfAndOffersTheLoginWithItsTexts) {
    Qorvel::MonsterPatternIntro* page = StartScene();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ClientGlobalData::Instance()->IntroResourceLoadComplted);
    EXPECT_NE(Table::Get<TableMonster>(), nullptr) << "the tables of the data folder are loaded";
    EXPECT_TRUE(log.HasInfo("LoadLanguage: English : en"));
    EXPECT_EQ(page->Owner()->Find("Title")->GetComponent<engine::Text>()->GetText(), "Monster pattern test");
    EXPECT_EQ(page->Owner()->Find("Buttons/GameStart/Label")->GetComponent<engine::Text>()->GetText(), "Start battle");
    ASSERT_NE(page->canvasScaler, nullptr);
    // The scene starts with this match mode. The first tap on the start button changes it to
    // Expand, which another test below checks, so the mode has to be read before such a tap.
    EXPECT_EQ(page->canvasScaler->MatchMode(), engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_FALSE(page->OnPreBack());
    EXPECT_TRUE(GlobalPoolManager::Get()->ContainsPool("Hud_Battle")) << "the lobby templates are preloaded";
    // The loading is complete by now, so a request that belonged to the ordinary start would
    // already have been counted.
    EXPECT_EQ(server.Requests().size(), 0u) << "no version check, sign-in or game start";

    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"MonsterPatternIntro"}),
                ::testing::IsEmpty());
    testsupport::ExpectFitsPhoneScreens(page->Owner(), "MonsterPatternIntro");

    // A finished loading only offers the login. It is the tap that marks the session as a pattern
    // test and hides the login node.
    Tap("Login/Button");
    EXPECT_TRUE(ClientGlobalData::Instance()->isPatternTest);
    EXPECT_FALSE(page->Owner()->Find("Login")->ActiveSelf());
}

TEST_F(MonsterPatternTest, AMissingLanguageFolderStopsTheLoadingWithItsError) {
    scenes.LoadScene("MonsterPattern");
    // The scene is built in the next frame; its loading reaches the language only after the intro preload.
    ASSERT_TRUE(Until([] { return UILocalizeManager::Instance() != nullptr; }, "the scene's language manager"));
    // The path has to be broken after the manager exists and before the loading reads it. If the
    // page were ready here, the language would already be loaded and the change below would have
    // no effect.
    ASSERT_FALSE(Page()->IsReady());
    UILocalizeManager::Instance()->resourcesPath = "nowhere";
    ASSERT_TRUE(Until([this] { return log.HasError("UILocalizeManager.Instance.LoadLanguage() failed!"); },
                      "the language load's failure"));
    EXPECT_TRUE(log.HasError("file not found: nowhere/en/"));
    // Half a second more, so that a loading which carried on after the error would have time to
    // switch the login button on and be caught.
    Frames(30);
    ASSERT_NE(Page(), nullptr);
    EXPECT_FALSE(Page()->IsReady());
    EXPECT_FALSE(Page()->Owner()->Find("Login")->ActiveSelf()) << "the login button stays off";
}

struct TypedCase {
    std::string Name;
    std::string Toggle;
    std::vector<std::string> Ids;
    std::string Type; // the stage type as a message writes it
    // Keyed by text because the keys of a JSON object are text. The page's own stage uses numbers
    // for the same pivots.
    std::map<std::string, std::string> Monsters;
    std::string Shown;
};

class TypedMonstersTest : public MonsterPatternTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedMonstersTest, BuildsTheStageAndSendsItLockedUntilTheReply) {
    const TypedCase& c = GetParam();
    // The reply is held back until Release, which gives the test a stable moment to look at the
    // lock and the request. It carries the same State of 30 that leads to IsBattle in the success
    // test, so only the "Fail" result can be what keeps the user's state unchanged.
    server.Answer("ingame/battle-start-test",
                  FakeGameServer::Held(FakeGameServer::Envelope(kReplyId, {{"State", 30}}, "Fail")));
    ASSERT_NE(StartScene(), nullptr);
    // The stage type comes from the digits in the name of the selected toggle: Type_1 is a normal
    // battle, Type_2 an elite one and Type_3 a boss.
    Tap("Types/" + c.Toggle);
    for (std::size_t i = 0; i < 3; ++i) {
        Type("Ids/Id" + std::to_string(i + 1), c.Ids[i]);
    }
    Tap("Buttons/Set");
    EXPECT_EQ(StateText(), c.Shown);
    ASSERT_TRUE(Page()->Stage().has_value());

    Tap("Buttons/GameStart");
    ASSERT_TRUE(Until([this] { return server.Count("ingame/battle-start-test") == 1; }, "the test request"));
    EXPECT_TRUE(RequestLockOpen()) << "input locked until the reply";
    const FakeGameServer::Request sent = server.Requests("ingame/battle-start-test")[0];
    EXPECT_EQ(sent.Json["Id"], "Qorvel.BattleStart_Test");
    // Compares the whole stage with the page's own, so a field added later is covered too. The
    // checks below then pin the single values, which this comparison could not do if both sides
    // were wrong in the same way.
    EXPECT_EQ(sent.Json["Stage"], nlohmann::ordered_json::parse(engine::ToJsonText(*Page()->Stage())));
    EXPECT_EQ(sent.Json["Stage"]["Id"], 2);
    EXPECT_EQ(sent.Json["Stage"]["Type"], c.Type);
    // This test types no levels, and a stage built by the Set button still carries the range 0 to
    // 10.
    EXPECT_EQ(sent.Json["Stage"]["MonsterMinP"], 0);
    EXPECT_EQ(sent.Json["Stage"]["MonsterMaxP"], 10);
    std::map<std::string, std::string> monsters;
    for (const auto& [key, value] : sent.Json["Stage"]["Monsters"].items()) {
        monsters[key] = value.get<std::string>();
    }
    EXPECT_EQ(monsters, c.Monsters);
    // Nobody has signed in on this path, so there is no user id to send.
    EXPECT_EQ(sent.Header("x-authorized-user-id"), "");

    server.Release();
    ASSERT_TRUE(Until([] { return QueueDone(); }, "the reply"));
    // A few more frames after the queue has emptied, so that the closing of the lock and any
    // effect of the reply on the state or the scene would have happened before the checks.
    Frames(5);
    EXPECT_FALSE(RequestLockOpen());
    EXPECT_TRUE(log.HasInfo("Qorvel.LocalResponse.BattleStart_Test:Fail"));
    EXPECT_EQ(ClientGlobalData::Instance()->UserInfo->State, Define::UserState::None) << "a refusal changes nothing";
    EXPECT_EQ(scenes.ActiveScene()->Name(), "MonsterPattern");
}

// A pivot with no usable id is left out and the others keep their numbers: "ghost" is not a known
// monster, so pivots 1 and 3 are sent and 3 does not move up to 2. Three empty fields still build
// a stage, which is sent with no monsters.
INSTANTIATE_TEST_SUITE_P(Cases, TypedMonstersTest,
                         ::testing::Values(TypedCase{"AllKnown",
                                                     "Type_1",
                                                     {"slime", "wolf", "skeleton"},
                                                     "일반전투",
                                                     {{"1", "slime"}, {"2", "wolf"}, {"3", "skeleton"}},
                                                     "pivot1: slime\npivot2: wolf\npivot3: skeleton\n"},
                                           TypedCase{"UnknownIdLeftOut",
                                                     "Type_3",
                                                     {"slime_king", "ghost", "wolf"},
                                                     "보스전투",
                                                     {{"1", "slime_king"}, {"3", "wolf"}},
                                                     "pivot1: slime_king\npivot3: wolf\n"},
                                           TypedCase{"AllEmpty", "Type_2", {"", "", ""}, "엘리트전투", {}, ""}),
                         [](const auto& info) { return info.param.Name; });

struct DrawCase {
    std::string Name;
    std::string Toggle;
    std::string Group;
    // Rows in the order WriteGroup takes them: Id, Level and the three pivots.
    std::vector<std::vector<std::string>> Rows;
    std::string Lowest, Highest;
    std::map<int, std::string> Monsters;
    std::string Error; // expected error line, empty for none
};

class LevelDrawTest : public MonsterPatternTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(LevelDrawTest, DrawsFromTheTypesGroupInTheLevelRange) {
    const DrawCase& c = GetParam();
    // Written before the start, since the loading reads the tables once and would miss a later
    // file. The group has to match the toggle: Type_1 draws from Normal, Type_2 from Elite and
    // Type_3 from Boss.
    WriteGroup(c.Group, c.Rows);
    ASSERT_NE(StartScene(), nullptr);
    Tap("Types/" + c.Toggle);
    Type("Levels/Min", c.Lowest);
    Type("Levels/Max", c.Highest);
    Tap("Buttons/TypeSet");
    ASSERT_TRUE(Page()->Stage().has_value()) << "the drawn stage replaces the old one even when empty";
    EXPECT_EQ(Page()->Stage()->Monsters, c.Monsters);
    // The typed range is kept in the stage as well as used for the draw, even when no row fits it.
    EXPECT_EQ(Page()->Stage()->MonsterMinP, std::stoi(c.Lowest));
    EXPECT_EQ(Page()->Stage()->MonsterMaxP, std::stoi(c.Highest));
    if (!c.Error.empty()) {
        EXPECT_TRUE(log.HasError(c.Error));
        EXPECT_EQ(StateText(), "");
    }
}

// Each case leaves one possible outcome, so no seed is needed. In NoCandidate, levels 3 and 9 both
// miss the range 4 to 8. The range 4 to 4 accepts a row of level 4, so both ends are included. Two
// rows share Id 7 and the first supplies the pivots, whichever is drawn. Of levels 1, 6 and 12,
// only 6 lies within 5 to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDrawTest,
    ::testing::Values(DrawCase{"NoCandidate",
                               "Type_1",
                               "Normal",
                               {{"1", "3", "slime", "", ""}, {"2", "9", "wolf", "", ""}},
                               "4",
                               "8",
                               {},
                               "셋팅할 몬스터가 없음 Id: 2, Type: EnemyNormal, min:4 max:8"},
                      DrawCase{"EmptyPivot2LeftOut",
                               "Type_2",
                               "Elite",
                               {{"5", "4", "wolf", "", "skeleton"}},
                               "4",
                               "4",
                               {{1, "wolf"}, {3, "skeleton"}},
                               ""},
                      DrawCase{"DuplicateIdTakesTheFirstRow",
                               "Type_3",
                               "Boss",
                               {{"7", "2", "slime_king", "", ""}, {"7", "2", "wolf", "wolf", "wolf"}},
                               "1",
                               "3",
                               {{1, "slime_king"}},
                               ""},
                      DrawCase{
                          "OutOfRangeRowsSkipped",
                          "Type_1",
                          "Normal",
                          {{"1", "1", "slime", "", ""}, {"2", "6", "", "wolf", ""}, {"3", "12", "skeleton", "", ""}},
                          "5",
                          "10",
                          {{2, "wolf"}},
                          ""}),
    [](const auto& info) { return info.param.Name; });

TEST_F(MonsterPatternTest, SetMonsterLeavesOutExcludedRowsAndKeepsAStageThatHasMonsters) {
    WriteGroup("Normal", {{"1", "1", "slime", "", ""}, {"2", "1", "wolf", "", ""}});
    ASSERT_NE(StartScene(), nullptr);
    Qorvel::UserStage stage;
    stage.Id = 2;
    stage.Type = Qorvel::StageType::EnemyNormal;
    stage.MonsterMinP = 0;
    // The range 0 to 5 admits both rows of level 1, so the exclusion alone decides between them.
    stage.MonsterMaxP = 5;
    // The entry shares only its Id with row 1. Its level of 99 and its empty pivots match nothing,
    // so a comparison of whole rows would fail to exclude the row.
    const std::vector<Qorvel::MonsterDetailData> excluded = {{1, 99, "", "", ""}};
    // One draw could pick row 2 by luck even if the exclusion did nothing. Eight seeds make that
    // unlikely, and fixed seeds make the result repeatable.
    for (int seed = 0; seed < 8; ++seed) {
        CommonExtensions::rand = engine::Rng(static_cast<std::uint64_t>(seed));
        // SetMonster draws nothing for a stage that already has monsters, so those of the previous
        // round have to go first.
        stage.Monsters.clear();
        const auto chosen = Qorvel::SetMonster(stage, &excluded);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->Id, 2) << "row 1 is excluded by its Id, whatever its level";
        EXPECT_THAT(stage.Monsters, ElementsAre(Pair(1, "wolf")));
    }
    EXPECT_FALSE(Qorvel::SetMonster(stage, nullptr).has_value()) << "a stage with monsters draws nothing";
    EXPECT_THAT(stage.Monsters, ElementsAre(Pair(1, "wolf")));
}

TEST_F(MonsterPatternTest, RandomDrawsEachPivotFromTheMonsterTableWithTheSeededGenerator) {
    ASSERT_NE(StartScene(), nullptr);
    const std::vector<const Qorvel::MonsterData*> rows = util::GetMonsterList();
    ASSERT_GE(rows.size(), 3u);
    // A second generator with the same seed predicts the page's draws. This holds only while the
    // page draws once for each pivot, in the order 1, 2, 3, with the row count as the limit. An
    // extra draw or another order would shift the results.
    engine::Rng expected(1234);
    Page()->random = engine::Rng(1234);
    Tap("Types/Type_2");
    Tap("Buttons/Random");
    ASSERT_TRUE(Page()->Stage().has_value());
    std::map<int, std::string> drawn;
    std::string shown;
    for (int pivot = 1; pivot <= 3; ++pivot) {
        // A drawn row stays in the list, so the same monster may stand on more than one pivot.
        drawn[pivot] = rows[static_cast<std::size_t>(expected.Next(static_cast<int>(rows.size())))]->Id;
        shown += "pivot" + std::to_string(pivot) + ": " + drawn[pivot] + "\n";
    }
    EXPECT_EQ(Page()->Stage()->Monsters, drawn);
    EXPECT_EQ(Page()->Stage()->Type, Qorvel::StageType::EnemyElite);
    EXPECT_EQ(StateText(), shown);

    Tap("Buttons/Clear");
    EXPECT_FALSE(Page()->Stage().has_value());
    EXPECT_EQ(StateText(), "");
}

TEST_F(MonsterPatternTest, RandomOnAnEmptyMonsterTableLogsAndBuildsNothing) {
    // Replaces the copied table before the start. With no rows there is no valid index to draw, so
    // the page has to stop before it picks one.
    temp.Write("tables/Monster.json", "[]");
    ASSERT_NE(StartScene(), nullptr);
    ASSERT_TRUE(util::GetMonsterList().empty());
    Tap("Buttons/Random");
    EXPECT_TRUE(log.HasError("the monster table is empty"));
    EXPECT_FALSE(Page()->Stage().has_value());
}

struct HintCase {
    std::string Name;
    std::string ToggleName; // the first toggle renamed to this
    std::string Button;
    std::string Lowest;
};

class BuildHintTest : public MonsterPatternTest, public ::testing::WithParamInterface<HintCase> {};

// The page reads numbers out of names and typed texts. Where there are no digits it must neither
// throw nor assume a number, but show a hint and leave the stage unset. The wording of the hint is
// left open: the test only asks that there is one.
TEST_P(BuildHintTest, ATextWithoutDigitsGivesAHintAndBuildsNothing) {
    ASSERT_NE(StartScene(), nullptr);
    // No toggle is tapped in this test, so it relies on the first one being selected at the start.
    // It is renamed only after the loading, which shows that the name is read when the button is
    // pressed. For the level case the new name equals the old one, and the hint comes from "low"
    // alone.
    Page()->Owner()->Find("Types/Type_1")->SetName(GetParam().ToggleName);
    Type("Levels/Min", GetParam().Lowest);
    Type("Levels/Max", "10");
    Tap("Buttons/" + GetParam().Button);
    EXPECT_FALSE(Page()->Stage().has_value());
    EXPECT_FALSE(StateText().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildHintTest,
                         ::testing::Values(HintCase{"ToggleWithoutDigitsOnSet", "TypeNormal", "Set", "1"},
                                           HintCase{"ToggleWithoutDigitsOnRandom", "TypeNormal", "Random", "1"},
                                           HintCase{"LevelWithoutDigits", "Type_1", "TypeSet", "low"}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(MonsterPatternTest, SuccessSetsTheStateAndReachesTheBattle) {
    server.Answer("ingame/battle-start-test", FakeGameServer::Envelope(kReplyId, {{"State", 30}}));
    ASSERT_NE(StartScene(), nullptr);
    // One filled pivot is enough for a battle. The type is left at the toggle selected at the
    // start.
    Type("Ids/Id1", "slime");
    Tap("Buttons/Set");
    Tap("Buttons/GameStart");
    // The active scene is checked for null first, because this condition also runs while one scene
    // is being replaced by the next.
    ASSERT_TRUE(Until([this] { return scenes.ActiveScene() && scenes.ActiveScene()->Name() == "BattleNormal"; },
                      "the battle scene"));
    EXPECT_TRUE(log.HasInfo("Qorvel.LocalResponse.BattleStart_Test:Success"));
    EXPECT_EQ(ClientGlobalData::Instance()->UserInfo->State, Define::UserState::IsBattle);
}

TEST_F(MonsterPatternTest, TheSettingIsWrittenOnceAndAStartWithoutAStageSendsNothing) {
    ASSERT_NE(StartScene(), nullptr);
    // The loading alone does not write the setting. The first tap on the start button does, even
    // though no stage is set and nothing is sent.
    EXPECT_FALSE(engine::Settings::Current().HasKey("DEV_MONSTER_PATTERN_TEST_MODE_ID"));
    Tap("Buttons/GameStart");
    const std::string first = engine::Settings::Current().GetString("DEV_MONSTER_PATTERN_TEST_MODE_ID");
    EXPECT_EQ(first, "DEV_MONSTER_PATTERN_TEST_MODE_ID" + platform::DeviceServices::DeviceUniqueIdentifier());
    EXPECT_EQ(StateText(), "please Set pivot");
    ASSERT_NE(Page()->canvasScaler, nullptr);
    EXPECT_EQ(Page()->canvasScaler->MatchMode(), engine::CanvasScaler::ScreenMatchMode::Expand);

    // A second start on a device whose id changed meanwhile keeps the first value.
    fs::remove(temp / "data" / "device_id");
    platform::DeviceServices::ResetForTest();
    // Makes sure that the device id really changed. With the same id, a setting that was written
    // again would look just like one that was kept, and the check below would prove nothing.
    ASSERT_NE("DEV_MONSTER_PATTERN_TEST_MODE_ID" + platform::DeviceServices::DeviceUniqueIdentifier(), first);
    ASSERT_NE(StartScene(), nullptr);
    Tap("Buttons/GameStart");
    EXPECT_EQ(engine::Settings::Current().GetString("DEV_MONSTER_PATTERN_TEST_MODE_ID"), first);
    // Gives a request that was queued by mistake time to reach the server before the count is
    // read.
    Frames(10);
    EXPECT_EQ(server.Count("ingame/battle-start-test"), 0);
}

} // namespace
