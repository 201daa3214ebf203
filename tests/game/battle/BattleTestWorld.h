/*
 * Feeds a battle with hand-written server messages, so a test can script a fight event by event.
 * The free functions each build one envelope, and Batch puts several into one reply in the order
 * they should play. The fixture prepares views, tables, player state and default answers in SetUp,
 * then a test either opens the page itself with StartDirect or goes through a scene move. From
 * there time passes only when the test runs frames, so most checks follow a wait on a condition.
 * TearDown undoes the process-wide settings, which would otherwise reach the next test.
 */
#pragma once
// The world of the battle tests: the scene-move fixture with the repository's assets and design tables, the
// battle's views registered and preloaded, the battle relays in the dispatch table, a signed-in player in battle
// (tutorials 1 to 5 cleared) with a run of eight cards in chapter 101, and the request queue pointed at a fake
// game server. Battle messages are built as JSON envelopes and dispatched the way a reply is.
//
//   StartDirect(BattleData());     // root page, top bar and controller as the battle scene leaves them, then
//                                  // the battle data through its relay
//   Dispatch(Batch({GiveTurn(1, 3), SetMana(3)}));

#include "../SceneFlowTestSupport.h"

#include "game/battle/Battle2.h"
#include "game/battle/Battle2TestAccess.h"
#include "game/battle/BattleHandlers.h"
#include "game/battle/BattleNotice.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/SceneBattleNormal.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/Hud_Battle.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/ReceivePacketHandler.h"
#include "state/ClientGlobalData.h"

#include "data/tables/TableBuff.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableIntention.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSymbol.h"

#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "support/FakeGameServer.h"
#include "support/SentRequests.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include "engine/record/RecordJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

void RegisterCardViews();

namespace battletest {

using json = nlohmann::ordered_json;
using testsupport::FakeGameServer;

// An empty monsterId leaves the _MonsterId field out altogether, and that is how BattleData builds
// the player, at index 0. Monsters take index 1 and up, the number that later messages use as
// their target.
inline json Unit(int index, int pivot, const std::string& monsterId, int cur, int max) {
    json unit = {{"_Index", index}, {"_Pivot", pivot}, {"_CurHP", cur}, {"_MaxHP", max}};
    if (!monsterId.empty()) {
        unit["_MonsterId"] = monsterId;
    }
    return unit;
}

// Puts the message's full type name together from its short one: "SetMana" is sent as
// "Qorvel.LocalResponse.SetMana". Pass another code than "Success" to play a refused message.
inline json Envelope(const std::string& kind, json payload = json::object(), const std::string& code = "Success") {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse." + kind, payload, code);
}

// The order of the vector is the order of responseList, and the battle queues the events in that
// order: with GiveTurn first, GiveTurn is at the front of the queue.
inline json Batch(const std::vector<json>& envelopes) {
    json batch = FakeGameServer::EnvelopeJson("CommonResponse");
    batch["responseList"] = envelopes;
    return batch;
}

// The index comes before the turn count: GiveTurn(0, 1, 3) gives turn 1 to index 0, the player,
// with 3 mana. With two arguments the mana is 3.
inline json GiveTurn(int index, int turn, int mana = 3) {
    return Envelope("GiveTurn", {{"mana", mana}, {"_index", index}, {"turnCount", turn}});
}
inline json SetMana(int mana) {
    return Envelope("SetMana", {{"Mana", mana}, {"triggerPlayerIndex", 0}});
}
// The list of drawn cards is empty, so the event takes its place in the queue without naming a
// card.
inline json DrawCard() {
    return Envelope("DrawCard", {{"drawCardList", json::array()}, {"triggerPlayerIndex", 0}});
}
// The effect is a NormalAttack whatever the intention text says, and the damage travels as text: a
// damage of 6 is sent as "6" in Effects.
inline json NoticeEnemyBehaviour(int target, const std::string& intention, int damage) {
    return Envelope(
        "NoticeEnemyBehaviour",
        {{"targetIndex", target},
         {"EffectList", json::array({{{"EffectType", "NormalAttack"}, {"Effects", {std::to_string(damage)}}}})},
         {"Intention", intention},
         {"isSpecial", false}});
}
// Nothing is worked out from the damage: the caller gives the HP left after the hit, so 6 damage
// to a slime at 13 is ChangeHP(1, 6, 7, 13). A hit on the player is credited to enemy 1, and a hit
// on anyone else to the player.
inline json ChangeHP(int target, int damage, int cur, int max) {
    return Envelope("ChangeHP", {{"damage", damage},
                                 {"defenceDamage", 0},
                                 {"targetIndex", target},
                                 {"curHP", cur},
                                 {"maxHP", max},
                                 {"triggerPlayerIndex", target == 0 ? 1 : 0},
                                 {"isLast", true}});
}

// Base of the battle fixtures. A derived SetUp calls this one first and may then replace the
// default answers with its own, as the battle scenarios do for the first turn.
class BattleWorld : public gamescenetest::GameSceneFlowTest {
protected:
    static constexpr const char* Slime = "slime";
    static constexpr const char* Wolf = "wolf";

    void SetUp() override {
        GameSceneFlowTest::SetUp();
        // Tests run on the repository's real assets, so a changed template can change their
        // results.
        catalog.SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        RegisterCardViews();
        RegisterBattleViews();
        tables = std::make_unique<testsupport::TableFixture>(testsupport::TableFixture::DesignFolder());
        tables->Load<TableChapterCommon>();
        tables->Load<TableMonster>();
        tables->Load<TableIntention>();
        tables->Load<TableCharacterSkinData>();
        tables->Load<TableSkill>();
        tables->Load<TableBuff>();
        tables->Load<TableInstanceBuff>();
        tables->Load<TableCharacterData>();
        tables->Load<TableCharacterDeckList>();
        tables->Load<TableCharacterLevelSetting>();
        tables->Load<TableSymbol>();
        tables->Load<TableEquipment>();
        for (const std::string& key : SceneBattleNormal::BattleTemplateNames()) {
            // A key already in groups is passed over, so this loop does not preload it a second
            // time.
            if (std::find(groups.begin(), groups.end(), key) == groups.end()) {
                PreloadFile(key);
            }
        }
        StartInIntro();
        // Only the battle's relays are registered; a message of another area has no handler from
        // this call.
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterBattleHandlers});
        // The lambda holds a pointer to this fixture and asks the server for its address on each
        // call. TearDown must replace it before the fixture is gone.
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        // The default answers are bare success headers without events. The battle's own requests
        // are thus met with a valid reply, and only what a test dispatches changes the battle.
        server.Answer("battle/give-turn",
                      FakeGameServer::Json(R"({"Id":"Qorvel.ResponseHeader","ResultCode":"Success"})"));
        server.Answer("battle/reconnect-battle",
                      FakeGameServer::Json(R"({"Id":"Qorvel.ResponseHeader","ResultCode":"Success"})"));
        server.Answer("battle/turn-end",
                      FakeGameServer::Json(R"({"Id":"Qorvel.ResponseHeader","ResultCode":"Success"})"));
        server.Answer("ingame/reward-badge",
                      FakeGameServer::Json(R"({"Id":"Qorvel.ResponseHeader","ResultCode":"Success"})"));
        server.Answer("outgame/game-over",
                      FakeGameServer::Json(R"({"Id":"Qorvel.ResponseHeader","ResultCode":"Success"})"));
        ClientGlobalData* state = ClientGlobalData::Instance();
        // Fresh records for each test, so HP, cards or progress changed by one test do not leak
        // into the next. They have to exist before ReadJson, which fills the objects it is given.
        state->UserInfo = std::make_shared<Qorvel::UserInfo>();
        state->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
        ASSERT_TRUE(engine::ReadJson(Fixture("BattleUser.json"), *state->UserInfo));
        ASSERT_TRUE(engine::ReadJson(Fixture("BattleRun.json"), *state->InGameInfo));
        // The time scale is shared by the process, and a test that stops time may fail before it
        // restores it. It is therefore set to 1 both here and in TearDown.
        engine::Time::SetTimeScale(1);
    }

    void TearDown() override {
        // The first step, because the source bound in SetUp points into this fixture and its
        // server.
        ServerDefine::BindWebUrlSource();
        // An empty list takes the battle's relays out again.
        ReceivePacketHandler::Register_RecvHandlers({});
        if (Battle2::Instance()) {
            // The controller goes before the pools that hold its templates, and at once, so it is
            // gone when they are destroyed.
            engine::Object::DestroyImmediate(Battle2::Instance()->Owner());
        }
        SceneObjectPoolContainer* pool = GlobalPoolManager::Get();
        for (const std::string& group : SceneBattleNormal::BattleTemplateNames()) {
            // Destroys only pools that exist and are not listed in groups, so a test that failed
            // early in SetUp can still be torn down.
            if (pool->ContainsPool(group) && std::find(groups.begin(), groups.end(), group) == groups.end()) {
                pool->Destroy(group);
            }
        }
        // The top bar's badge sounds have no sound files: their miss is logged.
        log.CountErrors("FX_Badge_");
        GameSceneFlowTest::TearDown();
        // The tables are released after the base's teardown, so they are still loaded while it
        // takes the scene apart.
        tables.reset();
        engine::Time::SetTimeScale(1);
    }

    // Reads from the source tree when the test runs, so an edited fixture file takes effect
    // without a rebuild.
    static std::string Fixture(const std::string& name) {
        return testsupport::ReadFile(std::filesystem::path(QORVEL_SOURCE_DIR) / "tests/game/battle/fixtures" / name);
    }

    // The battle data of a fresh battle: the player and the given monsters, a draw pile of three.
    static json BattleData(const std::string& stageType = "일반전투", std::vector<json> monsters = {},
                           bool reconnect = false, bool myTurn = false, int chapter = 101) {
        // An empty list means the default pair, not a battle without enemies. A test that wants
        // none has to overwrite EnemyPlayerInfo in the returned message.
        if (monsters.empty()) {
            monsters = {Unit(1, 1, Slime, 13, 13), Unit(2, 2, Wolf, 20, 20)};
        }
        json deck = json::array();
        for (int i = 1; i <= 3; ++i) {
            deck.push_back({{"InstanceId", i}, {"Cost", 1}, {"SkillId", "C1_STRIKE"}});
        }
        json player = Unit(0, 0, "", 70, 80);
        // Kept different from the message's IngameBadge of 120, so a test can tell which of the
        // two numbers is on screen.
        player["_IngameBadge"] = 95;
        // The payload's fields lie at the top level of the envelope, so a caller can replace one
        // by name, as the scenarios do with DeckCardList.
        return Envelope("GetBattleData", {{"Stage", {{"Id", 2}, {"Type", stageType}}},
                                          {"ChapterId", chapter},
                                          {"MyPlayerInfo", player},
                                          {"EnemyPlayerInfo", monsters},
                                          {"isReconnect", reconnect},
                                          {"isMyTurn", myTurn},
                                          {"GraveCardList", json::array()},
                                          {"DeckCardList", deck},
                                          {"VanishCardList", json::array()},
                                          {"IngameBadge", 120},
                                          {"DefenceCardUseCount", 0}});
    }

    // A failed ASSERT leaves only this function: the calling test is marked as failed but runs on.
    static void Dispatch(const json& envelope) {
        engine::Result<void> done = ReceivePacketHandler::Receive_LocalPacketText(envelope.dump());
        ASSERT_TRUE(done) << done.ErrorText();
    }

    // The page, the top bar and the controller as the battle scene builds them.
    void OpenBattlePage(engine::SceneObject* parent = nullptr) {
        UIManager* ui = UIManager::Instance();
        page = ui->Push<Ingame_Root>();
        ASSERT_NE(page, nullptr);
        hud = ui->PushHud<Hud_Battle>();
        ASSERT_NE(hud, nullptr);
        hud->Setup(true);
        // Created last, when the page and the top bar are in place. If either is missing, the
        // function has already returned and battle is not set here.
        battle = engine::SceneObject::Create("Battle2", parent)->AddComponent<Battle2>();
    }

    // Skips the scene move and the loading screen. It returns before the event loop has started,
    // so follow it with RunUntilLoop before checking anything that an event changes.
    void StartDirect(const json& battleData) {
        OpenBattlePage();
        Dispatch(battleData);
    }

    // A battle's turns play for thousands of frames, some of these waits among them.
    static constexpr std::chrono::seconds kPumpDeadline{60};
    // Frames, yielding to the transfer threads, until the condition holds.
    template <class F> static testing::AssertionResult Pump(F condition) {
        // Limited by time and not by a number of frames, because a reply on another thread may
        // take any number of them.
        return testsupport::WaitUntil(condition, "the battle", scenetest::kStep, kPumpDeadline);
    }
    // `frames` frames, then until the exchanges they started have settled (SettleExchanges).
    void PumpFrames(int frames) {
        Run(frames);
        // An EXPECT, so a test goes on after an exchange that did not settle and can show further
        // failures.
        EXPECT_TRUE(testsupport::SettleExchanges(log, server));
    }
    ::testing::AssertionResult PumpUntilIdle() {
        return Pump([] {
            NetworkManager* network = NetworkManager::Instance();
            // Both conditions are needed: a request taken from the queue leaves it empty while its
            // exchange is still running. A missing manager counts as not idle.
            return network && network->QueuedCount() == 0 && !network->IsProgress();
        });
    }

    // Runs until the battle's combatants are filled and the event loop has started.
    bool RunUntilLoop(int maxFrames = 600) {
        // Gives up after maxFrames and returns false, so wrap the call in ASSERT_TRUE. The check
        // on battle lets it be called before a controller exists.
        return testsupport::RunUntil([this] { return battle && battle->EventLoopRunning(); }, maxFrames,
                                     scenetest::kStep);
    }

    std::unique_ptr<testsupport::TableFixture> tables;
    // Lives as long as the fixture; requests reach it through the address source bound in SetUp.
    FakeGameServer server;
};

} // namespace battletest
